#!/usr/bin/python3
"""Every way of changing a control changes the program: the Materials page's boxes toggled through their
accessibility action (as a screen reader or automation does) change the table, read through its copy text."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_checks import copy_text, sample_folder, viewer_binary, start

tool, build, c = start(__file__)


def rows(text):
    """The table's row titles (first cells) of a copy text, after its three head lines."""
    return [line.split('\t')[0] for line in (text or '').split('\r\n')[4:] if line]


def first_box(v, list_name):
    lst = v.find(role='list', name=list_name, showing=True)
    if lst is None:
        return None
    boxes = v.find_all(role='check box', root=lst)
    return boxes[0] if boxes else None


# (what, how to find the box, what its rows look like): a box's rows appear when it is checked and go when not.
CASES = [
    ('Injection', lambda v: v.find(role='check box', name='Injection', showing=True),
     lambda r: r == 'Injection'),
    ('particle size 0.3', lambda v: v.find(role='check box', name='0.3', showing=True),
     lambda r: r.startswith('Inhalation, ') and r.endswith(', 0.3 \u00b5m')),
    ('particle size 1', lambda v: v.find(role='check box', name='1', showing=True),
     lambda r: r.startswith('Inhalation, ') and r.endswith(', 1 \u00b5m')),
    ('the first ingested material', lambda v: first_box(v, 'Ingested Material'),
     lambda r: r.startswith('Ingestion, ')),
    ('the first inhaled material', lambda v: first_box(v, 'Inhaled Material'),
     lambda r: r.startswith('Inhalation, ')),
]

with tool.Viewer(sample_folder(build), binary=viewer_binary(build)) as v:
    if c.check('the viewer starts', v.app is not None and v.alive()) and c.check('Materials page found',
                                                                                v.select_tab('Materials')):
        base = copy_text(v)
        c.check('the table copies', bool(base) and base.startswith('Radionuclide\tCo-60'), repr((base or '')[:60]))
        for what, find, own in CASES:
            box = find(v)
            if not c.check(f'{what}: the box is there', box is not None):
                continue
            was = box.getState().contains(v.pyatspi.STATE_CHECKED)
            before = sum(1 for r in rows(base) if own(r))
            v.press(box)
            after = copy_text(v)
            now = sum(1 for r in rows(after) if own(r))
            c.check(f'{what}: toggled by its action', box.getState().contains(v.pyatspi.STATE_CHECKED) != was)
            c.check(f'{what}: the table follows', (now > before) if not was else (now < before),
                    f'{before} rows before, {now} after')
            v.press(box)
            c.check(f'{what}: toggled back, the table is as before', copy_text(v) == base)
c.exit()
