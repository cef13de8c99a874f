"""Drawing helpers shared by the picture styles: fonts for labels, fitted text, colours."""
import colorsys
import zlib

from PIL import ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
SANS = FONT_DIR + "DejaVuSans.ttf"
SANS_BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"

_fonts = {}


def font(size, bold=True):
    key = (size, bold)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(SANS_BOLD if bold else SANS, size)
    return _fonts[key]


def stable_hash(text):
    return zlib.crc32(text.encode("ascii"))


def family_hue(name):
    """A hue per family, so a person can tell kinds of pictures apart at a glance."""
    families = [("IMAGE_FOOD_", 0.07), ("IMAGE_CUSTOMER", None), ("IMAGE_MAP_", 0.33),
                ("IMAGE_STORY", 0.78), ("IMAGE_TROPHY_", 0.13), ("IMAGE_FAME_", 0.13),
                ("IMAGE_DIALOG_", 0.6), ("IMAGE_LS_", 0.55), ("IMAGE_MM_", 0.62),
                ("IMAGE_MODE_", 0.5), ("IMAGE_HELP_", 0.45), ("IMAGE_INTERFACE_", 0.58)]
    for prefix, hue in families:
        if name.startswith(prefix):
            if hue is None:
                return (stable_hash(name) % 360) / 360.0
            return hue + ((stable_hash(name) % 40) - 20) / 1000.0
    return None  # machines and the rest: steel grey with a tinted band


def rgb(hue, sat, val, alpha=255):
    r, g, b = colorsys.hsv_to_rgb(hue % 1.0, sat, val)
    return (int(r * 255), int(g * 255), int(b * 255), alpha)


def base_colour(name, val=0.8):
    hue = family_hue(name)
    if hue is None:
        return rgb((stable_hash(name) % 360) / 360.0, 0.12, val * 0.9)
    return rgb(hue, 0.55, val)


def label_of(name):
    return name[len("IMAGE_"):] if name.startswith("IMAGE_") else name


def wrap(text, fnt, width):
    """Greedy wrap at '_' (and at spaces); None when a single word is too wide."""
    words = []
    for part in text.split(" "):
        pieces = part.split("_")
        words.extend(p + ("_" if i < len(pieces) - 1 else "") for i, p in enumerate(pieces))
    lines, current = [], ""
    for word in words:
        trial = current + word if current.endswith("_") or not current else current + " " + word
        if fnt.getlength(trial) <= width:
            current = trial
            continue
        if not current or fnt.getlength(word) > width:
            return None
        lines.append(current)
        current = word
    if current:
        lines.append(current)
    return lines


def fit_text(text, width, height, max_size=28, min_size=6):
    """The largest label size whose wrapped lines fit the box: (font, lines, line height)."""
    for size in range(max_size, min_size - 1, -1):
        fnt = font(size)
        lines = wrap(text, fnt, width)
        if lines is None:
            continue
        ascent, descent = fnt.getmetrics()
        line_height = ascent + descent
        if line_height * len(lines) <= height:
            return fnt, lines, line_height
    return None


def draw_label(draw, box, text, fill=(0, 0, 0, 255), max_size=28):
    """Draws text fitted and centred in box (x0, y0, x1, y1); False when nothing fits."""
    x0, y0, x1, y1 = box
    fitted = fit_text(text, x1 - x0 - 2, y1 - y0, max_size)
    if fitted is None:
        return False
    fnt, lines, line_height = fitted
    top = y0 + (y1 - y0 - line_height * len(lines)) // 2
    for i, line in enumerate(lines):
        w = fnt.getlength(line)
        draw.text((x0 + (x1 - x0 - w) / 2, top + i * line_height), line, font=fnt, fill=fill)
    return True
