"""A private sway beside the desktop's X server: a Wayland compositor on its
headless back end, for the reader tests that run the game on the wayland
driver, typed at through wtype (a virtual keyboard)."""

import os
import pwd
import shutil
import stat
import subprocess
import tempfile

import desktop

UNPRIVILEGED = "nobody"  # sway refuses to run as root
HOLD_MS = "3600000"      # longer than any test


def missing():
    """What this machine lacks to run a test under sway, or None."""
    for tool, package in (("sway", "sway"), ("swaymsg", "sway"), ("wtype", "wtype")):
        if shutil.which(tool) is None:
            return f"{tool} (apt-get install {package})"
    return None


class Sway:
    """sway beside a desktop; close() ends it and removes its files,
    also when it did not come up (the caller registers close first)."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="a11y-sway-")
        self.processes = []

    def start(self, d):
        """Starts sway with the desktop's environment and waits for its keyboard."""
        os.chmod(self.dir, 0o700)
        prefix = []
        if os.geteuid() == 0:
            user = pwd.getpwnam(UNPRIVILEGED)
            os.chown(self.dir, user.pw_uid, user.pw_gid)
            prefix = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}",
                      "--clear-groups"]
        config = os.path.join(self.dir, "config")
        with open(config, "w") as out:
            out.write("xwayland disable\noutput HEADLESS-1 resolution 1024x768\n")
        os.chmod(config, 0o644)
        env = {k: v for k, v in d.env.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK")}
        env.update({"XDG_RUNTIME_DIR": self.dir, "HOME": self.dir, "WLR_BACKENDS": "headless",
                    "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1"})
        self.processes.append(subprocess.Popen(prefix + ["sway", "--config", config], env=env,
                                               stdin=subprocess.DEVNULL,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
        # The IPC socket comes once the compositor is up, after the Wayland one.
        self.ipc = desktop.wait_for(lambda: self._socket("sway-ipc."), "sway's sockets")
        self.display = desktop.wait_for(lambda: self._socket("wayland-"), "sway's display")
        # A keyboard on the seat from the start: wtype's own comes and goes
        # with each key, and a client binding it only then would miss it.
        self.processes.append(subprocess.Popen(["wtype", "-s", HOLD_MS, "-k", "Shift_L"],
                                               env=self.client_env(env),
                                               stdin=subprocess.DEVNULL,
                                               stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
        desktop.wait_for(lambda: '"type": "keyboard"' in self.message("-t", "get_inputs"),
                         "sway's keyboard")

    def close(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
            process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)

    def _socket(self, prefix):
        """The socket sway made whose name starts so (not its lock file)."""
        for name in os.listdir(self.dir):
            path = os.path.join(self.dir, name)
            if name.startswith(prefix) and stat.S_ISSOCK(os.stat(path).st_mode):
                return path
        return None

    def client_env(self, env=None):
        """What a client needs to reach this sway; the display as a path, so
        that XDG_RUNTIME_DIR stays the desktop's."""
        out = dict(env or {})
        out.pop("DISPLAY", None)
        out["WAYLAND_DISPLAY"] = self.display
        return out

    def message(self, *args):
        out = subprocess.run(["swaymsg", "--socket", self.ipc] + list(args),
                             capture_output=True, text=True)
        return out.stdout if out.returncode == 0 else ""

    def key(self, name):
        env = self.client_env(dict(os.environ))
        subprocess.run(["wtype", "-k", name], env=env, check=True)
