"""Food and dishes: every item's picture and the parts the dish classes stack into it (cups
and their fills, bowls, mugs, toppings, sauces)."""
import re

from PIL import Image, ImageDraw

from drawing import base_colour, draw_label
from pictures.placeholders import BORDER, TEXT, draw_in_style

NAMES = re.compile(r"IMAGE_(FOOD_.*|BOWL_.*|CEREAL_.*|(CHICKENSOUP|POTATOSOUP|TOMATOSOUP|OATMEAL)_TOP"
                   r"|(FLAKES|FRUITYOS|OATMEAL)_MILK_RING|(COFFEEMUG|FLAKESBOWL|FRUITYOSBOWL|OATMEALBOWL)_FRONT"
                   r"|CONT_.*|FILL_.*|FIZZY_.*|FLOATMID_.*|GLASS_.*|HOTCHOCOLATE_TOP.*|INDIVIDUAL_.*|MELT_.*"
                   r"|MILKBOWL_.*|MILKMUG_.*|SHAKEMID_.*|SODAMID_.*|SPLOOGE_.*)")


def draw_food(name, layout):
    w, h = layout.width, layout.height
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    # Opaque throughout the ellipse: the game picks and outlines items by their alpha.
    d.ellipse((0, 0, w - 1, h - 1), fill=base_colour(name, 0.95), outline=BORDER, width=2)
    food = name[len("IMAGE_FOOD_"):]
    draw_label(d, (w // 8, h // 8, w - w // 8, h - h // 8), food, TEXT, max_size=14)
    return img


STYLES = {"food": draw_food}


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)
