"""The story: its panel pictures under images/story/, the speech bubbles and clock hands of the
story screen and the story's end in space.

The people in the panels are the game's own customers and the robot is the serving robot, drawn
as the kitchen draws them. Where the story screen draws over a picture decides what the picture
leaves free: captions are written in white at its top or bottom (each panel lays a dark band
under the captions the story gives it), the speech bubbles stand where
the story file puts them with their pointers aimed at a speaker drawn there, the office's wall
clock has no hands (the screen turns its own about (324, 43) of the picture), and the end scene's
aliens have no eyes (the screen plays their blinking at fixed places). The credits show crops
of some panels (the rectangles in the string table), which each panel fills with something."""
import math
import os
import random
import re
from xml.etree import ElementTree

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from art import (CHROME, CHROME_DARK, CLEAR, CREAM, INK, MUSTARD, RED, RED_DARK, TEAL, TEAL_DARK, WHITE, WOOD,
                 Canvas, emoji, vertical_gradient)
from catalogue import CONTENT_DIR
from drawing import display_font
from pictures.customers import CEL_HEIGHT, cel_width_of, draw_figure, person_for, portrait
from pictures.robot import draw_robot, robot_head_picture

NAMES = re.compile(r"IMAGE_STORY.*")

W, H = 475, 318
STORY_CLOCK_CENTRE = (324, 43)
# The end scene: where the screen plays each alien's eyes (left, centre, right), 60 x 24 each.
ALIEN_EYES = {"LEFT": (70, 103), "CENTER": (207, 119), "RIGHT": (344, 109)}
ALIEN_SKIN = {"LEFT": (120, 205, 95), "CENTER": (175, 125, 215), "RIGHT": (90, 190, 225)}
SPACE_SIZE = (475, 260)
HELLO = ("smile", "down", 0)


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
    size = int((y1 - y0) * 0.75)
    while size > 6 and display_font(size).getlength(text) > x1 - x0 - 8:
        size -= 1
    d = ImageDraw.Draw(img)
    if glow:
        g = Image.new("RGBA", img.size, CLEAR)
        ImageDraw.Draw(g).text(((x0 + x1) / 2, (y0 + y1) / 2), text, font=display_font(size), fill=glow, anchor="mm",
                               stroke_width=3, stroke_fill=glow)
        img.alpha_composite(g.filter(ImageFilter.GaussianBlur(4)))
    d.text(((x0 + x1) / 2, (y0 + y1) / 2), text, font=display_font(size), fill=colour, anchor="mm",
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


def robot(img, cx, cy, r, look=0.0, face="calm"):
    """The serving robot, hovering with its shell's centre at (cx, cy)."""
    c = Canvas(W, H)
    draw_robot(c, cx, cy, r, look, face)
    img.alpha_composite(c.result())


_figures = {}


def figure(kind, pose):
    """A customer's whole cel in a pose, as the kitchen shows it."""
    key = (kind, pose)
    if key not in _figures:
        c = Canvas(cel_width_of(kind), CEL_HEIGHT)
        draw_figure(c, kind, pose)
        _figures[key] = c.result()
    return _figures[key]


def customer(img, kind, x, top, height, pose=HELLO, flip=False, cut=H):
    """A customer from the head down, the top of the head at y = top and the head centred on x,
    the cel scaled to height, cut off at y = cut. Customers are busts: something in front of
    them (a counter, a hedge, a rail) or the panel's edge hides where the bust ends."""
    cel = figure(kind, pose)
    scale = height / CEL_HEIGHT
    pic = cel.resize((max(1, round(cel.width * scale)), max(1, round(cel.height * scale))), Image.LANCZOS)
    head_x = person_for(kind, 0).cx * scale
    if flip:
        pic = pic.transpose(Image.FLIP_LEFT_RIGHT)
        head_x = pic.width - head_x
    box = pic.getbbox() or (0, 0, 0, 0)
    y = round(top - box[1])
    pic = pic.crop((0, 0, pic.width, max(1, min(pic.height, cut - y))))
    img.alpha_composite(pic, (round(x - head_x), y))


def window_faces(img, windows, kinds):
    """Customers seen through the windows, head and shoulders, the sill hiding the rest."""
    for (x0, y0, x1, y1), kind in zip(windows, kinds):
        bx0, by0, bx1, by1 = (round(v) for v in (x0 + 2, y0 + 2, x1 - 2, y1 - 2))
        w, h = bx1 - bx0, by1 - by0
        if kind == "ROBOT":
            pic = robot_head_picture(w, round(h * 0.95))
            img.alpha_composite(pic, (bx0, by1 - pic.height))
            continue
        size = round(h * 0.95)
        pic = portrait(kind, size, size)
        glass = Image.new("RGBA", (w, h), CLEAR)
        glass.alpha_composite(pic, ((w - size) // 2, round(h * 0.2)))
        img.alpha_composite(glass, (bx0, by0))


def hedge(c, x0, x1, top, bottom, colour=(80, 150, 80, 255)):
    """A low clipped hedge in a planter: what the passers-by stand behind."""
    c.rectangle((x0, top + (bottom - top) * 0.55, x1, bottom), fill=WOOD, outline=INK, width=1.5, radius=2)
    for x in range(int(x0) + 4, int(x1) - 2, 14):
        c.ellipse((x - 9, top, x + 11, top + (bottom - top) * 0.75), fill=colour, outline=INK, width=1.2)
    c.rectangle((x0 + 1, top + (bottom - top) * 0.45, x1 - 1, top + (bottom - top) * 0.7), fill=colour)
    c.rectangle((x0, top + (bottom - top) * 0.7, x1, bottom), fill=WOOD, outline=INK, width=1.5, radius=2)


def railing(c, x0, x1, top, bottom, colour=CHROME):
    c.rectangle((x0, top, x1, bottom), fill=(255, 255, 255, 60), outline=None)
    for x in range(int(x0), int(x1) + 1, 16):
        c.rectangle((x - 1.5, top, x + 1.5, bottom), fill=colour, outline=INK, width=0.8)
    c.rectangle((x0 - 2, top - 3, x1 + 2, top + 2), fill=colour, outline=INK, width=1.2, radius=2)
    c.rectangle((x0 - 2, bottom - 4, x1 + 2, bottom), fill=colour, outline=INK, width=1.2, radius=2)


def layer():
    return Canvas(W, H)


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
    img = c.result()
    # The serving robot flying in front of the windows, clear of both bubbles: the first
    # one speaks for it from its right, the second stands under it.
    robot(img, 198, 64, 26, look=0.4)
    put(img, "\u2615", 330, 206, 34)
    put(img, "\u2615", 365, 206, 26)
    put(img, "\U0001F95E", 420, 207, 30)
    put(img, "\U0001F373", 290, 207, 24)
    # The first customers in front of the counter, as the kitchen sees them; the one in a
    # hurry speaks from under the bubble.
    customer(img, "COWGIRL", 58, 176, 150, pose=("smile", "hips", 0))
    customer(img, "BIZDUDE", 128, 166, 160, pose=("talk", "finger", 0))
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
    # The second diner on the right, its sign below the bubble that asks for a table.
    sign, windows = diner_front(c, 190, 160, 270, 92)
    c.ellipse((20, 140, 90, 215), fill=(80, 160, 80, 255), outline=INK, width=1.5)
    c.rectangle((50, 205, 60, 252), fill=WOOD, outline=INK, width=1)
    img.alpha_composite(c.result())
    sign_text(img, sign, "Frittoruza")
    window_faces(img, windows, ["ROBOT", "OLDCHAP", "SCHOOLGIRLS", "COWBOY", "BIZCHICK"])
    # Regulars bringing their friends along the pavement, behind the planters.
    for kind, x, pose in (("HIPPY", 30, ("smile", "wave", 0)), ("SURFER", 78, ("grin", "down", 0)),
                          ("SPORTSCHICK", 124, ("smile", "down", 0)), ("SKATER", 168, ("smile", "down", 0))):
        customer(img, kind, x, 194, 104, pose=pose, cut=256)
    front = layer()
    hedge(front, -4, 260, 232, 266)
    img.alpha_composite(front.result())
    # The one asking for the big table, close by at the right.
    customer(img, "SPORTSFAN", 450, 112, 196, pose=("talk", "finger", 0), flip=True)
    return img


def panel_diner_lunch():
    c = Canvas(W, H, (255, 244, 220, 255))
    for x in range(0, W, 24):
        c.rectangle((x, 120, x + 12, 190), fill=(245, 225, 190, 255))
    c.rectangle((0, 110, W, 120), fill=RED, outline=INK, width=1)
    window_wall(c, 44, 100, (150, 205, 245, 255), frames=(20, 175), width=130)
    wall_clock(c, 400, 70, 30, with_hands=(12, 0))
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
    crowd = [("BIZCHICK", 36, ("smile", "down", 0)), ("PUNK", 98, ("neutral", "down", 0)),
             ("RED", 160, ("smile", "hips", 0)), ("CLOWN", 218, ("grin", "down", 0)),
             ("SKATER", 282, ("talk", "finger", 0)), ("COWBOY", 360, ("grin", "clap", 0)),
             ("NINJA", 436, ("neutral", "down", 0))]
    for kind, x, pose in crowd:
        customer(img, kind, x, 228 if x in (282, 360) else 236, 116, pose=pose)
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
    window_faces(img, windows, ["OLDCHAP", "BIZDUDE", "HIPPY", "SUMO", "MIMIC"])
    put(img, "\u26F5", 300, 222, 58)
    put(img, "\u26F5", 430, 210, 38)
    put(img, "\U0001F6E5", 360, 262, 40)
    put(img, "\U0001F54A", 300, 90, 20)
    put(img, "\U0001F54A", 340, 70, 16)
    # A surfer at the pier's rail, back from the sea.
    customer(img, "SURFER", 178, 128, 112, pose=("grin", "wave", 0), cut=228)
    front = layer()
    railing(front, 140, 250, 206, 232)
    img.alpha_composite(front.result())
    return img


def panel_office():
    c = Canvas(W, H, (205, 215, 225, 255))
    for x in range(0, W, 32):
        c.line([(x, 0), (x, 220)], fill=(190, 200, 212, 255), width=1)
    c.rectangle((0, 220, W, H), fill=(150, 120, 95, 255))
    for y in range(232, H, 16):
        c.line([(0, y), (W, y)], fill=(130, 100, 80, 255), width=1)
    wall_clock(c, STORY_CLOCK_CENTRE[0], STORY_CLOCK_CENTRE[1], 30)
    # The robot's blueprint pinned at the left, a desk with the new menus.
    c.rectangle((30, 60, 140, 140), fill=(60, 110, 190, 255), outline=INK, width=1.5)
    for k in range(4):
        c.line([(40, 75 + k * 16), (130, 75 + k * 16)], fill=(170, 200, 240, 255), width=0.8)
    blue = (220, 235, 255, 255)
    c.ellipse((66, 78, 104, 116), outline=blue, width=1.5)
    c.rectangle((70, 88, 100, 100), outline=blue, width=1.2, radius=4)
    c.line([(85, 78), (87, 72)], fill=blue, width=1.2)
    c.line([(66, 122), (104, 122)], fill=blue, width=0.8)
    c.rectangle((390, 80, 460, 190), fill=(240, 235, 225, 255), outline=INK, width=1.5, radius=2)
    for k in range(6):
        c.line([(398, 96 + k * 14), (452, 96 + k * 14)], fill=(170, 160, 150, 255), width=1.5)
    c.rectangle((12, 205, 190, 220), fill=WOOD, outline=INK, width=1.5)
    c.rectangle((24, 220, 34, 300), fill=(120, 75, 40, 255), outline=INK, width=1)
    c.rectangle((168, 220, 178, 300), fill=(120, 75, 40, 255), outline=INK, width=1)
    # The robot on its polishing stand.
    c.ellipse((220, 270, 370, 300), fill=CHROME_DARK, outline=INK, width=1.5)
    c.rectangle((235, 262, 355, 282), fill=CHROME, outline=INK, width=1.5, radius=4)
    img = c.result()
    robot(img, 295, 184, 62, face="happy")
    put(img, "\U0001F4CB", 70, 206, 30)
    put(img, "\u2615", 140, 206, 24)
    put(img, "\u2728", 372, 150, 28)
    put(img, "\u2728", 228, 206, 20)
    put(img, "\U0001F9F9", 410, 300, 60)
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
    img.alpha_composite(c.result())
    sign_text(img, sign, "Frittoruza")
    # The critic (the gentleman with the monocle) at the first window.
    window_faces(img, windows, ["OLDCHAP", "COWGIRL", "BIZDUDE", "SCHOOLGIRLS", "RED"])
    put(img, "\U0001F333", 250, 240, 60)
    # Passers-by behind the planters; the robot rolls down the street.
    for kind, x, pose in (("PUNK", 36, ("neutral", "down", 0)), ("MOMANDKID", 412, ("smile", "down", 0))):
        customer(img, kind, x, 172, 92, pose=pose, cut=230)
    front = layer()
    hedge(front, -4, 80, 206, 236)
    hedge(front, 372, W + 4, 206, 236)
    img.alpha_composite(front.result())
    robot(img, 330, 248, 24, look=0.5)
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
    window_faces(img, windows, ["BIZCHICK", "ALIEN", "HIPPY", "CLOWN", "ROBOT"])
    # The queue from the door along the street, behind the planters, and round the corner in
    # front of them.
    back = ["BIZDUDE", "COWGIRL", "SUMO", "SKATER", "RED", "SPORTSFAN", "MIMIC", "SURFER", "BIZCHICK", "OLDCHAP",
            "HIPPY", "NINJA"]
    for k, x in enumerate(range(378, 10, -34)):
        kind = back[k % len(back)]
        customer(img, kind, x, 136 + (k % 2) * 3, 70, pose=("look_left", "down", 0) if k % 3 else HELLO, cut=196)
    front = layer()
    hedge(front, -4, W - 170, 176, 200)
    img.alpha_composite(front.result())
    for kind, x in (("SCHOOLGIRLS", 40), ("COWBOY", 120), ("CLOWN", 236), ("DOGBAG", 320)):
        customer(img, kind, x, 236 if kind != "CLOWN" else 230, 120,
                 pose=("talk", "finger", 0) if kind == "CLOWN" else ("smile", "down", 0))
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
    window_faces(img, windows, ["OLDCHAP", "COWGIRL", "SUMO", "ROBOT", "ANNOYING"])
    # A late customer on the way home looks up at the light.
    customer(img, "SPORTSCHICK", 425, 214, 130, pose=("surprised", "half", 0), flip=True)
    return img


# ---- the captions' bands

# The story screen writes each panel's captions in its medium font, 10 px in from the sides,
# at the top (or, with valign="1", 15 px above the bottom) of the picture, in white unless the
# story gives a colour; a tinted caption sits on a bubble of its own. Under every caption the
# panel lays a calm dark band, so the words stand out 4.5 : 1 or better against all the
# picture leaves behind them.
STORY_FILE = os.path.join(CONTENT_DIR, "properties", "story.xml")
CAPTION_FONT = "FONT_MEDIUM"
CAPTION_CONTRAST = 4.5
BAND_INK = (12, 12, 30)
BAND_FADE = 8


def _caption_font():
    """The caption font's face, and its line height as the game loads it: a glyph cell less
    its top pad."""
    from fonts import FONTS, PAD, face_of
    base, bold, size, _ = FONTS[CAPTION_FONT]
    fnt = ImageFont.truetype(face_of(base, bold), size)
    return fnt, sum(fnt.getmetrics()) + PAD


def _text_width(fnt, text):
    # The bitmap font moves the pen by each glyph's rounded advance.
    return sum(int(round(fnt.getlength(ch))) for ch in text)


def wrapped_lines(fnt, text, width):
    lines, line = [], ""
    for word in text.split():
        trial = word if not line else line + " " + word
        if line and _text_width(fnt, trial) > width:
            lines.append(line)
            line = word
        else:
            line = trial
    return lines + ([line] if line else [])


def story_captions():
    """picture name -> [(box, colour)] of the untinted captions the story writes over it, box
    being (left, top, right, bottom) of the text in the picture."""
    with open(STORY_FILE, encoding="utf-8") as f:
        root = ElementTree.fromstring("<All>" + f.read() + "</All>")
    fnt, line_height = _caption_font()
    found = {}
    for panel in root.iter("Panel"):
        name = panel.get("image", "")
        captions = [({}, panel.text or "")] + [(t.attrib, t.text or "") for t in panel.findall("Text")]
        for attrs, text in captions:
            text = " ".join(text.split())
            if not text or attrs.get("tint") in ("1", "true"):
                continue
            x, y = int(attrs.get("x", 0)), int(attrs.get("y", 0))
            left = x if x else 10
            width = int(attrs.get("width", 0)) or (W - 10 - left)
            height = len(wrapped_lines(fnt, text, width)) * line_height
            top = y
            if attrs.get("valign") == "1":
                top = H - height - y - 15
            colour = int(attrs.get("color", "0"), 0) or 0xFFFFFF
            rgb = ((colour >> 16) & 255, (colour >> 8) & 255, colour & 255)
            found.setdefault(name, []).append(((left, top, left + width, top + height), rgb))
    return found


def luminance(rgb):
    def lin(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def _darkest_needed(img, box, colour):
    """The lowest band strength (0-1) at which every pixel behind box gives the caption's
    colour its contrast."""
    region = img.crop(box).convert("RGB")
    brightest = max(region.getdata(), key=luminance)
    for step in range(0, 101, 5):
        a = step / 100.0
        mixed = tuple(v * (1 - a) + ink * a for v, ink in zip(brightest, BAND_INK))
        if contrast(colour, mixed) >= CAPTION_CONTRAST:
            return a
    raise ValueError("no band gives a caption of colour %r its contrast" % (colour,))


def _margin(box):
    """The text's box with its shadow, 2 px down and right, and a little room around."""
    left, top, right, bottom = box
    return (max(0, left - 3), max(0, top - 3), min(W, right + 5), min(H, bottom + 6))


def caption_bands(img, captions):
    """Darkens a band across the picture under the captions (one band for those that
    overlap), just as much as their words need and never less than a calm tone, fading out
    above and below."""
    img = img.convert("RGBA")
    groups = []
    for box, colour in sorted(set(captions)):
        box = _margin(box)
        if groups and box[1] <= groups[-1][0][3]:
            (l0, t0, r0, b0), colours = groups[-1]
            groups[-1] = ((min(l0, box[0]), t0, max(r0, box[2]), max(b0, box[3])), colours | {colour})
        else:
            groups.append((box, {colour}))
    for box, colours in groups:
        strength = max([0.45] + [_darkest_needed(img, box, colour) for colour in colours])
        band = Image.new("RGBA", img.size, CLEAR)
        d = ImageDraw.Draw(band)
        for yy in range(max(0, box[1] - BAND_FADE), min(H, box[3] + BAND_FADE)):
            edge = min(yy - (box[1] - BAND_FADE), box[3] + BAND_FADE - 1 - yy)
            a = strength * min(1.0, (edge + 1) / (BAND_FADE + 1))
            d.line((0, yy, W, yy), fill=BAND_INK + (int(math.ceil(a * 255)),))
        img.alpha_composite(band)
        behind = set(img.crop(box).convert("RGB").getdata())
        for colour in colours:
            worst = min(contrast(colour, px) for px in behind)
            if worst < CAPTION_CONTRAST:
                raise ValueError("a caption over a story picture reaches only %.2f : 1" % worst)
    return img


PANELS = {"diner_morning.png": panel_diner_morning, "diner_street.png": panel_diner_street,
          "diner_lunch.png": panel_diner_lunch, "diner_harbour.png": panel_diner_harbour,
          "frittobot_office.png": panel_office, "diner_town.png": panel_diner_town,
          "diner_queue.png": panel_diner_queue, "diner_night.png": panel_diner_night}
STORY_PICTURES = list(PANELS)


def story_picture(name, captions=None):
    """A panel with the bands under the captions the story writes over it."""
    if captions is None:
        captions = story_captions()
    return caption_bands(PANELS[name](), captions.get(name, []))


def write_story_pictures(out_dir, names=STORY_PICTURES):
    folder = os.path.join(out_dir, "images", "story")
    os.makedirs(folder, exist_ok=True)
    captions = story_captions()
    for name in names:
        story_picture(name, captions).convert("RGB").save(os.path.join(folder, name), optimize=False)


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
