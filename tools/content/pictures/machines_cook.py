"""The cooking machines: the toaster with its slot fronts and levers, the oven (seen from
the front left, its door lowered when idle, shut with a glowing window while it cooks), and
the boiling pot on its burner with water, steam and flames.

Every part is placed where the kitchen draws it: the toaster's slots at (44, 7) and (86, 16)
from its corner, the oven's item on the lowered door at (55, 100) and at (80, 85) inside,
the pot's item in its mouth at (38, 16)."""
import math

from art import Canvas, CHROME, CHROME_DARK, CREAM, INK, RED, WHITE, emoji
from pictures.machine_kit import (bolt_cel, cut_below, enamel_box, shade, soft_shadow, strip,
                                  with_alpha)

# --- toaster ------------------------------------------------------------------------------

SLOTS = ((44, 7), (86, 16))
SLOPE = 9 / 42.0


def slot_y(x):
    return 7 + SLOPE * (x - 44)


_toaster = None


def toaster_image():
    global _toaster
    if _toaster is None:
        w, h = 110, 100
        cv = Canvas(w, h)
        x0, x1 = 3, 108
        depth = 76

        def band(top, bottom, xa=x0, xb=x1):
            return [(xa, slot_y(xa) + top), (xb, slot_y(xb) + top), (xb, slot_y(xb) + bottom),
                    (xa, slot_y(xa) + bottom)]
        # Feet, the long chrome side facing the player, its red stripe and shine, the
        # rounded ends in shade.
        for fx in (12, 94):
            cv.rectangle((fx - 5, slot_y(fx) + depth - 4, fx + 5, slot_y(fx) + depth + 4), fill=(40, 40, 45, 255),
                         outline=INK, width=1, radius=2)
        cv.polygon(band(7, depth), fill=CHROME, outline=INK, width=1.5)
        cv.polygon(band(16, 22), fill=(245, 248, 252, 255))
        cv.polygon(band(46, 54), fill=RED, outline=INK, width=1)
        cv.polygon(band(8, depth - 1, x0 + 1, x0 + 7), fill=shade(CHROME, 0.8))
        cv.polygon(band(8, depth - 1, x1 - 7, x1 - 1), fill=shade(CHROME, 0.8))
        # The top, with its two slots.
        cv.polygon(band(-10, 7), fill=(168, 176, 188, 255), outline=INK, width=1.4)
        cv.line([(x0 + 2, slot_y(x0) - 8), (x1 - 2, slot_y(x1) - 8)], fill=WHITE, width=1)
        for sx, sy in SLOTS:
            a, b = sx - 19, sx + 19
            cv.polygon([(a - 1, slot_y(a) - 3.5), (b + 1, slot_y(b) - 3.5), (b + 1, slot_y(b) + 3),
                        (a - 1, slot_y(a) + 3)], fill=(235, 238, 242, 255), outline=INK, width=0.8)
            cv.polygon([(a + 1, slot_y(a) - 2), (b - 1, slot_y(b) - 2), (b - 1, slot_y(b) + 1.8),
                        (a + 1, slot_y(a) + 1.8)], fill=(30, 22, 22, 255))
        # The levers' guides: the levers slide down these while the bread toasts.
        for gx, gy in ((9, 33), (51, 43)):
            cv.rectangle((gx - 2, gy + 2, gx + 2, gy + 38), fill=(55, 55, 65, 255), outline=INK, width=0.6,
                         radius=1.5)
        cv.ellipse((70, slot_y(78) + 26, 86, slot_y(78) + 42), fill=CREAM, outline=INK, width=1)
        cv.paste(emoji("\U0001F35E", 12, 12), (72, int(slot_y(78) + 28)))
        _toaster = cv.result()
    return _toaster


def toaster(layout):
    return toaster_image()


def toaster_mask(layout, right):
    """The toaster's front part in front of one slot, drawn over the bread in it."""
    ox, oy = (51, 13) if right else (7, 3)
    img = toaster_image().crop((ox, oy, ox + layout.width, oy + layout.height))
    return cut_below(img, lambda x: slot_y(x + ox) + 2.6 - oy)


def toaster_knob(layout):
    cv = Canvas(layout.width, layout.height)
    cv.rectangle((0.5, 2, layout.width - 0.5, layout.height - 2), fill=(45, 45, 50, 255), outline=INK, width=1,
                 radius=3)
    cv.rectangle((2, 3.5, layout.width - 2, 5.5), fill=(150, 150, 160, 255), radius=1)
    return cv.result()


def toaster_shadow(layout):
    return soft_shadow(layout.width, layout.height, [("poly", [(2, 6), (88, 24), (86, 29), (2, 16)])], blur=2.5)


# --- oven ---------------------------------------------------------------------------------
# Front face x 4..80, y 24..98; the top and right side recede along DEPTH.
FRONT = (4, 24, 80, 98)
DEPTH = (28, -18)
OPENING = (9, 38, 75, 94)
ENAMEL = RED

_oven = {}


def oven_image(door_closed):
    """The oven drawn whole: the empty mouth, or the shut door with its window."""
    if door_closed in _oven:
        return _oven[door_closed]
    w, h = 110, 100
    cv = Canvas(w, h)
    fx0, fy0, fx1, fy1 = FRONT
    dx, dy = DEPTH
    top = [(fx0, fy0), (fx1, fy0), (fx1 + dx, fy0 + dy), (fx0 + dx, fy0 + dy)]
    side = [(fx1, fy0), (fx1 + dx, fy0 + dy), (fx1 + dx, fy1 + dy), (fx1, fy1)]
    cv.polygon(top, fill=shade(ENAMEL, 1.15), outline=INK, width=1.3)
    cv.polygon(side, fill=shade(ENAMEL, 0.72), outline=INK, width=1.3)
    for i in range(3):
        kx, ky = fx1 + 8 + i * 7, fy0 + 10 - i * 4.5
        cv.ellipse((kx - 3, ky - 3, kx + 3, ky + 3), fill=CHROME, outline=INK, width=0.8)
    cv.rectangle(FRONT, fill=ENAMEL, outline=INK, width=1.5, radius=3)
    cv.rectangle((fx0 + 3, fy0 + 3, fx1 - 3, fy0 + 11), fill=CREAM, outline=INK, width=0.8, radius=2)
    ox0, oy0, ox1, oy1 = OPENING
    if not door_closed:
        cv.rectangle(OPENING, fill=(45, 30, 30, 255), outline=INK, width=1.2, radius=3)
        # The inside recedes; a rack and the back glow faintly.
        cv.polygon([(ox0 + 4, oy0 + 4), (ox1 - 4, oy0 + 4), (ox1 - 14, oy1 - 22), (ox0 + 14, oy1 - 22)],
                   fill=(70, 45, 40, 255))
        for y in (oy1 - 18, oy1 - 10):
            cv.line([(ox0 + 3, y), (ox1 - 3, y)], fill=CHROME_DARK, width=1)
    else:
        cv.rectangle((ox0 - 1, oy0 - 1, ox1 + 1, oy1 + 1), fill=shade(CHROME, 0.95), outline=INK, width=1.3,
                     radius=3)
        cv.rectangle((ox0 + 3, oy0 + 1, ox1 - 3, oy0 + 5), fill=CHROME_DARK, outline=INK, width=0.8, radius=2)
        cv.rectangle(WINDOW, fill=(60, 40, 30, 255), outline=INK, width=1.2, radius=3)
    _oven[door_closed] = cv.result()
    return _oven[door_closed]


WINDOW = (14, 46, 70, 72)


def oven(layout):
    return oven_image(False)


def oven_door_closed(layout):
    """The shut door at (3, 25): the oven's front as it looks shut, the window's glass
    showing the glow and the item inside."""
    img = oven_image(True).crop((3, 25, 3 + layout.width, 25 + layout.height))
    px = img.load()
    x0, y0, x1, y1 = WINDOW
    for y in range(y0 + 2 - 25, y1 - 1 - 25):
        for x in range(x0 + 2 - 3, x1 - 1 - 3):
            r, g, b, a = px[x, y]
            px[x, y] = (120, 90, 70, 70)
    cv = Canvas(layout.width, layout.height)
    cv.paste(img, (0, 0))
    cv.line([(x0 - 3 + 4, y0 - 25 + 4), (x0 - 3 + 14, y0 - 25 + 4)], fill=(255, 255, 255, 140), width=1.5)
    return cv.result()


def door_polygon(f, origin):
    """The door's outline at closedness f (0 lowered, 1 shut), turning about its hinge on
    the opening's lower edge; points moved to a picture's origin."""
    ox0, oy0, ox1, oy1 = OPENING
    length = oy1 - oy0
    a = f * math.pi / 2
    lie = (-27.0, 17.0)
    ex = lie[0] * math.cos(a)
    ey = lie[1] * math.cos(a) - length * math.sin(a)
    pts = [(ox0, oy1), (ox1, oy1), (ox1 + ex, oy1 + ey), (ox0 + ex, oy1 + ey)]
    return [(x - origin[0], y - origin[1]) for x, y in pts]


def draw_door(cv, f, origin):
    pts = door_polygon(f, origin)
    cv.polygon(pts, fill=shade(CHROME, 0.9 + 0.1 * f), outline=INK, width=1.3)
    # Its window, shrinking as the door turns away.
    (hx0, hy0), (hx1, hy1), (tx1, ty1), (tx0, ty0) = pts

    def at(u, v):
        return (hx0 + (hx1 - hx0) * u + (tx0 - hx0) * v, hy0 + (hy1 - hy0) * u + (ty0 - hy0) * v)
    cv.polygon([at(0.1, 0.35), at(0.9, 0.35), at(0.9, 0.8), at(0.1, 0.8)], fill=(60, 40, 30, 255), outline=INK,
               width=0.8)
    cv.line([at(0.15, 0.9), at(0.85, 0.9)], fill=CHROME_DARK, width=2)


def oven_door_open(layout):
    cv = Canvas(layout.width, layout.height)
    draw_door(cv, 0.0, (-30, 82))
    return cv.result()


def oven_door_anim(layout):
    def cel(k, n):
        cv = Canvas(layout.cel_width, layout.cel_height)
        draw_door(cv, k / (n - 1), (-40, 32))
        return cv.result()
    return strip(layout, cel)


def oven_grill_closed(layout):
    """The rack the item sits on inside the oven."""
    cv = Canvas(layout.width, layout.height)
    cv.polygon([(4, 18), (50, 18), (62, 6), (16, 6)], fill=(80, 80, 90, 255), outline=INK, width=1)
    for i in range(1, 6):
        x = 4 + i * 8
        cv.line([(x, 17), (x + 12, 7)], fill=CHROME, width=1)
    return cv.result()


def oven_grill_glow(layout):
    """The heat glowing behind the door's window, flickering from cel to cel."""
    w, h = layout.cel_width, layout.cel_height
    x0, y0, x1, y1 = WINDOW[0] - 10, WINDOW[1] - 30, WINDOW[2] - 10, WINDOW[3] - 30

    def cel(k, n):
        cv = Canvas(w, h)
        glow = 120 + int(50 * math.sin(2 * math.pi * k / n))
        cv.rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 1), fill=(255, 120, 30, glow // 2), radius=3)
        for i in range(3):
            y = y0 + 6 + i * 7
            wob = 1.5 * math.sin(2 * math.pi * k / n + i)
            cv.line([(x0 + 5, y + wob), (x1 - 5, y - wob)], fill=(255, 90 + 40 * i, 20, glow), width=1.6)
        return cv.result()
    return strip(layout, cel)


def oven_lights(layout):
    """Three lamps stacked upwards; the oven shows them from the bottom as the cooking
    goes on, all three when done."""
    cv = Canvas(layout.width, layout.height)
    for k in range(3):
        cy = 23 - 9 * k
        cv.ellipse((1.5, cy - 4, 10.5, cy + 4), fill=(255, 190, 40, 255) if k < 2 else (90, 230, 90, 255),
                   outline=INK, width=0.9)
        cv.ellipse((3.5, cy - 2.5, 6, cy - 0.5), fill=WHITE)
    return cv.result()


def sparkle(cv, x, y, r, colour=(255, 255, 230, 255)):
    cv.polygon([(x, y - r), (x + r * 0.25, y - r * 0.25), (x + r, y), (x + r * 0.25, y + r * 0.25), (x, y + r),
                (x - r * 0.25, y + r * 0.25), (x - r, y), (x - r * 0.25, y - r * 0.25)], fill=colour)


def oven_hilite(layout):
    """The open oven's "put it here" shine: a soft light on its mouth and a few sparkles."""
    cv = Canvas(layout.width, layout.height)
    cv.ellipse((20, 12, layout.width - 2, layout.height - 4), fill=(255, 255, 220, 60))
    for x, y, r in ((30, 16, 6), (52, 30, 4.5), (24, 38, 3.5)):
        sparkle(cv, x, y, r)
    return cv.result()


def oven_feet(layout):
    cv = Canvas(layout.width, layout.height)
    for x in (8, 48):
        cv.rectangle((x, 0, x + 8, layout.height - 2), fill=(50, 50, 55, 255), outline=INK, width=1, radius=2)
    return cv.result()


def oven_shadow(layout):
    return soft_shadow(layout.width, layout.height, [("ellipse", (4, 3, 86, 27))])


# --- boiling pot --------------------------------------------------------------------------
MOUTH = (38, 17, 25, 8)   # centre x, y, radii
POT_STEEL = (190, 198, 208, 255)

_pot = None


def pot_image():
    global _pot
    if _pot is None:
        w, h = 84, 100
        cx, cy, rx, ry = MOUTH
        cv = Canvas(w, h)
        # The burner: a stove box with knobs, a grate ring under the pot.
        enamel_box(cv, (4, 66, 72, 97), (60, 60, 70, 255), radius=5)
        for kx in (16, 60):
            cv.ellipse((kx - 4, 84, kx + 4, 92), fill=CHROME, outline=INK, width=0.8)
        cv.ellipse((10, 60, 66, 72), fill=(35, 35, 40, 255), outline=INK, width=1)
        # The pot: handles, body, the inside behind the water, the rim.
        for hx in (cx - rx - 6, cx + rx + 1):
            cv.rectangle((hx, 23, hx + 5, 29), fill=(60, 60, 70, 255), outline=INK, width=0.8, radius=2)
        cv.polygon([(cx - rx, cy), (cx + rx, cy), (cx + rx - 2, 60), (cx - rx + 2, 60)], fill=POT_STEEL)
        cv.ellipse((cx - rx + 2, 54, cx + rx - 2, 64), fill=POT_STEEL, outline=INK, width=1.2)
        cv.polygon([(cx - rx, cy), (cx + rx, cy), (cx + rx - 2, 59), (cx - rx + 2, 59)], fill=POT_STEEL)
        cv.line([(cx - rx, cy), (cx - rx + 2, 59)], fill=INK, width=1.2)
        cv.line([(cx + rx, cy), (cx + rx - 2, 59)], fill=INK, width=1.2)
        cv.rectangle((cx - rx + 4, cy + 6, cx - rx + 8, 56), fill=(240, 244, 248, 255), radius=1)
        cv.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=(70, 80, 95, 255), outline=INK, width=1.4)
        cv.ellipse((cx - rx + 2, cy - ry + 1.5, cx + rx - 2, cy + ry - 1.5), outline=(235, 240, 245, 255), width=1)
        # The label plate its lamps light up on.
        cv.rectangle((15, 47, 52, 62), fill=(45, 45, 55, 255), outline=INK, width=1, radius=3)
        for lx in (22, 32, 43.5):
            cv.ellipse((lx - 3.2, 51.5, lx + 3.2, 57.9), fill=(80, 70, 70, 255), outline=INK, width=0.6)
        _pot = cv.result()
    return _pot


def boiling_pot(layout):
    return pot_image()


def pot_front(layout):
    """The pot's front wall and rim, drawn over an item sitting in it."""
    cx, cy, rx, ry = MOUTH
    img = pot_image().crop((0, 7, layout.width, 7 + layout.height))

    def line(x):
        if cx - rx + 1 < x < cx + rx - 1:
            return cy - 7 + ry * math.sqrt(max(0.0, 1 - ((x - cx) / rx) ** 2)) - 1.5
        return 0
    return cut_below(img, line)


def pot_lights(layout):
    cv = Canvas(layout.width, layout.height)
    for lx in (4, 14, 25.5):
        cv.ellipse((lx - 3.2, 1.3, lx + 3.2, 7.7), fill=(90, 235, 90, 255), outline=INK, width=0.6)
        cv.ellipse((lx - 1.8, 2.2, lx - 0.2, 3.8), fill=WHITE)
    return cv.result()


WATER = (120, 175, 220, 255)


def pot_water(layout, boil, front, origin):
    """The water in the pot's mouth (its back, under an item; its front, over it), bubbling
    hard while cooking and gently while idle."""
    w, h = layout.cel_width, layout.cel_height
    cx, cy = MOUTH[0] - origin[0], MOUTH[1] + 1 - origin[1]
    rx, ry = MOUTH[2] - 3, MOUTH[3] - 2.5

    def cel(k, n):
        cv = Canvas(w, h)
        if front:
            cv.pieslice((cx - rx, cy - ry, cx + rx, cy + ry), 0, 180, fill=with_alpha(WATER, 150))
        else:
            cv.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=WATER)
        count = 6 if boil else 3
        for i in range(count):
            t = (k / n + i / count) % 1.0
            bx = cx + rx * 0.75 * math.sin(i * 2.4 + 1)
            by = cy + ry * 0.5 * math.cos(i * 1.7)
            if front and by < cy:
                continue
            r = (1.2 + 2.6 * t) if boil else (0.8 + 1.4 * t)
            cv.ellipse((bx - r, by - r * 0.7, bx + r, by + r * 0.7), outline=(235, 245, 255, 230), width=0.8)
        return cv.result()
    return strip(layout, cel)


def pot_steam(layout, boil):
    w, h = layout.cel_width, layout.cel_height

    def cel(k, n):
        cv = Canvas(w, h)
        puffs = 4 if boil else 2
        for i in range(puffs):
            t = (k / n + i / puffs) % 1.0
            x = 27 + (12 if boil else 8) * math.sin(i * 2.1 + t * 3)
            y = h - 6 - t * (h - 10)
            r = 3 + 6 * t if boil else 2 + 4 * t
            a = int((200 if boil else 120) * (1 - t))
            cv.ellipse((x - r, y - r, x + r, y + r), fill=(255, 255, 255, a))
        return cv.result()
    return strip(layout, cel)


def pot_flame(layout, boil):
    w, h = layout.cel_width, layout.cel_height
    if boil:
        base, xs, tall = 33, [14, 22, 30, 38, 46, 54, 62, 70], 11
    else:
        base, xs, tall = 12, [10, 18, 26, 34, 42, 50], 5

    def cel(k, n):
        cv = Canvas(w, h)
        for i, x in enumerate(xs):
            t = tall * (0.75 + 0.25 * math.sin(2 * math.pi * k / n + i * 1.3))
            outer = (255, 140, 30, 230) if boil else (80, 140, 255, 220)
            inner = (255, 230, 90, 255) if boil else (190, 220, 255, 255)
            cv.polygon([(x - 3.5, base), (x + 3.5, base), (x + 0.5, base - t)], fill=outer)
            cv.polygon([(x - 1.8, base), (x + 1.8, base), (x + 0.3, base - t * 0.55)], fill=inner)
        return cv.result()
    return strip(layout, cel)


def pot_anim(name, layout):
    part = name[len("IMAGE_BOILINGPOTANIM_"):]
    boil = part.startswith("BOIL")
    kind = part[4:] if boil else part[6:]
    if kind == "BACK":
        return pot_water(layout, boil, False, (10, 1) if boil else (12, 3))
    if kind == "FRONT":
        return pot_water(layout, boil, True, (10, 5) if boil else (12, 7))
    if kind == "STEAM":
        return pot_steam(layout, boil)
    return pot_flame(layout, boil)


def bolt(layout):
    return strip(layout, lambda k, n: bolt_cel(layout.cel_width, layout.cel_height, k == 1))
