#!/usr/bin/env python3
"""The look-alike check's comparison of order lines part by part (tools/check_lookalikes.py):
over a copy of the generated folder with one salad topping drawn as another, and on dishes
drawn by hand; of what rides the belt, over a copy with the top bun drawn as the bottom
bun; and of a cooking machine's raw and done items, over a copy with the toasted waffle drawn
as the raw one a little darker:

    check_lookalikes_test.py RESOURCES CASE    runs one case (exit 0 when it passes)
    check_lookalikes_test.py --list            names the cases, one a line

The folder case has the game harness that TOLO_GAME_HARNESS names compose the order lines.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import case_script  # beside this script
from case_script import Failure

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
LOOKALIKES = os.path.join(ROOT, "tools", "check_lookalikes.py")
sys.path.insert(0, os.path.join(ROOT, "tools"))


def moved_topping_case(resources):
    """The mushrooms' salad picture copied over the green peppers' one: the game draws the
    same mushrooms 12 px further left on the peppers' salad (each topping's picture has its own
    place on the lettuce), which the whole lines, compared pixel by pixel, take for another
    salad. Compared part by part, the two lines are found alike, and named."""
    harness = os.environ.get("TOLO_GAME_HARNESS", "")
    if not harness:
        raise Failure("TOLO_GAME_HARNESS names no game harness to draw the order lines with")
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "resources")
        shutil.copytree(os.path.abspath(resources), folder, copy_function=os.symlink)
        pictures = os.path.join(folder, "images", "LoadingThread")
        os.remove(os.path.join(pictures, "IMAGE_FOOD_SaladGreenPeppers.png"))
        shutil.copyfile(os.path.join(resources, "images", "LoadingThread", "IMAGE_FOOD_SaladMushrooms.png"),
                        os.path.join(pictures, "IMAGE_FOOD_SaladGreenPeppers.png"))
        result = subprocess.run([sys.executable, LOOKALIKES, folder, "--harness", harness],
                                capture_output=True, text=True)
    expected = ("the order lines Salad(Bowl Lettuce GreenPeppers) and Salad(Bowl Lettuce Mushrooms) look alike "
                "in an order bubble (distance 0.000, under 0.070; GreenPeppers against Mushrooms, each on its own)")
    if result.returncode != 1 or expected not in result.stderr.splitlines():
        raise Failure("status %d, expected 1 with the line %r; stderr:\n%s"
                      % (result.returncode, expected, result.stderr))


def belt_planted_case(resources):
    """The top bun drawn as the bottom bun: the two ride the belt, a player picks each off it
    by its look, and no order shows either alone (a sandwich shows as its stack). Only the
    belt's items compared find them, and name them."""
    harness = os.environ.get("TOLO_GAME_HARNESS", "")
    if not harness:
        raise Failure("TOLO_GAME_HARNESS names no game harness to give what the belt carries")
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "resources")
        shutil.copytree(os.path.abspath(resources), folder, copy_function=os.symlink)
        pictures = os.path.join(folder, "images", "LoadingThread")
        os.remove(os.path.join(pictures, "IMAGE_FOOD_TopBun.png"))
        shutil.copyfile(os.path.join(resources, "images", "LoadingThread", "IMAGE_FOOD_BottomBun.png"),
                        os.path.join(pictures, "IMAGE_FOOD_TopBun.png"))
        result = subprocess.run([sys.executable, LOOKALIKES, folder, "--harness", harness],
                                capture_output=True, text=True)
    expected = "BottomBun and TopBun look alike on the belt (distance 0.000, under 0.070)"
    if result.returncode != 1 or expected not in result.stderr.splitlines():
        raise Failure("status %d, expected 1 with the line %r; stderr:\n%s"
                      % (result.returncode, expected, result.stderr))


def cooked_planted_case(resources):
    """The toasted waffle drawn as the raw one tinted a little (the two were 0.11 apart before
    the toasted one was browned): the toaster hands back one for the other, and a player holds
    only one of them. The pair the toaster's own rule names is found, and named."""
    from PIL import Image, ImageEnhance
    harness = os.environ.get("TOLO_GAME_HARNESS", "")
    if not harness:
        raise Failure("TOLO_GAME_HARNESS names no game harness to read the toaster's rules from")
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "resources")
        shutil.copytree(os.path.abspath(resources), folder, copy_function=os.symlink)
        pictures = os.path.join(folder, "images", "LoadingThread")
        raw = Image.open(os.path.join(resources, "images", "LoadingThread", "IMAGE_FOOD_WaffleRaw.png")).convert("RGBA")
        toasted = ImageEnhance.Brightness(raw).enhance(0.9)
        os.remove(os.path.join(pictures, "IMAGE_FOOD_Waffle.png"))
        toasted.save(os.path.join(pictures, "IMAGE_FOOD_Waffle.png"))
        result = subprocess.run([sys.executable, LOOKALIKES, folder, "--harness", harness],
                                capture_output=True, text=True)
    lines = [line for line in result.stderr.splitlines() if "raw and done" in line]
    if result.returncode != 1 or len(lines) != 1 or not lines[0].startswith("WaffleRaw and Waffle, raw and done,"):
        raise Failure("status %d, expected 1 with one raw and done line naming WaffleRaw and Waffle; stderr:\n%s"
                      % (result.returncode, result.stderr))


def parts_case(resources):
    """Which parts two dishes are compared by, and their distance, on dishes drawn by hand in
    a 60 x 40 frame: a grey plate, a green leaf and a topping of 8 x 8."""
    from PIL import Image, ImageDraw
    import check_lookalikes as L

    def part(box=None, colour=None, frame=(60, 40)):
        img = Image.new("RGBA", frame, (0, 0, 0, 0))
        if box:
            ImageDraw.Draw(img).rectangle(box, fill=colour)
        return img

    def dish(name, *parts):
        names = " ".join(n for n, _ in parts)
        whole = Image.new("RGBA", (60, 40), (0, 0, 0, 0))
        for _, p in parts:
            whole.alpha_composite(p)
        return ("%s(%s)" % (name, names), whole, None, list(parts))

    plate = ("Plate", part((2, 25, 57, 37), (150, 150, 150, 255)))
    leaf = ("Leaf", part((10, 15, 49, 26), (60, 170, 60, 255)))
    brown, red = (120, 70, 30, 255), (220, 30, 30, 255)
    mushroom_left = ("Mushroom", part((12, 8, 19, 15), brown))
    mushroom_right = ("Mushroom", part((36, 8, 43, 15), brown))
    pepper_as_mushroom = ("Pepper", part((12, 8, 19, 15), brown))
    tomato = ("Tomato", part((36, 8, 43, 15), red))
    nothing = ("Jam", part())
    sugar = ("Sugar", part())
    plain_base = ("Base", part((10, 15, 49, 26), (200, 160, 90, 255)))
    jam_base = ("Base", part((10, 15, 49, 26), (200, 60, 110, 255)))
    sugar_base = ("Base", part((10, 15, 49, 26), (235, 225, 215, 255)))

    # (what, dish, dish, the parts told apart or None, the most their parts may differ, the least)
    cases = [
        # Moved 24 px: the whole dishes differ, the mushrooms alone do not.
        ("a topping drawn elsewhere", dish("Salad", plate, leaf, pepper_as_mushroom),
         dish("Salad", plate, leaf, mushroom_right), (["Pepper"], ["Mushroom"]), 0.0, 0.0),
        ("a topping of another colour", dish("Salad", plate, leaf, mushroom_left),
         dish("Salad", plate, leaf, tomato), (["Mushroom"], ["Tomato"]), 1.0, L.THRESHOLD),
        # Toppings that draw nothing of their own but change how their base is drawn: the
        # bases are told apart too, and differ.
        ("a base drawn by its topping", dish("Donut", plate, jam_base, nothing),
         dish("Donut", plate, sugar_base, sugar), (["Base", "Jam"], ["Base", "Sugar"]), 1.0, L.THRESHOLD),
        ("the same parts", dish("Salad", plate, leaf, mushroom_left), dish("Salad", plate, leaf, mushroom_right),
         None, None, None),
        ("two kinds of dish", dish("Salad", plate, leaf, mushroom_left), dish("Pizza", plate, leaf, tomato),
         None, None, None),
        ("a part more", dish("Salad", plate, leaf, mushroom_left), dish("Salad", plate, leaf, mushroom_left, tomato),
         None, None, None),
        ("more parts apart than are paired", dish("Donut", leaf, mushroom_left, tomato, jam_base),
         dish("Donut", plate, pepper_as_mushroom, nothing, plain_base), None, None, None),
    ]
    for what, a, b, expected, high, low in cases:
        apart = L.parts_apart(a, b)
        got = None if apart is None else ([n for n, _ in apart[0]], [n for n, _ in apart[1]])
        if got != expected:
            raise Failure("%s: parts apart %r, expected %r" % (what, got, expected))
        if apart is None:
            continue
        d = L.parts_distance(*apart)
        if not low <= d <= high:
            raise Failure("%s: parts %.4f apart, expected %.4f-%.4f" % (what, d, low, high))
    # The check itself takes the closer of its two comparisons.
    a = dish("Salad", plate, leaf, pepper_as_mushroom)
    b = dish("Salad", plate, leaf, mushroom_right)
    found = L.lookalike_lines([a, b], L.THRESHOLD)
    if [(round(d, 3), how) for d, _, _, how in found] != [(0.0, "Pepper against Mushroom, each on its own")]:
        raise Failure("a topping drawn elsewhere: the check found %r" % (found,))


CASES = {"moved_topping": moved_topping_case, "parts": parts_case, "belt_planted": belt_planted_case,
         "cooked_planted": cooked_planted_case}


def main(argv):
    return case_script.main(argv, CASES, 1,
                            "usage: %s RESOURCES CASE, CASE one of %s" % (argv[0], ", ".join(CASES)))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
