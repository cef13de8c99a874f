"""What the drawn pictures share: the diner palette, emoji glyphs from the colour emoji font
as raw material, and a supersampled canvas for smooth shapes.

The emoji font is a bitmap font of one size (109 px); a glyph is rendered at that size, cut to
what it covers and resampled to the size a picture needs. Its licence is copied beside the
generated resources (write_art_licences)."""
import os
import shutil

from PIL import Image, ImageDraw, ImageFont

from drawing import DISPLAY_LICENCE, SANS_LICENCE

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


class Canvas:
    """A picture drawn at SCALE times its size and reduced at the end, for smooth edges.
    Coordinates given to its methods are in the final picture's pixels."""
    SCALE = 4

    def __init__(self, width, height, fill=CLEAR):
        self.size = (width, height)
        self.image = Image.new("RGBA", (width * self.SCALE, height * self.SCALE), fill)
        self.draw = ImageDraw.Draw(self.image)

    def _xy(self, box):
        return [v * self.SCALE for v in box]

    def ellipse(self, box, fill=None, outline=None, width=1):
        self.draw.ellipse(self._xy(box), fill=fill, outline=outline, width=round(width * self.SCALE))

    def rectangle(self, box, fill=None, outline=None, width=1, radius=0):
        self.draw.rounded_rectangle(self._xy(box), radius=radius * self.SCALE, fill=fill,
                                    outline=outline, width=round(width * self.SCALE))

    def polygon(self, points, fill=None, outline=None, width=1):
        self.draw.polygon([(x * self.SCALE, y * self.SCALE) for x, y in points], fill=fill,
                          outline=outline, width=round(width * self.SCALE))

    def line(self, points, fill=INK, width=1):
        self.draw.line([(x * self.SCALE, y * self.SCALE) for x, y in points], fill=fill,
                       width=round(width * self.SCALE), joint="curve")

    def pieslice(self, box, start, end, fill=None, outline=None, width=1):
        self.draw.pieslice(self._xy(box), start, end, fill=fill, outline=outline,
                           width=round(width * self.SCALE))

    def paste(self, picture, xy):
        """Lays an image (at final scale) over the canvas at xy, upscaled to the canvas."""
        big = picture.resize((picture.width * self.SCALE, picture.height * self.SCALE), Image.LANCZOS)
        self.image.alpha_composite(big, (xy[0] * self.SCALE, xy[1] * self.SCALE))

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
