"""The launch probe on a desktop with a screen reader listening: a private
Xvfb, session bus and accessibility bus, a pyatspi client registered for the
events Orca follows, and the game launched with its bridge off and on.

    with_reader.py PROBE GAME RUNS ROLLS
"""

import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "support", "reader"))
import desktop  # noqa: E402

LISTENER = """
import pyatspi
def heard(event):
    pass
for kind in ("object:state-changed", "object:property-change", "object:children-changed",
             "window:", "focus:"):
    pyatspi.Registry.registerEventListener(heard, kind)
print("listening", flush=True)
pyatspi.Registry.start()
"""


def main():
    probe, game, runs, rolls = sys.argv[1:5]
    reason = desktop.missing()
    if reason is not None:
        print("with_reader: " + reason + " is not installed", file=sys.stderr)
        return 1
    d = desktop.Desktop()
    try:
        reader = subprocess.Popen(["/usr/bin/python3", "-W", "ignore", "-c", LISTENER],
                                  env=d.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        d.processes.append(reader)
        if reader.stdout.readline().strip() != b"listening":
            print("with_reader: the reader did not start", file=sys.stderr)
            return 1
        return subprocess.run([probe, "-r", runs, "-c", rolls,
                               f"pentova:board:{game}:KIT_ACCESSIBILITY=0",
                               f"pentova+reader:board:{game}"], env=d.env).returncode
    finally:
        d.close()


if __name__ == "__main__":
    sys.exit(main())
