"""The widgets every screen shares: cursors, the dialogs' skins, buttons, check boxes, sliders,
scroll bars, the screen frame and the item-choice button.

Skins and buttons are drawn through nine-slice boxes: cut in thirds (or at the fixed edges the
item-choice backdrop uses), corners drawn once and the middle pieces tiled. So every middle
piece is drawn flat along the direction it is tiled in, and rounded corners stay inside the
corner pieces. Nothing here carries words: the game writes the labels and titles."""
import math
import re

from PIL import Image, ImageDraw

from art import (CHROME, CHROME_DARK, CLEAR, CREAM, INK, MUSTARD, RED, RED_DARK, TEAL, TEAL_DARK, WHITE,
                 Canvas, mix, vertical_gradient)
from pictures.robot import robot_head_picture
from pictures.styles import draw_in_style

NAMES = re.compile(r"IMAGE_(BLANKIMAGE|CURSOR_.*|DIALOG_.*|CHECKBOX|RADIOBUTTON|JUKEBUTTON|CHECKERBOX1.*"
                   r"|SCROLLBAR_.*|SLIDER.*|SCREENFRAME_.*|ITEM_BUTTON)")

CREAM_DARK = (236, 222, 190, 255)
MUSTARD_DARK = (200, 140, 20, 255)


def cel_strip(layout, draw_cel):
    """A vertical strip of the layout's cels, cel k drawn by draw_cel(k, width, height)."""
    img = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    for k in range(layout.cels):
        img.alpha_composite(draw_cel(k, layout.cel_width, layout.cel_height), (0, k * layout.cel_height))
    return img


def masked(picture, mask):
    """The picture showing only where mask (an L image) is set."""
    out = Image.new("RGBA", picture.size, CLEAR)
    alpha = Image.composite(picture.getchannel("A"), Image.new("L", picture.size, 0), mask)
    out.paste(picture, (0, 0))
    out.putalpha(alpha)
    return out


def rounded_mask(width, height, box, radius):
    """A smooth (supersampled) mask of a rounded rectangle."""
    s = 4
    big = Image.new("L", (width * s, height * s), 0)
    ImageDraw.Draw(big).rounded_rectangle([v * s for v in box], radius=radius * s, fill=255)
    return big.resize((width, height), Image.LANCZOS)


def pill(width, height, face_top, face_bottom, rim, radius, rim_width=2, shine=True):
    """A rounded, outlined face lit from above: the body of buttons, tabs and plates."""
    img = Image.new("RGBA", (width, height), CLEAR)
    img.alpha_composite(masked(Image.new("RGBA", (width, height), rim),
                               rounded_mask(width, height, (0, 0, width - 1, height - 1), radius)))
    inner = (rim_width, rim_width, width - 1 - rim_width, height - 1 - rim_width)
    face = vertical_gradient(width, height, face_top, face_bottom)
    img.alpha_composite(masked(face, rounded_mask(width, height, inner, max(1, radius - rim_width))))
    if shine:
        gloss_h = max(2, (height - 2 * rim_width) * 2 // 5)
        gloss = vertical_gradient(width, height, (255, 255, 255, 110), (255, 255, 255, 20))
        box = (rim_width + 3, rim_width + 2, width - 1 - rim_width - 3, rim_width + 2 + gloss_h)
        img.alpha_composite(masked(gloss, rounded_mask(width, height, box, max(1, radius - rim_width - 2))))
    return img


# --- cursors -----------------------------------------------------------------------------


def draw_cursor(name, layout):
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    if name.endswith("TEXT"):
        # An I-beam, its middle where the text caret goes.
        for colour, width in ((WHITE, 4), (INK, 2)):
            c.line([(w / 2, 4), (w / 2, h - 5)], fill=colour, width=width)
            c.line([(w / 2 - 5, 3), (w / 2 + 5, 3)], fill=colour, width=width)
            c.line([(w / 2 - 5, h - 4), (w / 2 + 5, h - 4)], fill=colour, width=width)
        return c.result()
    if name.endswith("POINTER"):
        # The arrow: its tip, the hot spot, in the top-left corner.
        arrow = [(1, 1), (1, 24), (7, 18.5), (11.5, 28), (15.5, 26.2), (11, 17), (18.5, 17)]
        c.polygon(arrow, fill=WHITE, outline=INK, width=1.6)
        return c.result()
    # A waiter's gloved hand: pointing (hand) or closed around a plate's rim (dragging).
    glove = WHITE
    if name.endswith("DRAGGING"):
        c.rectangle((6, 10, 25, 28), fill=glove, outline=INK, width=1.5, radius=6)
        for k in range(4):
            x = 7.5 + k * 4.4
            c.rectangle((x, 6, x + 4.2, 15), fill=glove, outline=INK, width=1.2, radius=2)
        c.rectangle((3, 14, 9, 22), fill=glove, outline=INK, width=1.2, radius=3)
        c.line([(11, 24), (21, 24)], fill=CHROME_DARK, width=1)
    else:
        c.rectangle((9, 1, 15, 18), fill=glove, outline=INK, width=1.4, radius=3)   # index finger
        c.rectangle((6, 12, 26, 30), fill=glove, outline=INK, width=1.5, radius=6)  # palm
        for k in range(3):
            x = 15 + k * 3.8
            c.rectangle((x, 10, x + 3.6, 17), fill=glove, outline=INK, width=1.1, radius=1.8)
        c.rectangle((2, 15, 8, 23), fill=glove, outline=INK, width=1.2, radius=3)   # thumb
        c.line([(10, 26), (22, 26)], fill=CHROME_DARK, width=1)
    return c.result()


# --- buttons -----------------------------------------------------------------------------

# Cel 0 normal, 1 hover, 2 pressed: a red diner button that brightens under the pointer and
# sinks when pressed. The labels are white.
BUTTON_FACES = [((235, 70, 65, 255), (175, 30, 40, 255)),
                ((250, 110, 95, 255), (200, 50, 50, 255)),
                ((160, 25, 35, 255), (205, 55, 55, 255))]


def button_cel(k, w, h, faces=BUTTON_FACES, rim=INK):
    radius = max(3, min(h // 3, w // 3) - 1)
    top, bottom = faces[k]
    img = pill(w, h, top, bottom, rim, radius, rim_width=2, shine=k != 2)
    if k == 1:
        # A mustard ring of light while hovered.
        ring = Canvas(w, h)
        ring.rectangle((2.5, 2.5, w - 3.5, h - 3.5), outline=MUSTARD, width=2, radius=max(1, radius - 2))
        img.alpha_composite(ring.result())
    return img


def arrow_button_cel(k, w, h, left):
    """The page arrows: a button whose arrow stays in its end corner piece; the game widens
    the button to its label plus 50 pixels and moves the label 5 pixels away from the arrow,
    so the arrow keeps to the outer 24 pixels."""
    img = button_cel(k, w, h)
    c = Canvas(w, h)
    cx = 14 if left else w - 14
    cy = h / 2 - 1 + (1 if k == 2 else 0)
    s = min(8, h * 0.22)
    if left:
        points = [(cx - s, cy), (cx + s * 0.75, cy - s), (cx + s * 0.75, cy + s)]
    else:
        points = [(cx + s, cy), (cx - s * 0.75, cy - s), (cx - s * 0.75, cy + s)]
    c.polygon(points, fill=WHITE if k != 1 else CREAM, outline=INK, width=1.5)
    img.alpha_composite(c.result())
    return img


def draw_button(name, layout):
    if name.endswith("_LEFT") or name.endswith("_RIGHT"):
        left = name.endswith("_LEFT")
        return cel_strip(layout, lambda k, w, h: arrow_button_cel(k, w, h, left))
    if name == "IMAGE_ITEM_BUTTON":
        return cel_strip(layout, item_button_cel)
    return cel_strip(layout, button_cel)


def item_button_cel(k, w, h):
    """The item-choice row: a cream card (the game writes the choice's name and description on
    it and stands the item in its left part); a mustard rim while hovered, sunk when pressed."""
    # The game stretches the card to a taller button by repeating its middle rows, so the face
    # is flat from top to bottom.
    rims = [TEAL_DARK, MUSTARD_DARK, RED_DARK]
    faces = [CREAM, (255, 251, 238, 255), CREAM_DARK]
    img = pill(w, h, faces[k], faces[k], rims[k], radius=min(w, h) // 3 - 2, rim_width=3, shine=False)
    c = Canvas(w, h)
    c.rectangle((4.5, 4.5, w - 5.5, h - 5.5), outline=(255, 255, 255, 160) if k != 2 else (0, 0, 0, 40),
                width=1.5, radius=min(w, h) // 3 - 6)
    img.alpha_composite(c.result())
    return img


# --- check boxes -------------------------------------------------------------------------


def check_mark(c, box, colour=RED, width=3.2):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    points = [(x0 + w * 0.12, y0 + h * 0.52), (x0 + w * 0.4, y0 + h * 0.8), (x0 + w * 0.9, y0 + h * 0.12)]
    c.line(points, fill=INK, width=width + 2)
    c.line(points, fill=colour, width=width)


def check_cel(k, w, h):
    """Upper cel checked (a red tick in the box), lower cel unchecked (the empty box)."""
    c = Canvas(w, h)
    c.rectangle((2, 2, w - 3, h - 3), fill=CREAM, outline=INK, width=2, radius=4)
    c.rectangle((4, 4, w - 5, h / 2), fill=(255, 255, 255, 120), radius=3)
    if k == 0:
        check_mark(c, (3, 1, w - 1, h - 5))
    return c.result()


def radio_cel(k, w, h):
    c = Canvas(w, h)
    c.ellipse((2, 2, w - 3, h - 3), fill=CREAM, outline=INK, width=2)
    if k == 0:
        r = w * 0.22
        c.ellipse((w / 2 - r, h / 2 - r, w / 2 + r, h / 2 + r), fill=RED, outline=RED_DARK, width=1)
        c.ellipse((w / 2 - r * 0.5, h / 2 - r * 0.7, w / 2, h / 2 - r * 0.2), fill=(255, 255, 255, 160))
    return c.result()


def juke_cel(k, w, h):
    """The jukebox's play key: lit red with a white play sign while its song plays (upper
    cel), a chrome key with a dark sign otherwise."""
    c = Canvas(w, h)
    if k == 0:
        c.rectangle((1.5, 1.5, w - 2.5, h - 2.5), fill=RED, outline=INK, width=2, radius=6)
        c.rectangle((4, 4, w - 5, h * 0.3), fill=(255, 255, 255, 45), radius=3)
        sign, edge = WHITE, INK
    else:
        c.rectangle((1.5, 1.5, w - 2.5, h - 2.5), fill=CHROME, outline=INK, width=2, radius=6)
        c.rectangle((4, 4, w - 5, h / 2 - 1), fill=(255, 255, 255, 110), radius=4)
        sign, edge = INK, INK
    c.polygon([(w * 0.36, h * 0.26), (w * 0.36, h * 0.74), (w * 0.76, h * 0.5)], fill=sign, outline=edge, width=1.2)
    return c.result()


def draw_check(name, layout):
    cel = {"IMAGE_RADIOBUTTON": radio_cel, "IMAGE_JUKEBUTTON": juke_cel}.get(name, check_cel)
    return cel_strip(layout, cel)


# --- nine-slice skins --------------------------------------------------------------------


def panel(w, h, face, rim, radius, rim_width=3, inner_line=None):
    img = Image.new("RGBA", (w, h), CLEAR)
    c = Canvas(w, h)
    c.rectangle((0.5, 0.5, w - 1.5, h - 1.5), fill=rim, outline=INK, width=1.5, radius=radius)
    c.rectangle((rim_width, rim_width, w - 1 - rim_width, h - 1 - rim_width), fill=face,
                radius=max(1, radius - rim_width))
    if inner_line:
        c.rectangle((rim_width + 3, rim_width + 3, w - 4 - rim_width, h - 4 - rim_width), outline=inner_line,
                    width=1.2, radius=max(1, radius - rim_width - 3))
    img.alpha_composite(c.result())
    return img


def dialog_back(w, h):
    """The dialogs' card: a cream body in a red and chrome diner rim. The corners (a third of the
    picture) hold the rounding; every edge and the middle are flat along their tiling, so the
    card stretches to any size. The rim stays well outside the dialog's 48-pixel text margin."""
    img = Image.new("RGBA", (w, h), CLEAR)
    c = Canvas(w, h)
    r = 26
    c.rectangle((0.5, 0.5, w - 1.5, h - 1.5), fill=RED, outline=INK, width=2, radius=r)
    c.rectangle((7, 7, w - 8, h - 8), fill=CHROME, outline=CHROME_DARK, width=1, radius=r - 6)
    c.rectangle((11, 11, w - 12, h - 12), fill=CREAM, outline=INK, width=1.5, radius=r - 10)
    img.alpha_composite(c.result())
    # A faint red line inside the body, laid over the cream: the card stays opaque.
    line = Canvas(w, h)
    line.rectangle((15, 15, w - 16, h - 16), outline=(215, 45, 50, 90), width=1, radius=r - 13)
    img.alpha_composite(line.result())
    return img


def inner_window(w, h):
    """The frame around list boxes, portraits and pictures: a chrome ring with a clear middle."""
    c = Canvas(w, h)
    c.rectangle((1, 1, w - 2, h - 2), outline=INK, width=1.5, radius=5)
    c.rectangle((2.5, 2.5, w - 3.5, h - 3.5), outline=CHROME, width=3.5, radius=4)
    c.rectangle((5.5, 5.5, w - 6.5, h - 6.5), outline=CHROME_DARK, width=1.2, radius=2)
    return c.result()


def scrollbar_track(w, h):
    c = Canvas(w, h)
    c.rectangle((3, 1, w - 4, h - 2), fill=(225, 210, 180, 255), outline=CHROME_DARK, width=1.5, radius=5)
    c.rectangle((w / 2 - 1.5, 5, w / 2 + 1.5, h - 6), fill=(190, 175, 150, 255), radius=1)
    return c.result()


def scrollbar_thumb(w, h):
    img = pill(w, h, (235, 70, 65, 255), (175, 30, 40, 255), INK, radius=min(w, h) // 3 - 1, rim_width=2)
    c = Canvas(w, h)
    for dy in (-3, 0, 3):
        c.line([(w * 0.3, h / 2 + dy), (w * 0.7, h / 2 + dy)], fill=(255, 255, 255, 150), width=1)
    img.alpha_composite(c.result())
    return img


def nine_generic(w, h):
    """A cream card in a teal rim: the plain box other screens' nine-slice pictures start from."""
    r = max(2, min(w, h) // 3 - 2)
    return panel(w, h, CREAM, TEAL, r, rim_width=max(2, min(w, h) // 12), inner_line=(255, 255, 255, 140))


def draw_nine(name, layout, insets=None, hollow=False):
    w, h = layout.width, layout.height
    if name == "IMAGE_DIALOG_BACK":
        return dialog_back(w, h)
    if hollow:
        return inner_window(w, h)
    if name == "IMAGE_SCROLLBAR_BAR":
        return scrollbar_track(w, h)
    if name == "IMAGE_SCROLLBAR_THUMB":
        return scrollbar_thumb(w, h)
    return nine_generic(w, h)


def checker_backdrop(w, h, selected):
    """The item-choice and customer-intro backdrop, cut at the fixed inner edges x 37..64 and
    y 34..66: a teal rim with a checkered band (the band runs along the left and right
    edges, whose tiles are 32 pixels tall, in 8-pixel squares), a cream middle. Selected, the
    rim turns red and glows mustard."""
    rim = RED if selected else TEAL
    rim_dark = RED_DARK if selected else TEAL_DARK
    img = Image.new("RGBA", (w, h), CLEAR)
    c = Canvas(w, h)
    c.rectangle((0.5, 0.5, w - 1.5, h - 1.5), fill=rim, outline=INK, width=2, radius=18)
    img.alpha_composite(c.result())
    # The rim's inner line laid over it (a pale one is half see-through on its own), then the face.
    line = Canvas(w, h)
    line.rectangle((5, 5, w - 6, h - 6), outline=MUSTARD if selected else (255, 255, 255, 110),
                   width=2 if selected else 1, radius=14)
    img.alpha_composite(line.result())
    face = Canvas(w, h)
    face.rectangle((9, 9, w - 10, h - 10), fill=CREAM, outline=rim_dark, width=1.5, radius=11)
    img.alpha_composite(face.result())
    # Checkered bands down both sides, in squares that repeat every 16 pixels, only in the rows
    # the screen tiles (its skin's middle, 34..66): bands in the corners would show as loose
    # fragments beside the tiled ones once the box is stretched. Laid over the cream face, not
    # in place of it: the face stays opaque, whatever lies behind the box.
    bands = Image.new("RGBA", (w, h), CLEAR)
    d = ImageDraw.Draw(bands)
    for x0 in (11, w - 19):
        for y in range(CHECKER_TILE_ROWS[0], CHECKER_TILE_ROWS[1]):
            for x in range(x0, x0 + 8):
                if ((y // 8) + (x - x0) // 4) % 2 == 0:
                    d.point((x, y), fill=(60, 50, 55, 60))
    img.alpha_composite(bands)
    return img


CHECKER_TILE_ROWS = (34, 66)


def draw_nine_checker(name, layout):
    return checker_backdrop(layout.width, layout.height, name.endswith("_OVER"))


# --- slider, scroll arrows, sparkles, robot heads ----------------------------------------


def slider_bar(w, h):
    """The track in three cells across: its left cap, a middle and its right cap."""
    cell = w // 3
    img = Image.new("RGBA", (w, h), CLEAR)
    c = Canvas(w, h)
    top, bottom = 1.5, h - 2.5
    c.rectangle((0.5, top, w - 1.5, bottom), fill=(70, 55, 60, 255), outline=INK, width=1.2, radius=(h - 4) / 2)
    c.rectangle((2.5, top + 2, w - 3.5, top + 3.5), fill=(255, 255, 255, 60))
    img.alpha_composite(c.result())
    # The middle cell must tile: keep it flat along x.
    mid = img.crop((cell + cell // 2, 0, cell + cell // 2 + 1, h)).resize((cell, h), Image.NEAREST)
    img.paste(mid, (cell, 0))
    return img


def slider_knob(w, h):
    c = Canvas(w, h)
    c.rectangle((1, 1, w - 2, h - 2), fill=RED, outline=INK, width=1.5, radius=min(w, h) / 3)
    c.rectangle((3, 3, w - 4, h / 2), fill=(255, 255, 255, 90), radius=min(w, h) / 4)
    for dx in (-3, 0, 3):
        c.line([(w / 2 + dx, h * 0.3), (w / 2 + dx, h * 0.72)], fill=RED_DARK, width=1)
    return c.result()


def scroll_arrow_cel(k, w, h, up):
    """Cel 0 shows the arrow under the pointer, cel 1 pressed."""
    c = Canvas(w, h)
    c.ellipse((1, 1, w - 2, h - 2), fill=RED if k == 0 else RED_DARK, outline=INK, width=1.5)
    cx, cy, s = w / 2, h / 2 + (1 if k else 0), w * 0.24
    points = [(cx, cy - s), (cx - s * 1.1, cy + s * 0.7), (cx + s * 1.1, cy + s * 0.7)] if up else \
        [(cx, cy + s), (cx - s * 1.1, cy - s * 0.7), (cx + s * 1.1, cy - s * 0.7)]
    c.polygon(points, fill=WHITE)
    return c.result()


def sparkle_cel(k, w, h, cels):
    """A twinkle: grows to full size half way through and fades, turning a little."""
    phase = math.sin(math.pi * (k + 0.5) / cels)
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    r = (w / 2 - 1) * (0.35 + 0.65 * phase)
    turn = k * math.pi / (4 * cels)
    pts = []
    for i in range(8):
        a = turn + i * math.pi / 4
        rr = r if i % 2 == 0 else r * 0.22
        pts.append((cx + rr * math.sin(a), cy - rr * math.cos(a)))
    glow = int(90 * phase)
    c.ellipse((cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6), fill=(255, 240, 170, glow))
    c.polygon(pts, fill=(255, 248, 200, 255), outline=MUSTARD, width=1)
    return c.result()


def robot_head(w, h, mirror):
    """The serving robot flanking each dialog's title, turned towards it."""
    img = robot_head_picture(w, h, look=0.35)
    return img.transpose(Image.FLIP_LEFT_RIGHT) if mirror else img


# --- screen frame ------------------------------------------------------------------------


def rail(w, h):
    """A chrome rail, lit along its length (flat along it, so any length of it looks alike)."""
    horizontal = w >= h
    n = h if horizontal else w
    stops = [INK, CHROME_DARK, WHITE, CHROME, CHROME, CHROME_DARK, INK]
    line = Image.new("RGBA", (1, n)) if horizontal else Image.new("RGBA", (n, 1))
    for i in range(n):
        t = i / max(1, n - 1) * (len(stops) - 1)
        colour = mix(stops[int(t)], stops[min(len(stops) - 1, int(t) + 1)], t - int(t))
        line.putpixel((0, i) if horizontal else (i, 0), colour)
    return line.resize((w, h), Image.NEAREST)


def screen_corner(w, h, menu):
    """The lower right corner where the rails meet: a chrome corner plate with a red rivet;
    the menu corner is a larger plate that the small Menu button sits on."""
    img = Image.new("RGBA", (w, h), CLEAR)
    rail_w = 10
    img.alpha_composite(rail(w, rail_w), (0, h - rail_w))
    img.alpha_composite(rail(rail_w, h), (w - rail_w, 0))
    c = Canvas(w, h)
    if menu:
        c.rectangle((2, 6, w + 20, h + 20), fill=CHROME, outline=INK, width=2, radius=16)
        c.rectangle((6, 10, w + 20, h + 20), fill=(225, 230, 236, 255), outline=CHROME_DARK, width=1, radius=12)
        for x, y in ((14, 18), (w - 14, 18)):
            c.ellipse((x - 3, y - 3, x + 3, y + 3), fill=CHROME_DARK, outline=INK, width=1)
    else:
        c.rectangle((w - 30, h - 30, w + 12, h + 12), fill=CHROME, outline=INK, width=2, radius=10)
        c.rectangle((w - 26, h - 26, w + 12, h + 12), outline=(255, 255, 255, 150), width=1.2, radius=8)
        c.ellipse((w - 21, h - 21, w - 9, h - 9), fill=RED, outline=INK, width=1.5)
        c.ellipse((w - 18, h - 19, w - 14, h - 15), fill=(255, 255, 255, 150))
    img.alpha_composite(c.result())
    return img


def draw_screenframe(name, layout):
    w, h = layout.width, layout.height
    if name.endswith("MENUCORNER"):
        return screen_corner(w, h, True)
    if name.endswith("CORNER"):
        return screen_corner(w, h, False)
    return rail(w, h)


# --- dispatch ----------------------------------------------------------------------------


def draw_blank(name, layout):
    return Image.new("RGBA", (layout.width, layout.height), CLEAR)


def draw_widget(name, layout):
    w, h = layout.cel_width, layout.cel_height
    if name == "IMAGE_BLANKIMAGE":
        return draw_blank(name, layout)
    if name.startswith("IMAGE_CURSOR_"):
        return draw_cursor(name, layout)
    if name == "IMAGE_SLIDER_BAR":
        return slider_bar(w, h)
    if name == "IMAGE_SLIDER":
        return slider_knob(w, h)
    if name in ("IMAGE_SCROLLBAR_UPARROW", "IMAGE_SCROLLBAR_DOWNARROW"):
        return cel_strip(layout, lambda k, cw, ch: scroll_arrow_cel(k, cw, ch, "UP" in name))
    if name == "IMAGE_DIALOG_SPARKLE":
        return cel_strip(layout, lambda k, cw, ch: sparkle_cel(k, cw, ch, layout.cels))
    if name.startswith("IMAGE_DIALOG_ROBO_"):
        return robot_head(w, h, name.endswith("RIGHT"))
    if name.startswith("IMAGE_SCREENFRAME_"):
        return draw_screenframe(name, layout)
    if name.startswith("IMAGE_CHECKERBOX1"):
        return draw_nine_checker(name, layout)
    return None


STYLES = {"cursor": draw_cursor, "button": draw_button, "check": draw_check,
          "nine": draw_nine, "nine_hollow": lambda name, layout: draw_nine(name, layout, hollow=True),
          "nine_checker": draw_nine_checker}


def draw(name, layout):
    picture = draw_widget(name, layout)
    if picture is not None:
        return picture
    return draw_in_style(name, layout, STYLES)
