#!/usr/bin/env python3
"""The map check over what the game draws and places (tools/check_map_dialog.py):

    check_map_dialog_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)

"clear" plays every stage of both stories, started and finished, clicks every reached pip
after every other one and from the map as it opens, and passes when the check finds nothing;
"sample" does the same over a sample of the players and pairs (the sanitizer builds). Each
planted case moves the dialog through the game after every selection in the finished story
(over reached pips, over the billboard's total and rank, where its tail from level 1 runs over
the diner, onto the selected pip) and passes when the check fails with a finding of the rule
that fault breaks.
"""
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "check_map_dialog.py")
# case: (the checker's options, the rule that must find the plant)
CASES = {"clear": ([], None), "sample": (["--sample"], None), "planted_pips": (["--plant", "pips"], "click"),
         "planted_billboard": (["--plant", "billboard"], "billboard"), "planted_beam": (["--plant", "beam"], "beam"),
         "planted_tail": (["--plant", "tail"], "tail")}


def run(harness, resources, case):
    options, rule = CASES[case]
    result = subprocess.run([sys.executable, CHECKER, harness, resources] + options, capture_output=True, text=True)
    print(result.stdout, end="")
    print(result.stderr, end="", file=sys.stderr)
    if rule is None:
        return result.returncode == 0
    found = [line for line in result.stderr.splitlines() if ": %s: " % rule in line]
    if result.returncode != 1 or not found:
        print("expected the check to fail with a finding of the %s rule (status %d)" % (rule, result.returncode),
              file=sys.stderr)
        return False
    print("planted fault found: " + found[0])
    return True


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in CASES:
        print(__doc__, file=sys.stderr)
        return 2
    return 0 if run(*sys.argv[1:4]) else 1


if __name__ == "__main__":
    sys.exit(main())
