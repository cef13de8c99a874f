"""The level screens: the level intro and results screens (their backgrounds by time of day,
boxes, stars, service slots, badges, check marks, medals), and the small ribbons.

Sizes follow where the screens draw them (content/image_layouts.tsv has the numbers):
- the results screen's service rows are as tall as the service slot and start at y 327, six of
  them plus the rating line of big stars inside the 250 px service box from y 295, so the slot
  is 28 tall and the big star 24;
- the checker box is a skin with inner edges 36, 63 (x) and 37, 63 (y) whose width the screen
  grows in steps of 9 px: its checkers are 9 px squares starting at x 0;
- the "new customer" marks sit in a bottom-left corner of a portrait, so they are small tabs."""
import functools
import re

from PIL import Image, ImageDraw

from art import (CHROME, CHROME_DARK, CLEAR, CREAM, INK, MUSTARD, RED, RED_DARK, TEAL, TEAL_DARK,
                 WHITE, Canvas, emoji, fitting_size, mix, outlined_text, star_points, vertical_gradient)
from pictures.award_kit import (BLUE, BLUE_DARK, BRONZE, BRONZE_DARK, BRONZE_LIGHT, GOLD, GOLD_DARK,
                                GOLD_LIGHT, GREEN, GREEN_DARK, SILVER, SILVER_DARK, SILVER_LIGHT, ball,
                                checkmark, draw_star, rosette, star_image)
from pictures.trophies import trophy_cup
from pictures.robot import robot_head_picture

NAMES = re.compile(r"IMAGE_(LS_.*|CHECKMARK.*|(BLUE|GREEN|RED)_RIBBON_NOTEXT|RIBBON_STAR|PERFECT_TINY)")


# ---- the level screens' backgrounds: breakfast, lunch and dinner

# Sky through the diner's windows and the wall's colours, by time of day.
DAYTIMES = {
    "1": dict(sky=((250, 120, 140), (255, 205, 110)), sun=(255, 230, 120), wall=(38, 92, 98), trim=MUSTARD,
              band=(30, 62, 70), glow=None),
    "2": dict(sky=((110, 190, 245), (200, 235, 255)), sun=(255, 245, 160), wall=(42, 58, 105), trim=RED,
              band=(35, 45, 70), glow=None),
    "3": dict(sky=((35, 30, 80), (160, 70, 110)), sun=(255, 240, 200), wall=(72, 34, 62), trim=TEAL,
              band=(25, 20, 35), glow=(255, 90, 150)),
}


@functools.lru_cache(maxsize=None)
def ls_background_full(key, stage=None):
    """The whole 800 x 600 screen; the game draws the A half above the B half. With a stage,
    the room of that stage's diner (its colours, and its windows' view in the light of the
    meal), which the game shows before and after that diner's levels."""
    t = dict(DAYTIMES[key])
    room = None
    if stage is not None:
        from pictures.board_room import THEMES
        room = THEMES[(stage - 1) % len(THEMES)]
        # The wall stays dark, as the light texts written over it need.
        t["wall"] = tuple(mix(room["wall"], (16, 16, 24, 255), 0.62)[:3])
        t["trim"] = room["trim"]
    w, h = 800, 600
    img = Image.new("RGBA", (w, h), t["wall"] + (255,))
    # The wall is dark so that the light texts the intro writes over it (the heading over the
    # portraits, the hint under them, the item choice's prompt) stand out; its lower half tiled.
    tiles = Image.new("RGBA", (w, h), CLEAR)
    dt = ImageDraw.Draw(tiles)
    for x in range(0, w, 40):
        dt.line((x, 334, x, 470), fill=(255, 255, 255, 30))
    for y in range(334, 470, 20):
        dt.line((0, y, w, y), fill=(255, 255, 255, 30))
    img.alpha_composite(tiles)
    d = ImageDraw.Draw(img)
    d.rectangle((0, 316, w, 330), fill=t["trim"])
    d.rectangle((0, 330, w, 334), fill=CHROME_DARK)
    if room is not None:
        diner_windows(img, room, key)
    # Windows showing the sky of the meal.
    for wx in (() if room is not None else (60, 300, 540)):
        box = (wx, 105, wx + 200, 290)
        img.paste(vertical_gradient(200, 185, t["sky"][0] + (255,), t["sky"][1] + (255,)), box[:2])
        if key == "3":
            for k in range(12):
                sx, sy = wx + (k * 53) % 190 + 5, 112 + (k * 37) % 80
                d.ellipse((sx, sy, sx + 2, sy + 2), fill=(255, 255, 230, 255))
    d2 = ImageDraw.Draw(img)
    sx, sy = (160, 250) if key == "1" else ((400, 150) if key == "2" else (650, 160))
    if room is not None:
        sx = -100
    d2.ellipse((sx - 30, sy - 30, sx + 30, sy + 30), fill=t["sun"] + (255,))
    if key == "3":
        d2.ellipse((sx - 16, sy - 34, sx + 36, sy + 22), fill=t["sky"][0] + (255,))
    # Town roofs at the window sills.
    for k, (rx, rw, rh) in enumerate([] if room is not None else
                                     [(60, 60, 40), (120, 50, 60), (170, 90, 30), (300, 70, 55), (370, 60, 35),
                                      (430, 70, 65), (540, 50, 30), (590, 80, 58), (670, 70, 42)]):
        shade = (90, 110, 140) if key != "3" else (40, 35, 70)
        d2.rectangle((rx, 290 - rh, rx + rw, 290), fill=shade + (255,))
        for wy in range(290 - rh + 8, 286, 12):
            for wxx in range(rx + 6, rx + rw - 6, 12):
                lit = (255, 220, 120, 255) if key == "3" and (wxx + wy) % 3 else (200, 220, 240, 255)
                d2.rectangle((wxx, wy, wxx + 4, wy + 5), fill=lit)
    tint = Image.new("RGBA", (w, h), CLEAR)
    for wx in (60, 300, 540):
        ImageDraw.Draw(tint).rectangle((wx, 105, wx + 200, 290), fill=(0, 0, 25, 120))
    img.alpha_composite(tint)
    d2 = ImageDraw.Draw(img)
    for wx in (60, 300, 540):
        d2.rectangle((wx - 8, 97, wx + 208, 105), fill=CHROME)
        d2.rectangle((wx - 8, 290, wx + 208, 300), fill=CHROME)
        d2.rectangle((wx - 8, 97, wx, 300), fill=CHROME)
        d2.rectangle((wx + 200, 97, wx + 208, 300), fill=CHROME)
        d2.rectangle((wx + 96, 105, wx + 104, 290), fill=CHROME)
        d2.rectangle((wx - 8, 97, wx + 208, 300), outline=INK, width=2)
        # Awning over each window in the trim colour.
        for k in range(8):
            col = t["trim"] if k % 2 == 0 else CREAM
            d2.polygon([(wx - 14 + k * 29, 82), (wx + 15 + k * 29, 82), (wx + 15 + k * 29, 96),
                        (wx - 14 + k * 29, 96)], fill=col)
        d2.rectangle((wx - 14, 82, wx + 218, 96), outline=INK, width=2)
    # Counter and stools along the bottom, a checker floor below.
    d2.rectangle((0, 470, w, 480), fill=CHROME)
    counter = room["counter"] if room is not None else RED
    d2.rectangle((0, 480, w, 540), fill=counter)
    d2.rectangle((0, 530, w, 540), fill=mix(counter, INK, 0.35) if room is not None else RED_DARK)
    d2.line((0, 470, w, 470), fill=INK, width=2)
    light, dark = (room["floor"][0], mix(room["floor"][1], INK, 0.2)) if room is not None else \
        ((240, 236, 225, 255), (40, 40, 48, 255))
    for y in range(540, 600, 20):
        for x in range(0, w, 20):
            d2.rectangle((x, y, x + 19, y + 19), fill=dark if (x // 20 + y // 20) % 2 == 0 else light)
    # The middle window gives way to a dark menu board: the item choice writes its light prompt
    # centred over it, 35 px above its first choice (from y 130 by the number of choices), and
    # the intro its hint 20 px under the portraits, whose last row ends at y 212 with one row
    # and 254 with two (the hint's baseline then at 274). The board's face runs from under the
    # top band's chrome line (y 82) down to y 281, dark wherever those lines fall.
    menu_board(d2, (262, 76, 538, 288), key)
    # The top band: dark in the middle under the light day title; at each side a placard whose
    # upper half is cream (the red goal and record labels) and lower half dark (the light values).
    d2.rectangle((0, 0, w, 78), fill=t["band"] + (255,))
    d2.rectangle((0, 78, w, 82), fill=CHROME_DARK)
    for k in range(0, w, 16):
        if 262 <= k + 8 <= 538:
            continue
        d2.ellipse((k + 5, 74, k + 11, 80), fill=t["glow"] + (255,) if t["glow"] else MUSTARD)
    # The placards leave the middle 308 px (246..554) to the title and the level's name under
    # it: the longest name, quoted, is 288 px wide in the small font.
    for px, outer in ((14, 24), (w - 14 - PLACARD_WIDTH, w - 24)):
        placard(d2, px, outer)
    return img


def sparkle(d, cx, cy, r, fill):
    d.polygon([(cx, cy - r), (cx + r * 0.3, cy - r * 0.3), (cx + r, cy), (cx + r * 0.3, cy + r * 0.3),
               (cx, cy + r), (cx - r * 0.3, cy + r * 0.3), (cx - r, cy), (cx - r * 0.3, cy - r * 0.3)],
              fill=fill)


PLACARD_WIDTH = 232


def placard(d, px, outer):
    """A top placard, finished whether or not the screen writes on it: a cream name plate with a
    red pinstripe over a dark display in a gold line, rivets at its corners and a sparkle at its
    outer end, clear of where the labels and values are centred."""
    right = px + PLACARD_WIDTH
    d.rounded_rectangle((px, 6, right, 70), radius=10, fill=(20, 18, 24, 255), outline=CHROME, width=3)
    d.rounded_rectangle((px + 4, 9, right - 4, 36), radius=7, fill=CREAM)
    # Fine diagonal grain on both halves, too faint to cost the labels and values contrast.
    for k in range(px + 8, right - 30, 6):
        d.line([(k, 34), (k + 20, 14)], fill=(238, 226, 204, 255), width=1)
        d.line([(k, 64), (k + 22, 42)], fill=(34, 32, 42, 255), width=1)
    d.rounded_rectangle((px + 8, 12, right - 8, 33), radius=5, outline=RED, width=1)
    d.rounded_rectangle((px + 8, 40, right - 8, 65), radius=6, outline=MUSTARD, width=1)
    for rx, ry in ((px + 14, 18), (right - 14, 18), (px + 14, 58), (right - 14, 58)):
        d.ellipse((rx - 3, ry - 3, rx + 3, ry + 3), fill=CHROME, outline=CHROME_DARK)
    sparkle(d, outer, 52, 7, MUSTARD)


def menu_board(d, box, key):
    """A menu board in front of the middle window, under the top band: a chrome frame round a board
    dark enough for light text (below 0.02 relative luminance), and nothing drawn on it: the
    screens write their headings, prompts and hints anywhere down its face."""
    x0, y0, x1, y1 = box
    board = (28, 38, 36, 255) if key != "3" else (30, 26, 40, 255)
    d.rounded_rectangle((x0, y0, x1, y1), radius=8, fill=CHROME, outline=INK, width=2)
    d.rounded_rectangle((x0 + 7, y0 + 7, x1 - 7, y1 - 7), radius=5, fill=board)


def meal_sky(room, key):
    """The sky a diner's windows show at a meal (its key): the meal's, tinged with the diner's
    own by day."""
    sky = DAYTIMES[key]["sky"]
    return mix(sky[1] + (255,), room["sky"], 0.5) if key != "3" else sky[0] + (255,)


def diner_windows(img, room, key):
    """The side windows of a diner's room: what its own windows look out on, in the light of
    the meal (the kitchen's room shows its window so, board_room.meal_light)."""
    from pictures.board_room import draw_view, meal_light, room_canvas
    view = room_canvas(CLEAR)
    for wx in (60, 540):
        draw_view(view, meal_light(room, key), (wx, 105, wx + 200, 290))
    for wx in (60, 540):
        scale = view.scale
        img.alpha_composite(view.image.crop((wx * scale, 105 * scale, (wx + 200) * scale, 290 * scale))
                            .resize((200, 185), Image.LANCZOS), (wx, 105))


def ls_background(name, layout):
    key, half = name[-2], name[-1]
    full = ls_background_full(key)
    y = 0 if half == "A" else 300
    return full.crop((0, y, 800, y + 300)).resize((layout.width, layout.height))


# ---- boxes and slots

def ls_box(layout):
    """The rank, tip and trophy panels' box (drawn by thirds): chrome rim, cream inside."""
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    c.rectangle((1, 1, w - 1, h - 1), fill=CHROME_DARK, outline=INK, width=1.5, radius=12)
    c.rectangle((4, 4, w - 4, h - 4), fill=CHROME, radius=10)
    c.rectangle((8, 8, w - 8, h - 8), fill=CREAM, outline=CHROME_DARK, width=1, radius=7)
    return c.result()


def ls_box_checkers(layout):
    """The totals and service box: cream, a red and white checker band along the top and a
    thin one along the bottom, squares of 9 px from x 0 so any grown width keeps them whole."""
    w, h = layout.width, layout.height
    img = Image.new("RGBA", (w, h), CLEAR)
    c = Canvas(w, h)
    c.rectangle((1, 1, w - 1, h - 1), fill=CHROME_DARK, outline=INK, width=1.5, radius=10)
    c.rectangle((4, 4, w - 4, h - 4), fill=CREAM, radius=8)
    img.alpha_composite(c.result())
    d = ImageDraw.Draw(img)
    for row, y in enumerate((6, 15)):
        for x in range(0, w, 9):
            if (x // 9 + row) % 2 == 0:
                d.rectangle((x, y, x + 8, y + 8), fill=RED)
            else:
                d.rectangle((x, y, x + 8, y + 8), fill=WHITE)
    for x in range(0, w, 9):
        d.rectangle((x, h - 12, x + 8, h - 8), fill=RED if (x // 9) % 2 == 0 else WHITE)
    d.line((0, 24, w, 24), fill=RED_DARK, width=1)
    d.line((0, 5, w, 5), fill=RED_DARK, width=1)
    # Keep the rounded outline: clear what lies outside the rim.
    mask = c.result().getchannel("A")
    img.putalpha(Image.composite(img.getchannel("A"), Image.new("L", (w, h), 0), mask))
    # Re-draw the outline over the checkers at the corners' ends.
    c2 = Canvas(w, h)
    c2.rectangle((1, 1, w - 1, h - 1), outline=INK, width=1.5, radius=10)
    img.alpha_composite(c2.result())
    return img


def ls_charbox(layout):
    """The portrait's frame, drawn by thirds 12 px outside the portrait. Its visible edge keeps
    to the inner 7 px of those 12, so a row of portraits stands apart and clears the hint line
    the level's intro writes 20 px under them."""
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    c.rectangle((5.5, 5.5, w - 5.5, h - 5.5), fill=CHROME_DARK, outline=INK, width=1.2, radius=5)
    c.rectangle((7.5, 7.5, w - 7.5, h - 7.5), fill=CHROME, radius=3)
    c.rectangle((10, 10, w - 10, h - 10), fill=(250, 250, 245, 255), outline=INK, width=1)
    return c.result()


def service_slot(layout):
    """One customer row of the service box, drawn by thirds to the row's width."""
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    c.rectangle((0.5, 0.5, w - 0.5, h - 0.5), fill=(222, 238, 236, 255), outline=TEAL_DARK, width=1.2, radius=6)
    c.rectangle((2, h - 6, w - 2, h - 2), fill=(196, 222, 220, 255), radius=3)
    return c.result()


# ---- marks, stars and icons

def new_mark(layout):
    """The "new customer" tab: a red tag with NEW on it."""
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    c.rectangle((0.5, 0.5, w - 0.5, h - 0.5), fill=RED, outline=INK, width=1.2, radius=h * 0.3)
    c.rectangle((2.5, 2.5, w - 2.5, h * 0.45), fill=(235, 90, 90, 255), radius=h * 0.2)
    img = c.result()
    size = fitting_size("NEW!", w - 6, int(h * 0.72))
    outlined_text(img, (w / 2, h / 2 + 0.5), "NEW!", size, fill=MUSTARD, stroke=max(1, size // 8))
    return img


def chrome_ball(layout):
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    ball(c, (0.8, 0.8, w - 0.8, h - 0.8), base=(225, 80, 80, 255), light=(255, 220, 220, 255), dark=RED_DARK)
    c.ellipse((w * 0.3, h * 0.3, w * 0.7, h * 0.7), fill=CHROME, outline=INK, width=1)
    c.ellipse((w * 0.36, h * 0.34, w * 0.5, h * 0.48), fill=WHITE)
    return c.result()


def ls_checkmark(layout, fill=GREEN):
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    checkmark(c, (1, 1, w - 1, h - 1), fill=fill, width=max(1.0, w / 22))
    return c.result()


def customers_icon(layout):
    """Two little heads: the customers who left."""
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    for cx, col in ((w * 0.32, (150, 60, 60, 255)), (w * 0.66, (120, 40, 40, 255))):
        r = w * 0.17
        c.ellipse((cx - r, 1, cx + r, 1 + 2 * r), fill=col, outline=INK, width=1)
        c.pieslice((cx - r * 1.6, h * 0.55, cx + r * 1.6, h * 1.45), 180, 360, fill=col, outline=INK, width=1)
    return c.result()


# The results screen writes the tip's heading from 6 px inside this picture's right edge: the
# medallion keeps clear of those columns and the bulb rides on its upper left.
TIP_HEADING_OVERLAP = 6


def robot_tip(layout):
    """The serving robot's head with a light bulb: the tip of the day."""
    w, h = layout.width, layout.height
    d = min(w - TIP_HEADING_OVERLAP - 2, h - 2)
    c = Canvas(w, h)
    top = (h - d) / 2
    c.ellipse((1, top, d, top + d - 1), fill=TEAL, outline=INK, width=1.2)
    c.ellipse((4, top + 3, d - 3, top + d - 4), fill=(215, 240, 238, 255))
    c.paste(robot_head_picture(d - 11, d - 11), (6, round(top) + 6))
    c.paste(emoji("\U0001F4A1", w // 3, h // 3), (0, 0))
    return c.result()


def ls_trophy(layout):
    """The results screen's trophy: a gold cup with handles on a dark base."""
    return trophy_cup(layout.width, layout.height)


def badge(layout, word, face, light, dark, ribbon_colours):
    """A round badge with a ribbon across it bearing its word."""
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    r = min(w, h) / 2 - 2
    cx, cy = w / 2, h / 2 - 2
    c.polygon([(cx - r * 0.55, cy + r * 0.4), (cx - r * 0.15, cy + r * 0.5), (cx - r * 0.3, cy + r + 3),
               (cx - r * 0.45, cy + r - 3), (cx - r * 0.7, cy + r + 1)], fill=ribbon_colours[0], outline=INK, width=1)
    c.polygon([(cx + r * 0.55, cy + r * 0.4), (cx + r * 0.15, cy + r * 0.5), (cx + r * 0.3, cy + r + 3),
               (cx + r * 0.45, cy + r - 3), (cx + r * 0.7, cy + r + 1)], fill=ribbon_colours[1], outline=INK, width=1)
    c.polygon(star_points(cx, cy, r, r * 0.86, points=16), fill=dark, outline=INK, width=1.2)
    c.ellipse((cx - r * 0.78, cy - r * 0.78, cx + r * 0.78, cy + r * 0.78), fill=face, outline=dark, width=1.5)
    c.ellipse((cx - r * 0.62, cy - r * 0.66, cx + r * 0.4, cy + r * 0.2), fill=light)
    c.ellipse((cx - r * 0.55, cy - r * 0.55, cx + r * 0.62, cy + r * 0.62), fill=face)
    draw_star(c, cx, cy - r * 0.28, r * 0.32, fill=WHITE, light=light, width=1)
    band_h = r * 0.42
    c.polygon([(cx - r * 1.02, cy + r * 0.05), (cx + r * 1.02, cy + r * 0.05),
               (cx + r * 0.92, cy + r * 0.05 + band_h), (cx - r * 0.92, cy + r * 0.05 + band_h)],
              fill=ribbon_colours[0], outline=INK, width=1)
    img = c.result()
    size = fitting_size(word, r * 1.75, int(band_h * 0.85))
    outlined_text(img, (cx, cy + r * 0.05 + band_h / 2 + 0.5), word, size, fill=WHITE, outline=INK,
                  stroke=max(1, size // 7))
    return img


def medal(layout, fill, light, dark, ribbon):
    """A Challenge medal on a ribbon."""
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    r = w / 2 - 2
    cy = h - r - 2
    # Ribbon from the top down behind the medal.
    c.polygon([(w * 0.12, 0.5), (w * 0.42, 0.5), (w * 0.62, cy), (w * 0.38, cy)], fill=ribbon[0], outline=INK, width=1)
    c.polygon([(w * 0.88, 0.5), (w * 0.58, 0.5), (w * 0.38, cy), (w * 0.62, cy)], fill=ribbon[1], outline=INK, width=1)
    rosette(c, w / 2, cy, r, fill, light, dark)
    draw_star(c, w / 2, cy, r * 0.45, fill=light, light=WHITE, outline=dark, width=1)
    return c.result()


def perfect_tiny(layout):
    """A small gold star with a smile of service: perfect service."""
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    rosette(c, w / 2, h / 2, min(w, h) / 2 - 1, (255, 140, 0, 255), MUSTARD, (180, 80, 0, 255))
    draw_star(c, w / 2, h / 2 + 0.5, min(w, h) * 0.27, fill=WHITE, light=GOLD_LIGHT, width=0.8)
    return c.result()


def ribbon_banner(layout, colour, dark):
    """A banner ribbon with forked ends, bare for the game's text."""
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    tail = h * 0.6
    for x0, x1, notch in ((0.5, tail + 6, 0.5 + h * 0.3), (w - tail - 6, w - 0.5, w - 0.5 - h * 0.3)):
        c.polygon([(x0, h * 0.2), (x1, h * 0.2), (x1, h - 0.5), (x0, h - 0.5),
                   (notch, h * 0.6)] if x0 < w / 2 else
                  [(x0, h * 0.2), (x1, h * 0.2), (notch, h * 0.6), (x1, h - 0.5), (x0, h - 0.5)],
                  fill=dark, outline=INK, width=1.2)
    c.rectangle((tail, 0.5, w - tail, h * 0.82), fill=colour, outline=INK, width=1.2, radius=3)
    c.rectangle((tail + 4, 4, w - tail - 4, h * 0.3), fill=tuple(min(255, v + 50) for v in colour[:3]) + (255,),
                radius=2)
    return c.result()


def ribbon_star(layout):
    w, h = layout.width, layout.height
    c = Canvas(w, h)
    r = min(w, h) / 2 - 1
    draw_star(c, w / 2, h / 2 + r * 0.05, r, width=1.5)
    return c.result()


def draw(name, layout):
    n = name[len("IMAGE_"):]
    if n.startswith("LS_BACKGROUND"):
        return ls_background(name, layout)
    simple = {
        "LS_BOX": ls_box, "LS_BOX_CHECKERS": ls_box_checkers, "LS_CHARBOX_SMALL": ls_charbox,
        "LS_SERVICE_SLOT": service_slot, "LS_NEW_BIG": new_mark, "LS_NEW_SMALL": new_mark,
        "LS_CHROME_BALL": chrome_ball, "LS_CHECKMARK": ls_checkmark, "CHECKMARK": ls_checkmark,
        "CHECKMARK_MINI": ls_checkmark, "LS_CUSTOMERS_ICON": customers_icon, "LS_FRITTOBOT_TIP": robot_tip,
        "LS_TROPHY": ls_trophy, "PERFECT_TINY": perfect_tiny, "RIBBON_STAR": ribbon_star,
    }
    if n in simple:
        return simple[n](layout)
    if n.startswith("LS_STAR_"):
        return star_image(layout.width, layout.height)
    if n == "LS_BADGE_EXPERT":
        return badge(layout, "EXPERT", (70, 80, 95, 255), (170, 180, 195, 255), (35, 40, 50, 255),
                     (BLUE, BLUE_DARK))
    if n == "LS_BADGE_PERFECT":
        return badge(layout, "PERFECT", (255, 150, 20, 255), GOLD_LIGHT, (190, 90, 0, 255), (RED, RED_DARK))
    medals = {"LS_CHALLENGE_GOLD": (GOLD, GOLD_LIGHT, GOLD_DARK), "LS_CHALLENGE_SILVER": (SILVER, SILVER_LIGHT, SILVER_DARK),
              "LS_CHALLENGE_BRONZE": (BRONZE, BRONZE_LIGHT, BRONZE_DARK)}
    if n in medals:
        return medal(layout, *medals[n], ribbon=(RED, BLUE))
    ribbons = {"GREEN_RIBBON_NOTEXT": (GREEN, GREEN_DARK), "RED_RIBBON_NOTEXT": (RED, RED_DARK),
               "BLUE_RIBBON_NOTEXT": (BLUE, BLUE_DARK)}
    if n in ribbons:
        return ribbon_banner(layout, *ribbons[n])
    raise ValueError("no drawing for " + name)


def write_intro_rooms(folder, rooms):
    """Each diner's room as its levels' intro and results show it, one picture per meal beside
    the room's own (room_stage2.png at lunch: room_stage2_intro2.png)."""
    import os
    from pictures.board_room import stage_index
    for k, name in enumerate(sorted(rooms)):
        stage = stage_index(name, k) + 1
        stem, ext = os.path.splitext(name)
        for key in sorted(DAYTIMES):
            picture = ls_background_full(key, stage).convert("RGB")
            picture.save(os.path.join(folder, "%s_intro%s%s" % (stem, key, ext)), optimize=False)
            portrait_backdrop(key, stage).convert("RGB").save(
                os.path.join(folder, "%s_portrait%s%s" % (stem, key, ext)), optimize=False)


# The customer panel's portrait window, which the level's intro fills 1:1 with this picture.
PORTRAIT_BACKDROP_SIZE = (188, 157)


def portrait_backdrop(key, stage):
    """What the level intro's customer panel shows behind the customer it introduces: his
    diner's window as its room shows it at the meal (not dimmed, as the intro's own wall is for
    the light words over it), the diner's counter along the bottom in front of it."""
    from pictures.board_room import THEMES, draw_view, meal_light, room_canvas
    room = THEMES[(stage - 1) % len(THEMES)]
    w, h = PORTRAIT_BACKDROP_SIZE
    window = (0, 0, w, h - 24)
    view = room_canvas(CLEAR)
    draw_view(view, meal_light(room, key), (60, 105, 60 + w, 105 + window[3]))
    scale = view.scale
    img = Image.new("RGBA", (w, h), room["counter"])
    img.alpha_composite(view.image.crop((60 * scale, 105 * scale, (60 + w) * scale, (105 + window[3]) * scale))
                        .resize((w, window[3]), Image.LANCZOS))
    d = ImageDraw.Draw(img)
    # The window's sill and the counter's chrome edge under the view.
    d.rectangle((0, window[3], w, window[3] + 5), fill=CHROME)
    d.line((0, window[3], w, window[3]), fill=INK, width=1)
    d.line((0, window[3] + 5, w, window[3] + 5), fill=INK, width=1)
    d.rectangle((0, h - 6, w, h), fill=mix(room["counter"], INK, 0.35))
    return img
