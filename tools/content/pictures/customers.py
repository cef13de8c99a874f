"""Customers: every kind's animation strip, one cel per pose, and the portrait rows of the
intro screens."""
import re

from PIL import Image, ImageDraw

from drawing import draw_label, label_of, rgb, stable_hash
from pictures.placeholders import BORDER, TEXT, draw_in_style

NAMES = re.compile(r"IMAGE_CUSTOMERS?_.*")

# Poses a customer cel may serve, cycled so neighbouring cels look different.
POSES = [("idle", 0.0), ("happy", 0.12), ("angry", -0.12)]


def draw_customer(name, layout):
    hue = (stable_hash(name) % 360) / 360.0
    kind = name[len("IMAGE_CUSTOMER_"):]
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    cw, ch = layout.cel_width, layout.cel_height
    for k in range(layout.rows):
        pose, shift = POSES[k % len(POSES)]
        y0 = k * ch
        body = rgb(hue + shift, 0.5, 0.85)
        # Head and shoulders, standing on the cel's bottom edge.
        d.ellipse((cw // 2 - 22, y0 + 8, cw // 2 + 22, y0 + 52), fill=body, outline=BORDER, width=2)
        d.rounded_rectangle((cw // 2 - 55, y0 + 50, cw // 2 + 55, y0 + ch - 1), radius=20,
                            fill=body, outline=BORDER, width=2)
        draw_label(d, (cw // 2 - 52, y0 + 60, cw // 2 + 52, y0 + ch - 18), kind, TEXT, max_size=16)
        draw_label(d, (cw // 2 - 52, y0 + ch - 18, cw // 2 + 52, y0 + ch - 3),
                   "%s %d/%d" % (pose, k + 1, layout.rows), TEXT, max_size=12)
    return img


def draw_portrait_row(name, layout):
    """The first customer kind's portrait alone: the game builds the other kinds' rows from
    their portrait strips when it loads."""
    kind = "IMAGE_CUSTOMER_ALIEN"
    hue = (stable_hash(kind) % 360) / 360.0
    w, h = layout.width, layout.height
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    body = rgb(hue, 0.5, 0.85)
    head = h * 2 // 5
    d.ellipse((w // 2 - head // 2, 1, w // 2 + head // 2, head), fill=body, outline=BORDER, width=1)
    d.rounded_rectangle((w // 6, head - 1, w - 1 - w // 6, h - 1), radius=max(2, w // 8),
                        fill=body, outline=BORDER, width=1)
    draw_label(d, (w // 6 + 1, head, w - 1 - w // 6, h - 2), label_of(kind)[len("CUSTOMER_"):], TEXT, max_size=12)
    return img


STYLES = {"customer": draw_customer, "portrait_row": draw_portrait_row}


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)
