"""Placeholder pictures: each one at the size and cel layout the game relies on, labelled
with its name so a person can read what it stands for."""
import math
import os

from PIL import Image, ImageDraw

from drawing import base_colour, draw_label, label_of, rgb, family_hue, stable_hash

BORDER = (30, 30, 40, 255)
TEXT = (0, 0, 0, 255)
TEXT_LIGHT = (255, 255, 255, 255)

# Building rectangles of the map screen, (x, y, width, height), with their labels.
MAP_BUILDINGS = [((408, 65, 135, 73), "Stage 1"), ((640, 234, 108, 124), "Stage 2"),
                 ((378, 146, 129, 99), "Stage 3"), ((243, 171, 135, 152), "Stage 4"),
                 ((309, 298, 164, 98), "Stage 5"), ((187, 339, 142, 121), "Stage 6"),
                 ((673, 400, 125, 105), "Stage 7"), ((240, 451, 124, 122), "Stage 8"),
                 ((30, 28, 162, 175), "Billboard")]

# Poses a customer cel may serve, cycled so neighbouring cels look different.
POSES = [("idle", 0.0), ("happy", 0.12), ("angry", -0.12)]


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour[:3]) + (colour[3],)


def framed(draw, box, fill, width=2):
    draw.rectangle(box, fill=fill)
    x0, y0, x1, y1 = box
    draw.rectangle((x0, y0, x1, y1), outline=BORDER, width=width)


def draw_plain(name, layout):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    w, h = img.size
    colour = base_colour(name)
    framed(d, (0, 0, w - 1, h - 1), colour, 2 if min(w, h) > 12 else 1)
    if family_hue(name) is None and h >= 24:
        # Machines and other kitchen parts get a coloured band to tell flavours apart.
        band = rgb((stable_hash(name) % 360) / 360.0, 0.6, 0.85)
        d.rectangle((2, 2, w - 3, max(3, h // 6)), fill=band)
    draw_label(d, (3, 3, w - 3, h - 3), label_of(name), TEXT)
    return img


def draw_cels(name, layout, tint_of=None, label_of_cel=None):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    n = layout.cels
    colour = base_colour(name)
    for k in range(n):
        if layout.rows > 1:
            x0, y0 = 0, k * layout.cel_height
        else:
            x0, y0 = k * layout.cel_width, 0
        x1, y1 = x0 + layout.cel_width - 1, y0 + layout.cel_height - 1
        fill = tint_of(k) if tint_of else shade(colour, 0.75 + 0.35 * k / max(1, n - 1))
        framed(d, (x0, y0, x1, y1), fill, 1)
        # A bar that grows cel by cel, so a playing animation is visible at once.
        bar_h = max(2, layout.cel_height // 12)
        d.rectangle((x0 + 1, y1 - bar_h, x0 + 1 + (layout.cel_width - 3) * (k + 1) // n, y1 - 1),
                    fill=(20, 160, 40, 255))
        text = label_of_cel(k) if label_of_cel else "%s %d/%d" % (label_of(name), k + 1, n)
        if not draw_label(d, (x0 + 2, y0 + 1, x1 - 1, y1 - bar_h - 1), text, TEXT):
            draw_label(d, (x0 + 1, y0 + 1, x1, y1 - bar_h), str(k + 1), TEXT)
    return img


def draw_button(name, layout):
    states = ["normal", "hover", "pressed"]
    colour = base_colour(name)
    return draw_cels(name, layout, tint_of=lambda k: shade(colour, 0.8 + 0.2 * k),
                     label_of_cel=lambda k: "%s %s" % (label_of(name), states[k]))


def draw_check(name, layout):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    w, h = layout.cel_width, layout.cel_height
    for k in range(2):
        y0 = k * h
        framed(d, (1, y0 + 1, w - 2, y0 + h - 2), (245, 245, 245, 255), 2)
        # The upper half is the checked look, the lower half the unchecked one.
        if k == 0:
            d.line((5, y0 + h // 2, w // 2 - 1, y0 + h - 6, w - 5, y0 + 4), fill=(0, 140, 0, 255), width=3)
    return img


def draw_nine(name, layout, insets=None, hollow=False):
    """A real 3x3 frame: corners, edges and centre in distinct shades; a hollow frame leaves
    its centre clear, for frames drawn over what they surround."""
    w, h = layout.width, layout.height
    left, top, right, bottom = insets or (w // 3, h // 3, w - 2 * (w // 3), h - 2 * (h // 3))
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    colour = base_colour(name)
    xs = [0, left, w - right, w]
    ys = [0, top, h - bottom, h]
    for row in range(3):
        for col in range(3):
            corner = row != 1 and col != 1
            centre = row == 1 and col == 1
            if centre and hollow:
                continue
            factor = 0.55 if corner else (1.15 if centre else 0.85)
            box = (xs[col], ys[row], xs[col + 1] - 1, ys[row + 1] - 1)
            if box[2] >= box[0] and box[3] >= box[1]:
                d.rectangle(box, fill=shade(colour, factor))
    d.rectangle((0, 0, w - 1, h - 1), outline=BORDER, width=1)
    if not hollow:
        draw_label(d, (xs[1], ys[1], xs[2], ys[2]), label_of(name), TEXT, max_size=14)
    return img


def draw_grid_background(name, layout, boxes=(), y_offset=0):
    w, h = layout.width, layout.height
    img = Image.new("RGBA", (w, h), base_colour(name, 0.55))
    d = ImageDraw.Draw(img)
    for x in range(0, w, 50):
        d.line((x, 0, x, h), fill=(255, 255, 255, 90))
    for y in range(0, h, 50):
        d.line((0, y, w, y), fill=(255, 255, 255, 90))
    for (x, y, bw, bh), text in boxes:
        y -= y_offset
        if y + bh <= 0 or y >= h:
            continue
        d.rectangle((x, y, x + bw - 1, y + bh - 1), fill=(250, 240, 200, 255), outline=BORDER, width=2)
        draw_label(d, (x + 2, max(0, y) + 2, x + bw - 3, min(h, y + bh) - 3), text, TEXT, max_size=20)
    draw_label(d, (w // 6, h // 3, w - w // 6, h - h // 3), label_of(name), TEXT_LIGHT, max_size=48)
    return img


def draw_food(name, layout):
    w, h = layout.width, layout.height
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # Opaque throughout the ellipse: the game picks and outlines items by their alpha.
    d.ellipse((0, 0, w - 1, h - 1), fill=base_colour(name, 0.95), outline=BORDER, width=2)
    food = name[len("IMAGE_FOOD_"):]
    draw_label(d, (w // 8, h // 8, w - w // 8, h - h // 8), food, TEXT, max_size=14)
    return img


def draw_customer(name, layout):
    hue = (stable_hash(name) % 360) / 360.0
    kind = name[len("IMAGE_CUSTOMER_"):]
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    cw, ch = layout.cel_width, layout.cel_height
    for k in range(layout.rows):
        pose, shift = POSES[k % len(POSES)]
        y0 = k * ch
        body = rgb(hue + shift, 0.5, 0.85)
        # Head and shoulders, standing on the cel's bottom edge.
        d.ellipse((cw // 2 - 22, y0 + 8, cw // 2 + 22, y0 + 52), fill=body, outline=BORDER, width=2)
        d.rounded_rectangle((cw // 2 - 55, y0 + 50, cw // 2 + 55, y0 + ch - 1), radius=20,
                            fill=body, outline=BORDER, width=2)
        draw_label(d, (cw // 2 - 52, y0 + 60, cw // 2 + 52, y0 + ch - 18), kind, TEXT, max_size=16)
        draw_label(d, (cw // 2 - 52, y0 + ch - 18, cw // 2 + 52, y0 + ch - 3),
                   "%s %d/%d" % (pose, k + 1, layout.rows), TEXT, max_size=12)
    return img


def draw_portrait_row(name, layout):
    """The first customer kind's portrait alone: the game builds the other kinds' rows from
    their portrait strips when it loads."""
    kind = "IMAGE_CUSTOMER_ALIEN"
    hue = (stable_hash(kind) % 360) / 360.0
    w, h = layout.width, layout.height
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    body = rgb(hue, 0.5, 0.85)
    head = h * 2 // 5
    d.ellipse((w // 2 - head // 2, 1, w // 2 + head // 2, head), fill=body, outline=BORDER, width=1)
    d.rounded_rectangle((w // 6, head - 1, w - 1 - w // 6, h - 1), radius=max(2, w // 8),
                        fill=body, outline=BORDER, width=1)
    draw_label(d, (w // 6 + 1, head, w - 1 - w // 6, h - 2), label_of(kind)[len("CUSTOMER_"):], TEXT, max_size=12)
    return img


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
# The story's panel pictures, under images/story/; the office shows a wall clock whose hands
# the story screen draws turning about (324, 43) of the picture.
STORY_PICTURE_SIZE = (475, 318)
STORY_CLOCK_CENTRE = (324, 43)


def draw_story_picture(name, hue):
    w, h = STORY_PICTURE_SIZE
    img = Image.new("RGBA", (w, h), rgb(hue, 0.35, 0.8))
    d = ImageDraw.Draw(img)
    d.rectangle((0, h * 2 // 3, w - 1, h - 1), fill=rgb(hue, 0.5, 0.5))
    for k in range(4):
        x = 40 + k * 110
        d.rectangle((x, h // 3, x + 70, h * 2 // 3), fill=rgb((hue + 0.5) % 1.0, 0.3, 0.95), outline=BORDER)
    stem = os.path.splitext(name)[0]
    if stem.lower() == "frittobot_office":
        cx, cy = STORY_CLOCK_CENTRE
        d.ellipse((cx - 32, cy - 32, cx + 32, cy + 32), fill=(250, 250, 240, 255), outline=BORDER, width=3)
        for hour in range(12):
            a = hour * math.pi / 6
            d.line((cx + 26 * math.sin(a), cy - 26 * math.cos(a), cx + 30 * math.sin(a), cy - 30 * math.cos(a)),
                   fill=BORDER, width=2)
    draw_label(d, (20, h - 90, w - 20, h - 20), stem.replace("_", " "), TEXT_LIGHT, max_size=32)
    return img


STORY_PICTURES = ["diner_morning.png", "diner_street.png", "diner_lunch.png", "diner_harbour.png",
                  "frittobot_office.png", "diner_town.png", "diner_queue.png", "diner_night.png"]


def write_story_pictures(out_dir, names=STORY_PICTURES):
    folder = os.path.join(out_dir, "images", "story")
    os.makedirs(folder, exist_ok=True)
    for k, name in enumerate(names):
        draw_story_picture(name, k / len(names)).save(os.path.join(folder, name), optimize=False)


def draw_cursor(name, layout):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if name.endswith("HAND") or name.endswith("DRAGGING"):
        d.polygon([(0, 0), (6, 0), (6, 12), (20, 12), (20, 28), (4, 28), (0, 20)],
                  fill=(255, 230, 200, 255), outline=BORDER)
    elif name.endswith("TEXT"):
        d.rectangle((0, 0, 3, 24), fill=(0, 0, 0, 255))
    else:
        d.polygon([(0, 0), (0, 24), (6, 18), (11, 28), (15, 26), (10, 16), (18, 16)],
                  fill=(255, 255, 255, 255), outline=BORDER)
    return img


def draw_pip(name, layout):
    """Three round cels stacked: the blink look, the selected look and the normal look."""
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    w, h = layout.cel_width, layout.cel_height
    if "PERFECT" in name:
        normal = (240, 200, 40, 255)
    elif "EXPERT" in name:
        normal = (70, 140, 230, 255)
    else:
        normal = (200, 60, 50, 255)
    looks = [(255, 255, 255, 255), (255, 240, 120, 255), normal]
    for k, fill in enumerate(looks):
        y0 = k * h
        d.ellipse((1, y0 + 1, w - 2, y0 + h - 2), fill=fill, outline=BORDER)
    return img


def draw_star(name, layout):
    import math
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    w, h = layout.width, layout.height
    cx, cy, r = (w - 1) / 2.0, (h - 1) / 2.0, min(w, h) / 2.0 - 0.5
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.polygon(points, fill=(250, 200, 30, 255), outline=(150, 90, 0, 255))
    return img


def draw_bulb(name, layout):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, layout.width - 1, layout.height - 1), fill=(255, 250, 170, 255), outline=(200, 150, 0, 255))
    return img


def draw_oval(name, layout):
    """A speech-bubble oval: opaque inside, clear outside, so clicks beside it pass."""
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, layout.width - 1, layout.height - 1), fill=(250, 244, 225, 255), outline=(120, 100, 80, 255),
              width=3)
    return img


def draw_glow(name, layout):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if "SHADOW" in name:
        d.ellipse((0, 0, layout.width - 1, layout.height - 1), fill=(0, 0, 0, 110))
    else:
        d.polygon([(layout.width - 1, 0), (0, layout.height - 1), (layout.width // 3, layout.height - 1)],
                  fill=(255, 250, 200, 90))
    return img


def draw_cloud(name, layout):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    w, h = layout.width, layout.height
    shade_of = 235 if "FOREGROUND" in name else 215
    fill = (shade_of, shade_of, 245, 230)
    d.ellipse((0, h // 3, w // 2, h - 1), fill=fill)
    d.ellipse((w // 4, 0, 3 * w // 4, h - 1), fill=fill)
    d.ellipse((w // 2, h // 4, w - 1, h - 1), fill=fill)
    return img


def draw_image(name, layout):
    style = layout.style
    if style == "blank":
        return Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    if style == "cursor":
        return draw_cursor(name, layout)
    if style == "background":
        return draw_grid_background(name, layout)
    if style == "map_top":
        return draw_grid_background(name, layout, MAP_BUILDINGS, 0)
    if style == "map_bottom":
        return draw_grid_background(name, layout, MAP_BUILDINGS, 300)
    if style == "cels":
        return draw_cels(name, layout)
    if style == "button":
        return draw_button(name, layout)
    if style == "check":
        return draw_check(name, layout)
    if style == "nine":
        return draw_nine(name, layout)
    if style == "nine_hollow":
        return draw_nine(name, layout, hollow=True)
    if style == "nine_checker":
        return draw_nine(name, layout, insets=(37, 64, 34, 66))
    if style == "food":
        return draw_food(name, layout)
    if style == "customer":
        return draw_customer(name, layout)
    if style == "portrait_row":
        return draw_portrait_row(name, layout)
    if style == "plain":
        return draw_plain(name, layout)
    styles = {"pip": draw_pip, "star": draw_star, "bulb": draw_bulb, "oval": draw_oval, "glow": draw_glow,
              "cloud": draw_cloud}
    if style in styles:
        return styles[style](name, layout)
    raise ValueError("unknown style %s for %s" % (style, name))
