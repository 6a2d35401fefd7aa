#!/usr/bin/python3
"""The Options dialog in reach: Ctrl+Comma on the main window opens it, the data folder is typed in and OK
switches every page to that folder (from a two-nuclide
folder to the full sample folder, whose Sr-90 is then chosen by name)."""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_checks import copy_text, sample_folder, top_windows, viewer_binary, start, wait

tool, build, c = start(__file__)

full = sample_folder(build)
small = os.path.join(os.path.dirname(full), 'small')
os.makedirs(small)
for name in ('Co-60.ulz', 'Cs-137.ulz'):
    shutil.copy(os.path.join(full, name), small)


def key(v, *keys):
    subprocess.run(['xdotool', 'key', '--delay', '80', *keys], env=v.env, timeout=10)


with tool.Viewer(small, binary=viewer_binary(build)) as v:
    if c.check('the viewer starts on the small folder', v.app is not None and v.alive()) and c.check(
            'Materials page found', v.select_tab('Materials')):
        time.sleep(0.8)
        c.check('it shows Co-60', (copy_text(v) or '').startswith('Radionuclide\tCo-60\r\n'))
        # The keyboard focus into the window by a click into the Name field, then the shortcut.
        name = v.find(role='text', name='Name', showing=True)
        if c.check('the Name field is there', name is not None):
            v.click(name)
            time.sleep(0.5)
        key(v, 'ctrl+comma')
        dialog = wait(lambda: v.find(role='dialog', name='Options', timeout=0.5), 10)
        if c.check('Ctrl+Comma opens the Options dialog', dialog is not None, f'windows: {top_windows(v)}'):
            folders = v.find(role='page tab', name='Folders', root=dialog)
            c.check('it opens on its Folders page', folders is not None)
            edit = v.find(role='text', name='Radionuclides data', root=dialog)
            if c.check('the data folder field is there', edit is not None) and c.check('and takes the focus',
                                                                                       v.focus(edit)):
                key(v, 'ctrl+a')
                subprocess.run(['xdotool', 'type', '--delay', '20', full], env=v.env, timeout=60)
                c.check('the field holds the typed folder', wait(lambda: v.value(edit) == full, 5), v.value(edit))
                ok = v.find(role='push button', name='OK', root=dialog)
                c.check('OK is there', ok is not None and v.press(ok))
                c.check('OK closes the dialog',
                        wait(lambda: not any(r == 'dialog' and n == 'Options' for r, n in top_windows(v)), 10),
                        f'windows: {top_windows(v)}')
                ini = os.path.join(v.dir, 'KelvoDataVivudo.ini')
                c.check('the folder is saved', wait(lambda: f'WXN={full}' in open(ini, encoding='utf-8').read(), 5))
                # Co-60 is in the sample folder too: the page stays on it, read from there.
                text = copy_text(v) or ''
                c.check('the Materials page still shows Co-60', text.startswith('Radionuclide\tCo-60\r\n'),
                        repr(text[:40]))
                if name is not None:
                    v.click(name)
                    time.sleep(0.5)
                    key(v, 'ctrl+a')
                    subprocess.run(['xdotool', 'type', '--delay', '60', 'sr90'], env=v.env, timeout=20)
                    key(v, 'Return')
                    text = wait(lambda: (lambda t: t if t and t.startswith('Radionuclide\tSr-90') else None)(
                        copy_text(v)), 5) or ''
                    c.check('Sr-90, which only the sample folder has, is chosen by name', bool(text),
                            repr((copy_text(v) or '')[:40]))
c.exit()
