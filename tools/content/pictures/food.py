"""Food and dishes: every item's picture and the parts the dish classes stack into it (cups
and their fills, bowls, mugs, toppings, sauces).

Every item picture is drawn about its centre, the item's origin: a dish places each child by
its origin, and a stack (a burger, a breakfast sandwich, toast on a side plate) raises each
child by the height of the one below, so the slices of a stack are drawn with their bottom
just below the centre and a top that the next slice overlaps a little. Pictures a dish lays
at a fixed corner offset (salad, pizza and sundae toppings, the snack tray's dips) are drawn
in the frame of what they lie on, shifted back by that offset. Vessels and their fills share
one frame each (pictures/food_vessels.py)."""
import math
import re

from PIL import Image, ImageChops

from art import CLEAR, RED, RED_DARK, WHITE, Canvas
from pictures.food_kit import (
    BACON, BACON_FAT, BEEF, BEEF_DARK, BREAD, BREAD_CRUST, BUN, BUN_DARK, BUN_LIGHT, BUTTER,
    CHEESE, CHEESE_DARK, CHICKEN, CHICKEN_DARK, COCOA, COFFEE, DOUGH, DOUGH_DARK, EGG_WHITE, FRY,
    FUDGE, GRAVY, KETCHUP, LETTUCE, LETTUCE_DARK, MILK, MUSTARD_Y, OJ, OUTLINE, PANCAKE,
    PANCAKE_DARK, RANCH, SAUCE, SAUSAGE, SAUSAGE_DARK, SESAME, SYRUP, TOAST, TOMATO, TOMATO_LIGHT,
    YOLK, Rng,
    blank, dots, glyph, keep, ellipse_mask, outlined, over, place, plate, rect_mask, seeded, shade, slab,
    wavy)
from pictures import food_vessels as V
from pictures.styles import draw_in_style

NAMES = re.compile(r"IMAGE_(FOOD_.*|BOWL_.*|CEREAL_.*|(CHICKENSOUP|POTATOSOUP|TOMATOSOUP|OATMEAL)_TOP"
                   r"|(FLAKES|FRUITYOS|OATMEAL)_MILK_RING|(COFFEEMUG|FLAKESBOWL|FRUITYOSBOWL|OATMEALBOWL)_FRONT"
                   r"|CONT_.*|FILL_.*|FIZZY_.*|FLOATMID_.*|GLASS_.*|HOTCHOCOLATE_TOP.*|INDIVIDUAL_.*|MELT_.*"
                   r"|MILKBOWL_.*|MILKMUG_.*|SHAKEMID_.*|SODAMID_.*|SPLOOGE_.*)")

DRAWERS = {}


def pictures(*names):
    def register(fn):
        for n in names:
            DRAWERS[n] = fn
        return fn
    return register


def em(text, size, cx=None, cy=None, w=56, h=40, angle=0, line=True, flip=False):
    """An emoji glyph of about the given size, outlined, on a clear picture."""
    img = blank(w, h)
    g = glyph(text, size, size, angle=angle, flip=flip)
    if line:
        g = outlined(_pad(g, 2))
    place(img, g, w / 2 if cx is None else cx, h / 2 if cy is None else cy)
    return img


def _pad(img, n):
    out = Image.new("RGBA", (img.width + 2 * n, img.height + 2 * n), CLEAR)
    out.alpha_composite(img, (n, n))
    return out


# ---- the burger stack: each slice's bottom near y 24-26, its top overlapped by the next

@pictures("BottomBun")
def bottom_bun(w, h):
    c = Canvas(w, h)
    c.rectangle((8, 15, 48, 26), fill=BUN, outline=OUTLINE, width=1, radius=5)
    c.ellipse((8, 12, 48, 20), fill=BUN_LIGHT, outline=OUTLINE, width=1)
    c.ellipse((11, 13.5, 45, 18.5), fill=(250, 225, 170, 255))
    return c.result()


@pictures("TopBun")
def top_bun(w, h):
    c = Canvas(w, h)
    c.pieslice((7, 3, 49, 33), 180, 360, fill=BUN, outline=OUTLINE, width=1)
    c.rectangle((7, 17, 49, 22), fill=BUN, radius=2)
    c.line([(7, 18), (7, 21), (49, 21), (49, 18)], width=1)
    c.ellipse((14, 7, 27, 12), fill=shade(BUN, 1.12))
    rng = Rng(11)
    for i in range(9):
        x, y = 14 + rng.uniform(0, 28), 7 + rng.uniform(0, 8)
        c.ellipse((x - 1.3, y - 0.7, x + 1.3, y + 0.7), fill=SESAME)
    return c.result()


def patty(w, h, top, side, chicken=False):
    c = Canvas(w, h)
    face = slab(c, 28, 25, 40, 4, top, side, lip=8)
    if chicken:
        dots(c, Rng(5), (face[0] + 4, face[1] + 1, face[2] - 4, face[3] - 1), 14, [shade(top, 1.12), shade(top, 0.85)])
    else:
        for k in range(3):
            x = 17 + k * 10
            c.line([(x, face[1] + 2), (x + 5, face[3] - 1.5)], fill=BEEF_DARK, width=1.3)
    return c.result()


@pictures("BeefPatty")
def beef_patty(w, h):
    return patty(w, h, shade(BEEF, 1.15), BEEF)


@pictures("ChickenPatty")
def chicken_patty(w, h):
    return patty(w, h, CHICKEN, CHICKEN_DARK, chicken=True)


@pictures("Cheese")
def cheese(w, h):
    c = Canvas(w, h)
    c.polygon([(10, 18), (28, 14), (46, 18), (28, 23)], fill=CHEESE, outline=OUTLINE, width=1)
    c.polygon([(10, 18), (28, 23), (28, 25.5), (10, 20.5)], fill=CHEESE_DARK, outline=OUTLINE, width=1)
    c.polygon([(28, 23), (46, 18), (46, 20.5), (28, 25.5)], fill=shade(CHEESE_DARK, 1.08), outline=OUTLINE, width=1)
    for x, y in ((22, 18), (33, 18.5), (28, 16)):
        c.ellipse((x - 1.6, y - 0.9, x + 1.6, y + 0.9), fill=CHEESE_DARK)
    return c.result()


@pictures("CheeseMelt")
def cheese_melt(w, h):
    c = Canvas(w, h)
    c.ellipse((8, 17, 48, 24), fill=CHEESE, outline=OUTLINE, width=1)
    for x, ln in ((12, 5), (19, 3), (27, 7), (35, 4), (43, 6)):
        c.rectangle((x - 2, 20, x + 2, 21 + ln), fill=CHEESE, outline=OUTLINE, width=0.8, radius=2)
    c.ellipse((9, 17.5, 47, 23), fill=CHEESE)
    return c.result()


@pictures("Lettuce")
def lettuce(w, h):
    # A ruffled leaf seen from the side: scallops hang from its edge.
    c = Canvas(w, h)
    for i in range(11):
        x = 9 + i * 3.8
        c.ellipse((x - 3.2, 19.5 + (i % 2) * 0.8, x + 3.2, 24.5 + (i % 2) * 0.8), fill=LETTUCE_DARK, outline=OUTLINE,
                  width=0.9)
    c.ellipse((8, 16, 48, 23), fill=LETTUCE, outline=OUTLINE, width=1)
    for i in range(6):
        x = 12 + i * 6.4
        c.ellipse((x - 4, 16.5 + (i % 2), x + 4, 20 + (i % 2)), fill=shade(LETTUCE, 1.15))
    c.line([(12, 20), (44, 19.5)], fill=LETTUCE_DARK, width=0.9)
    return c.result()


@pictures("Tomato")
def tomato(w, h):
    c = Canvas(w, h)
    for x in (15, 28, 41):
        c.ellipse((x - 8.5, 17, x + 8.5, 25.5), fill=TOMATO, outline=OUTLINE, width=1)
        c.ellipse((x - 6, 18.2, x + 6, 23.5), fill=TOMATO_LIGHT)
        for a in (0, 2.1, 4.2):
            c.ellipse((x + math.cos(a) * 3.3 - 1.1, 20.8 + math.sin(a) * 1.5 - 0.8,
                       x + math.cos(a) * 3.3 + 1.1, 20.8 + math.sin(a) * 1.5 + 0.8), fill=(250, 230, 160, 255))
    return c.result()


def bacon_strip(c, x0, x1, y, amp=1.6):
    wavy(c, x0, x1, y, amp, 2.5, 4.6, BACON)
    n = 24
    pts = [(x0 + (x1 - x0) * i / n, y - 0.3 + amp * math.sin(i / n * 2.5 * 2 * math.pi)) for i in range(n + 1)]
    c.line(pts, fill=BACON_FAT, width=1.2)


@pictures("Bacon")
def bacon(w, h):
    c = Canvas(w, h)
    bacon_strip(c, 9, 47, 19)
    bacon_strip(c, 9, 47, 23)
    return c.result()


@pictures("Onions")
def onions(w, h):
    c = Canvas(w, h)
    # Whole slices, their inner rings filled, overlapping in a heap: the middle, where a player
    # grabs them, is onion.
    for x, y in ((18, 19), (39, 18), (28, 21)):
        c.ellipse((x - 8, y - 4, x + 8, y + 4), fill=(245, 232, 250, 255), outline=OUTLINE, width=3)
        c.ellipse((x - 8, y - 4, x + 8, y + 4), outline=(235, 215, 245, 255), width=1.8)
        c.ellipse((x - 5, y - 2.3, x + 5, y + 2.3), outline=(190, 150, 200, 255), width=0.8)
        c.ellipse((x - 2.2, y - 1, x + 2.2, y + 1), outline=(205, 170, 215, 255), width=0.7)
    return c.result()


@pictures("Olives")
def olives(w, h):
    c = Canvas(w, h)
    for x, y in ((18, 22), (28, 18), (38, 22), (28, 26)):
        c.ellipse((x - 5, y - 4, x + 5, y + 4), fill=(45, 45, 40, 255), outline=OUTLINE, width=1)
        c.ellipse((x - 1.8, y - 1.4, x + 1.8, y + 1.4), fill=(200, 60, 50, 255))
        c.ellipse((x - 3.5, y - 3, x - 1.5, y - 1.8), fill=(255, 255, 255, 120))
    return c.result()


@pictures("Croutons")
def croutons(w, h):
    c = Canvas(w, h)
    for x, y in ((18, 22), (28, 18), (38, 22), (24, 27), (34, 27)):
        s = 4.2
        c.rectangle((x - s, y - s, x + s, y + s), fill=(220, 160, 80, 255), outline=OUTLINE, width=1, radius=1.5)
        c.rectangle((x - s + 1.5, y - s + 1.5, x + s - 3, y + s - 3), fill=(240, 200, 120, 255), radius=1)
    return c.result()


@pictures("TomatoConveyor")
def whole_tomato(w, h):
    return em("\U0001f345", 30)


@pictures("GreenPeppers")
def green_peppers(w, h):
    return em("\U0001fad1", 30)


@pictures("Mushrooms")
def mushrooms(w, h):
    return em("\U0001f344", 30)


# ---- salad toppings: laid at a corner offset from the bowl's corner (the coordinates'
# absolute place), so each is drawn where it lands on the salad in the bowl's frame.

SALAD_AT = {"BaconBits": (-4, -10), "Croutons": (10, -11), "Cheese": (0, -9), "GreenOnions": (4, -10),
            "GreenPeppers": (-6, -8), "Lettuce": (0, -4), "Mushrooms": (6, -8), "Olives": (-10, -11),
            "Onions": (8, -8), "Tomato": (-8, -8)}


def salad_bits(name, w, h):
    """A salad topping as bits scattered over the leaves in the bowl (bowl frame), moved back
    by the offset the salad lays it at."""
    what = name[len("IMAGE_FOOD_Salad"):]
    dx, dy = SALAD_AT[what]
    c = Canvas(w, h)
    rng = Rng(seeded(name))
    # The salad's top in the bowl's frame: inside the rim, a little above it.
    box = (13 - dx, 7 - dy, 43 - dx, 17 - dy)
    if what == "Lettuce":
        for i in range(11):
            x = box[0] + 1 + (box[2] - box[0] - 2) * i / 10
            y = (box[1] + box[3]) / 2 + rng.uniform(-2, 2)
            c.ellipse((x - 5, y - 4, x + 5, y + 3), fill=LETTUCE if i % 2 else shade(LETTUCE, 1.15),
                      outline=LETTUCE_DARK, width=0.8)
        c.ellipse((box[0] - 2, box[1] + 3, box[2] + 2, box[3] + 4), fill=shade(LETTUCE, 0.95), outline=LETTUCE_DARK,
                  width=0.8)
        for i in range(6):
            x = box[0] + 4 + (box[2] - box[0] - 8) * i / 5
            c.ellipse((x - 4, box[1] + 2, x + 4, box[1] + 8), fill=shade(LETTUCE, 1.12), outline=LETTUCE_DARK,
                      width=0.8)
        return c.result()
    spot = ((box[0] + box[2]) / 2 + rng.uniform(-6, 6), (box[1] + box[3]) / 2 + rng.uniform(-1, 2))
    if what == "Tomato":
        for k in range(2):
            x, y = spot[0] + k * 6 - 3, spot[1] + (k % 2) * 2
            c.pieslice((x - 4, y - 3, x + 4, y + 3), 180, 360, fill=TOMATO, outline=OUTLINE, width=0.8)
    elif what == "Croutons":
        for k in range(3):
            x, y = spot[0] + (k - 1) * 5, spot[1] + (k % 2) * 2
            c.rectangle((x - 2.2, y - 2.2, x + 2.2, y + 2.2), fill=(225, 165, 80, 255), outline=OUTLINE, width=0.7)
    elif what == "Olives":
        for k in range(3):
            x, y = spot[0] + (k - 1) * 5, spot[1] + (k % 2) * 2
            c.ellipse((x - 2.4, y - 2, x + 2.4, y + 2), fill=(40, 40, 35, 255))
            c.ellipse((x - 0.8, y - 0.6, x + 0.8, y + 0.6), fill=(200, 60, 50, 255))
    elif what == "Onions":
        for k in range(2):
            x, y = spot[0] + (k - 0.5) * 7, spot[1]
            c.ellipse((x - 3.5, y - 2, x + 3.5, y + 2), outline=(215, 170, 230, 255), width=1.3)
    elif what == "GreenPeppers":
        for k in range(3):
            x, y = spot[0] + (k - 1) * 5, spot[1] + (k % 2)
            c.pieslice((x - 3, y - 2.5, x + 3, y + 2.5), 200, 340, outline=(40, 150, 40, 255), width=1.6)
    elif what == "Mushrooms":
        for k in range(2):
            x, y = spot[0] + (k - 0.5) * 7, spot[1]
            c.pieslice((x - 3.5, y - 3, x + 3.5, y + 2), 180, 360, fill=(215, 190, 160, 255), outline=OUTLINE,
                       width=0.6)
            c.rectangle((x - 1, y - 0.5, x + 1, y + 2), fill=(240, 225, 200, 255))
    elif what == "Cheese":
        dots(c, rng, (box[0] + 2, box[1] + 1, box[2] - 2, box[3] - 1), 16, [CHEESE, shade(CHEESE, 1.05)], r=(1.5, 2.2),
             shape="line")
    elif what == "BaconBits":
        dots(c, rng, (box[0] + 3, box[1] + 1, box[2] - 3, box[3] - 1), 12, [BACON, shade(BACON, 0.8)], r=(0.9, 1.3))
    elif what == "GreenOnions":
        dots(c, rng, (box[0] + 3, box[1] + 1, box[2] - 3, box[3] - 1), 14, [(70, 170, 60, 255), (140, 210, 90, 255)],
             r=(0.8, 1.1))
    return c.result()


for _s in SALAD_AT:
    DRAWERS["Salad" + _s] = lambda w, h, _n="IMAGE_FOOD_Salad" + _s: salad_bits(_n, w, h)


# ---- snack tray: a red basket; pieces lie in two bands from its back left, a dip at its front
# right

@pictures("SnackTray")
def snack_tray(w, h):
    c = Canvas(w, h)
    c.polygon([(4, 14), (52, 14), (48, 36), (8, 36)], fill=RED, outline=OUTLINE, width=1)
    c.polygon([(7, 15), (49, 15), (46, 26), (10, 26)], fill=(255, 246, 225, 255))
    for x in range(10, 48, 5):
        c.line([(x, 15.5), (x - 1, 25.5)], fill=(230, 120, 110, 255), width=0.8)
    return c.result()


@pictures("SnackTrayFront")
def snack_tray_front(w, h):
    c = Canvas(w, h)
    c.polygon([(6, 26), (50, 26), (48, 36), (8, 36)], fill=RED, outline=OUTLINE, width=1)
    c.line([(10, 30), (46, 30)], fill=RED_DARK, width=1)
    return c.result()


def dip(colour):
    # The tray puts a dip's centre at its fixed point (the tray's front right).
    def draw(w, h):
        c = Canvas(w, h)
        x, y = 28, 20
        c.ellipse((x - 7, y - 3, x + 7, y + 5), fill=WHITE, outline=OUTLINE, width=1)
        c.rectangle((x - 7, y - 1, x + 7, y + 1), fill=WHITE)
        c.ellipse((x - 7, y - 4, x + 7, y + 2), fill=WHITE, outline=OUTLINE, width=1)
        c.ellipse((x - 5.5, y - 3, x + 5.5, y + 1), fill=colour)
        return c.result()
    return draw


DRAWERS["SnackDipKetchup"] = dip(KETCHUP)
DRAWERS["SnackDipMustard"] = dip(MUSTARD_Y)
DRAWERS["SnackDipRanch"] = dip((240, 240, 225, 255))


def small(text, size=18, angle=0):
    return lambda w, h: em(text, size, angle=angle)


@pictures("ChickenNugget")
def chicken_nugget(w, h):
    c = Canvas(w, h)
    for x, y in ((20, 22), (34, 20), (28, 27)):
        c.ellipse((x - 7, y - 5, x + 7, y + 5), fill=CHICKEN, outline=OUTLINE, width=1)
        dots(c, Rng(x), (x - 5, y - 3, x + 5, y + 3), 5, [shade(CHICKEN, 1.15)])
    return c.result()


@pictures("SnackNugget")
def snack_nugget(w, h):
    c = Canvas(w, h)
    c.ellipse((21, 15, 35, 25), fill=CHICKEN, outline=OUTLINE, width=1)
    dots(c, Rng(9), (23, 17, 33, 23), 4, [shade(CHICKEN, 1.15)])
    return c.result()


DRAWERS["ChickenWing"] = small("\U0001f357", 32, angle=-20)
DRAWERS["SnackWing"] = small("\U0001f357", 18, angle=-20)
DRAWERS["Carrot"] = small("\U0001f955", 32, angle=30)
DRAWERS["SnackCarrot"] = small("\U0001f955", 20, angle=60)
DRAWERS["SnackToy"] = small("\U0001f9f8", 24)
DRAWERS["Menu"] = small("\U0001f4cb", 30)
DRAWERS["Shirt"] = small("\U0001f455", 32)
DRAWERS["DogBiscuit"] = small("\U0001f9b4", 32, angle=20)
DRAWERS["Treat"] = small("\U0001f36a", 24)


@pictures("Celery")
def celery(w, h):
    c = Canvas(w, h)
    for x0, y0, x1, y1 in ((14, 27, 40, 13), (17, 30, 44, 18)):
        c.line([(x0, y0), (x1, y1)], fill=OUTLINE, width=6.4)
        c.line([(x0, y0), (x1, y1)], fill=(160, 215, 110, 255), width=5)
        c.line([(x0 + 1, y0 - 1.5), (x1 - 1, y1 - 1.5)], fill=(110, 180, 70, 255), width=1)
        for dx, dy in ((0, -3), (3, -1), (-2, -2)):
            c.ellipse((x1 + dx - 2.5, y1 + dy - 2.5, x1 + dx + 2.5, y1 + dy + 2.5), fill=(90, 170, 60, 255),
                      outline=OUTLINE, width=0.7)
    return c.result()


@pictures("SnackCelery")
def snack_celery(w, h):
    c = Canvas(w, h)
    c.line([(22, 27), (33, 12)], fill=OUTLINE, width=5)
    c.line([(22, 27), (33, 12)], fill=(150, 210, 100, 255), width=3.6)
    c.line([(23, 25), (32, 13)], fill=(110, 180, 70, 255), width=1)
    return c.result()


def snack_side(kind):
    def draw(w, h):
        c = Canvas(w, h)
        for i in range(4):
            x = 22 + i * 4
            if kind == "fries":
                c.line([(x, 25), (x + 3, 13)], fill=OUTLINE, width=3.4)
                c.line([(x, 25), (x + 3, 13)], fill=FRY, width=2.2)
            elif kind == "rings":
                if i < 2:
                    c.ellipse((x + i * 4 - 6, 14, x + i * 4 + 5, 25), outline=OUTLINE, width=3.6)
                    c.ellipse((x + i * 4 - 6, 14, x + i * 4 + 5, 25), outline=(215, 150, 60, 255), width=2.4)
            else:
                pts = [(x + 2 * ((s % 4) - 1.5) / 1.5, 26 - s) for s in range(13)]
                c.line(pts, fill=OUTLINE, width=3.2)
                c.line(pts, fill=(232, 150, 60, 255), width=2)
        return c.result()
    return draw


DRAWERS["SnackFries"] = snack_side("fries")
DRAWERS["SnackOnionRings"] = snack_side("rings")
DRAWERS["SnackCurlyFries"] = snack_side("curly")


# ---- condiments and toppings on their own

def bottle(colour, cap):
    def draw(w, h):
        c = Canvas(w, h)
        c.rectangle((21, 12, 35, 37), fill=colour, outline=OUTLINE, width=1, radius=5)
        c.polygon([(24, 12), (32, 12), (30, 6), (26, 6)], fill=cap, outline=OUTLINE, width=1)
        c.polygon([(27, 6), (29, 6), (28.5, 2), (27.5, 2)], fill=cap, outline=OUTLINE, width=0.8)
        c.rectangle((23, 20, 33, 29), fill=(255, 246, 225, 255), radius=2)
        c.line([(23.5, 14), (23.5, 34)], fill=(255, 255, 255, 120), width=1.2)
        return c.result()
    return draw


DRAWERS["Ketchup"] = bottle(KETCHUP, (240, 240, 240, 255))
DRAWERS["Mustard"] = bottle(MUSTARD_Y, (200, 40, 40, 255))
DRAWERS["Ranch"] = bottle((245, 245, 235, 255), (60, 140, 70, 255))


def splat(colour, k, n, w, h):
    """A condiment landing: a blob that spreads and splashes over the cels."""
    c = Canvas(w, h)
    f = (k + 1) / n
    cx, cy = w / 2, h / 2
    rx, ry = 4 + 12 * f, 2 + 4 * f
    c.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=colour)
    rng = Rng(k * 13 + 5)
    for i in range(6):
        a = i / 6 * 2 * math.pi + 0.3
        d = (rx + 2) * f
        x, y = cx + math.cos(a) * d, cy + math.sin(a) * d * 0.4 - 2 * f
        r = 1.5 + rng.uniform(0, 1.2)
        c.ellipse((x - r, y - r * 0.8, x + r, y + r * 0.8), fill=colour)
    c.ellipse((cx - rx * 0.5, cy - ry * 0.7, cx - rx * 0.1, cy - ry * 0.3), fill=(255, 255, 255, 100))
    return c.result()


@pictures("Syrup", "Syrup_Pancake")
def syrup(w, h):
    c = Canvas(w, h)
    puddle(c, 28, 18, 13, 4.5, SYRUP, 9)
    for x, ln in ((17, 3), (39, 2.5)):
        c.ellipse((x - 1.8, 18, x + 1.8, 20 + ln), fill=SYRUP)
    return c.result()


@pictures("Butter")
def butter(w, h):
    c = Canvas(w, h)
    c.polygon([(19, 16), (30, 12), (40, 16), (29, 20)], fill=BUTTER, outline=OUTLINE, width=1)
    c.polygon([(19, 16), (29, 20), (29, 24), (19, 20)], fill=shade(BUTTER, 0.88), outline=OUTLINE, width=1)
    c.polygon([(29, 20), (40, 16), (40, 20), (29, 24)], fill=shade(BUTTER, 0.8), outline=OUTLINE, width=1)
    c.line([(23, 15.5), (30, 13)], fill=(255, 250, 210, 255), width=1)
    return c.result()


@pictures("Butter_Sugar")
def butter_sugar(w, h):
    img = butter(w, h)
    c = Canvas(w, h)
    dots(c, Rng(4), (20, 11, 40, 21), 14, [(255, 255, 255, 255)], r=(0.6, 0.9))
    return over(img, c.result())


@pictures("Sugar")
def sugar_pile(w, h):
    return pile((235, 235, 240, 255), [(255, 255, 255, 255), (215, 215, 225, 255)], 8, r=(0.6, 1.0), n=40)


@pictures("Sugar_Waffle")
def sugar(w, h):
    c = Canvas(w, h)
    dots(c, Rng(8), (12, 12, 44, 24), 40, [(255, 255, 255, 255), (235, 235, 240, 255)], r=(0.6, 1.0))
    return c.result()


@pictures("WhipCream")
def whip_cream(w, h):
    return V.whip(w, h, 28, 16, 9)


@pictures("WhipCream_Mug")
def whip_cream_mug(w, h):
    # Laid 8 above the mug's corner: the mug's rim is at y 8-14, so the cream sits on it.
    return V.whip(w, h, 26, 15, 9)


def fruit(text, n, size):
    def draw(w, h):
        img = blank(w, h)
        spots = [(20, 17), (30, 15), (36, 19), (25, 21), (32, 22)][:n]
        for i, (x, y) in enumerate(spots):
            place(img, outlined(_pad(glyph(text, size, size, angle=(i * 37) % 60 - 30), 1)), x, y)
        return img
    return draw


DRAWERS["Apples"] = fruit("\U0001f34e", 3, 11)
DRAWERS["Blueberries"] = fruit("\U0001fad0", 3, 11)
DRAWERS["Strawberries"] = fruit("\U0001f353", 3, 11)


@pictures("Jam", "Jam_Toast", "Jam_EnglishMuffin")
def jam(w, h):
    c = Canvas(w, h)
    c.ellipse((16, 14, 40, 23), fill=(170, 20, 50, 235), outline=(110, 10, 30, 255), width=0.8)
    c.ellipse((20, 15.5, 28, 18), fill=(255, 140, 160, 140))
    return c.result()


@pictures("Cherry")
def cherry(w, h):
    return em("\U0001f352", 16, 28, 14)


def sprinkles_pic(dy):
    # The sundae lays its sprinkles dy above the cup's corner; the scoop's top sits near y 4-12.
    def draw(w, h):
        return V.sprinkles_on(w, h, (28, 8 + dy), 9, 3.5, 21 + dy)
    return draw


DRAWERS["Sprinkles_SM"] = sprinkles_pic(6)
DRAWERS["Sprinkles_Fudge_SM"] = sprinkles_pic(8)
DRAWERS["Sprinkles_LG"] = lambda w, h: V.sprinkles_on(w, h, (28, 14), 11, 3.5, 31)
DRAWERS["Sprinkles_Fudge_LG"] = lambda w, h: V.sprinkles_on(w, h, (28, 16), 11, 3.5, 33)
DRAWERS["HotFudge_SM"] = lambda w, h: V.fudge_on_scoop(w, h, False, dy=4)
DRAWERS["HotFudge"] = lambda w, h: V.fudge_on_scoop(w, h, True, dy=5)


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
    c.polygon(pts, fill=EGG_WHITE, outline=OUTLINE, width=1)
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
    return fried_egg(w, h, 0.8)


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
    c = Canvas(w, h)
    face = slab(c, 28, 20 + size * 0.27, size, 2.5, (150, 85, 50, 255), SAUSAGE_DARK, lip=size * 0.54)
    rng = Rng(17)
    dots(c, rng, (face[0] + 3, face[1] + 2, face[2] - 3, face[3] - 2), 12,
         [(110, 55, 30, 255), (185, 120, 80, 255)], r=(0.8, 1.4))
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
    c = Canvas(w, h)
    for y in (16, 24):
        c.rectangle((13, y - 3.6, 43, y + 3.6), fill=SAUSAGE, outline=OUTLINE, width=1, radius=3.6)
        c.line([(17, y - 1.5), (39, y - 1.5)], fill=(205, 140, 100, 255), width=1.2)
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
    face = slab(c, 28, 27, 34, 3, top, edge, lip=14)
    rng = Rng(31)
    dots(c, rng, (face[0] + 3, face[1] + 2, face[2] - 3, face[3] - 2), 18,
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


def waffle(w, h, cooked, side=False):
    c = Canvas(w, h)
    top = (232, 170, 70, 255) if cooked else (248, 225, 165, 255)
    edge = shade(top, 0.75)
    if side:
        c.polygon([(14, 12), (42, 12), (42, 30), (14, 30)], fill=top, outline=OUTLINE, width=1)
        c.rectangle((14, 26, 42, 30), fill=edge, outline=OUTLINE, width=1)
        for x in range(18, 42, 5):
            c.line([(x, 13), (x, 25)], fill=edge, width=1)
        return c.result()
    pts = [(8, 19), (28, 12), (48, 19), (28, 26)]
    c.polygon([(8, 19), (28, 26), (28, 29), (8, 22)], fill=edge, outline=OUTLINE, width=1)
    c.polygon([(28, 26), (48, 19), (48, 22), (28, 29)], fill=shade(edge, 0.9), outline=OUTLINE, width=1)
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
    face = (240, 200, 130, 255) if toasted else (246, 228, 190, 255)
    edge = (200, 150, 90, 255) if toasted else (215, 180, 130, 255)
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


def donut(w, h, glaze=None, sugar_=False, jam_=False, sprinkles_=False, cheese_=False):
    c = Canvas(w, h)
    c.ellipse((10, 11, 46, 31), fill=(215, 150, 75, 255), outline=OUTLINE, width=1)
    if glaze:
        pts = []
        for i in range(20):
            a = i / 20 * 2 * math.pi
            r = 1 + 0.08 * math.sin(a * 5)
            pts.append((28 + math.cos(a) * 16 * r, 20.5 + math.sin(a) * 8.5 * r))
        c.polygon(pts, fill=glaze)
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
        dots(c2, Rng(62), (12, 12, 44, 30), 40, [(255, 255, 255, 255)], r=(0.5, 0.8))
    if jam_:
        c2.ellipse((36, 19, 43, 24), fill=(170, 20, 50, 255), outline=OUTLINE, width=0.8)
    img2 = c2.result()
    img2.putalpha(ImageChops.subtract(img2.getchannel("A"), m))
    return over(img, img2)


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


# ---- dinner

def raw_meat(colour, fat, shape="steak"):
    def draw(w, h):
        c = Canvas(w, h)
        if shape == "steak":
            pts = [(10, 20), (16, 12), (32, 10), (45, 14), (47, 23), (38, 30), (20, 30)]
        elif shape == "chicken":
            pts = [(12, 22), (18, 13), (34, 11), (44, 17), (44, 26), (30, 31), (17, 30)]
        elif shape == "fish":
            pts = [(8, 21), (20, 13), (44, 14), (48, 20), (44, 27), (20, 28)]
        else:
            pts = [(12, 20), (20, 11), (38, 11), (46, 20), (38, 30), (20, 30)]
        c.polygon([(x, y + 3) for x, y in pts], fill=shade(colour, 0.7), outline=OUTLINE, width=1)
        c.polygon(pts, fill=colour, outline=OUTLINE, width=1)
        if fat:
            c.line([(pts[0][0] + 4, pts[0][1]), (pts[2][0], pts[2][1] + 4), (pts[3][0] - 3, pts[3][1] + 3)], fill=fat,
                   width=1.6)
        return c.result()
    return draw


def grilled(draw_raw, colour):
    def draw(w, h):
        img = draw_raw(w, h)
        c = Canvas(w, h)
        for k in range(4):
            x = 16 + k * 7
            c.line([(x, 13), (x + 6, 28)], fill=(60, 30, 15, 220), width=1.6)
        marks = c.result()
        return over(img, keep(marks, img.getchannel("A")))
    return draw


RAW = {"Steak": raw_meat((200, 60, 70, 255), (245, 210, 210, 255)),
       "RibSteak": raw_meat((195, 55, 60, 255), (245, 220, 215, 255), "rib"),
       "Chicken": raw_meat((245, 195, 175, 255), None, "chicken"),
       "Ham": raw_meat((240, 140, 150, 255), (250, 220, 220, 255), "rib"),
       "Salmon": raw_meat((250, 140, 100, 255), (255, 220, 200, 255), "fish")}
COOKED = {"Steak": raw_meat((125, 65, 40, 255), None), "RibSteak": raw_meat((130, 65, 40, 255), None, "rib"),
          "Chicken": raw_meat((215, 150, 70, 255), None, "chicken"),
          "Ham": raw_meat((215, 110, 100, 255), (240, 190, 170, 255), "rib"),
          "Salmon": raw_meat((235, 130, 85, 255), (250, 200, 170, 255), "fish")}
for _m in RAW:
    DRAWERS[_m + "Raw"] = RAW[_m]
    DRAWERS[_m + "Grilled"] = grilled(COOKED[_m], None)


@pictures("ChickenStrip")
def chicken_strip(w, h):
    c = Canvas(w, h)
    for y in (16, 23):
        c.rectangle((12, y - 3.5, 44, y + 3.5), fill=CHICKEN, outline=OUTLINE, width=1, radius=3.5)
        dots(c, Rng(y), (14, y - 2, 42, y + 2), 6, [shade(CHICKEN, 1.15)], r=(0.8, 1.2))
    return c.result()


def shrimp(turn):
    # A plate of shrimps holds one child per shrimp (Shrimp, then Shrimp2 .. Shrimp5 at their
    # own places), so each picture is one shrimp, turned a little differently.
    def draw(w, h):
        img = blank(w, h)
        place(img, outlined(_pad(glyph("\U0001f364", 20, 20, angle=turn), 1)), 28, 20)
        return img
    return draw


DRAWERS["Shrimp"] = shrimp(-20)
for _n, _turn in ((2, 10), (3, -35), (4, 25), (5, -5)):
    DRAWERS["Shrimp%d" % _n] = shrimp(_turn)


@pictures("Parsley")
def parsley(w, h):
    return em("\U0001f33f", 18)


@pictures("CornCob")
def corn(w, h):
    return em("\U0001f33d", 30, angle=-60)


@pictures("SteakFries")
def steak_fries(w, h):
    c = Canvas(w, h)
    for i in range(5):
        x = 15 + i * 6.5
        c.rectangle((x - 3, 12 + (i % 2) * 2, x + 3, 28 + (i % 2) * 2), fill=FRY, outline=OUTLINE, width=1, radius=2)
        c.line([(x - 1, 14 + (i % 2) * 2), (x - 1, 26)], fill=(255, 235, 160, 255), width=1)
    return c.result()


@pictures("Lasagna")
def lasagna(w, h):
    c = Canvas(w, h)
    c.rectangle((12, 14, 44, 30), fill=(230, 170, 80, 255), outline=OUTLINE, width=1, radius=2)
    for y in (18, 22, 26):
        c.line([(12.5, y), (43.5, y)], fill=SAUCE, width=1.6)
    c.rectangle((12, 11, 44, 15), fill=(245, 205, 90, 255), outline=OUTLINE, width=1, radius=2)
    return c.result()


@pictures("Meatloaf")
def meatloaf(w, h):
    c = Canvas(w, h)
    c.rectangle((12, 13, 44, 30), fill=(130, 70, 45, 255), outline=OUTLINE, width=1, radius=6)
    c.rectangle((13, 13, 43, 18), fill=SAUCE, radius=4)
    dots(c, Rng(71), (15, 19, 41, 28), 8, [(100, 55, 35, 255), (160, 95, 60, 255)])
    return c.result()


@pictures("MacNCheese")
def mac_n_cheese(w, h):
    c = Canvas(w, h)
    c.ellipse((10, 12, 46, 30), fill=(250, 200, 60, 255), outline=OUTLINE, width=1)
    rng = Rng(73)
    for i in range(16):
        x, y = 15 + rng.uniform(0, 26), 15 + rng.uniform(0, 11)
        c.pieslice((x - 3, y - 2, x + 3, y + 2), 200, 340, outline=(215, 150, 20, 255), width=1.2)
    return c.result()


@pictures("PastaRaw")
def pasta_raw(w, h):
    c = Canvas(w, h)
    for i in range(7):
        c.line([(12, 14 + i * 2.2), (44, 18 + i * 1.5)], fill=OUTLINE, width=2.6)
        c.line([(12, 14 + i * 2.2), (44, 18 + i * 1.5)], fill=(245, 215, 130, 255), width=1.4)
    return c.result()


def pasta(w, h, sauce=False):
    c = Canvas(w, h)
    c.ellipse((10, 12, 46, 30), fill=(245, 215, 130, 255), outline=OUTLINE, width=1)
    rng = Rng(79)
    for i in range(10):
        x, y = 14 + rng.uniform(0, 24), 14 + rng.uniform(0, 12)
        c.pieslice((x - 6, y - 3, x + 6, y + 3), rng.uniform(0, 180), rng.uniform(200, 360),
                   outline=(215, 175, 90, 255), width=1)
    if sauce:
        c.ellipse((17, 14, 39, 25), fill=SAUCE, outline=(150, 25, 20, 255), width=0.8)
        dots(c, rng, (20, 15, 36, 23), 5, [(120, 60, 40, 255)], r=(1.2, 1.8))
    return c.result()


DRAWERS["PastaBoiled"] = lambda w, h: pasta(w, h)
DRAWERS["PastaDinnerPlate"] = lambda w, h: pasta(w, h)
DRAWERS["PastaTomatoSauce"] = lambda w, h: pasta(w, h, sauce=True)


@pictures("TomatoSauce")
def tomato_sauce(w, h):
    c = Canvas(w, h)
    c.ellipse((12, 14, 44, 27), fill=SAUCE, outline=(150, 25, 20, 255), width=1)
    c.ellipse((18, 16, 28, 19), fill=(255, 130, 110, 160))
    return c.result()


def pile(base, pieces, seed, shape="ellipse", r=(1.2, 2.0), n=26, box=(15, 13, 41, 27)):
    """A loose topping heaped on its own (on the belt, or alone on a plate): a solid little
    mound, so it reads and can be picked up, with its pieces on top."""
    c = Canvas(56, 40)
    x0, y0, x1, y1 = box
    c.pieslice((x0, y0, x1, y1 + (y1 - y0)), 180, 360, fill=base, outline=shade(base, 0.6), width=0.8)
    dots(c, Rng(seed), (x0 + 2, y0 + 1, x1 - 2, y1 - 1), n, pieces, r=r, shape=shape)
    return c.result()


def scattered(pieces, seed, shape="ellipse", r=(1.0, 1.7), n=14, box=(16, 13, 40, 25)):
    c = Canvas(56, 40)
    dots(c, Rng(seed), box, n, pieces, r=r, shape=shape)
    return c.result()


DRAWERS["DinnerCheese"] = lambda w, h: pile(CHEESE_DARK, [CHEESE, shade(CHEESE, 1.05)], 83, shape="line",
                                            r=(1.6, 2.6))
DRAWERS["ShreddedCheese_Potato"] = lambda w, h: scattered([CHEESE, shade(CHEESE, 0.9)], 83, shape="line",
                                                          r=(1.6, 2.6), n=22)
DRAWERS["BaconBits"] = lambda w, h: pile(shade(BACON, 0.75), [BACON, shade(BACON, 1.15), BACON_FAT], 89)
DRAWERS["BaconBits_Potato"] = lambda w, h: scattered([BACON, shade(BACON, 0.8), BACON_FAT], 89)
DRAWERS["GreenOnions"] = lambda w, h: pile((50, 130, 45, 255), [(90, 190, 70, 255), (150, 220, 110, 255)], 97)
DRAWERS["GreenOnions_Potato"] = lambda w, h: scattered([(70, 170, 60, 255), (140, 210, 90, 255)], 97)
DRAWERS["Sprinkles"] = lambda w, h: pile((250, 160, 190, 255), [(240, 60, 80, 255), (60, 170, 240, 255),
                                                                (250, 220, 40, 255), (90, 200, 90, 255),
                                                                (255, 255, 255, 255)], 21, shape="line",
                                         r=(1.3, 1.9), n=30)


def soup_topping(kind, at):
    # The soup dish lays these at a fixed point from the bowl's corner; drawn where they land
    # on the soup's surface in the bowl's frame.
    ax, ay = at

    def draw(w, h):
        c = Canvas(w, h)
        # The topping's corner lies (ax - 28, ay - 20) from the bowl's corner.
        box = (14 - (ax - 28), 11 - (ay - 20), 42 - (ax - 28), 18 - (ay - 20))
        if kind == "cheese":
            dots(c, Rng(101), box, 16, [CHEESE, shade(CHEESE, 0.9)], r=(1.4, 2.2), shape="line")
        elif kind == "bacon":
            dots(c, Rng(103), box, 12, [BACON, shade(BACON, 0.8)], r=(1.0, 1.5))
        else:
            dots(c, Rng(107), box, 12, [(70, 170, 60, 255)], r=(1.0, 1.4))
        return c.result()
    return draw


DRAWERS["ShreddedCheese_Soup"] = soup_topping("cheese", (24, 14))
DRAWERS["BaconBits_Soup"] = soup_topping("bacon", (32, 15))
DRAWERS["GreenOnions_Soup"] = soup_topping("onions", (28, 13))


@pictures("CarrotsRaw")
def carrots_raw(w, h):
    img = blank(w, h)
    # Crossed over the middle, where a player grabs them.
    for i, (x, a) in enumerate(((24, 40), (31, 20))):
        place(img, outlined(_pad(glyph("\U0001f955", 24, 24, angle=a), 1)), x, 20)
    return img


@pictures("PeasRaw")
def peas_raw(w, h):
    return em("\U0001fadb", 30, angle=-15)


@pictures("PotatoRaw")
def potato_raw(w, h):
    return em("\U0001f954", 30)


def veg(carrots, peas, boiled=True):
    """Carrot coins and peas in a heap, carrots to the left of the peas when both."""
    def draw(w, h):
        c = Canvas(w, h)
        rng = Rng(109 + carrots + 2 * peas)
        carrot = (245, 130, 30, 255) if boiled else (235, 110, 20, 255)
        pea = (120, 200, 70, 255) if boiled else (90, 170, 50, 255)
        if carrots:
            x0, x1 = (13, 31) if peas else (14, 42)
            for i in range(10 if peas else 14):
                x, y = x0 + rng.uniform(0, x1 - x0), 14 + rng.uniform(0, 12)
                c.ellipse((x - 3.6, y - 2.6, x + 3.6, y + 2.6), fill=carrot, outline=OUTLINE, width=0.8)
                c.ellipse((x - 1.4, y - 1, x + 1.4, y + 1), fill=shade(carrot, 1.2))
            if peas:
                # The heap has no gap where carrots meet peas: its middle is where it is grabbed.
                c.ellipse((24.4, 17.4, 31.6, 22.6), fill=carrot, outline=OUTLINE, width=0.8)
                c.ellipse((26.6, 19, 29.4, 21), fill=shade(carrot, 1.2))
        if peas:
            x0, x1 = (29, 44) if carrots else (14, 42)
            for i in range(18 if carrots else 30):
                x, y = x0 + rng.uniform(0, x1 - x0), 14 + rng.uniform(0, 12)
                c.ellipse((x - 2.3, y - 2.3, x + 2.3, y + 2.3), fill=pea, outline=(40, 100, 30, 255), width=0.7)
        return c.result()
    return draw


DRAWERS["CarrotsBoiled"] = veg(True, False)
DRAWERS["PeasBoiled"] = veg(False, True)
DRAWERS["CarrotsPeas"] = veg(True, True)
DRAWERS["CarrotsPeas_Raw"] = veg(True, True, boiled=False)


@pictures("PotatoBaked")
def potato_baked(w, h):
    c = Canvas(w, h)
    c.ellipse((10, 12, 46, 31), fill=(150, 95, 55, 255), outline=OUTLINE, width=1)
    c.ellipse((16, 14, 40, 26), fill=(250, 235, 190, 255), outline=(120, 80, 45, 255), width=1)
    c.line([(20, 20), (36, 20)], fill=(225, 200, 150, 255), width=1.5)
    return c.result()


@pictures("PotatoMashed")
def potato_mashed(w, h):
    c = Canvas(w, h)
    c.pieslice((12, 8, 44, 34), 180, 360, fill=(250, 245, 225, 255), outline=OUTLINE, width=1)
    c.rectangle((12, 20, 44, 25), fill=(250, 245, 225, 255), radius=2)
    c.line([(12, 21), (12, 24), (44, 24), (44, 21)], width=1)
    c.ellipse((20, 12, 30, 16), fill=(255, 255, 255, 200))
    c.ellipse((24, 10, 32, 14), fill=BUTTER)
    return c.result()


def puddle(c, cx, cy, rx, ry, colour, seed):
    """A poured sauce: a wobbly pool with a sheen."""
    rng = Rng(seed)
    pts = []
    for i in range(18):
        a = i / 18 * 2 * math.pi
        r = 1 + rng.uniform(-0.12, 0.12)
        pts.append((cx + math.cos(a) * rx * r, cy + math.sin(a) * ry * r))
    c.polygon(pts, fill=colour, outline=shade(colour, 0.65), width=0.8)
    c.ellipse((cx - rx * 0.55, cy - ry * 0.6, cx - rx * 0.05, cy - ry * 0.2), fill=(255, 230, 190, 120))


def gravy_on(size):
    def draw(w, h):
        c = Canvas(w, h)
        puddle(c, 28, 19, size[0], size[1], GRAVY, 5)
        return c.result()
    return draw


DRAWERS["Gravy"] = gravy_on((11, 4.5))
for _g in ("Chicken", "Ham", "MashedPotatos", "RibSteak", "Steak"):
    DRAWERS["Gravy_" + _g] = gravy_on((11, 4.5) if _g == "MashedPotatos" else (13, 5))


@pictures("SplitTopRoll")
def split_top_roll(w, h):
    c = Canvas(w, h)
    c.rectangle((12, 13, 44, 29), fill=BUN_LIGHT, outline=OUTLINE, width=1, radius=7)
    c.line([(16, 17), (40, 17)], fill=BUN_DARK, width=1.5)
    return c.result()


@pictures("Cornbread")
def cornbread(w, h):
    c = Canvas(w, h)
    c.polygon([(14, 18), (30, 12), (44, 18), (28, 24)], fill=(250, 205, 80, 255), outline=OUTLINE, width=1)
    c.polygon([(14, 18), (28, 24), (28, 29), (14, 23)], fill=(215, 160, 50, 255), outline=OUTLINE, width=1)
    c.polygon([(28, 24), (44, 18), (44, 23), (28, 29)], fill=(200, 145, 45, 255), outline=OUTLINE, width=1)
    return c.result()


@pictures("Kaiserroll")
def kaiser_roll(w, h):
    c = Canvas(w, h)
    c.ellipse((13, 10, 43, 31), fill=BUN, outline=OUTLINE, width=1)
    for a in range(5):
        ang = a / 5 * 2 * math.pi
        c.line([(28, 20.5), (28 + math.cos(ang) * 13, 20.5 + math.sin(ang) * 9)], fill=BUN_DARK, width=1.2)
    return c.result()


@pictures("Phouseroll")
def house_roll(w, h):
    c = Canvas(w, h)
    for x in (20, 36):
        c.ellipse((x - 9, 12, x + 9, 30), fill=BUN, outline=OUTLINE, width=1)
        c.ellipse((x - 5, 14, x + 1, 18), fill=(255, 255, 255, 70))
    return c.result()


# ---- pizza (80 x 60): the dough's top face is the ellipse PIZZA; toppings the pizza lays 4
# higher are drawn 4 lower in their frame

PIZZA = (6, 14, 74, 48)


def pizza_base(w, h, cooked=False):
    c = Canvas(w, h)
    x0, y0, x1, y1 = PIZZA
    crust = (215, 150, 70, 255) if cooked else DOUGH_DARK
    c.ellipse((x0, y0 + 4, x1, y1 + 4), fill=shade(crust, 0.85), outline=OUTLINE, width=1)
    c.rectangle((x0, (y0 + y1) / 2, x1, (y0 + y1) / 2 + 4), fill=shade(crust, 0.85))
    c.line([(x0, (y0 + y1) / 2), (x0, (y0 + y1) / 2 + 4)], width=1)
    c.line([(x1, (y0 + y1) / 2), (x1, (y0 + y1) / 2 + 4)], width=1)
    c.ellipse(PIZZA, fill=crust, outline=OUTLINE, width=1)
    c.ellipse((x0 + 4, y0 + 3, x1 - 4, y1 - 3), fill=DOUGH if not cooked else (240, 190, 110, 255))
    if cooked:
        c.ellipse((x0 + 5, y0 + 4, x1 - 5, y1 - 4), fill=SAUCE)
        c.ellipse((x0 + 7, y0 + 5, x1 - 7, y1 - 5), fill=(250, 205, 70, 255))
        dots(c, Rng(113), (x0 + 10, y0 + 7, x1 - 10, y1 - 7), 14, [(255, 225, 120, 255), (230, 150, 40, 255)],
             r=(1.5, 3))
    return c.result()


@pictures("PizzaDough")
def pizza_dough(w, h):
    return pizza_base(w, h)


@pictures("CheesePizza")
def cheese_pizza(w, h):
    return pizza_base(w, h, cooked=True)


@pictures("PizzaDoughConveyor")
def pizza_dough_ball(w, h):
    c = Canvas(w, h)
    c.ellipse((20, 24, 60, 48), fill=DOUGH_DARK, outline=OUTLINE, width=1)
    c.ellipse((22, 18, 58, 44), fill=DOUGH, outline=OUTLINE, width=1)
    c.ellipse((30, 22, 42, 28), fill=(255, 250, 235, 200))
    return c.result()


@pictures("PizzaTomatoSauce")
def pizza_sauce(w, h):
    c = Canvas(w, h)
    x0, y0, x1, y1 = PIZZA
    # The sauce lies one higher than the dough (its height 2 less one).
    c.ellipse((x0 + 5, y0 + 5, x1 - 5, y1 - 1), fill=SAUCE)
    return c.result()


@pictures("PizzaCheese")
def pizza_cheese(w, h):
    c = Canvas(w, h)
    x0, y0, x1, y1 = PIZZA
    c.ellipse((x0 + 8, y0 + 7, x1 - 8, y1), fill=(250, 225, 130, 255))
    dots(c, Rng(127), (x0 + 9, y0 + 8, x1 - 9, y1 - 1), 40, [(255, 240, 170, 255), (245, 210, 90, 255)],
         r=(1.5, 2.5), shape="line")
    return c.result()


def pizza_topping(kind, cooked):
    def draw(w, h):
        c = Canvas(w, h)
        x0, y0, x1, y1 = PIZZA
        rng = Rng(seeded(kind))
        spots = []
        # Each topping at its own places, so several on one pizza do not hide each other.
        for i in range(6):
            a = (i / 6 + rng.uniform(0, 0.1) + {"Pepperoni": 0, "Olives": 0.08, "Mushrooms": 0.04,
                                                 "GreenPeppers": 0.12}[kind]) * 2 * math.pi
            d = 0.3 + 0.45 * ((i + {"Pepperoni": 0, "Olives": 1, "Mushrooms": 0, "GreenPeppers": 1}[kind]) % 2)
            spots.append((40 + math.cos(a) * 26 * d, 31 + 4 + math.sin(a) * 13 * d))
        for x, y in spots:
            if kind == "Pepperoni":
                col = (185, 45, 40, 255) if cooked else (215, 70, 65, 255)
                c.ellipse((x - 5, y - 3.5, x + 5, y + 3.5), fill=col, outline=shade(col, 0.6), width=0.8)
                c.ellipse((x - 2, y - 1.5, x, y), fill=shade(col, 0.8))
            elif kind == "Olives":
                c.ellipse((x - 3, y - 2.2, x + 3, y + 2.2), outline=(30, 30, 30, 255), width=1.6)
            elif kind == "Mushrooms":
                col = (200, 170, 140, 255) if cooked else (225, 200, 170, 255)
                c.pieslice((x - 4, y - 3.5, x + 4, y + 2), 180, 360, fill=col, outline=OUTLINE, width=0.6)
                c.rectangle((x - 1.2, y - 0.5, x + 1.2, y + 2.5), fill=(240, 225, 200, 255))
            else:
                col = (40, 140, 40, 255) if cooked else (60, 175, 55, 255)
                c.pieslice((x - 4, y - 3, x + 4, y + 3), 200, 340, outline=col, width=1.8)
        return c.result()
    return draw


for _k in ("Pepperoni", "Olives", "Mushrooms", "GreenPeppers"):
    DRAWERS["Pizza%sUC" % _k] = pizza_topping(_k, False)
    DRAWERS["Pizza%sC" % _k] = pizza_topping(_k, True)


@pictures("Pepperoni")
def pepperoni(w, h):
    c = Canvas(w, h)
    for x, y in ((20, 18), (32, 16), (26, 25), (38, 24)):
        c.ellipse((x - 6, y - 4.5, x + 6, y + 4.5), fill=(200, 55, 50, 255), outline=OUTLINE, width=1)
        c.ellipse((x - 2.5, y - 2, x - 0.5, y - 0.5), fill=(150, 35, 30, 255))
    return c.result()


# ---- desserts (a slice of pie or cake seen from its point)

def cake_slice(body, top, filling=None, cherry_=False, crust=False):
    def draw(w, h):
        c = Canvas(w, h)
        c.polygon([(12, 20), (44, 14), (44, 28), (12, 33)], fill=body, outline=OUTLINE, width=1)
        c.polygon([(12, 20), (44, 14), (36, 11), (10, 16)], fill=top, outline=OUTLINE, width=1)
        if filling:
            c.line([(12.5, 26.5), (43.5, 21)], fill=filling, width=2.2)
        if crust:
            c.polygon([(44, 14), (44, 28), (47, 27), (47, 13)], fill=(210, 150, 70, 255), outline=OUTLINE, width=1)
        img = c.result()
        if cherry_:
            place(img, outlined(_pad(glyph("\U0001f353", 12, 12), 1)), 30, 11)
        return img
    return draw


DRAWERS["ApplePie"] = cake_slice((230, 180, 90, 255), (220, 160, 70, 255), (245, 220, 140, 255), crust=True)
DRAWERS["CherryPie"] = cake_slice((220, 165, 80, 255), (210, 150, 65, 255), (180, 20, 40, 255), crust=True)
DRAWERS["CarrotCake"] = cake_slice((210, 140, 70, 255), (255, 250, 240, 255), (255, 250, 240, 255))
DRAWERS["CheeseCake"] = cake_slice((255, 240, 200, 255), (250, 230, 180, 255), None, crust=True)
DRAWERS["ChocolateCake"] = cake_slice((110, 60, 40, 255), (80, 40, 25, 255), (200, 150, 110, 255))
DRAWERS["StrawberryCake"] = cake_slice((255, 240, 220, 255), (250, 170, 190, 255), (240, 80, 110, 255),
                                       cherry_=True)


# ---- soups and bowls

SOUP_COLOURS = {"CHICKEN": ((245, 205, 110, 255), [(245, 150, 50, 255), (250, 240, 210, 255), (90, 170, 60, 255)]),
                "POTATO": ((250, 240, 205, 255), [(210, 180, 120, 255), (90, 170, 60, 255)]),
                "TOMATO": ((215, 60, 40, 255), [(250, 130, 110, 255)])}


def soup_bowl(kind):
    # A soup is its own bowl: the soup dish holds the soup and its toppings, no bowl.
    colour, bits = SOUP_COLOURS[kind]
    return lambda w, h: over(V.bowl_full(w, h), V.bowl_surface(w, h, colour, bits=bits, seed=seeded(kind)),
                             V.bowl_front(w, h))


DRAWERS["ChickenSoup"] = soup_bowl("CHICKEN")
DRAWERS["PotatoSoup"] = soup_bowl("POTATO")
DRAWERS["TomatoSoup"] = soup_bowl("TOMATO")


@pictures("Bowl")
def bowl(w, h):
    return V.bowl_full(w, h)


@pictures("MilkBowl")
def milk_bowl(w, h):
    return over(V.bowl_full(w, h), V.bowl_surface(w, h, V.MILK), V.bowl_front(w, h))


@pictures("FlakesBowl")
def flakes_bowl(w, h):
    return over(V.bowl_full(w, h), V.heap(w, h, V.FLAKES, 131), V.bowl_front(w, h))


@pictures("FruityOsBowl")
def fruityos_bowl(w, h):
    return over(V.bowl_full(w, h), V.heap(w, h, None, 137, kind="rings"), V.bowl_front(w, h))


@pictures("OatmealBowl")
def oatmeal_bowl(w, h):
    return over(V.bowl_full(w, h), V.oatmeal_top(w, h), V.bowl_front(w, h))


@pictures("FlakesMilkBowl")
def flakes_milk_bowl(w, h):
    return over(V.bowl_full(w, h), V.bowl_surface(w, h, MILK), V.heap(w, h, V.FLAKES, 131, grow=0.6),
                V.milk_ring(w, h), V.bowl_front(w, h))


@pictures("FruityOsMilkBowl")
def fruityos_milk_bowl(w, h):
    return over(V.bowl_full(w, h), V.bowl_surface(w, h, MILK), V.heap(w, h, None, 137, grow=0.6, kind="rings"),
                V.milk_ring(w, h), V.bowl_front(w, h))


@pictures("OatmealMilkBowl")
def oatmeal_milk_bowl(w, h):
    return over(V.bowl_full(w, h), V.bowl_surface(w, h, (240, 225, 190, 255), bits=[(215, 190, 140, 255)], seed=139),
                V.bowl_front(w, h))


# ---- mugs and glasses

@pictures("CoffeeMug")
def coffee_mug(w, h):
    return V.mug_full(w, h)


@pictures("Coffee")
def coffee(w, h):
    return over(V.mug_full(w, h), V.mug_surface(w, h, COFFEE, foam=(150, 100, 60, 255)), V.mug_front(w, h))


@pictures("MilkMug")
def milk_mug(w, h):
    return over(V.mug_full(w, h), V.mug_surface(w, h, MILK), V.mug_front(w, h))


@pictures("FudgeMug")
def fudge_mug(w, h):
    return over(V.mug_full(w, h), V.mug_surface(w, h, MILK, foam=FUDGE), V.mug_front(w, h))


@pictures("HotChocolate")
def hot_chocolate(w, h):
    return over(V.mug_full(w, h), V.mug_surface(w, h, COCOA), V.mug_front(w, h))


@pictures("Glass")
def glass(w, h):
    return V.glass_picture(w, h)


@pictures("MilkGlass")
def milk_glass(w, h):
    return V.glass_picture(w, h, MILK)


@pictures("OJ")
def orange_juice(w, h):
    return over(V.glass_picture(w, h, OJ), V.oj_slice(w, h))


# ---- cups, cartons, sundaes as items

def _by_pattern(name):
    food = name[len("IMAGE_FOOD_"):]
    if re.fullmatch(r"(Small|Large)(DrinkCont|Cola|OrangeSoda|LemonLimeSoda|VanillaColaFloat"
                    r"|(Vanilla|Chocolate|Strawberry)Shake(Pre)?)", food):
        return lambda w, h: V.drink_picture(w, h, food)
    if re.fullmatch(r"(Small|Large)(SideCont|Fries|OnionRings|CurlyFries)", food):
        return lambda w, h: V.side_picture(w, h, name)
    if re.fullmatch(r"(Small|Large)(SundaeCont|(Vanilla|Chocolate|Strawberry)Sundae)", food):
        return lambda w, h: V.sundae_picture(w, h, food)
    return None


def steam(layout):
    """Rising wisps, one cel per step of the rise."""
    w, h, n = layout.cel_width, layout.cel_height, layout.cels
    out = Image.new("RGBA", (w, h * n), CLEAR)
    for k in range(n):
        c = Canvas(w, h)
        for j, x0 in enumerate((w * 0.3, w * 0.55, w * 0.78)):
            phase = (k / n + j * 0.33) % 1.0
            pts = []
            for s in range(10):
                t = s / 9
                y = h - 2 - t * (h - 6)
                pts.append((x0 + 2.2 * math.sin((t * 2 + phase) * math.pi * 2), y - phase * 4))
            alpha = int(170 * (1 - phase * 0.6))
            c.line(pts, fill=(255, 255, 255, alpha), width=2.2)
        out.alpha_composite(c.result(), (0, k * h))
    return out


# ---- fill strips: cel k of n shows the fill's k-th step

def strip(layout, cel):
    w, h, n = layout.cel_width, layout.cel_height, layout.cels
    vertical = layout.rows > 1
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    for k in range(n):
        img = cel(w, h, k, n)
        out.alpha_composite(img, (0, k * h) if vertical else (k * w, 0))
    return out


def fill_picture(name, layout):
    """The vessel pictures and fills that are not item pictures (no IMAGE_FOOD_ prefix)."""
    part = name[len("IMAGE_"):]
    w, h = layout.cel_width, layout.cel_height
    m = re.fullmatch(r"CONT_(DRINK|SUNDAE|SIDES)(BACK|FRONT)_(SM|LG)", part)
    if m:
        kind, side, size = m.groups()
        large = size == "LG"
        if kind == "DRINK":
            return V.cup_back(w, h) if side == "BACK" else V.cup_front(w, h)
        if kind == "SUNDAE":
            return V.sundae_back(w, h, large) if side == "BACK" else V.sundae_front(w, h, large)
        return V.carton_back(w, h, large) if side == "BACK" else V.carton_front(w, h, large)
    m = re.fullmatch(r"SODAMID_(COLA|ORANGE|LEMONLIME)_(SM|LG)", part)
    if m:
        return V.cup_liquid(w, h, V.SODAS[m.group(1)])
    m = re.fullmatch(r"SHAKEMID_(VANILLA|CHOCOLATE|STRAWBERRY)_(SM|LG)", part)
    if m:
        col = V.FLAVOURS[m.group(1)]
        return V.cup_liquid(w, h, shade(col, 0.97), foam=shade(col, 1.08))
    if re.fullmatch(r"FLOATMID_COLA_(SM|LG)", part):
        return V.float_liquid(w, h)
    m = re.fullmatch(r"FILL_(VANILLA|CHOCOLATE|STRAWBERRY)_(SM|LG)", part)
    if m:
        col = V.FLAVOURS[m.group(1)]
        return strip(layout, lambda w, h, k, n: V.scoop(w, h, col, (k + 1) / n))
    m = re.fullmatch(r"MELT_(VANILLA|CHOCOLATE|STRAWBERRY)_(SM|LG)", part)
    if m:
        col = V.FLAVOURS[m.group(1)]
        return strip(layout, lambda w, h, k, n: V.scoop(w, h, col, 1.0 - 0.5 * k / n, squash=k / n))
    m = re.fullmatch(r"FILL_SUNDAE_(VANILLA|CHOCOLATE|STRAWBERRY)_(SM|LG)", part)
    if m:
        col = V.FLAVOURS[m.group(1)]
        large = m.group(2) == "LG"
        return strip(layout, lambda w, h, k, n: V.sundae_scoops(w, h, large, col, (k + 1) / n))
    m = re.fullmatch(r"FILL_FUDGE_(SM|LG)", part)
    if m:
        large = m.group(1) == "LG"
        return strip(layout, lambda w, h, k, n: V.fudge_on_scoop(w, h, large, grow=(k + 1) / n))
    if part == "FILL_FUDGE_DONUT":
        return strip(layout, lambda w, h, k, n: fudge_glaze(w, h, (k + 1) / n))
    if part == "FILL_FUDGE_MUG":
        return strip(layout, lambda w, h, k, n: V.mug_surface(w, h, MILK, foam=FUDGE) if k == n - 1 else
                     fudge_in_mug(w, h, (k + 1) / n))
    m = re.fullmatch(r"FILL_(FRIES|ONIONRINGS|CURLYFRIES)_(SM|LG)", part)
    if m:
        kind, size = m.groups()
        return strip(layout, lambda w, h, k, n: V.side_fill(w, h, kind, size == "LG", (k + 1) / n))
    m = re.fullmatch(r"FIZZY_(COLA|ORANGE|LIME)", part)
    if m:
        col = V.SODAS[m.group(1)]
        return strip(layout, lambda w, h, k, n: V.fizz(w, h, col, k))
    m = re.fullmatch(r"SPLOOGE_(KETCHUP|MUSTARD|RANCH|SYRUP|WHIP)", part)
    if m:
        col = {"KETCHUP": KETCHUP, "MUSTARD": MUSTARD_Y, "RANCH": RANCH, "SYRUP": SYRUP,
               "WHIP": (255, 252, 245, 255)}[m.group(1)]
        return strip(layout, lambda w, h, k, n: splat(col, k, n, w, h))
    m = re.fullmatch(r"INDIVIDUAL_(FRIES|ONIONRINGS|CURLYFRIES)", part)
    if m:
        return strip(layout, lambda w, h, k, n: piece(m.group(1), w, h, k))
    m = re.fullmatch(r"CEREAL_(FLAKES|FRUITYOS)_SINGLE", part)
    if m:
        return strip(layout, lambda w, h, k, n: cereal_piece(m.group(1), w, h, k))
    m = re.fullmatch(r"CEREAL_(FLAKES|FRUITYOS)_FILL", part)
    if m:
        kind = "flakes" if m.group(1) == "FLAKES" else "rings"
        col = V.FLAKES if kind == "flakes" else None
        return strip(layout, lambda w, h, k, n: V.heap(w, h, col, 131 if kind == "flakes" else 137,
                                                         grow=(k + 1) / n, kind=kind))
    if part in ("GLASS_BACK",):
        return V.glass_back(w, h)
    if part == "GLASS_FRONT":
        return V.glass_front(w, h)
    if part == "BOWL_BACK":
        return V.bowl_back(w, h)
    if part == "BOWL_FRONT":
        return V.bowl_front(w, h)
    if part in ("FLAKESBOWL_FRONT", "FRUITYOSBOWL_FRONT", "OATMEALBOWL_FRONT"):
        # What of the cereal shows over the milk as it rises: the heap's top.
        if part == "OATMEALBOWL_FRONT":
            return blank(w, h)
        kind = "flakes" if part.startswith("FLAKES") else "rings"
        return keep_above(V.heap(w, h, V.FLAKES if kind == "flakes" else None, 131 if kind == "flakes" else 137,
                                 grow=0.6, kind=kind), 16)
    if part == "COFFEEMUG_FRONT":
        return V.mug_front(w, h)
    if part == "MILKBOWL_TOP":
        return V.bowl_surface(w, h, MILK)
    if part in ("FLAKES_MILK_RING", "FRUITYOS_MILK_RING", "OATMEAL_MILK_RING"):
        return V.milk_ring(w, h) if part != "OATMEAL_MILK_RING" else V.milk_ring(w, h, (245, 235, 210, 255))
    if part == "MILKBOWL_TOP_FRONT":
        return V.bowl_surface_front(w, h, MILK)
    if part == "OATMEAL_TOP":
        return V.oatmeal_top(w, h)
    m = re.fullmatch(r"(CHICKEN|POTATO|TOMATO)SOUP_TOP", part)
    if m:
        colour, bits = SOUP_COLOURS[m.group(1)]
        return V.bowl_surface(w, h, colour, bits=bits, seed=seeded(m.group(1)))
    if part == "MILKMUG_TOP":
        return V.mug_surface(w, h, MILK)
    if part == "MILKMUG_TOP_FRONT":
        return V.mug_surface_front(w, h, MILK)
    if part == "HOTCHOCOLATE_TOP":
        return V.mug_surface(w, h, COCOA)
    if part == "HOTCHOCOLATE_TOP_FRONT":
        return V.mug_surface_front(w, h, COCOA)
    raise ValueError("no food picture for " + name)


def keep_above(img, y):
    return keep(img, rect_mask(img.size, (0, 0, img.width, y)))


def fudge_glaze(w, h, f):
    c = Canvas(w, h)
    n = 20
    pts = []
    for i in range(n):
        a = i / n * 2 * math.pi
        r = (1 + 0.08 * math.sin(a * 5)) * (0.4 + 0.6 * f)
        pts.append((28 + math.cos(a) * 16 * r, 20.5 + math.sin(a) * 8.5 * r))
    c.polygon(pts, fill=FUDGE)
    c.ellipse((22.5, 18, 33.5, 23), fill=CLEAR)
    img = c.result()
    img.putalpha(ImageChops.subtract(img.getchannel("A"), ellipse_mask((w, h), (22.5, 18, 33.5, 23))))
    return img


def fudge_in_mug(w, h, f):
    c = Canvas(w, h)
    rx0, ry0, rx1, ry1 = V.MUG["rim"]
    cx, cy = (rx0 + rx1) / 2, (ry0 + ry1) / 2
    rx, ry = (rx1 - rx0) / 2 * 0.8 * f, (ry1 - ry0) / 2 * 0.7 * f
    c.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=FUDGE)
    return c.result()


def piece(kind, w, h, k):
    c = Canvas(w, h)
    a = [-0.5, 0.3, 0.9, -1.2][k % 4]
    cx, cy = w / 2, h / 2
    if kind == "FRIES":
        dx, dy = math.sin(a) * 6, math.cos(a) * 6
        c.line([(cx - dx, cy - dy), (cx + dx, cy + dy)], fill=OUTLINE, width=3.4)
        c.line([(cx - dx, cy - dy), (cx + dx, cy + dy)], fill=FRY, width=2.2)
    elif kind == "ONIONRINGS":
        c.ellipse((cx - 5, cy - 3.5 - k % 2, cx + 5, cy + 3.5 + k % 2), outline=OUTLINE, width=3.2)
        c.ellipse((cx - 5, cy - 3.5 - k % 2, cx + 5, cy + 3.5 + k % 2), outline=(215, 150, 60, 255), width=2)
    else:
        pts = [(cx + 2.5 * math.sin(s * 1.3 + k), cy - 6 + s) for s in range(13)]
        c.line(pts, fill=OUTLINE, width=3.2)
        c.line(pts, fill=(232, 150, 60, 255), width=2)
    return c.result()


def cereal_piece(kind, w, h, k):
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    if kind == "FLAKES":
        c.ellipse((cx - 4, cy - 2.5 - k % 2, cx + 4, cy + 2.5), fill=shade(V.FLAKES, 0.9 + 0.08 * k),
                  outline=shade(V.FLAKES, 0.6), width=0.6)
    else:
        col = [(240, 70, 80, 255), (250, 200, 40, 255), (90, 190, 80, 255), (240, 130, 40, 255)][k % 4]
        c.ellipse((cx - 3.5, cy - 3, cx + 3.5, cy + 3), fill=col, outline=shade(col, 0.6), width=0.6)
        c.ellipse((cx - 1.2, cy - 1, cx + 1.2, cy + 1), fill=shade(col, 0.5))
    return c.result()


def draw_food(name, layout):
    w, h = layout.cel_width, layout.cel_height
    if name == "IMAGE_FOOD_STEAM":
        return steam(layout)
    if not name.startswith("IMAGE_FOOD_"):
        return fill_picture(name, layout)
    food = name[len("IMAGE_FOOD_"):]
    fn = DRAWERS.get(food) or _by_pattern(name)
    if fn is None:
        raise ValueError("no food picture for " + name)
    img = fn(w, h)
    if img.size != (layout.width, layout.height):
        raise ValueError("%s drawn %s, the layout says %dx%d" % (name, img.size, layout.width, layout.height))
    return img


STYLES = {"food": draw_food}


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)
