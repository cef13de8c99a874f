"""The belt corner and the helpers around the kitchen: the cooking robot with its chute and
the conveyor belt (drawn along the belt path the levels use), the trash can that sends what
it swallows back to the robot, the tip jar with the serving robot (rising, hovering,
turning to fly), the treat tray, the work table and the dispensers' refill button."""
import csv
import math
import os

from art import (Canvas, CHROME, CHROME_DARK, CLEAR, CREAM, INK, MUSTARD, RED, RED_DARK, TEAL, TEAL_DARK,
                 WHITE, WOOD, emoji)
from catalogue import CONTENT_DIR
from pictures.machines_cook import sparkle
from pictures.robot import BAND, SHELL, robot_head_picture
from pictures.machine_kit import (chrome_box, cut_below, enamel_box, shade, soft_shadow, strip,
                                  with_alpha)
from PIL import Image

# --- the belt path ------------------------------------------------------------------------


def belt_points(name="belt_main.pth"):
    """The belt path's control points, as the levels give them."""
    path = os.path.join(CONTENT_DIR, "paths.tsv")
    with open(path, encoding="utf-8", newline="") as f:
        rows = [r for r in csv.DictReader((l for l in f if not l.startswith("#")), delimiter="\t")]
    return [(float(r["x"]), float(r["y"])) for r in rows if r["file"] == name]


def natural_cubic(values):
    """Coefficients (a, b, c, d) of the natural cubic spline through the values, one per
    curve, each curve's parameter running 0..1 (the way the game's path is made)."""
    n = len(values) - 1
    if n < 1:
        return []
    gamma, delta, D = [0.0] * (n + 1), [0.0] * (n + 1), [0.0] * (n + 1)
    gamma[0] = 0.5
    for i in range(1, n):
        gamma[i] = 1.0 / (4.0 - gamma[i - 1])
    gamma[n] = 1.0 / (2.0 - gamma[n - 1])
    delta[0] = 3 * (values[1] - values[0]) * gamma[0]
    for i in range(1, n):
        delta[i] = (3 * (values[i + 1] - values[i - 1]) - delta[i - 1]) * gamma[i]
    delta[n] = (3 * (values[n] - values[n - 1]) - delta[n - 1]) * gamma[n]
    D[n] = delta[n]
    for i in range(n - 1, -1, -1):
        D[i] = delta[i] - gamma[i] * D[i + 1]
    return [(values[i], D[i], 3 * (values[i + 1] - values[i]) - 2 * D[i] - D[i + 1],
             2 * (values[i] - values[i + 1]) + D[i] + D[i + 1]) for i in range(n)]


def belt_curve(first_curve, steps=60):
    """Points along the belt: the curves after the first (the robot's arm), or the first."""
    pts = belt_points()
    if len(pts) < 3:
        pts = [(140, 80), (205, 150), (430, 172), (700, 160)]
    xs = natural_cubic([p[0] for p in pts])
    ys = natural_cubic([p[1] for p in pts])
    curves = [0] if first_curve else range(1, len(xs))
    out = []
    for c in curves:
        for i in range(steps + 1):
            t = i / steps
            out.append(tuple(sum(k * t ** j for j, k in enumerate(co)) for co in (xs[c], ys[c])))
    return out


# The belt as drawn: the surface the items stand on and its side, below the path (items
# are centred on the path).
SURFACE_TOP, SURFACE_BOTTOM, SIDE_BOTTOM = 6, 24, 34
BELT_GREY = (70, 72, 80, 255)


def draw_belt(cv, origin, x_from, x_to):
    pts = [p for p in belt_curve(False, 120) if x_from - 4 <= p[0] <= x_to + 4]
    if len(pts) < 2:
        return
    ox, oy = origin

    def band(a, b):
        return ([(x - ox, y + a - oy) for x, y in pts] + [(x - ox, y + b - oy) for x, y in reversed(pts)])
    cv.polygon(band(SURFACE_BOTTOM, SIDE_BOTTOM), fill=TEAL, outline=INK, width=1.3)
    cv.polygon(band(SURFACE_TOP, SURFACE_BOTTOM), fill=BELT_GREY, outline=INK, width=1.3)
    # Slats across the belt and bolts along its side.
    step = 0
    for x, y in pts[::3]:
        step += 1
        cv.line([(x - ox - 3, y + SURFACE_TOP + 1 - oy), (x - ox + 3, y + SURFACE_BOTTOM - 1 - oy)],
                fill=(95, 98, 108, 255), width=1)
        if step % 3 == 0:
            cv.ellipse((x - ox - 1.6, y + 27.5 - oy, x - ox + 1.6, y + 30.5 - oy), fill=CHROME, outline=INK,
                       width=0.5)
    cv.line([(x - ox, y + SURFACE_TOP + 1.5 - oy) for x, y in pts], fill=(140, 145, 155, 255), width=1)


def draw_belt_end(cv, origin, at_start):
    pts = belt_curve(False, 120)
    x, y = pts[0] if at_start else pts[-1]
    ox, oy = origin
    cx = x - ox + (-4 if at_start else 6)
    cy = y - oy + (SURFACE_TOP + SIDE_BOTTOM) / 2
    cv.ellipse((cx - 9, cy - 15, cx + 9, cy + 15), fill=TEAL_DARK, outline=INK, width=1.3)
    cv.ellipse((cx - 4, cy - 5, cx + 4, cy + 5), fill=CHROME, outline=INK, width=1)


# --- the cooking robot --------------------------------------------------------------------
VISOR_GLASS = (30, 60, 75, 255)
EYES_AT = (65, 32)
HATCH = (118, 62, 160, 100)
ROBOT_BODY = (214, 220, 228, 255)


# The interface bar's left plate ends 46 px down the window; the eyes' overlay is drawn at
# EYES_AT, so its rows above VISOR_TOP - EYES_AT[1] stay clear and the face shows whole below
# the plate.
VISOR_TOP = 46


def eye_cel(w, h, k):
    """The robot's eyes: calm at cel 4, narrowing and reddening into a frown towards cel 0.
    They sit in the visor's strip below the interface bar's plate, clear of it."""
    cv = Canvas(w, h)
    top = VISOR_TOP - EYES_AT[1]
    cv.rectangle((0, top, w, h), fill=VISOR_GLASS)
    anger = (4 - k) / 4.0
    colour = tuple(int(a + (b - a) * anger) for a, b in zip((90, 230, 255), (255, 80, 60))) + (255,)
    for ex in (w * 0.28, w * 0.72):
        ey = (top + h) / 2 + 0.5 * anger
        eh = 3.5 - 1.2 * anger
        cv.rectangle((ex - 7, ey - eh, ex + 7, ey + eh), fill=colour, radius=3)
        cv.rectangle((ex - 5, ey - eh + 1, ex - 2, ey - eh + 2), fill=(255, 255, 255, 200), radius=1)
        if anger > 0:
            # A frown: the lid slants down towards the nose.
            inner = 1 if ex < w / 2 else -1
            drop = 1 + 4 * anger
            cv.polygon([(ex - 9 * inner, ey - eh - 1), (ex + 9 * inner, ey - eh - 1),
                        (ex + 9 * inner, ey - eh + drop)], fill=VISOR_GLASS)
    return cv.result()


def eyes(layout):
    return strip(layout, lambda k, n: eye_cel(layout.cel_width, layout.cel_height, k))


_robot = None


def robot_image():
    global _robot
    if _robot is not None:
        return _robot
    w, h = 232, 190
    cv = Canvas(w, h)
    # The chute from the hatch down to the head of the belt, under the arm's path: a trough
    # as wide as an item, its floor just under the items sliding down it.
    arm = belt_curve(True, 30)
    edges = []
    for i, (x, y) in enumerate(arm):
        ax, ay = arm[max(0, i - 1)]
        bx, by = arm[min(len(arm) - 1, i + 1)]
        tx, ty = bx - ax, by - ay
        length = math.hypot(tx, ty) or 1.0
        nx, ny = -ty / length, tx / length
        if ny < 0:
            nx, ny = -nx, -ny
        edges.append((x, y, nx, ny))
    back = [(x - nx * 14, y - ny * 14 + 14) for x, y, nx, ny in edges]
    front = [(x + nx * 16, y + ny * 16 + 14) for x, y, nx, ny in edges]
    floor = [(x + nx * 10, y + ny * 10 + 14) for x, y, nx, ny in edges]
    cv.polygon(back + front[::-1], fill=CHROME, outline=INK, width=1.3)
    cv.polygon(floor + front[::-1], fill=CHROME_DARK, outline=INK, width=1)
    cv.line(back, fill=WHITE, width=1)
    draw_belt(cv, (0, 0), 200, w)
    draw_belt_end(cv, (0, 0), True)
    # Body and arms, then the head over the body's top, in the one robot design of the game
    # (pictures.robot): a white shell with a teal band, a dark visor, cyan eyes and a red
    # antenna. The visor holds the eyes' overlay the game draws at (65, 32), whose top rows
    # are clear: visor and eyes lie wholly below the bar's plate (y 46), the white shell
    # under them and the band show, the antenna standing under the plate.
    # (Short legs: the serving robot hovers just below, over the tip jar.)
    cv.rectangle((30, 134, 52, 146), fill=CHROME_DARK, outline=INK, width=1.2, radius=3)
    cv.rectangle((72, 134, 94, 146), fill=CHROME_DARK, outline=INK, width=1.2, radius=3)
    enamel_box(cv, (8, 80, 116, 138), RED, radius=14)
    cv.rectangle((24, 94, 100, 130), fill=CREAM, outline=INK, width=1.2, radius=8)
    cv.paste(emoji("\U0001F373", 28, 28), (48, 98))
    cv.rectangle((2, 96, 12, 126), fill=ROBOT_BODY, outline=INK, width=1.2, radius=4)
    head = (50, 10, 130, 90)
    cv.line([(90, 10), (93, 3)], fill=INK, width=2)
    cv.ellipse((90, -1, 98, 7), fill=RED, outline=INK, width=1)
    cv.ellipse(head, fill=SHELL, outline=INK, width=2)
    # The band: the shell below a chord, the serving robot's band seen under a lowered visor.
    band = [(90 + 40 * math.cos(math.radians(a)), 50 + 40 * math.sin(math.radians(a))) for a in range(35, 146, 5)]
    cv.polygon(band, fill=BAND, outline=INK, width=1.6)
    cv.ellipse(head, outline=INK, width=2)
    cv.ellipse((58, 16, 70, 28), fill=(255, 255, 255, 200))
    cv.rectangle((56, VISOR_TOP - 2, 124, VISOR_TOP + 24), fill=VISOR_GLASS, outline=INK, width=1.6, radius=8)
    # The hatch the robot passes the new items out of.
    chrome_box(cv, HATCH, radius=6)
    cv.rectangle((HATCH[0] + 5, HATCH[1] + 6, HATCH[2] - 5, HATCH[3] - 10), fill=(40, 35, 40, 255),
                 outline=INK, width=1, radius=4)
    img = cv.result()
    img.alpha_composite(eye_cel(50, 24, 4), EYES_AT)
    _robot = img
    return img


def robot(layout):
    return robot_image()


def robot_mask(layout):
    """The hatch's lower lip, drawn over an item the robot is just putting out."""
    ox, oy = 0, 59
    img = robot_image().crop((ox, oy, ox + layout.width, oy + layout.height))
    lip = HATCH[3] - 11 - oy

    def line(x):
        return lip if HATCH[0] - ox <= x <= HATCH[2] - ox else layout.height + 1
    return cut_below(img, line)


def belt(layout):
    cv = Canvas(layout.width, layout.height)
    draw_belt(cv, (227, 149), 227, 227 + layout.width)
    draw_belt_end(cv, (227, 149), False)
    return cv.result()


def robot_shadow(layout):
    """The robot stands on its own legs well above this place, so nothing of it falls here:
    the picture is left clear rather than drawing a smudge on the wall."""
    return Image.new("RGBA", (layout.width, layout.height), CLEAR)


# --- the trash can ------------------------------------------------------------------------
CAN_MOUTH = (33, 18, 24, 8)  # in the can's picture (placed at (377, 44))
RECYCLE = (60, 175, 80, 255)

_can = None


def can_image():
    global _can
    if _can is None:
        w, h = 68, 100
        cx, cy, rx, ry = CAN_MOUTH
        cv = Canvas(w, h)
        cv.polygon([(cx - rx, cy), (cx + rx, cy), (cx + rx - 5, 94), (cx - rx + 5, 94)], fill=RECYCLE, outline=INK,
                   width=1.4)
        for x in (cx - 12, cx, cx + 12):
            cv.line([(x, cy + 12), (x * 0.96 + cx * 0.04, 88)], fill=shade(RECYCLE, 0.8), width=1.5)
        cv.ellipse((cx - rx + 4, 88, cx + rx - 4, 98), fill=shade(RECYCLE, 0.7), outline=INK, width=1.2)
        cv.paste(emoji("\u267B\uFE0F", 26, 26), (cx - 13, 44))
        cv.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=(30, 35, 35, 255), outline=INK, width=1.5)
        cv.ellipse((cx - rx + 1, cy - ry + 1, cx + rx - 1, cy + ry - 1), outline=CHROME, width=2)
        _can = cv.result()
    return _can


def can(layout):
    return can_image()


def can_top(layout):
    """The can's rim and front wall, drawn over what is sinking into it."""
    cx, cy, rx, ry = CAN_MOUTH
    ox, oy = 8, 3
    img = can_image().crop((ox, oy, ox + layout.width, oy + layout.height))

    def line(x):
        bx = x + ox
        if cx - rx + 1 < bx < cx + rx - 1:
            return cy - oy + ry * math.sqrt(max(0.0, 1 - ((bx - cx) / rx) ** 2)) - 2
        return 0
    return cut_below(img, line)


def can_port(layout):
    """Where the can's catch comes back out: a recycling port beside the robot's chute."""
    cv = Canvas(layout.width, layout.height)
    cx, cy = 24, 62
    cv.rectangle((cx - 6, cy + 6, cx + 6, layout.height - 2), fill=RECYCLE, outline=INK, width=1.2, radius=2)
    cv.ellipse((cx - 13, cy - 9, cx + 13, cy + 9), fill=RECYCLE, outline=INK, width=1.4)
    cv.ellipse((cx - 8, cy - 5, cx + 8, cy + 5), fill=(30, 45, 35, 255), outline=INK, width=1)
    return cv.result()


def orb(size, glow):
    cv = Canvas(size, size)
    r = size / 2
    cv.ellipse((1, 1, size - 1, size - 1), fill=with_alpha((150, 255, 150), 90 + glow))
    cv.ellipse((r - r * 0.62, r - r * 0.62, r + r * 0.62, r + r * 0.62), fill=(235, 255, 235, 255), outline=RECYCLE,
               width=1.2)
    g = emoji("\u267B\uFE0F", int(size * 0.6), int(size * 0.6))
    cv.paste(g, (int(r - g.width / 2), int(r - g.height / 2)))
    return cv.result()


# Where the kitchen draws each cel of the swallow animation (its top-left corner, board
# pixels, the can at its own place), and where the bead should be in each: a smooth way from
# the can's foot to the port by the robot, kept inside every cel.
SWALLOW_CELS = [(402, 114), (393, 122), (377, 128), (359, 130), (339, 119), (318, 119), (308, 138), (309, 145),
                (312, 151), (320, 159), (305, 171), (281, 174), (262, 174), (237, 171), (217, 169), (195, 169)]
SWALLOW_PATH = [(412, 140), (404, 146), (396, 150), (388, 154), (378, 158), (368, 162), (360, 166), (352, 170),
                (344, 174), (336, 178), (326, 184), (306, 188), (286, 190), (264, 192), (240, 193), (216, 193)]
BEAD = 20


def can_anim(layout):
    """What the can swallowed, going back to the robot: a recycling bead travelling from the
    can to the port by the robot's chute, one step per cel."""
    w, h = layout.cel_width, layout.cel_height

    def cel(k, n):
        img = Image.new("RGBA", (w, h), CLEAR)
        (ox, oy), (px, py) = SWALLOW_CELS[k % len(SWALLOW_CELS)], SWALLOW_PATH[k % len(SWALLOW_PATH)]
        x = max(0, min(w - BEAD, px - ox - BEAD // 2))
        y = max(0, min(h - BEAD, py - oy - BEAD // 2))
        img.alpha_composite(orb(BEAD, 60 if k % 2 else 20), (x, y))
        return img
    return strip(layout, cel)


def can_frit(layout):
    cv = Canvas(layout.width, layout.height)
    cv.paste(orb(layout.width, 80), (0, 0))
    return cv.result()


def can_shadow(layout):
    # Under the robot's chute, which passes through this place.
    return soft_shadow(layout.width, layout.height, [("poly", [(0, 18), (24, 30), (0, 30)])], alpha=70)


# --- the tip jar and the serving robot ----------------------------------------------------
BOT_SHELL = (235, 240, 245, 255)
BOT_BAND = TEAL


def serving_bot(cv, cx, cy, theta, eyes_dark=False, asleep=False):
    """The flying serving robot: a round shell with a teal band and a visor that turns with
    the direction it flies (theta, degrees, 0 to the right, 90 up the screen)."""
    a = math.radians(theta)
    facing = -math.sin(a)      # 1: towards the player, -1: away
    side = math.cos(a)
    r = 22
    cv.ellipse((cx - 9, cy + r - 6, cx + 9, cy + r + 4), fill=CHROME_DARK, outline=INK, width=1)
    cv.ellipse((cx - r, cy - r, cx + r, cy + r), fill=BOT_SHELL, outline=INK, width=1.5)
    cv.pieslice((cx - r, cy - r, cx + r, cy + r), 20, 160, fill=BOT_BAND, outline=INK, width=1.2)
    cv.ellipse((cx - r + 5, cy - r + 4, cx - r + 13, cy - r + 12), fill=(255, 255, 255, 200))
    cv.line([(cx, cy - r), (cx + 2, cy - r - 5)], fill=INK, width=1.5)
    cv.ellipse((cx, cy - r - 8, cx + 5, cy - r - 3), fill=RED, outline=INK, width=0.8)
    if facing > -0.4:
        vis = max(0.0, min(1.0, (facing + 0.4) / 1.0))
        vw = 12 + 8 * vis
        vx = cx + 11 * side
        vy = cy - 3 + 3 * facing
        cv.rectangle((vx - vw, vy - 7, vx + vw, vy + 7), fill=VISOR_GLASS, outline=INK, width=1.2, radius=6)
        ecol = (40, 50, 60, 255) if eyes_dark else (90, 230, 255, 255)
        for ex in (-0.45, 0.45):
            x = vx + ex * vw
            if asleep:
                cv.line([(x - 3, vy), (x + 3, vy)], fill=ecol, width=1.5)
            else:
                cv.rectangle((x - 2.6, vy - 4, x + 2.6, vy + 4), fill=ecol, radius=2)
    else:
        cv.rectangle((cx - 8 - 6 * side, cy - 6, cx + 8 - 6 * side, cy + 4), fill=CHROME, outline=INK, width=1,
                     radius=3)


BOT_CENTRE = (28, 30)   # the robot's centre in its cel; its place (origin) is (28, 56)


def bot_rotate(layout):
    def cel(k, n):
        cv = Canvas(layout.cel_width, layout.cel_height)
        serving_bot(cv, BOT_CENTRE[0], BOT_CENTRE[1], 10 * k * 36 / n - 60)
        return cv.result()
    return strip(layout, cel)


def flame(cv, cx, top, length, tilt, k):
    wob = 1.5 * math.sin(k * 1.9)
    tip = (cx + tilt + wob, top + length)
    cv.polygon([(cx - 7, top), (cx + 7, top), tip], fill=(255, 120, 30, 230))
    cv.polygon([(cx - 4, top), (cx + 4, top), (cx + tilt * 0.6 + wob * 0.5, top + length * 0.6)],
               fill=(255, 230, 110, 255))


def bot_blast_rotate(layout):
    def cel(k, n):
        cv = Canvas(layout.cel_width, layout.cel_height)
        theta = math.radians(10 * k * 36 / n - 60)
        flame(cv, 25, 2, 22 + 3 * math.sin(k), -6 * math.cos(theta), k)
        return cv.result()
    return strip(layout, cel)


METER_TOP = 209


def bot_rise(layout):
    """The robot rising out of its pad over the jar: lower in the early cels, hovering in
    the last; the pad's edge hides what is still below it."""
    w, h = layout.cel_width, layout.cel_height
    ox, oy = 6, 138
    clip = METER_TOP - oy

    def cel(k, n):
        cv = Canvas(w, h)
        drop = (n - 1 - k) / (n - 1) * 42
        serving_bot(cv, 12 + BOT_CENTRE[0] - ox, 136 + BOT_CENTRE[1] - oy + drop, -60)
        return _clip_above(cv.result(), clip)
    return strip(layout, cel)


def _clip_above(img, y):
    out = img.copy()
    out.paste(CLEAR, (0, int(y), img.width, img.height))
    return out


def bot_blast_rise(layout):
    def cel(k, n):
        cv = Canvas(layout.cel_width, layout.cel_height)
        flame(cv, 21, 0, 14 + 5 * k, 0, k)
        return cv.result()
    return strip(layout, cel)


def bot_dormant(layout):
    """The robot asleep in its pad over the jar, only its dome showing."""
    w, h = layout.width, layout.height
    cv = Canvas(w, h)
    serving_bot(cv, 34, 30, -90, asleep=True)
    img = _clip_above(cv.result(), 40)
    cv = Canvas(w, h)
    cv.paste(img, (0, 0))
    cv.ellipse((6, 36, 62, 47), fill=CHROME, outline=INK, width=1.3)
    cv.ellipse((14, 38, 54, 44), fill=(40, 45, 55, 255))
    return cv.result()


def bot_dark_eyes(layout):
    """Dimmed eyes laid over the hovering robot's while it reminds the player it waits."""
    cv = Canvas(layout.width, layout.height)
    serving_bot_eyes = Canvas(60, 60)
    serving_bot(serving_bot_eyes, BOT_CENTRE[0], BOT_CENTRE[1], -60, eyes_dark=True)
    img = serving_bot_eyes.result().crop((22, 19, 22 + layout.width, 19 + layout.height))
    cv.paste(img, (0, 0))
    return cv.result()


COIN = (250, 200, 60, 255)


def tip_jar(layout):
    """The tip jar filling with coins and bills, empty in cel 0, full and shining in the
    last."""
    w, h = layout.cel_width, layout.cel_height

    def cel(k, n):
        cv = Canvas(w, h)
        f = k / (n - 1)
        x0, y0, x1, y1 = 3, 8, w - 3, h - 2
        cv.rectangle((x0, y0, x1, y1), fill=(215, 235, 245, 200), outline=INK, width=1.3, radius=6)
        if f > 0:
            top = y1 - 2 - (y1 - y0 - 6) * f
            cv.rectangle((x0 + 2, top, x1 - 2, y1 - 2), fill=(120, 200, 110, 255), radius=4)
            yy = y1 - 6
            i = 0
            while yy > top + 2:
                xx = x0 + 7 + (i * 9) % (x1 - x0 - 12)
                cv.ellipse((xx - 4, yy - 2.5, xx + 4, yy + 2.5), fill=COIN, outline=shade(COIN, 0.6), width=0.7)
                yy -= 4
                i += 1
        cv.rectangle((x0 + 3, y0 + 3, x0 + 7, y1 - 4), fill=(255, 255, 255, 110), radius=2)
        cv.rectangle((x0 - 1, y0 - 6, x1 + 1, y0 + 1), fill=RED, outline=INK, width=1.2, radius=2)
        if k == n - 1:
            for sx, sy, r in ((10, 18, 5), (29, 30, 4), (14, 44, 3.5)):
                sparkle(cv, sx, sy, r, (255, 255, 255, 255))
        g = emoji("\U0001F4B2", 14, 14)
        cv.paste(g, (int(w / 2 - 7), int(h / 2 + 4)))
        return cv.result()
    return strip(layout, cel)


def bot_label(layout):
    """The plate behind the call button; it lights while the robot reminds the player."""
    def cel(k, n):
        cv = Canvas(layout.cel_width, layout.cel_height)
        fill = (255, 240, 120, 255) if k == 1 else MUSTARD
        if k == 1:
            cv.rectangle((0, 0, layout.cel_width, layout.cel_height), fill=(255, 255, 160, 120), radius=8)
        cv.rectangle((2, 2, layout.cel_width - 2, layout.cel_height - 2), fill=fill, outline=INK, width=1.2, radius=6)
        return cv.result()
    return strip(layout, cel)


def bot_button(layout):
    """The call button: lit (cel 0), at rest (cel 1), pressed (cel 2)."""
    w, h = layout.cel_width, layout.cel_height

    def cel(k, n):
        cv = Canvas(w, h)
        chrome_box(cv, (3, h - 12, w - 3, h - 2), radius=4)
        press = 4 if k == 2 else 0
        colour = (255, 80, 80, 255) if k == 0 else RED if k == 1 else RED_DARK
        cv.rectangle((8, 3 + press, w - 8, h - 8), fill=colour, outline=INK, width=1.3, radius=8)
        cv.rectangle((11, 5 + press, w - 26, 8 + press), fill=(255, 255, 255, 120), radius=2)
        cv.paste(robot_head_picture(16, 16), (int(w / 2 - 8), int(4 + press)))
        return cv.result()
    return strip(layout, cel)


# --- treat tray, work table, refill button ------------------------------------------------

def tray_base(layout):
    """The little stand the treat tray rests on."""
    cv = Canvas(layout.width, layout.height)
    cv.ellipse((20, 40, 58, 47), fill=CHROME_DARK, outline=INK, width=1)
    cv.rectangle((35, 24, 43, 43), fill=CHROME, outline=INK, width=1)
    cv.ellipse((12, 16, 64, 28), fill=CHROME, outline=INK, width=1.2)
    cv.ellipse((16, 18, 60, 24), fill=(240, 244, 248, 255))
    return cv.result()


def tray_plate(layout):
    """The treat tray: a round platter where the kitchen lays the treats (their places run
    from (24, 5) to (70, 17) of the picture), so that is where it is solid to grab."""
    cv = Canvas(layout.width, layout.height)
    cv.ellipse((1, 0, layout.width - 1, 34), fill=RED, outline=INK, width=1.3)
    cv.ellipse((5, 3, layout.width - 5, 30), fill=CHROME, outline=INK, width=0.8)
    cv.ellipse((10, 6, layout.width - 14, 24), fill=(240, 244, 248, 255))
    return cv.result()


def work_table(layout):
    """The work table: a wooden top on a chest of drawers. Some kitchens stand it on a wall
    shelf above the belt, others on the worktop, so it rests on a solid base down to its foot
    (the picture's bottom rows) that reads right on either; legs on a shelf would not."""
    w, h = layout.width, layout.height
    cv = Canvas(w, h)
    cv.rectangle((8, 48, w - 8, h - 2), fill=CHROME, outline=INK, width=1.2, radius=2)
    for top, bottom in ((56, 74), (76, 90)):
        cv.rectangle((13, top, w - 13, bottom), fill=CHROME_DARK, outline=INK, width=1, radius=2)
        cv.rectangle((w // 2 - 9, (top + bottom) // 2 - 2, w // 2 + 9, (top + bottom) // 2 + 2),
                     fill=CHROME, outline=INK, width=0.9, radius=2)
    cv.polygon([(2, 40), (w - 2, 40), (w - 2, 54), (2, 54)], fill=RED, outline=INK, width=1.3)
    cv.polygon([(10, 6), (w - 10, 6), (w - 2, 40), (2, 40)], fill=WOOD, outline=INK, width=1.4)
    for i in range(1, 6):
        y = 6 + i * 5.6
        cv.line([(10 - 8 * i / 6, y), (w - 10 + 8 * i / 6, y)], fill=shade(WOOD, 0.85), width=0.8)
    cv.polygon([(24, 11), (w - 24, 11), (w - 18, 34), (18, 34)], fill=CREAM, outline=shade(WOOD, 0.6), width=1)
    return cv.result()


def refill_button(layout, down):
    """The dispenser's refill button, up or pressed. The kitchen stands it with its foot on
    the first item's place, so the button sits in the picture's upper part and the rest is
    clear: it hangs just above that item instead of covering it."""
    w, h = layout.width, layout.height
    top = 0
    cv = Canvas(w, h)
    chrome_box(cv, (1, top + 11, w - 1, top + 17), radius=2)
    if down:
        cv.rectangle((6, top + 8, w - 6, top + 13), fill=RED_DARK, outline=INK, width=1, radius=2)
    else:
        cv.rectangle((5, top + 1, w - 5, top + 13), fill=RED, outline=INK, width=1.2, radius=5)
        cv.rectangle((8, top + 3, w - 14, top + 5), fill=(255, 255, 255, 140), radius=1)
    return cv.result()
