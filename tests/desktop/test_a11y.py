#!/usr/bin/python3
"""What a screen reader gets from the real viewer: combo box values and labels, one focused object, names without
padding, open popups with their entries, and tables that hold what the copy holds.
Run from the project folder: tests/desktop/test_a11y.py [BUILD_DIR]"""
import os, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(ROOT, '..', 'shared', 'tools')
if not os.path.exists(os.path.join(TOOLS, 'desktop_session.py')):
    print('skip: no desktop session tools beside the project')
    sys.exit(0)
sys.path.insert(0, TOOLS)
from desktop_session import Viewer  # noqa: E402

BUILD = sys.argv[1] if len(sys.argv) > 1 else 'build'
NOTICE = 'Synthetic sample data: not reference values'
failures = 0


def check(name, ok, detail=''):
    global failures
    print(f"{'ok  ' if ok else 'FAIL'} {name}" + (f': {detail}' if detail and not ok else ''))
    if not ok:
        failures += 1


def key(v, *keys):
    subprocess.run(['xdotool', 'key', *keys], env=v.env, timeout=10)
    time.sleep(0.6)


def states(v, a):
    P = v.pyatspi
    st = a.getState()
    return {n for s, n in [(P.STATE_SHOWING, 'showing'), (P.STATE_FOCUSED, 'focused'), (P.STATE_SELECTED, 'selected'),
                           (P.STATE_ENABLED, 'enabled')] if st.contains(s)}


def focused_objects(v):
    out = []
    for a, _ in v.walk():
        try:
            if {'showing', 'focused'} <= states(v, a):
                out.append(f'{a.getRoleName()} {a.name!r}')
        except Exception:
            pass
    return out


def open_popups(v, role='popup menu'):
    """Open popups: showing children of the application with the role."""
    out = []
    for i in range(v.app.childCount):
        c = v.app.getChildAtIndex(i)
        try:
            if c.getRoleName() == role and 'showing' in states(v, c):
                out.append(c)
        except Exception:
            pass
    return out


def current_entry(v, container):
    """The names of the entries that are selected and focused."""
    out = []
    for i in range(min(container.childCount, 300)):
        c = container.getChildAtIndex(i)
        if {'selected', 'focused'} <= states(v, c):
            out.append(c.name)
    return out


def table_lines(table):
    """One tab-separated line per row; a merged cell's text in its first row and column only, as copies have it."""
    t = table.queryTable()
    index = [[t.getIndexAt(r, c) for c in range(t.nColumns)] for r in range(t.nRows)]
    lines = []
    for r in range(t.nRows):
        cells = []
        for c in range(t.nColumns):
            covered = (r > 0 and index[r - 1][c] == index[r][c]) or (c > 0 and index[r][c - 1] == index[r][c])
            cells.append('' if covered else t.getAccessibleAt(r, c).name)
        lines.append('\t'.join(cells))
    return lines


def copied(v, button):
    """Presses a copy button and waits for the clipboard to hold the text."""
    v.clear_clipboard()
    v.press(button)
    end = time.time() + 5
    text = ''
    while time.time() < end and not text:
        time.sleep(0.3)
        text = v.clipboard() or ''
    return text


def copy_lines(text, head):
    lines = (text or '').split('\r\n')
    while lines and lines[-1] in ('', NOTICE):
        lines.pop()
    return lines[head:]


def main():
    data = tempfile.mkdtemp(prefix='kdva11y')
    subprocess.run([os.path.join(BUILD, 'bin', 'kdv'), 'sample', data], check=True, stdout=subprocess.DEVNULL)
    # On a loaded machine the first start can miss the bus's wait: one more try.
    for attempt in range(2):
        with Viewer(data, binary=os.path.join(BUILD, 'bin', 'KelvoDataVivudo')) as v:
            if v.app is not None:
                run_checks(v)
                return
    check('the viewer appears on the accessibility bus', False)


def run_checks(v):
    time.sleep(1.5)
    tops = [(v.app.getChildAtIndex(i).getRoleName(), v.app.getChildAtIndex(i).name) for i in range(v.app.childCount)]
    check('the main window is a frame', ('frame', 'Vezadozera Vuvod / Kelvo Data Vivudo') in tops, str(tops))
    padded = [a.name for a, _ in v.walk() if a.name and a.name != a.name.strip()]
    check('no name carries padding blanks', not padded, str(padded[:5]))
    check('the page tab is named "Dose per Intake"', v.find(role='page tab', name='Dose per Intake', timeout=2) is not None)

    # ---- Radionuclides table: what the copy holds
    copy = [b for b in v.find_all(role='push button', name='Copy to Clipboard', showing=True)]
    table = v.find(role='table', name='Radionuclides', showing=True)
    if copy and table:
        want, got = copy_lines(copied(v, copy[0]), 0), table_lines(table)
        check('Radionuclides table holds the copy text', got == want, f'{got} != {want}')
        t = table.queryTable()
        e = [t.getAccessibleAt(r, t.nColumns - 1) for r in range(t.nRows)]
        check('read-only e cells are not disabled', all('enabled' in states(v, c) for c in e),
              str([(c.name, sorted(states(v, c))) for c in e]))
    else:
        check('Radionuclides table and copy button found', False)

    # ---- Materials page: boxes, focus, popups, table
    v.select_tab('Materials'); time.sleep(1.0)
    boxes = {label: [b for b in v.labelled('combo box', label) if 'showing' in states(v, b)]
             for label in ('Radionuclide', 'Age', 'Units', 'Activity unit')}
    expect = {'Radionuclide': 'Co', 'Age': 'Adult', 'Units': 'Sv', 'Activity unit': 'Bq'}
    for label, found in boxes.items():
        value = v.value(found[0]) if len(found) == 1 else None
        check(f'the box labelled "{label}" reads {expect[label]!r}', value == expect[label], f'{len(found)} boxes, {value!r}')
    element = boxes['Radionuclide'][0] if boxes['Radionuclide'] else None
    if element is None:
        return
    v.focus(element); time.sleep(0.5)
    f = focused_objects(v)
    check('one object has the focus (Element box)', f == ["combo box 'Co'"], str(f))
    heard = []
    listener = lambda e: heard.append(e.source.name if e.source is not None else None)
    v.pyatspi.Registry.registerEventListener(listener, 'object:property-change:accessible-name')
    key(v, 'Down')
    from gi.repository import GLib
    end = time.time() + 3
    while time.time() < end and not heard:
        GLib.MainContext.default().iteration(False)
        time.sleep(0.05)
    v.pyatspi.Registry.deregisterEventListener(listener, 'object:property-change:accessible-name')
    check('a change of element is announced', bool(heard) and heard[-1] not in (None, 'Co'), str(heard))
    check('a new element is heard as the box\'s value', v.value(element) not in (None, 'Co'), repr(v.value(element)))
    key(v, 'Up')
    check('and back', v.value(element) == 'Co', repr(v.value(element)))

    key(v, 'shift+F10')
    menus = open_popups(v)
    check('the selector\'s context menu is an open menu of the application', len(menus) == 1 and menus[0].childCount > 3,
          str([(m.name, m.childCount) for m in menus]))
    if menus:
        key(v, 'Down')
        check('its current entry is selected and focused', len(current_entry(v, menus[0])) == 1)
    key(v, 'Escape')
    check('the closed menu leaves the tree', not open_popups(v))

    key(v, 'alt+Down')
    lists = [l for l in v.find_all(role='list', root=element) if 'showing' in states(v, l)]
    check('the open element list shows under its box', len(lists) == 1 and lists[0].childCount > 3)
    if lists:
        check('its current item is selected and focused', current_entry(v, lists[0]) == ['Co'],
              str(current_entry(v, lists[0])))
        f = focused_objects(v)
        check('one object has the focus (list item)', f == ["list item 'Co'"], str(f))
    key(v, 'Escape')

    x, y = v.center(element)
    subprocess.run(['xdotool', 'mousemove', str(x), str(y), 'keydown', 'ctrl', 'click', '1', 'keyup', 'ctrl'],
                   env=v.env, timeout=10)
    time.sleep(0.8)
    tables = open_popups(v)
    check('the periodic table is an open popup', len(tables) == 1 and tables[0].name == 'Elements',
          str([(m.name, m.childCount) for m in tables]))
    if tables:
        buttons = [tables[0].getChildAtIndex(i) for i in range(tables[0].childCount)]
        check('each element a button named by symbol and name',
              all(b.getRoleName() == 'push button' for b in buttons) and any(b.name == 'Co Cobalt' for b in buttons))
        check('the chosen element is selected and focused', current_entry(v, tables[0]) == ['Co Cobalt'],
              str(current_entry(v, tables[0])))
    key(v, 'Escape')

    help_button = v.find(role='push button', contains='Help', showing=True, timeout=2)
    if help_button is not None:
        act = help_button.queryAction()
        names = [act.getName(i).lower() for i in range(act.nActions)]
        if 'showmenu' in names:
            act.doAction(names.index('showmenu')); time.sleep(0.8)
        menus = open_popups(v)
        entries = [menus[0].getChildAtIndex(i).name for i in range(menus[0].childCount)] if menus else []
        check('the Help menu opens as a menu with its entries', 'About' in entries, str(entries))
        key(v, 'Escape')

    # ---- Materials table: what the copy holds, with organ doses hidden and shown
    table = v.find(role='table', name='Dose coefficients', showing=True)
    copy = [b for b in v.find_all(role='push button', name='Copy to Clipboard', showing=True)]
    if table and copy:
        for organs in (False, True):
            want, got = copy_lines(copied(v, copy[0]), 4), table_lines(table)
            check(f'Materials table holds the copy text (organs {"shown" if organs else "hidden"})', got == want,
                  f'{got[:3]} != {want[:3]}')
            if not organs:
                t = table.queryTable()
                check('organs hidden: two columns', t.nColumns == 2, str(t.nColumns))
                show = v.find(role='push button', name='Show equivalent doses to organs and tissues', showing=True)
                if show is None:
                    break
                v.press(show); time.sleep(0.8)
    else:
        check('Materials table and copy button found', False)


if __name__ == '__main__':
    main()
    sys.exit(1 if failures else 0)
