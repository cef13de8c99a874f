"""Contact sheets: every picture of a group at its real size under its name, for a person
to look over. Long strips show their first cels only, so a sheet stays a sensible size."""
from PIL import Image, ImageDraw

from drawing import font

SHEET_WIDTH = 1600
MAX_CELS_SHOWN = 3
GAP = 8
CAPTION = 14


def shown_part(img, layout):
    if layout.rows > MAX_CELS_SHOWN:
        return img.crop((0, 0, layout.width, layout.cel_height * MAX_CELS_SHOWN)), True
    return img, False


def write_contact_sheet(path, group, pictures):
    fnt = font(11)
    placed = []
    x = y = GAP
    row_h = 0
    top = 30
    for name, img, layout in pictures:
        part, cut = shown_part(img, layout)
        caption = "%s %dx%d" % (name, img.width, img.height)
        if layout.cels > 1:
            caption += " %d cels" % layout.cels + (" (first %d shown)" % MAX_CELS_SHOWN if cut else "")
        w = max(part.width, int(fnt.getlength(caption)))
        if x + w > SHEET_WIDTH and x > GAP:
            x, y = GAP, y + row_h + GAP
            row_h = 0
        placed.append((x, top + y, part, caption))
        x += w + GAP
        row_h = max(row_h, part.height + CAPTION)
    height = top + y + row_h + GAP
    sheet = Image.new("RGBA", (SHEET_WIDTH, height), (200, 200, 200, 255))
    d = ImageDraw.Draw(sheet)
    d.text((GAP, 6), 'Group "%s": %d pictures' % (group, len(pictures)), font=font(16), fill=(0, 0, 0, 255))
    for px, py, part, caption in placed:
        d.text((px, py), caption, font=fnt, fill=(0, 0, 0, 255))
        # A checker behind each picture shows its transparent parts.
        d.rectangle((px, py + CAPTION, px + part.width - 1, py + CAPTION + part.height - 1), fill=(235, 235, 235, 255))
        sheet.alpha_composite(part, (px, py + CAPTION))
    sheet.save(path, optimize=False)
