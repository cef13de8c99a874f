"""The adventure map: its background (sky, hills, sea and the road of level pips), the eight
diners as buildings (restored and, for those not yet reached, as ruins), the billboard with its
chase lights and neon sign, the pips and separators of the levels, and the clouds, boats,
fish, lanterns and other small things that move on it, and its speech oval.

The map screen draws every picture at a fixed place of the 800 x 600 window, so most drawing
here is done in window coordinates and cut out at the picture's place: a building then lines
up with the road, the pips and the decorations drawn around it. The pips lie under the
buildings (the map draws them first), so a building leaves the pips next to it uncovered."""
import math
import random
import re

from PIL import Image, ImageChops, ImageDraw, ImageEnhance, ImageFilter, ImageFont

from art import (CHROME, CHROME_DARK, CLEAR, CREAM, INK, MUSTARD, RED, RED_DARK, TEAL, TEAL_DARK, WHITE, WOOD,
                 emoji)
from drawing import SANS_BOLD, SANS_CONDENSED_BOLD
from pictures.styles import draw_in_style

NAMES = re.compile(r"IMAGE_MAP_.*")

SS = 3  # supersampling of the window-space pictures

# Top-left corners of the pips of stage s, level l at index (s - 1) * 15 + l - 1; the pip is
# 14 pixels square, so its centre is 7 pixels further.
PIP_CORNERS = [
    (481, 123), (503, 120), (525, 119), (558, 120), (580, 121), (602, 122), (636, 128), (656, 135),
    (674, 143), (699, 162), (708, 176), (714, 190), (719, 216), (718, 231), (716, 246),
    (635, 314), (613, 314), (596, 305), (592, 277), (595, 262), (600, 247), (610, 221), (613, 206),
    (610, 191), (584, 175), (562, 177), (544, 186), (515, 204), (495, 211), (473, 212),
    (378, 169), (363, 158), (348, 147), (322, 132), (304, 124), (283, 120), (252, 120), (232, 126),
    (216, 136), (198, 157), (192, 172), (191, 187), (199, 217), (211, 230), (227, 241),
    (374, 269), (396, 268), (418, 265), (449, 257), (471, 254), (493, 253), (523, 259), (539, 269),
    (548, 282), (551, 306), (546, 320), (534, 332), (508, 346), (488, 352), (466, 355),
    (304, 336), (288, 327), (273, 317), (250, 300), (236, 289), (222, 278), (192, 263), (170, 262),
    (151, 269), (138, 291), (137, 306), (141, 321), (160, 344), (175, 355), (190, 366),
    (296, 425), (316, 431), (338, 435), (378, 438), (400, 439), (422, 440), (458, 441), (480, 441),
    (502, 441), (538, 437), (560, 434), (582, 431), (620, 426), (642, 424), (664, 423),
    (686, 487), (670, 496), (651, 504), (620, 514), (599, 520), (577, 524), (548, 529), (526, 532),
    (504, 535), (473, 537), (451, 538), (429, 538), (391, 537), (369, 536), (347, 534),
    (229, 504), (211, 495), (194, 485), (160, 463), (146, 452), (133, 440), (111, 411), (103, 397),
    (97, 382), (91, 350), (89, 335), (89, 320), (90, 284), (91, 269), (85, 242)]
PIP_CENTRES = [(x + 7, y + 7) for x, y in PIP_CORNERS]

# Where the map draws each building (restored; ruin), in window pixels, and the clickable
# rectangle of its button, inside which the building stands.
BUILDINGS = {
    "DINER": ((373, 68), None, (408, 65, 135, 73)),
    "BOARDWALK": ((640, 234), (640, 245), (640, 234, 108, 124)),
    "SALOON": ((378, 146), (378, 156), (378, 146, 129, 99)),
    "CITY": ((243, 171), (243, 181), (243, 171, 135, 152)),
    "CIRCUS": ((309, 288), (309, 288), (309, 298, 164, 98)),
    "SPORTSBAR": ((187, 339), (183, 366), (187, 339, 142, 121)),
    "BEACHHUT": ((673, 400), (674, 405), (673, 400, 125, 105)),
    "PAGODA": ((240, 451), (240, 451), (240, 451, 124, 122)),
}
BILLBOARD_AT = (11, 26)

# Water, in window pixels: the sea along the right edge, the lake by the sports bar, the
# lagoon between the lakeside road and the beach road, and the pagoda's pond.
WATER = [
    [(800, 262), (760, 268), (735, 290), (728, 330), (712, 370), (706, 392), (740, 390), (800, 384)],
    [(462, 384), (492, 371), (560, 368), (618, 376), (640, 396), (610, 414), (540, 418), (480, 414),
     (452, 402)],
    [(372, 468), (420, 456), (520, 458), (600, 452), (660, 462), (700, 476), (690, 492), (640, 496),
     (590, 506), (520, 516), (440, 520), (392, 512), (366, 492)],
    [(238, 548), (268, 538), (320, 536), (352, 552), (356, 600), (232, 600)],
]
BEACHES = [
    [(800, 376), (730, 384), (690, 398), (664, 430), (668, 470), (700, 520), (800, 530)],
]

SKY_TOP = (120, 190, 235)
SKY_LOW = (200, 232, 245)
HORIZON = 74
GRASS = (120, 185, 85)
GRASS_DARK = (92, 155, 70)
ROAD = (236, 214, 160)
ROAD_EDGE = (180, 150, 100)
SAND = (240, 222, 170)
WATER_COLOUR = (70, 165, 205)
WATER_LIGHT = (140, 210, 235)


def _rgba(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)


def _mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3)) + (255,)


class Pen:
    """Draws in window coordinates onto a picture whose top-left corner is at `origin`,
    supersampled SS times for smooth edges."""

    def __init__(self, origin, size):
        self.ox, self.oy = origin
        self.size = size
        self.image = Image.new("RGBA", (size[0] * SS, size[1] * SS), CLEAR)
        self.draw = ImageDraw.Draw(self.image)

    def p(self, x, y):
        return ((x - self.ox) * SS, (y - self.oy) * SS)

    def box(self, b):
        x0, y0 = self.p(b[0], b[1])
        x1, y1 = self.p(b[2], b[3])
        return (x0, y0, x1, y1)

    def poly(self, points, fill=None, outline=INK, width=1.2):
        pts = [self.p(x, y) for x, y in points]
        if fill is not None:
            self.draw.polygon(pts, fill=fill)
        if outline is not None and width > 0:
            self.draw.line(pts + [pts[0]], fill=outline, width=max(1, round(width * SS)), joint="curve")

    def rect(self, b, fill=None, outline=INK, width=1.2, radius=0):
        self.draw.rounded_rectangle(self.box(b), radius=radius * SS, fill=fill,
                                    outline=outline if width > 0 else None,
                                    width=max(1, round(width * SS)) if outline is not None else 0)

    def ellipse(self, b, fill=None, outline=INK, width=1.2):
        self.draw.ellipse(self.box(b), fill=fill, outline=outline if width > 0 else None,
                          width=max(1, round(width * SS)))

    def line(self, points, fill=INK, width=1.2):
        self.draw.line([self.p(x, y) for x, y in points], fill=fill, width=max(1, round(width * SS)),
                       joint="curve")

    def paste(self, picture, xy):
        big = picture.resize((picture.width * SS, picture.height * SS), Image.LANCZOS)
        self.image.alpha_composite(big, self.p(*xy))

    def text(self, xy, text, size, fill, bold=True, font_file=None, anchor="la"):
        fnt = ImageFont.truetype(font_file or SANS_BOLD, round(size * SS))
        self.draw.text(self.p(*xy), text, font=fnt, fill=fill, anchor=anchor)

    def result(self):
        return self.image.resize(self.size, Image.LANCZOS)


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
        d.line([(0, y), (800 * SS, y)], fill=_mix(SKY_TOP, SKY_LOW, y / float(HORIZON * SS)))
    pen.ellipse((688, 8, 732, 52), fill=(255, 240, 150, 255), outline=None)
    pen.ellipse((694, 14, 726, 46), fill=(255, 226, 90, 255), outline=None)
    # Distant hills along the horizon, then the meadow.
    hills = [(0, HORIZON + 2)]
    for x in range(0, 801, 40):
        hills.append((x, HORIZON - 10 - 8 * math.sin(x / 57.0) - 5 * math.sin(x / 23.0)))
    hills.append((800, HORIZON + 2))
    pen.poly(hills, fill=(150, 200, 150, 255), outline=None)
    d.rectangle(pen.box((0, HORIZON, 800, 600)), fill=_rgba(GRASS))
    rng = random.Random(1986)
    # Meadow texture: darker patches and grass tufts.
    for _ in range(90):
        x, y = rng.uniform(0, 800), rng.uniform(HORIZON + 10, 600)
        r = rng.uniform(10, 30)
        pen.ellipse((x - r, y - r / 2.5, x + r, y + r / 2.5), fill=_mix(GRASS, GRASS_DARK, 0.4), outline=None)
    for _ in range(500):
        x, y = rng.uniform(0, 800), rng.uniform(HORIZON + 6, 600)
        pen.line([(x, y), (x - 1.2, y - 3)], fill=_rgba(GRASS_DARK), width=0.8)
        pen.line([(x, y), (x + 1.4, y - 3)], fill=_rgba(GRASS_DARK), width=0.8)
    # Beaches, then water with a sandy rim, ripples on it.
    for poly in BEACHES:
        pen.poly(poly, fill=_rgba(SAND), outline=None)
    for poly in WATER:
        pen.poly(poly, fill=_rgba(SAND), outline=_rgba(SAND), width=8)
    for poly in WATER:
        pen.poly(poly, fill=_rgba(WATER_COLOUR), outline=_rgba(WATER_LIGHT), width=2)
    for _ in range(160):
        x, y = rng.uniform(360, 800), rng.uniform(260, 600)
        if any(_in_polygon(x, y, p) and _in_polygon(x + 8, y, p) for p in WATER):
            pen.line([(x, y), (x + 4, y - 1.5), (x + 8, y)], fill=_rgba(WATER_LIGHT), width=1)
    # The road of the levels: a sandy track through every pip, in level order.
    pen.line(PIP_CENTRES, fill=_rgba(ROAD_EDGE), width=11)
    pen.line(PIP_CENTRES, fill=_rgba(ROAD), width=8)
    for i in range(0, len(PIP_CENTRES) - 1):
        (ax, ay), (bx, by) = PIP_CENTRES[i], PIP_CENTRES[i + 1]
        pen.ellipse(((ax + bx) / 2 - 1, (ay + by) / 2 - 1, (ax + bx) / 2 + 1, (ay + by) / 2 + 1),
                    fill=_rgba(ROAD_EDGE), outline=None)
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
    pen.poly(hill, fill=_rgba(GRASS), outline=None)
    pen.line([(x, y - 16 - 4 * math.sin(x / 9.0)) for x, y in reversed(MOUNTAIN_FOOT)],
             fill=_rgba(GRASS_DARK), width=1.5)
    for x, y in MOUNTAIN_FOOT[2:7]:
        pen.paste(emoji("\U0001F332", 12, 14), (int(x) - 6, int(y) - 22))
    img = pen.result()
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).polygon([(x - ox, y - oy) for x, y in [(622, 68), (800, 68)] + MOUNTAIN_FOOT], fill=255)
    img.putalpha(ImageChops.multiply(img.getchannel("A"), mask))
    return img


def draw_sunbeam(name, layout):
    """Pale rays from the sun at the top right fanning down to the left; the map tints it
    white and fades it while clouds pass the sun."""
    w, h = layout.width, layout.height
    img = Image.new("RGBA", (w, h), CLEAR)
    rays = Image.new("L", (w * 2, h * 2), 0)
    d = ImageDraw.Draw(rays)
    sx, sy = (710 - 289) * 2, (30 - 16) * 2
    for angle, spread, alpha in [(150, 5, 90), (160, 4, 70), (170, 6, 80), (182, 3, 60), (140, 3, 60)]:
        a0, a1 = math.radians(angle - spread), math.radians(angle + spread)
        far = 2 * max(w, h)
        d.polygon([(sx, sy), (sx + far * math.cos(a0), sy + far * math.sin(a0) * 0.55),
                   (sx + far * math.cos(a1), sy + far * math.sin(a1) * 0.55)], fill=alpha)
    rays = rays.resize((w, h), Image.LANCZOS).filter(ImageFilter.GaussianBlur(3))
    # Strongest near the sun, gone by the far end.
    fall = Image.new("L", (w, h), 0)
    for x in range(w):
        ImageDraw.Draw(fall).line([(x, 0), (x, h)], fill=int(255 * min(1.0, x / float(w)) ** 0.8))
    img.paste((255, 250, 215, 255), (0, 0, w, h))
    img.putalpha(ImageChops.multiply(rays, fall))
    return img


def draw_cloud(name, layout):
    w, h = layout.width, layout.height
    fg = "FOREGROUND" in name
    k = int(name[-1]) if name[-1].isdigit() else 1
    rng = random.Random(k * (7 if fg else 3))
    pen = Pen((0, 0), (w, h))
    puffs = []
    n = 5 + k % 3
    for i in range(n):
        cx = w * (0.18 + 0.64 * i / (n - 1)) + rng.uniform(-3, 3)
        r = h * (0.28 + 0.22 * math.sin(math.pi * i / (n - 1))) + rng.uniform(-2, 2)
        cy = h * 0.62 - r * 0.45
        puffs.append((cx, cy, r))
    shade = (205, 215, 232, 255) if fg else (220, 228, 240, 235)
    light = (255, 255, 255, 255) if fg else (248, 250, 255, 235)
    for cx, cy, r in puffs:
        pen.ellipse((cx - r, cy - r, cx + r, cy + r), fill=shade, outline=None)
    pen.rect((w * 0.12, h * 0.5, w * 0.88, h * 0.92), fill=shade, outline=None, radius=h * 0.2)
    for cx, cy, r in puffs:
        pen.ellipse((cx - r + 1, cy - r - 1, cx + r - 3, cy + r - 5), fill=light, outline=None)
    return pen.result()


# ---------------------------------------------------------------------------------------------
# Buildings. Each drawing function draws the restored building in window coordinates.


def _window(pen, b, lit=True, frame=INK):
    pen.rect(b, fill=(255, 236, 150, 255) if lit else (60, 80, 110, 255), outline=frame, width=0.8)


def _diner(pen):
    # A chrome-and-red roadside diner with a neon sign on the roof; the pips of its first
    # levels run along its front, so it stops above them.
    pen.rect((381, 98, 405, 116), fill=CHROME, outline=INK, width=1, radius=5)    # a parked car
    pen.rect((385, 92, 401, 100), fill=(170, 220, 235, 255), outline=INK, width=1, radius=3)
    pen.ellipse((383, 112, 391, 120), fill=INK, outline=None)
    pen.ellipse((395, 112, 403, 120), fill=INK, outline=None)
    pen.rect((410, 94, 540, 117), fill=CHROME, outline=INK, width=1.2, radius=8)  # body
    pen.rect((410, 104, 540, 110), fill=RED, outline=None)
    for x in range(418, 532, 14):
        _window(pen, (x, 96, x + 10, 103))
    pen.rect((470, 97, 482, 117), fill=TEAL, outline=INK, width=1)              # door
    pen.rect((406, 89, 544, 96), fill=RED, outline=INK, width=1.2, radius=3)    # roof band
    # Neon sign board on the roof; the map lights its three words on top of it.
    pen.line([(447, 89), (447, 82)], fill=CHROME_DARK, width=2)
    pen.line([(500, 89), (500, 82)], fill=CHROME_DARK, width=2)
    pen.rect((437, 73, 510, 96), fill=(45, 40, 60, 255), outline=CHROME_DARK, width=1.5, radius=4)


def _boardwalk(pen):
    # A seafood shack on a wooden pier over the sea, a Ferris wheel behind it.
    wheel = emoji("\U0001F3A1", 46, 46)
    pen.paste(wheel, (664, 244))
    pen.rect((652, 290, 742, 296), fill=WOOD, outline=INK, width=1)             # pier deck
    for x in range(656, 742, 12):
        pen.line([(x, 296), (x, 330)], fill=(110, 70, 40, 255), width=2)       # piles
    pen.rect((665, 262, 718, 291), fill=(90, 170, 200, 255), outline=INK, width=1.2)
    pen.poly([(660, 264), (691, 246), (723, 264)], fill=RED, outline=INK, width=1.2)
    for x in range(665, 719, 8):
        pen.rect((x, 262, x + 4, 267), fill=WHITE if (x // 8) % 2 else RED, outline=None)
    _window(pen, (671, 270, 684, 281))
    pen.rect((690, 272, 702, 291), fill=MUSTARD, outline=INK, width=1)
    pen.paste(emoji("\U0001F41F", 14, 10), (704, 272))
    pen.line([(728, 296), (728, 276)], fill=INK, width=1.5)                     # lamp post
    pen.ellipse((724, 270, 732, 278), fill=(255, 236, 150, 255), outline=INK, width=1)


def _saloon(pen):
    # A western saloon with a tall false front, a porch and swinging doors. The last pips of
    # the boardwalk's road pass its right corner.
    pen.rect((398, 160, 486, 206), fill=(190, 120, 70, 255), outline=INK, width=1.2)
    pen.poly([(394, 160), (394, 152), (420, 152), (426, 146), (458, 146), (464, 152), (490, 152),
              (490, 160)], fill=(170, 100, 55, 255), outline=INK, width=1.2)
    for y in range(164, 206, 6):
        pen.line([(399, y), (485, y)], fill=(150, 90, 50, 255), width=0.6)
    pen.rect((414, 150, 470, 159), fill=CREAM, outline=INK, width=1)
    pen.text((442, 155), "SALOON", 7.5, RED_DARK, anchor="mm")
    _window(pen, (404, 166, 418, 178))
    _window(pen, (466, 166, 480, 178))
    pen.rect((396, 184, 488, 188), fill=(130, 80, 45, 255), outline=INK, width=1)  # porch roof
    for x in (400, 430, 454, 484):
        pen.line([(x, 188), (x, 206)], fill=(120, 75, 40, 255), width=1.5)
    pen.rect((434, 191, 441, 203), fill=MUSTARD, outline=INK, width=0.8)
    pen.rect((443, 191, 450, 203), fill=MUSTARD, outline=INK, width=0.8)
    pen.rect((392, 206, 476, 210), fill=WOOD, outline=INK, width=1)
    pen.paste(emoji("\U0001F335", 14, 20), (380, 190))


CITY_TOWERS = [  # x0, top, x1 of the towers, back to front
    (300, 182, 334), (262, 212, 296), (334, 204, 362), (282, 234, 318), (318, 226, 352)]
CITY_BASE = 286


def _city_windows():
    """The windows of the towers, (x0, y0, x1, y1), the ones the city lights switch."""
    wins = []
    for i, (x0, top, x1) in enumerate(CITY_TOWERS):
        front = CITY_TOWERS[i + 1:]
        for y in range(top + 8, CITY_BASE - 10, 9):
            for x in range(x0 + 4, x1 - 6, 7):
                hidden = any(fx0 - 1 <= x + 4 and x <= fx1 + 1 and ftop - 1 <= y + 5 for fx0, ftop, fx1 in front)
                if not hidden and y + 5 < 271:
                    wins.append((x, y, x + 4, y + 5))
    return wins


def _city(pen):
    colours = [(110, 125, 160, 255), (90, 150, 170, 255), (150, 120, 150, 255), (70, 110, 140, 255),
               (120, 140, 120, 255)]
    for (x0, top, x1), colour in zip(CITY_TOWERS, colours):
        pen.rect((x0, top, x1, CITY_BASE), fill=colour, outline=INK, width=1.2)
        for y in range(top + 8, CITY_BASE - 10, 9):
            for x in range(x0 + 4, x1 - 6, 7):
                pen.rect((x, y, x + 4, y + 5), fill=(50, 60, 90, 255), outline=None)
    pen.line([(317, 182), (317, 172)], fill=INK, width=1.5)                     # antenna
    pen.ellipse((315, 170, 319, 174), fill=RED, outline=None)
    pen.rect((258, 272, 364, CITY_BASE), fill=(200, 190, 170, 255), outline=INK, width=1.2)
    pen.rect((290, 274, 334, 284), fill=RED, outline=INK, width=1)              # lunch counter
    pen.text((312, 279), "LUNCH", 6.5, CREAM, anchor="mm")
    pen.rect((262, 286, 364, 292), fill=(150, 150, 150, 255), outline=INK, width=1)


def _circus(pen):
    # A striped big top with a pennant pole; balloons rise behind it and a ball bounces
    # in front, both drawn by the map.
    cx = 391
    pen.line([(cx, 302), (cx, 290)], fill=INK, width=1.5)
    body = [(330, 340), (452, 340), (452, 384), (330, 384)]
    pen.poly(body, fill=CREAM, outline=INK, width=1.2)
    for i in range(6):
        x0 = 330 + i * 122 / 6.0
        if i % 2 == 0:
            pen.poly([(x0, 340), (x0 + 122 / 6.0, 340), (x0 + 122 / 6.0, 384), (x0, 384)], fill=RED, outline=None)
    pen.poly(body, fill=None, outline=INK, width=1.2)
    roof = [(cx, 302), (458, 342), (324, 342)]
    pen.poly(roof, fill=RED, outline=INK, width=1.2)
    for i in range(1, 8, 2):
        a = 324 + i * 134 / 8.0
        b = 324 + (i + 1) * 134 / 8.0
        pen.poly([(cx, 302), (a, 342), (b, 342)], fill=CREAM, outline=None)
    pen.poly(roof, fill=None, outline=INK, width=1.2)
    for x in range(326, 458, 12):                                               # scalloped rim
        pen.ellipse((x, 338, x + 12, 348), fill=MUSTARD, outline=INK, width=0.8)
    pen.poly([(cx - 12, 384), (cx, 352), (cx + 12, 384)], fill=(60, 30, 40, 255), outline=INK, width=1)
    pen.rect((cx - 16, 384, cx + 16, 388), fill=WOOD, outline=INK, width=0.8)


def _sportsbar(pen):
    # A sports bar with a big screen and a ball on the roof; pennant poles stand on its
    # roof line for the flags the map waves. Its lower right corner steps back for the
    # first pips of the lakeside road.
    for x, top in ((300, 354), (255, 340), (210, 354)):
        pen.line([(x, top), (x, 378)], fill=INK, width=1.5)
    green = (60, 120, 80, 255)
    pen.poly([(212, 376), (312, 376), (312, 418), (292, 418), (292, 448), (212, 448)], fill=green, outline=INK,
             width=1.2)
    pen.rect((208, 370, 317, 380), fill=(230, 230, 230, 255), outline=INK, width=1.2)
    for x in range(212, 314, 10):
        pen.rect((x, 371, x + 5, 379), fill=TEAL if (x // 10) % 2 else WHITE, outline=None)
    pen.rect((208, 370, 317, 380), fill=None, outline=INK, width=1.2)
    pen.rect((218, 386, 272, 414), fill=(30, 35, 45, 255), outline=INK, width=1.5, radius=2)  # big screen
    pen.rect((221, 389, 269, 411), fill=(90, 170, 80, 255), outline=None)
    pen.line([(245, 389), (245, 411)], fill=WHITE, width=0.8)
    pen.ellipse((240, 395, 250, 405), fill=None, outline=WHITE, width=0.8)
    pen.paste(emoji("\u26BD", 6, 6), (254, 397))
    _window(pen, (280, 388, 304, 404))
    pen.rect((268, 420, 286, 448), fill=RED, outline=INK, width=1)               # door
    _window(pen, (218, 424, 236, 440))
    _window(pen, (242, 424, 262, 440))
    pen.paste(emoji("\u26BE", 12, 12), (300, 356))
    pen.rect((208, 448, 296, 452), fill=CHROME_DARK, outline=INK, width=1)


def _beachhut(pen):
    # A bamboo hut with a thatched roof on the beach; torches beside it carry the flames.
    for x, top, foot in ((700, 456, 484), (767, 442, 498)):
        pen.line([(x, top), (x, foot)], fill=(120, 80, 40, 255), width=2.2)
        pen.rect((x - 3, top - 1, x + 3, top + 4), fill=(90, 60, 35, 255), outline=INK, width=0.8)
    pen.rect((712, 448, 772, 494), fill=(215, 180, 110, 255), outline=INK, width=1.2)
    for x in range(714, 772, 6):
        pen.line([(x, 449), (x, 493)], fill=(180, 140, 80, 255), width=0.7)
    pen.poly([(704, 452), (742, 420), (780, 452)], fill=(200, 160, 70, 255), outline=INK, width=1.2)
    for x in range(706, 780, 5):
        pen.line([(742, 422), (x, 454)], fill=(170, 125, 50, 255), width=0.6)
    pen.poly([(704, 452), (742, 420), (780, 452)], fill=None, outline=INK, width=1.2)
    pen.rect((736, 464, 752, 494), fill=TEAL, outline=INK, width=1)
    _window(pen, (718, 462, 730, 474))
    _window(pen, (756, 462, 768, 474))
    pen.rect((708, 494, 778, 498), fill=WOOD, outline=INK, width=1)
    pen.paste(emoji("\U0001F965", 10, 10), (756, 482))


# Eaves corners where the map hangs the pagoda's lanterns (top centre of each lantern).
PAGODA_EAVES = [(258, 484), (290, 499), (318, 503), (344, 496)]


def _pagoda(pen):
    # A red pagoda with three tiers on the pond's bank; lanterns hang from its eaves.
    red = (200, 50, 45, 255)
    roof = (50, 110, 95, 255)
    pen.rect((268, 500, 336, 544), fill=red, outline=INK, width=1.2)
    pen.rect((286, 514, 318, 544), fill=(70, 30, 30, 255), outline=INK, width=1)
    pen.line([(302, 514), (302, 544)], fill=MUSTARD, width=1)
    for x in (272, 330):
        pen.rect((x - 2, 500, x + 2, 544), fill=(150, 30, 30, 255), outline=None)
    pen.rect((262, 544, 342, 550), fill=(170, 160, 150, 255), outline=INK, width=1)
    pen.poly([(252, 486), (262, 494), (342, 494), (352, 486), (340, 502), (264, 502)], fill=roof, outline=INK, width=1.2)
    pen.rect((276, 476, 328, 488), fill=red, outline=INK, width=1)
    pen.poly([(260, 470), (270, 474), (334, 474), (344, 470), (334, 482), (270, 482)], fill=roof, outline=INK, width=1.2)
    pen.rect((284, 462, 320, 472), fill=red, outline=INK, width=1)
    # The top stays below the sports bar's foot, which ends just above it.
    pen.poly([(270, 461), (302, 457), (334, 461), (322, 467), (282, 467)], fill=roof, outline=INK, width=1.2)
    pen.line([(302, 457), (302, 455)], fill=MUSTARD, width=1.5)
    for x, y in PAGODA_EAVES:
        pen.line([(x, y - 3), (x, y)], fill=INK, width=0.8)


BUILDING_DRAW = {"DINER": _diner, "BOARDWALK": _boardwalk, "SALOON": _saloon, "CITY": _city,
                 "CIRCUS": _circus, "SPORTSBAR": _sportsbar, "BEACHHUT": _beachhut, "PAGODA": _pagoda}


def _clear_pips(img, origin, radius=9):
    """Makes the picture clear over the pips it would otherwise hide (the map draws the
    pips under the buildings)."""
    mask = Image.new("L", img.size, 255)
    d = ImageDraw.Draw(mask)
    for x, y in PIP_CENTRES:
        lx, ly = x - origin[0], y - origin[1]
        if -radius <= lx < img.width + radius and -radius <= ly < img.height + radius:
            d.ellipse((lx - radius, ly - radius, lx + radius, ly + radius), fill=0)
    img.putalpha(ImageChops.multiply(img.getchannel("A"), mask))
    return img


def _shiny(kind, layout):
    origin = BUILDINGS[kind][0]
    pen = Pen(origin, (layout.width, layout.height))
    BUILDING_DRAW[kind](pen)
    return _clear_pips(pen.result(), origin)


def _ruin(kind, layout):
    """The building as a boarded-up ruin: faded to grey-brown, its top fallen in, planks
    nailed over it and weeds at its foot. It keeps the restored building's foot line."""
    shiny_at, ruin_at, (bx, by, bw, bh) = BUILDINGS[kind]
    big = Pen(shiny_at, (220, 220))
    BUILDING_DRAW[kind](big)
    full = big.result()
    alpha = full.getchannel("A")
    grey = ImageEnhance.Color(full.convert("RGB")).enhance(0.15)
    grey = ImageEnhance.Brightness(grey).enhance(0.72)
    tint = Image.new("RGB", full.size, (120, 95, 70))
    ruin = Image.blend(grey, tint, 0.3).convert("RGBA")
    box = alpha.getbbox() or (0, 0, 1, 1)
    top, bottom = box[1], box[3]
    # A jagged broken top: the upper part of the building has fallen in.
    cut = top + (bottom - top) * 0.28
    rng = random.Random(kind)
    mask = Image.new("L", full.size, 0)
    md = ImageDraw.Draw(mask)
    pts = [(box[0] - 2, full.height)]
    x = box[0] - 2
    while x < box[2] + 4:
        pts.append((x, cut + rng.uniform(-6, 8)))
        x += rng.uniform(5, 11)
    pts.append((box[2] + 4, full.height))
    md.polygon(pts, fill=255)
    ruin.putalpha(ImageChops.multiply(alpha, mask))
    d = ImageDraw.Draw(ruin)
    # Planks across it and cracks.
    for k in range(4):
        y = cut + 10 + k * (bottom - cut - 14) / 4.0 + rng.uniform(-2, 2)
        x0 = box[0] + rng.uniform(4, (box[2] - box[0]) / 2.0)
        x1 = x0 + rng.uniform(18, 30)
        a = rng.uniform(-0.35, 0.35)
        if ruin.getpixel((int(x0), int(y)))[3] and ruin.getpixel((int(min(x1, full.width - 1)), int(y)))[3]:
            d.line([(x0, y), (x1, y + (x1 - x0) * a)], fill=(150, 115, 75, 255), width=4)
            d.line([(x0, y - 2), (x1, y - 2 + (x1 - x0) * a)], fill=(60, 45, 35, 255), width=1)
    for k in range(5):
        x0 = box[0] + rng.uniform(0, box[2] - box[0])
        y0 = cut + rng.uniform(4, 12)
        if ruin.getpixel((int(x0), int(y0)))[3]:
            d.line([(x0, y0), (x0 + rng.uniform(-5, 5), y0 + 6), (x0 + rng.uniform(-6, 6), y0 + 12)],
                   fill=(50, 40, 35, 255), width=1)
    # Rubble and weeds at its foot.
    for k in range(14):
        x0 = box[0] + rng.uniform(0, box[2] - box[0])
        y0 = bottom - rng.uniform(0, 4)
        r = rng.uniform(1.5, 3.5)
        d.ellipse((x0 - r, y0 - r, x0 + r, y0 + r), fill=(115, 105, 95, 255), outline=(60, 50, 45, 255))
    for k in range(8):
        x0 = box[0] + rng.uniform(0, box[2] - box[0])
        d.line([(x0, bottom), (x0 - 2, bottom - 6)], fill=(80, 120, 50, 255), width=1)
        d.line([(x0, bottom), (x0 + 2, bottom - 5)], fill=(80, 120, 50, 255), width=1)
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    out.alpha_composite(ruin, (shiny_at[0] - ruin_at[0], shiny_at[1] - ruin_at[1]))
    return _clear_pips(out, ruin_at)


def draw_building(name, layout):
    kind, state = name[len("IMAGE_MAP_"):].rsplit("_", 1)
    if state == "SHINY":
        return _shiny(kind, layout)
    return _ruin(kind, layout)


def _neon_word(text, layout, colour, size, align):
    """A neon word of the sign: bright tube letters outlined dark with a soft glow, on clear.
    The word fits the picture's width; `align` keeps the parts of one sign reading as one
    name (the first part leans right, the second left)."""
    w, h = layout.width, layout.height
    face = SANS_CONDENSED_BOLD if h < 20 else SANS_BOLD
    fnt = ImageFont.truetype(face, round(size * SS))
    while fnt.getlength(text) > (w - 1) * SS and fnt.size > SS * 6:
        fnt = ImageFont.truetype(face, fnt.size - 1)
    big = Image.new("RGBA", (w * SS, h * SS), CLEAR)
    d = ImageDraw.Draw(big)
    x = {"right": (w - 1) * SS, "left": 1 * SS, "centre": w * SS / 2}[align]
    anchor = {"right": "rm", "left": "lm", "centre": "mm"}[align]
    d.text((x, h * SS / 2), text, font=fnt, fill=_rgba(colour), anchor=anchor,
           stroke_width=max(1, round(SS * (0.6 if h < 20 else 1.0))), stroke_fill=(40, 20, 30, 255))
    glow = big.filter(ImageFilter.GaussianBlur((1.2 if h < 20 else 2.5) * SS))
    halo = Image.new("RGBA", big.size, _rgba(colour))
    halo.putalpha(glow.getchannel("A").point(lambda v: min(255, int(v * 1.2))))
    halo.alpha_composite(big)
    return halo.resize((w, h), Image.LANCZOS)


def draw_sign_part(name, layout):
    word = name.rsplit("_", 1)[1]
    text = {"FRITTO": "Fritto", "RUZA": "ruza", "2": "2"}[word]
    colour = {"FRITTO": (255, 95, 95), "RUZA": (255, 215, 80), "2": (100, 235, 235)}[word]
    align = {"FRITTO": "right", "RUZA": "left", "2": "centre"}[word]
    # One letter size for the three parts of a sign, so they read as one name.
    size = layout.height * 0.8 if "BILLBOARD" in name else 9
    return _neon_word(text, layout, colour, size, align)


def draw_billboard(name, layout):
    """A roadside billboard on two legs: a cream board framed in red (the map writes the money
    and the rank on it), a dark strip on top for the neon words, bulbs around the board."""
    pen = Pen(BILLBOARD_AT, (layout.width, layout.height))
    for x in (62, 150):
        pen.rect((x - 4, 170, x + 4, 232), fill=WOOD, outline=INK, width=1.2)
        pen.line([(x - 4, 214), (x + 4, 200)], fill=INK, width=1)
    pen.line([(62, 206), (150, 190)], fill=(120, 75, 40, 255), width=3)
    pen.rect((22, 30, 198, 176), fill=RED, outline=INK, width=1.5, radius=6)
    pen.rect((22, 30, 202, 68), fill=RED, outline=INK, width=1.5, radius=6)
    pen.rect((25, 33, 200, 66), fill=(45, 40, 60, 255), outline=INK, width=1, radius=4)
    pen.rect((34, 70, 192, 168), fill=RED_DARK, outline=INK, width=1, radius=3)
    pen.rect((40, 75, 186, 163), fill=CREAM, outline=INK, width=1, radius=2)
    # Bulb sockets under the lights the map draws.
    sockets = [(184, 160), (172, 160), (160, 160), (148, 160), (136, 160), (124, 160), (112, 160), (100, 160),
               (88, 160), (76, 160), (64, 160), (52, 160), (40, 160), (31, 153), (31, 141), (31, 129),
               (31, 117), (31, 105), (31, 93), (31, 81), (43, 68), (55, 68), (67, 68), (79, 68), (91, 68),
               (103, 68), (115, 68), (126, 68), (138, 68), (151, 68), (175, 68), (184, 76), (184, 88),
               (184, 99), (184, 111), (184, 123), (184, 135), (184, 147)]
    for x, y in sockets:
        pen.ellipse((x, y, x + 8, y + 8), fill=(110, 90, 60, 255), outline=INK, width=0.8)
    return _clear_pips(pen.result(), BILLBOARD_AT, radius=8)


def draw_bulb(name, layout):
    w, h = layout.width, layout.height
    pen = Pen((0, 0), (w, h))
    pen.ellipse((0.3, 0.3, w - 0.3, h - 0.3), fill=(255, 200, 60, 255), outline=None)
    pen.ellipse((1.2, 1.2, w - 1.2, h - 1.2), fill=(255, 250, 190, 255), outline=None)
    pen.ellipse((2, 1.6, w / 2.0, h / 2.0), fill=WHITE, outline=None)
    return pen.result()


# ---------------------------------------------------------------------------------------------
# Pips, stars, separators and the dialog


PIP_COLOURS = {"PIP": (RED, RED_DARK), "EXPERT": (TEAL, TEAL_DARK), "PERFECT": (MUSTARD, (170, 120, 20, 255))}


def _star_points(cx, cy, r, inner=0.45):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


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
            pen.ellipse((w * 0.14, y0 + h * 0.14, w * 0.86, y0 + h * 0.86), fill=_mix(fill, WHITE, 0.45),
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
            pen.poly(_star_points(w / 2.0, y0 + h / 2.0, w * 0.26), fill=WHITE, outline=None)
        else:
            pen.ellipse((w * 0.32, y0 + h * 0.28, w * 0.5, y0 + h * 0.44), fill=(255, 255, 255, 170), outline=None)
    return pen.result()


def draw_star(name, layout):
    w, h = layout.width, layout.height
    pen = Pen((0, 0), (w, h))
    pen.poly(_star_points(w / 2.0, h / 2.0 + 0.4, min(w, h) / 2.0 - 0.4), fill=MUSTARD, outline=(150, 90, 0, 255),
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


def draw_dust(name, layout):
    """A puff of dust over a ruin: it swells from a few small clouds to a big one and thins
    out, cel by cel."""
    w, h = layout.cel_width, layout.cel_height
    n = layout.cels
    pen = Pen((0, 0), (layout.width, layout.height))
    rng = random.Random(5)
    puffs = [(rng.uniform(-0.35, 0.35), rng.uniform(-0.2, 0.25), rng.uniform(0.5, 1.0)) for _ in range(9)]
    for k in range(n):
        x0, y0 = (0, k * h) if layout.rows > 1 else (k * w, 0)
        grow = 0.35 + 0.65 * k / (n - 1.0)
        alpha = int(230 * (1.0 - 0.6 * max(0, k - 2) / (n - 3.0)))
        for dx, dy, r in puffs:
            rr = r * grow * h * 0.3
            cx = x0 + w / 2.0 + dx * w * grow
            cy = y0 + h * 0.6 + dy * h * grow - k * 1.2
            pen.ellipse((cx - rr, cy - rr, cx + rr, cy + rr), fill=(200, 185, 160, alpha), outline=None)
            pen.ellipse((cx - rr * 0.6, cy - rr * 0.8, cx + rr * 0.5, cy + rr * 0.2), fill=(235, 225, 205, alpha),
                        outline=None)
    return pen.result()


def _cells(layout):
    for k in range(layout.cels):
        yield k, ((0, k * layout.cel_height) if layout.rows > 1 else (k * layout.cel_width, 0))


def draw_fish(name, layout):
    """A fish leaping out of the water: splash, rise, top of the arc, fall, splash."""
    w, h = layout.cel_width, layout.cel_height
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    fish = emoji("\U0001F41F", 14, 10)
    steps = [(None, 1.0), (-35, 0.55), (0, 0.2), (35, 0.55), (None, 1.0)]
    for k, (x0, y0) in _cells(layout):
        angle, height = steps[min(k, len(steps) - 1)]
        pen = Pen((0, 0), (w, h))
        if angle is None or k in (0, 4):
            for dx in (-5, 0, 5):
                pen.line([(w / 2.0 + dx, h - 2), (w / 2.0 + dx * 1.6, h - 7)], fill=WHITE, width=1.2)
            pen.ellipse((w / 2.0 - 7, h - 4, w / 2.0 + 7, h - 1), fill=None, outline=WHITE, width=1)
        cel = pen.result()
        if angle is not None:
            f = fish.rotate(angle, expand=True, resample=Image.BICUBIC)
            fx = int(w / 2.0 - f.width / 2.0 + (k - 2) * 4)
            fy = int((h - f.height) * height)
            cel.alpha_composite(f, (max(0, fx), max(0, fy)))
        out.alpha_composite(cel, (x0, y0))
    return out


def draw_flame(name, layout):
    w, h = layout.cel_width, layout.cel_height
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    for k, (x0, y0) in _cells(layout):
        pen = Pen((0, 0), (w, h))
        lean = [-1.5, 0.5, 1.5, -0.5][k % 4]
        tall = [0.0, 2.0, 1.0, 3.0][k % 4]
        pen.poly([(w / 2.0 + lean, tall), (w - 1, h * 0.7), (w / 2.0, h - 0.5), (1, h * 0.7)],
                 fill=(240, 110, 30, 255), outline=None)
        pen.poly([(w / 2.0 + lean * 0.6, tall + h * 0.3), (w * 0.75, h * 0.78), (w / 2.0, h - 1.5), (w * 0.25, h * 0.78)],
                 fill=(255, 220, 80, 255), outline=None)
        out.alpha_composite(pen.result(), (x0, y0))
    return out


def draw_palm(name, layout):
    """A palm tree whose crown sways from cel to cel; the trunk stays put."""
    w, h = layout.cel_width, layout.cel_height
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    for k, (x0, y0) in _cells(layout):
        sway = [-3, -1.5, 0, 1.5, 3][k % 5]
        pen = Pen((0, 0), (w, h))
        base, top = (w * 0.45, h), (w * 0.5 + sway, h * 0.22)
        pen.line([base, (w * 0.48 + sway * 0.4, h * 0.6), top], fill=(140, 95, 50, 255), width=3.2)
        for y in range(int(h * 0.3), h, 5):
            pen.line([(w * 0.45 - 1.5, y), (w * 0.45 + 1.5, y)], fill=(100, 65, 35, 255), width=0.8)
        for a in (-160, -125, -90, -55, -20, 200):
            r = w * 0.46
            ex = top[0] + r * math.cos(math.radians(a + sway * 3))
            ey = top[1] + r * 0.55 * math.sin(math.radians(a + sway * 3)) + r * 0.35
            mx = (top[0] + ex) / 2.0
            my = min(top[1], ey) - 4
            pen.line([top, (mx, my), (ex, ey)], fill=(50, 140, 60, 255), width=3.5)
        pen.ellipse((top[0] - 3, top[1] - 1, top[0] + 3, top[1] + 5), fill=(110, 75, 40, 255), outline=None)
        out.alpha_composite(pen.result(), (x0, y0))
    return out


def draw_city_lights(name, layout):
    """The towers' windows lit in two patterns that take turns at night."""
    at = (258, 189)
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    wins = _city_windows()
    for k, (x0, y0) in _cells(layout):
        pen = Pen(at, (layout.cel_width, layout.cel_height))
        for i, (a, b, c, d) in enumerate(wins):
            if (i * 7 + k * 3) % 5 < 2 + k:
                pen.rect((a, b, c, d), fill=(255, 230, 120, 255), outline=None)
        out.alpha_composite(pen.result(), (x0, y0))
    return out


def draw_circus_ball(name, layout):
    """A striped ball: round in cel 0, squashed flat as it lands in cels 1 to 3."""
    w, h = layout.cel_width, layout.cel_height
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    squash = [1.0, 0.7, 0.8, 0.9]
    for k, (x0, y0) in _cells(layout):
        s = squash[k % 4]
        bw, bh = (w - 2) / s ** 0.5, (h - 2) * s
        bw = min(bw, w - 0.5)
        box = (w / 2.0 - bw / 2, h - 1 - bh, w / 2.0 + bw / 2, h - 1)
        pen = Pen((0, 0), (w, h))
        pen.ellipse(box, fill=WHITE, outline=None)
        cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
        for i, colour in enumerate((RED, MUSTARD, TEAL)):
            a0 = i * 120 + 20
            pen.draw.pieslice(pen.box(box), a0, a0 + 60, fill=colour)
        pen.ellipse(box, fill=None, outline=INK, width=1)
        pen.ellipse((cx - bw * 0.22, cy - bh * 0.32, cx - bw * 0.02, cy - bh * 0.14), fill=(255, 255, 255, 200),
                    outline=None)
        out.alpha_composite(pen.result(), (x0, y0))
    return out


def draw_boat(name, layout):
    """A small sailing boat rocking on the swell."""
    w, h = layout.cel_width, layout.cel_height
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    for k, (x0, y0) in _cells(layout):
        pen = Pen((0, 0), (w * 2, h * 2))
        pen.poly([(6, 40), (74, 40), (62, 54), (16, 54)], fill=RED, outline=INK, width=2)
        pen.rect((14, 44, 66, 47), fill=WHITE, outline=None)
        pen.line([(40, 40), (40, 4)], fill=INK, width=2)
        pen.poly([(42, 6), (66, 36), (42, 36)], fill=CREAM, outline=INK, width=1.6)
        pen.poly([(38, 10), (20, 36), (38, 36)], fill=(245, 225, 170, 255), outline=INK, width=1.6)
        pen.poly([(40, 4), (50, 7), (40, 10)], fill=TEAL, outline=None)
        cel = pen.result().rotate([-5, 0, 5, 0][k % 4], resample=Image.BICUBIC, center=(w, h * 1.6))
        cel = cel.resize((w, h), Image.LANCZOS)
        bob = [0, 1, 0, -1][k % 4]
        framed = Image.new("RGBA", (w, h), CLEAR)
        framed.alpha_composite(cel, (0, 0) if bob <= 0 else (0, bob))
        wave = Pen((0, 0), (w, h))
        wave.line([(2, h - 2 + bob * 0.5), (w / 3.0, h - 3), (2 * w / 3.0, h - 1.5), (w - 2, h - 2.5)],
                  fill=WATER_LIGHT + (255,), width=1.2)
        framed.alpha_composite(wave.result())
        out.alpha_composite(framed, (x0, y0))
    return out


def draw_lantern(name, layout):
    """A paper lantern on a short cord from its top centre (the map swings it about that
    point); the cels glow dim, medium and bright."""
    w, h = layout.cel_width, layout.cel_height
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    for k, (x0, y0) in _cells(layout):
        glow = k / max(1.0, layout.cels - 1.0)
        pen = Pen((0, 0), (w, h))
        pen.line([(w / 2.0, 0), (w / 2.0, h * 0.18)], fill=INK, width=0.8)
        body = (w * 0.08, h * 0.2, w * 0.92, h * 0.88)
        pen.rect((w * 0.3, h * 0.16, w * 0.7, h * 0.24), fill=INK, outline=None)
        pen.ellipse(body, fill=_mix((200, 40, 40), (255, 140, 60), glow), outline=INK, width=0.8)
        pen.ellipse((w * 0.3, h * 0.32, w * 0.7, h * 0.76), fill=_mix((230, 90, 60), (255, 230, 130), glow),
                    outline=None)
        pen.rect((w * 0.3, h * 0.86, w * 0.7, h * 0.94), fill=INK, outline=None)
        pen.line([(w / 2.0, h * 0.94), (w / 2.0, h)], fill=MUSTARD, width=0.8)
        out.alpha_composite(pen.result(), (x0, y0))
    return out


def draw_wave(name, layout):
    """A wave breaking on the shore: the crest rises over cels 0 to 9 and curls into foam;
    the map plays the cels forth and back."""
    w, h = layout.cel_width, layout.cel_height
    n = layout.cels
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    for k, (x0, y0) in _cells(layout):
        t = k / (n - 1.0)
        pen = Pen((0, 0), (w, h))
        crest = h - 3 - t * (h - 6)
        pts = [(1, h - 1)]
        for i in range(0, 21):
            x = 1 + (w - 2) * i / 20.0
            pts.append((x, crest + (1 - math.sin(math.pi * i / 20.0)) * (h - 2 - crest)))
        pts.append((w - 1, h - 1))
        pen.poly(pts, fill=(110, 195, 225, 220), outline=None)
        pen.line(pts[1:-1], fill=(255, 255, 255, 240), width=1.2 + t)
        for i in range(int(3 * t)):
            fx = w * (0.3 + 0.2 * i)
            pen.ellipse((fx - 2, crest - 1, fx + 2, crest + 2), fill=WHITE, outline=None)
        out.alpha_composite(pen.result(), (x0, y0))
    return out


def draw_tumbleweed(name, layout):
    w, h = layout.width, layout.height
    pen = Pen((0, 0), (w, h))
    pen.ellipse((1, 1, w - 1, h - 1), fill=(200, 160, 100, 90), outline=(140, 100, 55, 255), width=1)
    rng = random.Random(9)
    for _ in range(14):
        a0, a1 = rng.uniform(0, 2 * math.pi), rng.uniform(0, 2 * math.pi)
        r0, r1 = rng.uniform(0.2, 0.48), rng.uniform(0.2, 0.48)
        pen.line([(w / 2 + w * r0 * math.cos(a0), h / 2 + h * r0 * math.sin(a0)),
                  (w / 2, h / 2), (w / 2 + w * r1 * math.cos(a1), h / 2 + h * r1 * math.sin(a1))],
                 fill=(150, 105, 60, 255), width=1)
    return pen.result()


def draw_shadow(name, layout):
    w, h = layout.width, layout.height
    pen = Pen((0, 0), (w, h))
    pen.ellipse((1, 1, w - 1, h - 1), fill=(0, 0, 0, 120), outline=None)
    return pen.result()


BALLOON_COLOURS = {"GREEN": (80, 190, 90), "PURPLE": (150, 90, 200), "RED": (225, 60, 60),
                   "YELLOW": (245, 205, 60)}


def draw_balloon(name, layout):
    """A balloon on its string (cel 0), stretched as it pops (cel 1), and the burst (cel 2)."""
    colour = BALLOON_COLOURS.get(name.rsplit("_", 1)[1], (225, 60, 60))
    w, h = layout.cel_width, layout.cel_height
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    for k, (x0, y0) in _cells(layout):
        pen = Pen((0, 0), (w, h))
        if k == 0:
            pen.line([(w / 2.0, h * 0.68), (w / 2.0 - 1.5, h * 0.85), (w / 2.0 + 1, h)], fill=INK, width=0.7)
            pen.ellipse((1, 0.5, w - 1, h * 0.7), fill=_rgba(colour), outline=INK, width=0.8)
            pen.ellipse((w * 0.28, h * 0.1, w * 0.45, h * 0.26), fill=(255, 255, 255, 200), outline=None)
        elif k == 1:
            pen.ellipse((0.2, 0, w - 0.2, h * 0.74), fill=_rgba(colour), outline=INK, width=0.8)
            pen.line([(w * 0.3, h * 0.2), (w * 0.5, h * 0.35), (w * 0.4, h * 0.5)], fill=WHITE, width=0.8)
        else:
            for a in range(0, 360, 45):
                r0, r1 = w * 0.15, w * 0.48
                ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
                pen.line([(w / 2 + r0 * ca, h * 0.35 + r0 * sa), (w / 2 + r1 * ca, h * 0.35 + r1 * sa)],
                         fill=_rgba(colour), width=1.2)
        out.alpha_composite(pen.result(), (x0, y0))
    return out


def draw_flag(name, layout):
    """A pennant fixed at its left edge (to the pole the building draws), waving."""
    colour = {"WHITE": (250, 250, 250), "ORANGE": (245, 140, 40)}.get(name.rsplit("_", 1)[1], (250, 250, 250))
    w, h = layout.cel_width, layout.cel_height
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    for k, (x0, y0) in _cells(layout):
        pen = Pen((0, 0), (w, h))
        phase = k * math.pi / 2
        top = [(1 + (w - 2) * i / 8.0, 1.5 + 1.6 * math.sin(phase + i * 0.9) * i / 8.0 + (h * 0.42) * i / 8.0)
               for i in range(9)]
        bottom = [(1 + (w - 2) * i / 8.0, h - 1.5 + 1.6 * math.sin(phase + i * 0.9) * i / 8.0 - (h * 0.42) * i / 8.0)
                  for i in range(9)]
        pen.poly(top + bottom[::-1], fill=_rgba(colour), outline=INK, width=0.8)
        pen.line([(1, 0), (1, h)], fill=INK, width=1.2)
        out.alpha_composite(pen.result(), (x0, y0))
    return out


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
