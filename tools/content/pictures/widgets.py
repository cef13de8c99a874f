"""The widgets every screen shares: cursors, the dialogs' skins, buttons, check boxes, sliders,
scroll bars, the screen frame and the item-choice button."""
import re

from PIL import Image, ImageDraw

from drawing import base_colour, draw_label, label_of
from pictures.placeholders import BORDER, TEXT, draw_cels, draw_in_style, framed, shade

NAMES = re.compile(r"IMAGE_(BLANKIMAGE|CURSOR_.*|DIALOG_.*|CHECKBOX|RADIOBUTTON|JUKEBUTTON|CHECKERBOX1.*"
                   r"|SCROLLBAR_.*|SLIDER.*|SCREENFRAME_.*|ITEM_BUTTON)")


def draw_cursor(name, layout):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if name.endswith("HAND") or name.endswith("DRAGGING"):
        d.polygon([(0, 0), (6, 0), (6, 12), (20, 12), (20, 28), (4, 28), (0, 20)],
                  fill=(255, 230, 200, 255), outline=BORDER)
    elif name.endswith("TEXT"):
        d.rectangle((0, 0, 3, 24), fill=(0, 0, 0, 255))
    else:
        d.polygon([(0, 0), (0, 24), (6, 18), (11, 28), (15, 26), (10, 16), (18, 16)],
                  fill=(255, 255, 255, 255), outline=BORDER)
    return img


def draw_button(name, layout):
    states = ["normal", "hover", "pressed"]
    colour = base_colour(name)
    return draw_cels(name, layout, tint_of=lambda k: shade(colour, 0.8 + 0.2 * k),
                     label_of_cel=lambda k: "%s %s" % (label_of(name), states[k]))


def draw_check(name, layout):
    img = Image.new("RGBA", (layout.width, layout.height), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    w, h = layout.cel_width, layout.cel_height
    for k in range(2):
        y0 = k * h
        framed(d, (1, y0 + 1, w - 2, y0 + h - 2), (245, 245, 245, 255), 2)
        # The upper half is the checked look, the lower half the unchecked one.
        if k == 0:
            d.line((5, y0 + h // 2, w // 2 - 1, y0 + h - 6, w - 5, y0 + 4), fill=(0, 140, 0, 255), width=3)
    return img


def draw_nine(name, layout, insets=None, hollow=False):
    """A real 3x3 frame: corners, edges and centre in distinct shades; a hollow frame leaves
    its centre clear, for frames drawn over what they surround."""
    w, h = layout.width, layout.height
    left, top, right, bottom = insets or (w // 3, h // 3, w - 2 * (w // 3), h - 2 * (h // 3))
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    colour = base_colour(name)
    xs = [0, left, w - right, w]
    ys = [0, top, h - bottom, h]
    for row in range(3):
        for col in range(3):
            corner = row != 1 and col != 1
            centre = row == 1 and col == 1
            if centre and hollow:
                continue
            factor = 0.55 if corner else (1.15 if centre else 0.85)
            box = (xs[col], ys[row], xs[col + 1] - 1, ys[row + 1] - 1)
            if box[2] >= box[0] and box[3] >= box[1]:
                d.rectangle(box, fill=shade(colour, factor))
    d.rectangle((0, 0, w - 1, h - 1), outline=BORDER, width=1)
    if not hollow:
        draw_label(d, (xs[1], ys[1], xs[2], ys[2]), label_of(name), TEXT, max_size=14)
    return img


STYLES = {"cursor": draw_cursor, "button": draw_button, "check": draw_check,
          "nine": draw_nine, "nine_hollow": lambda name, layout: draw_nine(name, layout, hollow=True),
          "nine_checker": lambda name, layout: draw_nine(name, layout, insets=(37, 64, 34, 66))}


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)
