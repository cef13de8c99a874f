"""The fonts the generator draws its words with."""
from PIL import ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
SANS = FONT_DIR + "DejaVuSans.ttf"
SANS_BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"
# The display face of the titles (Debian's fonts-comfortaa, SIL Open Font License).
DISPLAY = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
DISPLAY_LICENCE = "/usr/share/doc/fonts-comfortaa/copyright"
SANS_LICENCE = "/usr/share/doc/fonts-dejavu-core/copyright"
SANS_CONDENSED_BOLD = FONT_DIR + "DejaVuSansCondensed-Bold.ttf"

_fonts = {}


def font(size, bold=True):
    key = (size, bold)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(SANS_BOLD if bold else SANS, size)
    return _fonts[key]


def display_font(size):
    """The titles' face: for the words of signs and headings drawn into pictures."""
    key = (size, "display")
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(DISPLAY, size)
    return _fonts[key]
