#!/usr/bin/env python3
"""The counts check (tools/check_counts.py): every count an order can ask reads as that count in
the customer's bubble, over the generated folder and over copies with one fault planted, which
the game draws (the harness's `data order-counts`):

    check_counts_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    check_counts_test.py --list                    names the cases, one a line

The plants: the breakfast plate's two fried eggs laid on top of each other (each egg's step on
the plate back to nothing: the second yolk hides the first, the whites blend into the plate);
the fun meal's toy back where it stood over the first of its three nuggets; and the large
vanilla sundae's scoops drawn in the near-white of the bubble, so that the second of two
sundaes, mostly behind the first, shows nothing that stands out.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import case_script  # beside this script
from case_script import Failure

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
CHECK = os.path.join(ROOT, "tools", "check_counts.py")
COORDS = os.path.join("levels", "Coords.xml")
SUNDAE = os.path.join("images", "LoadingThread", "IMAGE_FOOD_LargeVanillaSundae.png")


def run_check(harness, folder):
    result = subprocess.run([sys.executable, CHECK, folder, "--harness", harness],
                            capture_output=True, text=True, timeout=600)
    return result.returncode, result.stderr


def planted(resources, plant):
    """A copy of the folder (links to the originals) with plant(folder) applied to it."""
    tmp = tempfile.TemporaryDirectory()
    folder = os.path.join(tmp.name, "resources")
    shutil.copytree(resources, folder, copy_function=os.symlink)
    plant(folder)
    return tmp, folder


def own_copy(folder, name):
    """The copy's file made a file of its own, its text returned."""
    path = os.path.join(folder, name)
    with open(path, encoding="latin-1") as f:
        text = f.read()
    os.remove(path)
    return path, text


def rewrite_coords(pattern, replacement):
    def plant(folder):
        path, text = own_copy(folder, COORDS)
        text, n = re.subn(pattern, replacement, text)
        if n != 1:
            raise Failure("the plant %r matched %d places of Coords.xml, not one" % (pattern, n))
        with open(path, "w", encoding="latin-1") as f:
            f.write(text)
    return plant


def whitened_sundae(folder):
    """The scoops (the picture's warm, light pixels; the glass is bluish) drawn in the bubble's
    near-white."""
    from PIL import Image
    path = os.path.join(folder, SUNDAE)
    picture = Image.open(path).convert("RGBA")
    os.remove(path)
    pixels = picture.load()
    for y in range(picture.height):
        for x in range(picture.width):
            r, g, b, a = pixels[x, y]
            if a and r >= g >= b and r > 180:
                pixels[x, y] = (255, 248, 225, a)
    picture.save(path)


def content_case(harness, resources):
    """Every count of the generated folder reads as itself."""
    status, stderr = run_check(harness, resources)
    if status != 0:
        raise Failure("copies of the generated folder show too little (status %d):\n%s" % (status, stderr))


# (the case, the plant, the start of the line the check must give)
PLANTS = {
    "eggs_stacked": (rewrite_coords(r'(<SubItem id="Breakfast" layer="1") adjustx="[-\d]+" adjusty="[-\d]+"',
                                    r'\1 adjustx="0" adjusty="0"'),
                     "Breakfast(PlateEntreeSmall EggFried EggFried) with 2 x EggFried: copy 1 of 2 shows 0 of "),
    "toy_over_nugget": (rewrite_coords(r'(type="SnackToy" [^>]*)adjustx="[-\d]+"', r'\1adjustx="-8"'),
                        "Snack(SnackTray ChickenNugget ChickenNugget ChickenNugget SmallFries SnackToy SnackTrayFront) "
                        "with 3 x ChickenNugget: copy 1 of 3 shows "),
    "white_sundae": (whitened_sundae, "2 x LargeVanillaSundae: copy 2 of 2 shows "),
}


def plant_case(name):
    plant, expected = PLANTS[name]

    def case(harness, resources):
        tmp, folder = planted(resources, plant)
        with tmp:
            status, stderr = run_check(harness, folder)
        lines = stderr.splitlines()
        if status != 1 or not any(line.startswith(expected) for line in lines):
            raise Failure("status %d, expected 1 with a line starting %r; stderr:\n%s" % (status, expected, stderr))
        if len([line for line in lines if " copy " in line]) != 1:
            raise Failure("the plant made more than the one count fail:\n%s" % stderr)
    return case


CASES = dict({"content": content_case}, **{name: plant_case(name) for name in PLANTS})


def main(argv):
    return case_script.main(argv, CASES, 2, __doc__,
                            lambda case, args: case(*(os.path.abspath(arg) for arg in args)))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
