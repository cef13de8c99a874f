"""Pizzas, their dough and toppings, and the slices of pie and cake."""
import math

from art import Canvas, shade
from pictures.food_kit import (
    DOUGH, DOUGH_DARK, DRAWERS, OUTLINE, SAUCE, Rng, _pad, dots, glyph, outlined, pictures, place, seeded)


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
                # Brown caps with pale stems: grey-beige on the cheese would not show.
                col = (125, 80, 50, 255) if cooked else (150, 100, 65, 255)
                c.pieslice((x - 4.5, y - 4, x + 4.5, y + 2), 180, 360, fill=col, outline=OUTLINE, width=0.8)
                c.rectangle((x - 1.4, y - 0.5, x + 1.4, y + 2.8), fill=(245, 235, 215, 255), outline=OUTLINE, width=0.5)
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

def cake_slice(body, top, filling=None, cherry_=False, crust=False, lattice=None, base=None, glaze=None):
    def draw(w, h):
        c = Canvas(w, h)
        c.polygon([(12, 20), (44, 14), (44, 28), (12, 33)], fill=body, outline=OUTLINE, width=1)
        if base:
            # A biscuit base under the cut side.
            c.polygon([(12, 29), (44, 24), (44, 28), (12, 33)], fill=base, outline=OUTLINE, width=0.8)
        c.polygon([(12, 20), (44, 14), (36, 11), (10, 16)], fill=top, outline=OUTLINE, width=1)
        if lattice:
            # Strips of crust across the top, both ways, over the filling showing between.
            for k in range(4):
                t = (k + 0.5) / 4
                c.line([(12 + 32 * t, 20 - 6 * t), (10 + 26 * t, 16 - 5 * t)], fill=lattice, width=1.6)
                c.line([(10 + 2 * t, 16 + 4 * t), (36 + 8 * t, 11 + 3 * t)], fill=lattice, width=1.6)
        if glaze:
            c.polygon([(13, 19.5), (43, 14), (36, 11.8), (11.5, 16.3)], fill=glaze)
        if filling:
            c.line([(12.5, 26.5), (43.5, 21)], fill=filling, width=2.2)
        if crust:
            c.polygon([(44, 14), (44, 28), (47, 27), (47, 13)], fill=(210, 150, 70, 255), outline=OUTLINE, width=1)
        img = c.result()
        if cherry_:
            place(img, outlined(_pad(glyph("\U0001f353", 12, 12), 1)), 30, 11)
        return img
    return draw


# A pie's cut side shows its filling: pale apple, red cherry.
DRAWERS["ApplePie"] = cake_slice((245, 205, 110, 255), (235, 185, 85, 255), (200, 140, 50, 255), crust=True,
                                 lattice=(175, 105, 40, 255))
DRAWERS["CherryPie"] = cake_slice((185, 25, 45, 255), (220, 160, 70, 255), (120, 10, 30, 255), crust=True)
DRAWERS["CarrotCake"] = cake_slice((210, 140, 70, 255), (255, 250, 240, 255), (255, 250, 240, 255))
DRAWERS["CheeseCake"] = cake_slice((255, 250, 235, 255), (255, 248, 230, 255), None, base=(120, 80, 50, 255),
                                   glaze=(225, 45, 70, 255))
DRAWERS["ChocolateCake"] = cake_slice((110, 60, 40, 255), (80, 40, 25, 255), (200, 150, 110, 255))
DRAWERS["StrawberryCake"] = cake_slice((255, 240, 220, 255), (250, 170, 190, 255), (240, 80, 110, 255),
                                       cherry_=True)
