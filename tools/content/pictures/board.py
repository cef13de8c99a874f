"""The board: the room of each stage and the scenery over it, the interface bar, speech and
thought bubbles, patience bars and stars, power-up icons, the banners and effects drawn over
the kitchen."""
import os
import re

from PIL import Image, ImageDraw

from drawing import draw_label, rgb
from pictures.placeholders import BORDER, TEXT, TEXT_LIGHT, draw_in_style

NAMES = re.compile(r"IMAGE_(INTERFACE_.*|SPEECHBUBBLE_.*|THOUGHTBUBBLE|PATIENCE_.*|POWERUP_.*"
                   r"|(GREEN|RED|YELLOW)_STAR|HAPPY_HEART|BIGSMILEY|SPEEDBOLT|SHURIKEN|SPARKLE|SIMPLEBUBBLES"
                   r"|SERVICE_\d+|PERFECT|EXPERT|GOAL|LEVELUP|PAUSED|FBP_.*|RIGHTMOUSE.*|TRAFFIC_CONE.*)")

# Nothing of their own yet: the catalogue's board pictures are labelled placeholders.
STYLES = {}


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)


# Customer slot centres along the counter, by the number of slots the board lays out: two
# from x 200, three from 180, any other number from 120; 250 apart for two or three, else 200.
SLOT_LAYOUTS = [(3, [180, 430, 680]), (2, [200, 450]), (4, [120, 320, 520, 720])]
COUNTER_Y = 460
ROOM_SIZE = (800, 600)


def draw_room(name, hue):
    """A diner's room: wall, the counter whose line the customers stand on, and a mark with
    its slot number at every place the board may seat a customer."""
    w, h = ROOM_SIZE
    img = Image.new("RGBA", (w, h), rgb(hue, 0.25, 0.75))
    d = ImageDraw.Draw(img)
    for x in range(0, w, 50):
        d.line((x, 0, x, COUNTER_Y), fill=(255, 255, 255, 255) if x % 100 == 0 else rgb(hue, 0.2, 0.85))
    for y in range(0, COUNTER_Y, 50):
        d.line((0, y, w, y), fill=(255, 255, 255, 255) if y % 100 == 0 else rgb(hue, 0.2, 0.85))
    d.rectangle((0, COUNTER_Y, w - 1, h - 1), fill=rgb(0.08, 0.55, 0.55))
    d.line((0, COUNTER_Y, w - 1, COUNTER_Y), fill=(250, 240, 200, 255), width=1)
    d.line((0, COUNTER_Y + 1, w - 1, COUNTER_Y + 1), fill=BORDER, width=1)
    for row, (count, xs) in enumerate(SLOT_LAYOUTS):
        # The three-slot layout, the usual one, gets the tallest marks.
        top = COUNTER_Y - (60 if row == 0 else 30)
        for k, x in enumerate(xs):
            d.line((x, top, x, COUNTER_Y - 1), fill=BORDER, width=3 if row == 0 else 1)
            d.polygon([(x - 6, top), (x + 6, top), (x, top + 8)], fill=BORDER)
            label_top = COUNTER_Y + 8 + 30 * row
            d.line((x, COUNTER_Y + 2, x, label_top), fill=(250, 240, 200, 255))
            draw_label(d, (x - 30, label_top, x + 30, label_top + 24), "%d of %d" % (k + 1, count),
                       TEXT_LIGHT, max_size=14)
    draw_label(d, (200, 230, 600, 330), os.path.splitext(name)[0], TEXT, max_size=40)
    return img


def write_rooms(out_dir, names):
    folder = os.path.join(out_dir, "images", "diners")
    os.makedirs(folder, exist_ok=True)
    # Hues spread evenly over the rooms, so neighbouring stages never look alike.
    for k, name in enumerate(names):
        path = os.path.join(folder, name)
        if os.path.exists(path):
            raise ValueError("%s is drawn twice" % path)
        draw_room(name, k / len(names)).save(path, optimize=False)


# Scenery over the room's top band. A name with "cloud" is a drifting cloud, "frame" the
# window frame the boats sail behind (drawn at the board's right edge, the boats showing
# through its pane), anything else a boat.
SCENERY_SIZES = {"cloud": (220, 70), "frame": (360, 110), "boat": (90, 60)}


def scenery_kind(name):
    for kind in ("cloud", "frame"):
        if kind in name:
            return kind
    return "boat"


def draw_scenery(name):
    kind = scenery_kind(name)
    w, h = SCENERY_SIZES[kind]
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if kind == "cloud":
        for x0, y0, x1, y1 in ((10, 25, 110, 65), (60, 5, 170, 60), (120, 20, 210, 66)):
            d.ellipse((x0, y0, x1, y1), fill=(250, 250, 255, 235), outline=(200, 205, 220, 255))
    elif kind == "frame":
        d.rectangle((0, 0, w - 1, h - 1), fill=rgb(0.6, 0.35, 0.45))
        # The pane: see-through, so the boats behind it show.
        d.rectangle((14, 12, w - 15, h - 15), fill=(0, 0, 0, 0))
        d.line((14, (12 + h - 15) // 2, w - 15, (12 + h - 15) // 2), fill=BORDER, width=3)
        d.rectangle((0, 0, w - 1, h - 1), outline=BORDER, width=2)
    else:
        d.polygon([(5, 40), (85, 40), (72, 56), (16, 56)], fill=rgb(0.05, 0.6, 0.45), outline=BORDER)
        d.line((45, 4, 45, 40), fill=BORDER, width=2)
        d.polygon([(47, 6), (47, 38), (78, 38)], fill=(250, 250, 240, 255), outline=BORDER)
    draw_label(d, (0, h - 14, w, h), os.path.splitext(name)[0], TEXT, max_size=10)
    return img


def write_scenery(out_dir, names):
    folder = os.path.join(out_dir, "images", "diners")
    os.makedirs(folder, exist_ok=True)
    for name in names:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            raise ValueError("%s is drawn twice" % path)
        draw_scenery(name).save(path, optimize=False)
