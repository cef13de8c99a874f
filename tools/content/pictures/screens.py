"""The menu screens: the loading screen, the main menu and its title, the mode screens and the
transition's buns and flags.

The neon titles are drawn twice from one description: dark tubes on the sign that the
background (or the mode screen's title board) carries, and lit tubes with their glow in the
separate pictures the screens lay over it at fixed places while a light is on. Both are drawn
in screen coordinates and cut out where the game puts each picture, so lit letters fall
exactly on their dark twins."""
import math
import re

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from art import (CHROME, CHROME_DARK, CLEAR, CREAM, INK, MUSTARD, RED, RED_DARK, TEAL, TEAL_DARK, WHITE,
                 Canvas, emoji, mix, vertical_gradient)
from drawing import font
from pictures import widgets
from pictures.styles import draw_in_style
from pictures.widgets import pill

NAMES = re.compile(r"IMAGE_(LOADING_.*|MM_.*|MODE_.*|FLAG_.*|SW_GIANTBUN_.*)")

STYLES = dict(widgets.STYLES)

SCREEN = (800, 600)
PLUM = (55, 30, 50, 255)
TUBE_OFF = (95, 70, 85, 255)

# --- neon words --------------------------------------------------------------------------

# Each title word: where its lit picture is laid (the picture's corner, fixed by the screens),
# the box its letters fill inside the screen, and the tube's colour.
MAIN_TITLE = {
    "IMAGE_MM_FRITTO_ON": ("FRITTO", (56, 31), (72, 46, 420, 128), RED),
    "IMAGE_MM_RUZA_ON": ("RUZA", (432, 12), (448, 28, 638, 110), TEAL),
    "IMAGE_MM_TWO_ON": ("2", (661, 15), (680, 27, 752, 128), MUSTARD),
}
CHALLENGE_TITLE = {
    "IMAGE_MODE_CHALLENGE_ON": ("CHALLENGE", (140, 13), (168, 30, 440, 92), RED),
    "IMAGE_MODE_CHALLENGEMODE_ON": ("MODE", (451, 18), (466, 30, 630, 92), TEAL),
}
RELAX_TITLE = {
    "IMAGE_MODE_RELAX_ON": ("RELAX", (194, 16), (218, 32, 386, 94), TEAL),
    "IMAGE_MODE_RELAXMODE_ON": ("MODE", (394, 16), (414, 32, 578, 94), MUSTARD),
}
TITLES = [MAIN_TITLE, CHALLENGE_TITLE, RELAX_TITLE]


def fitted_font(text, box):
    """The largest bold face whose letters of text fit the box."""
    x0, y0, x1, y1 = box
    size = 8
    for s in range(8, 200, 2):
        l, t, r, b = font(s).getbbox(text)
        if r - l > x1 - x0 or b - t > y1 - y0:
            break
        size = s
    return font(size)


def word_placement(text, box):
    """The face, the corner to write text at so its letters are centred in box, and the tube's
    stroke width."""
    fnt = fitted_font(text, box)
    l, t, r, b = fnt.getbbox(text)
    x = box[0] + (box[2] - box[0] - (r - l)) // 2 - l
    y = box[1] + (box[3] - box[1] - (b - t)) // 2 - t
    return fnt, x, y, max(2, fnt.size // 18)


def neon_layer(words, lit):
    """The title's words in screen coordinates: dark tubes, or lit tubes in a coloured glow."""
    layer = Image.new("RGBA", SCREEN, CLEAR)
    glow = Image.new("RGBA", SCREEN, CLEAR)
    for text, _, box, colour in words.values():
        fnt, x, y, stroke = word_placement(text, box)
        d = ImageDraw.Draw(layer)
        if lit:
            ImageDraw.Draw(glow).text((x, y), text, font=fnt, fill=colour[:3] + (255,), stroke_width=stroke * 3,
                                      stroke_fill=colour[:3] + (255,))
            d.text((x, y), text, font=fnt, fill=mix(colour, WHITE, 0.75), stroke_width=stroke,
                   stroke_fill=colour)
        else:
            d.text((x, y), text, font=fnt, fill=mix(TUBE_OFF, colour, 0.25), stroke_width=stroke,
                   stroke_fill=(40, 25, 35, 255))
    if lit:
        halo = glow.filter(ImageFilter.GaussianBlur(9))
        halo.putalpha(halo.getchannel("A").point(lambda a: a * 3 // 4))
        halo.alpha_composite(layer)
        return halo
    return layer


def letters_mask(words, name, x, y, size):
    """Where the word's own tubes are (which keep their full strength up to the edge)."""
    text, _, box, _ = words[name]
    mask = Image.new("L", SCREEN, 0)
    fnt, tx, ty, stroke = word_placement(text, box)
    ImageDraw.Draw(mask).text((tx, ty), text, font=fnt, fill=255, stroke_width=stroke)
    return mask.crop((x, y, x + size[0], y + size[1]))


_neon_cache = {}


def neon(words, lit):
    key = (id(words), lit)
    if key not in _neon_cache:
        _neon_cache[key] = neon_layer(words, lit)
    return _neon_cache[key]


def draw_neon_word(name, layout):
    for words in TITLES:
        if name in words:
            x, y = words[name][1]
            lit = neon(words, True).crop((x, y, x + layout.width, y + layout.height))
            # The glow fades out before the picture's edges, so no seam shows where it is cut.
            fade = Image.new("L", lit.size, 0)
            ImageDraw.Draw(fade).rectangle((8, 8, lit.width - 9, lit.height - 9), fill=255)
            fade = fade.filter(ImageFilter.GaussianBlur(4))
            alpha = Image.composite(lit.getchannel("A"), Image.new("L", lit.size, 0), fade)
            lit.putalpha(Image.composite(lit.getchannel("A"), alpha, letters_mask(words, name, x, y, lit.size)))
            return lit
    raise KeyError(name)


def sign_board(img, box, radius=18):
    """A dark sign board in a chrome frame with rivets, for neon tubes."""
    c = Canvas(*img.size)
    x0, y0, x1, y1 = box
    c.rectangle((x0 + 4, y0 + 6, x1 + 4, y1 + 6), fill=(0, 0, 0, 70), radius=radius)
    c.rectangle(box, fill=CHROME, outline=INK, width=2, radius=radius)
    c.rectangle((x0 + 6, y0 + 6, x1 - 6, y1 - 6), fill=PLUM, outline=CHROME_DARK, width=1.5, radius=radius - 5)
    for x in (x0 + 14, x1 - 14):
        for y in (y0 + 14, y1 - 14):
            c.ellipse((x - 3, y - 3, x + 3, y + 3), fill=CHROME_DARK, outline=INK, width=1)
    # Marquee bulbs along the top and bottom of the frame.
    n = int((x1 - x0 - 40) // 22)
    for i in range(n + 1):
        x = x0 + 20 + i * (x1 - x0 - 40) / n
        for y in (y0 + 3, y1 - 3):
            c.ellipse((x - 2.6, y - 2.6, x + 2.6, y + 2.6), fill=(255, 236, 170, 255), outline=(150, 110, 40, 255),
                      width=0.8)
    img.alpha_composite(c.result())


# --- backgrounds -------------------------------------------------------------------------


def checker_floor(img, top, square=25, colours=((30, 28, 32, 255), (245, 240, 228, 255))):
    d = ImageDraw.Draw(img)
    w, h = img.size
    for y in range(top, h, square):
        for x in range(0, w, square):
            d.rectangle((x, y, x + square - 1, y + square - 1),
                        fill=colours[((x // square) + ((y - top) // square)) % 2])
    d.line((0, top, w, top), fill=CHROME_DARK, width=3)
    d.line((0, top + 2, w, top + 2), fill=CHROME, width=2)


def diner_wall(w, h, floor_top):
    """A diner's wall: warm cream above a red wainscot with a chrome rail, checkered floor."""
    img = vertical_gradient(w, h, (120, 205, 200, 255), (235, 245, 232, 255))
    d = ImageDraw.Draw(img)
    # Soft vertical stripes of wallpaper.
    stripes = Image.new("RGBA", (w, h), CLEAR)
    sd = ImageDraw.Draw(stripes)
    for x in range(0, w, 40):
        sd.rectangle((x, 0, x + 19, floor_top), fill=(255, 255, 255, 38))
    img.alpha_composite(stripes)
    wains = floor_top - 110
    d.rectangle((0, wains, w, floor_top), fill=RED)
    for x in range(0, w, 50):
        d.rectangle((x + 6, wains + 14, x + 44, floor_top - 10), outline=RED_DARK, width=2)
    d.rectangle((0, wains - 8, w, wains), fill=CHROME)
    d.line((0, wains - 8, w, wains - 8), fill=WHITE, width=2)
    d.line((0, wains, w, wains), fill=CHROME_DARK, width=2)
    checker_floor(img, floor_top)
    return img


def window(img, box):
    """A round-topped diner window with a sunny street beyond."""
    x0, y0, x1, y1 = box
    c = Canvas(*img.size)
    r = (x1 - x0) / 2
    c.rectangle((x0 - 6, y0 - 6, x1 + 6, y1 + 6), fill=CHROME, outline=INK, width=2, radius=r + 6)
    # The view is drawn apart and cut to the round opening, so the grass and the bars end at
    # the frame instead of crossing it.
    view = Canvas(*img.size)
    view.rectangle((x0, y0, x1, y1), fill=(150, 210, 245, 255))
    view.ellipse((x0 + r * 0.3, y0 + r * 0.5, x0 + r * 0.9, y0 + r * 1.1), fill=(255, 240, 160, 255))
    view.rectangle((x0, y1 - (y1 - y0) * 0.28, x1, y1), fill=(120, 185, 120, 255))
    view.line([((x0 + x1) / 2, y0), ((x0 + x1) / 2, y1)], fill=CHROME, width=4)
    view.line([(x0, y0 + (y1 - y0) * 0.55), (x1, y0 + (y1 - y0) * 0.55)], fill=CHROME, width=4)
    opening = Image.new("L", view.image.size, 0)
    ImageDraw.Draw(opening).rounded_rectangle(view._xy((x0, y0, x1, y1)), radius=r * view.scale, fill=255)
    view.image.putalpha(ImageChops.multiply(view.image.getchannel("A"), opening))
    c.image.alpha_composite(view.image)
    c.rectangle((x0, y0, x1, y1), outline=CHROME_DARK, width=1.5, radius=r)
    img.alpha_composite(c.result())


def stool(img, cx, top, floor):
    c = Canvas(*img.size)
    c.rectangle((cx - 3, top + 10, cx + 3, floor - 4), fill=CHROME, outline=INK, width=1)
    c.ellipse((cx - 16, floor - 8, cx + 16, floor + 2), fill=CHROME, outline=INK, width=1.5)
    c.rectangle((cx - 22, top, cx + 22, top + 14), fill=RED, outline=INK, width=2, radius=7)
    c.rectangle((cx - 18, top + 2, cx + 18, top + 5), fill=(255, 255, 255, 90), radius=2)
    img.alpha_composite(c.result())


def counter(img, box, foods):
    x0, y0, x1, y1 = box
    c = Canvas(*img.size)
    c.rectangle((x0, y0 + 12, x1, y1), fill=TEAL, outline=INK, width=2, radius=4)
    c.rectangle((x0 - 6, y0, x1 + 6, y0 + 14), fill=CHROME, outline=INK, width=2, radius=4)
    c.line([(x0 + 4, y0 + 26), (x1 - 4, y0 + 26)], fill=TEAL_DARK, width=3)
    img.alpha_composite(c.result())
    x = x0 + 6
    for glyph, size in foods:
        pic = emoji(glyph, size, size)
        img.alpha_composite(pic, (int(x), y0 - size + 4))
        x += size + 6


def draw_main_background(name, layout):
    w, h = layout.width, layout.height
    img = diner_wall(w, h, 470)
    window(img, (36, 180, 196, 330))
    window(img, (616, 180, 776, 330))
    counter(img, (10, 400, 226, 470), [("\U0001F354", 52), ("\U0001F35F", 46), ("\U0001F964", 48)])
    counter(img, (590, 400, 790, 470), [("\U0001F366", 48), ("\U0001F95E", 50), ("\u2615", 46)])
    for x in (40, 110, 180, 620, 690, 760):
        stool(img, x, 500, 590)
    sign_board(img, (30, 2, 790, 146))
    for words in (MAIN_TITLE,):
        img.alpha_composite(neon(words, False))
    return img


def draw_mode_background(name, layout):
    """The mode screens' room: the title board's wall on top, a light card in the middle where
    the screen writes its texts and places its panels, the checkered floor below."""
    w, h = layout.width, layout.height
    img = diner_wall(w, h, 556)
    c = Canvas(w, h)
    c.rectangle((20, 148, w - 16, 552), fill=(0, 0, 0, 60), radius=22)
    c.rectangle((16, 144, w - 20, 546), fill=CHROME, outline=INK, width=2, radius=22)
    c.rectangle((24, 152, w - 28, 538), fill=CREAM, outline=CHROME_DARK, width=1.5, radius=16)
    img.alpha_composite(c.result())
    return img


def draw_mode_title(name, layout):
    """The mode screen's title board with its words dark; the lit words are laid over it."""
    words = CHALLENGE_TITLE if name == "IMAGE_MODE_CHALLENGE" else RELAX_TITLE
    x, y = (150, 20) if name == "IMAGE_MODE_CHALLENGE" else (200, 20)
    full = Image.new("RGBA", SCREEN, CLEAR)
    sign_board(full, (x + 2, y + 2, x + layout.width - 8, y + layout.height - 10))
    full.alpha_composite(neon(words, False))
    return full.crop((x, y, x + layout.width, y + layout.height))


# --- main menu pieces --------------------------------------------------------------------


def draw_menu_board(name, layout):
    """The menu board the main menu's buttons stand on: a cream card on top for the welcome
    sign and the player's name (written at 92 px from the board's top), a teal panel from
    just under the player button down for the seven white button labels."""
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    c.rectangle((6, 8, w - 1, h - 1), fill=(0, 0, 0, 70), radius=24)
    c.rectangle((1, 1, w - 7, h - 7), fill=CHROME, outline=INK, width=2.5, radius=24)
    c.rectangle((9, 9, w - 15, h - 15), fill=CREAM, outline=CHROME_DARK, width=1.5, radius=17)
    c.rectangle((22, 115, w - 28, h - 22), fill=TEAL, outline=INK, width=2, radius=14)
    # Two bolts holding the card to the frame.
    for x in (24, w - 30):
        c.ellipse((x - 5, 21, x + 5, 31), fill=CHROME, outline=INK, width=1.2)
    img = c.result()
    # A checkered band along the bottom of the card.
    d = ImageDraw.Draw(img)
    for i, x in enumerate(range(30, w - 36, 12)):
        for j, y in enumerate((h - 20, h - 14)):
            if (i + j) % 2 == 0:
                d.rectangle((x, y, x + 11, y + 5), fill=INK)
    return img


def enamel_sign(w, h, text, face=RED, letters=CREAM):
    """A small enamel sign with real words on it."""
    img = pill(w, h, mix(face, WHITE, 0.15), mix(face, INK, 0.15), INK, radius=h // 3, rim_width=2)
    c = Canvas(w, h)
    c.rectangle((4, 4, w - 5, h - 5), outline=mix(face, WHITE, 0.5), width=1.2, radius=h // 3 - 3)
    img.alpha_composite(c.result())
    fnt = fitted_font(text, (0, 0, w - 24, h - 16))
    l, t, r, b = fnt.getbbox(text)
    d = ImageDraw.Draw(img)
    d.text(((w - (r - l)) // 2 - l, (h - (b - t)) // 2 - t), text, font=fnt, fill=letters,
           stroke_width=1, stroke_fill=INK)
    return img


def padlock(w, h):
    """A padlock: small beside a closed button, larger on a closed mode panel."""
    c = Canvas(w, h)
    bw = w - 2
    body_top = h * 0.42
    sw = max(1.6, w * 0.13)
    c.rectangle((w * 0.22, h * 0.08, w * 0.78, body_top + sw * 2), outline=INK, width=sw + 1.5, radius=w * 0.28)
    c.rectangle((w * 0.22, h * 0.08, w * 0.78, body_top + sw * 2), outline=CHROME, width=sw - 0.5, radius=w * 0.28)
    c.rectangle((1, body_top, bw, h - 1.5), fill=MUSTARD, outline=INK, width=max(1.2, w * 0.07), radius=w * 0.14)
    c.rectangle((3, body_top + 2, bw - 2, body_top + (h - body_top) * 0.35), fill=(255, 255, 255, 90),
                radius=w * 0.1)
    kx, ky = w / 2, body_top + (h - body_top) * 0.45
    c.ellipse((kx - w * 0.1, ky - w * 0.1, kx + w * 0.1, ky + w * 0.1), fill=INK)
    c.rectangle((kx - w * 0.04, ky, kx + w * 0.04, ky + (h - body_top) * 0.3), fill=INK)
    return c.result()


def ribbon(w, h, lines, colour):
    """A prize ribbon hung from a chrome rod, swallow-tailed, with a medal and its words."""
    c = Canvas(w, h)
    c.rectangle((2, 2, w - 3, 10), fill=CHROME, outline=INK, width=1.5, radius=4)
    x0, x1 = 12, w - 12
    cut = 16
    c.polygon([(x0, 8), (x1, 8), (x1, h - 2), ((x0 + x1) / 2, h - 2 - cut), (x0, h - 2)], fill=colour,
              outline=INK, width=2)
    c.line([(x0 + 5, 12), (x0 + 5, h - 12)], fill=mix(colour, WHITE, 0.5), width=2)
    c.line([(x1 - 5, 12), (x1 - 5, h - 12)], fill=mix(colour, WHITE, 0.5), width=2)
    img = c.result()
    medal = emoji("\U0001F3C5", 30, 34)
    img.alpha_composite(medal, (x0 + 8, 14))
    d = ImageDraw.Draw(img)
    top = 16
    for i, text in enumerate(lines):
        fnt = fitted_font(text, (0, 0, x1 - x0 - 52, 22 if i == 0 else 14))
        l, t, r, b = fnt.getbbox(text)
        x = x0 + 42 + (x1 - x0 - 48 - (r - l)) // 2 - l
        d.text((x, top - t), text, font=fnt, fill=WHITE, stroke_width=2, stroke_fill=INK)
        top += (b - t) + 6
    return img


FLAGS = {"IMAGE_FLAG_STORY": (["STORY", "COMPLETE"], TEAL),
         "IMAGE_FLAG_EXPERT": (["EXPERT", "COMPLETE"], RED),
         "IMAGE_FLAG_SUPER": (["ALL", "TROPHIES"], (215, 150, 20, 255))}


# --- mode screen pieces ------------------------------------------------------------------


def medal(w, h, metal):
    """A laurel wreath in the medal's metal around a star. The screen writes the best score in
    the wreath's open top (the larger the medal, the higher its picture starts), so the top
    stays clear and the star sits below the score."""
    light, dark = metal
    c = Canvas(w, h)
    cx, cy = w / 2, h / 2
    r = w / 2 - w * 0.09
    leaf = w * 0.075
    for side in (-1, 1):
        # A branch from the bottom up one side, open at the top; leaves on both of its edges.
        angles = [math.radians(a) for a in range(14, 134, 4)]

        def at(t, radius=r):
            return cx + side * radius * math.sin(t), cy + radius * math.cos(t)

        c.line([at(t) for t in angles], fill=dark, width=max(1.5, w * 0.018))
        for t in angles[1::3]:
            x, y = at(t)
            for radius in (r + leaf * 1.4, r - leaf * 1.4):
                lx, ly = at(t + 0.18, radius)
                mx, my = (x + lx) / 2, (y + ly) / 2
                nx, ny = (ly - y) * 0.35, -(lx - x) * 0.35
                c.polygon([(x, y), (mx + nx, my + ny), (lx, ly), (mx - nx, my - ny)], fill=light, outline=dark,
                          width=1)
    # The star, with a bow where the branches meet.
    s = w * 0.22
    sy = cy + h * 0.12
    star = []
    for i in range(10):
        a = i * math.pi / 5
        rr = s if i % 2 == 0 else s * 0.45
        star.append((cx + rr * math.sin(a), sy - rr * math.cos(a)))
    c.polygon([(x + 1.5, y + 2) for x, y in star], fill=(0, 0, 0, 60))
    c.polygon(star, fill=light, outline=INK, width=1.5)
    c.polygon([(cx, sy - s * 0.75), (cx + s * 0.2, sy - s * 0.1), (cx, sy)], fill=mix(light, WHITE, 0.6))
    by = cy + r * 0.97
    c.polygon([(cx, by), (cx - w * 0.1, by - w * 0.05), (cx - w * 0.1, by + w * 0.05)], fill=RED, outline=INK, width=1)
    c.polygon([(cx, by), (cx + w * 0.1, by - w * 0.05), (cx + w * 0.1, by + w * 0.05)], fill=RED, outline=INK, width=1)
    c.ellipse((cx - w * 0.03, by - w * 0.03, cx + w * 0.03, by + w * 0.03), fill=RED_DARK, outline=INK, width=1)
    return c.result()


MEDALS = {"IMAGE_MODE_BRONZESTAR": ((215, 140, 80, 255), (140, 80, 40, 255)),
          "IMAGE_MODE_SILVERSTAR": ((215, 222, 232, 255), (125, 135, 150, 255)),
          "IMAGE_MODE_GOLDSTAR": ((250, 205, 60, 255), (190, 130, 20, 255))}


def checker_strip(w, h):
    img = Image.new("RGBA", (w, h), CLEAR)
    d = ImageDraw.Draw(img)
    sq = (h - 4) // 2
    d.rectangle((0, 0, w - 1, h - 1), fill=CHROME, outline=INK)
    for i, x in enumerate(range(2, w - 2, sq)):
        for j in range(2):
            if (i + j) % 2 == 0:
                d.rectangle((x, 2 + j * sq, min(w - 3, x + sq - 1), 1 + (j + 1) * sq), fill=INK)
            else:
                d.rectangle((x, 2 + j * sq, min(w - 3, x + sq - 1), 1 + (j + 1) * sq), fill=WHITE)
    return img


def relax_panel(w, h):
    """The Relax badge's card: the screen writes its heading, the badge and the next goal."""
    c = Canvas(w, h)
    c.rectangle((4, 6, w - 1, h - 1), fill=(0, 0, 0, 60), radius=16)
    c.rectangle((1, 1, w - 5, h - 5), fill=MUSTARD, outline=INK, width=2, radius=16)
    c.rectangle((8, 8, w - 12, h - 12), fill=(255, 250, 232, 255), outline=(200, 140, 20, 255), width=1.5,
                radius=10)
    return c.result()


def served_icon(w, h):
    img = Image.new("RGBA", (w, h), CLEAR)
    img.alpha_composite(emoji("\U0001F642", w, h))
    return img


# --- loading screen ----------------------------------------------------------------------


def loading_bar(w, h):
    """The bar's frame; the fill is drawn into its slot at (16, 17), 275 by 18 pixels."""
    c = Canvas(w, h)
    c.rectangle((1, 2, w - 2, h - 3), fill=CHROME, outline=INK, width=2, radius=20)
    c.rectangle((5, 5, w - 6, 12), fill=(255, 255, 255, 130), radius=4)
    c.rectangle((13, 14, w - 14, 38), fill=(45, 30, 40, 255), outline=CHROME_DARK, width=1.5, radius=9)
    c.line([(20, 44), (w - 20, 44)], fill=(255, 255, 255, 120), width=1.5)
    return c.result()


def loading_fill(w, h):
    return pill(w, h, (255, 225, 110, 255), (225, 150, 20, 255), (150, 90, 10, 255), radius=min(w // 3, h // 3),
                rim_width=1)


def maker_word(w, h, text, colour, right_margin):
    """A word of the maker's logo; the cook lands just right of KARVO, so it keeps clear of
    its picture's last pixels."""
    img = Image.new("RGBA", (w, h), CLEAR)
    fnt = fitted_font(text, (0, 0, w - 8 - right_margin, h - 8))
    l, t, r, b = fnt.getbbox(text)
    d = ImageDraw.Draw(img)
    d.text(((w - right_margin - (r - l)) // 2 - l, (h - (b - t)) // 2 - t), text, font=fnt, fill=colour,
           stroke_width=3, stroke_fill=INK)
    return img


def draw_loading(name, layout):
    w, h = layout.width, layout.height
    if name == "IMAGE_LOADING_LOADINGBAR":
        return loading_bar(w, h)
    if name == "IMAGE_LOADING_LOADINGBAR_FILL":
        return loading_fill(w, h)
    if name == "IMAGE_LOADING_KARVO_KARVO":
        return maker_word(w, h, "KARVO", RED, 16)
    if name == "IMAGE_LOADING_KARVO_GAMES":
        return maker_word(w, h, "GAMES", TEAL, 0)
    # The maker's cook, dropping onto the word GAMES.
    img = Image.new("RGBA", (w, h), CLEAR)
    img.alpha_composite(emoji("\U0001F468\u200D\U0001F373", w, h))
    return img


# --- transition buns ---------------------------------------------------------------------


def sesame(img, box, count, seed):
    """Seeds scattered over the top bun (a fixed pattern: the same picture every run)."""
    x0, y0, x1, y1 = box
    c = Canvas(*img.size)
    state = seed

    def rand():
        nonlocal state
        state = (state * 1103515245 + 12345) % (1 << 31)
        return (state >> 8) % 10000 / 10000

    for _ in range(count):
        x, y, a = x0 + rand() * (x1 - x0), y0 + rand() * (y1 - y0), rand() * math.pi
        outline = []
        for i in range(16):
            t = i * math.pi / 8
            px, py = 9 * math.cos(t), 4.5 * math.sin(t)
            outline.append((x + px * math.cos(a) - py * math.sin(a), y + px * math.sin(a) + py * math.cos(a)))
        c.polygon([(px + 1.5, py + 2) for px, py in outline], fill=(160, 95, 35, 90))
        c.polygon(outline, fill=(255, 246, 220, 255), outline=(200, 160, 110, 255), width=1)
    img.alpha_composite(c.result())


def dome(w, h, light, dark, shine=True):
    """A bun's crust: lighter in a broad soft highlight, darker towards the picture's sides."""
    crust = vertical_gradient(w, h, dark, light)
    shade = Image.new("RGBA", (w, h), CLEAR)
    if shine:
        d = ImageDraw.Draw(shade)
        d.ellipse((w * 0.12, h * 0.08, w * 0.6, h * 0.5), fill=(255, 240, 200, 80))
        shade = shade.filter(ImageFilter.GaussianBlur(40))
    side = Image.linear_gradient("L").rotate(90, expand=True).resize((w, h))
    edge = Image.new("RGBA", (w, h), (120, 60, 20, 0))
    edge.putalpha(side.point(lambda v: int(max(0, abs(v - 128) - 70) * 1.4)))
    crust.alpha_composite(shade)
    crust.alpha_composite(edge)
    return crust


def lettuce_edge(c, w, y, amplitude, fill):
    points = [(-10, y + 40)]
    for x in range(-10, w + 30, 12):
        points.append((x, y + amplitude * (0.5 + 0.5 * math.sin(x / 11.0) * math.cos(x / 29.0))))
    points.append((w + 10, y + 40))
    c.polygon(points, fill=fill, outline=(50, 120, 40, 255), width=1.5)


def draw_bun(name, layout):
    """The giant burger that closes over the screen between screens: the top bun (with cheese
    and the patty at its lower edge) and the bottom bun (lettuce and tomato on its top, the
    lettuce reaching up over the top bun where the two closed halves overlap by 32 pixels).
    Every pixel the closed halves show is opaque."""
    w, h = layout.width, layout.height
    if name.endswith("TOP"):
        img = dome(w, h, (250, 200, 115, 255), (215, 135, 55, 255))
        sesame(img, (30, 24, w - 30, h - 120), 40, 7)
        c = Canvas(w, h)
        c.rectangle((-10, h - 96, w + 10, h + 10), fill=(240, 185, 105, 255))   # the bun's cut face
        c.line([(-10, h - 96), (w + 10, h - 96)], fill=(170, 100, 40, 255), width=3)
        c.rectangle((-10, h - 64, w + 10, h + 10), fill=(105, 55, 30, 255))      # patty
        for x in range(0, w, 23):
            c.ellipse((x + 4, h - 48 + (x * 7) % 13, x + 12, h - 42 + (x * 7) % 13), fill=(80, 40, 22, 255))
        c.rectangle((-10, h - 80, w + 10, h - 62), fill=(250, 200, 40, 255))     # cheese
        for x in range(25, w, 96):
            c.rectangle((x, h - 72, x + 28, h - 36), fill=(250, 200, 40, 255), radius=13)
        c.line([(-10, h - 80), (w + 10, h - 80)], fill=(215, 150, 20, 255), width=2)
        img.alpha_composite(c.result())
        return img
    out = Image.new("RGBA", (w, h), CLEAR)
    base = dome(w, h - 64, (250, 200, 115, 255), (205, 120, 45, 255), shine=False).transpose(Image.FLIP_TOP_BOTTOM)
    out.paste(base, (0, 64))
    c = Canvas(w, h)
    c.rectangle((-10, 44, w + 10, 70), fill=(215, 55, 45, 255), outline=(150, 30, 30, 255), width=2)  # tomato
    lettuce_edge(c, w, 2, 22, (110, 190, 70, 255))
    lettuce_edge(c, w, 16, 14, (140, 210, 90, 255))
    c.line([(-10, 66), (w + 10, 66)], fill=(170, 100, 40, 255), width=3)
    out.alpha_composite(c.result())
    return out


# --- dispatch ----------------------------------------------------------------------------


def draw_screen_picture(name, layout):
    w, h = layout.width, layout.height
    if name == "IMAGE_MM_BACKGROUND":
        return draw_main_background(name, layout)
    if name == "IMAGE_MODE_BACKGROUND":
        return draw_mode_background(name, layout)
    if any(name in words for words in TITLES):
        return draw_neon_word(name, layout)
    if name in ("IMAGE_MODE_CHALLENGE", "IMAGE_MODE_RELAX"):
        return draw_mode_title(name, layout)
    if name == "IMAGE_MM_MENU":
        return draw_menu_board(name, layout)
    if name == "IMAGE_MM_WELCOME":
        return enamel_sign(w, h, "Welcome!")
    if name == "IMAGE_MM_WELCOMEBACK":
        return enamel_sign(w, h, "Welcome back!")
    if name in ("IMAGE_MM_LOCK", "IMAGE_MODE_LOCK"):
        return padlock(w, h)
    if name in FLAGS:
        lines, colour = FLAGS[name]
        return ribbon(w, h, lines, colour)
    if name in MEDALS:
        return medal(w, h, MEDALS[name])
    if name == "IMAGE_MODE_CHECKER_SEPARATOR":
        return checker_strip(w, h)
    if name == "IMAGE_MODE_RELAX_PANEL":
        return relax_panel(w, h)
    if name == "IMAGE_MODE_SERVED_ICON_BIG":
        return served_icon(w, h)
    if name.startswith("IMAGE_LOADING_"):
        return draw_loading(name, layout)
    if name.startswith("IMAGE_SW_GIANTBUN_"):
        return draw_bun(name, layout)
    return None


def draw(name, layout):
    picture = draw_screen_picture(name, layout)
    if picture is not None:
        return picture
    return draw_in_style(name, layout, STYLES)
