"""The things that move on the adventure map: clouds and the sunbeam they pass, dust over
the ruins, fish, flames, palms, city lights, the circus ball, boats, lanterns, waves,
tumbleweeds, balloons and flags."""
import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from art import CLEAR, CREAM, INK, MUSTARD, RED, TEAL, WHITE, Pen, emoji, mix
from pictures.map_kit import WATER_LIGHT, rgba
from pictures.map_buildings import city_windows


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
    wins = city_windows()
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
        pen.ellipse(body, fill=mix((200, 40, 40), (255, 140, 60), glow), outline=INK, width=0.8)
        pen.ellipse((w * 0.3, h * 0.32, w * 0.7, h * 0.76), fill=mix((230, 90, 60), (255, 230, 130), glow),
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
            pen.ellipse((1, 0.5, w - 1, h * 0.7), fill=rgba(colour), outline=INK, width=0.8)
            pen.ellipse((w * 0.28, h * 0.1, w * 0.45, h * 0.26), fill=(255, 255, 255, 200), outline=None)
        elif k == 1:
            pen.ellipse((0.2, 0, w - 0.2, h * 0.74), fill=rgba(colour), outline=INK, width=0.8)
            pen.line([(w * 0.3, h * 0.2), (w * 0.5, h * 0.35), (w * 0.4, h * 0.5)], fill=WHITE, width=0.8)
        else:
            for a in range(0, 360, 45):
                r0, r1 = w * 0.15, w * 0.48
                ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
                pen.line([(w / 2 + r0 * ca, h * 0.35 + r0 * sa), (w / 2 + r1 * ca, h * 0.35 + r1 * sa)],
                         fill=rgba(colour), width=1.2)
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
        pen.poly(top + bottom[::-1], fill=rgba(colour), outline=INK, width=0.8)
        pen.line([(1, 0), (1, h)], fill=INK, width=1.2)
        out.alpha_composite(pen.result(), (x0, y0))
    return out

