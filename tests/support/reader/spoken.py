"""Orca itself on the private desktop, speaking through speech-dispatcher
into a log instead of a sound card: a test reads what a blind player hears.

speech-dispatcher runs with a configuration of its own: its generic module
hands each utterance to a small script that appends it to the log."""

import os
import re
import shutil
import subprocess
import time
import unittest

import desktop

GENERIC_MODULE = "/usr/lib/speech-dispatcher-modules/sd_generic"
STARTED = "Screen reader on"
QUIET_S = 0.5
DEADLINE_S = 40  # Orca on a loaded machine: its words may come late, but they come

SAY = """#!/bin/sh
# One utterance a line.
printf '%s\\n' "$1" | tr '\\n' ' ' >> "$SPOKEN_LOG"
echo >> "$SPOKEN_LOG"
"""

SPEECHD_CONF = """AudioOutputMethod "alsa"
AudioALSADevice "null"
LogLevel 3
LogDir "{dir}"
DefaultModule logger
DefaultLanguage "en"
AddModule "logger" "sd_generic" "logger.conf"
"""

LOGGER_CONF = """GenericExecuteSynth "{say} \\'$DATA\\'"
AddVoice "en" "MALE1" "default"
GenericLanguage "en" "english" "utf-8"
"""


def missing():
    """What this machine lacks to run Orca's tests, or None."""
    reason = desktop.missing()
    if reason is not None:
        return reason
    if shutil.which("orca") is None:
        return "Orca (apt-get install orca)"
    if shutil.which("speech-dispatcher") is None or not os.path.exists(GENERIC_MODULE):
        return "speech-dispatcher (apt-get install speech-dispatcher)"
    if shutil.which("xdotool") is None:
        return "xdotool (apt-get install xdotool)"
    return None


class Orca:
    """speech-dispatcher and Orca on `d`, a desktop.Desktop."""

    def __init__(self, d):
        # Orca runs once per user: it refuses to start beside another, and
        # its --replace would end the user's own.
        others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                capture_output=True, text=True).stdout.split()
        if others:
            raise unittest.SkipTest("another Orca runs for this user (pid " + others[0] + ")")
        self.desktop = d
        self.dir = os.path.join(d.dir, "speech")
        os.makedirs(self.dir)
        self.log = os.path.join(self.dir, "spoken.log")
        open(self.log, "w").close()
        say = os.path.join(self.dir, "say.sh")
        with open(say, "w") as script:
            script.write(SAY)
        os.chmod(say, 0o755)
        with open(os.path.join(self.dir, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF.format(dir=self.dir))
        os.makedirs(os.path.join(self.dir, "modules"))  # where the modules' files are looked for
        with open(os.path.join(self.dir, "modules", "logger.conf"), "w") as conf:
            conf.write(LOGGER_CONF.format(say=say))
        d.env["SPOKEN_LOG"] = self.log
        # Its socket lies under the desktop's XDG_RUNTIME_DIR, where Orca looks.
        d._spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", self.dir,
                  "--log-dir", self.dir], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = os.path.join(d.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        desktop.wait_for(lambda: os.path.exists(socket), "speech-dispatcher's socket")
        # Orca's own modules, not the tests' (this one's name would shadow none).
        env = dict(d.env)
        env.pop("PYTHONPATH", None)
        with open(os.path.join(self.dir, "orca.err"), "w") as errors:
            self.orca = subprocess.Popen(["orca"], env=env, stdin=subprocess.DEVNULL,
                                         stdout=subprocess.DEVNULL, stderr=errors)
        d.processes.append(self.orca)
        self.wait_for(STARTED, "Orca to start", deadline_s=60)

    def utterances(self):
        with open(self.log, errors="replace") as log:
            return [line.strip() for line in log if line.strip()]

    def mark(self):
        """Where the log is now: wait_for(..., since=mark) looks only after it."""
        return len(self.utterances())

    def said(self, since=0):
        """Everything said since the mark, as one line of words."""
        return re.sub(r"\s+", " ", " ".join(self.utterances()[since:]))

    def wait_for(self, pattern, what, since=0, deadline_s=DEADLINE_S):
        """The first match of the regular expression in what was said since the mark."""
        def found():
            return re.search(pattern, self.said(since))
        try:
            return desktop.wait_for(found, what, deadline_s)
        except AssertionError:
            raise AssertionError(f"timed out waiting for {what}; Orca said since: "
                                 f"{self.said(since)!r}") from None

    def key(self, *keys):
        for key in keys:
            subprocess.run(["xdotool", "key", key], env=self.desktop.env, check=True)

    def step(self, key, deadline_s=DEADLINE_S):
        """Presses the key and waits until Orca says something (keys sent
        faster would cut short what the one before had Orca say); false
        when it said nothing in time."""
        since = self.mark()
        self.key(key)
        last = [since, time.monotonic()]

        def spoken_and_done():
            now = self.mark()
            if now != last[0]:
                last[:] = [now, time.monotonic()]
            # Said something, and nothing more for a moment: one line may come in pieces.
            return now > since and time.monotonic() - last[1] > QUIET_S
        try:
            desktop.wait_for(spoken_and_done, "Orca to speak", deadline_s)
        except AssertionError:
            return False
        return True

    def quiet(self, deadline_s=DEADLINE_S):
        """Waits until Orca has said nothing more for a moment."""
        last = [self.mark(), time.monotonic()]

        def done():
            now = self.mark()
            if now != last[0]:
                last[:] = [now, time.monotonic()]
            return time.monotonic() - last[1] > QUIET_S
        desktop.wait_for(done, "Orca to fall quiet", deadline_s)

    def press(self, key, pattern, what):
        """Presses the key and waits for what Orca says after it."""
        since = self.mark()
        self.key(key)
        return self.wait_for(pattern, what, since)
