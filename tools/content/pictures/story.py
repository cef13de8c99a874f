"""The story: its panel pictures under images/story/, the speech bubbles and clock hands of the
story screen and the story's end in space.

Where the story screen draws over a picture decides what the picture leaves free: captions are
written in white at its top (the panels darken their top edge), the speech bubbles stand where
the story file puts them with their pointers aimed at a speaker drawn there, the office's wall
clock has no hands (the screen turns its own about (324, 43) of the picture), and the end scene's
aliens have no eyes (the screen plays their blinking at fixed places). The credits show crops
of some panels (the rectangles in the string table), which each panel fills with something."""
import math
import os
import random
import re

from PIL import Image, ImageDraw, ImageFilter

from art import (CHROME, CHROME_DARK, CLEAR, CREAM, INK, MUSTARD, RED, RED_DARK, TEAL, TEAL_DARK, WHITE, WOOD,
                 Canvas, emoji, vertical_gradient)
from drawing import font
from pictures.award_kit import fit_size

NAMES = re.compile(r"IMAGE_STORY.*")

W, H = 475, 318
STORY_CLOCK_CENTRE = (324, 43)
# The end scene: where the screen plays each alien's eyes (left, centre, right), 60 x 24 each.
ALIEN_EYES = {"LEFT": (70, 103), "CENTER": (207, 119), "RIGHT": (344, 109)}
ALIEN_SKIN = {"LEFT": (120, 205, 95), "CENTER": (175, 125, 215), "RIGHT": (90, 190, 225)}


class _EyesLayout:
    cel_width, cel_height, cols, rows = 60, 24, 3, 1
    width, height = 180, 24


EYES_LAYOUT = _EyesLayout()


# ---- pieces of the scenes

def put(img, glyph, x, bottom, height, centre=True):
    """An emoji glyph standing with its bottom at y = bottom, centred on x, height tall."""
    height = max(1, round(height))
    g = emoji(glyph, height * 3, height)
    box = g.getbbox()
    if box:
        g = g.crop((box[0], 0, box[2], g.height))
    img.alpha_composite(g, (round(x - g.width / 2) if centre else round(x), round(bottom - g.height)))


def caption_shade(img, depth=58, alpha=150):
    """A dark band fading down from the top, so white captions read over any sky."""
    band = Image.new("RGBA", (img.width, depth), (0, 0, 0, 0))
    for y in range(depth):
        ImageDraw.Draw(band).line((0, y, img.width, y), fill=(10, 10, 30, int(alpha * (1 - y / depth) ** 1.4)))
    img.alpha_composite(band)


def sky(img, top, bottom, height=None):
    g = vertical_gradient(img.width, height or img.height, top + (255,), bottom + (255,))
    img.alpha_composite(g)


def clouds(c, spots, colour=(255, 255, 255, 230)):
    for x, y, s in spots:
        for dx, dy, r in ((0, 0, 1.0), (-0.9, 0.25, 0.7), (0.9, 0.25, 0.75), (0.35, -0.35, 0.8)):
            c.ellipse((x + dx * s - r * s, y + dy * s - r * s * 0.7, x + dx * s + r * s, y + dy * s + r * s * 0.7),
                      fill=colour)


def sign_text(img, box, text, colour=CREAM, outline=RED_DARK, glow=None):
    x0, y0, x1, y1 = box
    size = fit_size(text, x1 - x0 - 8, int((y1 - y0) * 0.75))
    d = ImageDraw.Draw(img)
    if glow:
        g = Image.new("RGBA", img.size, CLEAR)
        ImageDraw.Draw(g).text(((x0 + x1) / 2, (y0 + y1) / 2), text, font=font(size), fill=glow, anchor="mm",
                               stroke_width=3, stroke_fill=glow)
        img.alpha_composite(g.filter(ImageFilter.GaussianBlur(4)))
    d.text(((x0 + x1) / 2, (y0 + y1) / 2), text, font=font(size), fill=colour, anchor="mm",
           stroke_width=max(1, size // 9), stroke_fill=outline)


def diner_front(c, x, y, w, h, night=False):
    """A streamlined diner: chrome body, red band, a row of windows, a door, a roof sign board.
    Returns the sign board's box and the windows' boxes for the caller to fill."""
    glass = (255, 220, 120, 255) if night else (170, 215, 235, 255)
    c.rectangle((x, y, x + w, y + h), fill=CHROME, outline=INK, width=2, radius=14)
    c.rectangle((x + 2, y + h * 0.68, x + w - 2, y + h * 0.86), fill=RED)
    c.line([(x + 4, y + h * 0.68), (x + w - 4, y + h * 0.68)], fill=INK, width=1)
    for k in range(6):
        c.line([(x + 8, y + h * 0.88 + k * 2.5), (x + w - 8, y + h * 0.88 + k * 2.5)], fill=CHROME_DARK, width=0.8)
    door_w = w * 0.14
    dx = x + w * 0.62
    c.rectangle((dx, y + h * 0.22, dx + door_w, y + h), fill=glass, outline=INK, width=1.5, radius=3)
    c.line([(dx + door_w / 2, y + h * 0.22), (dx + door_w / 2, y + h)], fill=INK, width=1)
    windows = []
    n = 4
    ww = (w * 0.58 - 10) / n
    for k in range(n):
        wx = x + 8 + k * ww
        box = (wx + 2, y + h * 0.22, wx + ww - 2, y + h * 0.6)
        c.rectangle(box, fill=glass, outline=INK, width=1.5, radius=4)
        windows.append(box)
    box = (dx + door_w + 8, y + h * 0.22, x + w - 8, y + h * 0.6)
    c.rectangle(box, fill=glass, outline=INK, width=1.5, radius=4)
    windows.append(box)
    # Sign board on two posts over the roof.
    sx0, sx1 = x + w * 0.12, x + w * 0.88
    sy1 = y - 4
    sy0 = sy1 - h * 0.34
    c.rectangle((sx0 + 20, sy1 - 2, sx0 + 26, y + 4), fill=CHROME_DARK, outline=INK, width=1)
    c.rectangle((sx1 - 26, sy1 - 2, sx1 - 20, y + 4), fill=CHROME_DARK, outline=INK, width=1)
    c.rectangle((sx0, sy0, sx1, sy1), fill=RED, outline=INK, width=2, radius=8)
    c.rectangle((sx0 + 4, sy0 + 4, sx1 - 4, sy1 - 4), outline=MUSTARD, width=1.5, radius=5)
    return (sx0 + 6, sy0 + 4, sx1 - 6, sy1 - 4), windows


def counter(c, y, colour=RED):
    """The counter across the picture from y down, and its stools in front."""
    c.rectangle((-2, y, W + 2, y + 12), fill=CHROME, outline=INK, width=1.5)
    c.rectangle((-2, y + 12, W + 2, y + 62), fill=colour, outline=INK, width=1.5)
    for x in range(-10, W + 20, 30):
        c.line([(x, y + 16), (x, y + 58)], fill=RED_DARK if colour == RED else TEAL_DARK, width=1.2)
    c.rectangle((-2, y + 62, W + 2, H + 2), fill=(60, 55, 65, 255))
    for yy in range(int(y + 62), H, 14):
        for x in range(0, W, 14):
            if ((x // 14) + (yy // 14)) % 2 == 0:
                c.rectangle((x, yy, x + 14, yy + 14), fill=(235, 230, 220, 255))
    for x in range(30, W, 70):
        c.rectangle((x - 3, y + 62, x + 3, H), fill=CHROME_DARK, outline=INK, width=1)
        c.ellipse((x - 17, y + 56, x + 17, y + 70), fill=RED, outline=INK, width=1.5)


def wall_clock(c, cx, cy, r, with_hands=None):
    """A diner wall clock; hands only when asked (the office's are the screen's own)."""
    c.ellipse((cx - r - 4, cy - r - 4, cx + r + 4, cy + r + 4), fill=CHROME_DARK, outline=INK, width=1.5)
    c.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(252, 250, 240, 255), outline=INK, width=1)
    for k in range(12):
        a = k * math.pi / 6
        r0 = r * (0.72 if k % 3 == 0 else 0.8)
        c.line([(cx + r0 * math.sin(a), cy - r0 * math.cos(a)), (cx + r * 0.9 * math.sin(a), cy - r * 0.9 * math.cos(a))],
               fill=INK, width=2 if k % 3 == 0 else 1)
    if with_hands is not None:
        hours, minutes = with_hands
        for length, turns, width in ((0.5, hours / 12.0, 3), (0.75, minutes / 60.0, 2)):
            a = turns * 2 * math.pi
            c.line([(cx, cy), (cx + r * length * math.sin(a), cy - r * length * math.cos(a))], fill=INK, width=width)
        c.ellipse((cx - 2.5, cy - 2.5, cx + 2.5, cy + 2.5), fill=RED)


def window_wall(c, y0, y1, colour, frames=(10, 165, 320), width=145):
    for x in frames:
        c.rectangle((x - 5, y0 - 5, x + width + 5, y1 + 5), fill=CHROME, outline=INK, width=1.5, radius=4)
        c.rectangle((x, y0, x + width, y1), fill=colour, outline=INK, width=1)


def robot(c, img_later, cx, bottom, height):
    """The serving robot: a chrome can on a wheel with arms; its face is the robot glyph,
    laid on later (returns where)."""
    body_w = height * 0.5
    top = bottom - height
    c.ellipse((cx - body_w * 0.35, bottom - height * 0.18, cx + body_w * 0.35, bottom), fill=INK)
    c.rectangle((cx - body_w / 2, top + height * 0.42, cx + body_w / 2, bottom - height * 0.12), fill=CHROME,
                outline=INK, width=1.5, radius=8)
    c.rectangle((cx - body_w * 0.3, top + height * 0.52, cx + body_w * 0.3, top + height * 0.7), fill=TEAL,
                outline=INK, width=1, radius=3)
    for side in (-1, 1):
        c.line([(cx + side * body_w / 2, top + height * 0.5), (cx + side * body_w * 0.95, top + height * 0.62),
                (cx + side * body_w * 1.05, top + height * 0.48)], fill=CHROME_DARK, width=3)
    img_later.append(("\U0001F916", cx, top + height * 0.46, height * 0.46))


# ---- the eight panels

def panel_diner_morning():
    c = Canvas(W, H, (250, 236, 205, 255))
    # The sunrise through the windows: sky, a low sun at the left, the town's roofs.
    c.image.paste(vertical_gradient(W * 4, 110 * 4, (255, 170, 120, 255), (255, 236, 190, 255)), (0, 40 * 4))
    c.ellipse((55, 62, 125, 132), fill=(255, 220, 110, 255))
    for x, h in ((10, 20), (60, 30), (120, 16), (165, 26), (215, 34), (270, 18), (320, 28), (380, 22), (430, 32)):
        c.rectangle((x, 150 - h, x + 44, 150), fill=(205, 140, 130, 255))
    c.rectangle((0, 0, W, 35), fill=(250, 236, 205, 255))
    c.rectangle((0, 155, W, 205), fill=(250, 236, 205, 255))
    for x0, x1 in ((0, 5), (155, 165), (310, 320), (465, W)):
        c.rectangle((x0, 35, x1, 155), fill=(250, 236, 205, 255))
    for x in (5, 160, 315):
        c.rectangle((x, 35, x + 155, 155), outline=CHROME, width=5)
        c.rectangle((x - 1, 34, x + 156, 156), outline=INK, width=1.5)
        c.line([(x + 77, 35), (x + 77, 155)], fill=CHROME, width=3)
    c.rectangle((0, 160, W, 170), fill=TEAL, outline=INK, width=1)
    counter(c, 205)
    later = []
    robot(c, later, 215, 205, 110)
    img = c.result()
    for glyph, x, y, h in later:
        put(img, glyph, x, y, h)
    put(img, "\u2615", 330, 206, 34)
    put(img, "\u2615", 365, 206, 26)
    put(img, "\U0001F95E", 420, 207, 30)
    put(img, "\U0001F373", 290, 207, 24)
    # The first customers at the counter, under the bubble that speaks for them.
    put(img, "\U0001F9CD", 95, 300, 110)
    put(img, "\U0001F6B6\u200D\u2640\uFE0F", 140, 305, 112)
    caption_shade(img)
    return img


def panel_diner_street():
    img = Image.new("RGBA", (W, H))
    sky(img, (120, 190, 240), (215, 240, 255))
    c = Canvas(W, H)
    clouds(c, [(70, 70, 22), (210, 45, 16), (400, 80, 20)])
    # Street: pavement, road.
    c.rectangle((0, 250, W, 275), fill=(205, 200, 190, 255), outline=INK, width=1)
    c.rectangle((0, 275, W, H), fill=(70, 70, 80, 255))
    for x in range(10, W, 60):
        c.rectangle((x, 294, x + 30, 298), fill=(240, 230, 200, 255))
    # The second diner on the right.
    sign, windows = diner_front(c, 190, 140, 270, 112)
    c.ellipse((20, 140, 90, 215), fill=(80, 160, 80, 255), outline=INK, width=1.5)
    c.rectangle((50, 205, 60, 252), fill=WOOD, outline=INK, width=1)
    img.alpha_composite(c.result())
    sign_text(img, sign, "Frittoruza")
    for (x0, y0, x1, y1), glyph in zip(windows, ["\U0001F469", "\U0001F474", "\U0001F467", "\U0001F468", "\U0001F916"]):
        put(img, glyph, (x0 + x1) / 2, y1 - 1, (y1 - y0) * 0.7)
    # Regulars bringing their friends along the pavement.
    put(img, "\U0001F46B", 120, 268, 62)
    put(img, "\U0001F46D", 185, 266, 58)
    put(img, "\U0001F6B6", 70, 262, 56)
    put(img, "\U0001F9CD\u200D\u2642\uFE0F", 455, 262, 66)
    caption_shade(img)
    return img


def panel_diner_lunch():
    c = Canvas(W, H, (255, 244, 220, 255))
    for x in range(0, W, 24):
        c.rectangle((x, 120, x + 12, 190), fill=(245, 225, 190, 255))
    c.rectangle((0, 110, W, 120), fill=RED, outline=INK, width=1)
    window_wall(c, 30, 100, (150, 205, 245, 255), frames=(20, 175), width=130)
    wall_clock(c, 400, 64, 34, with_hands=(12, 0))
    # A menu board with pictures of the dishes.
    c.rectangle((330, 122, 460, 190), fill=(45, 45, 50, 255), outline=CHROME_DARK, width=3, radius=4)
    counter(c, 200, colour=TEAL)
    img = c.result()
    for k, glyph in enumerate(["\U0001F354", "\U0001F35F", "\U0001F964"]):
        put(img, glyph, 355 + k * 42, 182, 30)
    put(img, "\U0001F354", 60, 202, 28)
    put(img, "\U0001F35F", 110, 202, 28)
    put(img, "\U0001F964", 160, 202, 26)
    put(img, "\U0001F355", 210, 203, 26)
    # The lunch crowd along the counter, two of them talking under the bubble.
    for x, glyph in ((40, "\U0001F469"), (100, "\U0001F468"), (160, "\U0001F9D1"), (220, "\U0001F474"),
                     (280, "\U0001F466"), (360, "\U0001F467"), (430, "\U0001F475")):
        put(img, glyph, x, 318, 56 if x in (280, 360) else 50)
    caption_shade(img)
    return img


def panel_diner_harbour():
    img = Image.new("RGBA", (W, H))
    sky(img, (250, 140, 110), (255, 215, 150))
    c = Canvas(W, H)
    c.ellipse((330, 150, 410, 230), fill=(255, 230, 120, 255))
    c.rectangle((0, 190, W, H), fill=(40, 110, 150, 255))
    for y in range(198, H, 12):
        for x in range((y * 7) % 40, W, 40):
            c.line([(x, y), (x + 18, y)], fill=(120, 180, 210, 255), width=1.2)
    # The pier and the third diner on it.
    c.rectangle((0, 232, 250, 246), fill=WOOD, outline=INK, width=1.5)
    for x in range(10, 250, 30):
        c.rectangle((x, 246, x + 7, H), fill=(120, 75, 40, 255), outline=INK, width=1)
    sign, windows = diner_front(c, 10, 130, 210, 102)
    c.line([(236, 150), (236, 232)], fill=CHROME_DARK, width=3)
    c.ellipse((229, 140, 243, 154), fill=(255, 240, 170, 255), outline=INK, width=1)
    img.alpha_composite(c.result())
    sign_text(img, sign, "Boardwalk Grill")
    for (x0, y0, x1, y1), glyph in zip(windows, ["\U0001F475", "\U0001F468", "\U0001F469", "\U0001F9D1", "\U0001F474"]):
        put(img, glyph, (x0 + x1) / 2, y1 - 1, (y1 - y0) * 0.7)
    put(img, "\u26F5", 300, 222, 58)
    put(img, "\u26F5", 430, 210, 38)
    put(img, "\U0001F6E5", 360, 262, 40)
    put(img, "\U0001F54A", 300, 90, 20)
    put(img, "\U0001F54A", 340, 70, 16)
    put(img, "\U0001F9CD", 190, 234, 60)
    caption_shade(img)
    return img


def panel_office():
    c = Canvas(W, H, (205, 215, 225, 255))
    for x in range(0, W, 32):
        c.line([(x, 0), (x, 220)], fill=(190, 200, 212, 255), width=1)
    c.rectangle((0, 220, W, H), fill=(150, 120, 95, 255))
    for y in range(232, H, 16):
        c.line([(0, y), (W, y)], fill=(130, 100, 80, 255), width=1)
    wall_clock(c, STORY_CLOCK_CENTRE[0], STORY_CLOCK_CENTRE[1], 30)
    # Blueprint of the robot pinned at the left, a desk with the new menus.
    c.rectangle((30, 60, 140, 140), fill=(60, 110, 190, 255), outline=INK, width=1.5)
    for k in range(4):
        c.line([(40, 75 + k * 16), (130, 75 + k * 16)], fill=(170, 200, 240, 255), width=0.8)
    c.ellipse((65, 80, 105, 120), outline=(220, 235, 255, 255), width=1.5)
    c.rectangle((390, 80, 460, 190), fill=(240, 235, 225, 255), outline=INK, width=1.5, radius=2)
    for k in range(6):
        c.line([(398, 96 + k * 14), (452, 96 + k * 14)], fill=(170, 160, 150, 255), width=1.5)
    c.rectangle((12, 205, 190, 220), fill=WOOD, outline=INK, width=1.5)
    c.rectangle((24, 220, 34, 300), fill=(120, 75, 40, 255), outline=INK, width=1)
    c.rectangle((168, 220, 178, 300), fill=(120, 75, 40, 255), outline=INK, width=1)
    # The robot on its polishing stand.
    c.ellipse((220, 270, 370, 300), fill=CHROME_DARK, outline=INK, width=1.5)
    c.rectangle((235, 262, 355, 282), fill=CHROME, outline=INK, width=1.5, radius=4)
    later = []
    robot(c, later, 295, 268, 170)
    img = c.result()
    for glyph, x, y, h in later:
        put(img, glyph, x, y, h)
    put(img, "\U0001F4CB", 70, 206, 30)
    put(img, "\u2615", 140, 206, 24)
    put(img, "\u2728", 360, 150, 28)
    put(img, "\u2728", 235, 200, 20)
    put(img, "\U0001F9F9", 410, 300, 60)
    caption_shade(img)
    return img


def panel_diner_town():
    img = Image.new("RGBA", (W, H))
    sky(img, (130, 195, 240), (225, 240, 250))
    c = Canvas(W, H)
    clouds(c, [(380, 40, 18), (90, 60, 14)])
    # A row of shops, the diner with the critic's window in the middle.
    for x, w, h, col in ((0, 90, 150, (230, 170, 120, 255)), (300, 80, 170, (150, 190, 170, 255)),
                         (385, 90, 140, (210, 150, 170, 255))):
        c.rectangle((x, 230 - h, x + w, 230), fill=col, outline=INK, width=1.5)
        for wy in range(int(240 - h), 200, 34):
            for wx in range(x + 12, x + w - 20, 30):
                c.rectangle((wx, wy, wx + 16, wy + 20), fill=(200, 225, 240, 255), outline=INK, width=1)
    sign, windows = diner_front(c, 95, 128, 200, 102)
    c.rectangle((0, 230, W, 250), fill=(205, 200, 190, 255), outline=INK, width=1)
    c.rectangle((0, 250, W, H), fill=(75, 75, 85, 255))
    for x in range(0, W, 60):
        c.rectangle((x, 282, x + 30, 286), fill=(240, 230, 200, 255))
    for x in (20, 455):
        c.rectangle((x - 2, 150, x + 2, 232), fill=INK)
        c.ellipse((x - 8, 140, x + 8, 154), fill=MUSTARD, outline=INK, width=1)
    later = []
    robot(c, later, 370, 275, 80)
    img.alpha_composite(c.result())
    sign_text(img, sign, "Frittoruza")
    for (x0, y0, x1, y1), glyph in zip(windows, ["\U0001F9D0", "\U0001F469", "\U0001F468", "\U0001F467", "\U0001F474"]):
        put(img, glyph, (x0 + x1) / 2, y1 - 1, (y1 - y0) * 0.75)
    for glyph, x, y, h in later:
        put(img, glyph, x, y, h)
    put(img, "\U0001F333", 250, 240, 60)
    put(img, "\U0001F6B6", 40, 248, 50)
    put(img, "\U0001F46B", 440, 250, 48)
    caption_shade(img)
    return img


def panel_diner_queue():
    img = Image.new("RGBA", (W, H))
    sky(img, (110, 180, 240), (210, 235, 250))
    c = Canvas(W, H)
    clouds(c, [(150, 40, 16)])
    sign, windows = diner_front(c, 300, 95, 170, 95)
    c.rectangle((0, 190, W, 210), fill=(205, 200, 190, 255), outline=INK, width=1)
    c.rectangle((0, 210, W, 235), fill=(75, 75, 85, 255))
    c.rectangle((0, 235, W, H), fill=(215, 210, 200, 255), outline=INK, width=1)
    for x in range(0, W, 40):
        c.line([(x, 235), (x - 20, H)], fill=(190, 185, 175, 255), width=1)
    img.alpha_composite(c.result())
    sign_text(img, sign, "Frittoruza")
    for (x0, y0, x1, y1), glyph in zip(windows, ["\U0001F468", "\U0001F469", "\U0001F9D1", "\U0001F467", "\U0001F474"]):
        put(img, glyph, (x0 + x1) / 2, y1 - 1, (y1 - y0) * 0.7)
    # The queue from the door along the street, and round the corner in front.
    people = ["\U0001F9CD", "\U0001F6B6\u200D\u2640\uFE0F", "\U0001F9CD\u200D\u2642\uFE0F", "\U0001F6B6",
              "\U0001F9CD\u200D\u2640\uFE0F", "\U0001F6B6\u200D\u2642\uFE0F"]
    for k, x in enumerate(range(385, 10, -33)):
        put(img, people[k % len(people)], x, 200 + (k % 2) * 3, 66)
    for k, x in enumerate(range(20, 200, 34)):
        put(img, people[(k + 3) % len(people)], x, 316, 74)
    put(img, "\U0001F46B", 230, 318, 70)
    caption_shade(img)
    return img


def panel_diner_night():
    img = Image.new("RGBA", (W, H))
    sky(img, (15, 15, 50), (60, 40, 100))
    c = Canvas(W, H)
    for k in range(40):
        x, y = (k * 97) % W, 50 + (k * 53) % 120
        r = 0.8 + (k % 3) * 0.5
        c.ellipse((x - r, y - r, x + r, y + r), fill=(255, 255, 230, 255))
    c.ellipse((395, 55, 445, 105), fill=(250, 245, 210, 255))
    c.ellipse((408, 50, 456, 98), fill=(25, 20, 60, 255))
    # The light in the sky.
    c.ellipse((110, 62, 150, 78), fill=(200, 255, 220, 140))
    c.ellipse((122, 64, 138, 74), fill=(240, 255, 240, 255))
    sign, windows = diner_front(c, 70, 150, 330, 110, night=True)
    c.rectangle((0, 262, W, H), fill=(45, 45, 60, 255))
    for x in range(0, W, 60):
        c.rectangle((x, 292, x + 30, 296), fill=(200, 190, 150, 255))
    c.polygon([(290, 262), (340, 262), (380, H), (270, H)], fill=(110, 95, 60, 150))
    img.alpha_composite(c.result())
    sign_text(img, sign, "Frittoruza", colour=(255, 240, 250, 255), outline=(200, 30, 90, 255),
              glow=(255, 60, 150, 255))
    for (x0, y0, x1, y1), glyph in zip(windows, ["\U0001F474", "\U0001F469", "\U0001F468", "\U0001F916", "\U0001F9D1"]):
        put(img, glyph, (x0 + x1) / 2, y1 - 1, (y1 - y0) * 0.7)
    put(img, "\U0001F6B6", 440, 270, 54)
    caption_shade(img, alpha=90)
    return img


PANELS = {"diner_morning.png": panel_diner_morning, "diner_street.png": panel_diner_street,
          "diner_lunch.png": panel_diner_lunch, "diner_harbour.png": panel_diner_harbour,
          "frittobot_office.png": panel_office, "diner_town.png": panel_diner_town,
          "diner_queue.png": panel_diner_queue, "diner_night.png": panel_diner_night}
STORY_PICTURES = list(PANELS)


def write_story_pictures(out_dir, names=STORY_PICTURES):
    folder = os.path.join(out_dir, "images", "story")
    os.makedirs(folder, exist_ok=True)
    for name in names:
        PANELS[name]().convert("RGB").save(os.path.join(folder, name), optimize=False)


# ---- the story screen's bubbles and clock hands

def speech_bubble(w, h):
    """The bubble box, drawn by thirds: white, round corners, ink rim."""
    c = Canvas(w, h)
    c.rectangle((1, 1, w - 1, h - 1), fill=WHITE, outline=INK, width=2, radius=w / 3 - 2)
    return c.result()


def bubble_pointer(direction, w, h):
    """A bubble's tail; the screen overlaps it with the box by 8 px on the box's side (7 for
    the upward one), so that side is white without a rim."""
    c = Canvas(w, h)
    if direction == "DOWN":
        pts = [(w * 0.15, 0), (w * 0.75, 0), (w * 0.45, h - 1)]
        c.polygon(pts, fill=WHITE, outline=INK, width=2)
        c.rectangle((w * 0.15 + 1.5, 0, w * 0.75 - 1.5, 7), fill=WHITE)
    elif direction == "UP":
        pts = [(w * 0.15, h), (w * 0.75, h), (w * 0.45, 1)]
        c.polygon(pts, fill=WHITE, outline=INK, width=2)
        c.rectangle((w * 0.15 + 1.5, h - 6, w * 0.75 - 1.5, h), fill=WHITE)
    elif direction == "LEFT":
        pts = [(w, h * 0.15), (w, h * 0.8), (1, h * 0.55)]
        c.polygon(pts, fill=WHITE, outline=INK, width=2)
        c.rectangle((w - 8, h * 0.15 + 1.5, w, h * 0.8 - 1.5), fill=WHITE)
    else:
        pts = [(0, h * 0.15), (0, h * 0.8), (w - 1, h * 0.55)]
        c.polygon(pts, fill=WHITE, outline=INK, width=2)
        c.rectangle((0, h * 0.15 + 1.5, 8, h * 0.8 - 1.5), fill=WHITE)
    return c.result()


def clock_hand(w, h):
    """A hand pointing up from the middle of its bottom edge (where the screen turns it)."""
    c = Canvas(w, h)
    c.polygon([(w / 2 - w * 0.45, h), (w / 2 - w * 0.2, 1), (w / 2 + w * 0.2, 1), (w / 2 + w * 0.45, h)], fill=INK)
    return c.result()


# ---- the story's end: the visitors' saucer

def space(w, h):
    """Stars and planets that repeat across the width (the screen scrolls two copies side by
    side, 1 px overlapped)."""
    img = Image.new("RGBA", (w, h), (10, 8, 35, 255))
    sky(img, (8, 6, 30), (40, 20, 70))
    c = Canvas(w, h)
    period = w - 1
    rand = random.Random(475)  # the same sky every run
    for k in range(90):
        x, y = rand.uniform(0, period), rand.uniform(0, h)
        r = rand.choice((0.6, 0.8, 1.0, 1.4))
        for dx in (-period, 0, period):
            c.ellipse((x + dx - r, y - r, x + dx + r, y + r), fill=(255, 255, 240, 255))
    for x, y, r, col in ((110, 70, 26, (230, 140, 80, 255)), (330, 150, 16, (120, 200, 230, 255))):
        c.ellipse((x - r, y - r, x + r, y + r), fill=col)
        c.ellipse((x - r * 0.6, y - r * 0.7, x + r * 0.1, y - r * 0.1), fill=tuple(min(255, v + 40) for v in col[:3]) + (255,))
    c.ellipse((90, 64, 130, 76), outline=(255, 220, 170, 255), width=2)
    img.alpha_composite(c.result())
    put(img, "\U0001F30D", 250, 230, 46)
    return img


def alien(c, cx, eye_y, skin, height):
    """A round-headed visitor whose eyes (drawn by the screen) sit at eye_y; no eyes here."""
    dark = tuple(max(0, v - 60) for v in skin) + (255,)
    sk = skin + (255,)
    c.rectangle((cx - 34, eye_y + 40, cx + 34, eye_y + 40 + height), fill=(150, 160, 180, 255), outline=INK,
                width=2, radius=20)
    c.rectangle((cx - 8, eye_y + 34, cx + 8, eye_y + 48), fill=sk, outline=INK, width=1.5)
    c.line([(cx - 16, eye_y - 26), (cx - 26, eye_y - 50)], fill=dark, width=2.5)
    c.line([(cx + 16, eye_y - 26), (cx + 26, eye_y - 50)], fill=dark, width=2.5)
    c.ellipse((cx - 31, eye_y - 56, cx - 21, eye_y - 46), fill=MUSTARD, outline=INK, width=1)
    c.ellipse((cx + 21, eye_y - 56, cx + 31, eye_y - 46), fill=MUSTARD, outline=INK, width=1)
    c.ellipse((cx - 44, eye_y - 36, cx + 44, eye_y + 42), fill=sk, outline=INK, width=2)
    c.ellipse((cx - 30, eye_y - 30, cx - 6, eye_y - 18), fill=tuple(min(255, v + 50) for v in skin) + (255,))
    c.pieslice((cx - 14, eye_y + 14, cx + 14, eye_y + 32), 0, 180, fill=(90, 20, 40, 255), outline=INK, width=1.5)


def storyend_background(w, h):
    """The saucer's cabin: a wide window on space (left clear for it) over a console, and the
    three visitors in front of it."""
    wall = Image.new("RGBA", (w, h), (120, 130, 150, 255))
    hole = Image.new("L", (w * 4, h * 4), 255)
    ImageDraw.Draw(hole).rounded_rectangle((20 * 4, 30 * 4, (w - 20) * 4, 215 * 4), radius=60 * 4, fill=0)
    wall.putalpha(hole.resize((w, h), Image.LANCZOS))
    c = Canvas(w, h)
    c.rectangle((20, 30, w - 20, 215), outline=CHROME, width=6, radius=60)
    c.rectangle((16, 26, w - 16, 219), outline=INK, width=2, radius=64)
    for x in range(40, w, 60):
        c.ellipse((x - 3, 10, x + 3, 16), fill=(120, 255, 160, 255), outline=INK, width=0.8)
    for key, (ex, ey) in ALIEN_EYES.items():
        alien(c, ex + 30, ey + 12, ALIEN_SKIN[key], 120)
    # Console along the bottom with its lamps.
    c.rectangle((-2, 240, w + 2, h + 2), fill=(70, 80, 105, 255), outline=INK, width=2)
    c.rectangle((-2, 232, w + 2, 244), fill=CHROME, outline=INK, width=1.5)
    for k, x in enumerate(range(30, w, 34)):
        col = [(255, 90, 90, 255), (120, 255, 160, 255), (255, 220, 90, 255)][k % 3]
        c.ellipse((x - 5, 258, x + 5, 268), fill=col, outline=INK, width=1)
    img = wall
    img.alpha_composite(c.result())
    # The open eyes are the scene's own: the screen plays the blinks over them now and then
    # and draws nothing between blinks.
    for key, xy in ALIEN_EYES.items():
        img.alpha_composite(alien_eyes(key, EYES_LAYOUT).crop((0, 0, EYES_LAYOUT.cel_width, EYES_LAYOUT.cel_height)), xy)
    put(img, "\U0001F368", 430, 300, 40)
    put(img, "\U0001F366", 46, 300, 40)
    return img


def alien_eyes(key, layout):
    """Three cels of one visitor's eyes: open, half shut, shut (the screen plays them forth and
    back now and then over the open eyes of the scene)."""
    w, h = layout.cel_width, layout.cel_height
    skin = ALIEN_SKIN[key]
    lid = tuple(max(0, v - 25) for v in skin) + (255,)
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    for k in range(layout.cols):
        c = Canvas(w, h)
        for ex in (w * 0.27, w * 0.73):
            box = (ex - 12, 1, ex + 12, h - 1)
            c.ellipse(box, fill=WHITE, outline=INK, width=1.5)
            if k < 2:
                c.ellipse((ex - 6, h / 2 - 5, ex + 4, h / 2 + 7), fill=INK)
                c.ellipse((ex - 4, h / 2 - 3, ex - 1, h / 2), fill=WHITE)
            shut = [0, 0.55, 1.0][k]
            if shut:
                c.pieslice(box, 180, 360, fill=lid, outline=INK, width=1.5) if shut < 1 else \
                    c.ellipse(box, fill=lid, outline=INK, width=1.5)
                if shut >= 1:
                    c.line([(ex - 10, h / 2 + 2), (ex + 10, h / 2 + 2)], fill=INK, width=1.5)
        out.alpha_composite(c.result(), (k * w, 0))
    return out


def alien_mouth(key, w, h):
    c = Canvas(w, h)
    c.pieslice((2, -h + 2, w - 2, h - 2), 0, 180, fill=(90, 20, 40, 255), outline=INK, width=1.5)
    c.ellipse((w * 0.35, h * 0.45, w * 0.65, h * 0.9), fill=(230, 90, 110, 255))
    return c.result()


def saucer_window(w, h):
    """A round porthole looking down on the diner town at night."""
    c = Canvas(w, h)
    c.ellipse((1, 1, w - 1, h - 1), fill=CHROME, outline=INK, width=2)
    c.ellipse((8, 8, w - 8, h - 8), fill=(20, 25, 60, 255), outline=INK, width=1.5)
    for k in range(10):
        x = 20 + (k * 23) % (w - 40)
        y = h * 0.55 + (k * 13) % (h * 0.25)
        c.rectangle((x, y, x + 3, y + 3), fill=(255, 220, 120, 255))
    img = c.result()
    put(img, "\U0001F30D", w / 2, h * 0.5, h * 0.3)
    return img


def credit_aliens(w, h, wave):
    img = Image.new("RGBA", (w, h))
    sky(img, (15, 10, 45), (60, 35, 95))
    c = Canvas(w, h)
    for k in range(25):
        x, y = (k * 61) % w, (k * 29) % (h // 2)
        c.ellipse((x - 1, y - 1, x + 1, y + 1), fill=(255, 255, 230, 255))
    for k, key in enumerate(("LEFT", "CENTER", "RIGHT")):
        cx = w * (0.2 + 0.3 * k)
        s = 0.62
        skin = ALIEN_SKIN[key] + (255,)
        ey = 66 + (k % 2) * 6
        c.rectangle((cx - 24, ey + 28, cx + 24, h + 10), fill=(150, 160, 180, 255), outline=INK, width=1.5, radius=12)
        c.line([(cx - 10, ey - 18), (cx - 17, ey - 34)], fill=INK, width=2)
        c.line([(cx + 10, ey - 18), (cx + 17, ey - 34)], fill=INK, width=2)
        c.ellipse((cx - 21, ey - 38, cx - 13, ey - 30), fill=MUSTARD, outline=INK, width=1)
        c.ellipse((cx + 13, ey - 38, cx + 21, ey - 30), fill=MUSTARD, outline=INK, width=1)
        c.ellipse((cx - 30, ey - 25, cx + 30, ey + 30), fill=skin, outline=INK, width=1.5)
        for ex in (cx - 11, cx + 11):
            c.ellipse((ex - 8 * s * 1.4, ey - 8, ex + 8 * s * 1.4, ey + 8), fill=WHITE, outline=INK, width=1)
            c.ellipse((ex - 3.5, ey - 3, ex + 3.5, ey + 5), fill=INK)
        c.pieslice((cx - 9, ey + 8, cx + 9, ey + 22), 0, 180, fill=(90, 20, 40, 255), outline=INK, width=1)
        if wave and k != 1:
            side = -1 if k == 0 else 1
            c.line([(cx + side * 22, ey + 40), (cx + side * 38, ey + 14)], fill=skin, width=6)
            c.ellipse((cx + side * 38 - 6, ey + 6, cx + side * 38 + 6, ey + 18), fill=skin, outline=INK, width=1)
    img.alpha_composite(c.result())
    put(img, "\U0001F368" if wave else "\U0001F95E", w * 0.5, h - 4, 34)
    return img


def draw(name, layout):
    n = name[len("IMAGE_"):]
    w, h = layout.width, layout.height
    if n == "STORY_SPEECHBUBBLE":
        return speech_bubble(w, h)
    if n.startswith("STORY_SPEECHBUBBLE_POINTER_"):
        return bubble_pointer(n.rsplit("_", 1)[1], w, h)
    if n.startswith("STORY_CLOCK_"):
        return clock_hand(w, h)
    if n == "STORYEND_BACKGROUND":
        return storyend_background(w, h)
    if n == "STORYEND_SPACE":
        return space(w, h)
    m = re.fullmatch(r"STORYEND_ALIEN_(LEFT|CENTER|RIGHT)_EYES", n)
    if m:
        return alien_eyes(m.group(1), layout)
    m = re.fullmatch(r"STORYEND_ALIEN_(LEFT|CENTER|RIGHT)_MOUTH", n)
    if m:
        return alien_mouth(m.group(1), w, h)
    if n == "STORYEND_SAUCERWINDOW":
        return saucer_window(w, h)
    if n == "STORYEND_CREDIT_ALIENS":
        return credit_aliens(w, h, False)
    if n == "STORYEND_CREDIT_ALIENS_2":
        return credit_aliens(w, h, True)
    raise ValueError("no drawing for " + name)
