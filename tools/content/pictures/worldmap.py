"""The adventure map: its background (sky, hills, sea and the road of level pips), the pips
and separators of the levels, and its speech oval; the buildings and billboard are drawn in
map_buildings, the clouds, boats, fish, lanterns and other small things that move on it in
map_scenery.

The map screen draws every picture at a fixed place of the 800 x 600 window, so most drawing
here is done in window coordinates and cut out at the picture's place: a building then lines
up with the road, the pips and the decorations drawn around it. The pips lie under the
buildings (the map draws them first), so a building leaves the pips next to it uncovered."""
import math
import random
import re

from PIL import Image, ImageChops, ImageDraw

from art import CREAM, INK, MUSTARD, RED, RED_DARK, TEAL, TEAL_DARK, WHITE, Pen, emoji, mix, star_points
from pictures.map_kit import (BEACHES, BUILDINGS, GRASS, GRASS_DARK, HORIZON, PIP_CENTRES, ROAD, ROAD_EDGE,
                              SAND, SKY_LOW, SKY_TOP, SS, WATER, WATER_COLOUR, WATER_LIGHT, rgba)
from pictures.map_buildings import draw_billboard, draw_building, draw_bulb, draw_sign_part
from pictures.map_scenery import (draw_balloon, draw_boat, draw_circus_ball, draw_city_lights, draw_cloud,
                                  draw_dust, draw_fish, draw_flag, draw_flame, draw_lantern, draw_palm,
                                  draw_shadow, draw_sunbeam, draw_tumbleweed, draw_wave)
from pictures.styles import draw_in_style

NAMES = re.compile(r"IMAGE_MAP_.*")


# ---------------------------------------------------------------------------------------------
# The background


def _in_polygon(x, y, poly):
    inside = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def _near_road(x, y, margin):
    for (ax, ay), (bx, by) in zip(PIP_CENTRES, PIP_CENTRES[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy or 1)))
        if math.hypot(ax + t * dx - x, ay + t * dy - y) < margin:
            return True
    return False


def _blocked(x, y):
    """Places where nothing may grow: buildings, billboard, water, beaches and the mountains."""
    for _, _, (bx, by, bw, bh) in BUILDINGS.values():
        if bx - 12 <= x <= bx + bw + 6 and by - 10 <= y <= by + bh + 6:
            return True
    if x < 215 and y < 250:
        return True
    if x > 610 and y < 200:
        return True
    return any(_in_polygon(x, y, p) for p in WATER + BEACHES)


_background = None


def map_background():
    """The whole 800 x 600 map without buildings; the two background pictures are its halves."""
    global _background
    if _background is not None:
        return _background
    pen = Pen((0, 0), (800, 600))
    d = pen.draw
    # Sky: a gradient to the horizon, a sun behind the clouds at the top right.
    for y in range(0, HORIZON * SS):
        d.line([(0, y), (800 * SS, y)], fill=mix(SKY_TOP, SKY_LOW, y / float(HORIZON * SS)))
    pen.ellipse((688, 8, 732, 52), fill=(255, 240, 150, 255), outline=None)
    pen.ellipse((694, 14, 726, 46), fill=(255, 226, 90, 255), outline=None)
    # Distant hills along the horizon, then the meadow.
    hills = [(0, HORIZON + 2)]
    for x in range(0, 801, 40):
        hills.append((x, HORIZON - 10 - 8 * math.sin(x / 57.0) - 5 * math.sin(x / 23.0)))
    hills.append((800, HORIZON + 2))
    pen.poly(hills, fill=(150, 200, 150, 255), outline=None)
    d.rectangle(pen.box((0, HORIZON, 800, 600)), fill=rgba(GRASS))
    rng = random.Random(1986)
    # Meadow texture: darker patches and grass tufts.
    for _ in range(90):
        x, y = rng.uniform(0, 800), rng.uniform(HORIZON + 10, 600)
        r = rng.uniform(10, 30)
        pen.ellipse((x - r, y - r / 2.5, x + r, y + r / 2.5), fill=mix(GRASS, GRASS_DARK, 0.4), outline=None)
    for _ in range(500):
        x, y = rng.uniform(0, 800), rng.uniform(HORIZON + 6, 600)
        pen.line([(x, y), (x - 1.2, y - 3)], fill=rgba(GRASS_DARK), width=0.8)
        pen.line([(x, y), (x + 1.4, y - 3)], fill=rgba(GRASS_DARK), width=0.8)
    # Beaches, then water with a sandy rim, ripples on it.
    for poly in BEACHES:
        pen.poly(poly, fill=rgba(SAND), outline=None)
    for poly in WATER:
        pen.poly(poly, fill=rgba(SAND), outline=rgba(SAND), width=8)
    for poly in WATER:
        pen.poly(poly, fill=rgba(WATER_COLOUR), outline=rgba(WATER_LIGHT), width=2)
    for _ in range(160):
        x, y = rng.uniform(360, 800), rng.uniform(260, 600)
        if any(_in_polygon(x, y, p) and _in_polygon(x + 8, y, p) for p in WATER):
            pen.line([(x, y), (x + 4, y - 1.5), (x + 8, y)], fill=rgba(WATER_LIGHT), width=1)
    # The road of the levels: a sandy track through every pip, in level order.
    pen.line(PIP_CENTRES, fill=rgba(ROAD_EDGE), width=11)
    pen.line(PIP_CENTRES, fill=rgba(ROAD), width=8)
    for i in range(0, len(PIP_CENTRES) - 1):
        (ax, ay), (bx, by) = PIP_CENTRES[i], PIP_CENTRES[i + 1]
        pen.ellipse(((ax + bx) / 2 - 1, (ay + by) / 2 - 1, (ax + bx) / 2 + 1, (ay + by) / 2 + 1),
                    fill=rgba(ROAD_EDGE), outline=None)
    # Trees, bushes and flowers where nothing else stands.
    plants = [("\U0001F332", 20), ("\U0001F333", 20), ("\U0001F333", 16), ("\U0001F33C", 8), ("\U0001F337", 9)]
    placed = []
    for _ in range(900):
        x, y = rng.uniform(8, 792), rng.uniform(HORIZON + 14, 590)
        glyph, size = plants[rng.randrange(len(plants))]
        if _blocked(x, y) or _near_road(x, y, 12 + size / 2):
            continue
        if any(math.hypot(x - px, y - py) < (size + ps) * 0.7 for px, py, ps in placed):
            continue
        placed.append((x, y, size))
        if len(placed) >= 110:
            break
    for x, y, size in sorted(placed, key=lambda p: p[1]):
        glyph = {20: "\U0001F332" if int(x) % 3 == 0 else "\U0001F333", 16: "\U0001F333",
                 8: "\U0001F33C", 9: "\U0001F337"}[size]
        pen.paste(emoji(glyph, size, size), (int(x - size / 2), int(y - size)))
    _background = pen.result()
    return _background


def draw_map_top(name, layout):
    return map_background().crop((0, 0, 800, 300)).resize((layout.width, layout.height))


def draw_map_bottom(name, layout):
    return map_background().crop((0, 300, 800, 600)).resize((layout.width, layout.height))


# The mountains end above the road of the first diner's levels, which runs along their foot.
MOUNTAIN_FOOT = [(800, 188), (738, 188), (728, 176), (716, 160), (700, 146), (681, 133), (663, 125), (643, 118),
                 (622, 118)]


def draw_mountains(name, layout):
    """Snowy peaks behind the first diner on green foothills; the map draws the part above
    y 110 over the clouds and the rest onto the background, where the foothills meet the
    meadow."""
    ox, oy = 622, 68
    pen = Pen((ox, oy), (layout.width, layout.height))
    far = [(630, 150), (668, 88), (690, 104), (720, 70), (752, 100), (772, 84), (800, 110), (800, 160),
           (630, 160)]
    pen.poly(far, fill=(150, 165, 195, 255), outline=(90, 100, 130, 255), width=1)
    near = [(622, 170), (650, 118), (676, 96), (700, 122), (736, 90), (770, 128), (800, 118), (800, 188),
            (622, 188)]
    pen.poly(near, fill=(120, 140, 170, 255), outline=(70, 80, 110, 255), width=1.2)
    for peak, left, right in [((720, 70), (708, 86), (732, 84)), ((676, 96), (666, 108), (688, 108)),
                              ((736, 90), (726, 102), (748, 104)), ((772, 84), (764, 94), (782, 94))]:
        pen.poly([peak, right, ((peak[0] + right[0]) / 2, right[1] - 3), peak,
                  ((peak[0] + left[0]) / 2, left[1] + 2), left], fill=WHITE, outline=None)
    hill = [(x, y - 16 - 4 * math.sin(x / 9.0)) for x, y in reversed(MOUNTAIN_FOOT)] + MOUNTAIN_FOOT
    pen.poly(hill, fill=rgba(GRASS), outline=None)
    pen.line([(x, y - 16 - 4 * math.sin(x / 9.0)) for x, y in reversed(MOUNTAIN_FOOT)],
             fill=rgba(GRASS_DARK), width=1.5)
    for x, y in MOUNTAIN_FOOT[2:7]:
        pen.paste(emoji("\U0001F332", 12, 14), (int(x) - 6, int(y) - 22))
    img = pen.result()
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).polygon([(x - ox, y - oy) for x, y in [(622, 68), (800, 68)] + MOUNTAIN_FOOT], fill=255)
    img.putalpha(ImageChops.multiply(img.getchannel("A"), mask))
    return img



# ---------------------------------------------------------------------------------------------
# Pips, stars, separators and the dialog


PIP_COLOURS = {"PIP": (RED, RED_DARK), "EXPERT": (TEAL, TEAL_DARK), "PERFECT": (MUSTARD, (170, 120, 20, 255))}


def draw_pip(name, layout):
    """Three cels stacked: the blink look (lit), the selected look, the normal look. A round
    token in the pip's colour (red a played level, teal the expert goal met, gold five stars),
    with a star on the expert and perfect ones."""
    kind = "PERFECT" if "PERFECT" in name else "EXPERT" if "EXPERT" in name else "PIP"
    fill, dark = PIP_COLOURS[kind]
    w, h = layout.cel_width, layout.cel_height
    pen = Pen((0, 0), (layout.width, layout.height))
    for k in range(3):
        y0 = k * h
        if k == 0:
            pen.ellipse((0, y0, w, y0 + h), fill=(255, 255, 200, 255), outline=None)
            pen.ellipse((w * 0.14, y0 + h * 0.14, w * 0.86, y0 + h * 0.86), fill=mix(fill, WHITE, 0.45),
                        outline=INK, width=max(0.8, w / 14.0))
        elif k == 1:
            pen.ellipse((0, y0, w, y0 + h), fill=(255, 225, 80, 255), outline=None)
            pen.ellipse((w * 0.14, y0 + h * 0.14, w * 0.86, y0 + h * 0.86), fill=fill, outline=INK,
                        width=max(0.8, w / 14.0))
        else:
            pen.ellipse((w * 0.07, y0 + h * 0.07, w * 0.93, y0 + h * 0.93), fill=WHITE, outline=INK,
                        width=max(0.8, w / 14.0))
            pen.ellipse((w * 0.2, y0 + h * 0.2, w * 0.8, y0 + h * 0.8), fill=fill, outline=None)
        if kind != "PIP":
            pen.poly(star_points(w / 2.0, y0 + h / 2.0, w * 0.26), fill=WHITE, outline=None)
        else:
            pen.ellipse((w * 0.32, y0 + h * 0.28, w * 0.5, y0 + h * 0.44), fill=(255, 255, 255, 170), outline=None)
    return pen.result()


def draw_star(name, layout):
    w, h = layout.width, layout.height
    pen = Pen((0, 0), (w, h))
    pen.poly(star_points(w / 2.0, h / 2.0 + 0.4, min(w, h) / 2.0 - 0.4), fill=MUSTARD, outline=(150, 90, 0, 255),
             width=0.8)
    return pen.result()


def draw_separator(name, layout):
    """A milestone beside the road before every third level; cel k stands on stage k / 4 + 1,
    so its band takes that stage's colour."""
    w, h = layout.cel_width, layout.cel_height
    pen = Pen((0, 0), (layout.width, layout.height))
    bands = [RED, TEAL, (190, 120, 70, 255), (110, 125, 160, 255), MUSTARD, (60, 120, 80, 255),
             (215, 180, 110, 255), (200, 50, 45, 255)]
    for k in range(layout.cels):
        x0, y0 = (0, k * h) if layout.rows > 1 else (k * w, 0)
        pen.rect((x0 + w * 0.2, y0 + h * 0.1, x0 + w * 0.8, y0 + h * 0.95), fill=(235, 235, 225, 255),
                 outline=INK, width=0.8, radius=w * 0.28)
        pen.rect((x0 + w * 0.22, y0 + h * 0.45, x0 + w * 0.78, y0 + h * 0.65), fill=bands[(k // 4) % 8],
                 outline=None)
    return pen.result()


def draw_oval(name, layout):
    """The map dialog: an opaque cream oval with a teal rim, clear outside so clicks beside
    it pass to the map."""
    w, h = layout.width, layout.height
    pen = Pen((0, 0), (w, h))
    pen.ellipse((1, 2, w - 1, h - 0.5), fill=(0, 0, 0, 60), outline=None)
    pen.ellipse((0.5, 0.5, w - 2, h - 2.5), fill=TEAL, outline=INK, width=1.5)
    pen.ellipse((5, 5, w - 6.5, h - 7), fill=CREAM, outline=TEAL_DARK, width=1)
    return pen.result()



STYLES = {"map_top": draw_map_top, "map_bottom": draw_map_bottom, "pip": draw_pip, "star": draw_star,
          "bulb": draw_bulb, "oval": draw_oval, "map_building": draw_building, "map_billboard": draw_billboard,
          "map_sign": draw_sign_part, "map_mountains": draw_mountains, "map_sunbeam": draw_sunbeam,
          "cloud": draw_cloud, "map_separator": draw_separator, "map_dust": draw_dust, "map_fish": draw_fish,
          "map_flame": draw_flame, "map_palm": draw_palm, "map_city_lights": draw_city_lights,
          "map_ball": draw_circus_ball, "map_boat": draw_boat, "map_lantern": draw_lantern,
          "map_wave": draw_wave, "map_tumbleweed": draw_tumbleweed, "map_shadow": draw_shadow,
          "map_balloon": draw_balloon, "map_flag": draw_flag}


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)
