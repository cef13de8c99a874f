"""The burger stack's slices and the salad's toppings."""
import math

from art import Canvas, shade
from pictures.food_kit import (
    BACON, BACON_FAT, BEEF, BEEF_DARK, BUN, BUN_LIGHT, CHEESE, CHEESE_DARK, DRAWERS,
    LETTUCE, LETTUCE_DARK, OUTLINE, SESAME, TOMATO, TOMATO_LIGHT, Rng, dots, em, pictures, seeded, slab, wavy)


# ---- the burger stack: each slice's bottom near y 24-26, its top overlapped by the next

# The two buns ride the belt side by side: the bottom one shows its pale cut face, the top one
# a browned dome thick with sesame, so that neither is taken for the other at a glance.
@pictures("BottomBun")
def bottom_bun(w, h):
    c = Canvas(w, h)
    c.rectangle((8, 15, 48, 26), fill=BUN, outline=OUTLINE, width=1, radius=5)
    c.ellipse((8, 10, 48, 21), fill=BUN_LIGHT, outline=OUTLINE, width=1)
    c.ellipse((10.5, 11.5, 45.5, 19.5), fill=(252, 236, 200, 255))
    return c.result()


@pictures("TopBun")
def top_bun(w, h):
    c = Canvas(w, h)
    dome = shade(BUN, 0.9)
    c.pieslice((7, 3, 49, 33), 180, 360, fill=dome, outline=OUTLINE, width=1)
    c.rectangle((7, 17, 49, 22), fill=dome, radius=2)
    c.line([(7, 18), (7, 21), (49, 21), (49, 18)], width=1)
    c.ellipse((14, 7, 27, 12), fill=shade(BUN, 1.05))
    rng = Rng(11)
    for i in range(16):
        x, y = 14 + rng.uniform(0, 28), 7 + rng.uniform(0, 8)
        c.ellipse((x - 1.3, y - 0.7, x + 1.3, y + 0.7), fill=SESAME)
    return c.result()


def patty(w, h, top, side):
    c = Canvas(w, h)
    face = slab(c, 28, 25, 40, 4, top, side, lip=8)
    for k in range(3):
        x = 17 + k * 10
        c.line([(x, face[1] + 2), (x + 5, face[3] - 1.5)], fill=BEEF_DARK, width=1.3)
    return c.result()


@pictures("BeefPatty")
def beef_patty(w, h):
    return patty(w, h, shade(BEEF, 1.15), BEEF)


# A breaded fillet: golden crumb, a lumpy outline and a wider reach than the bun, so between
# the buns of a sandwich its crisp edge sticks out on both sides, as a chicken sandwich's does.
FILLET = (242, 192, 88, 255)
FILLET_CRUMB = (250, 214, 128, 255)
FILLET_SIDE = (168, 100, 38, 255)


def lumpy_outline(cx, cy, rx, ry, bumps, depth):
    """Points around an ellipse whose edge rises and falls in bumps: a crumbed crust."""
    points = []
    for i in range(72):
        a = 2 * math.pi * i / 72
        k = 1 + depth * math.sin(bumps * a) + depth * 0.5 * math.sin(3 * bumps * a + 1)
        points.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return points


@pictures("ChickenPatty")
def chicken_patty(w, h):
    c = Canvas(w, h)
    c.polygon(lumpy_outline(28, 21.5, 24, 5.5, 9, 0.06), fill=FILLET_SIDE, outline=OUTLINE, width=1)
    c.polygon(lumpy_outline(28, 18.5, 24, 5.5, 9, 0.06), fill=FILLET, outline=OUTLINE, width=1)
    dots(c, Rng(5), (9, 15, 47, 22), 18, [FILLET_CRUMB, shade(FILLET, 0.8)], r=(0.8, 1.4))
    return c.result()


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


# The leaves' edge, dark enough that a second salad stacked behind one in an order reads.
SALAD_EDGE = shade(LETTUCE_DARK, 0.6)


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
                      outline=SALAD_EDGE, width=1.1)
        c.ellipse((box[0] - 2, box[1] + 3, box[2] + 2, box[3] + 4), fill=shade(LETTUCE, 0.95), outline=SALAD_EDGE,
                  width=1.2)
        for i in range(6):
            x = box[0] + 4 + (box[2] - box[0] - 8) * i / 5
            c.ellipse((x - 4, box[1] + 2, x + 4, box[1] + 8), fill=shade(LETTUCE, 1.12), outline=SALAD_EDGE,
                      width=1.1)
        return c.result()
    spot = ((box[0] + box[2]) / 2 + rng.uniform(-6, 6), (box[1] + box[3]) / 2 + rng.uniform(-1, 2))
    # Each topping in a colour and shape of its own, over the whole of the leaves and outlined,
    # so salads that differ by a topping tell apart at the order bubble's size.
    across = [box[0] + (box[2] - box[0]) * (k + 0.5) / 3 + rng.uniform(-1.5, 1.5) for k in range(3)]
    rows = [spot[1] + (k % 2) * 2 - 1 for k in range(3)]
    if what == "Tomato":
        for x, y in zip(across, rows):
            c.pieslice((x - 4.5, y - 3.5, x + 4.5, y + 3.5), 180, 360, fill=TOMATO, outline=OUTLINE, width=0.8)
    elif what == "Croutons":
        for x, y in zip(across, rows):
            c.rectangle((x - 2.6, y - 2.6, x + 2.6, y + 2.6), fill=(225, 160, 70, 255), outline=OUTLINE, width=0.8)
    elif what == "Olives":
        for x, y in zip(across, rows):
            c.ellipse((x - 2.8, y - 2.3, x + 2.8, y + 2.3), fill=(30, 30, 28, 255), outline=OUTLINE, width=0.6)
            c.ellipse((x - 1, y - 0.8, x + 1, y + 0.8), fill=(220, 60, 50, 255))
    elif what == "Onions":
        for x, y in zip(across, rows):
            c.ellipse((x - 3.8, y - 2.4, x + 3.8, y + 2.4), outline=(150, 60, 170, 255), width=1.6)
    elif what == "GreenPeppers":
        # Pale rings in a dark rim: the leaves' own green would swallow green slices.
        for k in range(4):
            x = box[0] + (box[2] - box[0]) * (k + 0.5) / 4 + rng.uniform(-1, 1)
            y = spot[1] + (k % 2) * 2 - 1
            c.ellipse((x - 4, y - 3, x + 4, y + 3), fill=(245, 252, 230, 255), outline=(10, 70, 20, 255), width=1.8)
    elif what == "Mushrooms":
        # Pale stems under wide brown caps with a dark rim: the leaves' dark edge would swallow
        # small brown caps.
        for x, y in zip(across, rows):
            c.rectangle((x - 1.8, y - 0.5, x + 1.8, y + 3.2), fill=(250, 240, 220, 255), outline=OUTLINE, width=0.7)
            c.pieslice((x - 5, y - 4.5, x + 5, y + 2), 180, 360, fill=(185, 120, 70, 255), outline=(60, 30, 10, 255),
                       width=1.2)
    elif what == "Cheese":
        # In the middle, leaving the ends to the green onions that come with it.
        middle = (box[0] + (box[2] - box[0]) * 0.3, box[1], box[2] - (box[2] - box[0]) * 0.3, box[3])
        dots(c, rng, middle, 16, [(250, 175, 10, 255), (255, 205, 40, 255)], r=(1.8, 2.6), shape="line")
    elif what == "BaconBits":
        dots(c, rng, (box[0] + 2, box[1], box[2] - 2, box[3]), 18, [(175, 40, 35, 255), (110, 25, 20, 255)],
             r=(1.3, 1.9))
    elif what == "GreenOnions":
        # Scallion rings, white with a dark green edge, at both ends of the leaves (the cheese
        # they come with takes the middle).
        for k, x in enumerate((box[0] + 2, box[0] + 7, box[2] - 7, box[2] - 2)):
            y = spot[1] + (k % 2) * 2 - 1
            c.ellipse((x - 3.6, y - 2.8, x + 3.6, y + 2.8), fill=(250, 255, 240, 255), outline=(10, 90, 20, 255),
                      width=1)
    return c.result()


for _s in SALAD_AT:
    DRAWERS["Salad" + _s] = lambda w, h, _n="IMAGE_FOOD_Salad" + _s: salad_bits(_n, w, h)
