"""The first fifteen kinds of customer, each its head (hair, hat, face) and the clothes over
its torso, and what some wear behind them (long hair, a ponytail)."""
from art import CHROME, CHROME_DARK, CREAM, MUSTARD, RED, TEAL, WHITE, emoji
from pictures.customers_body import dark, draw_face
from pictures.customers_poses import CEL_HEIGHT
from pictures.customers_wear import cap, collar, cowboy_hat, girl_front, hair_long_back, hair_short, lapels


def alien_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    for sx in (-1, 1):
        c.line([(cx + sx * r * 0.4, top + 4), (cx + sx * r * 0.8, top - 5 if top > 8 else top - 2)],
               fill=p.ink, width=3.5)
        c.line([(cx + sx * r * 0.4, top + 4), (cx + sx * r * 0.8, top - 5 if top > 8 else top - 2)],
               fill=p.skin, width=2)
        y = top - 6 if top > 8 else top - 3
        c.ellipse((cx + sx * r * 0.8 - 3.5, y - 3, cx + sx * r * 0.8 + 3.5, y + 4), fill=(255, 80, 180, 255),
                  outline=p.ink, width=1.2)
    # A big head and large eyes instead of a person's face.
    c.ellipse((cx - r * 1.15, top, cx + r * 1.15, top + r * 2.2), fill=p.skin, outline=p.ink, width=2)
    ey = p.cy - 2
    for sx in (-1, 1):
        x = cx + sx * r * 0.45
        if face in ("blink", "joy", "smile"):
            c.line([(x - 6, ey + 2), (x, ey - 2), (x + 6, ey + 2)], fill=p.ink, width=2.5)
        else:
            dx = {"look_left": -2, "look_right": 2}.get(face, 0)
            c.ellipse((x - 6, ey - 7, x + 6, ey + 5), fill=(20, 20, 30, 255))
            c.ellipse((x - 2 + dx, ey - 3, x + 1 + dx, ey), fill=WHITE)
    draw_face(c, p, face, eyes=False, brows=face in ("angry", "shout", "cross", "grumpy", "surprised"))
    # Suit: a round collar ring.
    c.rectangle((cx - 16, p.ysh - 2, cx + 16, p.ysh + 6), fill=CHROME_DARK, outline=p.ink, width=1.5, radius=4)


def alien_torso(c, p):
    c.ellipse((p.cx - 9, p.ysh + 24, p.cx + 9, p.ysh + 42), fill=(255, 80, 180, 255), outline=p.ink, width=1.5)
    c.line([(p.cx - p.sw + 4, p.ysh + 60), (p.cx + p.sw - 4, p.ysh + 60)], fill=CHROME_DARK, width=3)


def bizchick_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    hair = (70, 40, 30, 255)
    c.ellipse((cx - 9, top - 10, cx + 9, top + 5), fill=hair, outline=p.ink, width=2)
    girl_front(c, p, hair)
    for sx in (-1, 1):
        x = cx + sx * r * 0.38
        c.rectangle((x - 6, p.cy - 6, x + 6, p.cy + 4), outline=p.ink, width=1.5, radius=2)
    c.line([(cx - 2, p.cy - 2), (cx + 2, p.cy - 2)], fill=p.ink, width=1.5)


def bizchick_torso(c, p):
    collar(c, p, WHITE)
    lapels(c, p, p.shirt)
    for k in range(2):
        c.ellipse((p.cx - 2, p.ysh + 46 + 12 * k, p.cx + 2, p.ysh + 50 + 12 * k), fill=MUSTARD)


def bizdude_head(c, p, face):
    hair_short(c, p, (60, 45, 35, 255))


def bizdude_torso(c, p):
    collar(c, p, WHITE, tie=RED)
    lapels(c, p, p.shirt)
    c.paste(emoji("\U0001F4F1", 10, 14), (int(p.cx + p.sw - 18), int(p.ysh + 18)))


def clown_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    for sx in (-1, 1):
        for k in range(3):
            y = top + r * 0.5 + k * 8
            x = cx + sx * (r * 1.0 + 5)
            c.ellipse((x - 8, y - 8, x + 8, y + 8), fill=(240, 90, 40, 255), outline=p.ink, width=1.5)
    c.ellipse(p.head_box(-1.2), fill=p.skin)
    draw_face(c, p, face)
    c.ellipse((cx - 6, p.cy - 1, cx + 6, p.cy + 11), fill=RED, outline=p.ink, width=1.5)
    c.ellipse((cx - 3, p.cy + 1, cx, p.cy + 4), fill=WHITE)
    # A small hat on top.
    c.polygon([(cx - 9, top + 3), (cx + 9, top + 3), (cx + 3, max(1.5, top - 14))], fill=TEAL,
              outline=p.ink, width=1.5)


def clown_torso(c, p):
    cx, y = p.cx, p.ysh
    for k in range(5):
        for j in range(2):
            x = cx - p.sw + 12 + k * 11
            c.ellipse((x - 3, y + 20 + j * 22 + (k % 2) * 11, x + 3, y + 26 + j * 22 + (k % 2) * 11), fill=RED)
    for k in range(-3, 4):
        c.ellipse((cx + k * 8 - 6, y - 6, cx + k * 8 + 6, y + 8), fill=WHITE, outline=p.ink, width=1.2)


def cowboy_head(c, p, face):
    r, cx = p.r, p.cx
    c.polygon([(cx - 10, p.cy + r * 0.35), (cx + 10, p.cy + r * 0.35), (cx + 12, p.cy + r * 0.55),
               (cx, p.cy + r * 0.45), (cx - 12, p.cy + r * 0.55)], fill=(110, 70, 40, 255), outline=p.ink, width=1)
    cowboy_hat(c, p, (150, 95, 50, 255))


def cowboy_torso(c, p):
    cx, y, sw = p.cx, p.ysh, p.sw
    for k in range(-2, 3):
        c.line([(cx + k * 12, y + 4), (cx + k * 12, CEL_HEIGHT)], fill=dark(p.shirt, 0.75), width=2)
    for k in range(6):
        c.line([(cx - sw + 3, y + 14 + k * 16), (cx + sw - 3, y + 14 + k * 16)], fill=dark(p.shirt, 0.75), width=2)
    c.polygon([(cx - 14, y - 1), (cx + 14, y - 1), (cx, y + 16)], fill=(240, 200, 60, 255), outline=p.ink, width=1.5)


def cowgirl_back(c, p):
    r, cx, top = p.r, p.cx, p.top
    for sx in (-1, 1):
        c.line([(cx + sx * r * 0.9, top + r), (cx + sx * r * 1.1, top + r * 3.4)], fill=p.ink, width=9)
        c.line([(cx + sx * r * 0.9, top + r), (cx + sx * r * 1.1, top + r * 3.4)], fill=(240, 200, 90, 255), width=6)


def cowgirl_head(c, p, face):
    girl_front(c, p, (240, 200, 90, 255))
    cowboy_hat(c, p, (240, 240, 235, 255))


def cowgirl_torso(c, p):
    cx, y, sw = p.cx, p.ysh, p.sw
    for sx in (-1, 1):
        c.polygon([(cx + sx * 8, y), (cx + sx * sw, y + 4), (cx + sx * sw, CEL_HEIGHT), (cx + sx * 10, CEL_HEIGHT)],
                  fill=(170, 110, 60, 255), outline=p.ink, width=1.5)
        for k in range(5):
            yy = y + 40 + k * 6
            c.line([(cx + sx * 10, yy), (cx + sx * 16, yy + 8)], fill=(120, 75, 40, 255), width=1.5)


def hippy_back(c, p):
    hair_long_back(c, p, (150, 100, 50, 255), 1.2)


def hippy_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    girl_front(c, p, (150, 100, 50, 255))
    c.rectangle((cx - r * 1.0, top + r * 0.42, cx + r * 1.0, top + r * 0.62), fill=(250, 90, 160, 255),
                outline=p.ink, width=1)
    if face not in ("blink", "joy", "smile"):
        for sx in (-1, 1):
            x = cx + sx * r * 0.4
            c.ellipse((x - 6, p.cy - 6, x + 6, p.cy + 5), fill=(120, 70, 160, 200), outline=p.ink, width=1.5)
        c.line([(cx - 2, p.cy - 2), (cx + 2, p.cy - 2)], fill=p.ink, width=1.5)


def hippy_torso(c, p):
    c.paste(emoji("\U0001F33C", 16, 16), (int(p.cx - p.sw + 6), int(p.ysh + 14)))
    c.paste(emoji("\u262E\uFE0F", 14, 14), (int(p.cx - 7), int(p.ysh + 8)))
    c.paste(emoji("\U0001F33C", 14, 14), (int(p.cx + p.sw - 20), int(p.ysh + 40)))


def mom_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.25, top - 4, cx + r * 1.25, top + r * 1.3), fill=(30, 20, 20, 255), outline=p.ink, width=2)
    c.ellipse(p.head_box(-1.2), fill=p.skin)
    draw_face(c, p, face)
    c.pieslice((cx - r * 1.1, top - 3, cx + r * 1.1, top + r * 1.2), 190, 350, fill=(30, 20, 20, 255))


def mom_back(c, p):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.3, top - 2, cx + r * 1.3, top + r * 2.4), fill=(30, 20, 20, 255), outline=p.ink, width=2)


def punk_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    spikes = []
    for k in range(6):
        x = cx - r * 0.5 + k * r * 0.2
        spikes += [(x, top + 4), (x + r * 0.1, top - 16 - (k % 2) * 4), (x + r * 0.2, top + 4)]
    c.polygon(spikes + [(cx + r * 0.7, top + 8), (cx - r * 0.5, top + 8)], fill=(240, 60, 170, 255),
              outline=p.ink, width=1.5)
    c.ellipse((cx + r * 0.9, p.cy + 6, cx + r * 0.9 + 5, p.cy + 11), outline=CHROME_DARK, width=1.5)
    for sx in (-1, 1):
        c.line([(cx + sx * r * 0.75, p.cy - 2), (cx + sx * r * 0.92, p.cy + 8)], fill=(120, 120, 130, 160), width=2)


def punk_torso(c, p):
    cx, y, sw = p.cx, p.ysh, p.sw
    c.polygon([(cx - 10, y), (cx + 10, y), (cx + 4, CEL_HEIGHT), (cx - 4, CEL_HEIGHT)],
              fill=WHITE, outline=p.ink, width=1)
    c.paste(emoji("\U0001F480", 12, 12), (int(cx - 6), int(y + 18)))
    for k in range(4):
        for sx in (-1, 1):
            x = cx + sx * (sw - 8)
            c.ellipse((x - 2.5, y + 8 + k * 9, x + 2.5, y + 13 + k * 9), fill=CHROME, outline=p.ink, width=0.8)


def red_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.05, top + r * 0.3, cx - r * 0.65, top + r * 1.3), fill=(210, 90, 40, 255))
    c.ellipse((cx + r * 0.65, top + r * 0.3, cx + r * 1.05, top + r * 1.3), fill=(210, 90, 40, 255))
    cap(c, p, RED)
    c.ellipse((cx - 5, top + r * 0.05, cx + 5, top + r * 0.5), fill=WHITE)


def red_torso(c, p):
    cx, y = p.cx, p.ysh
    c.rectangle((cx - 3, y + 2, cx + 3, CEL_HEIGHT), fill=CREAM)
    c.ellipse((cx - p.sw + 7, y + 22, cx - p.sw + 22, y + 37), fill=CREAM, outline=p.ink, width=1.2)


def schoolgirl_head(c, p, face):
    girl_front(c, p, (230, 170, 60, 255), bow=RED)


def schoolgirl_back(c, p):
    r, cx, top = p.r, p.cx, p.top
    for sx in (-1, 1):
        c.ellipse((cx + sx * r * 1.1 - 7, top + r * 0.9, cx + sx * r * 1.1 + 7, top + r * 2.8),
                  fill=(230, 170, 60, 255),
                  outline=p.ink, width=1.5)


def school_torso(c, p):
    cx, y = p.cx, p.ysh
    c.polygon([(cx - 11, y - 1), (cx, y + 14), (cx + 11, y - 1)], fill=WHITE, outline=p.ink, width=1.2)
    c.polygon([(cx - 4, y + 10), (cx + 4, y + 10), (cx, y + 22)], fill=RED, outline=p.ink, width=1)


def sportschick_back(c, p):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.6, top + r * 0.6, cx - r * 0.7, top + r * 2.5),
              fill=(40, 25, 20, 255), outline=p.ink, width=1.5)


def sportschick_head(c, p, face):
    cap(c, p, RED)


def sportschick_torso(c, p):
    sport_torso(c, p)
    # The ball she holds at her belt: nothing of it reaches the head drawn over the torso.
    c.paste(emoji("\U0001F94E", 18, 18), (int(p.cx + p.sw - 10), int(p.ysh + 58)))


def sport_torso(c, p):
    cx, y = p.cx, p.ysh
    c.rectangle((cx - p.sw + 3, y + 2, cx + p.sw - 3, y + 8), fill=RED)
    c.rectangle((cx - 9, y + 22, cx + 9, y + 46), fill=RED, radius=3)
    c.rectangle((cx - 4, y + 27, cx + 4, y + 41), fill=WHITE)


def sportsfan_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    for sx in (-1, 1):
        x = cx + sx * r * 0.55
        c.line([(x - 4, p.cy + r * 0.3), (x + 4, p.cy + r * 0.3)], fill=(30, 110, 60, 255), width=2.5)
        c.line([(x - 4, p.cy + r * 0.45), (x + 4, p.cy + r * 0.45)], fill=WHITE, width=2)
    cap(c, p, (30, 110, 60, 255))
    c.ellipse((cx - 5, top + r * 0.05, cx + 5, top + r * 0.5), fill=MUSTARD)


def sportsfan_torso(c, p):
    cx, y = p.cx, p.ysh
    c.rectangle((cx - p.sw + 3, y + 2, cx + p.sw - 3, y + 7), fill=WHITE)
    c.rectangle((cx - 10, y + 20, cx + 10, y + 48), fill=WHITE, radius=3)
    c.rectangle((cx - 5, y + 25, cx + 5, y + 43), fill=MUSTARD)


def sumo_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    c.pieslice((cx - r * 1.0, top - 2, cx + r * 1.0, top + r * 1.4), 180, 360,
               fill=(20, 20, 25, 255), outline=p.ink, width=2)
    c.ellipse((cx - 7, top - 11, cx + 7, top + 2), fill=(20, 20, 25, 255), outline=p.ink, width=1.5)


def sumo_torso(c, p):
    cx, y, sw = p.cx, p.ysh, p.sw
    for sx in (-1, 1):
        c.pieslice((cx + sx * 22 - 14, y + 18, cx + sx * 22 + 14, y + 44), 0, 180, outline=dark(p.skin, 0.7), width=2)
    c.ellipse((cx - 3, y + 58, cx + 3, y + 66), fill=dark(p.skin, 0.6))
    c.rectangle((cx - sw, y + 84, cx + sw, y + 110), fill=(60, 50, 120, 255), outline=p.ink, width=2, radius=6)


def surfer_back(c, p):
    cx, y = p.cx, p.ysh
    c.ellipse((cx + p.sw - 12, y - 70, cx + p.sw + 16, CEL_HEIGHT + 20),
              fill=(255, 210, 60, 255), outline=p.ink, width=2)
    c.line([(cx + p.sw + 2, y - 60), (cx + p.sw + 2, CEL_HEIGHT)], fill=RED, width=3)


def surfer_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    col = (250, 225, 120, 255)
    pts = [(cx - r * 1.1, top + r * 1.0)]
    for k in range(7):
        x = cx - r * 1.1 + k * r * 0.37
        pts += [(x + r * 0.18, top - 4 + (k % 2) * 3), (x + r * 0.37, top + r * 0.75 + (k % 2) * 4)]
    c.polygon(pts + [(cx + r * 1.1, top + r * 0.4), (cx, top - 5)], fill=col, outline=p.ink, width=1.5)


def surfer_torso(c, p):
    cx, y = p.cx, p.ysh
    for (dx, dy) in ((-16, 20), (10, 36), (-10, 60), (14, 80), (-18, 96)):
        c.paste(emoji("\U0001F33A", 12, 12), (int(cx + dx - 6), int(y + dy - 6)))
    for k in range(-3, 4):
        # A shell necklace, lowest in the middle.
        sy = y + 10 - abs(k) * 1.2
        c.ellipse((cx + k * 5 - 2, sy, cx + k * 5 + 2, sy + 4), fill=CREAM, outline=p.ink, width=0.8)
