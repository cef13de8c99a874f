#!/usr/bin/env python3
"""The check of every file the game names (tools/check_named_files.py) over the generated
resource folder and over copies with one file spoiled as a content author could spoil it,
each run through the game harness that TOLO_GAME_HARNESS names:

    check_named_files_test.py RESOURCES CASE    runs one case (exit 0 when it passes)
    check_named_files_test.py --list            names the cases, one a line
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

import case_script  # beside this script
from case_script import Failure, deleted, own_file

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CHECK = os.path.join(ROOT, "tools", "check_named_files.py")
IMAGES = os.path.join("images", "LoadingThread")


def run_check(folder, parts):
    harness = os.environ.get("TOLO_GAME_HARNESS", "")
    if not harness:
        raise Failure("TOLO_GAME_HARNESS names no game harness")
    command = [sys.executable, CHECK, folder, "--harness", harness]
    if parts:
        command += ["--only"] + parts
    result = subprocess.run(command, capture_output=True, text=True)
    return result.returncode, result.stdout, result.stderr


def swapped(first, second):
    def apply(folder, resources):
        shutil.copyfile(os.path.join(resources, second), own_file(folder, first))
        shutil.copyfile(os.path.join(resources, first), own_file(folder, second))
    return apply


def cels_swapped(name, rows, first, second):
    """The picture's cels first and second (from 0, a strip of rows cels) swapped."""
    def apply(folder, resources):
        from PIL import Image
        picture = Image.open(os.path.join(resources, name)).convert("RGBA")
        h = picture.height // rows
        a = picture.crop((0, first * h, picture.width, first * h + h))
        b = picture.crop((0, second * h, picture.width, second * h + h))
        picture.paste(b, (0, first * h))
        picture.paste(a, (0, second * h))
        picture.save(own_file(folder, name))
    return apply


def cut_short(name):
    def apply(folder, resources):
        with open(os.path.join(resources, name), "rb") as f:
            data = f.read()
        with open(own_file(folder, name), "wb") as f:
            f.write(data[:len(data) // 2])
    return apply


def silenced(name):
    """The sound made a valid file of silence, as long as it was."""
    def apply(folder, resources):
        with wave.open(os.path.join(resources, name), "rb") as w:
            params, frames = w.getparams(), w.getnframes()
        with wave.open(own_file(folder, name), "wb") as w:
            w.setparams(params)
            w.writeframes(b"\0" * (frames * params.sampwidth * params.nchannels))
    return apply


def string_edited(string_id, words):
    """The string's text in the string table with words put after it."""
    def apply(folder, resources):
        name = os.path.join("properties", "strings.xml")
        with open(os.path.join(resources, name), encoding="utf-8") as f:
            text = f.read()
        pattern = r'(<String id="%s"[^>]*>)([^<]*)(</String>)' % re.escape(string_id)
        edited, count = re.subn(pattern, lambda m: m.group(1) + m.group(2) + words + m.group(3), text)
        if count != 1:
            raise Failure("%s is not in the string table once" % string_id)
        with open(own_file(folder, name), "w", encoding="utf-8") as f:
            f.write(edited)
    return apply


def belt_robot_named(layout, picture):
    """The layout's belt given a robot picture of that name."""
    def apply(folder, resources):
        name = os.path.join("levels", layout)
        with open(os.path.join(resources, name), encoding="utf-8") as f:
            text = f.read()
        edited = text.replace("<ConveyorBelt ", '<ConveyorBelt image="%s" ' % picture, 1)
        if edited == text:
            raise Failure("%s has no belt" % layout)
        with open(own_file(folder, name), "w", encoding="utf-8") as f:
            f.write(edited)
    return apply


# name: (the change to a copy of the folder, the check's part that must find it, the line it
# must print for it).
PLANTS = {
    "story_picture_deleted": (deleted("images/story/diner_street.png"), "pictures",
                              "story chapter 3 panel 1 names images/story/diner_street.png: does not exist"),
    "layout_picture_missing": (belt_robot_named("Layout_Breakfast.xml", "belt_robot.png"), "pictures",
                               "Layout_Breakfast.xml ConveyorBelt names images/belt_robot.png: does not exist"),
    "help_pages_swapped": (swapped("images/Help/IMAGE_HELP_PAGE3.png", "images/Help/IMAGE_HELP_PAGE4.png"), "help",
                           "help page 3 shows the picture of page 4"),
    "oven_door_cels_swapped": (cels_swapped(os.path.join(IMAGES, "IMAGE_OVENDOOR_ANIM.png"), 6, 0, 5), "cels",
                               "IMAGE_OVENDOOR_ANIM: cel 1 of 6 is the generator's cel 6"),
    "song_cut_short": (cut_short("music/music3.ogg"), "songs",
                       "music/music3.ogg plays 7.31 s, the generator made it 16.00 s"),
    "song_deleted": (deleted("music/music5.ogg"), "songs", "the jukebox cannot load music/music5.ogg"),
    "sound_silent": (silenced("sounds/SOUND_GOAL.wav"), "sounds", "SOUND_GOAL: sounds/SOUND_GOAL.wav is not heard"),
    "credits_todo": (string_edited("CREDITS_PLACE_1175_LINE", " TODO: xxx"), "words",
                     "string CREDITS_PLACE_1175_LINE: the placeholder 'TODO' in"),
}


def generated_case(resources):
    status, stdout, stderr = run_check(resources, [])
    if status != 0 or "every file named there and read well" not in stdout:
        raise Failure("the generated content fails the check (status %d):\n%s%s" % (status, stdout, stderr))


def planted_case(resources, name):
    change, part, expected = PLANTS[name]
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "resources")
        shutil.copytree(os.path.abspath(resources), folder, copy_function=os.symlink)
        change(folder, os.path.abspath(resources))
        # The part of the check that reads what is planted: the whole check reads the rest.
        status, _, stderr = run_check(folder, [part])
    if status != 1 or not any(line.startswith(expected) for line in stderr.splitlines()):
        raise Failure("status %d, expected 1 with a line starting %r (the %s part); stderr:\n%s"
                      % (status, expected, part, stderr))


CASES = {"generated": generated_case}
CASES.update({"planted." + n: (lambda r, n=n: planted_case(r, n)) for n in PLANTS})


def main(argv):
    return case_script.main(argv, CASES, 1, "usage: %s RESOURCES CASE, CASE one of %s" % (argv[0], ", ".join(CASES)))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
