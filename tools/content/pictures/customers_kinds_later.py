"""The kinds of customer after the first fifteen of the game's order (KIND_ORDER): the old
gentleman, the mime, the skater, the loudmouth, the ninja and the lady with the dog in her
bag, each its head, its clothes and what it wears behind it."""
from art import CREAM, MUSTARD, RED, WHITE, emoji
from pictures.customers_body import SKIN, Person, dark, draw_face
from pictures.customers_wear import cap, collar, lapels


def oldchap_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    for sx in (-1, 1):
        c.ellipse((cx + sx * r * 0.8 - 5, top + r * 0.7, cx + sx * r * 0.8 + 5, top + r * 1.3),
                  fill=(235, 235, 235, 255))
    c.polygon([(cx - 12, p.cy + r * 0.35), (cx, p.cy + r * 0.25), (cx + 12, p.cy + r * 0.35), (cx + 14, p.cy + r * 0.6),
               (cx, p.cy + r * 0.45), (cx - 14, p.cy + r * 0.6)], fill=(240, 240, 240, 255), outline=p.ink, width=1)
    # Bowler hat.
    c.ellipse((cx - r * 1.3, top + r * 0.45, cx + r * 1.3, top + r * 0.85),
              fill=(30, 30, 35, 255), outline=p.ink, width=1.5)
    c.pieslice((cx - r * 0.9, top - r * 0.5, cx + r * 0.9, top + r * 1.3), 180, 360, fill=(30, 30, 35, 255),
               outline=p.ink, width=1.5)
    x = cx + r * 0.38
    c.ellipse((x - 6, p.cy - 7, x + 6, p.cy + 5), outline=MUSTARD, width=1.5)


def oldchap_torso(c, p):
    collar(c, p, WHITE)
    cx, y = p.cx, p.ysh
    c.polygon([(cx - 9, y + 8), (cx, y + 12), (cx - 9, y + 16)], fill=RED, outline=p.ink, width=1)
    c.polygon([(cx + 9, y + 8), (cx, y + 12), (cx + 9, y + 16)], fill=RED, outline=p.ink, width=1)
    lapels(c, p, p.shirt)


def mimic_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.05, top - 6, cx + r * 0.9, top + r * 0.7), fill=(25, 25, 30, 255), outline=p.ink, width=1.5)
    c.ellipse((cx - 2, top - 10, cx + 3, top - 4), fill=(25, 25, 30, 255))
    for sx in (-1, 1):
        x = cx + sx * r * 0.38
        c.line([(x, p.cy - 10), (x, p.cy - 6)], fill=p.ink, width=1.5)
    c.ellipse((cx - 4, p.cy + r * 0.4, cx + 4, p.cy + r * 0.4 + 4), fill=(200, 30, 40, 255))


def mimic_torso(c, p):
    cx, y, sw = p.cx, p.ysh, p.sw
    for k in range(8):
        c.rectangle((cx - sw + 2, y + 6 + k * 14, cx + sw - 2, y + 12 + k * 14), fill=(25, 25, 30, 255))
    c.rectangle((cx - 14, y - 2, cx + 14, y + 5), fill=RED, outline=p.ink, width=1, radius=2)


def skater_back(c, p):
    cx, y = p.cx, p.ysh
    c.paste(emoji("\U0001F6F9", 26, 44, keep_aspect=False).rotate(90, expand=True), (int(cx - p.sw - 16), int(y + 10)))


def skater_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    c.pieslice((cx - r * 1.05, top - 8, cx + r * 1.05, top + r * 1.55), 180, 360, fill=(40, 170, 100, 255),
               outline=p.ink, width=2)
    c.rectangle((cx - r * 1.08, top + r * 0.55, cx + r * 1.08, top + r * 0.85), fill=dark((40, 170, 100, 255)),
                outline=p.ink, width=1.2, radius=2)
    c.ellipse((cx - 4, top - 12, cx + 4, top - 4), fill=MUSTARD, outline=p.ink, width=1)


def skater_torso(c, p):
    cx, y = p.cx, p.ysh
    c.pieslice((cx - 16, y - 6, cx + 16, y + 14), 0, 180, fill=dark(p.shirt, 0.8), outline=p.ink, width=1.5)
    for sx in (-1, 1):
        c.line([(cx + sx * 5, y + 10), (cx + sx * 6, y + 30)], fill=WHITE, width=1.5)
    c.rectangle((cx - 14, y + 60, cx + 14, y + 76), fill=dark(p.shirt, 0.8), outline=p.ink, width=1, radius=4)


def annoying_head(c, p, face):
    cap(c, p, (250, 120, 30, 255), backwards=True)
    r, cx = p.r, p.cx
    c.line([(cx - 6, p.cy + r * 0.85), (cx + 6, p.cy + r * 0.85)], fill=(90, 60, 40, 200), width=2.5)


def annoying_torso(c, p):
    cx, y = p.cx, p.ysh
    for sx in (-1, 1):
        c.pieslice((cx + sx * 14 - 11, y + 16, cx + sx * 14 + 11, y + 36), 0, 180,
                   outline=dark(p.skin, 0.75), width=1.5)
    c.ellipse((cx - 2, y + 60, cx + 2, y + 66), fill=dark(p.skin, 0.6))
    for k in range(5):
        c.line([(cx - 8 + k * 4, y + 44), (cx - 9 + k * 4, y + 50)], fill=(90, 60, 40, 200), width=1.2)


def annoying2_torso(c, p):
    cx, y = p.cx, p.ysh
    c.rectangle((cx - 14, y + 22, cx + 14, y + 50), fill=CREAM, outline=p.ink, width=1.2, radius=4)
    c.polygon([(cx - 10, y + 36), (cx, y + 28), (cx + 10, y + 36), (cx, y + 46)],
              fill=MUSTARD, outline=p.ink, width=1)
    c.pieslice((cx - 12, y - 6, cx + 12, y + 10), 0, 180, fill=dark(RED, 0.8), outline=p.ink, width=1.2)


def ninja_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    cloth = (40, 40, 50, 255)
    c.ellipse(p.head_box(), fill=cloth, outline=p.ink, width=2)
    band_y = p.cy - 2
    c.rectangle((cx - r * 0.9, band_y - 8, cx + r * 0.9, band_y + 7), fill=SKIN[1], radius=5)
    sub = Person(cx, top, r, p.sw, skin=SKIN[1])
    draw_face(c, sub, face, mouth=False, blush=False)
    c.rectangle((cx - r * 1.0, top + r * 0.25, cx + r * 1.0, top + r * 0.45), fill=RED)
    c.polygon([(cx + r * 0.9, top + r * 0.3), (cx + r * 1.7, top + r * 0.1), (cx + r * 1.5, top + r * 0.6)], fill=RED,
              outline=p.ink, width=1)


def ninja_back(c, p):
    cx, y = p.cx, p.ysh
    c.line([(cx - p.sw - 8, y - 26), (cx + p.sw, y + 60)], fill=p.ink, width=6)
    c.line([(cx - p.sw - 8, y - 26), (cx + p.sw, y + 60)], fill=(120, 70, 40, 255), width=4)
    c.line([(cx - p.sw - 14, y - 18), (cx - p.sw + 2, y - 30)], fill=MUSTARD, width=4)


def ninja_torso(c, p):
    cx, y = p.cx, p.ysh
    c.line([(cx - 14, y), (cx + 6, y + 40)], fill=(70, 70, 85, 255), width=3)
    c.line([(cx + 14, y), (cx - 6, y + 40)], fill=(70, 70, 85, 255), width=3)
    c.rectangle((cx - p.sw + 2, y + 70, cx + p.sw - 2, y + 80), fill=RED)


def dogbag_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.2, top - 3, cx + r * 1.2, top + r * 1.4), fill=(250, 200, 90, 255), outline=p.ink, width=2)
    c.ellipse(p.head_box(-1.2), fill=p.skin)
    draw_face(c, p, face)
    c.pieslice((cx - r * 1.05, top - 3, cx + r * 1.05, top + r * 1.1), 185, 355, fill=(250, 200, 90, 255))


def dogbag_back(c, p):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.3, top - 1, cx + r * 1.3, top + r * 2.7), fill=(250, 200, 90, 255), outline=p.ink, width=2)


def dogbag_torso(c, p):
    cx, y = p.cx, p.ysh
    c.line([(cx + p.sw - 8, y + 4), (cx - p.sw + 10, y + 70)], fill=(90, 50, 30, 255), width=3)
    c.ellipse((cx - 5, y + 6, cx + 5, y + 12), fill=WHITE, outline=p.ink, width=1)
