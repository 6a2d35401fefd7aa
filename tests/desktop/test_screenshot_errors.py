#!/usr/bin/python3
"""The viewer's --screenshot: success is told on standard output, a file it cannot write on standard error with
exit status 1.    tests/desktop/test_screenshot_errors.py [BUILD_DIR]"""
import os, shutil, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(os.path.dirname(ROOT), 'shared', 'tools')


def main():
    if not os.path.isdir(TOOLS):
        print(f'skip: {TOOLS} is missing')
        return 0
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else 'build')
    work = tempfile.mkdtemp(prefix='kdvshot')
    try:
        data = os.path.join(work, 'data')
        subprocess.run([os.path.join(build, 'bin', 'kdv'), 'sample', data], check=True, stdout=subprocess.DEVNULL)
        exe = os.path.join(work, 'KelvoDataVivudo')
        shutil.copy2(os.path.join(build, 'bin', 'KelvoDataVivudo'), exe)
        with open(os.path.join(work, 'KelvoDataVivudo.ini'), 'w') as f:
            f.write(f'[General]\nAutoSave=0\nInitialized=1\n[Directories]\nWXN={data}\n')
        env = dict(os.environ, QT_QPA_PLATFORM='offscreen', HOME=work, XDG_RUNTIME_DIR=work)
        failed = 0
        cases = [('a folder that does not exist', os.path.join(work, 'none', 'x.png'), 1, '', 'Cannot write '),
                 ('a writable file', os.path.join(work, 'x.png'), 0, 'Main window rendered to ', '')]
        for what, path, code, out, err in cases:
            r = subprocess.run([exe, '--screenshot', path], env=env, cwd=work, capture_output=True, text=True,
                               timeout=50)
            ok = (r.returncode == code and r.stdout.startswith(out) and (out or not r.stdout)
                  and (not err or (err + path) in r.stderr))
            print(f"{'ok  ' if ok else 'FAIL'} {what}: status {r.returncode}, stdout {r.stdout.strip()!r}, "
                  f"stderr {r.stderr.strip()[-120:]!r}")
            failed += not ok
        return 1 if failed else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
