#!/usr/bin/env python3
"""The fit check over what the game draws (tools/check_fit.py), one CTest test per case:

    check_fit_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    check_fit_test.py --list                    names the cases, one a line

"scenarios" plays every scenario and passes when nothing but the listed known findings is
found. Each "planted_RULE" ("planted_RULE.WHAT" where a rule has more than one) makes one
fault in a copy of the resources (a layout, a string, a lesson's place, a picture) and plays
its scenario through the game; each "moved_RULE" moves one element of one scenario's boxes
after the game drew them, for the rule's arithmetic. Both
pass when the check fails with a line of that rule. "known_findings" judges made-up findings
against made-up entries: a finding larger than its entry allows is new, an entry its scenario
no longer finds is stale.
"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "check_fit.py")
sys.path.insert(0, os.path.join(ROOT, "tools"))


def cases():
    import check_fit
    return (["scenarios", "known_findings"] + ["planted_" + rule for rule in sorted(check_fit.PLANTS)]
            + ["moved_" + rule for rule in sorted(check_fit.MOVES)])


def known_findings():
    """The known-findings list judged on a small fixture: each way a finding or an entry can
    fall, and the lines the list refuses."""
    import check_fit
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "known.txt")
        with open(path, "w") as f:
            f.write("# a comment\n"
                    "day 1 | station | station a and station b | 300\n"
                    "day 1 | station | station c and station d | 10\n"
                    "day 1 | text | the gone one | 5\n"
                    "day 2 | text | never played | 5\n"
                    "day 9 | text | of no scenario | 5\n")
        known = check_fit.read_known(path)
        results = [("day 1", [("station", "station a and station b", "300 pixels", 300),  # at its largest
                              ("station", "station c and station d", "11 pixels", 11),  # grown past it
                              ("station", "station e and station f", "1 pixel", 1)])]  # not listed
        new, old, stale = check_fit.judge(results, known, every=["day 1", "day 2"])
        failures = []
        if [line.split(":")[2].strip() for line in new] != ["station c and station d", "station e and station f"]:
            failures.append("new: %r" % new)
        if "larger than the 10 allowed" not in new[0]:
            failures.append("the grown finding does not say its limit: %r" % new[0])
        if len(old) != 1 or "station a and station b" not in old[0]:
            failures.append("known: %r" % old)
        # Day 2 did not run: its entry is not judged; day 9 is no scenario at all.
        if sorted(entry.element for entry in stale) != ["of no scenario", "the gone one"]:
            failures.append("stale: %r" % [str(entry) for entry in stale])
        _, _, partial = check_fit.judge(results, known)
        if [entry.element for entry in partial] != ["the gone one"]:
            failures.append("stale when not every scenario ran: %r" % [str(entry) for entry in partial])
        for bad in ("day 1 | station | a and b\n", "day 1 | station | a and b | many\n", "* | station | a | \n"):
            with open(path, "w") as f:
                f.write(bad)
            try:
                check_fit.read_known(path)
                failures.append("accepted %r" % bad)
            except ValueError as e:
                print("refused: %s" % e)
    for failure in failures:
        print(failure, file=sys.stderr)
    return not failures


def run(harness, resources, case):
    import check_fit
    if case == "known_findings":
        return known_findings()
    command = [sys.executable, CHECKER, harness, resources]
    kind, _, rule = case.partition("_")
    if kind == "planted":
        command += ["--plant", rule]
    elif kind == "moved":
        command += ["--move", rule]
    result = subprocess.run(command, capture_output=True, text=True)
    print(result.stdout, end="")
    print(result.stderr, end="", file=sys.stderr)
    if case == "scenarios":
        return result.returncode == 0
    # A wall picture and the sign are one rule each; both read "RULE:" after the scenario. A
    # rule with more than one plant names each "RULE.WHAT".
    planted = rule
    rule = rule.split(".")[0]
    found = [line for line in result.stderr.splitlines() if ": %s: " % rule in line]
    # Where the rule finds other things too, only the finding naming the planted element counts.
    element = check_fit.PLANTED_ELEMENTS.get(planted) if kind == "planted" else None
    if element:
        found = [line for line in found if ": %s: %s:" % (rule, element) in line]
    if result.returncode != 1 or not found:
        print("expected the check to fail with a finding of the rule %r (status %d)" % (rule, result.returncode),
              file=sys.stderr)
        return False
    print("%s fault found: %s" % (kind, found[0]))
    return True


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(cases()))
        return 0
    if len(sys.argv) != 4 or sys.argv[3] not in cases():
        print(__doc__, file=sys.stderr)
        return 2
    return 0 if run(*sys.argv[1:4]) else 1


if __name__ == "__main__":
    sys.exit(main())
