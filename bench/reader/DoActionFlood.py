"""Two clients flood the game with DoAction calls they never wait for, as
any program on the session bus may: the game's memory before and after, and
whether the player's own key still gets through during the flood.

Usage: PYTHONPATH=tests/support/reader /usr/bin/python3 bench/reader/DoActionFlood.py GAME
       [SECONDS] [CLIENTS]"""

import os
import subprocess
import sys
import multiprocessing
import time

import desktop


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def bus_name_of(d, pid):
    for line in d._bus_call("org.freedesktop.DBus.ListNames").splitlines():
        name = line.strip()
        if not name.startswith('string ":'):
            continue
        name = name[len("string "):].strip('"')
        owner = d._bus_call("org.freedesktop.DBus.GetConnectionUnixProcessID", "string:" + name)
        if owner.split() and owner.split()[-1] == str(pid):
            return name
    raise RuntimeError("the game is not on the accessibility bus")


def flood(address, name, path, seconds, sent):
    from gi.repository import Gio, GLib
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    end = time.monotonic() + seconds
    count = 0
    context = GLib.MainContext.new()
    context.push_thread_default()
    while time.monotonic() < end:
        for _ in range(500):
            message = Gio.DBusMessage.new_method_call(name, path, "org.a11y.atspi.Action",
                                                      "DoAction")
            message.set_body(GLib.Variant("(i)", (0,)))
            message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
            bus.send_message(message, Gio.DBusSendMessageFlags.NONE)
            count += 1
        bus.flush_sync(None)
    sent.put(count)
    context.pop_thread_default()


def main():
    game_path = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 15
    clients = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    d = desktop.Desktop()
    try:
        d.use_in_this_process()
        reader = desktop.Reader()
        game = d.run(game_path)
        app = reader.wait_for(lambda: reader.application("pentova"), "the game")
        die = reader.find(app, "push button", starts="Die 1:")
        roll = reader.find(app, "push button", starts="Roll")
        roll.queryComponent().grabFocus()
        reader.wait_for(lambda: "focused" in reader.states(roll), "Roll focused")
        time.sleep(1)  # settled: the figure before
        before = rss_kb(game.pid)
        spawn = multiprocessing.get_context("spawn")  # GLib does not survive a fork
        sent = spawn.Queue()
        name = bus_name_of(d, game.pid)
        from gi.repository import Gio, GLib
        probe = Gio.DBusConnection.new_for_address_sync(
            d.env["AT_SPI_BUS_ADDRESS"], Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        answer = probe.call_sync(name, die.path, "org.a11y.atspi.Action", "DoAction",
                                 GLib.Variant("(i)", (0,)), None, Gio.DBusCallFlags.NONE, 5000, None)
        print(f"one DoAction on {die.path} of {name}: {answer.unpack()}")
        threads = [spawn.Process(target=flood, args=(d.env["AT_SPI_BUS_ADDRESS"], name,
                                                               die.path, seconds, sent))
                   for _ in range(clients)]
        for t in threads:
            t.start()
        time.sleep(seconds / 3)
        subprocess.run(["xdotool", "key", "Tab"], env=d.env, check=True)
        keyed = time.monotonic()
        reader.wait_for(lambda: "focused" not in reader.states(roll), "the player's Tab",
                        deadline_s=seconds * 3)
        key_ms = (time.monotonic() - keyed) * 1000
        peak = rss_kb(game.pid)
        total = sum(sent.get() for _ in threads)
        for t in threads:
            t.join()
        after = rss_kb(game.pid)
        print(f"calls sent: {total} in {seconds:.0f} s by {clients} clients")
        print(f"game RSS: before {before / 1024:.1f} MB, during {peak / 1024:.1f} MB, "
              f"after {after / 1024:.1f} MB")
        print(f"player's Tab during the flood took effect after {key_ms:.0f} ms")
        print(f"game still running: {game.poll() is None}")
    finally:
        d.end_programs()
        d.close()


if __name__ == "__main__":
    main()
