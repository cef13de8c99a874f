"""Screens, menus and dialogs: the cursors, the loading, main-menu, mode, fame, help, story
and results screens, the story's panel pictures, the dialogs' frames, buttons, boxes and
scroll bars, the trophies, ribbons and the transition's buns."""
import math
import os
import re

from PIL import Image, ImageDraw

from drawing import base_colour, draw_label, label_of, rgb
from pictures.placeholders import BORDER, TEXT, TEXT_LIGHT, draw_cels, draw_in_style, framed, shade

NAMES = re.compile(r"IMAGE_(BLANKIMAGE|CURSOR_.*|LOADING_.*|MM_.*|LS_.*|DIALOG_.*|CHECKBOX|RADIOBUTTON"
                   r"|JUKEBUTTON|CHECKERBOX1.*|CHECKMARK.*|SCROLLBAR_.*|SLIDER.*|SCREENFRAME_.*|ITEM_BUTTON"
                   r"|MODE_.*|FAME_.*|HELP_.*|STORY.*|TROPHY_.*|(BLUE|GREEN|RED)_RIBBON_NOTEXT|RIBBON_STAR"
                   r"|FLAG_.*|SW_GIANTBUN_.*|PERFECT_TINY)")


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


STYLES = {"cursor": draw_cursor, "button": draw_button, "check": draw_check,
          "nine": draw_nine, "nine_hollow": lambda name, layout: draw_nine(name, layout, hollow=True),
          "nine_checker": lambda name, layout: draw_nine(name, layout, insets=(37, 64, 34, 66))}


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)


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
