"""The labelled placeholder every family draws until it has art of its own: a framed box, or
a strip of cels, at the size and cel layout the game relies on, with the picture's name on it
so a person can read what it stands for."""
from PIL import Image, ImageDraw

from drawing import base_colour, draw_label, family_hue, label_of, rgb, stable_hash

BORDER = (30, 30, 40, 255)
TEXT = (0, 0, 0, 255)
TEXT_LIGHT = (255, 255, 255, 255)


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour[:3]) + (colour[3],)


def framed(draw, box, fill, width=2):
    draw.rectangle(box, fill=fill)
    x0, y0, x1, y1 = box
    draw.rectangle((x0, y0, x1, y1), outline=BORDER, width=width)


def draw_blank(name, layout):
    return Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))


def draw_plain(name, layout):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    w, h = img.size
    colour = base_colour(name)
    framed(d, (0, 0, w - 1, h - 1), colour, 2 if min(w, h) > 12 else 1)
    if family_hue(name) is None and h >= 24:
        # Machines and other kitchen parts get a coloured band to tell flavours apart.
        band = rgb((stable_hash(name) % 360) / 360.0, 0.6, 0.85)
        d.rectangle((2, 2, w - 3, max(3, h // 6)), fill=band)
    draw_label(d, (3, 3, w - 3, h - 3), label_of(name), TEXT)
    return img


def draw_cels(name, layout, tint_of=None, label_of_cel=None):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    n = layout.cels
    colour = base_colour(name)
    for k in range(n):
        if layout.rows > 1:
            x0, y0 = 0, k * layout.cel_height
        else:
            x0, y0 = k * layout.cel_width, 0
        x1, y1 = x0 + layout.cel_width - 1, y0 + layout.cel_height - 1
        fill = tint_of(k) if tint_of else shade(colour, 0.75 + 0.35 * k / max(1, n - 1))
        framed(d, (x0, y0, x1, y1), fill, 1)
        # A bar that grows cel by cel, so a playing animation is visible at once.
        bar_h = max(2, layout.cel_height // 12)
        d.rectangle((x0 + 1, y1 - bar_h, x0 + 1 + (layout.cel_width - 3) * (k + 1) // n, y1 - 1),
                    fill=(20, 160, 40, 255))
        text = label_of_cel(k) if label_of_cel else "%s %d/%d" % (label_of(name), k + 1, n)
        if not draw_label(d, (x0 + 2, y0 + 1, x1 - 1, y1 - bar_h - 1), text, TEXT):
            draw_label(d, (x0 + 1, y0 + 1, x1, y1 - bar_h), str(k + 1), TEXT)
    return img


def draw_grid_background(name, layout, boxes=(), y_offset=0):
    """A screen's background: a grid under its name, with labelled boxes where the screen
    puts things (the map's buildings)."""
    w, h = layout.width, layout.height
    img = Image.new("RGBA", (w, h), base_colour(name, 0.55))
    d = ImageDraw.Draw(img)
    for x in range(0, w, 50):
        d.line((x, 0, x, h), fill=(255, 255, 255, 90))
    for y in range(0, h, 50):
        d.line((0, y, w, y), fill=(255, 255, 255, 90))
    for (x, y, bw, bh), text in boxes:
        y -= y_offset
        if y + bh <= 0 or y >= h:
            continue
        d.rectangle((x, y, x + bw - 1, y + bh - 1), fill=(250, 240, 200, 255), outline=BORDER, width=2)
        draw_label(d, (x + 2, max(0, y) + 2, x + bw - 3, min(h, y + bh) - 3), text, TEXT, max_size=20)
    draw_label(d, (w // 6, h // 3, w - w // 6, h - h // 3), label_of(name), TEXT_LIGHT, max_size=48)
    return img


# The layout table's styles that any family may use for a picture it has no art for yet.
STYLES = {"blank": draw_blank, "plain": draw_plain, "cels": draw_cels, "background": draw_grid_background}


def draw_in_style(name, layout, family_styles):
    """The picture in the style the layout table gives it: one of the family's own styles,
    else a placeholder's."""
    draw = family_styles.get(layout.style) or STYLES.get(layout.style)
    if draw is None:
        raise ValueError("unknown style %s for %s" % (layout.style, name))
    return draw(name, layout)
