"""What the generators in tools/ share: one meaning of --check. A generator makes
its files in memory (path -> bytes); with --check it compares them with the
committed files and writes nothing, printing "differs: PATH" for each that is not
the same and exiting 1 on any difference; without it, it writes the files that
differ and prints "wrote: PATH" for each."""

import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAKE_ART = os.path.join(ROOT, "tools", "make_art")


def check_flag(argv, usage):
    """True for ["--check"], False for no argument; None (after printing the usage) otherwise."""
    if argv == ["--check"]:
        return True
    if not argv:
        return False
    print(usage, file=sys.stderr)
    return None


def committed(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def settle(files, check):
    """Writes (or, checking, only compares) each path -> bytes; returns the paths that differed."""
    differing = []
    for path, data in sorted(files.items()):
        if committed(path) == data:
            continue
        differing.append(path)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    for path in differing:
        print(("differs: " if check else "wrote: ") + os.path.relpath(path, ROOT))
    return differing


def make_art(prefixes, check):
    """tools/make_art on the pictures under the prefixes, in the same mode; its exit status. A check
    where the renderer is not installed (as in a test run) compares the sizes and frame lists only."""
    mode = ["--check"] if check else []
    if check and shutil.which("rsvg-convert") is None:
        print("make_art: the renderer is not installed (tools/deps --art); sizes and frame lists compared",
              file=sys.stderr)
        mode = ["--sizes"]
    return subprocess.run([sys.executable, MAKE_ART] + mode + prefixes, check=False).returncode
