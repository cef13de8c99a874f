"""Trophies and the hall of fame: the seven trophy shapes, the ten Relax badges and the eleven
flair ornaments (all drawn in gold: the game makes the silver and bronze copies by shifting
their colours), the hall of fame's background, neon signs, tabs, trophy frames, silhouettes
of the shapes not yet won, the star burst behind a won trophy and the table's medals.

The game lays flair over a shape at fixed offsets from the shape's top-left corner (for shape
1; the other shapes add their own offset), so the shapes' widths follow those offsets: shape k
is 100 + 2 x its x offset wide, with the same centre line as shape 1, and a shape whose offset
moves the flair down starts its body that much lower (a flag, knob or cherry stands above)."""
import functools
import math
import re

from PIL import Image, ImageDraw, ImageFilter

from art import CHROME, CHROME_DARK, CLEAR, CREAM, INK, RED, RED_DARK, TEAL_DARK, Canvas, emoji, star_points
from pictures.award_kit import (GOLD, GOLD_DARK, GOLD_LIGHT, BRONZE, BRONZE_DARK, BRONZE_LIGHT, SILVER,
                                SILVER_DARK, SILVER_LIGHT, rosette)
from drawing import display_font

NAMES = re.compile(r"IMAGE_(FAME_.*|TROPHY_.*)")

S = 4  # supersampling of the metal parts
GOLD_STOPS = [(0.0, (150, 90, 10)), (0.2, (255, 238, 150)), (0.42, (250, 200, 60)), (0.75, (215, 150, 25)),
              (1.0, (140, 85, 10))]


def _gradient_row(width, stops):
    row = Image.new("RGBA", (max(1, width), 1))
    for x in range(max(1, width)):
        t = x / max(1, width - 1)
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                f = (t - t0) / max(1e-6, t1 - t0)
                row.putpixel((x, 0), tuple(round(a + (b - a) * f) for a, b in zip(c0, c1)) + (255,))
                break
    return row


class Metal:
    """A picture built of solid parts, each shaded across its own width like a turned metal
    piece and outlined in ink; a part is a list of shapes (ellipse, poly, rect, and 'cut'
    shapes that punch holes), coordinates in final pixels."""

    def __init__(self, w, h, stops=GOLD_STOPS):
        self.w, self.h, self.stops = w, h, stops
        self.image = Image.new("RGBA", (w * S, h * S), CLEAR)

    def part(self, *shapes, stops=None, outline=2.0):
        mask = Image.new("L", self.image.size, 0)
        d = ImageDraw.Draw(mask)
        for shape in shapes:
            kind, args = shape[0], shape[1:]
            cut = kind.startswith("cut")
            fill = 0 if cut else 255
            kind = kind[3:] if cut else kind
            if kind == "ellipse":
                d.ellipse([v * S for v in args[0]], fill=fill)
            elif kind == "poly":
                d.polygon([(x * S, y * S) for x, y in args[0]], fill=fill)
            elif kind == "rect":
                radius = args[1] if len(args) > 1 else 0
                d.rounded_rectangle([v * S for v in args[0]], radius=radius * S, fill=fill)
            elif kind == "line":
                d.line([(x * S, y * S) for x, y in args[0]], fill=fill, width=round(args[1] * S))
        box = mask.getbbox()
        if not box:
            return
        grow = max(3, round(outline * S)) | 1
        ink = Image.new("RGBA", self.image.size, INK)
        self.image.paste(ink, (0, 0), mask.filter(ImageFilter.MaxFilter(grow)))
        row = _gradient_row(box[2] - box[0], stops or self.stops)
        shade = Image.new("RGBA", self.image.size, CLEAR)
        shade.paste(row.resize((box[2] - box[0], self.image.size[1])), (box[0], 0))
        self.image.paste(shade, (0, 0), mask)

    def canvas_over(self):
        """A Canvas for details drawn over the parts."""
        c = Canvas(self.w, self.h)
        c.image = self.image
        c.draw = ImageDraw.Draw(c.image)
        return c

    def result(self):
        return self.image.resize((self.w, self.h), Image.LANCZOS)


def _bowl(cx, top, rx, depth, steps=24):
    return [(cx + rx * math.cos(math.pi * k / steps), top + depth * math.sin(math.pi * k / steps))
            for k in range(steps + 1)]


def engraved_star(c, cx, cy, r):
    c.polygon(star_points(cx, cy, r), fill=GOLD_LIGHT, outline=GOLD_DARK, width=1)


# ---- the seven shapes (gold)

def shape1(m):
    """The grand cup with two handles on a stepped base."""
    m.part(("ellipse", (1, 12, 35, 54)), ("cutellipse", (8, 19, 28, 47)))
    m.part(("ellipse", (65, 12, 99, 54)), ("cutellipse", (72, 19, 92, 47)))
    m.part(("poly", _bowl(50, 8, 33, 56)), ("ellipse", (17, 2, 83, 14)))
    m.part(("poly", [(45, 60), (55, 60), (54, 72), (46, 72)]), ("ellipse", (40, 64, 60, 74)))
    m.part(("rect", (30, 74, 70, 84), 2))
    m.part(("rect", (21, 84, 79, 95), 2))
    c = m.canvas_over()
    c.ellipse((20, 4, 80, 12), fill=(190, 130, 20, 255))
    engraved_star(c, 50, 34, 12)


def shape2(m):
    """The goblet: a round bowl on a tall stem."""
    m.part(("poly", _bowl(40, 9, 32, 40)), ("ellipse", (7, 3, 73, 15)))
    m.part(("rect", (36, 46, 44, 74)), ("ellipse", (31, 55, 49, 65)))
    m.part(("ellipse", (15, 70, 65, 82)), ("rect", (13, 78, 67, 89), 2))
    c = m.canvas_over()
    c.ellipse((10, 5, 70, 13), fill=(190, 130, 20, 255))
    c.line([(22, 26), (58, 26)], fill=GOLD_DARK, width=1.2)
    c.line([(25, 33), (55, 33)], fill=GOLD_DARK, width=1.2)


def shape3(m):
    """The golden burger on a pedestal, a flag pick through its bun."""
    m.part(("line", [(43, 2), (43, 24)], 2.2))
    m.part(("poly", [(44, 1), (62, 6), (44, 12)]))
    m.part(("rect", (8, 48, 78, 58), 4))
    m.part(("rect", (4, 38, 82, 49), 5))
    m.part(("poly", [(6, 37), (80, 37), (74, 44), (60, 40), (46, 45), (32, 40), (18, 45)]))
    m.part(("ellipse", (6, 16, 80, 60)), ("cutrect", (0, 38, 86, 70)))
    m.part(("rect", (32, 58, 54, 66), 1))
    m.part(("rect", (18, 66, 68, 80), 2))
    c = m.canvas_over()
    for sx, sy in ((25, 24), (38, 21), (52, 22), (63, 27), (31, 30), (47, 29)):
        c.ellipse((sx - 2, sy - 1.2, sx + 2, sy + 1.2), fill=GOLD_LIGHT, outline=GOLD_DARK, width=0.6)


def shape4(m):
    """The golden spatula standing on a plinth."""
    m.part(("rect", (8, 3, 38, 42), 5), ("cutrect", (14, 10, 17, 32), 1), ("cutrect", (21.5, 10, 24.5, 32), 1),
           ("cutrect", (29, 10, 32, 32), 1))
    m.part(("rect", (20, 40, 26, 52)))
    m.part(("rect", (17, 50, 29, 76), 4))
    m.part(("rect", (8, 74, 38, 85), 2))
    m.part(("rect", (3, 85, 43, 95), 2))


def shape5(m):
    """The star shield hung from a ring over a little stand."""
    m.part(("ellipse", (28, 2, 42, 16)), ("cutellipse", (31.5, 5.5, 38.5, 12.5)))
    m.part(("poly", [(5, 18), (65, 18), (65, 44), (35, 70), (5, 44)]))
    m.part(("rect", (22, 66, 48, 79), 2))
    c = m.canvas_over()
    c.polygon([(11, 23), (59, 23), (59, 42), (35, 63), (11, 42)], outline=GOLD_DARK, width=1.2)
    engraved_star(c, 35, 39, 14)


def shape6(m):
    """The serving dome on its platter."""
    m.part(("ellipse", (46, 3, 62, 15)))
    m.part(("ellipse", (8, 12, 100, 104)), ("cutrect", (0, 58, 108, 110)))
    m.part(("rect", (2, 55, 106, 65), 4))
    m.part(("ellipse", (0, 62, 108, 76)))
    m.part(("rect", (40, 74, 68, 84), 1))
    m.part(("rect", (26, 84, 82, 95), 2))
    c = m.canvas_over()
    c.line([(24, 44), (30, 30), (42, 21)], fill=GOLD_LIGHT, width=2.2)


def shape7(m):
    """The sundae glass with its scoops and a cherry."""
    m.part(("line", [(31, 8), (36, 1)], 1.6))
    m.part(("ellipse", (5, 14, 33, 36)), ("ellipse", (29, 14, 57, 36)), ("ellipse", (15, 6, 47, 30)))
    m.part(("ellipse", (25, 5, 37, 17)))
    m.part(("poly", [(3, 32), (59, 32), (45, 58), (17, 58)]))
    m.part(("rect", (28, 57, 34, 74)))
    m.part(("ellipse", (12, 71, 50, 81)), ("rect", (10, 78, 52, 91), 2))
    c = m.canvas_over()
    c.line([(10, 38), (52, 38)], fill=GOLD_DARK, width=1.2)


SHAPES = {1: (100, 96, shape1), 2: (80, 90, shape2), 3: (86, 82, shape3), 4: (46, 96, shape4),
          5: (70, 80, shape5), 6: (108, 96, shape6), 7: (62, 92, shape7)}


@functools.lru_cache(maxsize=None)
def shape_image(k):
    w, h, draw_fn = SHAPES[k]
    m = Metal(w, h)
    draw_fn(m)
    return m.result()


def trophy_cup(w, h):
    """Shape 1 at another size (the results screen's trophy)."""
    art = shape_image(1)
    scale = min(w / art.width, h / art.height)
    small = art.resize((round(art.width * scale), round(art.height * scale)), Image.LANCZOS)
    out = Image.new("RGBA", (w, h), CLEAR)
    out.alpha_composite(small, ((w - small.width) // 2, h - small.height))
    return out


def cutout(k):
    """The silhouette of a shape not yet won: dark glass with a faint rim."""
    art = shape_image(k)
    a = art.getchannel("A")
    out = Image.new("RGBA", art.size, (55, 60, 75, 0))
    out.putalpha(a.point(lambda v: v * 150 // 255))
    rim = a.filter(ImageFilter.MaxFilter(3))
    edge = Image.new("RGBA", art.size, (230, 235, 245, 0))
    edge.putalpha(Image.eval(rim, lambda v: v * 70 // 255))
    edge_only = Image.new("RGBA", art.size, CLEAR)
    edge_only.paste(edge, (0, 0), Image.eval(a, lambda v: 255 - v))
    edge_only.alpha_composite(out)
    return edge_only


# ---- flair, each drawn where the game lays it over shape 1 (in front or behind)

def leaf_row(m, cx, cy, r, a0, a1, n, side):
    """A branch of leaves along an arc, each leaf lying along the branch."""
    for k in range(n):
        t = k / max(1, n - 1)
        a = math.radians(a0 + (a1 - a0) * t)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        lx, ly = 17 - 4 * t, 7 - 1.5 * t
        ang = a + side * math.pi / 2 - side * 0.35
        for off in (-0.9, 0.9):
            ax = ang + off * 0.6
            pts = []
            for j in range(14):
                u = 2 * math.pi * j / 14
                px, py = lx * (1 + math.cos(u)) / 2 * 1.0, ly * math.sin(u) * (1 - 0.35 * math.cos(u)) / 1.4
                pts.append((x + px * math.cos(ax) - py * math.sin(ax), y + px * math.sin(ax) + py * math.cos(ax)))
            m.part(("poly", pts), outline=1.0)


def flair_laurel(w, h):
    m = Metal(w, h)
    cx, cy = w / 2, h * 0.36
    m.part(("line", [(cx + (w / 2 - 9) * math.cos(math.radians(a)),
                      cy + (w / 2 - 9) * math.sin(math.radians(a))) for a in range(-20, 201, 10)], 2.0))
    leaf_row(m, cx, cy, w / 2 - 9, 100, 205, 5, 1)
    leaf_row(m, cx, cy, w / 2 - 9, 80, -25, 5, -1)
    return m.result()


def flair_ring(w, h):
    m = Metal(w, h)
    m.part(("ellipse", (1, 1, w - 1, h - 1)), ("cutellipse", (9, 9, w - 9, h - 9)))
    c = m.canvas_over()
    for k in range(12):
        a = math.radians(k * 30)
        x, y = w / 2 + (w / 2 - 5) * math.cos(a), h / 2 + (h / 2 - 5) * math.sin(a)
        c.ellipse((x - 1.4, y - 1.4, x + 1.4, y + 1.4), fill=GOLD_LIGHT)
    return m.result()


def flair_horseshoe(w, h):
    m = Metal(w, h)
    outer = [(w / 2 + (w / 2 - 2) * math.cos(math.radians(a)), h * 0.5 + (h / 2 - 2) * math.sin(math.radians(a)))
             for a in range(-60, 241, 6)]
    inner = [(w / 2 + (w / 2 - 14) * math.cos(math.radians(a)), h * 0.5 + (h / 2 - 14) * math.sin(math.radians(a)))
             for a in range(240, -61, -6)]
    m.part(("poly", outer + inner))
    c = m.canvas_over()
    for a in range(-30, 220, 36):
        x = w / 2 + (w / 2 - 8) * math.cos(math.radians(a))
        y = h * 0.5 + (h / 2 - 8) * math.sin(math.radians(a))
        c.ellipse((x - 1.6, y - 1.6, x + 1.6, y + 1.6), fill=INK)
    return m.result()


def _wing(m, w, h, side, spread, feathers):
    """One bird wing from the middle out to one side; side -1 left, 1 right."""
    cx = w / 2
    for k in range(feathers):
        t = k / max(1, feathers - 1)
        tip_x = cx + side * (w / 2 - 2) * (0.55 + 0.45 * (1 - t) ** 0.5)
        tip_y = h * (0.05 + 0.75 * t) if spread else h * (0.02 + 0.7 * t)
        root_x = cx + side * w * 0.12
        root_y = h * (0.55 + 0.3 * t)
        m.part(("poly", [(root_x, root_y - 5), (tip_x, tip_y), (tip_x - side * 4, tip_y + 7), (root_x, root_y + 4)]),
               outline=1.2)


def flair_bird_wings(w, h):
    m = Metal(w, h)
    _wing(m, w, h, -1, False, 6)
    _wing(m, w, h, 1, False, 6)
    return m.result()


def flair_bird_wings_wide(w, h):
    m = Metal(w, h)
    _wing(m, w, h, -1, True, 7)
    _wing(m, w, h, 1, True, 7)
    return m.result()


def flair_butterfly(w, h):
    c = Canvas(w, h)
    cx = w / 2
    for side in (-1, 1):
        upper = [(cx + side * 6, h * 0.5), (cx + side * 20, 2), (cx + side * (w / 2 - 2), 3),
                 (cx + side * (w / 2 - 6), h * 0.4), (cx + side * 22, h * 0.62)]
        lower = [(cx + side * 6, h * 0.5), (cx + side * 34, h * 0.56), (cx + side * 40, h * 0.8),
                 (cx + side * 26, h - 1.5), (cx + side * 10, h * 0.8)]
        c.polygon(lower, fill=(245, 170, 60, 255), outline=INK, width=1.2)
        c.polygon(upper, fill=(70, 170, 200, 255), outline=INK, width=1.2)
        c.ellipse((cx + side * 34 - 5, h * 0.18 - 5, cx + side * 34 + 5, h * 0.18 + 5), fill=GOLD_LIGHT, outline=INK,
                  width=0.8)
        c.ellipse((cx + side * 24 - 3, h * 0.72 - 3, cx + side * 24 + 3, h * 0.72 + 3), fill=CREAM, outline=INK,
                  width=0.6)
    return c.result()


def flair_big_ribbon(w, h):
    c = Canvas(w, h)
    for side in (-1, 1):
        x_in, x_out = w / 2 + side * 22, w / 2 + side * (w / 2 - 1)
        c.polygon([(x_in, 2), (x_out, 8), (x_out - side * 8, h * 0.3), (x_out, h * 0.52), (x_in, h * 0.45)],
                  fill=RED, outline=INK, width=1.2)
        c.polygon([(w / 2 + side * 6, h * 0.35), (w / 2 + side * 26, h * 0.4), (w / 2 + side * 30, h - 1),
                   (w / 2 + side * 19, h - 10), (w / 2 + side * 10, h - 3)], fill=RED_DARK, outline=INK, width=1.2)
    c.line([(6, 8), (w / 2 - 20, 4)], fill=GOLD_LIGHT, width=1.5)
    c.line([(w - 6, 8), (w / 2 + 20, 4)], fill=GOLD_LIGHT, width=1.5)
    return c.result()


def flair_ribbon(w, h):
    c = Canvas(w, h)
    c.polygon([(1, h * 0.2), (14, h * 0.55), (1, h - 2), (20, h - 6), (20, h * 0.25)], fill=RED_DARK, outline=INK,
              width=1.2)
    c.polygon([(w - 1, h * 0.2), (w - 14, h * 0.55), (w - 1, h - 2), (w - 20, h - 6), (w - 20, h * 0.25)],
              fill=RED_DARK, outline=INK, width=1.2)
    c.rectangle((12, 2, w - 12, h * 0.7), fill=RED, outline=INK, width=1.2, radius=3)
    c.line([(14, 6), (w - 14, 6)], fill=GOLD_LIGHT, width=1.5)
    c.line([(14, h * 0.7 - 4), (w - 14, h * 0.7 - 4)], fill=GOLD_LIGHT, width=1.5)
    return c.result()


def flair_big_star(w, h):
    m = Metal(w, h)
    m.part(("poly", star_points(w / 2, h / 2 + 2, min(w, h) / 2 - 1.5)))
    c = m.canvas_over()
    c.polygon(star_points(w / 2, h / 2 + 2, min(w, h) * 0.22), fill=GOLD_LIGHT)
    return m.result()


def flair_crown(w, h):
    m = Metal(w, h)
    m.part(("poly", [(1.5, h * 0.3), (w * 0.28, h * 0.55), (w / 2, 1.5), (w * 0.72, h * 0.55), (w - 1.5, h * 0.3),
                     (w - 3, h - 1.5), (3, h - 1.5)]))
    c = m.canvas_over()
    for x in (w * 0.25, w / 2, w * 0.75):
        c.ellipse((x - 2, h * 0.7 - 2, x + 2, h * 0.7 + 2), fill=RED, outline=INK, width=0.6)
    return m.result()


def flair_three_stars(w, h):
    m = Metal(w, h)
    for cx, cy, r in ((12, h * 0.6, 10.5), (w / 2, h / 2, 12.5), (w - 12, h * 0.6, 10.5)):
        m.part(("poly", star_points(cx, cy, r)), outline=1.6)
    return m.result()


FLAIR = {"LAUREL": flair_laurel, "RING": flair_ring, "HORSESHOE": flair_horseshoe, "BIRDWINGS": flair_bird_wings,
         "BIRDWINGSWIDE": flair_bird_wings_wide, "BUTTERFLYWINGS": flair_butterfly, "BIGRIBBON": flair_big_ribbon,
         "RIBBON": flair_ribbon, "BIGSTAR": flair_big_star, "CROWN": flair_crown, "THREESTARS": flair_three_stars}


# ---- Relax badges: gold medals, each with the emblem of a bigger Relax fortune

BADGE_EMBLEMS = ["\u2615", "\U0001F95E", "\U0001F354", "\U0001F35F", "\U0001F355", "\U0001F368",
                 "\U0001F964", "\u2B50", "\U0001F451", "\U0001F48E"]


def relax_badge(k, w, h):
    c = Canvas(w, h)
    r = min(w, h) / 2 - 1.5
    rosette(c, w / 2, h / 2, r, GOLD, GOLD_LIGHT, GOLD_DARK)
    # More points on the rim for the bigger badges.
    if k >= 5:
        c.polygon(star_points(w / 2, h / 2, r, r * 0.9, points=20 + 2 * k), fill=None, outline=GOLD_LIGHT, width=0.8)
    c.ellipse((w / 2 - r * 0.62, h / 2 - r * 0.62, w / 2 + r * 0.62, h / 2 + r * 0.62), fill=CREAM, outline=GOLD_DARK,
              width=1.2)
    size = round(r * 1.05)
    c.paste(emoji(BADGE_EMBLEMS[k - 1], size, size), (round(w / 2 - size / 2), round(h / 2 - size / 2)))
    return c.result()


# ---- the hall of fame

def fame_background(w, h):
    img = Image.new("RGBA", (w, h), (60, 20, 35, 255))
    d = ImageDraw.Draw(img)
    # Upper wall: dark plum with a pattern of small stars where the neon signs hang.
    for y in range(0, 180, 30):
        for x in range((y // 30) % 2 * 30, w, 60):
            d.polygon(star_points(x + 15, y + 15, 5), fill=(95, 40, 60, 255))
    d.rectangle((0, 122, w, 128), fill=CHROME_DARK)
    d.rectangle((0, 128, w, 132), fill=(30, 10, 20, 255))
    # The lit gallery where the tabs, trophies and tables stand.
    d.rectangle((0, 132, w, h), fill=(90, 30, 45, 255))
    d.rounded_rectangle((10, 170, w - 10, h - 6), radius=14, fill=CHROME, outline=INK, width=2)
    d.rounded_rectangle((16, 176, w - 16, h - 12), radius=10, fill=CREAM)
    for y in range(186, h - 20, 24):
        d.line((24, y, w - 24, y), fill=(240, 228, 200, 255))
    # Velvet curtains drawn back at both sides of the signs, a gold rail over them.
    c = Canvas(w, 132)
    for x0, x1, inward in ((0, 120, 1), (w - 120, w, -1)):
        edge = x1 if inward > 0 else x0
        outer = x0 if inward > 0 else x1
        c.polygon([(outer, 8), (edge, 8), (edge - inward * 40, 80), (edge - inward * 30, 128), (outer, 128)],
                  fill=(170, 25, 45, 255), outline=INK, width=1.5)
        for k in range(1, 5):
            x = outer + inward * k * 18
            c.line([(x, 10), (x + inward * (k * 5), 126)], fill=(120, 15, 30, 255), width=2)
        c.ellipse((edge - inward * 48 - 8, 72, edge - inward * 48 + 8, 88), fill=GOLD, outline=INK, width=1)
    c.rectangle((0, 2, w, 9), fill=GOLD, outline=INK, width=1, radius=3)
    img.alpha_composite(c.result(), (0, 0))
    return img


def neon_sign(word, w, h, colour):
    """A neon word on a little dark board, for the hall of fame's title."""
    img = Image.new("RGBA", (w, h), CLEAR)
    c = Canvas(w, h)
    c.rectangle((3, 8, w - 3, h - 3), fill=(28, 18, 32, 255), outline=CHROME_DARK, width=3, radius=10)
    c.line([(w * 0.25, 0), (w * 0.25, 9)], fill=CHROME_DARK, width=2)
    c.line([(w * 0.75, 0), (w * 0.75, 9)], fill=CHROME_DARK, width=2)
    img.alpha_composite(c.result())
    size = h - 30
    while size > 6 and display_font(size).getlength(word) > w - 24:
        size -= 1
    glow = Image.new("RGBA", (w, h), CLEAR)
    ImageDraw.Draw(glow).text((w / 2, h / 2 + 3), word, font=display_font(size), fill=colour, anchor="mm",
                              stroke_width=3, stroke_fill=colour)
    glow = glow.filter(ImageFilter.GaussianBlur(4))
    img.alpha_composite(glow)
    ImageDraw.Draw(img).text((w / 2, h / 2 + 3), word, font=display_font(size), fill=(255, 250, 240, 255), anchor="mm",
                             stroke_width=2, stroke_fill=colour)
    return img


def fame_tab(w, h, front, icon=None):
    c = Canvas(w, h)
    # The labels are white letters edged in dark grey: a tab at the back is a deep teal, dark
    # enough that the white reads on it, its strip a light one.
    fill = CREAM if front else (36, 98, 100, 255)
    c.rectangle((1, 2, w - 1, h + 12), fill=fill, outline=INK, width=1.5, radius=10)
    c.rectangle((5, 5, w - 5, 10), fill=RED if front else (120, 190, 185, 255), radius=3)
    img = c.result()
    if icon:
        img.alpha_composite(emoji(icon, 24, 24), (8, 14))
    return img


def trophy_frame(w, h, complete):
    """The frame of a trophy on the hall's wall: gold rim, a light window inside (the burst
    and the trophy are drawn over it, the description of one not won under its silhouette)."""
    c = Canvas(w, h)
    rim = GOLD if complete else CHROME
    dark = GOLD_DARK if complete else CHROME_DARK
    c.rectangle((1, 6, w - 1, h - 1), fill=dark, outline=INK, width=1.5, radius=12)
    c.rectangle((4, 9, w - 4, h - 4), fill=rim, radius=10)
    c.rectangle((11, 12, w - 11, h - 11), fill=(215, 238, 238, 255), outline=dark, width=1.2, radius=6)
    for x, y in ((10, 14), (w - 10, 14), (10, h - 9), (w - 10, h - 9)):
        c.ellipse((x - 3, y - 3, x + 3, y + 3), fill=CREAM, outline=INK, width=0.8)
    return c.result()


def starburst(w, h):
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    for k in range(16):
        a0, a1 = math.radians(k * 22.5), math.radians(k * 22.5 + 11)
        c.polygon([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))],
                  fill=(255, 225, 110, 150))
    c.ellipse((cx - r * 0.35, cy - r * 0.35, cx + r * 0.35, cy + r * 0.35), fill=(255, 245, 200, 120))
    return c.result()


def fame_medal(w, h, fill, light, dark):
    c = Canvas(w, h)
    r = min(w, h) / 2 - 0.5
    c.ellipse((0.5, 0.5, w - 0.5, h - 0.5), fill=dark, outline=INK, width=0.8)
    c.ellipse((2, 2, w - 2, h - 2), fill=fill)
    c.polygon(star_points(w / 2, h / 2 + 0.5, r * 0.55), fill=light)
    return c.result()


def draw(name, layout):
    n = name[len("IMAGE_"):]
    w, h = layout.width, layout.height
    m = re.fullmatch(r"TROPHY_TROPHY(\d)", n)
    if m:
        return shape_image(int(m.group(1))).resize((w, h))
    m = re.fullmatch(r"FAME_TROPHY(\d)_CUTOUT", n)
    if m:
        return cutout(int(m.group(1))).resize((w, h))
    m = re.fullmatch(r"TROPHY_BADGE(\d+)", n)
    if m:
        return relax_badge(int(m.group(1)), w, h)
    if n.startswith("TROPHY_") and n[len("TROPHY_"):] in FLAIR:
        return FLAIR[n[len("TROPHY_"):]](w, h)
    if n == "FAME_BACKGROUND":
        return fame_background(w, h)
    signs = {"FAME_SIGN_HALL": "HALL", "FAME_SIGN_OF": "OF", "FAME_SIGN_FAME": "FAME"}
    if n in signs:
        return neon_sign(signs[n], w, h, (255, 70, 140, 255) if n != "FAME_SIGN_OF" else (60, 220, 230, 255))
    tabs = {"FAME_TAB_FRONT1": "\U0001F3C6", "FAME_TAB_FRONT2": "\U0001F4D6", "FAME_TAB_FRONT3": "\U0001F3C5",
            "FAME_TAB_FRONT4": "\U0001F4CA"}
    if n == "FAME_TAB_BACK":
        return fame_tab(w, h, False)
    if n in tabs:
        return fame_tab(w, h, True, tabs[n])
    if n == "FAME_TROPHY_BORDER_COMPLETE":
        return trophy_frame(w, h, True)
    if n == "FAME_TROPHIES_BORDER_INCOMPLETE":
        return trophy_frame(w, h, False)
    if n == "FAME_TROPHY_STARBURST":
        return starburst(w, h)
    medals = {"FAME_GOLD": (GOLD, GOLD_LIGHT, GOLD_DARK), "FAME_SILVER": (SILVER, SILVER_LIGHT, SILVER_DARK),
              "FAME_BRONZE": (BRONZE, BRONZE_LIGHT, BRONZE_DARK)}
    if n in medals:
        return fame_medal(w, h, *medals[n])
    raise ValueError("no drawing for " + name)
