"""The trainer with Orca running: the coach's advice after a roll and a
decision's cost, read from the speech log alone."""

import os
import shutil
import sys
import unittest

import desktop
import spoken

TRAINER = os.environ.get("PENTOVA_TRAINER", "")
CACHE = os.environ.get("TRAINER_TEST_CACHE", "")
FIGURE = r"\d+\.\d"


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


if __name__ == "__main__":
    reason = spoken.missing()
    if reason is not None:
        print("skipping: " + reason + " is not installed")
        sys.exit(desktop.SKIP)
    unittest.main()
