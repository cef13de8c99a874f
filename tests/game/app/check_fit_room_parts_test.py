#!/usr/bin/env python3
"""The fit check's sign and wall rules over room pictures as the resource folder holds them,
one CTest test per case:

    check_fit_room_parts_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    check_fit_room_parts_test.py --list                    names the cases, one a line

The rules take the room's sign and wall pictures from the parts file the generator writes
beside each room picture. Each case plays the third level (the first diner's room) through
the game on a copy of the folder: with a wall picture drawn under the belt by the generator,
the check must name it; with the room's parts file gone, the check must refuse to judge.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

import case_script  # beside this script
from case_script import Failure

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "check_fit.py")
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

SCENARIO = "level 3 (3 seats)"
ROOM = "room_stage1.png"
# Under the belt's long run (it is drawn from y 162 to 206 between x 227 and 715).
UNDER_THE_BELT = (330, 168)



def run_check(harness, resources):
    result = subprocess.run([sys.executable, CHECKER, harness, resources, "--only", SCENARIO],
                            capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def redraw_room_with_wall_picture_at(folder, place):
    """The first room drawn again into the copy by the generator, its first wall picture at
    place: the picture and its parts file change together, as a change to the generator's
    numbers would change them."""
    import levellists
    from catalogue import CONTENT_DIR
    from pictures import board_room
    from tables import read_table
    table = os.path.join(CONTENT_DIR, "levels.tsv")
    layouts = levellists.room_layouts(levellists.level_rows(read_table(table), table))[ROOM]
    size = board_room.DECOR_SIZE
    board_room.WALL_PICTURES[0] = (place[0], place[1], place[0] + size, place[1] + size)
    diners = os.path.join(folder, "images", "diners")
    os.remove(os.path.join(diners, ROOM))
    board_room.write_rooms(os.path.join(folder), {ROOM: layouts})
    return os.path.join(diners, board_room.parts_file_name(ROOM))


def wall_picture_under_the_belt_case(harness, resources, folder):
    parts_file = redraw_room_with_wall_picture_at(folder, UNDER_THE_BELT)
    with open(parts_file, encoding="utf-8") as f:
        if f.read().count("[%d, %d, " % UNDER_THE_BELT) != 1:
            raise Failure("the redrawn room's parts file does not give the moved wall picture")
    status, output = run_check(harness, folder)
    found = [line for line in output.splitlines()
             if line.startswith(SCENARIO + ": wall: station frittotron: ") and "wall picture 1" in line]
    if status != 1 or not found:
        raise Failure("status %d, expected 1 with the belt over wall picture 1:\n%s" % (status, output))
    print("planted fault found: " + found[0])


def parts_file_missing_case(harness, resources, folder):
    os.remove(os.path.join(folder, "images", "diners", "room_stage1.json"))
    status, output = run_check(harness, folder)
    if status != 2 or "room_stage1.png cannot be read" not in output:
        raise Failure("status %d, expected 2 naming the room whose parts are missing:\n%s" % (status, output))


def parts_file_of_the_folder_case(harness, resources, folder):
    """The unchanged folder: each room's parts file reads, and the scenario is clean of the
    sign and wall rules."""
    diners = os.path.join(resources, "images", "diners")
    rooms = [name for name in sorted(os.listdir(diners)) if name.endswith(".json")]
    if not rooms:
        raise Failure("no room's parts file in %s" % diners)
    for name in rooms:
        with open(os.path.join(diners, name), encoding="utf-8") as f:
            parts = json.load(f)
        if (parts["picture"] != os.path.splitext(name)[0] + ".png" or not os.path.isfile(os.path.join(diners, parts["picture"]))
                or len(parts["wall pictures"]) < 1 or len(parts["sign"]) != 4):
            raise Failure("%s: %r" % (name, parts))
    status, output = run_check(harness, resources)
    walls = [line for line in output.splitlines() if ": wall: " in line or ": sign: " in line]
    if walls:
        raise Failure("the unchanged room has findings of the sign and wall rules:\n%s" % "\n".join(walls))


CASES = {"wall_picture_under_the_belt": wall_picture_under_the_belt_case,
         "parts_file_missing": parts_file_missing_case,
         "unchanged": parts_file_of_the_folder_case}


def run(case, args):
    harness, resources = (os.path.abspath(arg) for arg in args)
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "resources")
        shutil.copytree(resources, folder)
        case(harness, resources, folder)


def main(argv):
    return case_script.main(argv, CASES, 2, __doc__, run)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
