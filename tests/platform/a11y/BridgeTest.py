"""The kit's accessibility bridge as a screen reader's client sees it, on the
real game under a private desktop: when it connects, what it answers, the
events it sends, and that losing the bus never stops the game."""

import os
import signal
import subprocess
import sys
import unittest

import desktop
import sway
from reading import CATEGORIES, ReaderCase, main

GAME = os.environ.get("PENTOVA_GAME", "")
APP = "pentova"


def maps_libdbus(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return "libdbus-1" in maps.read()


def children_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


def game_window_shown(d, game):
    """The game's window is mapped: its first frame was drawn."""
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(game.pid)],
                         env=d.env, capture_output=True, text=True)
    return out.returncode == 0 and out.stdout.strip() != ""


class WithoutSessionBus(unittest.TestCase):
    def test_no_connection_no_library_no_daemon(self):
        # Only a display: libdbus would start a bus for it if asked to connect.
        d = desktop.Desktop(accessibility=False)
        try:
            for switch in ("", "1"):
                game = d.run(GAME, extra_env={"KIT_ACCESSIBILITY": switch})
                desktop.wait_for(lambda: game_window_shown(d, game), "the game's window")
                self.assertIsNone(game.poll())
                self.assertFalse(maps_libdbus(game.pid), "libdbus is loaded without a session bus")
                self.assertEqual(children_of(game.pid), [], "the game started a process")
            desktop.assert_clean(self, d.end_programs())
        finally:
            d.close()


class OnADesktop(ReaderCase):
    def start(self, extra_env=None):
        self.game = self.desktop.run(GAME, extra_env=extra_env)
        return self.game

    def app(self):
        return self.reader.wait_for(lambda: self.reader.application(APP), "the game on the desktop")


class Switch(OnADesktop):
    enabled = False

    def test_the_desktop_switch_is_watched(self):
        game = self.start()
        desktop.wait_for(lambda: game_window_shown(self.desktop, game), "the game's window")
        self.reader.pump()
        self.assertIsNone(self.reader.application(APP), "joined while accessibility is off")
        self.desktop.set_enabled(True)
        frame = self.reader.find(self.app(), "frame")
        self.assertEqual(frame.name, "Pentova")

    def test_the_environment_forces_it(self):
        self.start(extra_env={"KIT_ACCESSIBILITY": "1"})
        self.app()
        other = self.desktop.run(GAME, extra_env={"KIT_ACCESSIBILITY": "0"})
        self.desktop.set_enabled(True)
        desktop.wait_for(lambda: game_window_shown(self.desktop, other), "the second window")
        self.reader.wait_for(lambda: self.reader.application(APP), "the first game")
        self.assertFalse(maps_libdbus(other.pid), "switched off, libdbus still loaded")


class Reading(OnADesktop):
    def test_roll_by_its_action_changes_what_the_dice_say(self):
        self.start()
        app = self.app()
        roll = self.reader.find(app, "push button", "Roll")
        self.reader.listen("object:property-change:accessible-name")
        die = self.reader.find(app, "push button", starts="Die 1:")
        self.assertEqual(die.name, "Die 1: not rolled")
        self.assertTrue(self.reader.press(roll))
        self.reader.wait_for(lambda: die.name != "Die 1: not rolled", "the die's new face")
        self.assertRegex(die.name, r"^Die 1: (one|two|three|four|five|six)$")
        self.assertEqual(roll.name, "Roll, 2 rolls left")
        heard = {name for kind, role, name, _ in self.reader.events if role == "push button"}
        self.assertIn(roll.name, heard, "the rolls left were not announced")

    def test_extents_focus_and_text(self):
        self.start()
        app = self.app()
        pyatspi = self.reader.pyatspi
        roll = self.reader.find(app, "push button", "Roll")
        box = roll.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        self.assertEqual((box.x, box.y, box.width, box.height), (285, 360, 91, 31))
        frame = self.reader.find(app, "frame").queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        screen = roll.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.assertEqual((screen.x - frame.x, screen.y - frame.y), (285, 360))
        self.assertTrue(roll.queryComponent().grabFocus())
        self.reader.wait_for(lambda: "focused" in self.reader.states(roll), "Roll focused")
        action = roll.queryAction()
        self.assertEqual(action.getKeyBinding(0), "Return", "the default button's key")
        grand = self.reader.find(app, "label", "Grand Total: 0")
        text = grand.queryText()
        # Read as text (a reader's review), a total says its caption too.
        self.assertEqual((text.characterCount, text.getText(0, -1)), (14, "Grand Total: 0"))

    def test_a_hold_toggles_the_die(self):
        self.start()
        app = self.app()
        self.reader.press(self.reader.find(app, "push button", starts="Roll"))
        die = self.reader.find(app, "push button", starts="Die 3:")
        self.reader.wait_for(lambda: "not rolled" not in die.name, "a roll")
        for held in (True, False):
            self.assertTrue(self.reader.press(die))
            self.reader.wait_for(lambda: die.name.endswith(", held") == held,
                                 "the die held" if held else "the die let go")

    def test_tab_moves_the_focus_in_reading_order(self):
        game = self.start()
        app = self.app()
        desktop.wait_for(lambda: game_window_shown(self.desktop, game), "the game's window")
        # With a reader listening, the window starts with its default button focused.
        roll = self.reader.find(app, "push button", "Roll")
        self.reader.wait_for(lambda: "focused" in self.reader.states(roll), "Roll focused")
        self.reader.listen("object:state-changed:focused")
        expected = ["1's", "3 of a Kind", "2's", "4 of a Kind", "3's", "Full House", "4's",
                    "Sm. Straight", "5's", "Lg. Straight", "6's", "Chance", "Pentova",
                    "Die 1: not rolled", "Die 2: not rolled", "Die 3: not rolled",
                    "Die 4: not rolled", "Die 5: not rolled", "New Game", "Roll"]
        for _ in expected:
            subprocess.run(["xdotool", "key", "Tab"], env=self.desktop.env, check=True)
        gained = lambda: [name for kind, _, name, detail in self.reader.events if detail == 1]
        self.reader.wait_for(lambda: len(gained()) >= len(expected), "a focus event per Tab")
        self.assertEqual(gained(), expected)

    def test_the_alert_appears_and_closes(self):
        self.start()
        app = self.app()
        roll = self.reader.find(app, "push button", starts="Roll")
        categories = [a for a in self.reader.walk(app)
                      if a.getRoleName() == "push button" and a.name.split(":")[0] in CATEGORIES]
        self.assertEqual(len(categories), 13)
        for category in categories:
            self.reader.press(roll)
            self.reader.wait_for(lambda: "would score" in category.name, "a roll")
            self.reader.press(category)
            self.reader.wait_for(lambda: "scored" in category.name, "the entry")
        self.reader.listen("window:create", "window:destroy")
        self.reader.press(roll)
        alert = self.reader.wait_for(lambda: self.reader.find(app, "alert"), "the alert")
        self.assertIn("modal", self.reader.states(alert))
        self.assertTrue(alert.name.startswith("Game Over!"))
        self.assertFalse(self.reader.press(self.reader.find(app, "push button", "New Game")),
                         "the board took an action while the alert is up")
        self.reader.press(self.reader.find(alert, "push button", "Okie Doke"))
        self.reader.wait_for(lambda: self.reader.find(app, "alert") is None, "the alert to close")
        kinds = [kind for kind, _, _, _ in self.reader.events]
        self.assertIn("window:create", kinds)
        self.reader.wait_for(lambda: "window:destroy" in
                             [kind for kind, _, _, _ in self.reader.events], "window:destroy")

    def test_focus_follows_the_game(self):
        self.start()
        app = self.app()
        states = self.reader.states
        frame = self.reader.find(app, "frame")
        self.assertTrue({"enabled", "sensitive"} <= states(frame), states(frame))
        roll = self.reader.find(app, "push button", "Roll")
        self.reader.wait_for(lambda: "focused" in states(roll), "Roll focused at start")
        self.reader.press(roll)
        chance = self.reader.find(app, "push button", starts="Chance")
        self.reader.wait_for(lambda: "would score" in chance.name, "a roll")
        self.assertTrue(chance.queryComponent().grabFocus())
        self.reader.wait_for(lambda: "focused" in states(chance), "Chance focused")
        # Entered, the category cannot keep the focus: it moves on to Roll.
        self.reader.press(chance)
        self.reader.wait_for(lambda: "focused" in states(roll), "Roll focused after the entry")
        self.assertNotIn("focused", states(chance))
        # Used, it is still read: the reader may focus it, yet not press it.
        self.assertRegex(chance.name, r"^Chance: scored \d+, used$")
        self.assertTrue({"focusable"} <= states(chance) and "sensitive" not in states(chance))
        self.assertTrue(chance.queryComponent().grabFocus())
        self.reader.wait_for(lambda: "focused" in states(chance), "the used category focused")
        used = chance.name
        # Space on it does nothing; Enter presses Roll, the default button, as ever.
        subprocess.run(["xdotool", "key", "space"], env=self.desktop.env, check=True)
        subprocess.run(["xdotool", "key", "Return"], env=self.desktop.env, check=True)
        self.reader.wait_for(lambda: roll.name == "Roll, 2 rolls left", "Enter rolled")
        self.assertEqual(chance.name, used, "the used category changed")
        self.assertIn("focused", states(chance))

    def test_tab_reaches_a_used_category(self):
        self.start()
        app = self.app()
        states = self.reader.states
        roll = self.reader.find(app, "push button", "Roll")
        self.reader.wait_for(lambda: "focused" in states(roll), "Roll focused at start")
        self.reader.press(roll)
        ones = self.reader.find(app, "push button", starts="1's")
        self.reader.wait_for(lambda: "would score" in ones.name, "a roll")
        self.reader.press(ones)
        self.reader.wait_for(lambda: "focused" in states(roll), "Roll focused after the entry")
        # From Roll, Tab comes round to the first category, used or not.
        subprocess.run(["xdotool", "key", "Tab"], env=self.desktop.env, check=True)
        self.reader.wait_for(lambda: "focused" in states(ones), "1's focused by Tab")
        self.assertRegex(ones.name, r"^1's: scored \d+, used$")
        subprocess.run(["xdotool", "key", "Tab"], env=self.desktop.env, check=True)
        kind = self.reader.find(app, "push button", starts="3 of a Kind")
        self.reader.wait_for(lambda: "focused" in states(kind), "the next category by Tab")

    def test_the_alert_takes_the_focus_and_gives_it_back(self):
        self.start()
        app = self.app()
        states = self.reader.states
        roll = self.reader.find(app, "push button", starts="Roll")
        frame = self.reader.find(app, "frame")
        self.reader.wait_for(lambda: "active" in states(frame), "the window active")
        for category in [a for a in self.reader.walk(app) if a.getRoleName() == "push button"
                         and a.name.split(":")[0] in CATEGORIES]:
            self.reader.press(roll)
            self.reader.wait_for(lambda: "would score" in category.name, "a roll")
            self.reader.press(category)
            self.reader.wait_for(lambda: "scored" in category.name, "the entry")
        self.reader.press(roll)
        alert = self.reader.wait_for(lambda: self.reader.find(app, "alert"), "the alert")
        ok = self.reader.find(alert, "push button")
        self.reader.wait_for(lambda: "focused" in states(ok), "the alert's button focused")
        self.reader.wait_for(lambda: "active" not in states(frame), "the board inactive")
        self.reader.press(ok)
        self.reader.wait_for(lambda: self.reader.find(app, "alert") is None, "the alert to close")
        self.reader.wait_for(lambda: any("focused" in states(a) for a in self.reader.walk(app)),
                             "a focused control on the board again")

    COUNT = ("import gi; gi.require_version('Atspi', '2.0'); import pyatspi\n"
             "d = pyatspi.Registry.getDesktop(0)\n"
             "print(sum(1 for i in range(d.childCount)\n"
             "          if d.getChildAtIndex(i) is not None and\n"
             "          d.getChildAtIndex(i).name == 'pentova'\n"
             "          and d.getChildAtIndex(i).childCount > 0))\n")

    def registered(self):
        """How often the registry has the game (a client of its own, for the bus now)."""
        out = subprocess.run([sys.executable, "-c", self.COUNT], env=self.desktop.env,
                             capture_output=True, text=True, timeout=desktop.DEADLINE_S)
        return int(out.stdout.strip() or 0)

    def test_one_registration_per_registry(self):
        self.start()
        self.app()
        desktop.wait_for(self.registered, "the game registered")
        # The registry's answer to the Embed must not bring a second one.
        frame = self.reader.find(self.app(), "frame")
        self.reader.wait_for(lambda: "active" in self.reader.states(frame), "the window active")
        self.assertEqual(self.registered(), 1)

    def test_forced_on_it_rejoins_a_restarted_bus(self):
        game = self.start(extra_env={"KIT_ACCESSIBILITY": "1"})
        self.app()
        self.desktop.stop_accessibility_bus()
        self.desktop.restart_accessibility_bus()
        desktop.wait_for(lambda: self.desktop.on_accessibility_bus(game.pid), "the game rejoined")
        self.assertIsNone(game.poll())
        desktop.wait_for(self.registered, "the game registered on the new bus")
        self.assertEqual(self.registered(), 1)

    def test_one_registration_after_each_restart(self):
        game = self.start()
        self.app()
        desktop.wait_for(self.registered, "the game registered")
        def registry():
            self.assertTrue(self.desktop.stop_registry(), "no registry ran")

        def bus():
            self.desktop.stop_accessibility_bus()
            self.desktop.restart_accessibility_bus()

        for what, restart in (("the registry", registry), ("the bus", bus)):
            with self.subTest(restarted=what):
                restart()
                # Asking for the desktop starts a new registry where none runs.
                desktop.wait_for(self.registered, "the game registered again")
                desktop.wait_for(lambda: self.desktop.on_accessibility_bus(game.pid),
                                 "the game on the bus")
                self.assertEqual(self.registered(), 1)
                self.assertEqual(self.registered(), 1, "a late second registration")
        self.assertIsNone(game.poll())

    def test_the_bus_going_away_leaves_the_game_running(self):
        game = self.start()
        self.app()
        self.desktop.stop_accessibility_bus()
        # It joins the desktop's next accessibility bus, so it noticed the
        # first one go, and kept running.
        self.desktop.restart_accessibility_bus()
        desktop.wait_for(lambda: self.desktop.on_accessibility_bus(game.pid), "the game rejoined")
        self.assertIsNone(game.poll())
        # A termination request ends it as it always does (the game re-raises
        # the signal), not a crash or a hang.
        game.terminate()
        self.assertEqual(game.wait(timeout=desktop.DEADLINE_S), -signal.SIGTERM)


class Titles(ReaderCase):
    def test_a_title_that_is_no_utf8_is_read_with_replacements(self):
        program = self.desktop.run(os.environ["KIT_TITLE_PROGRAM"])
        app = self.reader.wait_for(lambda: self.reader.application("kit_a11y_title_program"),
                                   "the program on the desktop")
        frame = self.reader.find(app, "frame")
        self.assertEqual(frame.name, "Caf\ufffd \ufffd title")
        label = self.reader.find(app, "label")
        self.assertEqual(label.queryText().getText(0, -1), "na\ufffdve label")
        self.assertIsNone(program.poll(), "the program ended")


class Keys(OnADesktop):
    """Keys reach a reader's keystroke listener before the game acts on them."""

    def setUp(self):
        super().setUp()
        self.heard = []
        self.consume = False
        self.sway = None
        if self.desktop.env["KIT_DRIVER"] == "wayland":
            # Under a compositor of its own, typed at through its keyboard.
            reason = sway.missing()
            if reason is not None:
                self.skipTest(reason + " is not installed")
            self.sway = sway.Sway()
            self.addCleanup(self.sway.close)
            self.sway.start(self.desktop)
            self.start(self.sway.client_env())
            self.application = self.app()
        else:
            game = self.start()
            self.application = self.app()
            desktop.wait_for(lambda: game_window_shown(self.desktop, game), "the game's window")
        self.roll = self.reader.find(self.application, "push button", "Roll")
        self.reader.wait_for(lambda: "focused" in self.reader.states(self.roll), "Roll focused")

    def listen_for_keys(self):
        pyatspi = self.reader.pyatspi

        def keystroke(event):
            self.heard.append((event.type, event.id, event.hw_code, event.event_string))
            return self.consume

        self.listener = keystroke
        pyatspi.Registry.registerKeystrokeListener(
            keystroke, kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
            synchronous=True, preemptive=True)
        self.addCleanup(pyatspi.Registry.deregisterKeystrokeListener, keystroke,
                        kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT))

    def tab(self):
        if self.sway is not None:
            self.sway.key("Tab")
        else:
            subprocess.run(["xdotool", "key", "Tab"], env=self.desktop.env, check=True)

    def moved_on(self):
        return "focused" not in self.reader.states(self.roll)

    def until_heard(self):
        """Tabs until the listener hears keys (it reaches the game a moment
        after registering; until then keys go straight on), then puts the
        focus back on Roll."""
        for _ in range(10):
            self.tab()
            try:
                self.reader.wait_for(lambda: len(self.heard) >= 2, "the reader hearing a key",
                                     deadline_s=2)
                break
            except AssertionError:
                continue
        self.reader.wait_for(lambda: len(self.heard) >= 2, "the reader hearing a key")
        self.assertTrue(self.roll.queryComponent().grabFocus())
        self.reader.wait_for(lambda: "focused" in self.reader.states(self.roll), "Roll again")
        count = len(self.heard)
        self.tab()
        self.reader.wait_for(lambda: len(self.heard) >= count + 2, "press and release heard")
        return self.heard[count:count + 2]

    def test_a_key_the_reader_takes_never_reaches_the_game(self):
        self.listen_for_keys()
        self.consume = True
        press, release = self.until_heard()
        pyatspi = self.reader.pyatspi
        self.assertEqual(press[:2], (pyatspi.KEY_PRESSED_EVENT, 0xFF09))
        self.assertEqual(release[:2], (pyatspi.KEY_RELEASED_EVENT, 0xFF09))
        if self.sway is None:
            self.assertEqual(press[2], 23, "the X key code of Tab")
        else:
            # wtype's keyboard brings a map of its own: a code in X's range.
            self.assertGreaterEqual(press[2], 8, "an X key code")
        self.reader.pump()
        self.assertFalse(self.moved_on(), "a consumed Tab moved the focus")

    def test_a_key_the_reader_lets_go_reaches_the_game(self):
        self.listen_for_keys()
        self.until_heard()
        self.reader.wait_for(self.moved_on, "the focus moved by Tab")

    def test_without_a_listener_keys_go_straight_to_the_game(self):
        self.tab()
        self.reader.wait_for(self.moved_on, "the focus moved by Tab")


if __name__ == "__main__":
    main("PENTOVA_GAME")
