"""The story's captions over its panels: where the story screen writes each one, and the dark
band each panel lays under them so the words stand out."""
import math
import os
from xml.etree import ElementTree

from PIL import Image, ImageDraw, ImageFont

from art import CLEAR
from catalogue import CONTENT_DIR
from contrast import READABLE, contrast
from fonts import FONTS, PAD, face_of
from pictures.story_kit import H, W

# The story screen writes each panel's captions in its medium font, 10 px in from the sides,
# at the top (or, with valign="1", 15 px above the bottom) of the picture, in white unless the
# story gives a colour; a tinted caption sits on a bubble of its own. Under every caption the
# panel lays a calm dark band, so the words stand out 4.5 : 1 or better against all the
# picture leaves behind them.
STORY_FILE = os.path.join(CONTENT_DIR, "properties", "story.xml")
CAPTION_FONT = "FONT_MEDIUM"
CAPTION_CONTRAST = READABLE
BAND_INK = (12, 12, 30)
BAND_FADE = 8


def _caption_font():
    """The caption font's face, and its line height as the game loads it: a glyph cell less
    its top pad."""
    base, bold, size, _ = FONTS[CAPTION_FONT]
    fnt = ImageFont.truetype(face_of(base, bold), size)
    return fnt, sum(fnt.getmetrics()) + PAD


def _text_width(fnt, text):
    # The bitmap font moves the pen by each glyph's rounded advance.
    return sum(int(round(fnt.getlength(ch))) for ch in text)


def wrapped_lines(fnt, text, width):
    lines, line = [], ""
    for word in text.split():
        trial = word if not line else line + " " + word
        if line and _text_width(fnt, trial) > width:
            lines.append(line)
            line = word
        else:
            line = trial
    return lines + ([line] if line else [])


def story_captions():
    """picture name -> [(box, colour)] of the untinted captions the story writes over it, box
    being (left, top, right, bottom) of the text in the picture."""
    with open(STORY_FILE, encoding="utf-8") as f:
        root = ElementTree.fromstring("<All>" + f.read() + "</All>")
    fnt, line_height = _caption_font()
    found = {}
    for panel in root.iter("Panel"):
        name = panel.get("image", "")
        # The panel's own text is its first caption, set by the panel's attributes (its tint too).
        captions = [(panel.attrib, panel.text or "")] + [(t.attrib, t.text or "") for t in panel.findall("Text")]
        for attrs, text in captions:
            text = " ".join(text.split())
            if not text or attrs.get("tint") in ("1", "true") or attrs.get("type", "").lower() == "bubble":
                continue
            x, y = int(attrs.get("x", 0)), int(attrs.get("y", 0))
            left = x if x else 10
            width = int(attrs.get("width", 0)) or (W - 10 - left)
            height = len(wrapped_lines(fnt, text, width)) * line_height
            top = y
            if attrs.get("valign") == "1":
                top = H - height - y - 15
            colour = int(attrs.get("color", "0"), 0) or 0xFFFFFF
            rgb = ((colour >> 16) & 255, (colour >> 8) & 255, colour & 255)
            found.setdefault(name, []).append(((left, top, left + width, top + height), rgb))
    return found


def _darkest_needed(img, box, colour):
    """The lowest band strength (0-1) at which every pixel behind box gives the caption's
    colour its contrast."""
    behind = set(img.crop(box).convert("RGB").getdata())
    for step in range(0, 101, 5):
        a = step / 100.0
        if all(contrast(colour, tuple(v * (1 - a) + ink * a for v, ink in zip(px, BAND_INK))) >= CAPTION_CONTRAST
               for px in behind):
            return a
    raise ValueError("no band gives a caption of colour %r its contrast" % (colour,))


def _margin(box):
    """The text's box with its shadow, 2 px down and right, and a little room around."""
    left, top, right, bottom = box
    return (max(0, left - 3), max(0, top - 3), min(W, right + 5), min(H, bottom + 6))


def caption_bands(img, captions):
    """Darkens a band across the picture under the captions (one band for those that
    overlap), just as much as their words need and never less than a calm tone, fading out
    above and below."""
    img = img.convert("RGBA")
    groups = []
    for box, colour in sorted(set(captions)):
        box = _margin(box)
        if groups and box[1] <= groups[-1][0][3]:
            (l0, t0, r0, b0), colours = groups[-1]
            groups[-1] = ((min(l0, box[0]), t0, max(r0, box[2]), max(b0, box[3])), colours | {colour})
        else:
            groups.append((box, {colour}))
    for box, colours in groups:
        strength = max([0.45] + [_darkest_needed(img, box, colour) for colour in colours])
        band = Image.new("RGBA", img.size, CLEAR)
        d = ImageDraw.Draw(band)
        for yy in range(max(0, box[1] - BAND_FADE), min(H, box[3] + BAND_FADE)):
            edge = min(yy - (box[1] - BAND_FADE), box[3] + BAND_FADE - 1 - yy)
            a = strength * min(1.0, (edge + 1) / (BAND_FADE + 1))
            d.line((0, yy, W, yy), fill=BAND_INK + (int(math.ceil(a * 255)),))
        img.alpha_composite(band)
        behind = set(img.crop(box).convert("RGB").getdata())
        for colour in colours:
            worst = min(contrast(colour, px) for px in behind)
            if worst < CAPTION_CONTRAST:
                raise ValueError("a caption over a story picture reaches only %.2f : 1" % worst)
    return img
