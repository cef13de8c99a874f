"""Breakfast: eggs, bacon, sausages, hash browns, pancakes, waffles, bread, muffins and
donuts, and the plates they are served on."""
import math

from PIL import ImageChops

from art import Canvas, RED, shade
from pictures.food_burgers import bacon_strip
from pictures.food_kit import (
    BREAD, BREAD_CRUST, CHEESE, DRAWERS, EGG_WHITE, FUDGE, OUTLINE, PANCAKE, PANCAKE_DARK, SAUSAGE,
    SAUSAGE_DARK, TOAST, YOLK, Rng, dots, ellipse_mask, over, pictures, plate, slab)


# ---- breakfast

def fried_egg(w, h, scale=1.0):
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    s = scale
    pts = []
    for i in range(16):
        a = i / 16 * 2 * math.pi
        r = 1 + 0.12 * math.sin(a * 3 + 1)
        pts.append((cx + math.cos(a) * 15 * s * r, cy + math.sin(a) * 9 * s * r))
    c.polygon(pts, fill=EGG_WHITE, outline=OUTLINE, width=1.6)
    c.ellipse((cx - 5.5 * s + 1, cy - 4.5 * s, cx + 5.5 * s + 1, cy + 3.5 * s), fill=YOLK, outline=(220, 140, 10, 255),
              width=1)
    c.ellipse((cx - 2.5 * s + 1, cy - 3 * s, cx + 0.5 * s + 1, cy - 1.2 * s), fill=(255, 240, 180, 255))
    return c.result()


@pictures("EggFried")
def egg(w, h):
    return fried_egg(w, h)


# The big breakfast plate goes on the belt too, so it is kept near the belt's spacing and
# what lies on it is drawn smaller than the same food on its own.
@pictures("EggFried_Plate")
def egg_plate(w, h):
    return fried_egg(w, h, 0.72)


@pictures("EggFried_Sandwich")
def egg_sandwich(w, h):
    # A folded egg in the muffin: a white band with the yolk showing at its front.
    c = Canvas(w, h)
    c.ellipse((10, 16, 46, 25), fill=EGG_WHITE, outline=OUTLINE, width=1)
    c.ellipse((22, 17.5, 34, 23), fill=YOLK, outline=(220, 140, 10, 255), width=0.8)
    return c.result()


@pictures("Bacon_Plate")
def bacon_plate(w, h):
    c = Canvas(w, h)
    bacon_strip(c, 16, 40, 15, amp=1.8)
    bacon_strip(c, 15, 39, 20, amp=1.8)
    bacon_strip(c, 17, 41, 25, amp=1.8)
    return c.result()


def sausage_patty(w, h, size=26):
    # Browned pink meat flecked with herbs, lighter than a chocolate-dipped donut, whose
    # round brown look it shared on the belt.
    c = Canvas(w, h)
    face = slab(c, 28, 20 + size * 0.27, size * 1.15, 2.5, (212, 140, 104, 255), (150, 82, 48, 255),
                lip=size * 0.5)
    rng = Rng(17)
    dots(c, rng, (face[0] + 3, face[1] + 2, face[2] - 3, face[3] - 2), 14,
         [(150, 80, 50, 255), (80, 140, 50, 255), (240, 185, 150, 255)], r=(0.8, 1.3))
    c.ellipse((face[0] + 3, face[1] + 2, face[0] + size * 0.4, face[1] + 5), fill=(255, 255, 255, 60))
    return c.result()


DRAWERS["SausagePatty"] = sausage_patty
DRAWERS["SausagePatty_Plate"] = lambda w, h: sausage_patty(w, h, 22)


@pictures("SausagePatty_Sandwich")
def sausage_patty_sandwich(w, h):
    c = Canvas(w, h)
    slab(c, 28, 25, 34, 3, (150, 85, 50, 255), SAUSAGE_DARK, lip=7)
    return c.result()


@pictures("SausageLink")
def sausage_link(w, h):
    # One plump link, so that two or three on a plate count as two or three sausages.
    c = Canvas(w, h)
    y = 20
    c.rectangle((13, y - 4.5, 43, y + 4.5), fill=SAUSAGE, outline=OUTLINE, width=1, radius=4.5)
    c.line([(17, y - 2), (39, y - 2)], fill=(205, 140, 100, 255), width=1.4)
    c.line([(18, y + 2.5), (38, y + 2.5)], fill=shade(SAUSAGE, 0.8), width=1)
    return c.result()


@pictures("HomeFries")
def home_fries(w, h):
    c = Canvas(w, h)
    rng = Rng(23)
    for i in range(9):
        x, y = 16 + rng.uniform(0, 24), 14 + rng.uniform(0, 12)
        c.rectangle((x - 3.5, y - 3, x + 3.5, y + 3), fill=(225, 170, 80, 255), outline=OUTLINE, width=0.9,
                    radius=1.5)
        c.rectangle((x - 2, y - 2, x + 1, y), fill=(245, 210, 140, 255), radius=1)
    dots(c, rng, (14, 12, 42, 28), 5, [(70, 150, 60, 255)], r=(0.6, 0.9))
    return c.result()


def hashbrown(w, h, cooked, side=False):
    c = Canvas(w, h)
    top = (215, 150, 60, 255) if cooked else (240, 225, 180, 255)
    edge = (165, 100, 40, 255) if cooked else (200, 180, 130, 255)
    if side:
        slab(c, 28, 27, 28, 6, top, edge, lip=6)
        return c.result()
    # Kept small enough that three on a plate lie apart by half their size.
    face = slab(c, 28, 26, 28, 3, top, edge, lip=11)
    rng = Rng(31)
    dots(c, rng, (face[0] + 3, face[1] + 2, face[2] - 3, face[3] - 2), 13,
         [shade(top, 1.12), shade(top, 0.85)], r=(1.5, 2.4), shape="line")
    return c.result()


DRAWERS["HashbrownRaw"] = lambda w, h: hashbrown(w, h, False)
DRAWERS["Hashbrown"] = lambda w, h: hashbrown(w, h, True)
DRAWERS["HashbrownRawSide"] = lambda w, h: hashbrown(w, h, False, side=True)
DRAWERS["HashbrownSide"] = lambda w, h: hashbrown(w, h, True, side=True)


@pictures("Pancake")
def pancake(w, h):
    c = Canvas(w, h)
    slab(c, 28, 25, 38, 4, PANCAKE, PANCAKE_DARK, lip=10)
    c.ellipse((16, 14, 40, 20), fill=shade(PANCAKE, 0.92))
    return c.result()


# The rows of a waffle's side under its top face (its outline below them).
WAFFLE_EDGE = 3


def waffle(w, h, cooked, side=False):
    c = Canvas(w, h)
    # Raw batter is pale cream; toasted, a deep golden brown with darker pockets, so the two
    # read apart in the hand, where the player sees one without the other.
    top = (212, 132, 45, 255) if cooked else (252, 238, 200, 255)
    edge = shade(top, 0.7 if cooked else 0.8)
    if side:
        c.polygon([(14, 12), (42, 12), (42, 30), (14, 30)], fill=top, outline=OUTLINE, width=1)
        c.rectangle((14, 26, 42, 30), fill=edge, outline=OUTLINE, width=1)
        for x in range(18, 42, 5):
            c.line([(x, 13), (x, 25)], fill=edge, width=1)
        return c.result()
    pts = [(8, 19), (28, 12), (48, 19), (28, 26)]
    e = WAFFLE_EDGE
    c.polygon([(8, 19), (28, 26), (28, 26 + e), (8, 19 + e)], fill=edge, outline=OUTLINE, width=1)
    c.polygon([(28, 26), (48, 19), (48, 19 + e), (28, 26 + e)], fill=shade(edge, 0.9), outline=OUTLINE, width=1)
    c.polygon(pts, fill=top, outline=OUTLINE, width=1)
    for k in range(1, 5):
        f = k / 5
        a = (8 + 20 * f, 19 - 7 * f)
        b = (28 + 20 * f, 26 - 7 * f)
        c.line([a, b], fill=edge, width=1)
        a = (8 + 20 * f, 19 + 7 * f)
        b = (28 + 20 * f, 12 + 7 * f)
        c.line([a, b], fill=edge, width=1)
    return c.result()


DRAWERS["WaffleRaw"] = lambda w, h: waffle(w, h, False)
DRAWERS["Waffle"] = lambda w, h: waffle(w, h, True)
DRAWERS["WaffleRawSide"] = lambda w, h: waffle(w, h, False, side=True)
DRAWERS["WaffleSide"] = lambda w, h: waffle(w, h, True, side=True)


def bread(w, h, toasted, side=False):
    c = Canvas(w, h)
    crust = (190, 115, 45, 255) if toasted else BREAD_CRUST
    face = TOAST if toasted else BREAD
    if side:
        # Standing in the toaster: the slice seen face on.
        c.rectangle((17, 12, 39, 32), fill=crust, outline=OUTLINE, width=1, radius=2)
        c.ellipse((15, 6, 29, 18), fill=crust, outline=OUTLINE, width=1)
        c.ellipse((27, 6, 41, 18), fill=crust, outline=OUTLINE, width=1)
        c.rectangle((18, 12, 38, 18), fill=crust)
        c.rectangle((19, 13, 37, 30), fill=face, radius=2)
        c.ellipse((17.5, 8, 28.5, 17), fill=face)
        c.ellipse((27.5, 8, 38.5, 17), fill=face)
        return c.result()
    # Lying on a plate: a slice seen from above at an angle.
    c.polygon([(12, 24), (44, 24), (44, 27), (12, 27)], fill=crust, outline=OUTLINE, width=1)
    c.rectangle((12, 15, 44, 25), fill=crust, outline=OUTLINE, width=1, radius=2)
    c.ellipse((10, 8, 28, 20), fill=crust, outline=OUTLINE, width=1)
    c.ellipse((28, 8, 46, 20), fill=crust, outline=OUTLINE, width=1)
    c.rectangle((13, 14, 43, 16), fill=crust)
    c.rectangle((14, 14, 42, 23.5), fill=face, radius=1.5)
    c.ellipse((12, 9.5, 28.5, 19), fill=face)
    c.ellipse((27.5, 9.5, 44, 19), fill=face)
    return c.result()


DRAWERS["Bread"] = lambda w, h: bread(w, h, False)
DRAWERS["BreadSide"] = lambda w, h: bread(w, h, False, side=True)
DRAWERS["Toast"] = lambda w, h: bread(w, h, True)
DRAWERS["ToastSide"] = lambda w, h: bread(w, h, True, side=True)


def muffin(w, h, toasted, part="whole", side=False):
    c = Canvas(w, h)
    # Toasted, the muffin's faces go golden brown; raw, they stay the pale of the dough.
    face = (215, 148, 72, 255) if toasted else (250, 236, 205, 255)
    edge = (170, 105, 50, 255) if toasted else (220, 190, 145, 255)
    if side:
        c.ellipse((15, 9, 41, 33), fill=edge, outline=OUTLINE, width=1)
        c.ellipse((18, 12, 38, 30), fill=face)
        dots(c, Rng(41), (20, 14, 36, 28), 10, [shade(face, 0.85)], r=(0.6, 1.0))
        return c.result()
    if part == "top":
        c.pieslice((11, 10, 45, 30), 180, 360, fill=edge, outline=OUTLINE, width=1)
        c.rectangle((11, 19, 45, 23), fill=edge, outline=OUTLINE, width=1, radius=1)
        dots(c, Rng(43), (14, 12, 42, 20), 10, [(250, 240, 215, 255)], r=(0.6, 1.0))
        return c.result()
    face_box = slab(c, 28, 26, 34, 4 if part == "whole" else 3, face, edge, lip=10)
    dots(c, Rng(47), (face_box[0] + 4, face_box[1] + 2, face_box[2] - 4, face_box[3] - 2), 10,
         [shade(face, 0.85)], r=(0.6, 1.1))
    return c.result()


DRAWERS["EnglishMuffinRaw"] = lambda w, h: muffin(w, h, False)
DRAWERS["EnglishMuffin"] = lambda w, h: muffin(w, h, True)
DRAWERS["EnglishMuffinRawSide"] = lambda w, h: muffin(w, h, False, side=True)
DRAWERS["EnglishMuffinSide"] = lambda w, h: muffin(w, h, True, side=True)
DRAWERS["EnglishMuffinBottomRaw"] = lambda w, h: muffin(w, h, False, part="bottom")
DRAWERS["EnglishMuffinBottom"] = lambda w, h: muffin(w, h, True, part="bottom")
DRAWERS["EnglishMuffinTopRaw"] = lambda w, h: muffin(w, h, False, part="top")
DRAWERS["EnglishMuffinTop"] = lambda w, h: muffin(w, h, True, part="top")


JAM = (175, 20, 50, 255)


def glaze_outline(grown=1.0):
    """The wavy edge of a donut's icing, grown to a fraction of the whole (a pour)."""
    pts = []
    for i in range(20):
        a = i / 20 * 2 * math.pi
        r = (1 + 0.08 * math.sin(a * 5)) * grown
        pts.append((28 + math.cos(a) * 16 * r, 20.5 + math.sin(a) * 8.5 * r))
    return pts


def donut(w, h, glaze=None, sugar_=False, jam_=False, sprinkles_=False, cheese_=False):
    c = Canvas(w, h)
    # A sugared donut is rolled in sugar all over: pale, so it tells from a plain one at a glance.
    c.ellipse((10, 11, 46, 31), fill=(240, 215, 175, 255) if sugar_ else (215, 150, 75, 255), outline=OUTLINE,
              width=1)
    if glaze:
        c.polygon(glaze_outline(), fill=glaze)
    if cheese_:
        c.ellipse((13, 13, 43, 28), fill=CHEESE)
    # Seen from above at a slant the hole shows the ring's far inner side, so the middle of a
    # donut is dough: a player grabs a donut by its middle, and a clear hole would miss it.
    c.ellipse((22, 17.5, 34, 23.5), fill=(150, 95, 40, 255), outline=OUTLINE, width=1)
    c.pieslice((22.8, 18, 33.2, 27), 180, 360, fill=(190, 125, 60, 255))
    img = c.result()
    # Toppings stay off the hole.
    m = ellipse_mask((w, h), (23, 18.3, 33, 22.8))
    c2 = Canvas(w, h)
    if sprinkles_:
        dots(c2, Rng(61), (13, 12, 43, 29), 22, [(240, 60, 80, 255), (60, 170, 240, 255), (250, 220, 40, 255),
                                                  (90, 200, 90, 255), (255, 255, 255, 255)], r=(1.2, 1.8),
             shape="line")
    if sugar_:
        dots(c2, Rng(62), (12, 12, 44, 30), 60, [(255, 255, 255, 255)], r=(0.6, 1.0))
    img2 = c2.result()
    img2.putalpha(ImageChops.subtract(img2.getchannel("A"), m))
    out = over(img, img2)
    if jam_:
        # The filling wells up out of the middle and runs down the near side.
        c3 = Canvas(w, h)
        c3.ellipse((16, 12.5, 40, 26.5), fill=JAM, outline=OUTLINE, width=1)
        c3.ellipse((25, 24, 32, 30), fill=JAM, outline=OUTLINE, width=1)
        c3.rectangle((25.8, 23, 31.2, 26.5), fill=JAM)
        c3.ellipse((20, 14.5, 28, 17.5), fill=(255, 150, 165, 200))
        out = over(out, c3.result())
    return out


DRAWERS["Donut"] = lambda w, h: donut(w, h)
DRAWERS["DonutSugar"] = lambda w, h: donut(w, h, sugar_=True)
DRAWERS["DonutJam"] = lambda w, h: donut(w, h, jam_=True)
DRAWERS["DonutSugarJam"] = lambda w, h: donut(w, h, sugar_=True, jam_=True)
DRAWERS["DonutFudge"] = lambda w, h: donut(w, h, glaze=FUDGE)
DRAWERS["DonutSprinkles"] = lambda w, h: donut(w, h, glaze=(250, 160, 190, 255), sprinkles_=True)
DRAWERS["DonutCheese"] = lambda w, h: donut(w, h, cheese_=True)


# ---- plates

@pictures("PlateEntree", "PlateEntreeSmall", "PlateEntreeConveyor")
def plate_small(w, h):
    c = Canvas(w, h)
    plate(c, (4, 12, w - 4, h - 4))
    return c.result()


@pictures("PlateEntreeBig")
def plate_big(w, h):
    # The frame is the dinner plate's: its mains, sides and rolls sit at fixed points of it
    # (mains about x 59, rolls about x 18). The plate itself is kept narrower, since whole
    # breakfast plates ride the belt between items 50 apart.
    c = Canvas(w, h)
    plate(c, (12, 9, w - 12, h - 5))
    return c.result()


@pictures("PlateSide")
def plate_side(w, h):
    c = Canvas(w, h)
    plate(c, (8, 14, w - 8, h - 5), rim=RED)
    return c.result()
