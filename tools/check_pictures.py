#!/usr/bin/env python3
"""Checks every picture the resource manifest names, and that the pictures a player tells
things apart by are pictures of their own:

    check_pictures.py RESOURCES [--harness GAME_HARNESS]

Each Image of properties/resources.xml must name a file that exists, decodes and has at least
one pixel that is not wholly transparent (BLANK names those drawn empty on purpose). With the game harness (--harness, or
TOLO_GAME_HARNESS) the customers and the machines are composed from what the game draws
("data board-geometry" over every layout: a seated customer of every kind, every kind of
station of every kitchen), the orderable items read from the customer files as the look-alike
check reads them; no two of these, each cut to what it covers (the look-alike check's
alignment), may be the same picture (a machine's parts, a nozzle, may be shared). Exit status 1 names each finding; 2 when the check cannot run.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_lookalikes  # noqa: E402

# Pictures drawn empty on purpose: the game's stand-in for an item with no picture, and the
# oatmeal bowl's front, as the oatmeal shows nothing over the milk (the cereals' fronts do).
# A shadow is left clear where nothing of its thing falls (the robot on its legs, the fryers
# whose bodies carry their own).
BLANK = re.compile(r"^IMAGE_(BLANKIMAGE|OATMEALBOWL_FRONT|.*_SHADOW)$")
# Drawn with the things but no part of what tells them apart.
NOT_OWN = re.compile(r".*_SHADOW$|^\(made|^IMAGE_FOOD_")
# Machines the game draws alike on purpose (none now: every machine wears its own badge). The
# stations whose id starts with "_" are a machine's buttons and dispensers, alike by design.
ALIKE = []


def manifest(resources):
    """[(id, path)] of every Image the manifest names."""
    tree = ET.parse(os.path.join(resources, "properties", "resources.xml"))
    return [(img.get("id"), img.get("path")) for img in tree.iter("Image")]


def read_pictures(resources, images):
    """The findings about each named file, and the pictures that read, by id."""
    findings, pictures = [], {}
    for ident, path in images:
        where = os.path.join(resources, path or "")
        if not path or not os.path.isfile(where):
            findings.append("%s: %s does not exist" % (ident, path))
            continue
        try:
            with Image.open(where) as img:
                picture = img.convert("RGBA")
        except (OSError, ValueError, SyntaxError) as e:
            findings.append("%s: %s does not decode: %s" % (ident, path, e))
            continue
        # Shadows and the map's sunbeam are faint throughout: any pixel drawn at all counts.
        if picture.getchannel("A").getbbox() is None and not BLANK.match(ident):
            findings.append("%s: %s has no visible pixel" % (ident, path))
            continue
        pictures[ident] = picture
    return findings, pictures


def composed(boxes, pictures):
    """What these boxes draw, composed as the game places them (each box's part of its picture
    at its rectangle, mirrored where it is), on a clear picture round them; None when none of
    them has a picture that reads."""
    drawn = [b for b in boxes if b["kind"] == "image" and b.get("src") and not NOT_OWN.match(b["name"])
             and b["name"] in pictures]
    if not drawn:
        return None
    x0 = min(b["rect"][0] for b in drawn)
    y0 = min(b["rect"][1] for b in drawn)
    x1 = max(b["rect"][0] + b["rect"][2] for b in drawn)
    y1 = max(b["rect"][1] + b["rect"][3] for b in drawn)
    canvas = Image.new("RGBA", (x1 - x0, y1 - y0), (0, 0, 0, 0))
    for b in drawn:
        sx, sy, sw, sh = b["src"]
        x, y, w, h = b["rect"]
        if w <= 0 or h <= 0:
            continue
        part = pictures[b["name"]].crop((sx, sy, sx + sw, sy + sh))
        if (w, h) != (sw, sh):
            part = part.resize((w, h), Image.NEAREST)
        if b.get("mirrored"):
            part = part.transpose(Image.FLIP_LEFT_RIGHT)
        canvas.alpha_composite(part, (x - x0, y - y0))
    return canvas


def drawn_things(harness, resources, pictures):
    """The customers and the machines as the game draws them: {what: picture}, a seated
    customer of every kind, and every kind of station of every layout (oven1 and oven2 are one
    kind), all its pictures composed but for the food on it and its shadow, and each customer's
    picture."""
    levels = os.path.join(resources, "levels")
    layouts = sorted(os.path.join(levels, n) for n in os.listdir(levels) if n.startswith("Layout_") and n.endswith(".xml"))
    run = subprocess.run([harness, "--resources", resources, "data", "board-geometry"] + layouts,
                         capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        raise RuntimeError("the harness did not draw the board (status %d):\n%s" % (run.returncode, run.stderr))
    data = json.loads(run.stdout)
    things = {}
    # A customer's picture is compared whole (all its cels): the game cuts a picture into cels
    # by their count, so one customer's picture copied over another's is drawn cut elsewhere.
    for kind, drawn in sorted(data["customers"].items(), key=lambda k: int(k[0])):
        own = [b for b in drawn["customer"] if b["kind"] == "image" and b["name"] in pictures
               and not NOT_OWN.match(b["name"])]
        if own:
            portrait = max(own, key=lambda b: b["rect"][2] * b["rect"][3])
            things["customer of kind %s (%s)" % (kind, portrait["name"])] = pictures[portrait["name"]]
    for _, drawn in sorted(data["layouts"].items()):
        for station in drawn["stations"]:
            what = "machine %s" % station["id"].rstrip("0123456789")
            if what not in things and not station["id"].startswith("_"):
                picture = composed(station["boxes"], pictures)
                if picture is not None:
                    things[what] = picture
    return things


def aligned(picture):
    """The picture as the look-alike check aligns it: cut to what it covers, on the bubble's
    white, with its cover."""
    flat, cover = check_lookalikes.on_bubble(picture)
    return flat.size, flat.tobytes(), cover.tobytes()


def shared(things):
    """Pairs of things drawn as one picture once aligned."""
    seen, findings = {}, []
    for what, picture in things.items():
        key = aligned(picture)
        if key in seen and {seen[key], what} not in ALIKE:
            findings.append("%s and %s are drawn as the same picture" % (seen[key], what))
        else:
            seen[key] = what
    return findings


def main():
    ap = argparse.ArgumentParser(description="Checks the pictures the manifest names.")
    ap.add_argument("resources")
    ap.add_argument("--harness", default=os.environ.get("TOLO_GAME_HARNESS"))
    args = ap.parse_args()
    resources = os.path.abspath(args.resources)
    try:
        images = manifest(resources)
    except (OSError, ET.ParseError) as e:
        print("check_pictures: the manifest cannot be read: %s" % e, file=sys.stderr)
        return 2
    findings, pictures = read_pictures(resources, images)
    # The game draws the customers and machines only when every picture reads.
    if args.harness and not findings:
        try:
            things = drawn_things(os.path.abspath(args.harness), resources, pictures)
        except (RuntimeError, subprocess.TimeoutExpired, ValueError, KeyError) as e:
            print("check_pictures: %s" % e, file=sys.stderr)
            return 2
        foods = check_lookalikes.food_pictures(resources)
        for name in check_lookalikes.orderable(check_lookalikes.order_lines(os.path.join(resources, "levels")), foods):
            if "IMAGE_FOOD_" + name in pictures:
                things["orderable item %s" % name] = pictures["IMAGE_FOOD_" + name]
        findings += shared(things)
    for line in findings:
        print(line, file=sys.stderr)
    if findings:
        print("%d finding%s among %d pictures" % (len(findings), "" if len(findings) == 1 else "s", len(images)),
              file=sys.stderr)
        return 1
    print("%s: %d pictures, each there, read and seen%s" % (args.resources, len(images),
                                                           ", no two alike" if args.harness else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
