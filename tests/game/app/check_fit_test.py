#!/usr/bin/env python3
"""The fit check over what the game draws (tools/check_fit.py), one CTest test per case:

    check_fit_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    check_fit_test.py --list                    names the cases, one a line

"scenarios" plays every scenario and passes when nothing but the listed known findings is
found; each "planted_RULE" moves one element of one scenario's boxes so that the rule must
fail, and passes when the check fails with a line of that rule.
"""
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "check_fit.py")
sys.path.insert(0, os.path.join(ROOT, "tools"))


def cases():
    import check_fit
    return ["scenarios"] + ["planted_" + rule for rule in sorted(check_fit.PLANTS)]


def run(harness, resources, case):
    command = [sys.executable, CHECKER, harness, resources]
    if case != "scenarios":
        command += ["--plant", case[len("planted_"):]]
    result = subprocess.run(command, capture_output=True, text=True)
    print(result.stdout, end="")
    print(result.stderr, end="", file=sys.stderr)
    if case == "scenarios":
        return result.returncode == 0
    rule = case[len("planted_"):]
    # A wall picture and the sign are one rule each; both read "RULE:" after the scenario.
    found = [line for line in result.stderr.splitlines() if ": %s: " % rule in line]
    if result.returncode != 1 or not found:
        print("expected the check to fail with a finding of the rule %r (status %d)" % (rule, result.returncode),
              file=sys.stderr)
        return False
    print("planted fault found: " + found[0])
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
