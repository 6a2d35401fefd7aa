#!/usr/bin/python3
"""Start-up on a bare X display (no window manager): a damaged Co-57 file does not stop the start on Co-60, and
the first run's About box opens without the window ever being activated."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_checks import copy_text, sample_folder, top_windows, viewer_binary, wait, start

tool, build, c = start(__file__)

# Co-57 is the first cobalt nuclide of the folder, the one a start through the element box would load first.
data = sample_folder(build)
with open(os.path.join(data, 'Co-57.ulz'), 'wb') as f:
    f.write(b'\x01' + b'damaged' * 40)

with tool.Viewer(data, binary=viewer_binary(build)) as v:
    if c.check('a damaged Co-57: the viewer starts', v.app is not None and v.alive()):
        time.sleep(2.0)  # room for a message box to come up
        tops = top_windows(v)
        c.check('a damaged Co-57: no message box at start',
                not any(role in ('alert', 'dialog') for role, _ in tops), f'windows: {tops}')
        c.check('a damaged Co-57: one window', len(tops) == 1, f'windows: {tops}')
        c.check('Materials page found', v.select_tab('Materials'))
        text = copy_text(v) or ''
        c.check('the Materials page shows Co-60', text.startswith('Radionuclide\tCo-60\r\n'), repr(text[:60]))
        c.check('nothing names Co-57', 'Co-57' not in text)

with tool.Viewer(sample_folder(build), binary=viewer_binary(build), first_run=True) as v:
    if c.check('first run: the viewer starts', v.app is not None and v.alive()):
        # Nothing here activates or clicks the window: there is no window manager to do it.
        about = v.find(role='dialog', name='About', timeout=15)
        c.check('first run: the About box opens by itself', about is not None, f'windows: {top_windows(v)}')
        if about is not None:
            ok = v.find(role='push button', name='OK', root=about)
            c.check('the About box has its OK button', ok is not None)
            if ok is not None:
                v.press(ok)
                gone = wait(lambda: not any(r == 'dialog' and n == 'About' for r, n in top_windows(v)), 10)
                c.check('OK closes the About box', gone, f'windows: {top_windows(v)}')
            ini = os.path.join(v.dir, 'KelvoDataVivudo.ini')
            c.check('the first run is remembered',
                    wait(lambda: 'Initialized=1' in open(ini, encoding='utf-8', errors='replace').read(), 5))
c.exit()
