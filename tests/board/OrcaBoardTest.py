"""The game played by keyboard with Orca running: what a blind player hears,
read from the speech log alone."""

import os
import re
import sys
import unittest

import desktop
import spoken
from reading import CATEGORIES

GAME = os.environ.get("PENTOVA_GAME", "")
FACE = r"(one|two|three|four|five|six)"
WORDS = ["one", "two", "three", "four", "five", "six"]
ROLLED = rf"Rolled {FACE}, {FACE}, {FACE}, {FACE}, {FACE}; (\d|no) rolls? left"
TOTALS = r"Top Total: (\d+), Bottom Total: (\d+), Grand Total: (\d+)"
UPPER_BONUS, UPPER_NEEDED = 35, 63


class OrcaBoard(unittest.TestCase):
    def setUp(self):
        self.desktop = desktop.Desktop()
        self.addCleanup(self.desktop.close)
        self.orca = spoken.Orca(self.desktop)
        self.desktop.run(GAME)
        self.orca.wait_for(r"Roll push button", "the game's window and its focus")

    def tearDown(self):
        desktop.assert_clean(self, self.desktop.end_programs())

    def roll(self, left):
        match = self.orca.press("Return", ROLLED, "the roll")
        self.assertEqual(match.group(6), str(left), match.group(0))
        return [WORDS.index(match.group(i)) + 1 for i in range(1, 6)]

    def test_a_whole_game_by_keyboard(self):
        scores = {}
        for turn in range(len(CATEGORIES)):
            faces = self.roll(2)
            # From Roll, Tab goes through the card in reading order, the used
            # categories read with what they scored, up to the first open one.
            while True:
                offer = self.orca.press(
                    "Tab", r"(\S.*?): (would score|scored) (\d+)(, used)? push button",
                    "a category and its score")
                points = int(offer.group(3))
                name = next(c for c in CATEGORIES if offer.group(1).endswith(c))
                if offer.group(2) == "would score":
                    break
                self.assertIn(name, scores, offer.group(0))
                self.assertEqual((points, offer.group(4)), (scores[name], ", used"),
                                 offer.group(0))
            if name == "Chance":
                self.assertEqual(points, sum(faces), "Chance is the sum of the faces heard")
            if name in CATEGORIES[:6]:
                face = CATEGORIES.index(name) + 1
                self.assertEqual(points, face * faces.count(face))
            entry = self.orca.press(
                "space", rf"{re.escape(name)}: scored (\d+), used.*?"
                rf"{re.escape(name)}: scored (\d+)\. {TOTALS}", "the entry and its totals")
            self.assertEqual(int(entry.group(1)), points)
            self.assertEqual(int(entry.group(2)), points)
            scores[name] = points
            upper = sum(scores.get(c, 0) for c in CATEGORIES[:6])
            lower = sum(v for c, v in scores.items() if c not in CATEGORIES[:6])
            bonus = UPPER_BONUS if upper >= UPPER_NEEDED else 0
            self.assertEqual([int(entry.group(i)) for i in (3, 4, 5)],
                             [upper + bonus, lower, upper + bonus + lower], entry.group(0))
        self.assertEqual(len(scores), len(CATEGORIES))
        final = sum(scores.values())
        upper = sum(scores[c] for c in CATEGORIES[:6])
        final += UPPER_BONUS if upper >= UPPER_NEEDED else 0
        # Heard with the last entry, and again with the alert at the next roll.
        self.orca.wait_for(re.escape(f"Game over. Final score: {final}"), "game over heard")
        over = self.orca.press("Return", r"Game over\. Final score: (\d+)", "game over")
        self.assertEqual(int(over.group(1)), final)
        self.orca.wait_for("Game Over!", "the alert heard")

    def test_a_hold_is_heard(self):
        faces = self.roll(2)
        # Roll is last in reading order: the categories, then the dice.
        self.orca.key(*["Tab"] * len(CATEGORIES))
        self.orca.press("Tab", rf"Die 1: {WORDS[faces[0] - 1]} push button", "Die 1")
        self.orca.press("space", rf"Die 1: {WORDS[faces[0] - 1]}, held", "the hold")
        again = self.roll(1)
        self.assertEqual(again[0], faces[0], "the held die kept its face")

    def test_flat_review_reads_the_totals_and_used_categories(self):
        self.roll(2)
        self.orca.press("Tab", r"1's: would score \d+ push button", "1's")
        entry = self.orca.press("space", r"1's: scored (\d+)\. " + TOTALS, "the entry")
        grand = entry.group(4)
        # The keypad's review: the current line, then the lines above it.
        since = self.orca.mark()
        self.assertTrue(self.orca.step("KP_Up"), "the review's current line")
        # Up to the top line, where the review has nothing more to say.
        for _ in range(len(CATEGORIES)):
            if not self.orca.step("KP_Home", deadline_s=3):
                break
        self.orca.wait_for(rf"Grand Total: {grand}", "the grand total reviewed", since)
        self.orca.wait_for(rf"1's: scored {entry.group(1)}, used", "the used category", since)
        self.orca.wait_for(r"Top Total: \d+.*Bonus: \d+|Bonus: \d+.*Top Total: \d+",
                           "the upper totals", since)


if __name__ == "__main__":
    reason = spoken.missing()
    if reason is not None:
        print("skipping: " + reason + " is not installed")
        sys.exit(desktop.SKIP)
    if not GAME:
        print("PENTOVA_GAME names nothing")
        sys.exit(2)
    unittest.main()
