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

from PIL import Image

from art import CLEAR, Canvas
from pictures.food_fills import fill_picture
from pictures.food_kit import DRAWERS
from pictures.styles import draw_in_style
from pictures import food_vessels as V
# The sections register their drawers as they load.
from pictures import (
    food_burgers, food_snacks, food_breakfast, food_dinner, food_pizza, food_bowls, food_fills)  # noqa: F401

NAMES = re.compile(r"IMAGE_(FOOD_.*|BOWL_.*|CEREAL_.*|(CHICKENSOUP|POTATOSOUP|TOMATOSOUP|OATMEAL)_TOP"
                   r"|(FLAKES|FRUITYOS|OATMEAL)_MILK_RING|(COFFEEMUG|FLAKESBOWL|FRUITYOSBOWL|OATMEALBOWL)_FRONT"
                   r"|CONT_.*|FILL_.*|FIZZY_.*|FLOATMID_.*|GLASS_.*|HOTCHOCOLATE_TOP.*|INDIVIDUAL_.*|MELT_.*"
                   r"|MILKBOWL_.*|MILKMUG_.*|SHAKEMID_.*|SODAMID_.*|SPLOOGE_.*)")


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
    """Rising wisps, one cel per step of the rise. The game draws the cel with its top 20 rows
    over the dish's top, so the wisps fade out as they rise past the dish and leave no more
    than a breath over an order bubble's edge."""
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
            alpha = 170 * (1 - phase * 0.6)
            for a, b in zip(pts, pts[1:]):
                fade = min(1.0, max(0.0, (min(a[1], b[1]) - 17) / 16))
                c.line([a, b], fill=(255, 255, 255, int(alpha * fade)), width=2.2)
        out.alpha_composite(c.result(), (0, k * h))
    return out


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
