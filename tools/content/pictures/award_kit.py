"""What the award pictures share with the level screens and the story: the metals' and
ribbons' colours, stars, shiny balls, check marks and rosettes."""
from art import CHROME, CHROME_DARK, INK, WHITE, Canvas, star_points

GOLD = (246, 190, 40, 255)
GOLD_LIGHT = (255, 236, 140, 255)
GOLD_DARK = (170, 105, 15, 255)
SILVER = (200, 206, 214, 255)
SILVER_LIGHT = (245, 248, 252, 255)
SILVER_DARK = (120, 126, 138, 255)
BRONZE = (205, 125, 60, 255)
BRONZE_LIGHT = (240, 180, 120, 255)
BRONZE_DARK = (125, 65, 25, 255)
GREEN = (70, 170, 70, 255)
GREEN_DARK = (30, 110, 40, 255)
BLUE = (55, 115, 205, 255)
BLUE_DARK = (30, 65, 140, 255)


def draw_star(c, cx, cy, r, fill=GOLD, light=GOLD_LIGHT, outline=INK, width=1.2):
    """A five-pointed star with a lit upper half, on a Canvas."""
    c.polygon(star_points(cx, cy, r), fill=fill, outline=outline, width=width)
    c.polygon(star_points(cx, cy - r * 0.08, r * 0.55), fill=light)


def star_image(w, h, fill=GOLD, light=GOLD_LIGHT):
    c = Canvas(w, h)
    r = min(w, h) / 2 - 0.8
    draw_star(c, w / 2, h / 2 + r * 0.06, r, fill, light, width=max(1.0, r / 10))
    return c.result()


def ball(c, box, base=CHROME, light=WHITE, dark=CHROME_DARK, outline=INK, width=1.2):
    """A shiny ball: dark rim, body, a light spot up left."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    c.ellipse(box, fill=dark, outline=outline, width=width)
    c.ellipse((x0 + w * 0.08, y0 + h * 0.05, x1 - w * 0.12, y1 - h * 0.15), fill=base)
    c.ellipse((x0 + w * 0.2, y0 + h * 0.14, x0 + w * 0.48, y0 + h * 0.4), fill=light)


def checkmark(c, box, fill=GREEN, outline=INK, width=1.4):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    pts = [(0.02, 0.55), (0.2, 0.38), (0.4, 0.6), (0.8, 0.02), (0.98, 0.2), (0.42, 0.98)]
    c.polygon([(x0 + w * px, y0 + h * py) for px, py in pts], fill=fill, outline=outline, width=width)


def rosette(c, cx, cy, r, fill, light, dark, ribbons=None):
    """A medal: optional ribbon tails, a scalloped rim and a round face."""
    if ribbons:
        rc, rd = ribbons
        c.polygon([(cx - r * 0.7, cy), (cx - r * 0.15, cy), (cx - r * 0.25, cy + r * 1.9),
                   (cx - r * 0.5, cy + r * 1.6), (cx - r * 0.8, cy + r * 1.85)], fill=rc, outline=INK, width=1)
        c.polygon([(cx + r * 0.7, cy), (cx + r * 0.15, cy), (cx + r * 0.25, cy + r * 1.9),
                   (cx + r * 0.5, cy + r * 1.6), (cx + r * 0.8, cy + r * 1.85)], fill=rd, outline=INK, width=1)
    c.polygon(star_points(cx, cy, r, r * 0.86, points=14), fill=dark, outline=INK, width=1)
    c.ellipse((cx - r * 0.78, cy - r * 0.78, cx + r * 0.78, cy + r * 0.78), fill=fill, outline=dark, width=1)
    c.ellipse((cx - r * 0.6, cy - r * 0.6, cx + r * 0.5, cy + r * 0.5), fill=light)
    c.ellipse((cx - r * 0.5, cy - r * 0.5, cx + r * 0.6, cy + r * 0.6), fill=fill)
