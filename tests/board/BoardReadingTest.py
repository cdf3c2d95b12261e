"""What a screen reader finds on the board, read with pyatspi as Orca reads
it: one row per object a player meets, before and after a roll and an entry."""

import os
import re

from reading import CATEGORIES, ReaderCase, main

GAME = os.environ.get("PENTOVA_GAME", "")
FACE = r"(one|two|three|four|five|six)"
BUTTON = {"focusable", "sensitive", "enabled", "showing", "visible"}


class BoardReading(ReaderCase):
    def setUp(self):
        super().setUp()
        self.app = self.launch(GAME, "pentova", "the game")

    def objects(self):
        return [(a.getRoleName(), a.name, self.reader.states(a))
                for a in self.reader.walk(self.app) if a.getRoleName() != "application"]

    def assertReads(self, rows):
        """rows: (role, name or regular expression, states it has, states it lacks)."""
        found = self.objects()
        for role, name, has, lacks in rows:
            with self.subTest(role=role, name=name):
                matches = [states for r, n, states in found if r == role and
                           (n == name or (name.startswith("^") and re.match(name, n)))]
                self.assertEqual(len(matches), 1, f"{role} {name!r} in {found}")
                self.assertTrue(has <= matches[0], f"{has - matches[0]} missing")
                self.assertFalse(lacks & matches[0], f"{lacks & matches[0]} present")

    def test_before_the_first_roll(self):
        # The desktop's focus reaches the window after its first frame.
        frame = self.reader.find(self.app, "frame")
        self.reader.wait_for(lambda: "active" in self.reader.states(frame), "the window active")
        rows = [("frame", "Pentova", {"showing", "active"}, set()),
                ("push button", "Roll", BUTTON | {"is default"}, set()),
                ("push button", "New Game", BUTTON, {"is default"}),
                ("panel", "Totals", {"showing"}, set())]
        rows += [("push button", f"Die {d}: not rolled", BUTTON, set()) for d in range(1, 6)]
        rows += [("push button", c, BUTTON, set()) for c in CATEGORIES]
        rows += [("label", f"{t}: 0", {"showing"}, {"focusable"})
                 for t in ("Top Score", "Bonus", "Top Total", "Bottom Total", "Grand Total",
                           "Current Roll")]
        self.assertReads(rows)
        # The pips, the captions and the score column are for the eye only.
        names = [name for role, name, _ in self.objects() if role == "label"]
        self.assertEqual(len(names), 6, names)
        self.assertEqual(len(self.objects()), 2 + len(rows) - 1, self.objects())

    def test_after_a_roll_and_an_entry(self):
        roll = self.reader.find(self.app, "push button", "Roll")
        self.reader.press(roll)
        chance = self.reader.find(self.app, "push button", starts="Chance")
        self.reader.wait_for(lambda: "would score" in chance.name, "the roll")
        dice = [self.reader.find(self.app, "push button", starts=f"Die {d}:") for d in range(1, 6)]
        self.reader.press(dice[1])
        self.reader.wait_for(lambda: dice[1].name.endswith(", held"), "the hold")
        self.assertReads(
            [("push button", "Roll, 2 rolls left", BUTTON, set()),
             ("push button", rf"^Die 1: {FACE}$", BUTTON, set()),
             ("push button", rf"^Die 2: {FACE}, held$", BUTTON, set()),
             ("push button", r"^Chance: would score \d+$", BUTTON, set()),
             ("label", r"^Current Roll: \d+$", {"showing"}, set())])
        # Chance scores the sum of the faces, as the reader heard them.
        words = ["one", "two", "three", "four", "five", "six"]
        faces = [words.index(d.name.split(": ")[1].split(",")[0]) + 1 for d in dice]
        self.assertEqual(chance.name, f"Chance: would score {sum(faces)}")
        self.reader.press(chance)
        self.reader.wait_for(lambda: chance.name.startswith("Chance: scored"), "the entry")
        self.assertReads([("push button", f"Chance: scored {sum(faces)}, used", {"focusable"},
                           {"sensitive"}),
                          ("label", f"Grand Total: {sum(faces)}", {"showing"}, set()),
                          ("push button", "Roll", BUTTON, set()),
                          ("push button", "1's", BUTTON, set())])

    def test_each_outcome_is_announced_where_the_focus_is(self):
        self.reader.listen("object:property-change:accessible-description")
        said = self.reader.described
        roll = self.reader.find(self.app, "push button", starts="Roll")
        self.reader.wait_for(lambda: "focused" in self.reader.states(roll), "Roll focused")
        entered = []
        for category in CATEGORIES:
            self.reader.press(roll)
            self.reader.wait_for(lambda: said and said[-1].startswith("Rolled "), "a roll said")
            dice = [self.reader.find(self.app, "push button", starts=f"Die {d}:")
                    for d in range(1, 6)]
            faces = ", ".join(d.name.split(": ")[1] for d in dice)
            self.assertEqual(said[-1], f"Rolled {faces}; 2 rolls left")
            button = self.reader.find(self.app, "push button", starts=category + ":")
            points = int(button.name.rsplit(" ", 1)[1])
            entered.append(points)
            self.reader.press(button)
            self.reader.wait_for(lambda: said[-1].startswith(category + ": scored"),
                                 "the entry said")
            grand = self.reader.find(self.app, "label", starts="Grand Total:").name
            last = category == CATEGORIES[-1]
            self.assertRegex(said[-1], rf"^{re.escape(category)}: scored {points}\. "
                             rf"Top Total: \d+, Bottom Total: \d+, {grand}"
                             + (r"\. Game over\. Final score: \d+$" if last else "$"))
            self.assertEqual(button.name, f"{category}: scored {points}, used")
        self.reader.press(roll)
        self.reader.wait_for(lambda: said[-1].startswith("Game over."), "game over said")
        grand = self.reader.find(self.app, "label", starts="Grand Total:").name
        self.assertEqual(said[-1], "Game over. Final score: " + grand.split(": ")[1])
        alert = self.reader.find(self.app, "alert")
        self.reader.press(self.reader.find(alert, "push button"))
        self.reader.wait_for(lambda: self.reader.find(self.app, "alert") is None, "the alert gone")
        self.reader.press(self.reader.find(self.app, "push button", "New Game"))
        self.reader.wait_for(lambda: said[-1] == "New game", "a new game said")


if __name__ == "__main__":
    main("PENTOVA_GAME")
