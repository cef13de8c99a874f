"""The snack tray with its pieces and dips, and the condiments and toppings on their own
(bottles, splats, syrup, butter, sugar, cream, fruit, sprinkles)."""
import math

from art import Canvas, RED, RED_DARK, WHITE, shade
from pictures.food_dinner import pile, puddle
from pictures.food_kit import (
    BUTTER, CHICKEN, DRAWERS, FRY, KETCHUP, MUSTARD_Y, OUTLINE, SYRUP, Rng, _pad, blank, dots, em, glyph,
    outlined, over, pictures, place)
from pictures import food_vessels as V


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
    # Narrow enough for the tray's fixed step between nuggets to show half of each.
    c = Canvas(w, h)
    c.ellipse((22, 15, 34, 25), fill=CHICKEN, outline=OUTLINE, width=1)
    dots(c, Rng(9), (24, 17, 32, 23), 4, [shade(CHICKEN, 1.15)])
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

def drizzle(colour):
    """A condiment squeezed over a dish: a zigzag ribbon. The type's origin lies 8 rows down
    its picture (coords.tsv), on the ribbon, so the ribbon lies on the top of what it is put
    on (the top bun of a stack, the fries in their carton) and adds nothing to the dish's
    height."""
    def draw(w, h):
        c = Canvas(w, h)
        pts = [(12, 8), (19, 4), (25, 11), (31, 4), (37, 11), (44, 5)]
        c.line(pts, fill=OUTLINE, width=5.5)
        c.line(pts, fill=colour, width=3.6)
        c.line([(x, y - 0.8) for x, y in pts], fill=(255, 255, 255, 110), width=1)
        return c.result()
    return draw


DRAWERS["Ketchup"] = drizzle(KETCHUP)
DRAWERS["Mustard"] = drizzle(MUSTARD_Y)
DRAWERS["Ranch"] = drizzle((245, 245, 235, 255))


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
    # Outlined, or white on the white of an order bubble would not show.
    return outlined(pile((225, 228, 238, 255), [(255, 255, 255, 255), (190, 195, 215, 255)], 8, r=(0.6, 1.0), n=40))


@pictures("Sugar_Waffle")
def sugar(w, h):
    c = Canvas(w, h)
    # A thick white dusting, bright on the brown waffle.
    dots(c, Rng(8), (12, 12, 44, 24), 70, [(255, 255, 255, 255), (245, 245, 250, 255)], r=(1.0, 1.5))
    return c.result()


@pictures("WhipCream")
def whip_cream(w, h):
    # Low in its frame: a dessert stacks it on the cake, and a side dish in an order stands
    # with its frame's top on the bubble's top rows.
    return V.whip(w, h, 28, 22, 9)


@pictures("WhipCream_Mug")
def whip_cream_mug(w, h):
    # Laid 3 above the mug's corner: the cream sits down in the rim (y 8-14), which keeps a
    # mug in an order's upper corner inside its bubble.
    return V.whip(w, h, 26, 15, 9)


def fruit(text, n, size, spots=((20, 17), (30, 15), (36, 19), (25, 21), (32, 22))):
    """n glyphs of fruit, text a glyph or a list of them taken in turn."""
    def draw(w, h):
        img = blank(w, h)
        for i, (x, y) in enumerate(spots[:n]):
            g = text if isinstance(text, str) else text[i % len(text)]
            place(img, outlined(_pad(glyph(g, size, size, angle=(i * 37) % 60 - 30), 1)), x, y)
        return img
    return draw


# A green apple beside a red one: red ones alone, small, read as tomatoes.
DRAWERS["Apples"] = fruit(["\U0001f34f", "\U0001f34e"], 2, 15, spots=((22, 18), (34, 18)))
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
