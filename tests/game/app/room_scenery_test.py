#!/usr/bin/env python3
"""The drifting clouds of the open-air diner show only where its sky does, one CTest test
per case:

    room_scenery_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    room_scenery_test.py --list                    names the cases, one a line

The game plays a level of the third diner (whose sign hangs in the open sky the clouds drift
across) and pictures the board at moments when a cloud passes the sign; the sign, where
its room picture's parts file puts it, must show exactly as the room picture draws it. The
planted case removes the room's front layer from a copy of the folder: the clouds then
drift over the sign, and the case passes when that is seen.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

import case_script  # beside this script
from case_script import Failure

LEVEL = "31"            # level 32, in the third diner
PLAYER = "max=32,choices=32,tutorial=done"
ROOM = "room_stage3.png"
# Moments when a cloud passes over the sign (the first cloud at the sign's left end, the second
# across its middle).
TICKS = (400, 4000)
# The sign's corners are rounded: this far in from its rectangle, all of it is board.
INSET = 6
# Channels may differ by this much (rounding of a picture drawn 1:1).
TOLERANCE = 2



def sign_rect(resources):
    with open(os.path.join(resources, "images", "diners", os.path.splitext(ROOM)[0] + ".json"), encoding="utf-8") as f:
        return tuple(json.load(f)["sign"])


def changed_sign_pixels(harness, resources, work):
    """For each moment, how many pixels of the sign differ from the room picture's."""
    from PIL import Image, ImageChops
    args = [harness, "--resources", resources, "--level", LEVEL, "--player", PLAYER, "--ticks", str(max(TICKS))]
    for tick in TICKS:
        args += ["--shot", "%d:shot%d.png" % (tick, tick)]
    result = subprocess.run(args, cwd=work, capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise Failure("the harness failed (status %d): %s" % (result.returncode, result.stderr.strip()[-1500:]))
    x, y, w, h = sign_rect(resources)
    # The sign's board, its rounded corners (where the sky shows) left out.
    box = (x + INSET, y + INSET, x + w - INSET, y + h - INSET)
    room = Image.open(os.path.join(resources, "images", "diners", ROOM)).convert("RGB").crop(box)
    counts = {}
    for tick in TICKS:
        shot = Image.open(os.path.join(work, "shot%d.png" % tick)).convert("RGB").crop(box)
        r, g, b = ImageChops.difference(shot, room).split()
        most = ImageChops.lighter(r, ImageChops.lighter(g, b))
        counts[tick] = sum(most.histogram()[TOLERANCE + 1:])
    return counts


def clouds_behind_the_sign_case(harness, resources, work):
    counts = changed_sign_pixels(harness, resources, work)
    if any(counts.values()):
        raise Failure("the sign is drawn over while the clouds pass: %s pixels differ at updates %s"
                      % (list(counts.values()), list(counts)))


def front_layer_removed_case(harness, resources, work):
    folder = os.path.join(work, "resources")
    shutil.copytree(resources, folder)
    os.remove(os.path.join(folder, "images", "diners", os.path.splitext(ROOM)[0] + "_front.png"))
    counts = changed_sign_pixels(harness, folder, work)
    if not all(counts.values()):
        raise Failure("without the front layer a cloud should cover part of the sign at every moment: %s" % counts)
    print("without the front layer, sign pixels under a cloud at updates %s: %s" % (list(counts), list(counts.values())))


CASES = {"clouds_behind_the_sign": clouds_behind_the_sign_case,
         "front_layer_removed": front_layer_removed_case}


def run(case, args):
    harness, resources = (os.path.abspath(arg) for arg in args)
    with tempfile.TemporaryDirectory() as work:
        case(harness, resources, work)


def main(argv):
    return case_script.main(argv, CASES, 2, __doc__, run)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
