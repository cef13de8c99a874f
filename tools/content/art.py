"""What the drawn pictures share: the diner palette with its colour mixes and gradients, star
outlines, emoji glyphs from the colour emoji font as raw material, and supersampled canvases
for smooth shapes.

The emoji font is a bitmap font of one size (109 px); a glyph is rendered at that size, cut to
what it covers and resampled to the size a picture needs. Its licence is copied beside the
generated resources (write_art_licences)."""
import math
import os
import shutil

from PIL import Image, ImageDraw, ImageFont

from drawing import DISPLAY_LICENCE, SANS_BOLD, SANS_LICENCE, font

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_LICENCE = "/usr/share/doc/fonts-noto-color-emoji/copyright"
EMOJI_SIZE = 109

# The diner's colours, so pictures drawn by different modules look like one game.
INK = (40, 30, 35, 255)          # outlines
CREAM = (255, 246, 225, 255)
RED = (215, 45, 50, 255)
RED_DARK = (150, 25, 35, 255)
TEAL = (40, 170, 165, 255)
TEAL_DARK = (25, 110, 110, 255)
MUSTARD = (245, 190, 45, 255)
CHROME = (205, 212, 220, 255)
CHROME_DARK = (120, 130, 145, 255)
WOOD = (165, 105, 60, 255)
WHITE = (255, 255, 255, 255)
CLEAR = (0, 0, 0, 0)

_emoji_font = None
_glyphs = {}


def emoji_glyph(text):
    """The glyph (or glyph sequence) at the font's own size, cropped to its visible pixels."""
    global _emoji_font
    if text not in _glyphs:
        if _emoji_font is None:
            _emoji_font = ImageFont.truetype(EMOJI_FONT, EMOJI_SIZE)
        width = int(_emoji_font.getlength(text)) + 8
        img = Image.new("RGBA", (max(width, 8), 160), CLEAR)
        ImageDraw.Draw(img).text((4, 4), text, font=_emoji_font, embedded_color=True)
        box = img.getbbox()
        if box is None:
            raise ValueError("the emoji font has no picture for %r" % text)
        _glyphs[text] = img.crop(box)
    return _glyphs[text]


def emoji(text, width, height, keep_aspect=True):
    """The glyph resampled to fit width x height (centred, aspect kept unless asked not to)."""
    glyph = emoji_glyph(text)
    if not keep_aspect:
        return glyph.resize((width, height), Image.LANCZOS)
    scale = min(width / glyph.width, height / glyph.height)
    size = (max(1, round(glyph.width * scale)), max(1, round(glyph.height * scale)))
    out = Image.new("RGBA", (width, height), CLEAR)
    out.alpha_composite(glyph.resize(size, Image.LANCZOS),
                        ((width - size[0]) // 2, (height - size[1]) // 2))
    return out


def mix(a, b, t):
    """The colour a part of the way t (0..1) from a to b; a colour given without alpha is
    opaque."""
    a, b = tuple(a) + (255,) * (4 - len(a)), tuple(b) + (255,) * (4 - len(b))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def shade(colour, factor):
    """The colour with its red, green and blue scaled by factor (darker below 1, lighter
    above, clipped to 0..255); its alpha kept, opaque when it has none."""
    return tuple(max(0, min(255, int(c * factor))) for c in colour[:3]) + (colour[3] if len(colour) > 3 else 255,)


def vertical_gradient(width, height, top, bottom):
    """A picture fading from top to bottom colour, flat along x (so it tiles sideways)."""
    column = Image.new("RGBA", (1, height))
    for y in range(height):
        column.putpixel((0, y), mix(top, bottom, y / max(1, height - 1)))
    return column.resize((width, height), Image.NEAREST)


def star_points(cx, cy, r_out, r_in=None, points=5, turn=-90):
    """The corners of a star round (cx, cy), tips at r_out and notches at r_in (0.45 of r_out
    unless given), the first tip at the angle turn (degrees; -90 points up)."""
    r_in = r_out * 0.45 if r_in is None else r_in
    out = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(turn + k * 180.0 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def outlined_text(img, xy, text, size, fill=WHITE, outline=INK, stroke=2, anchor="mm", face=font):
    """Words with an outline stroke px wide round every letter, placed at xy by PIL's anchor
    (centred on it unless told otherwise), in the bold face unless face (a size -> font
    function, such as drawing.display_font) is given."""
    ImageDraw.Draw(img).text(xy, text, font=face(size), fill=fill, stroke_width=stroke, stroke_fill=outline,
                             anchor=anchor)


def fitting_size(text, width, start, face=font, smallest=6):
    """The largest size from start down to smallest at which text, set in face (a size -> font
    function, the bold face unless told otherwise), is no wider than width."""
    size = start
    while size > smallest and face(size).getlength(text) > width:
        size -= 1
    return size


def centred_origin(fnt, text, centre):
    """Where text set in fnt starts (its top-left, PIL's "la" anchor) to stand centred on a
    point: by its advance across, and between its ascender and descender lines down. PIL's own
    "mm" anchor rounds the offset its own way and would move the letters by part of a pixel."""
    asc, desc = fnt.getmetrics()
    return (centre[0] - fnt.getlength(text) / 2, centre[1] - (asc + desc) / 2)


class Canvas:
    """A picture drawn at scale (SCALE unless given) times its size and reduced at the end,
    for smooth edges. Coordinates given to its methods are in the final picture's pixels."""
    SCALE = 4

    def __init__(self, width, height, fill=CLEAR, scale=SCALE):
        self.size = (width, height)
        self.scale = scale
        self.image = Image.new("RGBA", (width * scale, height * scale), fill)
        self.draw = ImageDraw.Draw(self.image)

    def _xy(self, box):
        return [v * self.scale for v in box]

    def ellipse(self, box, fill=None, outline=None, width=1):
        self.draw.ellipse(self._xy(box), fill=fill, outline=outline, width=round(width * self.scale))

    def rectangle(self, box, fill=None, outline=None, width=1, radius=0):
        self.draw.rounded_rectangle(self._xy(box), radius=radius * self.scale, fill=fill,
                                    outline=outline, width=round(width * self.scale))

    def polygon(self, points, fill=None, outline=None, width=1):
        self.draw.polygon([(x * self.scale, y * self.scale) for x, y in points], fill=fill,
                          outline=outline, width=round(width * self.scale))

    def line(self, points, fill=INK, width=1):
        self.draw.line([(x * self.scale, y * self.scale) for x, y in points], fill=fill,
                       width=round(width * self.scale), joint="curve")

    def pieslice(self, box, start, end, fill=None, outline=None, width=1):
        self.draw.pieslice(self._xy(box), start, end, fill=fill, outline=outline,
                           width=round(width * self.scale))

    def paste(self, picture, xy):
        """Lays an image (at final scale) over the canvas at xy, upscaled to the canvas."""
        big = picture.resize((picture.width * self.scale, picture.height * self.scale), Image.LANCZOS)
        self.image.alpha_composite(big, (xy[0] * self.scale, xy[1] * self.scale))

    def text(self, centre, text, size, fill, outline=INK, stroke=0, face=font):
        """Words centred on a point (centred_origin) with an outline stroke px wide; size and
        stroke in the final picture's pixels."""
        big = size * self.scale
        outlined_text(self.image, centred_origin(face(big), text, self._xy(centre)), text, big, fill, outline,
                      round(stroke * self.scale), "la", face)

    def result(self):
        return self.image.resize(self.size, Image.LANCZOS)


class Pen:
    """A supersampled picture like Canvas, cut from a larger drawing: coordinates are the
    drawing's (a window's, a page's) and the picture's top-left corner lies at `origin`.
    Shapes get an ink outline unless told otherwise, WIDTH wide unless given, and no stroke is
    thinner than one supersampled pixel."""
    SCALE = 3
    WIDTH = 1.2

    def __init__(self, origin, size, fill=CLEAR):
        self.ox, self.oy = origin
        self.size = size
        self.image = Image.new("RGBA", (size[0] * self.SCALE, size[1] * self.SCALE), fill)
        self.draw = ImageDraw.Draw(self.image)

    def p(self, x, y):
        return ((x - self.ox) * self.SCALE, (y - self.oy) * self.SCALE)

    def box(self, b):
        x0, y0 = self.p(b[0], b[1])
        x1, y1 = self.p(b[2], b[3])
        return (x0, y0, x1, y1)

    def _stroke(self, width):
        return max(1, round((self.WIDTH if width is None else width) * self.SCALE))

    def poly(self, points, fill=None, outline=INK, width=None):
        pts = [self.p(x, y) for x, y in points]
        if fill is not None:
            self.draw.polygon(pts, fill=fill)
        if outline is not None and (width is None or width > 0):
            self.draw.line(pts + [pts[0]], fill=outline, width=self._stroke(width), joint="curve")

    def rect(self, b, fill=None, outline=INK, width=None, radius=0):
        drawn = width is None or width > 0
        self.draw.rounded_rectangle(self.box(b), radius=radius * self.SCALE, fill=fill,
                                    outline=outline if drawn else None,
                                    width=self._stroke(width) if outline is not None else 0)

    def ellipse(self, b, fill=None, outline=INK, width=None):
        drawn = width is None or width > 0
        self.draw.ellipse(self.box(b), fill=fill, outline=outline if drawn else None, width=self._stroke(width))

    def line(self, points, fill=INK, width=None):
        self.draw.line([self.p(x, y) for x, y in points], fill=fill, width=self._stroke(width), joint="curve")

    def paste(self, picture, xy):
        big = picture.resize((picture.width * self.SCALE, picture.height * self.SCALE), Image.LANCZOS)
        self.image.alpha_composite(big, self.p(*xy))

    def text(self, xy, text, size, fill, bold=True, font_file=None, anchor="la"):
        fnt = ImageFont.truetype(font_file or SANS_BOLD, round(size * self.SCALE))
        self.draw.text(self.p(*xy), text, font=fnt, fill=fill, anchor=anchor)

    def result(self):
        return self.image.resize(self.size, Image.LANCZOS)


# The fonts whose glyphs end up in the resources, and the name each one's licence is copied
# under: the emoji of the pictures, DejaVu of the bitmap fonts and the drawn words, the
# display face of the titles.
LICENCES = [(EMOJI_LICENCE, "emoji-font-copyright.txt"), (SANS_LICENCE, "dejavu-fonts-copyright.txt"),
            (DISPLAY_LICENCE, "comfortaa-font-copyright.txt")]


def write_art_licences(out_dir):
    """The licences of the fonts the pictures and the bitmap fonts are drawn from, beside the
    resources."""
    folder = os.path.join(out_dir, "licences")
    os.makedirs(folder, exist_ok=True)
    for source, name in LICENCES:
        shutil.copyfile(source, os.path.join(folder, name))
