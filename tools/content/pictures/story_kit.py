"""The pieces the story's panels are built from: emoji props, skies and clouds, sign boards,
the diner's front, counters, clocks, windows, hedges and rails, and the people in them, who
are the game's own customers and serving robot as the kitchen draws them.

Panels are W x H; a piece takes a canvas (or, for the pasted pictures, the panel's image)
and coordinates in the panel's pixels."""
import math

from PIL import Image, ImageDraw, ImageFilter

from art import (CHROME, CHROME_DARK, CLEAR, CREAM, INK, MUSTARD, RED, RED_DARK, TEAL_DARK, WOOD, Canvas, emoji,
                 vertical_gradient)
from drawing import display_font
from pictures.customers import CEL_HEIGHT, cel_width_of, draw_figure, person_for, portrait
from pictures.robot import draw_robot, robot_head_picture

W, H = 475, 318
HELLO = ("smile", "down", 0)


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
