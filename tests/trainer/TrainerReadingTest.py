"""The trainer as a screen reader reads it, with pyatspi: the coach's lines,
one line per row of the ranked choices, the keys of its buttons, and the
summary and chart at the end."""

import os
import shutil
import subprocess

import desktop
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
        # The list is one stop of the Tab order, at its first row; Up and Down
        # go through the rows, each read whole.
        items = [a for a in self.reader.walk(self.app) if a.getRoleName() == "list item"
                 and ": expected final " in a.name]
        focusable = [a.name for a in items if "focusable" in self.reader.states(a)]
        self.assertEqual(focusable, [rows[0]])
        self.reader.listen("object:state-changed:focused")
        gained = lambda: [name for kind, _, name, detail in self.reader.events if detail == 1]
        stops = set()
        while rows[0] not in gained():
            # Each Tab heard before the next: the walk stops where the row is.
            heard = len(gained())
            subprocess.run(["xdotool", "key", "Tab"], env=self.desktop.env, check=True)
            self.reader.wait_for(lambda: len(gained()) > heard, "a focus event for the Tab")
            self.assertNotIn(gained()[-1], stops, "came round without reaching the rows")
            stops.add(gained()[-1])
        self.assertIn("focused", self.reader.states(items[0]))
        if len(items) > 1:
            subprocess.run(["xdotool", "key", "Down"], env=self.desktop.env, check=True)
            self.reader.wait_for(lambda: "focused" in self.reader.states(items[1]),
                                 "the second row by Down")
            subprocess.run(["xdotool", "key", "Up"], env=self.desktop.env, check=True)
            self.reader.wait_for(lambda: "focused" in self.reader.states(items[0]),
                                 "the first row again by Up")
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

    def test_the_s_key_says_the_advice_again(self):
        self.reader.listen("object:property-change:accessible-description")
        said = self.reader.described
        key = lambda k: subprocess.run(["xdotool", "key", k], env=self.desktop.env, check=True)
        self.roll()
        labels = self.labels()
        best = next(n for n in labels if n.startswith("Best:"))
        final = next(n for n in labels if n.startswith("Expected final score"))
        advice = f"{best}. {final}"

        def answered(expected, deadline_s=desktop.DEADLINE_S):
            heard = len(said)
            key("s")
            try:
                self.reader.wait_for(lambda: len(said) > heard, "an answer", deadline_s)
            except AssertionError:
                return False
            self.assertEqual(said[-1], expected)
            return True
        # Until the listener reaches the game (a moment after it registers)
        # the words go unheard: the key is pressed again.
        self.reader.wait_for(lambda: answered(advice, deadline_s=2), "the advice said again")
        self.assertTrue(answered(advice), "said once, not twice")
        # Hidden, there is none to say; the words come all the same.
        key("a")
        self.reader.wait_for(lambda: "Advice hidden: press A to show it" in self.labels(),
                             "the advice hidden")
        self.assertTrue(answered("No advice to repeat"), "no answer to the key")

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
        # In the review, Up and Down on a row of the choices go through the
        # rows, not the turns.
        subprocess.run(["xdotool", "key", "Escape", "r"], env=self.desktop.env, check=True)
        step = self.reader.wait_for(
            lambda: next((n for n in self.labels() if n.startswith("Decision 1 of ")), None),
            "the review's first decision")
        rows = self.reader.wait_for(
            lambda: [a for a in self.reader.walk(self.app) if a.getRoleName() == "list item"
                     and ": expected final " in a.name], "the review's choices")
        if len(rows) > 1:
            self.assertTrue(rows[0].queryComponent().grabFocus())
            self.reader.wait_for(lambda: "focused" in self.reader.states(rows[0]), "a row")
            subprocess.run(["xdotool", "key", "Down"], env=self.desktop.env, check=True)
            self.reader.wait_for(lambda: "focused" in self.reader.states(rows[1]), "the next row")
            self.assertIn(step, self.labels(), "Down stepped the review")


if __name__ == "__main__":
    main("PENTOVA_TRAINER", "TRAINER_TEST_CACHE")
