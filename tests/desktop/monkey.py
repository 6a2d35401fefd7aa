#!/usr/bin/python3
"""A seeded random-input run of the real viewer: keys and clicks as a careless user gives them, on a virtual X
display through ../shared/tools/desktop_session.py. Fails when the viewer crashes or a window stops answering,
and then prints the seed and the last events, so that the run can be repeated exactly.

    tests/desktop/monkey.py [BUILD_DIR] [--seed N] [--seeds K] [--duration SECONDS]

The duration is shared by K seeds (default 3), each a run of its own: N, N+1, ... The first seed defaults to one
taken from the clock; every seed is printed. Halfway through each seed's run every toggle of the pages is turned
on (the intake and dose columns, the organ doses), so that the random events reach the cells and editors that
only they show. BUILD_DIR defaults to build, the duration to 120 seconds.
"""
import argparse, collections, os, random, subprocess, sys, tempfile, threading, time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(os.path.dirname(ROOT), 'shared', 'tools')

KEYS = (['Tab', 'shift+Tab', 'Left', 'Right', 'Up', 'Down', 'Return', 'Escape', 'Delete', 'Menu',
         'ctrl+c', 'ctrl+v', 'ctrl+z', 'ctrl+y', 'space', 'Home', 'End', 'Page_Up', 'Page_Down', 'BackSpace',
         '1', '5', 'minus', 'period', 'comma', 'k', 'e']
        + [f'F{i}' for i in range(1, 13)])
ANSWER_TIMEOUT = 10.0  # seconds a window may take to answer before it counts as hung


def answers(fn, timeout=ANSWER_TIMEOUT):
    """(True, result) when fn gives an answer within timeout; (False, None) when it does not. The accessibility
    bus gives up on a silent program after a short while with an error, and a window that closes while asked
    gives one too: errors are asked again until the time is up. A call that does not return is left behind."""
    end = time.time() + timeout
    while True:
        box = {}
        def run():
            try:
                box['r'] = fn()
            except Exception as e:
                box['e'] = e
        t = threading.Thread(target=run, daemon=True)
        t.start()
        t.join(max(0.1, end - time.time()))
        if t.is_alive():
            return False, None
        if 'e' not in box:
            return True, box.get('r')
        if time.time() >= end:
            return False, None
        time.sleep(0.3)


def top_windows(v):
    """Extents of the viewer's showing top-level windows (main window, dialogs, menus), asked of the viewer itself."""
    out = []
    app = v.app
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is None or not w.getState().contains(v.pyatspi.STATE_SHOWING):
            continue
        e = w.queryComponent().getExtents(v.pyatspi.DESKTOP_COORDS)
        if e.width > 4 and e.height > 4:
            out.append((w.getRoleName(), w.name, e.x, e.y, e.width, e.height))
    # The main window is always there: a silent program reads as no window at all.
    if not out:
        raise RuntimeError('no window answered')
    return out


# The pages' toggles by name, each turned on halfway through a seed's run (pressed through accessibility, which
# works on a page that is not showing as well).
TOGGLES = ('Show intakes and doses', 'Show equivalent doses to organs and tissues')


def turn_toggles_on(v):
    """Turns every page toggle on; the ones turned on. One walk of the tree: the tables make walks slow."""
    done = []
    # The main window only, not far below the tool bars: help windows and the tables' cells make walks slow.
    main = [w for w in (v.app.getChildAtIndex(i) for i in range(v.app.childCount))
            if w is not None and w.getRoleName() == 'frame' and 'Kelvo Data Vivudo' in (w.name or '')]
    for a, _ in v.walk(main[0] if main else None, maxdepth=14):
        try:
            if a.name not in TOGGLES or a.getRoleName() not in ('check box', 'toggle button', 'push button'):
                continue
            if not a.getState().contains(v.pyatspi.STATE_CHECKED):
                v.press(a)
            done.append(a.name)
        except Exception:
            pass
    return done


def main():
    ap = argparse.ArgumentParser(description='seeded random keys and clicks on the real viewer')
    ap.add_argument('build', nargs='?', default='build')
    ap.add_argument('--seed', type=int, default=None)
    ap.add_argument('--seeds', type=int, default=3)
    ap.add_argument('--duration', type=float, default=120.0)
    args = ap.parse_args()
    args.seeds = max(1, args.seeds)
    if not os.path.isdir(TOOLS):
        print(f'monkey: skipped, {TOOLS} is missing')
        return 0
    sys.path.insert(0, TOOLS)

    first = args.seed if args.seed is not None else int(time.time() * 1000) % 1000000007
    share = args.duration / args.seeds
    seeds = [first + i for i in range(args.seeds)]
    print(f'monkey: seeds {", ".join(map(str, seeds))}, {share:g} s each')
    build = os.path.abspath(args.build)
    viewer = os.path.join(build, 'bin', 'KelvoDataVivudo')
    data = tempfile.mkdtemp(prefix='kdvmonkey')
    subprocess.run([os.path.join(build, 'bin', 'kdv'), 'sample', data], check=True, stdout=subprocess.DEVNULL)
    total = 0
    for seed in seeds:
        r = run_seed(args, seed, share, viewer, data)
        if r is None:
            return 1
        total += r
    print(f'monkey: passed, {total} events, seeds {", ".join(map(str, seeds))}')
    return 0


def run_seed(args, seed, duration, viewer, data):
    """One seed's run: the number of events, or None after printing the failure."""
    from desktop_session import Viewer
    rng = random.Random(seed)
    print(f'monkey: seed {seed}, {duration:g} s')
    last = collections.deque(maxlen=30)
    counts = collections.Counter()

    def fail(why):
        print(f'monkey: FAIL: {why}')
        print(f'monkey: repeat with: tests/desktop/monkey.py {args.build} --seed {seed} --seeds 1 --duration {duration:g}')
        print('monkey: last events:')
        for e in last:
            print('   ', e)
        return None

    start = time.time()
    end = start + duration
    halfway = start + duration / 2
    toggled = False
    starts = 0
    while time.time() < end:
        starts += 1
        with Viewer(data, binary=viewer) as v:
            if v.app is None:
                return fail('the viewer did not appear on the accessibility bus' if v.alive()
                            else f'the viewer ended at start with status {v.app_proc.returncode}')
            windows = []
            n = 0
            while time.time() < end:
                if not v.alive():
                    rc = v.app_proc.returncode
                    if rc == 0:  # the user closed it: start again
                        last.append('(the viewer ended normally; started again)')
                        break
                    return fail(f'the viewer crashed (status {rc})')
                if not toggled and time.time() >= halfway:
                    toggled = True
                    # A dialog or menu left open would keep the tabs out of reach.
                    for _ in range(3):
                        subprocess.run(['xdotool', 'key', 'Escape'], env=v.env, timeout=10)
                    ok, on = answers(lambda: turn_toggles_on(v), timeout=60)
                    last.append(f'toggles on: {on if ok else "no answer"}')
                    # A slow walk is no hang: the next check of the windows tells.
                    print(f'monkey: seed {seed}: toggles on: {", ".join(on) if ok and on else "none"}', flush=True)
                    windows = []
                # Every few events, and before each click, the viewer must answer.
                if n % 5 == 0 or not windows:
                    ok, r = answers(lambda: top_windows(v))
                    if not ok:
                        return fail(f'no answer from the viewer within {ANSWER_TIMEOUT:g} s')
                    if isinstance(r, list) and r:
                        windows = r
                n += 1
                if windows and rng.random() < 0.3:
                    role, name, x, y, w, h = rng.choice(windows)
                    px, py = x + rng.randrange(w), y + rng.randrange(h)
                    button = 3 if rng.random() < 0.15 else 1
                    event = f'click {button} at {px},{py} in {role} {name!r}'
                    cmd = ['xdotool', 'mousemove', str(px), str(py), 'click', str(button)]
                else:
                    key = rng.choice(KEYS)
                    event = f'key {key}'
                    cmd = ['xdotool', 'key', key]
                last.append(event)
                counts[event.split(' at ')[0].split(' in ')[0]] += 1
                try:
                    subprocess.run(cmd, env=v.env, timeout=10, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                except subprocess.TimeoutExpired:
                    return fail('the X server did not take an event within 10 s')
                time.sleep(rng.uniform(0.02, 0.12))
            if v.alive():
                ok, _ = answers(lambda: top_windows(v))
                if not ok:
                    return fail(f'no answer from the viewer within {ANSWER_TIMEOUT:g} s at the end')
    events = sum(counts.values())
    print(f'monkey: seed {seed} passed, {events} events in {starts} run(s) of the viewer')
    return events


if __name__ == '__main__':
    sys.exit(main())
