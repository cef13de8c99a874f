#!/usr/bin/env python3
"""Checks that every caption of the story stands out from what the story screen draws behind
it:

    check_captions.py RESOURCES --harness GAME_HARNESS [--keep DIR]

Every caption of the story file is checked. A caption on a panel that draws none (the
closing scene) is a finding: its words are never shown. The game itself places and draws the
others: the harness opens the story screen over the resource folder and, for every caption of
every panel, writes what the screen has drawn when the caption's words come (the picture, the
bubbles, the captions before it and, for a tinted caption, its own box; not its shadow) and
the words alone, wrapped and coloured as the screen writes them. Each letter's pixels and the
ring of pixels round them are then measured: the words' colour must stand out 4.5 : 1 or more
against every pixel behind them (the contrast of the web's accessibility guidelines). A caption
whose words draw nothing within the story's window, or whose drawing cannot be read, is a
finding too: no player reads it, and the check cannot measure it. Exit status 1 names each
caption that is not shown or does not stand out; 2 when the check cannot run.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops, ImageFilter

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "content"))
from contrast import READABLE, contrast  # noqa: E402

CONTRAST = READABLE
# A letter's pixel: the words' picture this opaque there. Fainter ones are the letters' soft
# edges, which the ring round the letters takes in with what lies behind them.
LETTER_ALPHA = 128
SCRIPT = """until mainMenu.introFrame 0
click @screen:0
until screen story max 300
until transition false max 200
story-captions captions
"""


def draw_captions(resources, harness, folder):
    """Runs the harness's story-captions into folder; the list of captions it wrote."""
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write(SCRIPT)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    run = subprocess.run([harness, "--resources", resources, "--player", "tutorial=done", "--script", "script.txt"],
                         cwd=folder, capture_output=True, text=True, env=env)
    listing = os.path.join(folder, "captions", "captions.json")
    if run.returncode != 0 or not os.path.isfile(listing):
        raise RuntimeError("the harness did not draw the captions (status %d):\n%s" % (run.returncode, run.stderr))
    with open(listing, encoding="utf-8") as f:
        return json.load(f)


def measure(behind, words):
    """The words' colour and the lowest contrast it reaches against the pixels behind its
    letters and the ring round them, and that pixel (None when nothing is drawn behind the
    words); None when the words draw nothing."""
    box = words.getchannel("A").point(lambda a: 255 if a >= LETTER_ALPHA else 0).getbbox()
    if box is None:
        return None
    # The letters' box with the ring round them, within the dialog.
    box = (max(0, box[0] - 1), max(0, box[1] - 1), min(words.width, box[2] + 1), min(words.height, box[3] + 1))
    words, behind = words.crop(box), behind.crop(box)
    alpha = words.getchannel("A")
    letters = alpha.point(lambda a: 255 if a >= LETTER_ALPHA else 0)
    # The words' colour where they are drawn whole.
    solid = alpha.point(lambda a: 255 if a == 255 else 0)
    counted = solid if solid.getbbox() else letters
    pixels = [px for px, m in zip(words.convert("RGB").getdata(), counted.getdata()) if m]
    ink = tuple(sorted(channel)[len(channel) // 2] for channel in zip(*pixels))
    around = ImageChops.multiply(letters.filter(ImageFilter.MaxFilter(3)),
                                 behind.getchannel("A").point(lambda a: 255 if a else 0))
    backs = {px for px, m in zip(behind.convert("RGB").getdata(), around.getdata()) if m}
    if not backs:
        return ink, 1.0, None
    worst = min(backs, key=lambda px: contrast(ink, px))
    return ink, contrast(ink, worst), worst


def check(entries, folder):
    failures = []
    for e in entries:
        where = "story %d panel %d caption %d (%s" % (e["story"], e["panel"], e["caption"], e["image"])
        said = " ".join(e["text"].split())
        if not e["drawn"]:
            failures.append("%s) %r: its panel draws no captions, so no player reads it" % (where, said))
            continue
        try:
            behind = Image.open(os.path.join(folder, "captions", e["behind"])).convert("RGBA")
            words = Image.open(os.path.join(folder, "captions", e["words"])).convert("RGBA")
        except (KeyError, OSError, ValueError) as error:
            failures.append("%s) %r: its drawing cannot be read, so it cannot be measured: %s" % (where, said, error))
            continue
        measured = measure(behind, words) if said else None
        # Words that draw nothing within the story's window (placed off it, or in a font that
        # draws none of them) are read by no player, and cannot be measured.
        if measured is None:
            if said:
                failures.append("%s) %r: its words draw nothing within the story's window, so no player "
                                "reads it" % (where, said))
            continue
        ink, ratio, worst = measured
        if ratio < CONTRAST:
            kind = "tinted, on its box" if e["tint"] else "untinted, on the picture"
            against = "nothing the screen draws" if worst is None else "rgb%s" % (worst,)
            failures.append("%s, %s) %r: rgb%s reaches only %.2f : 1 against %s"
                            % (where, kind, said, ink, ratio, against))
    return failures


def main():
    ap = argparse.ArgumentParser(description="Checks that the story's captions stand out as the game draws them.")
    ap.add_argument("resources")
    ap.add_argument("--harness", default=os.environ.get("TOLO_GAME_HARNESS"))
    ap.add_argument("--keep", help="a folder to draw into and keep, instead of a temporary one")
    args = ap.parse_args()
    if not args.harness or not os.access(args.harness, os.X_OK):
        print("check_captions: no game harness (give --harness or TOLO_GAME_HARNESS)", file=sys.stderr)
        return 2
    resources = os.path.abspath(args.resources)
    with tempfile.TemporaryDirectory() as tmp:
        folder = args.keep or tmp
        os.makedirs(folder, exist_ok=True)
        try:
            entries = draw_captions(resources, os.path.abspath(args.harness), folder)
        except RuntimeError as e:
            print("check_captions: %s" % e, file=sys.stderr)
            return 2
        if not entries:
            print("check_captions: the story writes no caption: the check saw nothing", file=sys.stderr)
            return 2
        failures = check(entries, folder)
    for line in failures:
        print(line, file=sys.stderr)
    if failures:
        print("%d of %d captions are not shown or do not stand out %.1f : 1" % (len(failures), len(entries), CONTRAST),
              file=sys.stderr)
        return 1
    print("%s: %d captions, every one shown and %.1f : 1 or more" % (args.resources, len(entries), CONTRAST))
    return 0


if __name__ == "__main__":
    sys.exit(main())
