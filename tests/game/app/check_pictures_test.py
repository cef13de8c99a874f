#!/usr/bin/env python3
"""The picture check (tools/check_pictures.py) over the generated resource folder and over
copies with one picture spoiled as a content author could spoil it:

    check_pictures_test.py RESOURCES CASE    runs one case (exit 0 when it passes)
    check_pictures_test.py --list            names the cases, one a line

The check has the game harness that TOLO_GAME_HARNESS names draw the customers and machines.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import case_script  # beside this script
from case_script import Failure, deleted, own_file

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
PICTURES = os.path.join(ROOT, "tools", "check_pictures.py")
IMAGES = os.path.join("images", "LoadingThread")


def run_pictures(folder):
    harness = os.environ.get("TOLO_GAME_HARNESS", "")
    if not harness:
        raise Failure("TOLO_GAME_HARNESS names no game harness to draw the board with")
    result = subprocess.run([sys.executable, PICTURES, folder, "--harness", harness], capture_output=True, text=True)
    return result.returncode, result.stdout, result.stderr


def copied(source, onto):
    def apply(folder, resources):
        shutil.copyfile(os.path.join(resources, source), own_file(folder, onto))
    return apply


def transparent(name):
    def apply(folder, resources):
        from PIL import Image
        picture = Image.open(os.path.join(resources, name)).convert("RGBA")
        picture.putalpha(0)
        picture.save(own_file(folder, name))
    return apply


def cut_short(name):
    def apply(folder, resources):
        with open(os.path.join(resources, name), "rb") as f:
            data = f.read()
        with open(own_file(folder, name), "wb") as f:
            f.write(data[:len(data) // 2])
    return apply


# name: (the change to a copy of the folder, the line the check must print for it).
PLANTS = {
    "help_page_deleted": (deleted("images/Help/IMAGE_HELP_PAGE3.png"),
                          "IMAGE_HELP_PAGE3: images/Help/IMAGE_HELP_PAGE3.png does not exist"),
    "machine_transparent": (transparent(os.path.join(IMAGES, "IMAGE_TOASTER.png")),
                            "IMAGE_TOASTER: images/LoadingThread/IMAGE_TOASTER.png has no visible pixel"),
    "picture_cut_short": (cut_short(os.path.join(IMAGES, "IMAGE_OVEN.png")),
                          "IMAGE_OVEN: images/LoadingThread/IMAGE_OVEN.png does not decode"),
    "customer_copied": (copied(os.path.join(IMAGES, "IMAGE_CUSTOMER_CLOWN.png"),
                               os.path.join(IMAGES, "IMAGE_CUSTOMER_PUNK.png")),
                        "customer of kind 3 (IMAGE_CUSTOMER_CLOWN) and customer of kind 8 (IMAGE_CUSTOMER_PUNK) are drawn "
                        "as the same picture"),
    "item_copied": (copied(os.path.join(IMAGES, "IMAGE_FOOD_Pancake.png"),
                           os.path.join(IMAGES, "IMAGE_FOOD_Waffle.png")),
                    "orderable item Pancake and orderable item Waffle are drawn as the same picture"),
}


def generated_case(resources):
    status, stdout, stderr = run_pictures(resources)
    if status != 0 or "no two alike" not in stdout:
        raise Failure("the generated pictures fail the check (status %d):\n%s%s" % (status, stdout, stderr))


def planted_case(resources, name):
    change, expected = PLANTS[name]
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "resources")
        shutil.copytree(os.path.abspath(resources), folder, copy_function=os.symlink)
        change(folder, os.path.abspath(resources))
        status, _, stderr = run_pictures(folder)
    if status != 1 or not any(line.startswith(expected) for line in stderr.splitlines()):
        raise Failure("status %d, expected 1 with a line starting %r; stderr:\n%s" % (status, expected, stderr))


CASES = {"generated": generated_case}
CASES.update({"planted." + n: (lambda r, n=n: planted_case(r, n)) for n in PLANTS})


def main(argv):
    return case_script.main(argv, CASES, 1, "usage: %s RESOURCES CASE, CASE one of %s" % (argv[0], ", ".join(CASES)))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
