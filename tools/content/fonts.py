"""Bitmap fonts: glyph sheets rendered from DejaVu and the descriptor files that cut them."""
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from drawing import DISPLAY, SANS, SANS_BOLD

# Printable Latin-1: what texts and typed player names can hold.
CHARS = [chr(c) for c in list(range(32, 127)) + list(range(160, 256))]
PAD = 2          # room around each glyph for the outline's dilation
SHEET_WIDTH = 512

# id -> (descriptor base name, bold, pixel size, outlined) or ("!ref", target, scale).
# The outlined ones carry the "Outline" and "Shadow" layers the game colours itself.
# Titles, headings and the menu's big buttons are set in the display face (see DISPLAY_FACES).
FONTS = {
    "FONT_TITLE_NOOUTLINE": ("title", True, 26, False),
    "FONT_TITLE": ("title_outline", True, 26, True),
    "FONT_MEDIUM": ("medium", False, 14, False),
    "FONT_MEDIUM_PLUS": ("medium_plus", True, 16, False),
    "FONT_LABEL": ("label", True, 14, False),
    "FONT_SMALL_PLUS": ("small_plus", False, 12, False),
    "FONT_SMALL": ("small", False, 15, False),
    "FONT_TINY": ("tiny", False, 9, False),
    "FONT_NANO": ("nano", True, 8, False),
    "FONT_TITLE_MEDIUM2": ("title_medium", True, 20, False),
    "FONT_MAINMENU_BUTTON": ("mainmenu_button", True, 20, True),
    "FONT_MAINMENU_BUTTON_SMALL": ("!ref", "FONT_MAINMENU_BUTTON", 0.8),
    "FONT_TITLE_MEDIUM": ("!ref", "FONT_TITLE_MEDIUM2", 1.0),
    "FONT_MEDIUM_OUTLINE": ("medium_outline", True, 14, True),
    "FONT_MEDIUM_OUTLINE2": ("!ref", "FONT_MEDIUM_OUTLINE", 1.0),
    "FONT_LABEL_SMALL": ("label_small", True, 11, False),
}


# Pixels taken off a font's declared ascent, its glyphs staying where they were on the
# baseline. DejaVu's ascent leaves room over its accents; at 15 pixels that room pushed the
# small line on the mode screen's card ("Best score") into the score under it, which the
# screen places from the ascent. Trimmed to the capitals' height (11), the digits keep their
# 11 rows and a pixel parts the line from the score's money sign.
ASCENT_TRIM = {"small": 3}

# The descriptors whose glyphs come from the display face rather than from DejaVu.
DISPLAY_FACES = {"title", "title_outline", "title_medium", "mainmenu_button"}


def face_of(base, bold):
    if base in DISPLAY_FACES:
        return DISPLAY
    return SANS_BOLD if bold else SANS


def quote_char(c):
    if c == "'":
        return '"\'"'
    if c == "\\":
        return "'\\\\'"
    return "'" + c + "'"


def render(base, bold, size, outlined, out_dir):
    """Writes <base>_main.png (and <base>_outline.png) and <base>.txt into out_dir."""
    fnt = ImageFont.truetype(face_of(base, bold), size)
    ascent, descent = fnt.getmetrics()
    # Room over the ascent for what rises above the pad (the display face's accented
    # capitals, with their outline), so no glyph spills into the row above; the offsets take
    # it back, so the font's height as loaded is the same as without it.
    rise = max(0, 1 - PAD - min(fnt.getbbox(c)[1] for c in CHARS))
    cell_h = ascent + descent + 2 * PAD + rise
    cells = []  # (char, x, y, w, left, advance)
    x = y = 0
    for c in CHARS:
        advance = int(round(fnt.getlength(c)))
        if advance <= 0:
            # A soft hyphen measures nothing; give it the hyphen's advance so every
            # printable character moves the pen.
            advance = int(round(fnt.getlength("-")))
        bbox = fnt.getbbox(c)
        left = min(0, bbox[0])
        right = max(advance, bbox[2])
        w = right - left + 2 * PAD
        if x + w > SHEET_WIDTH:
            x, y = 0, y + cell_h
        cells.append((c, x, y, w, left, advance))
        x += w
    height = y + cell_h
    main = Image.new("RGBA", (SHEET_WIDTH, height), (255, 255, 255, 0))
    mask = Image.new("L", (SHEET_WIDTH, height), 0)
    d = ImageDraw.Draw(mask)
    for c, cx, cy, w, left, advance in cells:
        d.text((cx + PAD - left, cy + PAD + rise), c, font=fnt, fill=255)
    # White glyphs whose coverage is the alpha: the code colours them per layer.
    main.putalpha(mask)
    main.save(os.path.join(out_dir, base + "_main.png"), optimize=False)
    if outlined:
        outline = Image.new("RGBA", (SHEET_WIDTH, height), (255, 255, 255, 0))
        outline.putalpha(mask.filter(ImageFilter.MaxFilter(2 * PAD - 1)))
        outline.save(os.path.join(out_dir, base + "_outline.png"), optimize=False)
    trim = ASCENT_TRIM.get(base, 0)
    write_descriptor(base, cells, cell_h, ascent - trim, outlined, out_dir, rise + trim)
    return cells


def write_descriptor(base, cells, cell_h, ascent, outlined, out_dir, rise=0):
    chars = " ".join(quote_char(c) for c, *_ in cells)
    widths = " ".join(str(a) for *_, a in cells)
    rects = " ".join("(%d %d %d %d)" % (x, y, w, cell_h) for _, x, y, w, _, _ in cells)
    offsets = " ".join("(%d %d)" % (left - PAD, -PAD - rise) for _, _, _, _, left, _ in cells)
    lines = [
        "Define Chars (%s);" % chars,
        "Define Widths (%s);" % widths,
        "Define Rects (%s);" % rects,
        "Define Offsets (%s);" % offsets,
        "",
    ]

    def layer(name, image, extra):
        lines.extend([
            "CreateLayer %s;" % name,
            "LayerSetImage %s %s;" % (name, image),
            "LayerSetImageMap %s Chars Rects;" % name,
            "LayerSetCharWidths %s Chars Widths;" % name,
            "LayerSetCharOffsets %s Chars Offsets;" % name,
            "LayerSetAscent %s %d;" % (name, ascent),
        ] + extra + [""])

    layer("Main", base + "_main.png", ["LayerSetBaseOrder Main 0;"])
    if outlined:
        layer("Outline", base + "_outline.png",
              ["LayerSetColorMult Outline (0 0 0 1);", "LayerSetBaseOrder Outline -1;"])
        layer("Shadow", base + "_main.png",
              ["LayerSetOffset Shadow (2 2);", "LayerSetColorMult Shadow (0 0 0 0.6);",
               "LayerSetBaseOrder Shadow -2;"])
    with open(os.path.join(out_dir, base + ".txt"), "wb") as f:
        f.write("\n".join(lines).encode("latin-1"))


def write_fonts(out_dir):
    """Renders every distinct font once; returns id -> manifest attributes."""
    os.makedirs(out_dir, exist_ok=True)
    entries = {}
    for name, entry in FONTS.items():
        if entry[0] == "!ref":
            attrs = {"path": "!ref:" + entry[1]}
            if entry[2] != 1.0:
                attrs["scale"] = "%g" % entry[2]
            entries[name] = attrs
            continue
        base, bold, size, outlined = entry
        render(base, bold, size, outlined, out_dir)
        entries[name] = {"path": "fonts/%s.txt" % base}
    return entries
