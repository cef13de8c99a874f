#!/usr/bin/env python3
"""The sanitizer phase runs a failed test again only when the test itself passed and the leak
checker crashed after it (scripts/leak-checker-crashes.awk). Each case is a CTest log of one
failed test between two others; the awk program must name exactly the tests expected.

    leak_checker_crashes_test.py AWK_PROGRAM
"""
import subprocess
import sys

HEADER = " {n}/9 Test  #{n}: {name} ....................***Failed    2.31 sec\n"
NEXT = " {n}/9 Test  #{n}: core.after.Next.Test ..............   Passed    0.10 sec\n"
START = "      Start  {n}: core.after.Next.Test\n"
GTEST_RUN = ("[==========] Running 2 tests from 1 test suite.\n"
             "[ RUN      ] Scene.One\n[       OK ] Scene.One (812 ms)\n")
CRASH = ("Tracer caught signal 11: addr=0x0 pc=0x4d2 sp=0x7f\n"
         "==4242==LeakSanitizer has encountered a fatal error.\n"
         "==4242==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1\n")
PASSED = "[==========] 2 tests from 1 test suite ran. (1630 ms total)\n[  PASSED  ] 2 tests.\n"
FAILED_ASSERTION = ("[ RUN      ] Scene.Two\nShowcaseTest.cpp:137: Failure\nExpected equality\n"
                    "[  FAILED  ] Scene.Two (818 ms)\n"
                    "[==========] 2 tests from 1 test suite ran. (1630 ms total)\n"
                    "[  PASSED  ] 1 test.\n[  FAILED  ] 1 test, listed below:\n[  FAILED  ] Scene.Two\n")
LEAK = ("=================================================================\n"
        "==4242==ERROR: LeakSanitizer: detected memory leaks\n\n"
        "Direct leak of 77 byte(s) in 1 object(s) allocated from:\n"
        "SUMMARY: AddressSanitizer: 77 byte(s) leaked in 1 allocation(s).\n")
SCRIPT = "harness: level 120: the dialog covers pip 80\n"

NAME = "tools.showcase.ShowcaseTest.EveryScenesPictureMatchesItsGolden"

CASES = [
    # (case, the failed test's output, named)
    ("passed, then the checker crashed", GTEST_RUN + PASSED + CRASH, [NAME]),
    ("an assertion failed, then the checker crashed", GTEST_RUN + FAILED_ASSERTION + CRASH, []),
    ("the checker crashed before the test's end", GTEST_RUN + CRASH, []),
    ("passed, then a leak was reported", GTEST_RUN + PASSED + LEAK, []),
    ("a script's failure, then the checker crashed", SCRIPT + CRASH, []),
    ("passed and nothing crashed (the status failed it)", GTEST_RUN + PASSED, []),
]


def named(awk, output):
    log = (START.format(n=7) + HEADER.format(n=6, name=NAME) + output + NEXT.format(n=7) +
           "\n89% tests passed, 1 tests failed out of 9\n\nThe following tests FAILED:\n"
           "\t  6 - " + NAME + " (Failed)\n")
    result = subprocess.run(["awk", "-f", awk], input=log, capture_output=True, text=True, check=True)
    return result.stdout.split()


def main():
    awk = sys.argv[1]
    failures = 0
    for case, output, expected in CASES:
        got = named(awk, output)
        if got != expected:
            failures += 1
            print("FAIL %s: named %s, expected %s" % (case, got, expected))
        else:
            print("ok   %s" % case)
    # Two failed tests in one log: only the one that passed is named.
    log_two = (HEADER.format(n=3, name="a.b.C.D") + GTEST_RUN + FAILED_ASSERTION + CRASH +
               HEADER.format(n=4, name=NAME) + GTEST_RUN + PASSED + CRASH)
    got = subprocess.run(["awk", "-f", awk], input=log_two, capture_output=True, text=True, check=True).stdout.split()
    if got != [NAME]:
        failures += 1
        print("FAIL two failed tests: named %s" % got)
    else:
        print("ok   two failed tests, one passed before the crash")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
