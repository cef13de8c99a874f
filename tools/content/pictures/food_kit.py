"""Drawing kit of the food pictures: the colours of foods, and the shapes the food, drink and
vessel pictures are built from (slabs seen a little from above, plates, bowls, cups, scattered
bits), on the shared smooth canvas or straight onto a picture."""
import math
import zlib

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageOps

from art import CLEAR, INK, TEAL, emoji

OUTLINE = INK
BUN = (228, 150, 62, 255)
BUN_DARK = (178, 98, 36, 255)
BUN_LIGHT = (246, 196, 110, 255)
SESAME = (255, 244, 210, 255)
BEEF = (112, 62, 38, 255)
BEEF_DARK = (70, 36, 22, 255)
CHICKEN = (222, 160, 70, 255)
CHICKEN_DARK = (170, 105, 40, 255)
CHEESE = (252, 200, 40, 255)
CHEESE_DARK = (215, 150, 20, 255)
LETTUCE = (110, 190, 60, 255)
LETTUCE_DARK = (60, 130, 40, 255)
TOMATO = (225, 55, 45, 255)
TOMATO_LIGHT = (250, 120, 100, 255)
BACON = (196, 70, 60, 255)
BACON_FAT = (250, 215, 190, 255)
SAUSAGE = (150, 82, 48, 255)
SAUSAGE_DARK = (100, 52, 30, 255)
EGG_WHITE = (255, 255, 250, 255)
YOLK = (255, 190, 20, 255)
TOAST = (215, 150, 75, 255)
BREAD = (250, 228, 180, 255)
BREAD_CRUST = (200, 140, 70, 255)
PANCAKE = (232, 170, 90, 255)
PANCAKE_DARK = (190, 120, 55, 255)
SYRUP = (160, 80, 20, 230)
BUTTER = (255, 232, 120, 255)
POTATO = (200, 150, 90, 255)
FRY = (250, 205, 80, 255)
COLA = (90, 40, 25, 255)
ORANGE = (250, 140, 30, 255)
LIME = (170, 225, 70, 255)
MILK = (252, 252, 245, 255)
COFFEE = (95, 55, 30, 255)
COCOA = (130, 75, 45, 255)
OJ = (255, 170, 30, 255)
VANILLA = (255, 248, 225, 255)
CHOCOLATE = (120, 65, 40, 255)
STRAWBERRY = (240, 105, 145, 255)
FUDGE = (85, 40, 25, 255)
KETCHUP = (210, 30, 30, 255)
MUSTARD_Y = (240, 195, 20, 255)
RANCH = (245, 245, 235, 255)
GRAVY = (140, 85, 45, 255)
DOUGH = (245, 222, 170, 255)
DOUGH_DARK = (215, 180, 120, 255)
SAUCE = (205, 45, 35, 255)
PLATE = (255, 255, 255, 255)
PLATE_SHADE = (222, 228, 232, 255)
CUP_BODY = (232, 240, 246, 255)
CUP_INSIDE = (200, 214, 226, 255)


def seeded(name):
    """A fixed seed per picture name, so scattered bits land the same on every run."""
    return zlib.crc32(name.encode("ascii"))


class Rng:
    """A small deterministic generator (no dependence on Python's own random state)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x7FFFFFFF

    def uniform(self, a, b):
        return a + (b - a) * self.next()


def blank(w, h):
    return Image.new("RGBA", (w, h), CLEAR)


def over(*images):
    """Images of one size laid over each other, first at the bottom."""
    out = images[0].copy()
    for im in images[1:]:
        out.alpha_composite(im)
    return out


def place(base, picture, cx, cy):
    """Lays picture over base with its centre at (cx, cy)."""
    base.alpha_composite(picture, (int(round(cx - picture.width / 2)), int(round(cy - picture.height / 2))))
    return base


def glyph(text, w, h, angle=0, flip=False):
    g = emoji(text, w, h)
    if flip:
        g = g.transpose(Image.FLIP_LEFT_RIGHT)
    if angle:
        g = g.rotate(angle, resample=Image.BICUBIC, expand=True)
    return g


def outlined(picture, width=1, colour=OUTLINE):
    """The picture with a thin dark outline around what it covers, so it reads on any
    background (belt, bubble, table)."""
    alpha = picture.getchannel("A").point(lambda a: 255 if a > 60 else 0)
    grown = alpha.filter(ImageFilter.MaxFilter(2 * width + 1))
    ring = Image.new("RGBA", picture.size, colour)
    ring.putalpha(ImageChops.subtract(grown, alpha))
    out = picture.copy()
    out.alpha_composite(ring)
    back = Image.new("RGBA", picture.size, colour)
    back.putalpha(grown)
    back.alpha_composite(out)
    return back


def cut(picture, box_or_mask):
    """The picture with the pixels inside an ellipse box (or an L mask) made clear."""
    out = picture.copy()
    if isinstance(box_or_mask, Image.Image):
        mask = box_or_mask
    else:
        mask = Image.new("L", picture.size, 0)
        ImageDraw.Draw(mask).ellipse(box_or_mask, fill=255)
    a = out.getchannel("A")
    out.putalpha(ImageChops.subtract(a, mask))
    return out


def ellipse_mask(size, box, scale=4):
    w, h = size
    m = Image.new("L", (w * scale, h * scale), 0)
    ImageDraw.Draw(m).ellipse([v * scale for v in box], fill=255)
    return m.resize(size, Image.LANCZOS)


def rect_mask(size, box):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).rectangle(box, fill=255)
    return m


def keep(picture, mask):
    """Only the part of the picture inside the mask."""
    out = picture.copy()
    out.putalpha(ImageChops.multiply(out.getchannel("A"), mask))
    return out


# ---- shapes on a Canvas

def slab(c, cx, bottom, w, thick, top, side, rim=None, lip=None):
    """A round flat thing (bun, patty, pancake) seen a little from above: an elliptic top
    face lip high, raised thick over the same ellipse at the bottom, the band between them
    its side. Returns the top face's box."""
    lip = lip if lip is not None else max(3, w * 0.22)
    x0, x1 = cx - w / 2, cx + w / 2
    c.ellipse((x0, bottom - lip, x1, bottom), fill=side, outline=OUTLINE, width=1)
    if thick > 0:
        c.rectangle((x0, bottom - thick - lip / 2, x1, bottom - lip / 2), fill=side)
        c.line([(x0, bottom - thick - lip / 2), (x0, bottom - lip / 2)], width=1)
        c.line([(x1, bottom - thick - lip / 2), (x1, bottom - lip / 2)], width=1)
    face = (x0, bottom - thick - lip, x1, bottom - thick)
    c.ellipse(face, fill=top, outline=rim or OUTLINE, width=1)
    return face


def plate(c, box, rim=TEAL):
    """A round diner plate seen from above at an angle: white with a coloured band."""
    x0, y0, x1, y1 = box
    c.ellipse((x0, y0 + 2, x1, y1), fill=PLATE_SHADE, outline=OUTLINE, width=1)
    c.ellipse((x0, y0, x1, y1 - 2), fill=PLATE, outline=OUTLINE, width=1)
    inset_x, inset_y = (x1 - x0) * 0.07, (y1 - y0) * 0.09
    c.ellipse((x0 + inset_x, y0 + inset_y, x1 - inset_x, y1 - 2 - inset_y), outline=rim, width=1.5)
    ix, iy = (x1 - x0) * 0.16, (y1 - y0) * 0.2
    c.ellipse((x0 + ix, y0 + iy, x1 - ix, y1 - 2 - iy), fill=(246, 248, 250, 255))


def dots(c, rng, box, n, colours, r=(1.0, 1.6), shape="ellipse"):
    x0, y0, x1, y1 = box
    cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    for i in range(n):
        while True:
            u, v = rng.uniform(-1, 1), rng.uniform(-1, 1)
            if u * u + v * v <= 1:
                break
        x, y = cx + u * rx, cy + v * ry
        rad = rng.uniform(*r)
        col = colours[i % len(colours)]
        if shape == "ellipse":
            c.ellipse((x - rad, y - rad * 0.8, x + rad, y + rad * 0.8), fill=col)
        else:
            a = rng.uniform(0, math.pi)
            dx, dy = math.cos(a) * rad, math.sin(a) * rad * 0.7
            c.line([(x - dx, y - dy), (x + dx, y + dy)], fill=col, width=1.2)


def wavy(c, x0, x1, y, amp, waves, width, fill):
    pts = []
    n = 24
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        pts.append((x, y + amp * math.sin(i / n * waves * 2 * math.pi)))
    c.line(pts, fill=OUTLINE, width=width + 1.2)
    c.line(pts, fill=fill, width=width)


# ---- the item pictures' register: name (without IMAGE_FOOD_) to drawer(w, h)

DRAWERS = {}


def pictures(*names):
    def register(fn):
        for n in names:
            DRAWERS[n] = fn
        return fn
    return register


def em(text, size, cx=None, cy=None, w=56, h=40, angle=0, line=True, flip=False, tint=None):
    """An emoji glyph of about the given size, outlined, on a clear picture. tint recolours
    it by its brightness, dark to light between two colours (raw meat from a glyph that
    shows it cooked)."""
    img = blank(w, h)
    g = glyph(text, size, size, angle=angle, flip=flip)
    if tint:
        alpha = g.getchannel("A")
        g = ImageOps.colorize(g.convert("L"), tint[0], tint[1]).convert("RGBA")
        g.putalpha(alpha)
    if line:
        g = outlined(_pad(g, 2))
    place(img, g, w / 2 if cx is None else cx, h / 2 if cy is None else cy)
    return img


def _pad(img, n):
    out = Image.new("RGBA", (img.width + 2 * n, img.height + 2 * n), CLEAR)
    out.alpha_composite(img, (n, n))
    return out
