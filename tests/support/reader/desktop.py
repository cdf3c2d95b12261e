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


SANITIZER_REPORTS = ("Sanitizer", "runtime error:")


def assert_clean(testcase, errors):
    """No program reported a sanitizer's finding."""
    for error in errors:
        for mark in SANITIZER_REPORTS:
            testcase.assertNotIn(mark, error, error)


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
        self.programs = []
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
        # No reset when the last client leaves (the launcher's, a tool's): a
        # program starting then would find no server, as on no real desktop.
        read_end, write_end = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                     "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                    stderr=subprocess.DEVNULL)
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
        # A process group of its own, with the bus daemon and registry it starts.
        self.launcher = self._spawn([LAUNCHER, "--launch-immediately"],
                                    stderr=subprocess.DEVNULL, start_new_session=True)
        wait_for(self._launcher_registered, "the accessibility bus launcher")
        self.env["AT_SPI_BUS_ADDRESS"] = self._bus_address()

    def _session_call(self, *args):
        return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                               "/org/a11y/bus"] + list(args), env=self.env,
                              capture_output=True, text=True, timeout=DEADLINE_S)

    def _launcher_registered(self):
        reply = subprocess.run(["dbus-send", "--session", "--print-reply",
                                "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                               env=self.env, capture_output=True, text=True, timeout=DEADLINE_S)
        return "boolean true" in reply.stdout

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
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.processes.append(process)
        self.programs.append(process)
        return process

    def end_programs(self):
        """Ends the programs run() started; returns what each wrote on its
        standard error (a sanitizer's report goes there)."""
        errors = []
        for process in self.programs:
            if process.poll() is None:
                process.terminate()
            process.wait(timeout=DEADLINE_S)
            errors.append(process.stderr.read().decode(errors="replace"))
        self.programs = []
        return errors

    def use_in_this_process(self):
        """Points this process's pyatspi at the desktop; call before importing it."""
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                     "GSETTINGS_BACKEND", "XDG_RUNTIME_DIR"):
            if name in self.env:
                os.environ[name] = self.env[name]

    def restart_accessibility_bus(self):
        """A new accessibility bus, as when the desktop's service comes back."""
        # Not the old bus's address: the registry the new bus starts would
        # inherit it and wait on a bus that is gone.
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        self._start_launcher()
        self.set_enabled(True)

    def _bus_call(self, *args):
        reply = subprocess.run(["dbus-send", "--bus=" + self.env["AT_SPI_BUS_ADDRESS"],
                                "--print-reply", "--dest=org.freedesktop.DBus",
                                "/org/freedesktop/DBus"] + list(args), env=self.env,
                               capture_output=True, text=True, timeout=DEADLINE_S)
        return reply.stdout if reply.returncode == 0 else ""

    def on_accessibility_bus(self, pid):
        """Whether process `pid` is connected to the accessibility bus now."""
        for line in self._bus_call("org.freedesktop.DBus.ListNames").splitlines():
            name = line.strip()
            if not name.startswith('string ":'):
                continue
            owner = self._bus_call("org.freedesktop.DBus.GetConnectionUnixProcessID",
                                   "string:" + name[len("string "):].strip('"'))
            if owner.split() and owner.split()[-1] == str(pid):
                return True
        return False

    def stop_accessibility_bus(self):
        """Ends the accessibility bus, as when the desktop's service crashes."""
        os.killpg(self.launcher.pid, signal.SIGKILL)
        self.launcher.wait(timeout=DEADLINE_S)

    def stop_registry(self):
        """Ends the registry alone, on the bus that stays; the next reader's
        call starts a new one."""
        for pid in self._descendants():
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    if b"at-spi2-registryd" not in cmdline.read():
                        continue
                os.kill(pid, signal.SIGKILL)
            except OSError:
                continue
            wait_for(lambda: not os.path.exists(f"/proc/{pid}/cmdline") or
                     open(f"/proc/{pid}/cmdline", "rb").read() == b"", "the registry gone")
            return True
        return False

    def _descendants(self):
        """Processes the buses started for this desktop (the accessibility
        bus, its registry), found by the private directory in their environment."""
        mark = ("XDG_RUNTIME_DIR=" + self.dir).encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    if mark in environ.read().split(b"\0"):
                        found.append(int(entry))
            except OSError:
                continue
        return found

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
            process.wait()
            for stream in (process.stdout, process.stderr):
                if stream:
                    stream.close()
        for pid in self._descendants():
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        shutil.rmtree(self.dir, ignore_errors=True)


class Reader:
    """pyatspi as a screen reader uses it: the desktop's tree and its events."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.events = []
        self.described = []  # the texts of description changes, in order: what Orca speaks
        self._listening = []

    def listen(self, *event_types):
        for event_type in event_types:
            self.pyatspi.Registry.registerEventListener(self._heard, event_type)
            self._listening.append(event_type)

    def _heard(self, event):
        try:
            name = event.source.name
            role = event.source.getRoleName()
        except Exception:  # the source may be gone already
            name, role = None, None
        self.events.append((event.type, role, name, event.detail1))
        if event.type.startswith("object:property-change:accessible-description") and \
                isinstance(event.any_data, str) and event.any_data:
            self.described.append(event.any_data)

    def pump(self):
        while self.context.pending():
            self.context.iteration(False)

    def wait_for(self, condition, what, deadline_s=DEADLINE_S):
        def pumped():
            self.pump()
            return condition()
        return wait_for(pumped, what, deadline_s)

    def application(self, name):
        """The application `name` once it shows a window with something in it."""
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            child = desktop.getChildAtIndex(i)
            if child is None or child.name != name:
                continue
            for j in range(child.childCount):
                window = child.getChildAtIndex(j)
                if window is not None and window.childCount > 0:
                    return child
        return None

    @staticmethod
    def walk(accessible):
        yield accessible
        for i in range(accessible.childCount):
            child = accessible.getChildAtIndex(i)
            if child is not None:
                yield from Reader.walk(child)

    def find(self, root, role, name=None, starts=None):
        for accessible in self.walk(root):
            if accessible.getRoleName() != role:
                continue
            if name is not None and accessible.name != name:
                continue
            if starts is not None and not accessible.name.startswith(starts):
                continue
            return accessible
        return None

    def states(self, accessible):
        return {self.pyatspi.stateToString(s) for s in accessible.getState().getStates()}

    def press(self, accessible):
        action = accessible.queryAction()
        for i in range(action.nActions):
            if action.getName(i) == "click":
                return action.doAction(i)
        raise AssertionError("no click action on " + accessible.name)

    def close(self):
        for event_type in self._listening:
            self.pyatspi.Registry.deregisterEventListener(self._heard, event_type)
