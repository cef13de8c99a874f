#!/usr/bin/env python3
"""The map dialog's check over what the game places (tools/check_map_dialog.py):

    check_map_dialog_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)

"clear" plays every stage of both stories, started and finished, every reached pip selected,
and passes when the check finds nothing; each other case plants a fault through the game (the
dialog moved onto the billboard after the story's end, onto the newest pip of stage 6, or onto
the Boardwalk Grill with level 89 selected after the story's end) and passes when the check
fails with a finding of the rule that fault breaks.
"""
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "check_map_dialog.py")
# case: (the plant, the rule that must find it)
CASES = {"clear": (None, None), "planted_billboard": ("billboard", "building"), "planted_tail": ("tail", "tail"),
         "planted_replay": ("replay", "building")}


def run(harness, resources, case):
    plant, rule = CASES[case]
    command = [sys.executable, CHECKER, harness, resources] + (["--plant", plant] if plant else [])
    result = subprocess.run(command, capture_output=True, text=True)
    print(result.stdout, end="")
    print(result.stderr, end="", file=sys.stderr)
    if plant is None:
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
