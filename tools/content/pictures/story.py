"""The story: its panel pictures under images/story/, the speech bubbles and clock of the story
screen and the story's end in space."""
import math
import os
import re

from PIL import Image, ImageDraw

from drawing import draw_label, rgb
from pictures import widgets
from pictures.placeholders import BORDER, TEXT_LIGHT, draw_in_style

NAMES = re.compile(r"IMAGE_STORY.*")

STYLES = dict(widgets.STYLES)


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
