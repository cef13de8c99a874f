"""The adventure map's diners as buildings, restored and, for those not yet reached, as
ruins, and the billboard with its chase lights and neon sign. Each building is drawn about a
place of its own, moved by its shift (map_kit.BUILDING_SHIFTS) to where the map stands it, and
cut out at its place, so it lines up with the road and the pips drawn around it; the pips lie
under the buildings (the map draws them first), so a building leaves the pips next to it
uncovered."""
import random

from PIL import Image, ImageChops, ImageDraw, ImageEnhance, ImageFilter, ImageFont

from art import CHROME, CHROME_DARK, CLEAR, CREAM, INK, MUSTARD, RED, RED_DARK, TEAL, WHITE, WOOD, Pen, emoji
from drawing import SANS_BOLD, SANS_CONDENSED_BOLD
from pictures.map_kit import BILLBOARD_AT, BUILDING_SHIFTS, BUILDINGS, PIP_CENTRES, SS, rgba


# ---------------------------------------------------------------------------------------------
# Buildings. Each drawing function draws the restored building about its own place; its
# shift moves it to the window place the map draws it at.


def _window(pen, b, lit=True, frame=INK):
    pen.rect(b, fill=(255, 236, 150, 255) if lit else (60, 80, 110, 255), outline=frame, width=0.8)


def _diner(pen):
    # A chrome-and-red roadside diner with a neon sign on the roof; the pips of its first
    # levels run along its front, so it stops above them.
    pen.rect((381, 98, 405, 116), fill=CHROME, outline=INK, width=1, radius=5)    # a parked car
    pen.rect((385, 92, 401, 100), fill=(170, 220, 235, 255), outline=INK, width=1, radius=3)
    pen.ellipse((383, 112, 391, 120), fill=INK, outline=None)
    pen.ellipse((395, 112, 403, 120), fill=INK, outline=None)
    pen.rect((410, 94, 540, 117), fill=CHROME, outline=INK, width=1.2, radius=8)  # body
    pen.rect((410, 104, 540, 110), fill=RED, outline=None)
    for x in range(418, 532, 14):
        _window(pen, (x, 96, x + 10, 103))
    pen.rect((470, 97, 482, 117), fill=TEAL, outline=INK, width=1)              # door
    pen.rect((406, 89, 544, 96), fill=RED, outline=INK, width=1.2, radius=3)    # roof band
    # Neon sign board on the roof; the map lights its three words on top of it.
    pen.line([(447, 89), (447, 82)], fill=CHROME_DARK, width=2)
    pen.line([(500, 89), (500, 82)], fill=CHROME_DARK, width=2)
    pen.rect((437, 73, 510, 96), fill=(45, 40, 60, 255), outline=CHROME_DARK, width=1.5, radius=4)


def _boardwalk(pen):
    # A seafood shack on a wooden pier over the sea, a Ferris wheel behind it.
    wheel = emoji("\U0001F3A1", 46, 46)
    pen.paste(wheel, (664, 244))
    pen.rect((652, 290, 742, 296), fill=WOOD, outline=INK, width=1)             # pier deck
    for x in range(656, 742, 12):
        pen.line([(x, 296), (x, 330)], fill=(110, 70, 40, 255), width=2)       # piles
    pen.rect((665, 262, 718, 291), fill=(90, 170, 200, 255), outline=INK, width=1.2)
    pen.poly([(660, 264), (691, 246), (723, 264)], fill=RED, outline=INK, width=1.2)
    for x in range(665, 719, 8):
        pen.rect((x, 262, x + 4, 267), fill=WHITE if (x // 8) % 2 else RED, outline=None)
    _window(pen, (671, 270, 684, 281))
    pen.rect((690, 272, 702, 291), fill=MUSTARD, outline=INK, width=1)
    pen.paste(emoji("\U0001F41F", 14, 10), (704, 272))
    pen.line([(728, 296), (728, 276)], fill=INK, width=1.5)                     # lamp post
    pen.ellipse((724, 270, 732, 278), fill=(255, 236, 150, 255), outline=INK, width=1)


def _saloon(pen):
    # A western saloon with a tall false front, a porch and swinging doors. The last pips of
    # the boardwalk's road pass its right corner.
    pen.rect((398, 160, 486, 206), fill=(190, 120, 70, 255), outline=INK, width=1.2)
    pen.poly([(394, 160), (394, 152), (420, 152), (426, 146), (458, 146), (464, 152), (490, 152),
              (490, 160)], fill=(170, 100, 55, 255), outline=INK, width=1.2)
    for y in range(164, 206, 6):
        pen.line([(399, y), (485, y)], fill=(150, 90, 50, 255), width=0.6)
    pen.rect((414, 150, 470, 159), fill=CREAM, outline=INK, width=1)
    pen.text((442, 155), "SALOON", 7.5, RED_DARK, anchor="mm")
    _window(pen, (404, 166, 418, 178))
    _window(pen, (466, 166, 480, 178))
    pen.rect((396, 184, 488, 188), fill=(130, 80, 45, 255), outline=INK, width=1)  # porch roof
    for x in (400, 430, 454, 484):
        pen.line([(x, 188), (x, 206)], fill=(120, 75, 40, 255), width=1.5)
    pen.rect((434, 191, 441, 203), fill=MUSTARD, outline=INK, width=0.8)
    pen.rect((443, 191, 450, 203), fill=MUSTARD, outline=INK, width=0.8)
    pen.rect((392, 206, 476, 210), fill=WOOD, outline=INK, width=1)
    pen.paste(emoji("\U0001F335", 14, 20), (380, 190))


CITY_TOWERS = [  # x0, top, x1 of the towers, back to front
    (300, 182, 334), (262, 212, 296), (334, 204, 362), (282, 234, 318), (318, 226, 352)]
CITY_BASE = 286


def city_windows():
    """The windows of the towers, (x0, y0, x1, y1), the ones the city lights switch."""
    wins = []
    for i, (x0, top, x1) in enumerate(CITY_TOWERS):
        front = CITY_TOWERS[i + 1:]
        for y in range(top + 8, CITY_BASE - 10, 9):
            for x in range(x0 + 4, x1 - 6, 7):
                hidden = any(fx0 - 1 <= x + 4 and x <= fx1 + 1 and ftop - 1 <= y + 5 for fx0, ftop, fx1 in front)
                if not hidden and y + 5 < 271:
                    wins.append((x, y, x + 4, y + 5))
    return wins


def _city(pen):
    colours = [(110, 125, 160, 255), (90, 150, 170, 255), (150, 120, 150, 255), (70, 110, 140, 255),
               (120, 140, 120, 255)]
    for (x0, top, x1), colour in zip(CITY_TOWERS, colours):
        pen.rect((x0, top, x1, CITY_BASE), fill=colour, outline=INK, width=1.2)
        for y in range(top + 8, CITY_BASE - 10, 9):
            for x in range(x0 + 4, x1 - 6, 7):
                pen.rect((x, y, x + 4, y + 5), fill=(50, 60, 90, 255), outline=None)
    pen.line([(317, 182), (317, 172)], fill=INK, width=1.5)                     # antenna
    pen.ellipse((315, 170, 319, 174), fill=RED, outline=None)
    pen.rect((258, 272, 364, CITY_BASE), fill=(200, 190, 170, 255), outline=INK, width=1.2)
    pen.rect((290, 274, 334, 284), fill=RED, outline=INK, width=1)              # lunch counter
    pen.text((312, 279), "LUNCH", 6.5, CREAM, anchor="mm")
    pen.rect((262, 286, 364, 292), fill=(150, 150, 150, 255), outline=INK, width=1)


def _circus(pen):
    # A striped big top with a pennant pole; balloons rise behind it and a ball bounces
    # in front, both drawn by the map.
    cx = 391
    pen.line([(cx, 302), (cx, 290)], fill=INK, width=1.5)
    body = [(330, 340), (452, 340), (452, 384), (330, 384)]
    pen.poly(body, fill=CREAM, outline=INK, width=1.2)
    for i in range(6):
        x0 = 330 + i * 122 / 6.0
        if i % 2 == 0:
            pen.poly([(x0, 340), (x0 + 122 / 6.0, 340), (x0 + 122 / 6.0, 384), (x0, 384)], fill=RED, outline=None)
    pen.poly(body, fill=None, outline=INK, width=1.2)
    roof = [(cx, 302), (458, 342), (324, 342)]
    pen.poly(roof, fill=RED, outline=INK, width=1.2)
    for i in range(1, 8, 2):
        a = 324 + i * 134 / 8.0
        b = 324 + (i + 1) * 134 / 8.0
        pen.poly([(cx, 302), (a, 342), (b, 342)], fill=CREAM, outline=None)
    pen.poly(roof, fill=None, outline=INK, width=1.2)
    for x in range(326, 458, 12):                                               # scalloped rim
        pen.ellipse((x, 338, x + 12, 348), fill=MUSTARD, outline=INK, width=0.8)
    pen.poly([(cx - 12, 384), (cx, 352), (cx + 12, 384)], fill=(60, 30, 40, 255), outline=INK, width=1)
    pen.rect((cx - 16, 384, cx + 16, 388), fill=WOOD, outline=INK, width=0.8)


def _sportsbar(pen):
    # A sports bar with a big screen and a ball on the roof; pennant poles stand on its
    # roof line for the flags the map waves. Its lower right corner steps back for the
    # first pips of the lakeside road.
    for x, top in ((300, 354), (255, 340), (210, 354)):
        pen.line([(x, top), (x, 378)], fill=INK, width=1.5)
    green = (60, 120, 80, 255)
    pen.poly([(212, 376), (312, 376), (312, 418), (292, 418), (292, 448), (212, 448)], fill=green, outline=INK,
             width=1.2)
    pen.rect((208, 370, 317, 380), fill=(230, 230, 230, 255), outline=INK, width=1.2)
    for x in range(212, 314, 10):
        pen.rect((x, 371, x + 5, 379), fill=TEAL if (x // 10) % 2 else WHITE, outline=None)
    pen.rect((208, 370, 317, 380), fill=None, outline=INK, width=1.2)
    pen.rect((218, 386, 272, 414), fill=(30, 35, 45, 255), outline=INK, width=1.5, radius=2)  # big screen
    pen.rect((221, 389, 269, 411), fill=(90, 170, 80, 255), outline=None)
    pen.line([(245, 389), (245, 411)], fill=WHITE, width=0.8)
    pen.ellipse((240, 395, 250, 405), fill=None, outline=WHITE, width=0.8)
    pen.paste(emoji("\u26BD", 6, 6), (254, 397))
    _window(pen, (280, 388, 304, 404))
    pen.rect((268, 420, 286, 448), fill=RED, outline=INK, width=1)               # door
    _window(pen, (218, 424, 236, 440))
    _window(pen, (242, 424, 262, 440))
    pen.paste(emoji("\u26BE", 12, 12), (300, 356))
    pen.rect((208, 448, 296, 452), fill=CHROME_DARK, outline=INK, width=1)


def _beachhut(pen):
    # A bamboo hut with a thatched roof on the beach; torches beside it carry the flames.
    for x, top, foot in ((700, 456, 484), (767, 442, 498)):
        pen.line([(x, top), (x, foot)], fill=(120, 80, 40, 255), width=2.2)
        pen.rect((x - 3, top - 1, x + 3, top + 4), fill=(90, 60, 35, 255), outline=INK, width=0.8)
    pen.rect((712, 448, 772, 494), fill=(215, 180, 110, 255), outline=INK, width=1.2)
    for x in range(714, 772, 6):
        pen.line([(x, 449), (x, 493)], fill=(180, 140, 80, 255), width=0.7)
    pen.poly([(704, 452), (742, 420), (780, 452)], fill=(200, 160, 70, 255), outline=INK, width=1.2)
    for x in range(706, 780, 5):
        pen.line([(742, 422), (x, 454)], fill=(170, 125, 50, 255), width=0.6)
    pen.poly([(704, 452), (742, 420), (780, 452)], fill=None, outline=INK, width=1.2)
    pen.rect((736, 464, 752, 494), fill=TEAL, outline=INK, width=1)
    _window(pen, (718, 462, 730, 474))
    _window(pen, (756, 462, 768, 474))
    pen.rect((708, 494, 778, 498), fill=WOOD, outline=INK, width=1)
    pen.paste(emoji("\U0001F965", 10, 10), (756, 482))


# Eaves corners where the map hangs the pagoda's lanterns (top centre of each lantern).
PAGODA_EAVES = [(258, 484), (290, 499), (318, 503), (344, 496)]


def _pagoda(pen):
    # A red pagoda with three tiers on the pond's bank; lanterns hang from its eaves.
    red = (200, 50, 45, 255)
    roof = (50, 110, 95, 255)
    pen.rect((268, 500, 336, 544), fill=red, outline=INK, width=1.2)
    pen.rect((286, 514, 318, 544), fill=(70, 30, 30, 255), outline=INK, width=1)
    pen.line([(302, 514), (302, 544)], fill=MUSTARD, width=1)
    for x in (272, 330):
        pen.rect((x - 2, 500, x + 2, 544), fill=(150, 30, 30, 255), outline=None)
    pen.rect((262, 544, 342, 550), fill=(170, 160, 150, 255), outline=INK, width=1)
    pen.poly([(252, 486), (262, 494), (342, 494), (352, 486), (340, 502), (264, 502)], fill=roof, outline=INK, width=1.2)
    pen.rect((276, 476, 328, 488), fill=red, outline=INK, width=1)
    pen.poly([(260, 470), (270, 474), (334, 474), (344, 470), (334, 482), (270, 482)], fill=roof, outline=INK, width=1.2)
    pen.rect((284, 462, 320, 472), fill=red, outline=INK, width=1)
    # The top stays below the sports bar's foot, which ends just above it.
    pen.poly([(270, 461), (302, 457), (334, 461), (322, 467), (282, 467)], fill=roof, outline=INK, width=1.2)
    pen.line([(302, 457), (302, 455)], fill=MUSTARD, width=1.5)
    for x, y in PAGODA_EAVES:
        pen.line([(x, y - 3), (x, y)], fill=INK, width=0.8)


BUILDING_DRAW = {"DINER": _diner, "BOARDWALK": _boardwalk, "SALOON": _saloon, "CITY": _city,
                 "CIRCUS": _circus, "SPORTSBAR": _sportsbar, "BEACHHUT": _beachhut, "PAGODA": _pagoda}


def _clear_pips(img, origin, radius=9):
    """Makes the picture clear over the pips it would otherwise hide (the map draws the
    pips under the buildings)."""
    mask = Image.new("L", img.size, 255)
    d = ImageDraw.Draw(mask)
    for x, y in PIP_CENTRES:
        lx, ly = x - origin[0], y - origin[1]
        if -radius <= lx < img.width + radius and -radius <= ly < img.height + radius:
            d.ellipse((lx - radius, ly - radius, lx + radius, ly + radius), fill=0)
    img.putalpha(ImageChops.multiply(img.getchannel("A"), mask))
    return img


def _own_place(at, kind):
    """Where a picture drawn at `at` in the window stands in its building's own coordinates."""
    dx, dy = BUILDING_SHIFTS[kind]
    return (at[0] - dx, at[1] - dy)


def _shiny(kind, layout):
    origin = BUILDINGS[kind][0]
    pen = Pen(_own_place(origin, kind), (layout.width, layout.height))
    BUILDING_DRAW[kind](pen)
    return _clear_pips(pen.result(), origin)


def _ruin(kind, layout):
    """The building as a boarded-up ruin: faded to grey-brown, its top fallen in, planks
    nailed over it and weeds at its foot. It keeps the restored building's foot line."""
    shiny_at, ruin_at, (bx, by, bw, bh) = BUILDINGS[kind]
    big = Pen(_own_place(shiny_at, kind), (220, 220))
    BUILDING_DRAW[kind](big)
    full = big.result()
    alpha = full.getchannel("A")
    grey = ImageEnhance.Color(full.convert("RGB")).enhance(0.15)
    grey = ImageEnhance.Brightness(grey).enhance(0.72)
    tint = Image.new("RGB", full.size, (120, 95, 70))
    ruin = Image.blend(grey, tint, 0.3).convert("RGBA")
    box = alpha.getbbox() or (0, 0, 1, 1)
    top, bottom = box[1], box[3]
    # A jagged broken top: the upper part of the building has fallen in.
    cut = top + (bottom - top) * 0.28
    rng = random.Random(kind)
    mask = Image.new("L", full.size, 0)
    md = ImageDraw.Draw(mask)
    pts = [(box[0] - 2, full.height)]
    x = box[0] - 2
    while x < box[2] + 4:
        pts.append((x, cut + rng.uniform(-6, 8)))
        x += rng.uniform(5, 11)
    pts.append((box[2] + 4, full.height))
    md.polygon(pts, fill=255)
    ruin.putalpha(ImageChops.multiply(alpha, mask))
    d = ImageDraw.Draw(ruin)
    # Planks across it and cracks.
    for k in range(4):
        y = cut + 10 + k * (bottom - cut - 14) / 4.0 + rng.uniform(-2, 2)
        x0 = box[0] + rng.uniform(4, (box[2] - box[0]) / 2.0)
        x1 = x0 + rng.uniform(18, 30)
        a = rng.uniform(-0.35, 0.35)
        if ruin.getpixel((int(x0), int(y)))[3] and ruin.getpixel((int(min(x1, full.width - 1)), int(y)))[3]:
            d.line([(x0, y), (x1, y + (x1 - x0) * a)], fill=(150, 115, 75, 255), width=4)
            d.line([(x0, y - 2), (x1, y - 2 + (x1 - x0) * a)], fill=(60, 45, 35, 255), width=1)
    for k in range(5):
        x0 = box[0] + rng.uniform(0, box[2] - box[0])
        y0 = cut + rng.uniform(4, 12)
        if ruin.getpixel((int(x0), int(y0)))[3]:
            d.line([(x0, y0), (x0 + rng.uniform(-5, 5), y0 + 6), (x0 + rng.uniform(-6, 6), y0 + 12)],
                   fill=(50, 40, 35, 255), width=1)
    # Rubble and weeds at its foot.
    for k in range(14):
        x0 = box[0] + rng.uniform(0, box[2] - box[0])
        y0 = bottom - rng.uniform(0, 4)
        r = rng.uniform(1.5, 3.5)
        d.ellipse((x0 - r, y0 - r, x0 + r, y0 + r), fill=(115, 105, 95, 255), outline=(60, 50, 45, 255))
    for k in range(8):
        x0 = box[0] + rng.uniform(0, box[2] - box[0])
        d.line([(x0, bottom), (x0 - 2, bottom - 6)], fill=(80, 120, 50, 255), width=1)
        d.line([(x0, bottom), (x0 + 2, bottom - 5)], fill=(80, 120, 50, 255), width=1)
    out = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    out.alpha_composite(ruin, (shiny_at[0] - ruin_at[0], shiny_at[1] - ruin_at[1]))
    return _clear_pips(out, ruin_at)


def draw_building(name, layout):
    kind, state = name[len("IMAGE_MAP_"):].rsplit("_", 1)
    if state == "SHINY":
        return _shiny(kind, layout)
    return _ruin(kind, layout)


def _neon_word(text, layout, colour, size, align):
    """A neon word of the sign: bright tube letters outlined dark with a soft glow, on clear.
    The word fits the picture's width; `align` keeps the parts of one sign reading as one
    name (the first part leans right, the second left)."""
    w, h = layout.width, layout.height
    face = SANS_CONDENSED_BOLD if h < 20 else SANS_BOLD
    fnt = ImageFont.truetype(face, round(size * SS))
    while fnt.getlength(text) > (w - 1) * SS and fnt.size > SS * 6:
        fnt = ImageFont.truetype(face, fnt.size - 1)
    big = Image.new("RGBA", (w * SS, h * SS), CLEAR)
    d = ImageDraw.Draw(big)
    x = {"right": (w - 1) * SS, "left": 1 * SS, "centre": w * SS / 2}[align]
    anchor = {"right": "rm", "left": "lm", "centre": "mm"}[align]
    d.text((x, h * SS / 2), text, font=fnt, fill=rgba(colour), anchor=anchor,
           stroke_width=max(1, round(SS * (0.6 if h < 20 else 1.0))), stroke_fill=(40, 20, 30, 255))
    glow = big.filter(ImageFilter.GaussianBlur((1.2 if h < 20 else 2.5) * SS))
    halo = Image.new("RGBA", big.size, rgba(colour))
    halo.putalpha(glow.getchannel("A").point(lambda v: min(255, int(v * 1.2))))
    halo.alpha_composite(big)
    return halo.resize((w, h), Image.LANCZOS)


def draw_sign_part(name, layout):
    word = name.rsplit("_", 1)[1]
    text = {"FRITTO": "Fritto", "RUZA": "ruza", "2": "2"}[word]
    colour = {"FRITTO": (255, 95, 95), "RUZA": (255, 215, 80), "2": (100, 235, 235)}[word]
    align = {"FRITTO": "right", "RUZA": "left", "2": "centre"}[word]
    # One letter size for the three parts of a sign, so they read as one name.
    size = layout.height * 0.8 if "BILLBOARD" in name else 9
    return _neon_word(text, layout, colour, size, align)


def draw_billboard(name, layout):
    """A roadside billboard on two legs: a cream board framed in red (the map writes the money
    and the rank on it), a dark strip on top for the neon words, bulbs around the board."""
    pen = Pen(BILLBOARD_AT, (layout.width, layout.height))
    for x in (62, 150):
        pen.rect((x - 4, 170, x + 4, 232), fill=WOOD, outline=INK, width=1.2)
        pen.line([(x - 4, 214), (x + 4, 200)], fill=INK, width=1)
    pen.line([(62, 206), (150, 190)], fill=(120, 75, 40, 255), width=3)
    pen.rect((22, 30, 198, 176), fill=RED, outline=INK, width=1.5, radius=6)
    pen.rect((22, 30, 202, 68), fill=RED, outline=INK, width=1.5, radius=6)
    pen.rect((25, 33, 200, 66), fill=(45, 40, 60, 255), outline=INK, width=1, radius=4)
    pen.rect((34, 70, 192, 168), fill=RED_DARK, outline=INK, width=1, radius=3)
    pen.rect((40, 75, 186, 163), fill=CREAM, outline=INK, width=1, radius=2)
    # Bulb sockets under the lights the map draws.
    sockets = [(184, 160), (172, 160), (160, 160), (148, 160), (136, 160), (124, 160), (112, 160), (100, 160),
               (88, 160), (76, 160), (64, 160), (52, 160), (40, 160), (31, 153), (31, 141), (31, 129),
               (31, 117), (31, 105), (31, 93), (31, 81), (43, 68), (55, 68), (67, 68), (79, 68), (91, 68),
               (103, 68), (115, 68), (126, 68), (138, 68), (151, 68), (175, 68), (184, 76), (184, 88),
               (184, 99), (184, 111), (184, 123), (184, 135), (184, 147)]
    for x, y in sockets:
        pen.ellipse((x, y, x + 8, y + 8), fill=(110, 90, 60, 255), outline=INK, width=0.8)
    return _clear_pips(pen.result(), BILLBOARD_AT, radius=8)


def draw_bulb(name, layout):
    w, h = layout.width, layout.height
    pen = Pen((0, 0), (w, h))
    pen.ellipse((0.3, 0.3, w - 0.3, h - 0.3), fill=(255, 200, 60, 255), outline=None)
    pen.ellipse((1.2, 1.2, w - 1.2, h - 1.2), fill=(255, 250, 190, 255), outline=None)
    pen.ellipse((2, 1.6, w / 2.0, h / 2.0), fill=WHITE, outline=None)
    return pen.result()

