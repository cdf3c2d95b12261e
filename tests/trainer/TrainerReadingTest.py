"""The trainer as a screen reader reads it, with pyatspi: the coach's lines,
one line per row of the ranked choices, the keys of its buttons, and the
summary and chart at the end."""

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

    def choices(self):
        return [a.name for a in self.reader.walk(self.app)
                if a.getRoleName() == "list item" and ": expected final " in a.name]

    def roll(self):
        self.reader.press(self.reader.find(self.app, "push button", starts="Roll"))
        self.reader.wait_for(lambda: any(n.startswith("Best:") for n in self.labels()),
                             "the advice")

    def test_each_row_is_one_line_with_its_advice(self):
        self.roll()
        rows = self.reader.wait_for(self.choices, "the ranked choices")
        for row in rows:
            self.assertRegex(row, r"^(hold [^:]+|roll all five dice|[^:(]+ \(\d+\)): "
                                  r"expected final \d+\.\d, cost (0\.0|\u2212\d+\.\d), "
                                  r"(best|inaccuracy|mistake|blunder)$")
        self.assertTrue(rows[0].endswith("cost 0.0, best"), rows[0])
        # One list, named by what it ranks, holds the rows.
        ranked = self.reader.find(self.app, "list")
        self.assertRegex(ranked.name, r"(Choices|holds), best first")
        # The columns and headers are not read on their own.
        for hidden in ("Final", "Cost", "Choices, best first"):
            self.assertNotIn(hidden, self.labels())
        self.assertTrue(any(n.startswith("Expected final score") for n in self.labels()))
        for label, key in (("Hide advice (A)", "A key"), ("Play the best (F)", "F key"),
                           ("Practice (P)", "P key"), ("Review (R)", "R key"),
                           ("History (H)", "H key")):
            button = self.reader.find(self.app, "push button", label)
            self.assertIn(key, button.description)
        # The key hides the advice, and the rows go with it.
        subprocess.run(["xdotool", "key", "a"], env=self.desktop.env, check=True)
        self.reader.wait_for(lambda: "Advice hidden: press A to show it" in self.labels(),
                             "the advice hidden")
        self.reader.wait_for(lambda: not self.choices(), "the rows without advice")
        hide = self.reader.find(self.app, "push button", "Show advice (A)")
        self.assertIn("A key", hide.description)

    def test_the_summary_and_the_chart(self):
        for category in CATEGORIES:
            self.roll()
            button = self.reader.find(self.app, "push button", starts=category + ":")
            self.reader.press(button)
            self.reader.wait_for(lambda: "scored" in button.name, "the entry")
        self.reader.wait_for(lambda: any(n.startswith("Final score ") for n in self.labels()),
                             "the game's summary")
        chart = self.reader.wait_for(lambda: self.reader.find(self.app, "image"), "the chart")
        self.assertEqual(chart.name, "Expected final score chart")
        self.assertRegex(chart.description,
                         r"^Expected final score from [\d.]+ at the start, between [\d.]+ and "
                         r"[\d.]+, final score \d+")
        # The game joins the history, whose chart says how the means moved.
        subprocess.run(["xdotool", "key", "h"], env=self.desktop.env, check=True)
        def kept():
            # Once the finished game is kept, the chart shows it.
            found = self.reader.find(self.app, "image", starts="Progress chart")
            return found if found is not None and found.description.startswith("1 game") else None
        trend = self.reader.wait_for(kept, "the progress")
        self.assertRegex(trend.description,
                         r"^1 game: score \d+, decision loss (\u2212[\d.]+|0\.0) \((Flawless|Expert|Strong|"
                         r"Fair|Casual|Beginner)\)$")


if __name__ == "__main__":
    main("PENTOVA_TRAINER", "TRAINER_TEST_CACHE")
