#!/usr/bin/python3
"""Backspace and Delete on an Intake cell of the real window: the program goes on answering, and the keys clear
the intake. Once, clicking an Intake cell and pressing Backspace ended the program."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_checks import copy_text, intakes_button, sample_folder, viewer_binary, start, wait

tool, build, c = start(__file__)


def rows(text):
    """The table's rows of a copy text, before the empty line that leads to the data source."""
    lines = (text or '').split('\r\n')
    lines = lines[:lines.index('')] if '' in lines else lines
    return [line.split('\t') for line in lines if line]


def key(v, name):
    subprocess.run(['xdotool', 'key', name], env=v.env, timeout=10)
    time.sleep(0.5)


with tool.Viewer(sample_folder(build), binary=viewer_binary(build)) as v:
    toggle, table = intakes_button(v, c)
    if table is not None:
        v.press(toggle)
        wait(lambda: (lambda t: t if t and 'Total' in t else None)(copy_text(v)))
        t = table.queryTable()
        titles = [t.getAccessibleAt(0, col).name for col in range(t.nColumns)]
        col = titles.index('Intake, Bq') if 'Intake, Bq' in titles else t.nColumns - 2
        element = titles.index('Element') if 'Element' in titles else 1

        def click_intake():
            """A click on the Intake cell while another cell is current: the cell becomes current, no editor opens."""
            v.click(t.getAccessibleAt(1, element))
            key(v, 'Escape')  # the element list the click opened
            v.click(t.getAccessibleAt(1, col))
            time.sleep(0.5)

        for name in ('BackSpace', 'Delete'):
            try:
                # An intake to clear, typed and taken with Enter.
                click_intake()
                subprocess.run(['xdotool', 'type', '--delay', '80', '300'], env=v.env, timeout=20)
                key(v, 'Return')
                typed = rows(copy_text(v))
                c.check(f'{name}: the intake is there to clear', len(typed) >= 2 and typed[1][-2] != '', str(typed[:2]))
                # Click the cell, press the key.
                click_intake()
                key(v, name)
                if name == 'BackSpace':
                    key(v, 'Return')
                c.check(f'{name}: the program is still running', v.alive())
                after = rows(copy_text(v))
                c.check(f'{name}: the program still answers (a copy comes)', len(after) >= 2, str(after[:2]))
                c.check(f'{name}: the intake is cleared', len(after) >= 2 and after[1][-2] == '', str(after[:2]))
            except Exception as e:  # the accessibility bus loses a program that has ended
                c.check(f'{name}: the program is still running', v.alive(), str(e))
                break
c.exit()
