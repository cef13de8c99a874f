"""What the board draws over the kitchen: the order bubbles, the patience widget with its stars
and bar, the rating a served customer gives, the power-up icons, the signs (paused, goal met,
level up, expert, perfect), the robot's plane with its banner, and the small effects."""
import math

from PIL import Image, ImageDraw

from art import (CHROME, CHROME_DARK, CLEAR, CREAM, INK, MUSTARD, RED, RED_DARK, TEAL, TEAL_DARK, WHITE,
                 Canvas, centred_origin, emoji, fitting_size, outlined_text, star_points)
from drawing import display_font, font
from pictures.robot import draw_robot

GREEN = (90, 185, 70, 255)
GREEN_DARK = (40, 120, 40, 255)
ORANGE = (245, 140, 40, 255)


def star(w, h, fill, shine):
    c = Canvas(w, h)
    r = min(w, h) / 2 - 1
    c.polygon(star_points(w / 2, h / 2 + 0.5, r, r * 0.45), fill=fill, outline=INK, width=max(1, r / 7))
    c.polygon(star_points(w / 2, h / 2 - r * 0.1, r * 0.45, r * 0.2), fill=shine)
    return c.result()


def sign_words(img, centre, words, size, fill, outline, stroke):
    """A sign's lettering: words in the titles' face with a thick outline, centred on a point
    across and, as they are mostly capitals and short letters, by the part above the baseline
    down (half a descender lower than centred_origin puts them)."""
    low = display_font(size).getmetrics()[1] / 2
    origin = centred_origin(display_font(size), words, (centre[0], centre[1] + low))
    outlined_text(img, origin, words, size, fill, outline, stroke, anchor="la", face=display_font)


# --- order bubbles -----------------------------------------------------------------------
# The bubble is drawn at (x - 81, y - 45) and the game lays the ordered items inside it around
# its centre (84, 42): a row of sides whose bottoms stand at row 40 over a dish down to row 78,
# or a grid of two rows centred on rows 35 and 75, so the pictures reach from the top row to
# about row 95. The body takes the whole picture but for a short tail at the foot, pointing
# down to the customer it belongs to, and its corners are kept tight so that the sides in the
# upper corners stay on it.

def speech_bubble(w, h, fill, edge, angry):
    c = Canvas(w, h)
    body = (0, 0, w - 1, h - 5)
    tail = [(60, h - 8), (96, h - 8), (70, h - 1)]
    c.polygon(tail, fill=edge)
    c.rectangle(body, fill=edge, radius=12)
    c.rectangle((body[0] + 3, body[1] + 3, body[2] - 3, body[3] - 3), fill=fill, radius=9)
    c.polygon([(64, h - 9), (92, h - 9), (70.5, h - 4.5)], fill=fill)
    if angry:
        # Jagged marks at the top corners: the customer is getting cross.
        for x, sgn in ((10, 1), (w - 11, -1)):
            c.line([(x, 12), (x + 8 * sgn, 6)], fill=RED_DARK, width=2)
            c.line([(x + 4 * sgn, 16), (x + 12 * sgn, 12)], fill=RED_DARK, width=2)
    return c.result()


def thought_bubble(w, h):
    """The dog's wish. The bubble is drawn 126 left of and 75 below the customer and the
    biscuit is centred 81 left of and 95 below him, so the cloud wraps (45, 20); the seats
    stand at y 460, so the picture ends 65 rows down, on the window's bottom edge. Its puffs
    trail to the lower left, towards the dog."""
    c = Canvas(w, h)
    puffs = [(10, 2, 50, 36), (32, 1, 80, 35), (56, 8, 95, 44), (13, 16, 58, 53), (42, 18, 86, 54)]
    for x0, y0, x1, y1 in puffs:
        c.ellipse((x0 - 2, y0 - 1, x1 + 2, y1 + 2), fill=INK)
    for x0, y0, x1, y1 in puffs:
        c.ellipse((x0, y0, x1, y1), fill=WHITE)
    for cx, cy, r in ((12, 55, 4), (5, 60, 2.5)):
        c.ellipse((cx - r - 1.5, cy - r - 1.5, cx + r + 1.5, cy + r + 1.5), fill=INK)
        c.ellipse((cx - r, cy - r, cx + r, cy + r), fill=WHITE)
    return c.result()


# --- patience -----------------------------------------------------------------------------
# The widget lies at (x - 26, y + 55): a row of up to five stars (15 apart from (x - 25, y + 57))
# over a bar whose frame (cel c of the base, 12 c + 16 wide) starts at (x - 24, y + 75) and whose
# fill (12 c + 14 wide at most) at (x - 23, y + 77); the notches (cel s - 2 for s stars) at
# (x - 12, y + 77) part the bar where one star's span ends and the next begins.

BAR_H = 8


def patience_widget(w, h, annoyed):
    c = Canvas(w, h)
    face = (255, 225, 215, 255) if annoyed else CREAM
    edge = RED if annoyed else TEAL
    c.rectangle((0, 0, w - 1, h - 1), fill=INK, radius=8)
    c.rectangle((1.5, 1.5, w - 2.5, h - 2.5), fill=edge, radius=7)
    c.rectangle((3.5, 3.5, w - 4.5, h - 4.5), fill=face, radius=5)
    return c.result()


def bar_strip(layout, base):
    """Cel c: the bar for c + 1 stars (the frame, or the fill)."""
    img = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    for k in range(layout.cels):
        length = 12 * k + 14
        c = Canvas(layout.cel_width, layout.cel_height)
        if base:
            c.rectangle((0, 0, length + 1, BAR_H + 3), fill=INK, radius=3)
            c.rectangle((1, 1, length, BAR_H + 2), fill=(90, 80, 80, 255), radius=2)
        else:
            c.rectangle((0, 0, length - 1, BAR_H - 1), fill=GREEN, radius=2)
            c.rectangle((0.5, 0.5, length - 1.5, BAR_H / 2 - 1), fill=(170, 235, 140, 255), radius=1)
        img.alpha_composite(c.result(), (0, k * layout.cel_height))
    return img


def notch_strip(layout):
    """Cel s - 2: s - 1 notches, one where each star's span ends (14, 26, 38 ... along the bar,
    which starts 11 pixels left of the notches' picture)."""
    img = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    d = ImageDraw.Draw(img)
    for k in range(layout.cels):
        y = k * layout.cel_height
        for n in range(k + 1):
            x = 3 + 12 * n - 1
            if x + 1 < layout.cel_width:
                d.rectangle((x, y, x + 1, y + BAR_H - 1), fill=(40, 60, 40, 200))
    return img


def ice(w, h):
    """The AllHappy power-up freezes the patience: an ice block over the widget."""
    c = Canvas(w, h)
    c.rectangle((2, 2, w - 3, h - 3), fill=(180, 225, 250, 170), outline=(90, 160, 210, 255), width=2, radius=8)
    c.polygon([(8, 8), (30, 6), (12, 20)], fill=(255, 255, 255, 150))
    c.line([(w - 22, 10), (w - 10, 22)], fill=(255, 255, 255, 200), width=2)
    c.line([(w - 40, h - 10), (w - 20, h - 14)], fill=(255, 255, 255, 160), width=2)
    return c.result()


# --- ratings --------------------------------------------------------------------------------
# Drawn in the bubble once the customer is served; the game places rating n so that its
# centre falls on the bubble's centre line and its top 28 to 38 rows above the customer's
# point; the tip is written 30 rows below that point, so the pictures stay above it.
RATINGS = {1: ("Poor", RED_DARK, (238, 197, 196, 255), RED), 2: ("Fair", RED_DARK, (238, 197, 196, 255), RED),
           3: ("Good", (136, 87, 22, 255), (252, 250, 210, 255), MUSTARD),
           4: ("Great", (0, 110, 30, 255), (200, 250, 190, 255), GREEN),
           5: ("Perfect!", (2, 82, 21, 255), (200, 250, 190, 255), GREEN)}


def service(level, w, h):
    words, ink, halo, star_colour = RATINGS[level]
    img = Image.new("RGBA", (w, h), CLEAR)
    size = fitting_size(words, w - 6, 20, display_font, 8)
    sign_words(img, (w / 2, 12), words, size, ink, halo, 2)
    s = min(16, (w - 2) // level)
    one = star(s, s, star_colour, (255, 255, 255, 200))
    left = (w - s * level) // 2
    for k in range(level):
        img.alpha_composite(one, (left + k * s, h - s - 2))
    return img


# --- power-ups -------------------------------------------------------------------------------
# Small icons: the game draws them in a row 16 pixels apart over the item on the belt that
# carries them, and beside the items offered between levels.

def badge(w, h, ring, glyph, scale=0.8):
    """A round badge: an ink rim, a ring in its colour and the glyph on cream. The rim and the
    ring keep their widths at the belt's 24 pixels and widen with a bigger badge."""
    t = max(1.0, w / 24)
    c = Canvas(w, h)
    c.ellipse((0.5, 0.5, w - 1.5, h - 1.5), fill=INK)
    c.ellipse((0.5 + t, 0.5 + t, w - 1.5 - t, h - 1.5 - t), fill=ring)
    c.ellipse((0.5 + 2.5 * t, 0.5 + 2.5 * t, w - 1.5 - 2.5 * t, h - 1.5 - 2.5 * t), fill=CREAM)
    g = max(4, round(min(w, h) * scale))
    c.paste(emoji(glyph, g, g), ((w - g) // 2, (h - g) // 2))
    return c.result()


def coin(w, h, squash=1.0):
    """A gold coin with its dollar sign, squashed to a part of its width as it turns."""
    t = max(1.0, w / 24)
    cw = max(3, w * squash)
    c = Canvas(w, h)
    x0 = (w - cw) / 2
    c.ellipse((x0 + 0.5, 0.5, x0 + cw - 1.5, h - 1.5), fill=INK)
    c.ellipse((x0 + 0.5 + t, 0.5 + t, x0 + cw - 1.5 - t, h - 1.5 - t), fill=(230, 160, 20, 255))
    if cw > 8 * t:
        c.ellipse((x0 + 0.5 + 3 * t, 0.5 + 3 * t, x0 + cw - 1.5 - 3 * t, h - 1.5 - 3 * t), fill=(255, 215, 60, 255))
        rows = round(h - 8 * t)
        glyph_w = max(2, round((cw - 10 * t) * 0.9))
        sign = Image.new("RGBA", (glyph_w * 4, rows * 4), CLEAR)
        f = font(rows * 4)
        ImageDraw.Draw(sign).text((glyph_w * 2 - f.getlength("$") / 2, -f.getmetrics()[1] + 4), "$", font=f,
                                  fill=(160, 100, 0, 255))
        sign = sign.resize((glyph_w, rows), Image.LANCZOS)
        c.paste(sign, (int(round((w - glyph_w) / 2)), int(round(4 * t))))
    return c.result()


def money_strip(layout):
    """A gold coin turning: cel 0 face on, then its edge comes round and it shows its face
    again; the game plays the cels in turn."""
    img = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    w, h = layout.cel_width, layout.cel_height
    n = layout.cels
    for k in range(n):
        img.alpha_composite(coin(w, h, abs(math.cos(math.pi * k / n))), (0, k * h))
    return img


def puff(w, h, grow=1.0):
    """A puff of laughing gas with a laughing face, grown from its smallest (0) to its full
    size (1)."""
    t = max(1.0, w / 24)
    c = Canvas(w, h)
    r = w / 2 - 2 * t - 2 * t * (1 - grow)
    cx, cy = w / 2, h / 2
    c.ellipse((cx - r - t, cy - r - t, cx + r + t, cy + r + t), fill=INK)
    c.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(250, 170, 210, 255))
    c.ellipse((cx - r * 0.6, cy - r * 0.7, cx - r * 0.05, cy - r * 0.2), fill=(255, 230, 245, 255))
    g = max(4, round(r * 1.2))
    c.paste(emoji("\U0001f604", g, g), (int(cx - g / 2), int(cy - g / 2 + 1)))
    return c.result()


def happygas_strip(layout):
    """A puff of laughing gas, bobbing and swelling from cel to cel."""
    img = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    w, h = layout.cel_width, layout.cel_height
    for k in range(layout.cels):
        img.alpha_composite(puff(w, h, 0.5 * (1 - math.cos(2 * math.pi * k / layout.cels))), (0, k * h))
    return img


def powerup_card(kind, w, h):
    """A power-up's picture on its item choice card: the badge, coin or puff the belt shows on
    an item, drawn at the card's size."""
    if kind == "MONEY":
        return coin(w, h)
    if kind == "HAPPYGAS":
        return puff(w, h)
    ring, glyph = POWERUPS[kind]
    return badge(w, h, ring, glyph)


POWERUPS = {"COOKIE": (ORANGE, "\U0001f36a"), "ALLHAPPY": ((90, 170, 230, 255), "\U0001f60a"),
            "SPEED": (MUSTARD, "\u26a1"), "CLOSESLOT": (RED, "\U0001f6a7")}


# --- signs ------------------------------------------------------------------------------------

SIGNS = {"PAUSED": ("Paused", TEAL, TEAL_DARK), "GOAL": ("Goal Met!", GREEN, GREEN_DARK),
         "LEVELUP": ("Level Up!", RED, RED_DARK), "EXPERT": ("Expert!", (60, 110, 200, 255), (30, 60, 130, 255)),
         "PERFECT": ("Perfect!", MUSTARD, (170, 110, 10, 255))}


def sign(key, w, h):
    words, colour, dark = SIGNS[key]
    c = Canvas(w, h)
    c.rectangle((2, 6, w - 3, h - 3), fill=INK, radius=h // 3)
    c.rectangle((4, 4, w - 5, h - 7), fill=dark, radius=h // 3 - 2)
    c.rectangle((8, 8, w - 9, h - 11), fill=colour, radius=h // 3 - 5)
    c.rectangle((12, 11, w - 13, h // 2 - 2), fill=tuple(min(255, v + 40) for v in colour[:3]) + (255,),
                radius=h // 4)
    for x in (22, w - 22):
        c.ellipse((x - 4, h // 2 - 4, x + 4, h // 2 + 4), fill=CHROME, outline=INK, width=1)
    img = c.result()
    size = fitting_size(words, w - 70, int(h * 0.55), display_font, 8)
    sign_words(img, (w / 2, h / 2 - 2), words, size, WHITE, INK, max(2, size // 12))
    if key in ("EXPERT", "PERFECT", "LEVELUP"):
        s = min(30, h // 3)
        one = star(s, s, MUSTARD, (255, 255, 255, 200))
        img.alpha_composite(one, (6, 2))
        img.alpha_composite(one, (w - s - 6, 2))
    return img


# --- the robot's plane and its banner -----------------------------------------------------------
# The plane flies leftwards; its nose (and the propeller, drawn at (x, y - 2)) at the left, the
# robot's head at (x + 26, y - 12) looking out of the cockpit, the banner towed from x + 111,
# its cloth 28 rows high from y + 13 (the hint written on it from y + 15), the rippling waves
# drawn from y + 10.

PLANE_BODY = (230, 70, 60, 255)
CLOTH = (255, 250, 235, 255)
HEM = RED


def plane(w, h):
    c = Canvas(w, h)
    # The tail fin and the tailplane.
    c.polygon([(86, 16), (96, 0), (108, 0), (106, 22)], fill=PLANE_BODY, outline=INK, width=1.5)
    # The fuselage: round nose at the left, tapering to the tail.
    c.polygon([(14, 6), (60, 6), (108, 14), (108, 24), (60, 30), (14, 30)], fill=PLANE_BODY, outline=INK, width=1.5)
    c.ellipse((6, 6, 30, 30), fill=PLANE_BODY, outline=INK, width=1.5)
    c.rectangle((15, 7.5, 40, 28.5), fill=PLANE_BODY)
    c.line([(20, 18), (100, 18)], fill=WHITE, width=2)
    c.ellipse((2, 11, 12, 25), fill=CHROME, outline=INK, width=1.2)
    # The wing, seen edge on, with its struts; the wheels below.
    c.rectangle((28, 26, 78, 33), fill=MUSTARD, outline=INK, width=1.5, radius=3)
    c.line([(40, 33), (36, 42)], fill=INK, width=2)
    c.line([(62, 33), (66, 42)], fill=INK, width=2)
    for x in (36, 66):
        c.ellipse((x - 6, 40, x + 6, 49), fill=(50, 50, 55, 255), outline=INK, width=1)
        c.ellipse((x - 2, 43, x + 2, 46), fill=CHROME)
    c.line([(106, 18), (110, 20)], fill=INK, width=1.5)
    return c.result()


def prop_strip(layout):
    """The spinning propeller at the nose, three positions of its blades."""
    img = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    w, h = layout.cel_width, layout.cel_height
    for k in range(layout.cels):
        c = Canvas(w, h)
        c.ellipse((0, 1, 6, h - 1), fill=(200, 200, 210, 110))
        half = (h / 2 - 1) * abs(math.cos(math.pi * k / layout.cels + 0.3))
        c.line([(3, h / 2 - half), (3, h / 2 + half)], fill=INK, width=3)
        c.ellipse((1, h / 2 - 2.5, 6, h / 2 + 2.5), fill=CHROME_DARK, outline=INK, width=1)
        img.alpha_composite(c.result(), (0, k * h))
    return img


def head_strip(layout):
    """The serving robot in the cockpit: cel 0 looks ahead (left), where it flies; the head
    turns cel by cel until, at the last cel, it faces the player with smiling eyes."""
    img = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    w, h = layout.cel_width, layout.cel_height
    n = layout.cels
    for k in range(n):
        t = k / (n - 1)
        c = Canvas(w, h)
        draw_robot(c, w / 2, 24, 17, look=-0.7 * (1 - t), face="happy" if k == n - 1 else "calm", thruster=False)
        # The cockpit's rim, in the plane's colour, in front of the robot.
        c.rectangle((4, 34, w - 5, 41), fill=PLANE_BODY, outline=INK, width=1.5, radius=3)
        c.polygon([(5, 34), (9, 22), (15, 34)], fill=(200, 235, 250, 200), outline=INK, width=1)
        img.alpha_composite(c.result(), (0, k * h))
    return img


def cloth(c, x0, x1, top, bottom):
    c.rectangle((x0, top, x1, bottom), fill=CLOTH)
    c.rectangle((x0, top, x1, top + 1.5), fill=HEM)
    c.rectangle((x0, bottom - 3, x1, bottom), fill=HEM)
    c.line([(x0, top), (x1, top)], fill=INK, width=1.5)
    c.line([(x0, bottom), (x1, bottom)], fill=INK, width=1.5)


def banner_piece(kind, w, h):
    c = Canvas(w, h)
    if kind == "MID":
        cloth(c, -1, w + 1, 1, h - 2)
    elif kind == "LEFT":
        # The tow ropes from the plane's tail, then the banner's leading pole.
        c.line([(0, 7), (28, 2)], fill=INK, width=1.2)
        c.line([(0, 7), (28, h - 3)], fill=INK, width=1.2)
        cloth(c, 28, w + 1, 1, h - 2)
        c.rectangle((26, 0, 31, h - 1), fill=WOOD_POLE, outline=INK, width=1, radius=2)
    elif kind == "RIGHT":
        cloth(c, -1, 32, 1, h - 2)
        c.polygon([(32, 1), (w - 1, 1), (36, h / 2), (w - 1, h - 2), (32, h - 2)], fill=CLOTH, outline=INK, width=1.5)
        c.line([(32, 2), (w - 3, 2)], fill=HEM, width=2)
        c.line([(32, h - 4), (w - 3, h - 4)], fill=HEM, width=3)
    elif kind == "WAVE":
        # A ripple running along the cloth: the same cloth lifted by three rows in its middle.
        top, bottom = 1, h - 5
        pts_top = [(x, top + 3 - 3 * math.sin(math.pi * x / w)) for x in range(0, w + 1, 2)]
        pts_bottom = [(x, bottom + 3 - 3 * math.sin(math.pi * x / w)) for x in range(w, -1, -2)]
        c.polygon(pts_top + pts_bottom, fill=CLOTH)
        c.line(pts_top, fill=HEM, width=3)
        c.line(pts_bottom, fill=HEM, width=5)
        c.line(pts_top, fill=INK, width=1.2)
        c.line(list(reversed(pts_bottom)), fill=INK, width=1.2)
        c.rectangle((w / 2 - 3, top + 6, w / 2 + 3, bottom - 6), fill=(235, 228, 210, 255), radius=3)
    else:  # WAVE_LEFT, WAVE_RIGHT: the ripple as it crosses a cap
        top, bottom = 1, h - 2
        c.rectangle((0, top, w, bottom), fill=CLOTH)
        c.rectangle((0, top, w, top + 1.5), fill=HEM)
        c.rectangle((0, bottom - 3, w, bottom), fill=HEM)
        c.line([(0, top), (w, top)], fill=INK, width=1.2)
        c.line([(0, bottom), (w, bottom)], fill=INK, width=1.2)
    return c.result()


WOOD_POLE = (165, 105, 60, 255)


# --- small pictures ------------------------------------------------------------------------------

def mouse(w, h, lit):
    """The mouse the tutorial shows for 'right click'; the lit picture is its right button
    alone, drawn over the mouse as it blinks."""
    c = Canvas(w, h)
    body = (3, 3, w - 4, h - 4)
    mid = w / 2
    split = 3 + (h - 7) * 0.42
    if not lit:
        c.line([(mid, 0), (mid, 3)], fill=INK, width=2)
        c.rectangle(body, fill=WHITE, outline=INK, width=2, radius=w / 2 - 4)
        c.line([(mid, 4), (mid, split)], fill=INK, width=1.5)
        c.line([(4, split), (w - 5, split)], fill=INK, width=1.5)
        c.rectangle((mid - 2, 9, mid + 2, 16), fill=CHROME_DARK, radius=2)
    else:
        full = Canvas(w, h)
        full.rectangle(body, fill=RED, radius=w / 2 - 4)
        shape = full.image.crop((int(mid * 4) + 6, 12, int((w - 4) * 4), int(split * 4) - 4))
        c.image.alpha_composite(shape, (int(mid * 4) + 6, 12))
        c.line([(mid + 3, 8), (w - 8, 8)], fill=(255, 180, 170, 255), width=2)
    return c.result()


def cone(w, h):
    c = Canvas(w, h)
    c.rectangle((1, h - 8, w - 2, h - 2), fill=ORANGE, outline=INK, width=1.5, radius=2)
    c.polygon([(w / 2 - 4, 2), (w / 2 + 4, 2), (w - 8, h - 8), (8, h - 8)], fill=ORANGE, outline=INK, width=1.5)
    for t0, t1 in ((0.3, 0.42), (0.6, 0.72)):
        y0, y1 = 2 + (h - 10) * t0, 2 + (h - 10) * t1
        hw0 = 4 + (w / 2 - 12) * t0
        hw1 = 4 + (w / 2 - 12) * t1
        c.polygon([(w / 2 - hw0, y0), (w / 2 + hw0, y0), (w / 2 + hw1, y1), (w / 2 - hw1, y1)], fill=WHITE)
    return c.result()


def sparkle_strip(layout):
    """A twinkle that flares and fades over its cels, drawn white: the game tints it and adds it."""
    img = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    w, h = layout.cel_width, layout.cel_height
    n = layout.cels
    for k in range(n):
        t = (k + 0.5) / n
        size = math.sin(math.pi * min(1.0, t * 1.3))
        c = Canvas(w, h)
        r = (w / 2 - 1) * max(0.15, size)
        grey = int(255 * (1 - t * 0.6))
        col = (grey, grey, grey, 255)
        c.polygon(star_points(w / 2, h / 2, r, r * 0.18, points=4, turn=-90 + 20 * k), fill=col)
        c.ellipse((w / 2 - r * 0.3, h / 2 - r * 0.3, w / 2 + r * 0.3, h / 2 + r * 0.3), fill=col)
        img.alpha_composite(c.result(), (k * w, 0))
    return img


def shuriken(w, h):
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 1
    c.polygon(star_points(cx, cy, r, r * 0.3, points=4, turn=-70), fill=CHROME, outline=INK, width=1.5)
    c.ellipse((cx - r * 0.18, cy - r * 0.18, cx + r * 0.18, cy + r * 0.18), fill=INK)
    return c.result()


def speedbolt(w, h):
    c = Canvas(w, h)
    pts = [(w * 0.62, 1), (w * 0.12, h * 0.56), (w * 0.45, h * 0.56), (w * 0.32, h - 1), (w * 0.9, h * 0.4),
           (w * 0.56, h * 0.4), (w * 0.8, 1)]
    c.polygon(pts, fill=MUSTARD, outline=INK, width=1.5)
    c.line([(w * 0.64, 4), (w * 0.3, h * 0.5)], fill=(255, 245, 180, 255), width=2)
    return c.result()


def simple_bubbles(w, h):
    """The source of the drink bubbles: the game cuts a 1-pixel and a 2-pixel bubble from
    (1, 1) and (1, 3) and tints them grey; white, so the tint decides."""
    return Image.new("RGBA", (w, h), WHITE)


def glyph_picture(glyph, w, h):
    img = Image.new("RGBA", (w, h), CLEAR)
    img.alpha_composite(emoji(glyph, w, h))
    return img
