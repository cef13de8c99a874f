"""The vessel parts and fills that are not item pictures: the cups', cartons' and sundae
dishes' backs and fronts, what rises in them, the fill strips (cel k of n shows the
fill's k-th step) and the loose pieces."""
import math
import re

from PIL import Image, ImageChops

from art import CLEAR, Canvas, shade
from pictures.food_bowls import SOUP_COLOURS
from pictures.food_breakfast import glaze_outline
from pictures.food_kit import (
    COCOA, FRY, FUDGE, KETCHUP, MILK, MUSTARD_Y, OUTLINE, RANCH, SYRUP, blank, ellipse_mask, keep, rect_mask,
    seeded)
from pictures.food_snacks import splat
from pictures import food_vessels as V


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
        col = V.SUNDAE_FLAVOURS[m.group(1)]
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
    c.polygon(glaze_outline(0.4 + 0.6 * f), fill=FUDGE)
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
