"""The trainer with Orca running: the coach's advice after a roll and a
decision's cost, and a whole game's advice, read from the speech log alone."""

import os
import re
import shutil
import sys
import unittest

import desktop
import spoken
from reading import CATEGORIES

TRAINER = os.environ.get("PENTOVA_TRAINER", "")
CACHE = os.environ.get("TRAINER_TEST_CACHE", "")
FIGURE = r"\d+\.\d"
# A move may hold a dot of its own ("Sm. Straight").
ADVICE = rf"Best: ((?:(?!Best: ).)+?)\. Expected final score ({FIGURE}) points"
OVER = r"Game over\. Final score: (\d+)"
ENTERED = (r"(" + "|".join(re.escape(c) for c in CATEGORIES) + r"): scored (\d+)\. "
           r"Top Total: \d+, Bottom Total: \d+, Grand Total: (\d+)")


class OrcaTrainer(unittest.TestCase):
    def setUp(self):
        self.desktop = desktop.Desktop()
        self.addCleanup(self.desktop.close)
        cache = os.path.join(self.desktop.dir, "cache", "pentova")
        os.makedirs(cache)
        shutil.copy(CACHE, os.path.join(cache, "carry.bin"))
        self.desktop.env["XDG_CACHE_HOME"] = os.path.join(self.desktop.dir, "cache")
        self.desktop.env["XDG_DATA_HOME"] = os.path.join(self.desktop.dir, "data")
        self.orca = spoken.Orca(self.desktop)
        self.desktop.run(TRAINER)
        self.orca.wait_for(r"Roll push button", "the trainer's window and its focus")

    def tearDown(self):
        desktop.assert_clean(self, self.desktop.end_programs())

    def test_the_advice_after_a_roll_and_the_cost_of_a_blunder(self):
        advice = self.orca.press("Return", rf"Best: ([^.]+)\. Expected final score ({FIGURE})",
                                 "the advice after the roll")
        self.assertTrue(advice.group(1))
        # Entering Pentova with no five alike after the first roll gives up its 50.
        self.desktop.use_in_this_process()
        reader = desktop.Reader()
        self.addCleanup(reader.close)
        app = reader.wait_for(lambda: reader.application("pentova-trainer"), "the trainer")
        pentova = reader.find(app, "push button", starts="Pentova: would score")
        if pentova is None or pentova.name != "Pentova: would score 0":
            self.skipTest("the roll gave five alike: Pentova is no blunder")
        self.assertTrue(pentova.queryComponent().grabFocus())
        self.orca.wait_for(r"Pentova: would score 0 push button", "Pentova focused")
        cost = self.orca.press("space", rf"Last: \u2212({FIGURE}), (\w+)",
                               "the decision's cost and class")
        self.assertGreater(float(cost.group(1)), 0, cost.group(0))
        self.assertIn(cost.group(2), ("mistake", "blunder"), cost.group(0))
        self.orca.wait_for(rf"Best: [^.]+\. Expected final score {FIGURE}", "the next advice",
                           since=self.orca.mark() - 3)

    def test_the_ranked_choices_are_read_row_by_row(self):
        self.orca.press("Return", ADVICE, "the advice after the roll")
        row = rf"(\S[^:]*): expected final ({FIGURE}), cost (0\.0|\u2212{FIGURE})"
        # Tab comes to the list once, at its best row; Down reads the next.
        for _ in range(3 * len(CATEGORIES)):
            since = self.orca.mark()
            if not self.orca.step("Tab"):
                continue
            first = re.search(row, self.orca.said(since))
            if first is not None:
                break
        else:
            self.fail("Tab never reached the ranked choices; Orca said: " + self.orca.said())
        self.assertEqual(first.group(3), "0.0", first.group(0))
        second = self.orca.press("Down", row, "the next row")
        self.assertNotEqual(second.group(0), first.group(0))
        self.assertLessEqual(float(second.group(2)), float(first.group(2)))

    def test_a_whole_game_by_keyboard_with_every_advice_heard(self):
        """Enter rolls, F plays the advice; after each move the next advice
        is heard, each entry with its score, and at the end the final score."""
        def after(key, what):
            """What Orca says after the key, once quiet: the words, and the
            last advice in them (Orca may say a line again as the focus
            moves, and the advice before may come late) or the game's end."""
            since = self.orca.mark()
            self.orca.key(key)
            self.orca.wait_for(rf"{ADVICE}|{OVER}", what, since)
            self.orca.quiet()
            heard = self.orca.said(since)
            last = max(list(re.finditer(ADVICE, heard)) + list(re.finditer(OVER, heard)),
                       key=lambda m: m.start())
            return since, last

        _, first = after("Return", "the advice after the first roll")
        advice = [first.group(0)]
        # S says it again, as heard.
        _, again = after("s", "the advice said again")
        self.assertEqual(again.group(0), advice[0])
        entered = {}  # each category's score and the grand total after it, in order

        def hear_entries(since):
            # An entry's words may come twice: told, then with the focus on Roll.
            for name, points, grand in re.findall(ENTERED, self.orca.said(since)):
                entered.setdefault(name, (int(points), int(grand)))

        while True:
            self.assertLess(len(advice), 4 * len(CATEGORIES), "the game never ended")
            since, heard = after("f", f"the advice after move {len(advice)}")
            hear_entries(since)
            if heard.re.pattern == OVER:
                over = heard
                break
            advice.append(heard.group(0))
        # New Game, or what to hold before it while the last dice still count.
        self.orca.wait_for(r"Best: New Game|Before New Game: .+?\. Next game's expected final "
                           rf"score {FIGURE} points", "the advice after the last entry", since)
        hear_entries(since)
        self.assertEqual(sorted(entered), sorted(CATEGORIES))
        # The grand total after the last entry is the final score.
        self.assertEqual(int(over.group(1)), list(entered.values())[-1][1])
        # Every move followed the advice: none cost a point.
        self.assertNotRegex(self.orca.said(), "Last: \u2212")


if __name__ == "__main__":
    reason = spoken.missing()
    if reason is not None:
        print("skipping: " + reason + " is not installed")
        sys.exit(desktop.SKIP)
    unittest.main()
