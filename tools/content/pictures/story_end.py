"""The story's end, aboard the visitors' saucer: its cabin with the three visitors, the space
scrolling past its window, their eyes and mouths that the screen plays, the porthole on the
town and the credits' waving visitors.

The visitors have no eyes in the cabin's picture: the screen plays their blinking at
ALIEN_EYES."""
import random
import re

from PIL import Image, ImageDraw

from art import CHROME, CLEAR, INK, MUSTARD, WHITE, Canvas
from pictures.story_kit import put, sky

NAMES = re.compile(r"IMAGE_STORYEND_.*")

# Where the screen plays each visitor's eyes (left, centre, right), 60 x 24 each.
ALIEN_EYES = {"LEFT": (70, 103), "CENTER": (207, 119), "RIGHT": (344, 109)}
ALIEN_SKIN = {"LEFT": (120, 205, 95), "CENTER": (175, 125, 215), "RIGHT": (90, 190, 225)}


class _EyesLayout:
    cel_width, cel_height, cols, rows = 60, 24, 3, 1
    width, height = 180, 24


EYES_LAYOUT = _EyesLayout()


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
    n = name[len("IMAGE_STORYEND_"):]
    w, h = layout.width, layout.height
    if n == "BACKGROUND":
        return storyend_background(w, h)
    if n == "SPACE":
        return space(w, h)
    m = re.fullmatch(r"ALIEN_(LEFT|CENTER|RIGHT)_EYES", n)
    if m:
        return alien_eyes(m.group(1), layout)
    m = re.fullmatch(r"ALIEN_(LEFT|CENTER|RIGHT)_MOUTH", n)
    if m:
        return alien_mouth(m.group(1), w, h)
    if n == "SAUCERWINDOW":
        return saucer_window(w, h)
    if n == "CREDIT_ALIENS":
        return credit_aliens(w, h, False)
    if n == "CREDIT_ALIENS_2":
        return credit_aliens(w, h, True)
    raise ValueError("no drawing for " + name)
