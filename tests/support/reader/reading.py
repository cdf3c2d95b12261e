"""What every screen-reader test shares: a private desktop with a reader
joined to it for each case, and a main that skips where the desktop cannot
run."""

import os
import sys
import unittest

import desktop

CATEGORIES = ["1's", "2's", "3's", "4's", "5's", "6's", "3 of a Kind", "4 of a Kind",
              "Full House", "Sm. Straight", "Lg. Straight", "Chance", "Pentova"]


class ReaderCase(unittest.TestCase):
    """A desktop (accessibility on unless `enabled` is false) and a reader;
    afterwards the programs end and none may have reported a sanitizer's
    finding."""

    enabled = True

    def setUp(self):
        self.desktop = desktop.Desktop(enabled=self.enabled)
        self.desktop.use_in_this_process()
        self.reader = desktop.Reader()

    def tearDown(self):
        self.reader.close()
        errors = self.desktop.end_programs()
        self.desktop.close()
        desktop.assert_clean(self, errors)

    def launch(self, program, name, what):
        """Runs the program and waits for its application on the bus."""
        self.desktop.run(program)
        return self.reader.wait_for(lambda: self.reader.application(name), what)


def main(*variables):
    """Runs the cases named on the command line: 77 where the desktop's parts
    are missing, 2 where one of the environment's variables names nothing."""
    reason = desktop.missing()
    if reason is not None:
        print("skipping: " + reason + " is not installed")
        sys.exit(desktop.SKIP)
    unset = [v for v in variables if not os.environ.get(v)]
    if unset:
        print(" or ".join(unset) + " names nothing")
        sys.exit(2)
    unittest.main(module="__main__")
