"""The interface bar: two panels at the board's top corners that the game writes the cash,
the customers left, the goal, the level or round and its time on, and the goal's progress bar.

The game writes its texts at fixed places (x of a text's right end or centre, its baseline):
- normal: the money sign centred on x 21 (baseline 16), the cash ending at x 75 and the customers
  still to serve at x 124 (baseline 17); "Goal" ending at x 29 (baseline 36) beside the
  progress bar at (31, 26), the goal written centred over the bar (baseline 38). Right:
  "Level" centred on x 674 and the level ending at x 727 (baseline 17), the menu button at
  (737, 1).
- challenge: the cash ending at x 78, the round's time left at x 70 (baseline 38); right:
  "Round" centred on 682, the round ending at 732.
- relax: the tips ending at x 68, the customers still to come at x 48 (baseline 38); right:
  "Round" centred on 650, the round ending at 727.
The numbers are in the small font, its digits 11 pixels high. So each panel is a small plate,
whole inside the window, with a light well under each number, a sign for what the
number counts (a customer, a clock) where no word says it, and the goal's trough; the middle
of the top band stays free for the room and its scenery."""
from art import CHROME_DARK, CREAM, INK, RED, RED_DARK, TEAL, TEAL_DARK, Canvas, emoji

PROGRESS = (31, 26, 100, 14)   # x, y, width, height of the goal's bar on the left panel
WELL = (255, 252, 240, 255)
WELL_EDGE = (190, 175, 150, 255)

# Each mode's panel colour, so a player sees at once which game runs.
MODE_COLOURS = {"NORMAL": (RED, RED_DARK), "CHALLENGE": (TEAL, TEAL_DARK), "RELAX": ((120, 185, 90, 255), (70, 125, 50, 255))}


def plate(c, w, h, colour, dark, left):
    """The panel: cream face in a coloured rim with rounded corners, whole inside the
    window: its rim shows along the window's top edge too."""
    radius = 10
    box = (1, 1, w - 2, h - 2) if left else (2, 1, w - 2, h - 2)
    c.rectangle(box, fill=dark, radius=radius)
    inner = (box[0] + 3, box[1] + 3, box[2] - 3, box[3] - 4)
    c.rectangle(inner, fill=colour, radius=radius - 2)
    face = (inner[0] + 4, inner[1] + 4, inner[2] - 4, inner[3] - 4)
    c.rectangle(face, fill=CREAM, radius=radius - 5)
    c.rectangle(box, outline=INK, width=2, radius=radius)


def well(c, box):
    x0, y0, x1, y1 = box
    c.rectangle((x0, y0, x1, y1), fill=WELL, outline=WELL_EDGE, width=1, radius=3)
    c.line([(x0 + 2, y0 + 1), (x1 - 2, y0 + 1)], fill=(220, 205, 180, 255), width=1)


def icon(c, glyph, box):
    x0, y0, x1, y1 = box
    c.paste(emoji(glyph, x1 - x0, y1 - y0), (x0, y0))


def trough(c):
    x, y, w, h = PROGRESS
    c.rectangle((x - 1, y - 1, x + w, y + h), fill=(235, 225, 205, 255), outline=CHROME_DARK, width=1, radius=6)


def draw_left(mode, w, h):
    colour, dark = MODE_COLOURS[mode]
    c = Canvas(w, h)
    plate(c, w, h, colour, dark, True)
    if mode == "NORMAL":
        # The money sign (baseline 16) has a box of its own, inside the rim like the others.
        well(c, (14, 3, 28, 20))        # the money sign, centred on 21
        # FONT_SMALL's digits stand on rows 6 to 16 over a baseline of 17 (27 to 37 over 38):
        # the wells run a row past them each way more below than above, which reads centred.
        well(c, (29, 3, 78, 20))        # cash, ends at 75
        icon(c, "\U0001f464", (83, 4, 99, 20))   # customers still to serve
        well(c, (101, 3, 128, 20))      # their number, ends at 124
        trough(c)
    elif mode == "CHALLENGE":
        well(c, (30, 3, 81, 20))        # cash, ends at 78
        icon(c, "\u23f1\ufe0f", (8, 24, 26, 42))  # the round's clock
        well(c, (30, 24, 73, 41))       # time left, ends at 70
    else:
        well(c, (30, 3, 71, 20))        # tips, end at 68
        well(c, (18, 24, 51, 41))       # customers still to come, end at 48
        icon(c, "\U0001f464", (54, 25, 70, 41))
    return c.result()


def draw_right(mode, w, h):
    """The right panel; its left edge lies at 800 - w on the board."""
    colour, dark = MODE_COLOURS[mode]
    c = Canvas(w, h)
    plate(c, w, h, colour, dark, False)
    x0 = 800 - w

    def bx(x):
        return x - x0
    ends = {"NORMAL": 727, "CHALLENGE": 732, "RELAX": 727}
    well(c, (bx(ends[mode] - 34), 3, bx(ends[mode] + 3), 20))
    return c.result()


def draw_progress(w, h):
    """The goal's bar, full; the game draws as much of it as the cash has earned. Light
    enough that the goal written over it stays readable."""
    c = Canvas(w, h)
    c.rectangle((0, 0, w - 1, h - 1), fill=(120, 200, 90, 255), radius=h // 2 - 1)
    c.rectangle((1, 1, w - 2, h // 2), fill=(185, 235, 150, 255), radius=h // 4)
    c.rectangle((0, 0, w - 1, h - 1), outline=(60, 130, 50, 255), width=1, radius=h // 2 - 1)
    return c.result()


def draw(name, layout):
    part = name[len("IMAGE_INTERFACE_"):]
    if part == "PROGRESS_BAR":
        return draw_progress(layout.width, layout.height)
    mode, side = part.rsplit("_", 1)
    if side == "LEFT":
        return draw_left(mode, layout.width, layout.height)
    return draw_right(mode, layout.width, layout.height)
