"""What the desktop test scripts share: the project's folders, the session tool, a sample data folder, and the
one-line-per-check report. Not a test itself (the runner takes test_*.py only)."""
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(os.path.dirname(ROOT), 'shared', 'tools')


def session_tool(script):
    """The Viewer class of desktop_session, or None after printing the skip line when the tool is not there."""
    if not os.path.isfile(os.path.join(TOOLS, 'desktop_session.py')):
        print(f'skip {os.path.basename(script)}: {TOOLS}/desktop_session.py not found')
        return None
    sys.path.insert(0, TOOLS)
    import desktop_session
    return desktop_session


def start(script):
    """(desktop_session module, build folder, Checks) for a test script; exits with the skip line when the
    session tool is not there."""
    tool = session_tool(script)
    if tool is None:
        sys.exit(0)
    return tool, build_dir(), Checks()


def build_dir():
    return os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build'))


def viewer_binary(build):
    return os.path.join(build, 'bin', 'KelvoDataVivudo')


def sample_folder(build, parent=None):
    """A fresh synthetic sample data folder made by `kdv sample`."""
    out = os.path.join(parent or tempfile.mkdtemp(prefix='kdvdesk'), 'data')
    subprocess.run([os.path.join(build, 'bin', 'kdv'), 'sample', out], check=True, stdout=subprocess.DEVNULL)
    return out


def wait(pred, timeout=10.0, step=0.2):
    end = time.time() + timeout
    while True:
        r = pred()
        if r or time.time() >= end:
            return r
        time.sleep(step)


class Checks:
    def __init__(self):
        self.failed = 0

    def check(self, what, ok, detail=''):
        print(('ok    ' if ok else 'FAIL  ') + what + ('' if ok or not detail else f'  ({detail})'), flush=True)
        if not ok:
            self.failed += 1
        return ok

    def exit(self):
        sys.exit(1 if self.failed else 0)


def top_windows(v):
    """(role, name) of the program's top-level windows as a screen reader lists them."""
    out = []
    try:
        for i in range(v.app.childCount):
            a = v.app.getChildAtIndex(i)
            out.append((a.getRoleName(), a.name))
    except Exception:
        pass
    return out


def copy_text(v, timeout=5.0):
    """Presses the showing "Copy to Clipboard" button through its accessibility action; the clipboard then."""
    b = v.find(role='push button', name='Copy to Clipboard', showing=True)
    if b is None:
        return None
    # xclip serves the emptied clipboard from a process of its own: it must own it before the press, or it
    # could take it over after the program's copy.
    v.clear_clipboard()
    wait(lambda: v.clipboard() == '', timeout)
    v.press(b)
    return wait(lambda: v.clipboard() or None, timeout)


def intakes_button(v, c):
    """The Radionuclides page's "Show intakes and doses" button and its table, each checked for; (None, None)
    when the viewer, the page, the button or the table is not there."""
    if not (c.check('the viewer starts', v.app is not None and v.alive()) and
            c.check('Radionuclides page found', v.select_tab('Radionuclides'))):
        return None, None
    time.sleep(0.8)
    toggle = v.find(role='check box', name='Show intakes and doses', showing=True) or \
        v.find(name='Show intakes and doses', showing=True)
    table = v.find(role='table', name='Radionuclides', showing=True)
    if not c.check('the button and the table are there', toggle is not None and table is not None):
        return None, None
    return toggle, table
