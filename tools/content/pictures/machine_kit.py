"""What the machine pictures share: the flavours' colours, strips of cels, soft shadows,
chrome and enamel shapes, and emblems cut from emoji glyphs."""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from art import CHROME, CLEAR, CREAM, INK, MUSTARD, WHITE, Canvas, emoji, shade

# What flows out of each machine, by the word the pictures' names use.
LIQUID = {
    "COLA": (92, 40, 22, 255), "ORANGE": (255, 140, 25, 255), "LIME": (160, 215, 60, 255),
    "LEMONLIME": (160, 215, 60, 255), "MILK": (250, 250, 244, 255), "OJ": (255, 170, 20, 255),
    "COFFEE": (96, 58, 30, 255), "VANILLA": (252, 240, 205, 255), "CHOCOLATE": (115, 62, 35, 255),
    "STRAWBERRY": (248, 150, 175, 255), "KETCHUP": (205, 30, 25, 255), "MUSTARD": (240, 195, 30, 255),
    "RANCH": (244, 242, 228, 255), "SYRUP": (175, 95, 30, 255), "WHIP": (255, 255, 255, 255),
    "WHIPCREAM": (255, 255, 255, 255), "HOTFUDGE": (78, 38, 18, 255), "GRAVY": (140, 85, 40, 255),
    "OATMEAL": (225, 195, 140, 255), "CHICKENSOUP": (240, 200, 90, 255),
    "POTATOSOUP": (238, 226, 190, 255), "TOMATOSOUP": (215, 55, 35, 255),
    "FRIES": (250, 200, 70, 255), "CURLYFRIES": (235, 160, 60, 255), "ONIONRING": (225, 165, 80, 255),
    "SHAKE": (245, 170, 190, 255),
}

# The emblem each machine wears, so a player tells them apart at a glance.
EMBLEM = {
    "COLA": "\U0001F964", "ORANGE": "\U0001F34A", "LEMONLIME": "\U0001F34B", "MILK": "\U0001F95B",
    "OJ": "\U0001F34A", "COFFEE": "\u2615", "VANILLA": "\U0001F366", "CHOCOLATE": "\U0001F36B",
    "STRAWBERRY": "\U0001F353", "KETCHUP": "\U0001F345", "MUSTARD": "\U0001F32D", "RANCH": "\U0001F957",
    "SYRUP": "\U0001F95E", "WHIPCREAM": "\U0001F370", "GRAVY": "\U0001F357", "FRENCHFRY": "\U0001F35F",
    "ONIONRING": "\U0001F9C5",
    "CURLYFRY": "\U0001F35F", "HOTFUDGE": "\U0001F368", "SHAKE": "\U0001F964",
    "SOUP": "\U0001F372", "CEREAL": "\U0001F963",
}


def with_alpha(colour, alpha):
    return tuple(colour[:3]) + (int(alpha),)


def strip(layout, draw_cel):
    """The cels of an animation, each drawn by draw_cel(k, count) at the cel's size, stacked
    the way the table lays the picture out."""
    img = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    n = layout.cels
    for k in range(n):
        cel = draw_cel(k, n)
        if layout.rows > 1:
            img.paste(cel, (0, k * layout.cel_height))
        else:
            img.paste(cel, (k * layout.cel_width, 0))
    return img


def soft_shadow(w, h, shapes, blur=3.0, alpha=200):
    """A shadow picture: white shapes (ellipses or rounded boxes) softened at the edge. The
    game tints it with its shadow colour."""
    img = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(img)
    for kind, box in shapes:
        if kind == "ellipse":
            d.ellipse(box, fill=alpha)
        elif kind == "poly":
            d.polygon(box, fill=alpha)
        else:
            d.rounded_rectangle(box, radius=6, fill=alpha)
    img = img.filter(ImageFilter.GaussianBlur(blur))
    out = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    out.putalpha(img)
    return out


def chrome_box(cv, box, radius=4, base=CHROME, outline=INK, width=1.2):
    """A chrome part: light face with a darker lower band and a bright edge."""
    x0, y0, x1, y1 = box
    cv.rectangle(box, fill=base, outline=outline, width=width, radius=radius)
    h = y1 - y0
    cv.rectangle((x0 + width, y0 + h * 0.62, x1 - width, y1 - width), fill=shade(base, 0.86),
                 radius=max(0, radius - 1))
    cv.line([(x0 + radius, y0 + 2), (x1 - radius, y0 + 2)], fill=WHITE, width=1)


def enamel_box(cv, box, colour, radius=6, width=1.4):
    """A painted panel with a soft highlight, the diner's enamel."""
    x0, y0, x1, y1 = box
    cv.rectangle(box, fill=colour, outline=INK, width=width, radius=radius)
    cv.rectangle((x0 + 3, y0 + 3, x0 + max(4, (x1 - x0) * 0.22), y1 - 4),
                 fill=with_alpha(shade(colour, 1.25), 110), radius=max(1, radius - 2))


def glass(cv, box, liquid, level=0.0, radius=5):
    """A glass tank holding a liquid up from `level` (0 = full to the top, 1 = empty)."""
    x0, y0, x1, y1 = box
    cv.rectangle(box, fill=(215, 235, 245, 255), outline=INK, width=1.2, radius=radius)
    top = y0 + (y1 - y0) * level
    cv.rectangle((x0 + 1.5, top, x1 - 1.5, y1 - 1.5), fill=liquid, radius=max(0, radius - 1))
    cv.rectangle((x0 + 3, y0 + 3, x0 + 3 + max(2, (x1 - x0) * 0.15), y1 - 4), fill=(255, 255, 255, 120),
                 radius=2)
    cv.rectangle(box, outline=INK, width=1.2, radius=radius)


def emblem(cv, key, centre, size, ring=CREAM):
    """The machine's badge: a cream disc with the flavour's glyph."""
    cx, cy = centre
    r = size / 2
    cv.ellipse((cx - r, cy - r, cx + r, cy + r), fill=ring, outline=INK, width=1.2)
    glyph = emoji(EMBLEM[key], max(4, int(size * 0.78)), max(4, int(size * 0.78)))
    cv.paste(glyph, (int(round(cx - glyph.width / 2)), int(round(cy - glyph.height / 2))))


def cut_below(img, line_y, x_range=None):
    """Keeps only the pixels at or below line_y(x) (a picture's front part)."""
    w, h = img.size
    mask = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(mask)
    pts = [(x, line_y(x)) for x in range(0, w + 1, 2)]
    d.polygon(pts + [(w, h), (0, h)], fill=255)
    alpha = ImageChops.multiply(img.getchannel("A"), mask)
    out = img.copy()
    out.putalpha(alpha)
    return out


def stream_cel(w, h, x, colour, top, bottom, k, n, width=4.0, wobble=0.6, drops=True):
    """A falling stream between top and bottom (cel pixels) at x, with light streaks that
    move down from cel to cel so a looping run flows."""
    cv = Canvas(w, h)
    if bottom > top:
        light = shade(colour, 1.35) if sum(colour[:3]) < 600 else shade(colour, 0.9)
        pts_l, pts_r = [], []
        steps = 12
        for i in range(steps + 1):
            y = top + (bottom - top) * i / steps
            dx = wobble * math.sin((y / 9.0) + 2 * math.pi * k / max(1, n))
            ww = width * (0.8 + 0.2 * (i / steps))
            pts_l.append((x + dx - ww / 2, y))
            pts_r.append((x + dx + ww / 2, y))
        outline = shade(colour, 0.6)
        cv.polygon(pts_l + pts_r[::-1], fill=colour, outline=outline, width=0.6)
        # Streaks running down the stream.
        period = 14.0
        off = (k / max(1, n)) * period * 3
        y = top - period + (off % period)
        while y < bottom:
            if y > top:
                cv.line([(x - width * 0.15, y), (x - width * 0.15, min(bottom, y + 4))], fill=light, width=1)
            y += period
        if drops:
            cv.ellipse((x - width * 0.6, bottom - width * 0.9, x + width * 0.6, bottom + 0.3), fill=colour)
    return cv.result()


def bolt_cel(w, h, bright):
    """The speed power-up's lightning bolt over a machine: bright yellow, or pale while it
    blinks."""
    cv = Canvas(w, h)
    pts = [(w * 0.62, 1), (w * 0.18, h * 0.56), (w * 0.48, h * 0.56), (w * 0.32, h - 1),
           (w * 0.86, h * 0.38), (w * 0.54, h * 0.38), (w * 0.78, 1)]
    fill = MUSTARD if bright else (255, 250, 205, 255)
    cv.polygon(pts, fill=fill, outline=INK, width=1.5)
    if bright:
        cv.polygon([(w * 0.6, 4), (w * 0.36, h * 0.5), (w * 0.46, h * 0.5)], fill=(255, 250, 210, 255))
    return cv.result()

