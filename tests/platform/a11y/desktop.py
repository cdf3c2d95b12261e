"""A private desktop for accessibility tests: Xvfb, a session bus, the
accessibility bus launcher, and the program under test; pyatspi reads it as
a screen reader would."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
SKIP = 77
DEADLINE_S = 20


def missing():
    """What this machine lacks to run the tests, or None."""
    if shutil.which("Xvfb") is None:
        return "Xvfb (apt-get install xvfb)"
    if shutil.which("dbus-daemon") is None:
        return "dbus-daemon (apt-get install dbus-daemon)"
    if not os.path.exists(LAUNCHER):
        return "at-spi-bus-launcher (apt-get install at-spi2-core)"
    try:
        import gi  # noqa: F401
        gi.require_version("Atspi", "2.0")
        import pyatspi  # noqa: F401
    except (ImportError, ValueError):
        return "pyatspi (apt-get install python3-pyatspi)"
    return None


def wait_for(condition, what, deadline_s=DEADLINE_S):
    """Polls until condition() is true; fails naming what was awaited."""
    end = time.monotonic() + deadline_s
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.02)


class Desktop:
    """Xvfb, a session bus and (optionally) the accessibility bus, with the
    environment the program and pyatspi need."""

    def __init__(self, accessibility=True, enabled=True):
        self.dir = tempfile.mkdtemp(prefix="a11y-test-")
        self.processes = []
        self.env = dict(os.environ)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                     "KIT_ACCESSIBILITY"):
            self.env.pop(name, None)
        self.env["GSETTINGS_BACKEND"] = "memory"
        self.env["NO_AT_BRIDGE"] = "1"
        self.env["XDG_RUNTIME_DIR"] = self.dir
        self.env["HOME"] = self.dir
        self.env["KIT_DRIVER"] = self.env.get("KIT_DRIVER", "x11")
        self._start_xvfb()
        if accessibility:
            self._start_session_bus()
            self._start_launcher()
            self.set_enabled(enabled)

    def _spawn(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

    def _start_session_bus(self):
        daemon = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              "--print-address=1"], stdout=subprocess.PIPE)
        address = daemon.stdout.readline().decode().strip()
        if not address:
            raise RuntimeError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_launcher(self):
        self.launcher = self._spawn([LAUNCHER, "--launch-immediately"],
                                    stderr=subprocess.DEVNULL)
        wait_for(lambda: self._bus_address(), "the accessibility bus")
        self.env["AT_SPI_BUS_ADDRESS"] = self._bus_address()

    def _session_call(self, *args):
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                               "/org/a11y/bus"] + list(args), env=self.env,
                              capture_output=True, text=True, timeout=DEADLINE_S)

    def _bus_address(self):
        reply = self._session_call("org.a11y.Bus.GetAddress")
        if reply.returncode != 0:
            return None
        for line in reply.stdout.splitlines():
            line = line.strip()
            if line.startswith("string "):
                return line[len("string "):].strip('"')
        return None

    def set_enabled(self, enabled):
        """What the desktop's accessibility switch says (org.a11y.Status)."""
        value = "true" if enabled else "false"
        reply = self._session_call("org.freedesktop.DBus.Properties.Set",
                                   "string:org.a11y.Status", "string:IsEnabled",
                                   "variant:boolean:" + value)
        if reply.returncode != 0:
            raise RuntimeError("cannot set org.a11y.Status: " + reply.stderr.strip())

    def run(self, program, *args, extra_env=None):
        env = dict(self.env)
        env.update(extra_env or {})
        process = subprocess.Popen([program] + list(args), env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.processes.append(process)
        return process

    def use_in_this_process(self):
        """Points this process's pyatspi at the desktop; call before importing it."""
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                     "GSETTINGS_BACKEND", "XDG_RUNTIME_DIR"):
            if name in self.env:
                os.environ[name] = self.env[name]

    def stop_accessibility_bus(self):
        """Ends the accessibility bus, as when the desktop's service crashes."""
        self.launcher.send_signal(signal.SIGTERM)
        self.launcher.wait(timeout=DEADLINE_S)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
            process.wait()
            for stream in (process.stdout, process.stderr):
                if stream:
                    stream.close()
        shutil.rmtree(self.dir, ignore_errors=True)
