#!/usr/bin/env python3
"""Checks that every item a customer can order reads apart from every other at the size an
order bubble draws it:

    check_lookalikes.py DIR [--threshold T] [--report N] [--harness GAME_HARNESS]

The orderable items are the food pictures that the customer files' order lines name (the
dishes' plates, bowls and trays aside, which many dishes share by design, and the slices of
stacked sandwiches, which show as a stack), and the combined
pictures a plate shows when a line puts a topping on a food that has one (a donut with jam
shows DonutJam). The bubble draws an item's picture unscaled, so each picture is compared at
its own size: cut to what it covers, centred on the bubble's white, softened a little (what a
glance takes in, not single pixels), and measured against every other as the mean colour
difference over the pixels either covers. Pairs closer than the threshold are listed and the
exit status is 1; 2 when the check cannot run.

With the game harness (--harness, or TOLO_GAME_HARNESS), the orders are also compared as the
bubble shows them: the harness has the game compose every distinct line the customer files'
item trees can give (salads by topping, sandwiches by filling, pizzas, sides with their
condiments) and draw each as the bubble draws a line's item. Every two lines are compared on
one white field, and there a difference of hue counts as well as one of brightness: a red
sauce against a yellow one at one brightness reads apart at a glance. Two lines of one dish
that differ in a few parts are also compared part by part (the harness draws each part alone),
each part centred on what it covers as the food pictures are: the same topping drawn a few
pixels from where another salad puts its own is the same topping to a glance, though the two
whole pictures differ pixel for pixel. The closer of the two comparisons counts.

What a dish is built from rides the belt at the same size, and a player picks it off the belt
by its look: a bun, a patty, a donut, sprinkles. Every item that rides the belt (the simplest
item each part of an order line is made from, as the game's relations give it through the
harness; without the harness, each part as the line names it), the slices of sandwiches
included, is compared by the same measure with every other that rides the belt and with every
orderable item, which a player holds it up against.

With the harness, each raw item and the done item a cooking machine (the toaster, the oven,
the pot) makes of it, as the game's machines give their rules, must read apart by twice the
threshold: a player holds one of the two alone, and the toaster swaps one for the other.
"""
import argparse
import itertools
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

from PIL import Image, ImageChops, ImageFilter, ImageStat

BACKGROUND = (255, 255, 255)        # the order bubble's inside
# Below this two pictures differ, on average over where either shows, by less than about a
# fourteenth of the way from black to white in each channel. Measured on the sample pictures
# as the board showed them: coffee drawn as hot chocolate 0.008, a jam donut as a plain one
# 0.017, the soups and cereals in one bowl 0.018-0.048, a strawberry sundae as a vanilla one
# 0.050, a pile of sugar as whipped cream 0.063 (two white blobs); the closest pairs that read
# apart at a glance, the chicken soup against the potato soup with their signs and curly fries
# against straight ones in the same carton, measure 0.083-0.086. The threshold sits between
# the two.
THRESHOLD = 0.07
# What a dish stands on or in: the same for many dishes, never told apart by itself.
CARRIERS = {"PlateEntree", "PlateEntreeBig", "PlateEntreeSmall", "PlateSide", "Bowl", "SnackTray", "Glass"}
# The dishes that stack their parts: the stack is what shows, and stacks differ by what they
# hold, not by each slice standing out from every other food.
STACKS = {"Sandwich", "BreakfastSandwich"}
# A topping whose name on a combined picture is shorter than its own.
COMBINED_AS = {"HotFudge": "Fudge"}
WEIGHT = re.compile(r"^\d+$")


def order_lines(levels_dir):
    """Every order line of the customer files: the list of names it holds, alternatives
    split, weights and references to other trees kept (the caller keeps only pictures)."""
    lines = []
    for name in sorted(os.listdir(levels_dir)):
        if not (name.startswith("Cust_") or name == "ComplexItems.xml") or not name.endswith(".xml"):
            continue
        with open(os.path.join(levels_dir, name), "rb") as f:
            text = f.read().decode("latin-1")
        root = ET.fromstring("<root>%s</root>" % text)
        for node in root.iter():
            if node.tag in ("Item", "Flair", "Customer") and node.text:
                for alternative in node.text.split(","):
                    words = [w.rstrip("+") for w in alternative.split() if not WEIGHT.match(w)]
                    if words:
                        lines.append(words)
    return lines


def food_pictures(folder):
    """Picture id to file, for every IMAGE_FOOD_ picture of the manifest."""
    tree = ET.parse(os.path.join(folder, "properties", "resources.xml"))
    return {img.get("id")[len("IMAGE_FOOD_"):]: os.path.join(folder, img.get("path"))
            for img in tree.iter("Image") if img.get("id", "").startswith("IMAGE_FOOD_")}


def orderable(lines, pictures):
    """The names of the pictures an order can show."""
    names = set()
    for words in lines:
        if words[0] in STACKS:
            continue
        shown = [w for w in words if w in pictures and w not in CARRIERS]
        names.update(shown)
        for base in shown:
            for topping in shown:
                combined = base + COMBINED_AS.get(topping, topping)
                if topping != base and combined in pictures:
                    names.add(combined)
    return sorted(names)


def _harness_json(harness, folder, args):
    run = subprocess.run([harness, "--resources", folder, "data"] + args, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("the harness did not answer data %s (status %d):\n%s" % (args[0], run.returncode, run.stderr))
    return json.loads(run.stdout)


def belt_items(lines, pictures, folder=None, harness=None):
    """The names of the pictures of what rides the belt: for each part an order line names
    (the dishes' plates, bowls and trays aside, which are no food), the simplest item it is
    made from as the harness gives it (raw chicken for a grilled one), or, without the
    harness, the part itself; only those with a picture of their own."""
    words = sorted({w for words in lines for w in words if w in pictures and w not in CARRIERS})
    if not harness:
        return words
    # The type each picture is the own picture of, then what each part is made from.
    own = {}
    for e in _harness_json(harness, folder, ["type"] + sorted(pictures)):
        if e["image"] == "IMAGE_FOOD_" + e["name"]:
            own.setdefault(e["type"], e["name"])
    names = set()
    for e in _harness_json(harness, folder, ["simplest"] + words):
        name = own.get(e["simplest"])
        if name is not None and name not in CARRIERS:
            names.add(name)
    return sorted(names)


def belt_lookalikes(pictures, belt, orderable_names, threshold):
    """The pairs closer than threshold of an item that rides the belt and another that rides it
    or is ordered; the pairs of two orderable items are lookalikes()' own."""
    ordered = set(orderable_names)
    others = sorted(set(belt) | ordered)
    images = {n: Image.open(pictures[n]) for n in others}
    close = []
    for a in belt:
        for b in others:
            if b == a or (b in belt and b < a) or (a in ordered and b in ordered):
                continue
            d = distance(images[a], images[b])
            if d < threshold:
                close.append((d,) + tuple(sorted((a, b))))
    return sorted(close)


# The machines that turn an item into its done form in place: the toaster, the oven and the
# pot. The player holds the raw item or the done one, one at a time and never side by side, and
# the toaster hands back the done item for a raw one in a single click; so the two must read
# apart in the hand by more than two pictures seen side by side: twice the threshold.
COOKING_MACHINES = (4, 5, 6)
COOKED_APART = 2 * THRESHOLD


def cooked_lookalikes(pictures, folder, harness, apart):
    """The raw and done pictures of each rule of the cooking machines (as the harness reads the
    game's machines) closer than apart, at the size the hand draws them (their own)."""
    close = []
    for machine in COOKING_MACHINES:
        info = _harness_json(harness, folder, ["machine", str(machine)])
        for rule in info.get("rules") or []:
            raw, done = rule.split(">")
            if raw in pictures and done in pictures:
                d = distance(Image.open(pictures[raw]), Image.open(pictures[done]))
                if d < apart:
                    close.append((d, raw, done))
    return sorted(close)


def on_bubble(picture):
    """The picture cut to what it covers, on the bubble's white, and its cover mask."""
    picture = picture.convert("RGBA")
    box = picture.getchannel("A").point(lambda a: 255 if a > 32 else 0).getbbox()
    if box:
        picture = picture.crop(box)
    flat = Image.new("RGB", picture.size, BACKGROUND)
    flat.paste(picture, mask=picture.getchannel("A"))
    return flat, picture.getchannel("A").point(lambda a: 255 if a > 32 else 0)


def distance(a, b):
    """How far apart two pictures read, 0 (the same) to 1 (black against white): the mean
    channel difference over the pixels either covers, the two centred on one white field and
    softened by a one-pixel blur."""
    (fa, ma), (fb, mb) = on_bubble(a), on_bubble(b)
    w, h = max(fa.width, fb.width) + 4, max(fa.height, fb.height) + 4
    layers = []
    for flat, mask in ((fa, ma), (fb, mb)):
        field = Image.new("RGB", (w, h), BACKGROUND)
        cover = Image.new("L", (w, h), 0)
        at = ((w - flat.width) // 2, (h - flat.height) // 2)
        field.paste(flat, at)
        cover.paste(mask, at)
        layers.append((field.filter(ImageFilter.GaussianBlur(1)), cover))
    union = ImageChops.lighter(layers[0][1], layers[1][1])
    covered = ImageStat.Stat(union).sum[0] / 255
    if covered == 0:
        return 0.0
    # Each channel counts alike (a change of hue at one brightness, pink icing against a
    # tan donut, shows as plainly as a change of brightness), and only over the covered
    # pixels, so a small picture is not made to look alike by the white around it.
    diff = ImageChops.difference(layers[0][0], layers[1][0])
    total = sum(ImageStat.Stat(diff, union).sum)
    return total / 3 / covered / 255


def lookalikes(pictures, names, threshold):
    images = {n: Image.open(pictures[n]) for n in names}
    close = []
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            d = distance(images[a], images[b])
            if d < threshold:
                close.append((d, a, b))
    return sorted(close)


# The share of a hue difference (half the colour wheel apart, both colours fully saturated)
# that counts beside the channels' difference: ketchup (210, 30, 30) against mustard
# (240, 195, 20) differ by a third of the scale in the channels' mean, by 0.3 of the wheel.
HUE_WEIGHT = 0.5


def order_line_pictures(folder, harness, work):
    """The harness's drawing of every distinct order line: [(line, picture, carrier, parts)],
    carrier being the dish's plate, bowl or tray alone where the dish draws it, or None, and
    parts the dish's parts, each [name, picture] drawn alone where the dish draws it (none for
    a line that is no dish)."""
    levels = os.path.join(folder, "levels")
    files = [os.path.join(levels, n) for n in sorted(os.listdir(levels))
             if n.startswith("Cust_") and n.endswith(".xml") and not n.startswith("Cust_Test")]
    run = subprocess.run([harness, "--resources", folder, "data", "order-lines", "--out", work,
                          "--carriers", ",".join(sorted(CARRIERS | {"SnackTrayFront"}))] + files,
                         capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("the harness did not draw the order lines (status %d):\n%s" % (run.returncode, run.stderr))
    lines, seen = [], set()
    for e in json.loads(run.stdout)["lines"]:
        picture = Image.open(os.path.join(work, e["picture"])).convert("RGBA")
        # Two lines drawn alike pixel for pixel (a bowl of soup, and the soup dish with nothing
        # on it) are one order as far as the bubble goes.
        drawn = (picture.size, picture.tobytes())
        if drawn in seen:
            continue
        seen.add(drawn)
        carrier = Image.open(os.path.join(work, e["carrier"])).convert("RGBA") if "carrier" in e else None
        parts = [(p["part"], Image.open(os.path.join(work, p["picture"])).convert("RGBA")) for p in e.get("parts", [])]
        lines.append((e["line"], picture, carrier, parts))
    return lines


class Field:
    """A line's picture on the bubble's white, centred on a field every line shares and
    softened as distance() softens it, with the hue and saturation of every pixel, and its
    food: what it covers but for the plate, bowl or tray it stands on, which many dishes share
    and which tells none apart."""

    def __init__(self, picture, carrier, size):
        box = picture.getchannel("A").point(lambda a: 255 if a > 32 else 0).getbbox() or (0, 0) + picture.size
        flat, mask = on_bubble(picture)
        if carrier is not None:
            # Where the carrier alone draws what the dish draws, the dish shows its carrier.
            same = ImageChops.difference(picture, carrier).convert("RGB").point(lambda v: 255 if v <= 24 else 0)
            under = carrier.getchannel("A").point(lambda a: 255 if a > 32 else 0)
            shown = ImageChops.multiply(ImageChops.multiply(*same.split()[:2]), same.split()[2])
            mask = ImageChops.subtract(mask, ImageChops.multiply(shown, under).crop(box))
        at = ((size[0] - flat.width) // 2, (size[1] - flat.height) // 2)
        field = Image.new("RGB", size, BACKGROUND)
        field.paste(flat, at)
        self.cover = Image.new("L", size, 0)
        self.cover.paste(mask, at)
        self.image = field.filter(ImageFilter.GaussianBlur(1))
        hue, sat, _ = self.image.convert("HSV").split()
        self.hue, self.sat = hue, sat


# A hue difference on PIL's 0-255 wheel, the short way round, scaled to 0-255 for half a wheel.
_HUE_APART = [min(d, 256 - d) * 2 if min(d, 256 - d) < 128 else 255 for d in range(256)]
# A glance also takes in a patch that stands out: a topping of its own colour on a dish that is
# otherwise the same. The patch is a 7 x 7 pixel square (a pepperoni slice, a tomato wedge at
# bubble size); its mean difference counts at PATCH_WEIGHT, so a patch half a scale apart reads
# like a whole picture a fifth apart.
PATCH_RADIUS = 2
PATCH_WEIGHT = 0.4


def field_distance(a, b, enough=None):
    """distance() on two fields, with the hue difference (weighed by the weaker of the two
    saturations) added at HUE_WEIGHT, and at least PATCH_WEIGHT times the difference of the
    patch that differs most. Past enough, the channels' difference is given as it is: the
    other terms only add to it."""
    union = ImageChops.lighter(a.cover, b.cover)
    covered = ImageStat.Stat(union).sum[0] / 255
    if covered == 0:
        return 0.0
    diff = ImageChops.difference(a.image, b.image)
    channels = sum(ImageStat.Stat(diff, union).sum) / 3 / covered / 255
    if enough is not None and channels >= enough:
        return channels
    hue = ImageChops.multiply(ImageChops.difference(a.hue, b.hue).point(_HUE_APART), ImageChops.darker(a.sat, b.sat))
    whole = channels + HUE_WEIGHT * ImageStat.Stat(hue, union).sum[0] / covered / 255
    # Per pixel: the channels' mean difference with the hue's share, then its mean over each
    # patch, where the food is.
    pixel = ImageChops.add(diff.convert("L", (1 / 3, 1 / 3, 1 / 3, 0)), hue.point(lambda v: v * HUE_WEIGHT))
    patches = ImageChops.multiply(pixel.filter(ImageFilter.BoxBlur(PATCH_RADIUS)), union)
    return max(whole, PATCH_WEIGHT * patches.getextrema()[1] / 255)


# The most parts two lines of one dish may differ in to be compared part by part (every way of
# pairing them is tried).
MAX_PARTS_APART = 3


def dish_of(line):
    """The dish an order line is, "Salad" for "Salad(Bowl Lettuce Tomato)"; None for a line
    that is no dish."""
    return line.split("(", 1)[0] if "(" in line else None


def _looks(part):
    """A part by its name and what it draws, wherever it draws it."""
    name, picture = part
    box = picture.getbbox()
    shown = picture.crop(box) if box else picture.crop((0, 0, 0, 0))
    return name, shown.size, shown.tobytes()


def parts_apart(a, b):
    """The parts two lines of one dish hold that the other does not, as two lists of
    (name, picture); None when the lines are no two dishes of one kind, hold the same parts, or
    differ in more parts than can be paired up. A part both hold counts as the same only where
    it is drawn the same: a topping may change how its base is drawn (a donut with jam is
    drawn as a jam donut, the jam itself as nothing)."""
    (line_a, _, _, parts_a), (line_b, _, _, parts_b) = a, b
    if dish_of(line_a) is None or dish_of(line_a) != dish_of(line_b):
        return None
    left, right = list(parts_a), list(parts_b)
    for part in parts_a:
        looks = _looks(part)
        match = next((k for k, other in enumerate(right) if _looks(other) == looks), None)
        if match is not None:
            right.pop(match)
            left.pop(next(k for k, own in enumerate(left) if own is part))
    if not left or len(left) != len(right) or len(left) > MAX_PARTS_APART:
        return None
    return left, right


def parts_distance(left, right):
    """How far apart two dishes read that differ in the parts left and right (as many on each
    side): each part compared with its counterpart on its own, centred on what it covers
    (distance()), so that where each dish puts it does not count; the dishes are as far apart
    as their most different pair of parts, for the pairing that makes them closest."""
    return min(max(distance(pa, pb) for (_, pa), (_, pb) in zip(left, paired))
               for paired in itertools.permutations(right))


def lookalike_lines(lines, threshold):
    """The pairs of order lines closer than threshold: [(distance, line, line, how)], how
    saying what was compared: the lines whole, on one field, or the parts one dish holds and
    the other does not, each on its own (a topping drawn a few pixels from where another dish
    of its kind draws its own is still the same topping to a glance)."""
    size = (max(p.width for _, p, _, _ in lines) + 4, max(p.height for _, p, _, _ in lines) + 4)
    fields = [Field(p, c, size) for _, p, c, _ in lines]
    close = []
    for i in range(len(lines)):
        for j in range(i + 1, len(lines)):
            d = field_distance(fields[i], fields[j], threshold)
            how = "as drawn"
            apart = parts_apart(lines[i], lines[j])
            if apart is not None:
                by_parts = parts_distance(*apart)
                if by_parts < d:
                    d = by_parts
                    how = "%s against %s, each on its own" % (" ".join(n for n, _ in apart[0]),
                                                              " ".join(n for n, _ in apart[1]))
            if d < threshold:
                close.append((d, lines[i][0], lines[j][0], how))
    return sorted(close)


def main():
    ap = argparse.ArgumentParser(description="Checks that the orderable items read apart.")
    ap.add_argument("dir")
    ap.add_argument("--threshold", type=float, default=THRESHOLD)
    ap.add_argument("--report", type=int, default=0, help="also print the N closest pairs")
    ap.add_argument("--harness", default=os.environ.get("TOLO_GAME_HARNESS"),
                    help="the game harness, to compare the order lines as the bubble draws them")
    args = ap.parse_args()
    levels = os.path.join(args.dir, "levels")
    if not os.path.isdir(levels) or not os.path.isfile(os.path.join(args.dir, "properties", "resources.xml")):
        print("check_lookalikes: %s holds no levels/ and properties/resources.xml" % args.dir, file=sys.stderr)
        return 2
    pictures = food_pictures(args.dir)
    names = orderable(order_lines(levels), pictures)
    if args.report:
        for d, a, b in lookalikes(pictures, names, 2.0)[:args.report]:
            print("%.3f %s %s" % (d, a, b))
    close = lookalikes(pictures, names, args.threshold)
    for d, a, b in close:
        print("%s and %s look alike in an order bubble (distance %.3f, under %.3f)" % (a, b, d, args.threshold),
              file=sys.stderr)
    try:
        belt = belt_items(order_lines(levels), pictures, os.path.abspath(args.dir), args.harness)
    except RuntimeError as e:
        print("check_lookalikes: %s" % e, file=sys.stderr)
        return 2
    close_belt = belt_lookalikes(pictures, belt, names, args.threshold)
    for d, a, b in close_belt:
        print("%s and %s look alike on the belt (distance %.3f, under %.3f)" % (a, b, d, args.threshold),
              file=sys.stderr)
    close = close + close_belt
    lines = []
    if args.harness:
        with tempfile.TemporaryDirectory() as work:
            try:
                lines = order_line_pictures(os.path.abspath(args.dir), args.harness, work)
            except RuntimeError as e:
                print("check_lookalikes: %s" % e, file=sys.stderr)
                return 2
        if args.report:
            for d, a, b, how in lookalike_lines(lines, 2.0)[:args.report]:
                print("%.3f %s | %s (%s)" % (d, a, b, how))
        close_lines = lookalike_lines(lines, args.threshold)
        for d, a, b, how in close_lines:
            print("the order lines %s and %s look alike in an order bubble (distance %.3f, under %.3f; %s)"
                  % (a, b, d, args.threshold, how), file=sys.stderr)
        close = close + close_lines
        try:
            close_cooked = cooked_lookalikes(pictures, os.path.abspath(args.dir), args.harness, COOKED_APART)
        except RuntimeError as e:
            print("check_lookalikes: %s" % e, file=sys.stderr)
            return 2
        for d, a, b in close_cooked:
            print("%s and %s, raw and done, look alike in the hand (distance %.3f, under %.3f)"
                  % (a, b, d, COOKED_APART), file=sys.stderr)
        close = close + close_cooked
    if close:
        print("%d pair%s of items too alike" % (len(close), "" if len(close) == 1 else "s"),
              file=sys.stderr)
        return 1
    print("%s: %d orderable items, %d that ride the belt%s, every pair apart"
          % (args.dir, len(names), len(belt), " and %d order lines" % len(lines) if lines else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
