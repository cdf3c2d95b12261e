"""The trainer as a screen reader reads it, with pyatspi: the coach's lines,
one line per category row, the hide-advice key, and the chart at the end."""

import os
import shutil
import subprocess

from reading import CATEGORIES, ReaderCase, main

TRAINER = os.environ.get("PENTOVA_TRAINER", "")
CACHE = os.environ.get("TRAINER_TEST_CACHE", "")


class TrainerReading(ReaderCase):
    def setUp(self):
        super().setUp()
        cache = os.path.join(self.desktop.dir, "cache", "pentova")
        os.makedirs(cache)
        shutil.copy(CACHE, os.path.join(cache, "carry.bin"))
        self.desktop.env["XDG_CACHE_HOME"] = os.path.join(self.desktop.dir, "cache")
        self.desktop.env["XDG_DATA_HOME"] = os.path.join(self.desktop.dir, "data")
        self.app = self.launch(TRAINER, "pentova-trainer", "the trainer")

    def labels(self):
        return [a.name for a in self.reader.walk(self.app) if a.getRoleName() == "label"]

    def row(self, category):
        return [n for n in self.labels() if n == category or n.startswith(category + ":")]

    def roll(self):
        self.reader.press(self.reader.find(self.app, "push button", starts="Roll"))
        self.reader.wait_for(lambda: any(n.startswith("Best:") for n in self.labels()),
                             "the advice")

    def test_each_row_is_one_line_with_its_advice(self):
        self.roll()
        chance = self.reader.wait_for(
            lambda: [n for n in self.row("Chance") if "expected final" in n], "Chance's row")
        self.assertRegex(chance[0], r"^Chance: \d+ now, expected final \d+(\.\d)?(, best)?$")
        for category in CATEGORIES:
            self.assertEqual(len(self.row(category)), 1, self.labels())
        # The columns, headers and the coach's dice row are not read on their own.
        for hidden in ("Now", "Final", "Category", "hold", "roll"):
            self.assertNotIn(hidden, self.labels())
        self.assertTrue(any(n.startswith("Expected final score") for n in self.labels()))
        hide = self.reader.find(self.app, "push button", "Hide advice (A)")
        self.assertIn("A key", hide.description)
        # The key hides the advice, and what the rows say follows.
        subprocess.run(["xdotool", "key", "a"], env=self.desktop.env, check=True)
        self.reader.wait_for(lambda: "Advice hidden: press A to show it" in self.labels(),
                             "the advice hidden")
        self.reader.wait_for(lambda: not any("expected final" in n for n in self.labels()),
                             "the rows without advice")
        self.assertEqual(hide.name, "Show advice (A)")

    def test_the_last_decision_and_the_chart(self):
        for category in CATEGORIES:
            self.roll()
            button = self.reader.find(self.app, "push button", starts=category + ":")
            self.reader.press(button)
            self.reader.wait_for(lambda: "scored" in button.name, "the entry")
        self.reader.wait_for(lambda: any(n.startswith("Last decision:") for n in self.labels()),
                             "the last decision's cost")
        chart = self.reader.wait_for(lambda: self.reader.find(self.app, "image"), "the chart")
        self.assertEqual(chart.name, "Expected final score chart")
        self.assertRegex(chart.description,
                         r"^Expected final score from [\d.]+ at the start, between [\d.]+ and "
                         r"[\d.]+, final score \d+")


if __name__ == "__main__":
    main("PENTOVA_TRAINER", "TRAINER_TEST_CACHE")
