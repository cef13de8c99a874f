"""The room of each stage (the diner the board is drawn over) and the scenery that moves in its
top band: drifting clouds, and boats sailing past a window frame.

A room is 800 x 600: the wall with its windows and the diner's sign above, a tiled splash-back
behind the machines, the counter whose front edge is the line the customers stand on, and the
dining room's floor in front of it, where the customers are drawn. The top band (the first 80
rows) stays plain, as the interface bar and the scenery lie over it."""
import functools
import json
import os

from art import (CHROME, CHROME_DARK, CLEAR, CREAM, INK, MUSTARD, RED, TEAL, TEAL_DARK, WHITE, WOOD, Canvas, emoji, mix,
                 shade)
from drawing import display_font
from pictures.board_surfaces import draw_shelf, draw_worktop, shelves
from tables import load_strings

COUNTER_Y = 460
ROOM_SIZE = (800, 600)
ROOM_SCALE = 2


def lighter(c, f=0.35):
    return mix(c, WHITE, f)


# What sets one diner apart from the next: its colours, the wall's pattern, what its windows
# look out on and a few things on the wall; its sign carries the diner's name from the string
# table. Stages beyond the list (none today) reuse them in turn.
THEMES = [
    dict(wall=CREAM, trim=RED, pattern="stripe", tiles=(WHITE, (230, 70, 70, 255)),
         counter=RED, floor=((250, 250, 245, 255), (95, 95, 105, 255)), view="street", sky=(140, 205, 250, 255),
         decor=("\u2600\ufe0f", "\u2615"), sign=MUSTARD),
    dict(wall=(235, 240, 245, 255), trim=(30, 60, 120, 255), pattern="planks_h",
         tiles=(WHITE, (70, 130, 200, 255)), counter=(30, 60, 120, 255),
         floor=((235, 225, 200, 255), (120, 85, 55, 255)), view="sea", sky=(150, 210, 245, 255),
         decor=("\u2693", "\U0001f41f"), sign=WHITE, boats=True),
    dict(wall=(180, 110, 70, 255), trim=(120, 60, 35, 255), pattern="planks_h",
         tiles=((240, 220, 180, 255), (170, 60, 40, 255)), counter=(120, 60, 35, 255),
         floor=((210, 170, 120, 255), (160, 115, 75, 255)), view="desert", sky=(250, 200, 140, 255),
         decor=("\U0001f335", "\U0001f920"), sign=MUSTARD),
    dict(wall=(120, 200, 195, 255), trim=TEAL_DARK, pattern="bricks",
         tiles=(WHITE, TEAL), counter=TEAL_DARK, floor=((245, 245, 240, 255), (30, 110, 110, 255)),
         view="city", sky=(175, 215, 245, 255), decor=("\U0001f695", "\U0001f5fd"), sign=RED),
    dict(wall=(250, 235, 235, 255), trim=RED, pattern="stripe",
         tiles=((255, 245, 220, 255), MUSTARD), counter=RED, floor=((250, 240, 200, 255), (200, 50, 50, 255)),
         view="park", sky=(170, 210, 240, 255), decor=("\U0001f3aa", "\U0001f37f"), sign=MUSTARD),
    dict(wall=(200, 225, 170, 255), trim=(60, 120, 70, 255), pattern="planks_v",
         tiles=((245, 250, 235, 255), (90, 160, 100, 255)), counter=(60, 120, 70, 255),
         floor=((240, 235, 220, 255), (90, 140, 90, 255)), view="night", sky=(25, 30, 70, 255),
         decor=("\u26be", "\U0001f3c6"), sign=CREAM),
    dict(wall=(240, 200, 150, 255), trim=(170, 70, 30, 255), pattern="logs",
         tiles=((250, 235, 210, 255), (60, 170, 165, 255)), counter=WOOD,
         floor=((240, 220, 170, 255), (200, 160, 100, 255)), view="sea", sky=(150, 215, 245, 255),
         decor=("\U0001f334", "\U0001f379"), sign=CREAM),
    dict(wall=(160, 40, 40, 255), trim=(200, 160, 60, 255), pattern="diamonds",
         tiles=((250, 235, 200, 255), (180, 50, 45, 255)), counter=(90, 30, 30, 255),
         floor=((60, 30, 30, 255), (200, 160, 60, 255)), view="mountains", sky=(185, 215, 240, 255),
         decor=("\U0001f3ee", "\U0001f38b"), sign=CREAM),
]

WALL_BOTTOM = 270       # where the splash-back begins
COUNTER_TOP = 440       # the counter's worktop, its front edge at COUNTER_Y
# One window, at the right between the drink machines above the belt (to x 611) and the tip
# meter (from x 732), its frame under the interface bar's right plate (to y 32) and its sill
# above the belt and what rides it (from y 146): the left of the wall is the belt robot's, and
# the ovens stand there. It reaches up into the band the clouds drift in (the first 80 rows),
# so where they drift they show through its glass, and nowhere else.
WINDOWS = [(628, 44, 716, 130)]
# The sign hangs high on the wall, between the interface bar's left plate (to x 140) and the
# trash can, which every kitchen stands at (386, 69) and which reaches up to y 35 from x 360,
# above the work table (from y 48).
SIGN = (146, 6, 352, 46)
# The two framed pictures hang in the strip of wall under the belt (whose picture reaches
# y 221) and right of the recycler pipe, above the machines of the counter row (from y 268);
# left, top, right, bottom (the fit check keeps the stations off them).
DECOR_SIZE = 34
WALL_PICTURES = [(x, y, x + DECOR_SIZE, y + DECOR_SIZE) for x, y in ((262, 224), (404, 224))]


def room_canvas(fill):
    """A canvas for a whole room, at twice its size: smooth edges at little cost over 800 x 600."""
    return Canvas(ROOM_SIZE[0], ROOM_SIZE[1], fill, scale=ROOM_SCALE)


def draw_wall(r, t, top):
    wall = t["wall"]
    r.rectangle((0, top, 800, WALL_BOTTOM), fill=wall)
    p = t["pattern"]
    if p == "stripe":
        for x in range(0, 800, 40):
            r.rectangle((x, top, x + 20, WALL_BOTTOM), fill=mix(wall, WHITE, 0.25))
    elif p == "planks_h":
        for y in range(top + 22, WALL_BOTTOM, 22):
            r.line([(0, y), (800, y)], fill=shade(wall, 0.85), width=2)
    elif p == "planks_v":
        for x in range(0, 800, 34):
            r.line([(x, top), (x, WALL_BOTTOM)], fill=shade(wall, 0.85), width=2)
    elif p == "bricks":
        for row, y in enumerate(range(top, WALL_BOTTOM, 18)):
            for x in range(-30 if row % 2 else 0, 800, 60):
                r.rectangle((x + 1, y + 1, x + 59, y + 17), fill=mix(wall, (200, 90, 70, 255), 0.25 + 0.1 * ((x // 60 + row) % 2)))
    elif p == "logs":
        for y in range(top, WALL_BOTTOM, 26):
            r.rectangle((-10, y + 1, 810, y + 25), fill=mix(wall, WOOD, 0.4), outline=shade(wall, 0.7), width=1, radius=12)
    elif p == "diamonds":
        for y in range(top, WALL_BOTTOM + 40, 40):
            for x in range(0, 840, 40):
                r.polygon([(x, y - 14), (x + 10, y), (x, y + 14), (x - 10, y)], fill=mix(wall, t["trim"], 0.25))
    # The rail between the wall and the splash-back.
    r.rectangle((0, WALL_BOTTOM - 10, 800, WALL_BOTTOM), fill=t["trim"])
    r.line([(0, WALL_BOTTOM - 10), (800, WALL_BOTTOM - 10)], fill=lighter(t["trim"], 0.4), width=2)


def night_of(t):
    """Whether a window looks out at night: at dinner (t["night"]), or, where no meal is given,
    in the room of the night view."""
    return t.get("night", t["view"] == "night")


def draw_night_sky(r, t, box):
    """Stars and a moon over a view seen at dinner."""
    x0, y0, x1, y1 = box
    w = x1 - x0
    for k in range(9):
        sx, sy = x0 + (k * 37) % w, y0 + 6 + (k * 23) % 40
        r.rectangle((sx, sy, sx + 2, sy + 2), fill=WHITE)
    r.ellipse((x0 + w - 42, y0 + 8, x0 + w - 18, y0 + 32), fill=(250, 245, 210, 255))


def draw_view(r, t, box):
    """What a window looks out on, by day or (night_of) at night: the sun by day, the moon and
    stars at night."""
    x0, y0, x1, y1 = box
    sky = t["sky"]
    r.rectangle(box, fill=sky)
    w, h = x1 - x0, y1 - y0
    horizon = y0 + int(h * 0.62)
    v = t["view"]
    night = night_of(t)
    if night:
        draw_night_sky(r, t, box)
    sun = None if night else MUSTARD
    if v == "street":
        if sun:
            r.ellipse((x0 + w - 50, y0 + 8, x0 + w - 20, y0 + 38), fill=sun)
        for k, bx in enumerate(range(x0 - 10, x1, 38)):
            bh = 35 + (k * 17) % 30
            r.rectangle((bx, horizon - bh, bx + 32, horizon), fill=mix((200, 120, 100, 255), sky, 0.3))
        r.rectangle((x0, horizon, x1, y1), fill=(120, 120, 125, 255))
        r.line([(x0, horizon + 20), (x1, horizon + 20)], fill=WHITE, width=2)
    elif v == "sea":
        r.rectangle((x0, horizon - 10, x1, y1), fill=(40, 110, 180, 255))
        for k in range(4):
            yy = horizon + 4 + k * 10
            r.line([(x0 + 10 + k * 15, yy), (x0 + 40 + k * 15, yy)], fill=lighter((40, 110, 180, 255), 0.5), width=2)
        if sun:
            r.ellipse((x0 + 15, y0 + 10, x0 + 45, y0 + 40), fill=sun)
    elif v == "park":
        r.rectangle((x0, horizon, x1, y1), fill=(120, 170, 80, 255))
        for k, tx in enumerate(range(x0 + 10, x1, 45)):
            col = [(220, 100, 30, 255), (240, 170, 40, 255), (200, 60, 40, 255)][k % 3]
            r.rectangle((tx + 14, horizon - 25, tx + 20, horizon + 5), fill=(110, 70, 40, 255))
            r.ellipse((tx, horizon - 60, tx + 34, horizon - 18), fill=col)
    elif v == "desert":
        if sun:
            r.ellipse((x0 + w // 2 - 22, horizon - 28, x0 + w // 2 + 22, horizon + 16), fill=(250, 150, 60, 255))
        r.rectangle((x0, horizon, x1, y1), fill=(225, 170, 100, 255))
        r.polygon([(x0, horizon), (x0 + 40, horizon - 35), (x0 + 70, horizon - 35), (x0 + 100, horizon)],
               fill=(190, 110, 70, 255))
        r.line([(x0, y1 - 12), (x1, y1 - 22)], fill=(120, 110, 100, 255), width=6)
    elif v == "city":
        for k, bx in enumerate(range(x0 - 5, x1, 26)):
            bh = 40 + (k * 29) % 45
            r.rectangle((bx, horizon - bh + 15, bx + 22, y1), fill=mix((90, 110, 140, 255), sky, 0.2 * (k % 2)))
            for wy in range(horizon - bh + 22, y1 - 4, 10):
                r.rectangle((bx + 5, wy, bx + 9, wy + 4), fill=(250, 240, 170, 255))
                r.rectangle((bx + 13, wy, bx + 17, wy + 4), fill=(250, 240, 170, 255))
    elif v == "lake":
        r.polygon([(x0, horizon), (x0 + 50, horizon - 40), (x0 + 100, horizon)], fill=(120, 160, 120, 255))
        r.polygon([(x0 + 60, horizon), (x0 + 110, horizon - 30), (x1, horizon)], fill=(90, 140, 100, 255))
        r.rectangle((x0, horizon, x1, y1), fill=(70, 150, 200, 255))
        r.line([(x0 + 20, horizon + 15), (x0 + 60, horizon + 15)], fill=lighter((70, 150, 200, 255), 0.5), width=2)
    elif v == "mountains":
        r.polygon([(x0 - 20, horizon + 10), (x0 + 45, y0 + 25), (x0 + 110, horizon + 10)], fill=(110, 120, 150, 255))
        r.polygon([(x0 + 30, y0 + 45), (x0 + 45, y0 + 25), (x0 + 60, y0 + 45)], fill=WHITE)
        r.polygon([(x0 + 60, horizon + 10), (x0 + 115, y0 + 40), (x1 + 20, horizon + 10)], fill=(90, 100, 130, 255))
        r.rectangle((x0, horizon + 8, x1, y1), fill=(240, 245, 250, 255))
        for tx in range(x0 + 8, x1, 30):
            r.polygon([(tx, horizon + 30), (tx + 10, horizon), (tx + 20, horizon + 30)], fill=(40, 100, 60, 255))
    elif v == "night":
        # The ballpark's town: dark with its windows lit at night, in the sky's haze by day.
        block = (35, 35, 60, 255) if night else mix((70, 80, 110, 255), sky, 0.3)
        for k, bx in enumerate(range(x0 - 5, x1, 24)):
            bh = 45 + (k * 31) % 40
            r.rectangle((bx, y1 - bh, bx + 21, y1), fill=block)
            for wy in range(y1 - bh + 6, y1 - 4, 9):
                if (wy + bx) % 3:
                    r.rectangle((bx + 5, wy, bx + 8, wy + 3), fill=(250, 220, 120, 255) if night else (200, 220, 240, 255))


def clipped_view(r, t, box):
    """The view drawn apart and laid into the room, so nothing of it spills past the glass."""
    view = room_canvas(CLEAR)
    draw_view(view, t, box)
    cut = [v * ROOM_SCALE for v in box]
    r.image.alpha_composite(view.image.crop(cut), (cut[0], cut[1]))


def draw_window(r, t, box):
    clipped_view(r, t, box)
    draw_window_frame(r, t, box)


def draw_window_frame(r, t, box):
    """A window's frame, bar, glint and sill round its glass (box)."""
    x0, y0, x1, y1 = box
    frame = t["trim"]
    r.rectangle((x0 - 6, y0 - 6, x1 + 6, y1 + 6), outline=frame, width=8, radius=6)
    r.rectangle((x0 - 6, y0 - 6, x1 + 6, y1 + 6), outline=INK, width=2, radius=6)
    mid = (x0 + x1) // 2
    r.line([(mid, y0), (mid, y1)], fill=frame, width=5)
    # A glint on the glass, and the sill.
    r.line([(x0 + 10, y0 + 30), (x0 + 30, y0 + 10)], fill=(255, 255, 255, 160), width=3)
    r.rectangle((x0 - 12, y1 + 4, x1 + 12, y1 + 14), fill=lighter(frame, 0.2), outline=INK, width=2, radius=3)


def draw_sign(r, t):
    x0, y0, x1, y1 = SIGN
    dark = t["view"] == "night"
    board = (40, 30, 50, 255) if dark else t["sign"]
    r.rectangle((x0, y0, x1, y1), fill=board, outline=INK, width=3, radius=12)
    r.rectangle((x0 + 6, y0 + 6, x1 - 6, y1 - 6), outline=t["trim"], width=2, radius=8)
    words = diner_name(t["stage"])
    size = 26
    while display_font(size * ROOM_SCALE).getlength(words) > (x1 - x0 - 30) * ROOM_SCALE:
        size -= 1
    ink = (255, 220, 120, 255) if dark else (t["trim"] if t["sign"] != t["trim"] else INK)
    r.text(((x0 + x1) / 2, (y0 + y1) / 2 + 1), words, size, ink, outline=WHITE if not dark else (120, 60, 20, 255),
           stroke=2, face=display_font)
    # Two chains it hangs from.
    for lx in (x0 + 40, x1 - 40):
        r.line([(lx, 0), (lx, y0)], fill=CHROME_DARK, width=3)


def draw_splash(r, t):
    a, b = t["tiles"]
    size = 34
    for row, y in enumerate(range(WALL_BOTTOM, COUNTER_TOP, size)):
        for col, x in enumerate(range(0, 800, size)):
            r.rectangle((x, y, x + size, y + size), fill=a if (row + col) % 2 == 0 else mix(a, b, 0.22))
    for y in range(WALL_BOTTOM, COUNTER_TOP, size):
        r.line([(0, y), (800, y)], fill=mix(a, INK, 0.15), width=1)
    for x in range(0, 800, size):
        r.line([(x, WALL_BOTTOM), (x, COUNTER_TOP)], fill=mix(a, INK, 0.15), width=1)
    # A coloured band along the tiles, the diner's colour.
    r.rectangle((0, WALL_BOTTOM + size + 10, 800, WALL_BOTTOM + size + 20), fill=b)


def draw_counter(r, t):
    c = t["counter"]
    # The worktop, deep from the tiles to the customers' line: the machines stand on its back.
    draw_worktop(r, t, COUNTER_TOP)
    r.rectangle((0, COUNTER_TOP, 800, COUNTER_Y), fill=lighter(CHROME, 0.3))
    r.rectangle((0, COUNTER_TOP, 800, COUNTER_TOP + 4), fill=WHITE)
    r.rectangle((0, COUNTER_Y - 4, 800, COUNTER_Y + 2), fill=CHROME_DARK)
    r.line([(0, COUNTER_Y + 2), (800, COUNTER_Y + 2)], fill=INK, width=2)
    # The counter's front, in the diner's colour with a chrome stripe.
    r.rectangle((0, COUNTER_Y + 3, 800, COUNTER_Y + 48), fill=c)
    r.rectangle((0, COUNTER_Y + 20, 800, COUNTER_Y + 27), fill=CHROME)
    r.line([(0, COUNTER_Y + 20), (800, COUNTER_Y + 20)], fill=shade(c, 0.6), width=1)
    r.line([(0, COUNTER_Y + 48), (800, COUNTER_Y + 48)], fill=INK, width=2)


def draw_floor(r, t):
    a, b = t["floor"]
    top = COUNTER_Y + 49
    r.rectangle((0, top, 800, 600), fill=a)
    size = 30
    for row, y in enumerate(range(top, 600, size)):
        for col, x in enumerate(range(0, 800, size)):
            if (row + col) % 2:
                r.rectangle((x, y, x + size, y + size), fill=mix(b, a, 0.35))
    # Stools along the counter, under the customers.
    for left, seat_top, right, _ in stools():
        x = (left + right) // 2
        r.rectangle((left, seat_top, right, seat_top + 10), fill=t["trim"], outline=INK, width=2, radius=5)
        r.rectangle((x - 4, seat_top + 10, x + 4, 600), fill=CHROME, outline=INK, width=1)


# Where the customers stand: at three seats (and one or two) and at four, the middles of their
# pictures as the game draws them (the seats less some 112 px; at four, the seats less some 66,
# each under his own bubble). One stool serves the first customer of either count.
STOOL_XS = (60, 254, 309, 454, 568, 650)
STOOL_HALF = 22
# The seats low, near the window's bottom: the customers stand in front of them, their heads
# (at four seats just under the bubbles) well above every seat.
STOOL_TOP = 575


def stools():
    """The stools' seats as (left, top, right, bottom) on the board, their legs below."""
    return [(x - STOOL_HALF, STOOL_TOP, x + STOOL_HALF, STOOL_TOP + 10) for x in STOOL_XS]


def draw_decor(r, t):
    """Two pictures hung on the wall under the belt."""
    for (x, y, right, bottom), glyph in zip(WALL_PICTURES, t["decor"]):
        r.rectangle((x, y, right, bottom), fill=lighter(t["trim"], 0.7), outline=INK, width=2.5, radius=3)
        r.paste(emoji(glyph, right - x - 8, bottom - y - 8), (x + 4, y + 4))


@functools.lru_cache(maxsize=None)
def string_texts():
    """The string table's texts by name, read once for all the rooms."""
    return {name: text for name, _, text, _ in load_strings()}


def diner_name(stage):
    """The name the game gives the diner of a stage (1-8), the string DINER_<stage>."""
    return string_texts()["DINER_%d" % stage]


# The meal a kitchen is played at, by its layout's name (Layout_Stage2_Dinner.xml: dinner), as
# the level screens number them: 1 breakfast, 2 lunch, 3 dinner.
MEALS = (("Breakfast", "1"), ("Lunch", "2"), ("Dinner", "3"))


def layout_meal(layout):
    return next((key for word, key in MEALS if word in layout), None)


def meal_light(t, meal):
    """The theme t with its windows' view in the light of a meal (its key), as the level's
    intro and results show that diner's windows."""
    from pictures.results import meal_sky
    return dict(t, sky=meal_sky(t, meal), night=meal == "3")


def draw_room(name, index, layouts=(), sky=None, meal=None):
    t = dict(THEMES[index % len(THEMES)], stage=index % len(THEMES) + 1)
    if meal is not None:
        t = meal_light(t, meal)
    if sky is not None:
        t["sky"] = sky
    r = room_canvas(t["wall"])
    draw_wall(r, t, 0)
    for box in drawn_windows(index):
        draw_window(r, t, box)
    draw_sign(r, t)
    draw_decor(r, t)
    draw_splash(r, t)
    draw_counter(r, t)
    for left, right, foot in shelves(layouts):
        draw_shelf(r, t, left, right, foot)
    draw_floor(r, t)
    return r.result()


# The rows of a room over which the game's drifting scenery passes (clouds are 78 high).
FRONT_ROWS = 80
# Two skies far apart, to tell the sky from what stands in front of it.
PROBE_SKIES = ((0, 0, 0, 255), (255, 255, 255, 255))


def draw_front(name, index, layouts=()):
    """What of the room's top rows stands in front of its sky: the room there, transparent
    where the sky (or a window's glass) shows. The game draws it over the drifting scenery, so
    a cloud passes behind the sign and the wall and shows only where the sky does. The sky is
    told by drawing the room under two skies: a pixel that changes with the sky is (partly)
    sky, by as much as it changes."""
    from PIL import Image, ImageChops
    box = (0, 0, ROOM_SIZE[0], FRONT_ROWS)
    dark, light = (draw_room(name, index, layouts, sky).crop(box).convert("RGB") for sky in PROBE_SKIES)
    r, g, b = ImageChops.subtract(light, dark).split()
    seen = ImageChops.invert(ImageChops.lighter(r, ImageChops.lighter(g, b)))
    # Under the black sky a pixel is its front's colour times how much of it is seen: the
    # premultiplied form, which Pillow turns back into plain colour and alpha.
    return Image.merge("RGBa", dark.split() + (seen,)).convert("RGBA")


def front_file_name(picture):
    """The front layer beside a room picture: room_stage3.png's is room_stage3_front.png."""
    return os.path.splitext(picture)[0] + "_front.png"


def drawn_windows(index):
    """The windows a room's wall has (the boats sail past the first, its frame drawn again
    over them by the scenery)."""
    return THEMES[index % len(THEMES)].get("windows", WINDOWS)


def as_rect(box):
    left, top, right, bottom = box
    return [left, top, right - left, bottom - top]


def room_parts(name, index, layouts=()):
    """What a room picture shows where, as rectangles (x, y, width, height) on the board (and the
    diner's name its sign reads): the sign, the framed wall pictures, the windows (frame and sill
    included), the shelves and the stools' seats. Written beside the picture, so the checks read
    the room as it was drawn."""
    windows = [window_frame_box(box) for box in drawn_windows(index)]
    return {
        "picture": name,
        "diner": diner_name(index % len(THEMES) + 1),
        "size": list(ROOM_SIZE),
        "sign": as_rect(SIGN),
        "wall pictures": [as_rect(box) for box in WALL_PICTURES],
        "windows": [as_rect(box) for box in windows],
        "shelves": [as_rect((left, foot - 12, right, foot + 10)) for left, right, foot in shelves(layouts)],
        "stools": [as_rect(box) for box in stools()],
    }


def parts_file_name(picture):
    """The file beside a room picture that tells its parts: room_stage1.png's is room_stage1.json."""
    return os.path.splitext(picture)[0] + ".json"


def kitchen_file_name(picture, layout):
    """The room drawn for one kitchen: room_stage1.png with Layout_Stage1_Lunch.xml is
    room_stage1.Layout_Stage1_Lunch.png."""
    stem, ext = os.path.splitext(picture)
    return "%s.%s%s" % (stem, os.path.splitext(layout)[0], ext)


def write_rooms(out_dir, rooms):
    """Draws each room, with the shelves its kitchen layouts (room name to layout files) need,
    and writes its parts and its front layer beside it; and the room once more for each of
    those kitchens, with the shelves of that kitchen alone, which the game shows when it plays
    that kitchen there (so no shelf stands empty for a machine another kitchen has)."""
    folder = os.path.join(out_dir, "images", "diners")
    os.makedirs(folder, exist_ok=True)
    for k, name in enumerate(sorted(rooms)):
        path = os.path.join(folder, name)
        if os.path.exists(path):
            raise ValueError("%s is drawn twice" % path)
        index = stage_index(name, k)
        draw_room(name, index, rooms[name]).convert("RGB").save(path, optimize=False)
        draw_front(name, index, rooms[name]).save(os.path.join(folder, front_file_name(name)), optimize=False)
        for layout in sorted(set(rooms[name])):
            draw_room(name, index, [layout], meal=layout_meal(layout)).convert("RGB").save(os.path.join(folder, kitchen_file_name(name, layout)),
                                                                 optimize=False)
        with open(os.path.join(folder, parts_file_name(name)), "w", encoding="utf-8") as f:
            parts = room_parts(name, index, rooms[name])
            f.write("{\n%s\n}\n" % ",\n".join(" %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in sorted(parts.items())))


def stage_index(name, fallback):
    """The stage a room belongs to, by the number in its name (room_stage3 is the third)."""
    digits = "".join(c for c in os.path.splitext(name)[0] if c.isdigit())
    return int(digits) - 1 if digits else fallback


def window_frame_box(box):
    """The rectangle a window's frame and sill take round its glass (box)."""
    x0, y0, x1, y1 = box
    return (x0 - 12, y0 - 6, x1 + 12, y1 + 14)


# Scenery over the room. A name with "cloud" is a drifting cloud (in the room's top band),
# "frame" the frame of the boats' room's window, drawn again over the boats that sail past its
# glass (the game lays it at the window's frame, (616, 38), and sails the boats in its water
# below the horizon), anything else a boat.
SCENERY_SIZES = {"cloud": (200, 78), "frame": tuple(v - u for u, v in zip(window_frame_box(WINDOWS[0])[:2],
                                                                         window_frame_box(WINDOWS[0])[2:])),
                 "boat": (80, 84)}


def scenery_kind(name):
    for kind in ("cloud", "frame"):
        if kind in name:
            return kind
    return "boat"


def draw_cloud(w, h, variant):
    c = Canvas(w, h)
    puffs = [(10, 40, 80, 76), (45, 14, 125, 74), (100, 26, 170, 76), (140, 44, 192, 77)]
    if variant:
        puffs = [(6, 44, 70, 77), (40, 24, 110, 76), (85, 10, 160, 74), (130, 40, 195, 77)]
    for x0, y0, x1, y1 in puffs:
        c.ellipse((x0 - 2, y0 - 2, x1 + 2, y1 + 2), fill=(170, 190, 215, 255))
    for x0, y0, x1, y1 in puffs:
        c.ellipse((x0, y0, x1, y1), fill=(255, 255, 255, 255))
    for x0, y0, x1, y1 in puffs:
        c.ellipse((x0 + 6, y0 + 4, x1 - 12, (y0 + y1) // 2), fill=(255, 255, 255, 255))
    return c.result()


def draw_frame(w, h):
    """The boats' room's window frame as the room draws it, its glass see-through so the boats
    sailing past show."""
    t = next(t for t in THEMES if t.get("boats"))
    box = WINDOWS[0]
    r = room_canvas(CLEAR)
    draw_window_frame(r, t, box)
    cut = window_frame_box(box)
    return r.result().crop(cut)


def draw_boat(w, h):
    c = Canvas(w, h)
    c.line([(40, 22), (40, 66)], fill=INK, width=3)
    c.polygon([(43, 22), (43, 62), (70, 62)], fill=WHITE, outline=INK, width=2)
    c.polygon([(37, 28), (37, 62), (16, 62)], fill=(250, 220, 200, 255), outline=INK, width=2)
    c.polygon([(40, 18), (52, 21), (40, 24)], fill=RED)
    c.polygon([(4, 64), (76, 64), (66, 80), (14, 80)], fill=RED, outline=INK, width=2)
    c.line([(8, 69), (72, 69)], fill=WHITE, width=2)
    return c.result()


def draw_scenery(name):
    kind = scenery_kind(name)
    w, h = SCENERY_SIZES[kind]
    if kind == "cloud":
        return draw_cloud(w, h, "2" in name)
    if kind == "frame":
        return draw_frame(w, h)
    return draw_boat(w, h)


def write_scenery(out_dir, names):
    folder = os.path.join(out_dir, "images", "diners")
    os.makedirs(folder, exist_ok=True)
    for name in names:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            raise ValueError("%s is drawn twice" % path)
        draw_scenery(name).save(path, optimize=False)
