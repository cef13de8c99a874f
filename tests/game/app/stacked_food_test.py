#!/usr/bin/env python3
"""Two pieces of one food stacked on the breakfast plate read as two, one CTest test per case:

    stacked_food_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    stacked_food_test.py --list                    names the cases, one a line

The game composes the plate (the harness's `data dish`), which places each piece; the upper
waffle of two must stand high enough that the top face of the lower one shows between the
upper one's side and the lower one's: more than the side and its outline, as the picture's
generator draws a waffle, by at least two rows.
"""
import json
import os
import subprocess
import sys

import case_script  # beside this script
from case_script import Failure

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

from pictures import food_breakfast  # noqa: E402  (how the generator draws a waffle)

# The rows of the lower piece's top face that must show between the two.
FACE_ROWS = 2
OUTLINE_ROWS = 1


def piece_places(harness, resources, food):
    result = subprocess.run([harness, "--resources", resources, "data", "dish", "Breakfast", food, food],
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise Failure("the harness cannot compose the plate (status %d): %s"
                      % (result.returncode, result.stderr.strip()[-1500:]))
    pieces = [child for child in json.loads(result.stdout)["item"]["children"] if child["type"] == food]
    if len(pieces) != 2:
        raise Failure("the plate of two %s holds %d of them" % (food, len(pieces)))
    return [(p["x"], p["y"]) for p in pieces]


def two_waffles_case(harness, resources):
    (x0, y0), (x1, y1) = piece_places(harness, resources, "Waffle")
    least = food_breakfast.WAFFLE_EDGE + OUTLINE_ROWS + FACE_ROWS
    if x0 == x1 and abs(y1 - y0) < least:
        raise Failure("two waffles stand %d px apart, one over the other: the lower one's top face shows %d rows "
                      "between them (%d wanted), so they read as one thick waffle"
                      % (abs(y1 - y0), max(0, abs(y1 - y0) - food_breakfast.WAFFLE_EDGE - OUTLINE_ROWS), FACE_ROWS))


CASES = {"two_waffles": two_waffles_case}


def main(argv):
    return case_script.main(argv, CASES, 2, __doc__,
                            lambda case, args: case(*(os.path.abspath(arg) for arg in args)))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
