"""Dinner: meats raw and cooked, seafood, sides, pasta, vegetables, potatoes, gravy and
bread rolls."""
import math

from PIL import ImageFilter

from art import Canvas, shade
from pictures.food_kit import (
    BACON, BACON_FAT, BUN, BUN_DARK, BUN_LIGHT, BUTTER, CHEESE, CHEESE_DARK, CHICKEN, DRAWERS, FRY, GRAVY,
    OUTLINE, SAUCE, Rng, _pad, blank, dots, em, glyph, keep, outlined, over, pictures, place)


# ---- dinner

def rib_bone(img):
    """A rib bone sticking out of the meat's left end."""
    c = Canvas(img.width, img.height)
    c.line([(6, 27), (17, 21)], fill=OUTLINE, width=5)
    c.line([(6, 27), (17, 21)], fill=(250, 245, 230, 255), width=3)
    c.ellipse((3, 24, 9, 30), fill=(250, 245, 230, 255), outline=OUTLINE, width=1)
    return over(c.result(), img)


def ham_steak(colour, fat):
    """A round slice of ham: pink, a rim of fat and the bone's round in it."""
    def draw(w, h):
        c = Canvas(w, h)
        c.ellipse((9, 12, 47, 33), fill=shade(colour, 0.7), outline=OUTLINE, width=1)
        c.ellipse((9, 9, 47, 30), fill=fat, outline=OUTLINE, width=1)
        c.ellipse((12, 11, 44, 28), fill=colour)
        c.ellipse((31, 15, 37, 19.5), fill=(250, 245, 230, 255), outline=OUTLINE, width=1)
        return c.result()
    return draw


def salmon(colour, fat, lemon=False):
    """A salmon fillet with its pale stripes; a cooked one with a wedge of lemon."""
    def draw(w, h):
        c = Canvas(w, h)
        pts = [(8, 21), (20, 13), (44, 14), (48, 20), (44, 27), (20, 28)]
        c.polygon([(x, y + 3) for x, y in pts], fill=shade(colour, 0.7), outline=OUTLINE, width=1)
        c.polygon(pts, fill=colour, outline=OUTLINE, width=1)
        for k in range(5):
            x = 17 + k * 6
            c.line([(x, 15), (x + 4, 21), (x, 27)], fill=fat, width=1.2)
        if lemon:
            c.pieslice((37, 8, 51, 20), 180, 360, fill=(250, 225, 60, 255), outline=OUTLINE, width=0.9)
            c.line([(44, 14), (44, 9.5)], fill=(255, 250, 200, 255), width=0.8)
        return c.result()
    return draw


# Raw chicken is pale pink throughout, far from the browned grilled piece.
RAW_CHICKEN = ((195, 115, 125), (255, 235, 235))
GRILLED_STEAK = ((45, 20, 10), (190, 120, 80))


def grilled(draw_raw):
    def draw(w, h):
        img = draw_raw(w, h)
        c = Canvas(w, h)
        for k in range(4):
            x = 16 + k * 7
            c.line([(x, 13), (x + 6, 28)], fill=(60, 30, 15, 220), width=1.6)
        marks = c.result()
        # The marks stay inside the meat's outline.
        inside = img.getchannel("A").filter(ImageFilter.MinFilter(5))
        return over(img, keep(marks, inside))
    return draw


# Raw meats are the meat glyphs as they are or tinted raw; grilled, the same shape browned
# with the grill's marks, so a player sees which raw meat becomes which dish.
RAW = {"Steak": lambda w, h: em("\U0001f969", 34),
       "RibSteak": lambda w, h: rib_bone(em("\U0001f969", 30, flip=True)),
       "Chicken": lambda w, h: em("\U0001f357", 32, tint=RAW_CHICKEN),
       "Ham": ham_steak((240, 140, 150, 255), (250, 225, 220, 255)),
       "Salmon": salmon((255, 120, 110, 255), (255, 235, 225, 255))}
COOKED = {"Steak": lambda w, h: em("\U0001f969", 34, tint=GRILLED_STEAK),
          "RibSteak": lambda w, h: rib_bone(em("\U0001f969", 30, tint=GRILLED_STEAK, flip=True)),
          "Chicken": lambda w, h: em("\U0001f357", 32),
          "Ham": ham_steak((215, 110, 100, 255), (240, 190, 170, 255)),
          "Salmon": salmon((200, 110, 55, 255), (225, 160, 100, 255), lemon=True)}
for _m in RAW:
    DRAWERS[_m + "Raw"] = RAW[_m]
    DRAWERS[_m + "Grilled"] = grilled(COOKED[_m])


@pictures("ChickenStrip")
def chicken_strip(w, h):
    # One strip to a picture, so that a plate of three shows three.
    c = Canvas(w, h)
    y = 20
    c.rectangle((12, y - 4, 44, y + 4), fill=CHICKEN, outline=OUTLINE, width=1, radius=4)
    dots(c, Rng(y), (14, y - 2.5, 42, y + 2.5), 7, [shade(CHICKEN, 1.15)], r=(0.8, 1.2))
    c.line([(16, y + 2.5), (40, y + 2.5)], fill=shade(CHICKEN, 0.78), width=1)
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
    # A baked loaf, ready to serve: a dark brown crust with a brown glaze, and a slice cut
    # and laid in front showing the cooked grey-brown inside, so it never reads as raw meat.
    c = Canvas(w, h)
    crust, glaze, inside = (95, 52, 30, 255), (120, 50, 28, 255), (150, 110, 80, 255)
    c.rectangle((10, 12, 38, 29), fill=crust, outline=OUTLINE, width=1, radius=6)
    c.rectangle((11, 12, 37, 17), fill=glaze, radius=4)
    c.line([(14, 14), (30, 14)], fill=(165, 95, 60, 255), width=1)
    dots(c, Rng(71), (13, 19, 35, 27), 7, [(70, 38, 22, 255), (125, 72, 42, 255)])
    # The cut slice, leaning on the loaf.
    c.polygon([(35, 15), (46, 17), (46, 31), (35, 29)], fill=crust, outline=OUTLINE, width=1)
    c.polygon([(37, 17), (44.5, 18.5), (44.5, 29.5), (37, 28)], fill=inside)
    dots(c, Rng(72), (38, 19, 44, 28), 5, [(110, 75, 50, 255), (185, 150, 115, 255)], r=(0.6, 1.0))
    # Steam over the warm loaf.
    for x in (18, 26):
        c.line([(x, 9), (x + 2, 6), (x, 3)], fill=(255, 255, 255, 170), width=1.4)
    return c.result()


@pictures("MacNCheese")
def mac_n_cheese(w, h):
    c = Canvas(w, h)
    c.ellipse((10, 12, 46, 30), fill=(250, 150, 20, 255), outline=OUTLINE, width=1)
    rng = Rng(73)
    for i in range(14):
        # Elbows of macaroni: short thick tubes with their dark holes.
        x, y = 15 + rng.uniform(0, 26), 15 + rng.uniform(0, 11)
        c.ellipse((x - 2.6, y - 1.8, x + 2.6, y + 1.8), fill=(255, 200, 60, 255), outline=(190, 95, 10, 255), width=0.8)
        c.ellipse((x - 0.9, y - 0.6, x + 0.9, y + 0.6), fill=(170, 80, 10, 255))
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
    c.ellipse((10, 12, 46, 30), fill=(250, 238, 195, 255), outline=OUTLINE, width=1)
    rng = Rng(79)
    for i in range(12):
        # Long pale strands swirled into a nest.
        x, y = 14 + rng.uniform(0, 24), 14 + rng.uniform(0, 12)
        c.pieslice((x - 7, y - 3.5, x + 7, y + 3.5), rng.uniform(0, 180), rng.uniform(200, 360),
                   outline=(200, 170, 100, 255), width=1)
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
# A heap of rainbow sprinkles on white: on a pink heap they read as the pink sprinkle donut a
# customer orders.
DRAWERS["Sprinkles"] = lambda w, h: pile((250, 247, 238, 255), [(240, 60, 80, 255), (60, 170, 240, 255),
                                                                (250, 200, 30, 255), (90, 200, 90, 255),
                                                                (170, 90, 220, 255)], 21, shape="line",
                                         r=(1.3, 1.9), n=40)


def soup_topping(kind, at):
    # The soup dish lays these at a fixed point from the bowl's corner; drawn where they land
    # on the soup's surface in the bowl's frame.
    ax, ay = at

    def draw(w, h):
        c = Canvas(w, h)
        # The topping's corner lies (ax - 28, ay - 20) from the bowl's corner.
        box = (14 - (ax - 28), 11 - (ay - 20), 42 - (ax - 28), 18 - (ay - 20))
        # Strong colours on the pale soup: orange cheese, dark red bacon, green rings.
        if kind == "cheese":
            dots(c, Rng(101), box, 22, [(245, 160, 10, 255), (250, 190, 30, 255)], r=(1.8, 2.6), shape="line")
        elif kind == "bacon":
            dots(c, Rng(103), box, 16, [(170, 40, 30, 255), (110, 25, 20, 255)], r=(1.3, 1.9))
        else:
            rng = Rng(107)
            for k in range(6):
                x = box[0] + 2 + (box[2] - box[0] - 4) * k / 5 + rng.uniform(-1, 1)
                y = (box[1] + box[3]) / 2 + rng.uniform(-2, 2)
                c.ellipse((x - 1.9, y - 1.5, x + 1.9, y + 1.5), fill=(150, 220, 100, 255), outline=(25, 110, 25, 255),
                          width=1)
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
    # The raw potato's own glyph baked darker, split open with its fluffy inside and butter.
    img = em("\U0001f954", 34, tint=((45, 25, 10), (200, 140, 80)))
    c = Canvas(w, h)
    c.ellipse((17, 13, 39, 24), fill=(255, 245, 205, 255), outline=OUTLINE, width=1)
    c.ellipse((20, 15, 32, 19), fill=(255, 252, 235, 255))
    c.rectangle((25, 14.5, 31, 19.5), fill=BUTTER, outline=(200, 150, 40, 255), width=0.8, radius=1)
    return over(img, c.result())


@pictures("PotatoMashed")
def potato_mashed(w, h):
    # A scoop of mash: a lumpy potato-yellow mound with ridges, a dip of melting butter and a
    # fleck of parsley; not the smooth white dome with a yellow round that read as an egg.
    c = Canvas(w, h)
    mash = (245, 225, 165, 255)
    lumps = [(14, 24, 7), (22, 19, 8), (32, 18, 8), (40, 24, 7), (27, 25, 9)]
    for x, y, r in lumps:
        c.ellipse((x - r - 1, y - r * 0.75 - 1, x + r + 1, y + r * 0.75 + 1), fill=OUTLINE)
    for x, y, r in lumps:
        c.ellipse((x - r, y - r * 0.75, x + r, y + r * 0.75), fill=mash)
    for x0, y0, x1, y1 in ((16, 22, 24, 19), (30, 15, 37, 17), (22, 27, 33, 25), (35, 22, 41, 25)):
        c.line([(x0, y0), ((x0 + x1) / 2, min(y0, y1) - 1.5), (x1, y1)], fill=shade(mash, 0.8), width=1.1)
    c.polygon([(24, 16), (30, 14.5), (32, 18), (26, 19.5)], fill=BUTTER, outline=(200, 150, 40, 255), width=0.8)
    c.ellipse((35, 17, 39, 20), fill=(70, 150, 50, 255))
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
