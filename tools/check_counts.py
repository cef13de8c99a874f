#!/usr/bin/env python3
"""Checks that a player reads every count an order can ask in its bubble, at board size:

    check_counts.py DIR --harness GAME_HARNESS [--report] [--seeds N]

The game harness composes every line the customer files' item trees can give and, for each dish
that holds a part more than once (two fried eggs, three nuggets) and each line an order asks
more than once (two coffees, at each count the files' customers ask), draws the customer's
bubble as the game draws it (`data order-counts`): the copies, what they lie on, each copy
alone and what is drawn over it. A player counts copies by what of each shows, so each copy is
held to what shows of it:

- What a copy is told by is what of it stands out from what it lies on: its pixels inside its
  outline (the outline, two pixels deep, is alike on every picture and tells none apart) whose
  colour differs from the dish under it (the plate, the tray, the bubble's white) by more than
  STANDS_OUT in a channel.
- A copy that stands out over most of itself (a nugget on the tray, a patty on the bun) is
  told by its body, and shows at least BODY_SHOWN of its own pixels: a nugget half behind
  another still shows its round edge, one behind the toy shows nothing a player counts.
- A copy that stands out over less than half of itself (a fried egg's white on the white
  plate) blends into what it lies on and into the copy beside it; it is told only by what
  stands out (the yolk), of which at least MARK_SHOWN must show: two eggs whose second yolk
  lies half under the first read as one egg.

Every copy that shows too little is listed and the exit status is 1; 2 when the check cannot
run. --report prints each copy's measures.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops, ImageFilter, ImageStat

# A picture's pixel belongs to it from this opacity on (its soft rim stays below); what is
# drawn over a copy hides it from a lower opacity.
OWN_ALPHA = 96
COVER_ALPHA = 32
# The outline's depth: the pixels this close to a copy's edge are its outline.
OUTLINE = 2
# A pixel of a copy stands out from what lies under it where a channel differs by more than
# this (a fried egg's white on the plate's white differs by under 20, its yolk by over 150).
STANDS_OUT = 64
# Below this share of its inside standing out, a copy blends into what it lies on. Measured on
# the sample pictures: a fried egg on a plate 0.40; every other copy 0.61 (a pancake under
# syrup) to 1.
BLENDS_BELOW = 0.5
# A copy told by its body shows at least this share of itself. Measured: the nugget behind the
# toy of the fun meal with fries showed 0.06 and read as gone; the copies players read, 0.30
# (the lower of two pancakes in a stack) to 1.
BODY_SHOWN = 0.25
# A copy that blends in shows at least this share of what stands out of it, or of a patch a
# glance takes in at board size (GLANCE_PATCH pixels, some 8 across: a yolk, a nugget), when
# what stands out of it is larger. Measured: the second fried egg 3 px right and 7 px down of
# the first showed 0.55 of its yolk (40 px) and the two read as one egg; 11 px right and 5
# down, 0.85, and they read as two; the second of two coffees shows 0.31 of its top, band and
# handle (295 px), 92 px, and reads as a second cup.
MARK_SHOWN = 0.7
GLANCE_PATCH = 64


def opaque(picture, alpha):
    return picture.getchannel("A").point(lambda a: 255 if a >= alpha else 0)


def pixels(mask):
    return ImageStat.Stat(mask).sum[0] / 255


def standing_out(copy, under):
    """The copy's inside (its pixels off its outline) and what of the inside stands out from
    what it lies on."""
    inside = opaque(copy, OWN_ALPHA).filter(ImageFilter.MinFilter(2 * OUTLINE + 1))
    over = under.copy()
    over.alpha_composite(copy)
    r, g, b, _ = ImageChops.difference(over, under).split()
    far = ImageChops.lighter(ImageChops.lighter(r, g), b).point(lambda v: 255 if v > STANDS_OUT else 0)
    return inside, ImageChops.multiply(inside, far)


class Copy:
    """One copy as drawn: its picture alone, what is drawn over it, and what it lies on."""

    def __init__(self, alone, cover, under):
        own = opaque(alone, OWN_ALPHA)
        self.shown = ImageChops.subtract(own, opaque(cover, COVER_ALPHA))
        self.own = pixels(own)
        inside, out = standing_out(alone, under)
        self.inside = pixels(inside)
        self.stands_out = pixels(out)
        self.shown_share = pixels(self.shown) / self.own if self.own else 0.0
        self.mark_shown = pixels(ImageChops.multiply(out, self.shown))

    @property
    def blends(self):
        return self.inside == 0 or self.stands_out < BLENDS_BELOW * self.inside

    def fault(self):
        """What shows too little of the copy, or None."""
        if self.own == 0:
            return "draws nothing"
        if self.blends:
            needed = MARK_SHOWN * min(self.stands_out, GLANCE_PATCH)
            if self.mark_shown < needed:
                return ("shows %d of the %d pixels that stand out of it from what it lies on (needs %d: %.0f%% of its "
                        "inside stands out, the rest blends in)"
                        % (self.mark_shown, self.stands_out, round(needed + 0.5),
                           100 * self.stands_out / max(1, self.inside)))
        elif self.shown_share < BODY_SHOWN:
            return "shows %.0f%% of itself (needs %.0f%%)" % (100 * self.shown_share, 100 * BODY_SHOWN)
        return None

    def describe(self):
        return "%s: %.2f of it shown; %.2f of its inside stands out, %d of those %d pixels shown" % (
            "blends in" if self.blends else "stands out", self.shown_share, self.stands_out / max(1, self.inside),
            self.mark_shown, self.stands_out)


def line_copies(case, folder, bubble):
    """The copies of a line asked several times: the front one as drawn alone, each further one
    the same picture where the game drew it (where it adds to the copies in front of it), with
    the copies in front drawn over it; or what is wrong with a further copy, a string, when it is
    drawn where the copies in front of it are (nothing of it shows) or is not the front one moved."""
    fronts = [Image.open(os.path.join(folder, n)).convert("RGBA") for n in case["front"]]
    first = fronts[0]
    first_box = opaque(first, OWN_ALPHA).getbbox()
    copies = [(first, Image.new("RGBA", first.size, (0, 0, 0, 0)), bubble)]
    for before, now in zip(fronts, fronts[1:]):
        box = opaque(now, OWN_ALPHA).getbbox()
        behind = box[0] - opaque(before, OWN_ALPHA).getbbox()[0], box[1] - opaque(before, OWN_ALPHA).getbbox()[1]
        # Where it goes: its picture's corner at the union's new corner, off the first copy's.
        dx = box[0] - first_box[0]
        dy = box[1] - first_box[1]
        moved = Image.new("RGBA", first.size, (0, 0, 0, 0))
        moved.alpha_composite(first.crop((max(0, -dx), max(0, -dy), first.width, first.height)),
                              (max(0, dx), max(0, dy)))
        together = moved.copy()
        together.alpha_composite(before)
        if behind == (0, 0):
            return "copy %d of %d is drawn where the copies in front of it are: nothing of it shows" % (
                len(copies) + 1, len(fronts))
        if ImageChops.difference(opaque(together, OWN_ALPHA), opaque(now, OWN_ALPHA)).getbbox():
            return "copy %d of %d is not drawn as the front one moved" % (len(copies) + 1, len(fronts))
        copies.append((moved, before, bubble))
    return copies


def order_counts(folder, harness, work, seeds=None):
    levels = os.path.join(folder, "levels")
    files = [os.path.join(levels, n) for n in sorted(os.listdir(levels))
             if n.startswith("Cust_") and n.endswith(".xml") and not n.startswith("Cust_Test")]
    args = [harness, "--resources", folder, "data", "order-counts", "--out", work]
    if seeds:
        args += ["--seeds", str(seeds)]
    run = subprocess.run(args + files, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("the harness did not draw the order counts (status %d):\n%s" % (run.returncode, run.stderr))
    return json.loads(run.stdout)["cases"]


def check(cases, work, report=None):
    """The findings, one line each, over the harness's cases."""
    findings = []
    for case in cases:
        n = case["count"]
        if case["copies"] == "dish":
            what = "%s with %d x %s" % (case["line"], n, case["part"])
            drawn = [tuple(Image.open(os.path.join(work, e[k])).convert("RGBA") for k in ("alone", "cover", "under"))
                     for e in case["each"]]
        else:
            what = "%d x %s" % (n, case["line"])
            drawn = line_copies(case, work, Image.open(os.path.join(work, case["under"])).convert("RGBA"))
            if isinstance(drawn, str):
                findings.append("%s: %s" % (what, drawn))
                continue
        for k, (alone, cover, under) in enumerate(drawn):
            copy = Copy(alone, cover, under)
            if report is not None:
                report.append("%s, copy %d: %s" % (what, k + 1, copy.describe()))
            fault = copy.fault()
            if fault:
                findings.append("%s: copy %d of %d %s" % (what, k + 1, n, fault))
    return findings


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("dir", help="the generated resource folder")
    ap.add_argument("--harness", default=os.environ.get("TOLO_GAME_HARNESS"), help="the game harness")
    ap.add_argument("--seeds", type=int, help="how many draws of each item tree and customer (the harness's own by default)")
    ap.add_argument("--report", action="store_true", help="print every copy's measures")
    args = ap.parse_args()
    if not args.harness:
        print("check_counts: no game harness (--harness or TOLO_GAME_HARNESS)", file=sys.stderr)
        return 2
    folder = os.path.abspath(args.dir)
    report = [] if args.report else None
    try:
        with tempfile.TemporaryDirectory() as work:
            cases = order_counts(folder, args.harness, work, args.seeds)
            findings = check(cases, work, report)
    except (OSError, RuntimeError, ValueError, KeyError) as e:
        print("check_counts: %s" % e, file=sys.stderr)
        return 2
    for line in report or []:
        print(line)
    if not cases:
        print("check_counts: the customer files give no count of copies to check", file=sys.stderr)
        return 2
    for line in findings:
        print(line, file=sys.stderr)
    print("%d counts of copies checked, %d copies showing too little" % (len(cases), len(findings)))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
