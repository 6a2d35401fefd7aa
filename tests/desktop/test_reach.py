#!/usr/bin/python3
"""Reaching controls as a screen reader and automation do, on the real viewer: a control that takes the focus through
accessibility comes into view (at scale 1.5, where the Materials page scrolls); the accessibility action of a menu
entry or button that opens a dialog replies at once while the dialog shows; the table cells walked by the keyboard
announce their values.
Run from the project folder: tests/desktop/test_reach.py [BUILD_DIR]"""
import os, subprocess, sys, tempfile, time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(ROOT, '..', 'shared', 'tools')
if not os.path.exists(os.path.join(TOOLS, 'desktop_session.py')):
    print('skip: no desktop session tools beside the project')
    sys.exit(0)
sys.path.insert(0, TOOLS)
from desktop_session import Viewer, APP_NAME  # noqa: E402

BUILD = sys.argv[1] if len(sys.argv) > 1 else 'build'
failures = 0


def check(name, ok, detail=''):
    global failures
    print(f"{'ok  ' if ok else 'FAIL'} {name}" + (f': {detail}' if detail and not ok else ''))
    if not ok:
        failures += 1


def key(v, *keys):
    subprocess.run(['xdotool', 'key', *keys], env=v.env, timeout=10)
    time.sleep(0.6)


def has(v, a, state):
    try:
        return a.getState().contains(state)
    except Exception:
        return False


def extents(v, a):
    e = a.queryComponent().getExtents(v.pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def inside(inner, outer):
    x, y, w, h = inner
    X, Y, W, H = outer
    return w > 0 and h > 0 and x >= X and y >= Y and x + w <= X + W and y + h <= Y + H


def main_frame(v):
    for i in range(v.app.childCount):
        c = v.app.getChildAtIndex(i)
        if c.getRoleName() == 'frame' and c.name == APP_NAME:
            return c
    return None


def dialogs(v):
    """The application's showing windows other than the main one."""
    out = []
    for i in range(v.app.childCount):
        c = v.app.getChildAtIndex(i)
        try:
            if c.getRoleName() in ('dialog', 'frame', 'window') and c.name != APP_NAME and \
                    has(v, c, v.pyatspi.STATE_SHOWING):
                out.append(c)
        except Exception:
            pass
    return out


def timed_action(v, acc, name):
    """Runs the control's action of that name; how long the call took to reply, or None without such an action."""
    act = acc.queryAction()
    names = [act.getName(i).lower() for i in range(act.nActions)]
    if name not in names:
        print(f'  (actions: {names})')
        return None
    start = time.time()
    try:
        act.doAction(names.index(name))
    except Exception as e:  # a reply that never came times out
        print(f'  ({e.__class__.__name__}: {e})')
        return 99.0
    return time.time() - start


def opens_without_waiting(v, label, find, action='press'):
    before = {d.name for d in dialogs(v)}
    acc = find()
    if acc is None:
        check(f'"{label}" found', False)
        return
    took = timed_action(v, acc, action)
    if took is None:
        check(f'"{label}" has the action {action!r}', False)
        return
    check(f'the action of "{label}" replies within a second', took < 1.0, f'{took:.1f} s')
    end, shown = time.time() + 10, []
    while time.time() < end and not shown:
        time.sleep(0.3)
        shown = [d for d in dialogs(v) if d.name not in before]
    check(f'"{label}" shows its dialog', bool(shown), str([d.name for d in dialogs(v)]))
    for _ in range(3):
        if not [d for d in dialogs(v) if d.name not in before]:
            break
        key(v, 'Escape')
    check(f'the dialog of "{label}" closes with Escape', not [d for d in dialogs(v) if d.name not in before])


def menu_item(v, name, opener):
    """An entry of a menu: found in the tree; the menu is opened first when it only appears then."""
    items = [m for m in v.find_all(role='menu item', name=name)]
    if not items and opener:
        opener()
        items = [m for m in v.find_all(role='menu item', name=name)]
    return items[0] if items else None


def with_viewer(data, env, run):
    for attempt in range(2):
        with Viewer(data, binary=os.path.join(BUILD, 'bin', 'KelvoDataVivudo'), env=env) as v:
            if v.app is not None:
                time.sleep(1.5)
                run(v)
                return
    check('the viewer appears on the accessibility bus', False)


def focus_comes_into_view(v):
    frame = main_frame(v)
    check('the main window is there', frame is not None)
    if frame is None:
        return
    v.select_tab('Materials'); time.sleep(1.0)
    window = extents(v, frame)
    boxes = [b for b in v.find_all(role='check box', name='20') if has(v, b, v.pyatspi.STATE_SHOWING)]
    check('the 20 µm box is there', len(boxes) == 1, str(len(boxes)))
    if not boxes:
        return
    box = boxes[0]
    check('at scale 1.5 the 20 µm box starts outside the view', not inside(extents(v, box), window),
          f'{extents(v, box)} in {window}')
    # Without a window manager the window may not have the keyboard yet: the
    # box comes into view all the same, and has the focus once the window has it.
    ok = box.queryComponent().grabFocus()
    time.sleep(0.8)
    check('grabFocus brings it into view', ok and inside(extents(v, box), window), f'{extents(v, box)} in {window}')
    subprocess.run(['xdotool', 'search', '--name', 'Kelvo Data Vivudo', 'windowfocus'], env=v.env, timeout=10)
    end = time.time() + 3
    while time.time() < end and not has(v, box, v.pyatspi.STATE_FOCUSED):
        time.sleep(0.2)
    check('and it has the focus', has(v, box, v.pyatspi.STATE_FOCUSED))
    check('still in view', inside(extents(v, box), window), f'{extents(v, box)} in {window}')


def no_action_waits(v):
    def open_selector_menu():
        boxes = [b for b in v.labelled('combo box', 'Radionuclide') if has(v, b, v.pyatspi.STATE_SHOWING)]
        if boxes:
            v.focus(boxes[0]); time.sleep(0.3)
            key(v, 'shift+F10')
    # Radionuclides page first: its tool bar.
    opens_without_waiting(v, 'Add radionuclides...',
                          lambda: v.find(role='push button', name='Add radionuclides...', showing=True))
    opens_without_waiting(v, 'About', lambda: menu_item(v, 'About', None))
    v.select_tab('Materials'); time.sleep(1.0)
    opens_without_waiting(v, 'Advanced filter...', lambda: menu_item(v, 'Advanced filter...', open_selector_menu))
    options = [m for m in v.find_all(role='menu item') if m.name in ('Options…', 'Options...')]
    if options:
        opens_without_waiting(v, 'Options…', lambda: options[0])
    else:
        print('note: no "Options…" entry in this build')


def focused_cell(v, table):
    for a, _ in v.walk(table, maxdepth=1):
        if a is not table and has(v, a, v.pyatspi.STATE_FOCUSED):
            return a.name
    return None


def keyboard_reaches_values(v):
    v.select_tab('Radionuclides'); time.sleep(1.0)
    table = v.find(role='table', name='Radionuclides', showing=True)
    check('the Radionuclides table is there', table is not None)
    if table is None:
        return
    v.focus(table); time.sleep(0.3)
    key(v, 'Escape')  # the always-open editor closes; the cell keeps the focus
    key(v, 'End')
    heard = focused_cell(v, table)
    check('End reaches the coefficient e(τ) and a screen reader hears it', bool(heard) and 'E-' in heard, repr(heard))
    key(v, 'Home')
    check('Home reaches the first cell', focused_cell(v, table) not in (None, heard), repr(focused_cell(v, table)))


def main():
    data = tempfile.mkdtemp(prefix='kdvreach')
    subprocess.run([os.path.join(BUILD, 'bin', 'kdv'), 'sample', data], check=True, stdout=subprocess.DEVNULL)
    with_viewer(data, {'QT_SCALE_FACTOR': '1.5'}, focus_comes_into_view)
    with_viewer(data, {}, lambda v: (no_action_waits(v), keyboard_reaches_values(v)))
    print('reach: ' + ('passed' if failures == 0 else f'{failures} failed'))
    sys.exit(1 if failures else 0)


main()
