"""The adventure map: its background with the diners' buildings, the buildings dingy and
shiny, the pips and stars of the levels, the billboard, clouds, boats and the other animals
and lights that move on it, and its speech oval."""
import math
import re

from PIL import Image, ImageDraw

from pictures.placeholders import BORDER, draw_grid_background, draw_in_style

NAMES = re.compile(r"IMAGE_MAP_.*")

# Building rectangles of the map screen, (x, y, width, height), with their labels.
MAP_BUILDINGS = [((408, 65, 135, 73), "Stage 1"), ((640, 234, 108, 124), "Stage 2"),
                 ((378, 146, 129, 99), "Stage 3"), ((243, 171, 135, 152), "Stage 4"),
                 ((309, 298, 164, 98), "Stage 5"), ((187, 339, 142, 121), "Stage 6"),
                 ((673, 400, 125, 105), "Stage 7"), ((240, 451, 124, 122), "Stage 8"),
                 ((30, 28, 162, 175), "Billboard")]


def draw_map_top(name, layout):
    return draw_grid_background(name, layout, MAP_BUILDINGS, 0)


def draw_map_bottom(name, layout):
    return draw_grid_background(name, layout, MAP_BUILDINGS, 300)


def draw_pip(name, layout):
    """Three round cels stacked: the blink look, the selected look and the normal look."""
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    w, h = layout.cel_width, layout.cel_height
    if "PERFECT" in name:
        normal = (240, 200, 40, 255)
    elif "EXPERT" in name:
        normal = (70, 140, 230, 255)
    else:
        normal = (200, 60, 50, 255)
    looks = [(255, 255, 255, 255), (255, 240, 120, 255), normal]
    for k, fill in enumerate(looks):
        y0 = k * h
        d.ellipse((1, y0 + 1, w - 2, y0 + h - 2), fill=fill, outline=BORDER)
    return img


def draw_star(name, layout):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    w, h = layout.width, layout.height
    cx, cy, r = (w - 1) / 2.0, (h - 1) / 2.0, min(w, h) / 2.0 - 0.5
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d.polygon(points, fill=(250, 200, 30, 255), outline=(150, 90, 0, 255))
    return img


def draw_bulb(name, layout):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, layout.width - 1, layout.height - 1), fill=(255, 250, 170, 255), outline=(200, 150, 0, 255))
    return img


def draw_oval(name, layout):
    """A speech-bubble oval: opaque inside, clear outside, so clicks beside it pass."""
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, layout.width - 1, layout.height - 1), fill=(250, 244, 225, 255), outline=(120, 100, 80, 255),
              width=3)
    return img


def draw_glow(name, layout):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if "SHADOW" in name:
        d.ellipse((0, 0, layout.width - 1, layout.height - 1), fill=(0, 0, 0, 110))
    else:
        d.polygon([(layout.width - 1, 0), (0, layout.height - 1), (layout.width // 3, layout.height - 1)],
                  fill=(255, 250, 200, 90))
    return img


def draw_cloud(name, layout):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    w, h = layout.width, layout.height
    shade_of = 235 if "FOREGROUND" in name else 215
    fill = (shade_of, shade_of, 245, 230)
    d.ellipse((0, h // 3, w // 2, h - 1), fill=fill)
    d.ellipse((w // 4, 0, 3 * w // 4, h - 1), fill=fill)
    d.ellipse((w // 2, h // 4, w - 1, h - 1), fill=fill)
    return img


STYLES = {"map_top": draw_map_top, "map_bottom": draw_map_bottom, "pip": draw_pip, "star": draw_star,
          "bulb": draw_bulb, "oval": draw_oval, "glow": draw_glow, "cloud": draw_cloud}


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)
