"""The filling machines: drink dispensers with their nozzles and streams, the sides machines'
stand (shared by a fryer vat with its basket, a cereal globe or a soup pot, which
machines_sides_fronts draws), the
soft-serve heads with their tank, levers and streams, the condiment pumps, the shake mixer
and the hot fudge warmer, and the platforms
the items stand on with their lamps.

Each machine's parts are drawn at fixed board places (the station builders' table), so
every picture puts its working point where the kitchen expects it: a nozzle's tip and its
stream over the cup, a pump's spout over the item, a lever on its head."""
import math

from art import Canvas, CHROME, CHROME_DARK, CREAM, INK, MUSTARD, RED, TEAL, WHITE
from pictures.machine_kit import (LIQUID, chrome_box, emblem, enamel_box, glass, shade,
                                  soft_shadow, stream_cel, strip, with_alpha)

# Enamel of each machine, bright diner colours near the flavour.
ENAMEL = {
    "COLA": RED, "OJ": (245, 150, 30, 255), "LEMONLIME": (110, 180, 60, 255), "COFFEE": (125, 80, 48, 255),
    "ORANGE": (240, 118, 28, 255), "MILK": (80, 150, 210, 255),
    # The three fryers take the same box: each wears an enamel of its own hue, yellow, violet
    # and red, which tells them apart across the kitchen before any sign can be read.
    "FRENCHFRY": MUSTARD, "ONIONRING": (140, 88, 178, 255), "CURLYFRY": (205, 58, 48, 255),
    "VANILLA": (238, 222, 170, 255), "CHOCOLATE": (125, 72, 42, 255), "STRAWBERRY": (240, 135, 165, 255),
    "KETCHUP": RED, "SYRUP": (170, 95, 35, 255), "MUSTARD": MUSTARD, "WHIPCREAM": (120, 185, 220, 255),
    "RANCH": (115, 180, 95, 255), "GRAVY": (150, 110, 70, 255),
}

# Drink machines: the cup's x and the tank's span in the body picture (the cup stands at the
# body's foot; the bubbles rise in the tank).
DRINKS = {"COLA": (26, (5, 45)), "OJ": (26, (5, 45)), "LEMONLIME": (52, (20, 53)), "COFFEE": (52, (20, 53)),
          "ORANGE": (11, (7, 43)), "MILK": (11, (7, 43))}
# The sodas' glass tank's rows in the body picture, its outline included.
SODA_TANK_ROWS = (2, 44)
# Where each nozzle's tip is in its picture: over the cup, where the stream starts.
NOZZLE_TIP = {"COLA": 24, "OJ": 24, "LEMONLIME": 36, "COFFEE": 36, "ORANGE": 13, "MILK": 12}
TIP_Y = 41

# Sides machines: the cup's x, and the glass chute the pieces fall down (x span).
SIDES = {"FRENCHFRY": (40, (23, 47)), "ONIONRING": (13, (0, 20)), "CURLYFRY": (53, (36, 58))}
# The deck the working part stands on, near the top of the stand.
DECK_Y = 30

# Soft-serve heads: the stream's x and the nozzle's tip in the body picture.
ICECREAM = {"VANILLA": (10, 34), "CHOCOLATE": (21, 38), "STRAWBERRY": (36, 38)}

# Condiment pumps: the spout's tip (x) and the jar's span.
CONDIMENTS = {"KETCHUP": (83, (6, 56)), "SYRUP": (83, (6, 56)), "GRAVY": (83, (6, 56)), "MUSTARD": (69, (2, 44)),
              "WHIPCREAM": (69, (2, 44)), "RANCH": (41, (56, 88))}
SPOUT_Y = 27

# Each platform's lamp strip lies at this offset in its platform (the light picture's place
# minus the platform's, from the station table), so the unlit lamps are painted there.
PLATFORMS = {
    "COLA": ((3, 8), ENAMEL["COLA"]), "ORANGE": ((1, 8), ENAMEL["ORANGE"]), "LIME": ((8, 6), ENAMEL["LEMONLIME"]),
    "FRIES": ((2, 8), ENAMEL["FRENCHFRY"]), "ONIONRING": ((1, 7), ENAMEL["ONIONRING"]),
    "CURLYFRIES": ((7, 6), ENAMEL["CURLYFRY"]), "VANILLA": ((1, 6), ENAMEL["VANILLA"]),
    "CHOCOLATE": ((1, 8), ENAMEL["CHOCOLATE"]), "STRAWBERRY": ((6, 9), ENAMEL["STRAWBERRY"]),
    "KETCHUP": ((6, 12), ENAMEL["KETCHUP"]), "MUSTARD": ((12, 11), ENAMEL["MUSTARD"]),
    "SYRUP": ((6, 12), ENAMEL["SYRUP"]), "GRAVY": ((6, 12), ENAMEL["GRAVY"]),
    "WHIPCREAM": ((12, 11), ENAMEL["WHIPCREAM"]),
    "RANCH": ((4, 12), ENAMEL["RANCH"]), "SHAKE": ((1, 10), (240, 140, 170, 255)),
    "HOTFUDGE": ((2, 10), (120, 66, 38, 255)),
}
# The soft-serve heads' back plates come down behind their platforms: the span of each in its
# platform's columns (the head's place minus the platform's, from the station table, plus the
# plate's span in the head), so a post on the platform carries the plate down to the tray.
PLATFORM_POSTS = {"VANILLA": (25, 53), "CHOCOLATE": (9, 37), "STRAWBERRY": (14, 42)}
# Where the cup stands on the drink and side machines' platforms (the machine's place minus
# the platform's, from the station table): the drip plate behind it joins the tray to the
# machine above. A condiment pump stands beside its tray and reaches over it with its spout.
CUP_X = {"COLA": 21, "ORANGE": 24, "LIME": 21, "FRIES": 20, "ONIONRING": 22, "CURLYFRIES": 26}
LAMPS_X = (8, 18, 28)
LAMP_Y = 24
LAMP_R = 3.4


# --- drinks -------------------------------------------------------------------------------

def drink_body(key, layout):
    w, h = layout.width, layout.height
    cup, (t0, t1) = DRINKS[key]
    x0, x1 = max(1, t0 - 4), min(w - 1, t1 + 4)
    cv = Canvas(w, h)
    colour = ENAMEL[key]
    # Cabinet, then the tank on top and the recess the cup stands in.
    enamel_box(cv, (x0, 30, x1, h - 2), colour, radius=5)
    _drink_tank(cv, key, t0, t1, x0, x1)
    chrome_box(cv, (t0 - 2, 40, t1 + 2, 47), radius=2)
    rx0, rx1 = max(x0 + 3, cup - 17), min(x1 - 3, cup + 17)
    cv.rectangle((rx0, 62, rx1, h - 5), fill=shade(colour, 0.55), outline=INK, width=1, radius=4)
    cv.rectangle((rx0 + 2, 64, rx1 - 2, 70), fill=with_alpha(WHITE, 50), radius=2)
    emblem(cv, key, ((x0 + x1) / 2, 52), 24)
    return cv.result()


def _drink_tank(cv, key, t0, t1, x0, x1):
    """What holds the drink, shaped by kind: the sodas' square glass tank under a chrome lid,
    a round glass bowl for juice with slices floating in it, a steel urn with a sight glass
    for coffee, a milk can with rounded shoulders."""
    liquid = LIQUID[key]
    if key == "OJ":
        cv.ellipse((t0 - 2, 4, t1 + 2, 46), fill=(215, 235, 245, 255), outline=INK, width=1.2)
        cv.pieslice((t0 - 1, 5, t1 + 1, 45), -10, 190, fill=liquid)
        cv.rectangle((t0 + 3, 22, t1 - 3, 27), fill=liquid)
        for cx, cy, r in ((t0 + 11, 30, 5), (t1 - 11, 34, 4.5), ((t0 + t1) / 2, 38, 4)):
            cv.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(255, 215, 90, 255), outline=(230, 120, 20, 255),
                       width=1)
            for a in range(0, 360, 60):
                ax, ay = math.cos(math.radians(a)) * (r - 1), math.sin(math.radians(a)) * (r - 1)
                cv.line([(cx, cy), (cx + ax, cy + ay)], fill=(240, 160, 40, 255), width=0.6)
        cv.ellipse((t0 + 3, 10, t0 + 9, 30), fill=(255, 255, 255, 120))
        cv.ellipse((t0 - 2, 4, t1 + 2, 46), outline=INK, width=1.2)
        cv.rectangle(((t0 + t1) / 2 - 9, 0, (t0 + t1) / 2 + 9, 6), fill=CHROME, outline=INK, width=1, radius=2)
    elif key == "COFFEE":
        cv.rectangle((t0, 8, t1, 44), fill=(60, 50, 50, 255), outline=INK, width=1.2, radius=4)
        cv.pieslice((t0, 0, t1, 16), 180, 360, fill=(60, 50, 50, 255), outline=INK, width=1.2)
        cv.rectangle((t0 + 1.2, 7, t1 - 1.2, 10), fill=(60, 50, 50, 255))
        cv.ellipse(((t0 + t1) / 2 - 3, -1, (t0 + t1) / 2 + 3, 4), fill=CHROME, outline=INK, width=0.8)
        gx = t1 - 9
        cv.rectangle((gx, 12, gx + 5, 40), fill=(215, 235, 245, 255), outline=INK, width=0.8, radius=2)
        cv.rectangle((gx + 0.8, 18, gx + 4.2, 39.2), fill=liquid, radius=1.5)
        cv.rectangle((t0 + 3, 10, t0 + 6, 40), fill=(255, 255, 255, 60), radius=1)
        for y in (16, 30):
            cv.line([(t0 + 1, y), (gx - 2, y)], fill=(90, 80, 80, 255), width=1)
    elif key == "MILK":
        cv.rectangle((t0, 16, t1, 44), fill=(245, 248, 250, 255), outline=INK, width=1.2, radius=5)
        cv.pieslice((t0, 6, t1, 28), 180, 360, fill=(245, 248, 250, 255), outline=INK, width=1.2)
        cv.rectangle((t0 + 1.2, 16, t1 - 1.2, 19), fill=(245, 248, 250, 255))
        mid = (t0 + t1) / 2
        cv.rectangle((mid - 6, 1, mid + 6, 10), fill=(245, 248, 250, 255), outline=INK, width=1.1, radius=2)
        cv.rectangle((mid - 7.5, 0, mid + 7.5, 3.5), fill=ENAMEL["MILK"], outline=INK, width=1, radius=1.5)
        cv.rectangle((t0 + 1.2, 24, t1 - 1.2, 29), fill=ENAMEL["MILK"])
        cv.rectangle((t0 + 3, 14, t0 + 6, 40), fill=(210, 225, 235, 255), radius=1)
    else:
        glass(cv, (t0, SODA_TANK_ROWS[0], t1, SODA_TANK_ROWS[1]), liquid, level=0.12)
        chrome_box(cv, (x0, 0, x1, 6), radius=2)


def nozzle(key, layout):
    w, h = layout.width, layout.height
    tip = NOZZLE_TIP[key]
    cv = Canvas(w, h)
    # A tap: a mount under the tank, a spout pointing down at the cup, a red lever.
    cv.line([(tip + 4, 31), (tip + 13, 22)], fill=INK, width=3)
    cv.line([(tip + 4, 31), (tip + 13, 22)], fill=CHROME, width=1.6)
    cv.ellipse((tip + 10, 18, tip + 17, 25), fill=RED, outline=INK, width=1)
    chrome_box(cv, (tip - 8, 28, tip + 8, 35), radius=2)
    cv.rectangle((tip - 3, 34, tip + 3, TIP_Y + 1), fill=CHROME_DARK, outline=INK, width=1, radius=1)
    return cv.result()


def soda_stream(key, layout):
    colour = LIQUID[key]

    def cel(k, n):
        return stream_cel(layout.cel_width, layout.cel_height, layout.cel_width / 2 - 0.5, colour, 0,
                          layout.cel_height, k, n, width=3.6, wobble=0.35)
    return strip(layout, cel)


def tube(key, layout, top):
    """The liquid rising in a glass (body) and its surface (top), drawn at the glass's own
    corner: a tumbler's inside, centred in the food picture."""
    w, h = layout.width, layout.height
    colour = LIQUID[key]
    cv = Canvas(w, h)
    if key == "COFFEE":
        cv.ellipse((14, 8, 38, 14), fill=shade(colour, 1.1), outline=shade(colour, 0.7), width=0.8)
        cv.ellipse((20, 9, 28, 11), fill=(200, 160, 120, 160))
    elif top:
        cv.ellipse((18, 6, 38, 11), fill=shade(colour, 1.08), outline=shade(colour, 0.8), width=0.8)
    else:
        cv.rectangle((18, 8.5, 38, 37), fill=with_alpha(colour, 230), radius=3)
        cv.rectangle((20, 10, 23, 35), fill=(255, 255, 255, 90), radius=1)
    return cv.result()


# --- platforms ----------------------------------------------------------------------------

def platform(key, layout):
    (lx, ly), colour = PLATFORMS[key]
    w, h = layout.cel_width, layout.cel_height

    def cel(k, n):
        cv = Canvas(w, h)
        if k > 0:
            # The speed look: an electric glow round the tray.
            glow = (120, 210, 255, 150 if k == 1 else 90)
            cv.rectangle((0, 11, w - 1, h - 0.5), fill=glow, radius=9)
        if key in PLATFORM_POSTS:
            left, right = PLATFORM_POSTS[key]
            cv.rectangle((left, 0, right, 20), fill=shade(colour, 0.6), outline=INK, width=1)
        elif key in CUP_X:
            # The drip plate behind the cup, up from the tray to the machine's foot, which
            # ends about ten rows into the platform's picture.
            cx = CUP_X[key]
            cv.rectangle((cx - 8, 7, cx + 8, 20), fill=CHROME_DARK, outline=INK, width=1, radius=2)
            cv.rectangle((cx - 5, 9, cx - 3, 16), fill=with_alpha(WHITE, 90))
        enamel_box(cv, (2, 24, w - 2, h - 2), shade(colour, 1.0), radius=4)
        chrome_box(cv, (2, 15, w - 2, 29), radius=5)
        for gx in range(8, w - 6, 6):
            cv.line([(gx, 19), (gx, 26)], fill=CHROME_DARK, width=1)
        for i, x in enumerate(LAMPS_X):
            cx, cy = lx + x, ly + LAMP_Y
            cv.ellipse((cx - LAMP_R, cy - LAMP_R, cx + LAMP_R, cy + LAMP_R), fill=(70, 60, 60, 255),
                       outline=INK, width=0.8)
        if k > 0:
            for sx, sy in ((4, 12), (w - 8, 14), (w / 2, 10)) if k == 1 else ((10, 10), (w - 14, 11), (w - 4, 22)):
                cv.line([(sx - 3, sy), (sx + 3, sy)], fill=(255, 255, 200, 255), width=1.2)
                cv.line([(sx, sy - 3), (sx, sy + 3)], fill=(255, 255, 200, 255), width=1.2)
        return cv.result()
    return strip(layout, cel)


DONE_GREEN = (70, 215, 85, 255)


def platform_light(layout):
    """The fill lamps: one, two, three amber lamps while filling. Done, the tray under the item
    glows green and the lamps join in one green bar with a white tick, a patch that reads
    across the kitchen where three lamps changing colour do not."""
    w, h = layout.cel_width, layout.cel_height

    def cel(k, n):
        cv = Canvas(w, h)
        if k == 3:
            x0, x1 = LAMPS_X[0] - LAMP_R - 3, LAMPS_X[-1] + LAMP_R + 3
            cv.rectangle((x0 - 2, 2, x1 + 2, LAMP_Y - LAMP_R - 1), fill=with_alpha(DONE_GREEN, 80), radius=6)
            cv.rectangle((x0 - 1.5, LAMP_Y - LAMP_R - 3.5, x1 + 1.5, LAMP_Y + LAMP_R + 3.5),
                         fill=with_alpha(DONE_GREEN, 110), radius=6)
            cv.rectangle((x0, LAMP_Y - LAMP_R - 2, x1, LAMP_Y + LAMP_R + 2), fill=DONE_GREEN, outline=INK,
                         width=0.9, radius=5)
            mid = (x0 + x1) / 2
            tick = [(mid - 5, LAMP_Y), (mid - 1.5, LAMP_Y + 3), (mid + 5, LAMP_Y - 3.5)]
            cv.line(tick, fill=INK, width=3.2)
            cv.line(tick, fill=WHITE, width=1.8)
            return cv.result()
        lit = k + 1
        colour = (255, 185, 40, 255)
        for i, x in enumerate(LAMPS_X[:lit]):
            cv.ellipse((x - LAMP_R - 2, LAMP_Y - LAMP_R - 2, x + LAMP_R + 2, LAMP_Y + LAMP_R + 2),
                       fill=with_alpha(colour, 90))
            cv.ellipse((x - LAMP_R, LAMP_Y - LAMP_R, x + LAMP_R, LAMP_Y + LAMP_R), fill=colour,
                       outline=INK, width=0.8)
            cv.ellipse((x - 1.6, LAMP_Y - 2.2, x, LAMP_Y - 0.8), fill=WHITE)
        return cv.result()
    return strip(layout, cel)


def base_mat(layout):
    """The dark rubber foot a shake or fudge platform stands on (drawn plainly)."""
    cv = Canvas(layout.width, layout.height)
    cv.ellipse((1, 12, layout.width - 2, layout.height - 1), fill=(70, 70, 80, 255), outline=INK, width=1)
    cv.ellipse((6, 14, layout.width - 8, layout.height - 6), fill=(95, 95, 105, 255))
    return cv.result()


# --- sides --------------------------------------------------------------------------------

def sides_body(key, layout):
    """The stand a sides machine's working part sits on. One stand serves a fryer, a cereal
    hopper and a soup kettle, so it stays low and plain: a chrome deck at the top, the glass
    chute the pieces fall down, the recess the cup or bowl waits in. What sits on the deck
    (the vat and basket, the hopper, the kettle) gives the machine its outline."""
    w, h = layout.width, layout.height
    cup, (g0, g1) = SIDES[key]
    x0, x1 = max(1, min(g0, cup - 26)), min(w - 1, max(g1 + 24, cup + 18))
    colour = ENAMEL[key]
    cv = Canvas(w, h)
    enamel_box(cv, (x0 + 2, DECK_Y + 4, x1 - 2, h - 2), colour, radius=5)
    glass(cv, (g0, DECK_Y + 6, g1, 94), (205, 230, 240, 255), level=1.0, radius=3)
    chrome_box(cv, (x0, DECK_Y, x1, DECK_Y + 7), radius=3)
    cv.polygon([(g0 - 1, DECK_Y + 3), (g1 + 1, DECK_Y + 3), (g1 - 2, DECK_Y + 9), (g0 + 2, DECK_Y + 9)],
               fill=CHROME_DARK, outline=INK, width=1)
    panel = (g1 + 2, x1 - 4) if x1 - g1 > g0 - x0 else (x0 + 4, g0 - 2)
    if panel[1] - panel[0] >= 10:
        px0, px1 = panel[0] + 2, panel[1] - 2
        for y in range(48, 70, 5):
            cv.line([(px0, y), (px1, y)], fill=shade(colour, 0.7), width=1.6)
        pc = (px0 + px1) / 2
        cv.ellipse((pc - 5, 74, pc + 5, 84), fill=CHROME, outline=INK, width=1)
        cv.line([(pc, 79), (pc + 3, 76)], fill=INK, width=1)
    rx0, rx1 = max(x0 + 4, cup - 18), min(x1 - 4, cup + 18)
    cv.rectangle((rx0, 88, rx1, h - 5), fill=shade(colour, 0.55), outline=INK, width=1, radius=4)
    return cv.result()


def side_oil(layout):
    w, h = layout.width, layout.height
    cv = Canvas(w, h)
    cv.rectangle((2, 6, w - 3, h - 2), fill=(240, 185, 50, 255), radius=4)
    for i, (x, y, r) in enumerate(((9, 14, 2.2), (20, 20, 1.6), (31, 12, 2.4), (38, 24, 1.8), (14, 26, 1.5))):
        cv.ellipse((x - r, y - r, x + r, y + r), outline=(255, 240, 170, 255), width=0.8)
    return cv.result()


def pour(key, layout):
    """The pour into the bowl: the stream reaches down, flows, and its tail falls."""
    w, h = layout.cel_width, layout.cel_height
    colour = LIQUID[key]
    x = 12 if key == "OATMEAL" else 5
    width = 6 if key == "OATMEAL" else 5

    def cel(k, n):
        top, bottom = 0.0, float(h)
        if k < 6:
            bottom = h * (k + 1) / 6
        elif k >= 21:
            top = h * (k - 20) / 6
        return stream_cel(w, h, x, colour, top, bottom, k, n, width=width, wobble=0.5)
    return strip(layout, cel)


# --- ice cream ----------------------------------------------------------------------------

def icecream_head(key, layout):
    w, h = layout.width, layout.height
    sx, tip = ICECREAM[key]
    x0 = max(1, sx - 17)
    x1 = x0 + 34
    colour = ENAMEL[key]
    cv = Canvas(w, h)
    # A back plate from the head down behind the cup, so head and platform stand as one.
    cv.rectangle((x0 + 3, tip - 10, x1 - 3, h - 1), fill=shade(colour, 0.6), outline=INK, width=1, radius=4)
    cv.rectangle((x0 + 6, tip - 6, x0 + 9, h - 10), fill=with_alpha(WHITE, 60), radius=1)
    chrome_box(cv, (x0 + 11, 0, x0 + 23, 10), radius=2)
    enamel_box(cv, (x0, 6, x1, tip - 8), colour, radius=7)
    cv.rectangle((x0 + 3, tip - 16, x1 - 3, tip - 9), fill=CHROME, outline=INK, width=1, radius=2)
    emblem(cv, key, ((x0 + x1) / 2 + 4, 17), 24)
    # A star nozzle pointing down at the cone or cup.
    cv.polygon([(sx - 6, tip - 9), (sx + 6, tip - 9), (sx + 3, tip), (sx - 3, tip)], fill=CHROME,
               outline=INK, width=1)
    for dx in (-2, 0, 2):
        cv.line([(sx + dx, tip - 7), (sx + dx * 0.6, tip - 1)], fill=CHROME_DARK, width=0.7)
    return cv.result()


# The tank is drawn where the strawberry head's design puts it, over the heads' row: it is a
# shallow hopper in its picture's top rows (above the heads, which start 32 rows down) that
# feeds the heads under it.
TANK_ROWS = 31
TANK_LEFT = 8


def icecream_tank(layout):
    """The soft-serve tank with its lid shut and the soft serve's badge, the cone the vanilla
    head wears, on its front: a machine's part, not food. Open tubs of three ice creams read on
    the board as a tray of desserts that no order asks for, the more so in a kitchen that
    serves one flavour."""
    w = layout.width
    cv = Canvas(w, layout.height)
    bottom = TANK_ROWS
    chrome_box(cv, (TANK_LEFT, 0, w - 3, bottom), radius=6)
    enamel_box(cv, (TANK_LEFT + 3, 12, w - 6, bottom - 3), (245, 170, 190, 255), radius=4)
    # The lid, one long hinged cover over the tank's top, with a handle at each end.
    cv.rectangle((TANK_LEFT + 4, 2, w - 7, 10), fill=CHROME_DARK, outline=INK, width=1, radius=3)
    cv.rectangle((TANK_LEFT + 7, 3.5, w - 10, 5), fill=with_alpha(WHITE, 150), radius=1)
    for hx in (TANK_LEFT + 12, w - 15):
        cv.rectangle((hx - 4, 0, hx + 4, 3), fill=CHROME, outline=INK, width=0.8, radius=1)
    # Vents down the enamel either side of the badge.
    mid = (TANK_LEFT + w - 3) / 2
    for side in (-1, 1):
        for k in range(3):
            vx = mid + side * (17 + k * 7)
            cv.line([(vx, 16), (vx, 24)], fill=shade((245, 170, 190, 255), 0.7), width=1.6)
    emblem(cv, "VANILLA", (mid, 20), 17)
    return cv.result()


def icecream_stream(key, layout):
    """Soft serve leaving the head: cel 0 none (the idle look), then a ribbon that reaches
    down and keeps flowing, its ridges moving."""
    w, h = layout.cel_width, layout.cel_height
    colour = LIQUID[key]

    def cel(k, n):
        if k == 0:
            return Canvas(w, h).result()
        bottom = h if k >= 20 else h * k / 19
        img = stream_cel(w, h, 14, colour, 0, bottom, k, 21, width=8, wobble=0.8)
        cv = Canvas(w, h)
        cv.paste(img, (0, 0))
        y = (k * 3) % 6
        while y < bottom - 2:
            cv.line([(10.5, y), (17.5, y + 2)], fill=shade(colour, 0.78), width=0.8)
            y += 6
        return cv.result()
    return strip(layout, cel)


def knob(key, layout):
    """The soft-serve lever: up at rest (cel 0), pulled down while the fill runs, back up at
    the end (the cels follow the fill from start to end)."""
    w, h = layout.cel_width, layout.cel_height
    colour = LIQUID[key]
    px, py = 20, 11

    def cel(k, n):
        t = k / max(1, n - 1)
        pull = min(1.0, t / 0.1) if t < 0.9 else max(0.0, (1 - t) / 0.1)
        if k == 0:
            pull = 0.0
        a = math.radians(-120 - 95 * pull)
        ex, ey = px + 15 * math.cos(a), py + 15 * math.sin(a) + 6
        ex = max(4, min(w - 4, ex))
        ey = max(4, min(h - 4, ey))
        cv = Canvas(w, h)
        cv.line([(px, py), (ex, ey)], fill=INK, width=3.6)
        cv.line([(px, py), (ex, ey)], fill=CHROME, width=2)
        cv.ellipse((ex - 3.8, ey - 3.8, ex + 3.8, ey + 3.8), fill=colour, outline=INK, width=1)
        cv.ellipse((px - 3.5, py - 3.5, px + 3.5, py + 3.5), fill=CHROME_DARK, outline=INK, width=1)
        return cv.result()
    return strip(layout, cel)


# --- condiments ---------------------------------------------------------------------------

def condiment_body(key, layout):
    w, h = layout.width, layout.height
    tip, (j0, j1) = CONDIMENTS[key]
    liquid = LIQUID["WHIP" if key == "WHIPCREAM" else key]
    colour = ENAMEL[key]
    cv = Canvas(w, h)
    jc = (j0 + j1) / 2
    # Spout arm from the pump head over to the tip, pointing down at the item.
    arm_y = 13
    cv.line([(jc, arm_y), (tip, arm_y), (tip, SPOUT_Y - 4)], fill=INK, width=5)
    cv.line([(jc, arm_y), (tip, arm_y), (tip, SPOUT_Y - 4)], fill=CHROME, width=3)
    cv.polygon([(tip - 3, SPOUT_Y - 5), (tip + 3, SPOUT_Y - 5), (tip + 1.5, SPOUT_Y), (tip - 1.5, SPOUT_Y)],
               fill=colour, outline=INK, width=0.8)
    # Pump: plunger, head; jar with the condiment and its badge; a cap.
    cv.rectangle((jc - 2, 8, jc + 2, 30), fill=CHROME, outline=INK, width=0.8)
    cv.rectangle((jc - 8, 4, jc + 8, 12), fill=colour, outline=INK, width=1.2, radius=3)
    glass(cv, (j0 + 1, 36, j1 - 1, h - 3), liquid, level=0.14, radius=7)
    chrome_box(cv, (j0 + 3, 28, j1 - 3, 38), radius=3)
    emblem(cv, key, (jc, 72), 24)
    return cv.result()


def condiment_stream(key, layout):
    """A squirt: it reaches down over the first cels, flows through the loop, and its tail
    falls away in the last cels."""
    w, h = layout.cel_width, layout.cel_height
    x = {"KETCHUP": 12, "SYRUP": 12, "MUSTARD": 22, "WHIP": 22, "RANCH": 3.5}[key]
    colour = LIQUID[key]
    width = 7 if key == "WHIP" else 4

    def cel(k, n):
        top, bottom = 0.0, float(h)
        if k < 20:
            bottom = h * (k + 1) / 20
        elif k > 41:
            top = h * (k - 41) / 19
        return stream_cel(w, h, x, colour, top, bottom, k, 22, width=width, wobble=0.5)
    return strip(layout, cel)


# --- shakes and fudge ---------------------------------------------------------------------

# The shake and fudge stand: its cabinet in the top rows, on two legs that reach down to the
# worktop behind the platforms (the kitchens stand it at y 228, the worktop's back at 350).
SHAKE_CABINET_ROWS = 100


def shake_base(layout):
    w, h = layout.width, layout.height
    cv = Canvas(w, h)
    for x in (6, w - 14):
        chrome_box(cv, (x, SHAKE_CABINET_ROWS - 10, x + 8, h - 3), radius=2)
        cv.rectangle((x - 2, h - 5, x + 10, h - 1), fill=CHROME_DARK, outline=INK, width=1, radius=1)
    h = SHAKE_CABINET_ROWS
    enamel_box(cv, (3, 6, w - 3, h - 4), TEAL, radius=8)
    chrome_box(cv, (3, 2, w - 3, 12), radius=3)
    cv.rectangle((8, 18, w - 8, h - 12), outline=CREAM, width=1.2, radius=6)
    emblem(cv, "SHAKE", (22, 48), 26)
    emblem(cv, "HOTFUDGE", (22, 78), 24)
    return cv.result()


def fudge_warmer(layout):
    w, h = layout.width, layout.height
    cv = Canvas(w, h)
    # A warmer pot whose spout bends down to the tip at (19, 41).
    cv.line([(28, 30), (19, 30), (19, 36)], fill=INK, width=5)
    cv.line([(28, 30), (19, 30), (19, 36)], fill=CHROME, width=3)
    cv.polygon([(16, 35), (22, 35), (20.5, 42), (17.5, 42)], fill=(90, 45, 20, 255), outline=INK, width=0.8)
    enamel_box(cv, (24, 8, w - 3, 42), (120, 66, 38, 255), radius=9)
    cv.ellipse((24, 3, w - 3, 13), fill=CHROME, outline=INK, width=1)
    cv.ellipse((38, 0, 46, 6), fill=RED, outline=INK, width=0.8)
    emblem(cv, "HOTFUDGE", (42, 27), 24)
    cv.rectangle((28, 42, w - 7, 48), fill=CHROME_DARK, outline=INK, width=1, radius=2)
    return cv.result()


def fudge_stream(layout):
    w, h = layout.cel_width, layout.cel_height
    colour = LIQUID["HOTFUDGE"]

    def cel(k, n):
        top, bottom = 0.0, float(h)
        if k < 20:
            bottom = h * (k + 1) / 20
        elif k > 40:
            top = h * (k - 40) / 20
        return stream_cel(w, h, 6, colour, top, bottom, k, 21, width=4.5, wobble=0.4)
    return strip(layout, cel)


def shake_mixer(layout):
    """The mixer over the shake cup: resting up (cel 0), lowering, spinning in the cup
    (the loop), rising again."""
    w, h = layout.cel_width, layout.cel_height
    sx = 17

    def cel(k, n):
        if k <= 5:
            down = k / 5
        elif k >= 40:
            down = (44 - k) / 5
        else:
            down = 1.0
        tip = 38 + (89 - 38) * down
        cv = Canvas(w, h)
        cv.line([(sx, 20), (sx, tip)], fill=INK, width=3)
        cv.line([(sx, 20), (sx, tip)], fill=CHROME, width=1.6)
        spin = 6 <= k < 40
        phase = k % 3
        bw = (7, 3, 5)[phase] if spin else 6
        cv.polygon([(sx - bw, tip - 3), (sx + bw, tip - 5), (sx + bw, tip - 2), (sx - bw, tip)], fill=CHROME,
                   outline=INK, width=0.8)
        if spin:
            for dx in (-10, 10):
                cv.line([(sx + dx, tip - 8 + phase), (sx + dx * 0.8, tip - 1 + phase)], fill=(255, 255, 255, 180),
                        width=1)
        # The motor head with its pink band.
        chrome_box(cv, (sx - 14, 0, sx + 14, 20), radius=6)
        cv.rectangle((sx - 13, 8, sx + 13, 13), fill=(240, 140, 170, 255), outline=INK, width=0.8)
        cv.rectangle((sx - 4, 18, sx + 4, 23), fill=CHROME_DARK, outline=INK, width=0.8, radius=1)
        return cv.result()
    return strip(layout, cel)


# Each shadow lies where its machine meets the wall or the counter: the part of the picture
# next to the machine's foot or side (the pictures are placed by the station table, often
# well beside the machine), an ellipse softened at the edge and kept inside the picture so
# no edge of it is cut straight. The sides machines have none: their shadow's place lies at
# the top, beside the working part, whose outline (vat, hopper or kettle) one picture cannot
# follow.
SHADOWS = {
    "COLA": [("ellipse", (40, 2, 88, 14))],
    "ORANGE": [("ellipse", (3, 2, 30, 16))],
    "LEMONLIME": [("ellipse", (3, 2, 50, 12))],
    "FRENCHFRY": [],
    "ONIONRING": [],
    "CURLYFRY": [],
    "VANILLA": [("ellipse", (3, 4, 15, 26))],
    "CHOCOLATE": [("ellipse", (3, 13, 15, 27))],
    "STRAWBERRY": [("ellipse", (3, 3, 34, 20))],
    "ICECREAM_TANK": [("ellipse", (4, 4, 86, 27))],
    "KETCHUP": [("ellipse", (3, 3, 40, 18))],
    "MUSTARD": [("ellipse", (3, 3, 50, 16))],
    "RANCH": [("ellipse", (40, 4, 87, 22))],
    "TOPPINGSTATION": [("ellipse", (6, 4, 84, 24))],
    "WORKSTATION": [("ellipse", (14, 8, 87, 26))],
}


def machine_shadow(name, layout):
    key = name[len("IMAGE_"):-len("_SHADOW")]
    key = key[:-len("_MACHINE")] if key.endswith("_MACHINE") else key
    shapes = SHADOWS.get(key, [("ellipse", (6, 4, layout.width - 6, layout.height - 4))])
    return soft_shadow(layout.width, layout.height, shapes, blur=2.5, alpha=150)
