#!/usr/bin/python3
"""Intakes and doses on the Radionuclides page as a user gets them: the button that shows the columns is pressed
through its accessibility action, an Intake cell is clicked and typed into, and the copy holds the dose and the
total that follow from it; a screen reader reads the same columns in the table."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_checks import copy_text, intakes_button, sample_folder, viewer_binary, start, wait

tool, build, c = start(__file__)


def lines(text):
    """The table's rows of a copy text: the lines before the empty line that leads to the data source."""
    rows = (text or '').split('\r\n')
    return [line.split('\t') for line in rows[:rows.index('')] if line] if '' in rows else \
        [line.split('\t') for line in rows if line]


def number(s):
    return float(s.replace(',', '.')) if s else None


with tool.Viewer(sample_folder(build), binary=viewer_binary(build)) as v:
    toggle, table = intakes_button(v, c)
    if table is not None:
        before = lines(copy_text(v))
        v.press(toggle)
        shown = lines(wait(lambda: (lambda t: t if t and 'Total' in t else None)(copy_text(v))) or '')
        head = shown[0] if shown else []
        c.check('the copy gains the two columns', head[-2:] == ['Intake, Bq', 'Committed Effective Dose, Sv'],
                str(head))
        c.check('and a last row "Total"', bool(shown) and shown[-1][0].startswith('Total'),
                str(shown[-1:] if shown else shown))
        t = table.queryTable()
        titles = [t.getAccessibleAt(0, col).name for col in range(t.nColumns)]
        c.check('a screen reader reads the new column titles', 'Intake, Bq' in titles, str(titles))

        # Click the first row's Intake cell, type an intake, Enter.
        col = titles.index('Intake, Bq') if 'Intake, Bq' in titles else t.nColumns - 2
        cell = t.getAccessibleAt(1, col)
        v.click(cell)
        time.sleep(0.5)
        subprocess.run(['xdotool', 'type', '--delay', '80', '2500'], env=v.env, timeout=20)
        subprocess.run(['xdotool', 'key', 'Return'], env=v.env, timeout=10)
        time.sleep(0.8)
        typed = lines(copy_text(v))
        if c.check('the typed intake is in the copy', len(typed) >= 3 and number(typed[1][-2]) == 2500,
                   str(typed[:2])):
            e, dose = number(typed[1][-3]), number(typed[1][-1])
            c.check('its dose is e(τ) × intake', e is not None and dose is not None and
                    abs(dose - e * 2500) <= 0.05 * e * 2500, f'e={e} dose={dose}')
            total = [r for r in typed if r[0].startswith('Total')]
            c.check('the total holds it', bool(total) and number(total[0][-1]) == dose, str(total))

        v.press(toggle)
        time.sleep(0.5)
        c.check('hidden again: the copy is as before', lines(copy_text(v)) == before)
c.exit()
