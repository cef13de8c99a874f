"""Cups, cartons, bowls, mugs and glasses, and what fills them: every vessel is drawn in one
frame shared by its item pictures, its back and front masks and its fill pictures, because
the game draws all of them at the same corner (the item's upper-left corner): back mask,
then the fill, then the front mask, so the fill shows inside the vessel."""
from PIL import ImageChops

from art import CLEAR, RED, RED_DARK, TEAL, WHITE, Canvas, mix, shade
from pictures.food_kit import (
    CHOCOLATE, COLA, CUP_BODY, CUP_INSIDE, FRY, FUDGE, LIME, MILK, OJ, ORANGE, OUTLINE, STRAWBERRY, VANILLA,
    Rng, cut, dots, ellipse_mask, over, rect_mask, seeded)

FLAVOURS = {"VANILLA": VANILLA, "CHOCOLATE": CHOCOLATE, "STRAWBERRY": STRAWBERRY}
# A sundae's vanilla scoops are a cream, not the near-white of a cone's: in an order bubble two
# sundaes lie on its white, the second mostly behind the first, and only scoops that stand out
# from the white (by more than a quarter of the scale in blue) show where the second one is. Its
# strawberry is a deeper pink than a cone's, so that a cream sundae and a pink one still read
# apart in the glass they share.
SUNDAE_FLAVOURS = dict(FLAVOURS, VANILLA=(255, 244, 182, 255), STRAWBERRY=(235, 95, 138, 255))
SODAS = {"COLA": COLA, "ORANGE": ORANGE, "LEMONLIME": LIME, "LIME": LIME}


# ---- drink cups (small 46 x 52, large 36 x 56: the game's bubbles rise in a fixed box of
# each size, which these frames put inside the cup)

def cup_geom(w, h):
    # The small cup is kept short of the large one, just round its bubbles' box (x 16-30,
    # y 25-49), and narrower, so the sizes tell apart in an order. The large one holds its box
    # (x 8-28, y 20-54) with its rim at the box's top. An order puts a drink's picture bottom
    # 40 rows down its bubble when a dish fills the bubble's lower half, so what rises over
    # the rim (straw, lid, a float's scoop) stays within a few rows of it.
    if w >= 44:     # small
        return dict(cx=23, top=23, bottom=51, ht=9.5, hb=7.5, over=7)
    return dict(cx=18, top=21, bottom=55, ht=13.5, hb=10, over=4)


def _cup_outline(g, inset=0.0, top_off=0.0):
    cx, t, b = g["cx"], g["top"] + top_off, g["bottom"]
    ht, hb = g["ht"] - inset, g["hb"] - inset
    return [(cx - ht, t), (cx + ht, t), (cx + hb, b - inset), (cx - hb, b - inset)]


def cup_back(w, h):
    g = cup_geom(w, h)
    c = Canvas(w, h)
    c.polygon(_cup_outline(g), fill=CUP_BODY)
    c.ellipse((g["cx"] - g["ht"], g["top"] - 3, g["cx"] + g["ht"], g["top"] + 3), fill=CUP_INSIDE)
    return c.result()


def cup_front(w, h):
    g = cup_geom(w, h)
    c = Canvas(w, h)
    cx, t, b, ht, hb = g["cx"], g["top"], g["bottom"], g["ht"], g["hb"]
    # A see-through cup: outline, a shine down the left and a red diner band near the foot.
    c.line([(cx - ht, t), (cx - hb, b), (cx + hb, b), (cx + ht, t)], width=1.2)
    band_y = b - 9
    f = (band_y - t) / (b - t)
    hw = ht + (hb - ht) * f
    hw2 = ht + (hb - ht) * (f + 5 / (b - t))
    c.polygon([(cx - hw, band_y), (cx + hw, band_y), (cx + hw2, band_y + 5), (cx - hw2, band_y + 5)], fill=RED)
    c.line([(cx - ht + 3, t + 4), (cx - hb + 2.5, b - 11)], fill=(255, 255, 255, 170), width=1.6)
    c.ellipse((cx - ht, t - 3, cx + ht, t + 3), outline=OUTLINE, width=1.2)
    return c.result()


def cup_liquid(w, h, colour, full=1.0, foam=None):
    """What fills a cup, as high as the cup (the game shows its bottom rows as it rises)."""
    g = cup_geom(w, h)
    c = Canvas(w, h)
    pts = _cup_outline(g, inset=1.5, top_off=2.5)
    c.polygon(pts, fill=colour)
    cx, t = g["cx"], g["top"] + 2.5
    hw = g["ht"] - 1.5
    c.ellipse((cx - hw, t - 2.5, cx + hw, t + 2.5), fill=foam or shade(colour, 1.35))
    return c.result()


def fizz(w, h, colour, k):
    """The foam at a rising soda's top: bubbles that change from cel to cel."""
    c = Canvas(w, h)
    rng = Rng(1000 + k * 7)
    c.ellipse((1, h / 2 - 2.5, w - 1, h / 2 + 2.5), fill=shade(colour, 1.5))
    dots(c, rng, (2, 1, w - 2, h - 2), 9, [(255, 255, 255, 230), shade(colour, 1.7)], r=(0.8, 1.8))
    return c.result()


def scoop(w, h, colour, grow, cup=True, squash=0.0):
    """An ice cream scoop at the cup's rim, grown to the given fraction."""
    g = cup_geom(w, h)
    c = Canvas(w, h)
    cx, t = g["cx"], g["top"]
    r = (g["ht"] + 1.5) * max(0.15, grow)
    ry = r * (0.85 - 0.55 * squash)
    cy = t + 1 - ry * 0.35 + squash * 6
    c.ellipse((cx - r, cy - ry, cx + r, cy + ry), fill=colour, outline=shade(colour, 0.75), width=1)
    if grow > 0.5:
        for i in range(5):
            x = cx - r + (2 * r) * (i + 0.5) / 5
            c.ellipse((x - 2, cy + ry * 0.55 - 1.5, x + 2, cy + ry * 0.55 + 2), fill=colour)
        c.ellipse((cx - r * 0.5, cy - ry * 0.6, cx - r * 0.1, cy - ry * 0.3), fill=(255, 255, 255, 120))
    return c.result()


def straw(w, h):
    g = cup_geom(w, h)
    c = Canvas(w, h)
    x = g["cx"] + 2
    tip = g["top"] - g["over"]
    c.line([(x, g["top"] + 10), (x + 6, tip)], fill=OUTLINE, width=3.2)
    c.line([(x, g["top"] + 10), (x + 6, tip)], fill=WHITE, width=2)
    c.line([(x + 3, g["top"] + 2), (x + 5, tip + 2)], fill=RED, width=1.2)
    return c.result()


def lid_dome(w, h):
    g = cup_geom(w, h)
    c = Canvas(w, h)
    cx, t, ht = g["cx"], g["top"], g["ht"] + 1
    rise = min(ht * 0.8, g["over"] + 1)
    c.pieslice((cx - ht, t - rise, cx + ht, t + rise), 180, 360, fill=(240, 248, 255, 200), outline=OUTLINE)
    c.ellipse((cx - ht - 1, t - 2, cx + ht + 1, t + 2), fill=(235, 240, 248, 255), outline=OUTLINE)
    return c.result()


def shake_crown(w, h):
    """A shake's top: a dome of whipped cream in swirls with a cherry on it, so a shake never
    reads as a soda with its straw. It rises no higher than a lid would: an order keeps a
    drink's top within a few rows of its bubble's top."""
    g = cup_geom(w, h)
    c = Canvas(w, h)
    cx, t, ht = g["cx"], g["top"], g["ht"] + 1
    rise = min(ht * 0.8, g["over"] + 1)
    c.pieslice((cx - ht, t - rise, cx + ht, t + rise), 180, 360, fill=(255, 255, 252, 255), outline=OUTLINE)
    for k in (-1, 0, 1):
        # The swirls' edges across the dome.
        x = cx + k * ht * 0.45
        c.line([(x - ht * 0.2, t - rise * (0.35 if k else 0.6)), (x + ht * 0.2, t - rise * (0.15 if k else 0.4))],
               fill=(215, 210, 200, 255), width=0.9)
    c.ellipse((cx - ht - 1, t - 2, cx + ht + 1, t + 2), fill=(255, 255, 252, 255), outline=OUTLINE)
    c.ellipse((cx - 2.4, t - rise + 0.2, cx + 2.4, t - rise + 4.6), fill=(215, 30, 45, 255), outline=OUTLINE, width=0.9)
    return c.result()


def shake_straw(w, h):
    """A wide straw in red and white bands, leaning the other way from a soda's."""
    g = cup_geom(w, h)
    c = Canvas(w, h)
    x = g["cx"] - 3
    tip = g["top"] - g["over"]
    c.line([(x, g["top"] + 6), (x - 5, tip)], fill=OUTLINE, width=4.4)
    c.line([(x, g["top"] + 6), (x - 5, tip)], fill=RED, width=3)
    for k in range(3):
        y = tip + 2 + k * 3
        xx = x - 5 + (y - tip) * 5 / (g["top"] + 6 - tip)
        c.line([(xx - 1.3, y), (xx + 1.3, y - 0.8)], fill=WHITE, width=1.2)
    return c.result()


def drink_picture(w, h, name):
    """A cup as the game shows it finished: back, fill, front, and what tops it."""
    back, front = cup_back(w, h), cup_front(w, h)
    if "DrinkCont" in name:
        return over(back, front)
    for key, colour in (("Vanilla", VANILLA), ("Chocolate", CHOCOLATE), ("Strawberry", STRAWBERRY)):
        if key in name and "Float" not in name:
            if name.endswith("ShakePre"):
                return over(back, scoop(w, h, colour, 1.0), front)
            # Milky, a shade paler than the flavour itself: a chocolate shake is no cola.
            body = mix(colour, MILK, 0.3)
            return over(back, cup_liquid(w, h, body, foam=shade(body, 1.08)), front, shake_straw(w, h),
                        shake_crown(w, h))
    if "Float" in name:
        return over(back, float_liquid(w, h), front, scoop(w, h, VANILLA, 0.7, squash=0.5), straw(w, h))
    for key, colour in (("Cola", COLA), ("Orange", ORANGE), ("LemonLime", LIME)):
        if key in name:
            return over(back, cup_liquid(w, h, colour), front, straw(w, h))
    raise ValueError(name)


def float_liquid(w, h):
    return cup_liquid(w, h, COLA, foam=(245, 235, 215, 255))


# ---- fries cartons (56 x 40)

def carton_geom(large):
    if large:
        return dict(x0=13, x1=43, bx0=17, bx1=39, back=7, front=14, bottom=38)
    # The small carton narrower and lower, its fries shorter: the sizes tell apart in an order.
    return dict(x0=18, x1=38, bx0=20.5, bx1=35.5, back=14, front=20, bottom=37, short=6)


def carton_back(w, h, large):
    g = carton_geom(large)
    c = Canvas(w, h)
    c.polygon([(g["x0"], g["back"]), (g["x1"], g["back"]), (g["bx1"], g["bottom"]), (g["bx0"], g["bottom"])],
              fill=RED_DARK, outline=OUTLINE, width=1)
    return c.result()


def carton_front(w, h, large):
    g = carton_geom(large)
    c = Canvas(w, h)
    x0, x1, f, b = g["x0"], g["x1"], g["front"], g["bottom"]
    mid = (x0 + x1) / 2
    pts = [(x0, f - 3), (mid, f + 3), (x1, f - 3), (g["bx1"], b), (g["bx0"], b)]
    c.polygon(pts, fill=RED, outline=OUTLINE, width=1)
    c.ellipse((mid - 5, f + 9, mid + 5, f + 15), fill=(245, 190, 45, 255), outline=OUTLINE, width=0.8)
    return c.result()


def side_fill(w, h, kind, large, grow):
    """Fries, onion rings or curly fries standing in the carton, grown to a fraction."""
    g = carton_geom(large)
    c = Canvas(w, h)
    rng = Rng(seeded(kind) + (7 if large else 0))
    x0, x1 = g["x0"] + 2, g["x1"] - 2
    base = g["front"] + 4
    rise = (g["front"] - 1 - g.get("short", 0)) * grow
    if kind == "FRIES":
        n = 9 if large else 7
        for i in range(n):
            x = x0 + (x1 - x0) * (i + 0.5) / n + rng.uniform(-1, 1)
            top = base - rise - rng.uniform(0, 5) * grow
            lean = rng.uniform(-2.5, 2.5)
            c.line([(x, base + 2), (x + lean, top)], fill=OUTLINE, width=3.6)
            c.line([(x, base + 2), (x + lean, top)], fill=FRY if i % 2 else shade(FRY, 0.93), width=2.4)
    elif kind == "ONIONRINGS":
        n = 4 if large else 3
        for i in range(n):
            x = x0 + (x1 - x0) * (i + 0.5) / n
            y = base - rise * rng.uniform(0.55, 0.85)
            r = 5.5 if large else 5
            c.ellipse((x - r, y - r, x + r, y + r), fill=(215, 150, 60, 255), outline=OUTLINE, width=1)
            c.ellipse((x - r + 3, y - r + 3, x + r - 3, y + r - 3), fill=CLEAR, outline=(160, 100, 40, 255), width=1)
    else:
        n = 5 if large else 4
        for i in range(n):
            x = x0 + (x1 - x0) * (i + 0.5) / n
            pts = []
            top = base - rise - rng.uniform(0, 3) * grow
            steps = 12
            for s in range(steps + 1):
                y = base + 2 - (base + 2 - top) * s / steps
                pts.append((x + 2.5 * ((s % 4) - 1.5) / 1.5, y))
            c.line(pts, fill=OUTLINE, width=3.4)
            c.line(pts, fill=(215, 115, 35, 255), width=2.2)
    return c.result()


def side_picture(w, h, name):
    large = name.startswith("IMAGE_FOOD_Large")
    back, front = carton_back(w, h, large), carton_front(w, h, large)
    if "SideCont" in name:
        return over(back, front)
    kind = "ONIONRINGS" if "OnionRings" in name else "CURLYFRIES" if "Curly" in name else "FRIES"
    return over(back, side_fill(w, h, kind, large, 1.0), front)


# ---- sundae dishes (56 x 40): a glass tulip on a foot

def sundae_geom(large):
    if large:
        return dict(x0=11, x1=45, rim=14, bowl=28, stem=34, foot=(18, 33, 38, 39), scoop=(28, 11, 15, 10))
    return dict(x0=15, x1=41, rim=16, bowl=28, stem=34, foot=(20, 33, 36, 39), scoop=(28, 13, 12, 9))


def sundae_back(w, h, large):
    g = sundae_geom(large)
    c = Canvas(w, h)
    x0, x1, rim, bowl = g["x0"], g["x1"], g["rim"], g["bowl"]
    c.ellipse(g["foot"], fill=(220, 235, 245, 255), outline=OUTLINE, width=1)
    c.rectangle((26.5, bowl, 29.5, g["stem"]), fill=(210, 225, 240, 255), outline=OUTLINE, width=0.8)
    c.pieslice((x0, rim - (bowl - rim), x1, bowl), 0, 180, fill=(215, 232, 245, 255), outline=OUTLINE, width=1)
    c.ellipse((x0, rim - 3, x1, rim + 3), fill=(190, 210, 228, 255), outline=OUTLINE, width=1)
    return c.result()


def sundae_front(w, h, large):
    g = sundae_geom(large)
    c = Canvas(w, h)
    x0, x1, rim, bowl = g["x0"], g["x1"], g["rim"], g["bowl"]
    c.pieslice((x0, rim - (bowl - rim), x1, bowl), 0, 180, fill=(225, 240, 252, 150), outline=OUTLINE, width=1)
    c.line([(x0 + 4, rim + 3), (x0 + 8, bowl - 4)], fill=(255, 255, 255, 200), width=1.5)
    c.pieslice((x0, rim - 3, x1, rim + 3), 0, 180, outline=OUTLINE, width=1)
    return c.result()


def sundae_scoops(w, h, large, colour, grow):
    g = sundae_geom(large)
    c = Canvas(w, h)
    cx, cy, rx, ry = g["scoop"]
    base = g["rim"] + 2
    rx, ry = rx * max(0.2, grow), ry * max(0.2, grow)
    cy = base - (base - cy) * max(0.2, grow)
    # Dark enough to show where a second sundae of an order lies over the first.
    edge = shade(colour, 0.55)
    for dx in (-rx * 0.55, rx * 0.55):
        c.ellipse((cx + dx - rx * 0.6, cy - ry * 0.3, cx + dx + rx * 0.6, base + 2), fill=shade(colour, 0.95),
                  outline=edge, width=1)
    c.ellipse((cx - rx * 0.75, cy - ry, cx + rx * 0.75, cy + ry * 0.7), fill=colour, outline=edge, width=1)
    c.ellipse((cx - rx * 0.4, cy - ry * 0.75, cx - rx * 0.05, cy - ry * 0.35), fill=(255, 255, 255, 110))
    return c.result()


def sundae_picture(w, h, name):
    large = "Large" in name
    back, front = sundae_back(w, h, large), sundae_front(w, h, large)
    if "SundaeCont" in name:
        return over(back, front)
    colour = SUNDAE_FLAVOURS["VANILLA" if "Vanilla" in name else "CHOCOLATE" if "Chocolate" in name else "STRAWBERRY"]
    return over(back, sundae_scoops(w, h, large, colour, 1.0), front)


def fudge_on_scoop(w, h, large, grow=1.0, dy=0):
    """Hot fudge poured over the sundae's top scoop, drawn dy lower than the scoop sits (the
    sundae lays its fudge that much higher)."""
    g = sundae_geom(large)
    c = Canvas(w, h)
    cx, cy, rx, ry = g["scoop"]
    cy += dy
    rx, ry = rx * 0.78, ry
    c.pieslice((cx - rx, cy - ry, cx + rx, cy + ry * 0.5), 180, 360, fill=FUDGE)
    c.rectangle((cx - rx, cy - ry * 0.25 - 0.5, cx + rx, cy - 0.3 * ry + 1), fill=FUDGE)
    for i in range(5):
        x = cx - rx + 1.5 + (2 * rx - 3) * i / 4
        ln = (2 + (i * 7 % 5)) * grow
        c.rectangle((x - 1.2, cy - 2, x + 1.2, cy + ln), fill=FUDGE, radius=1.2)
    c.ellipse((cx - rx * 0.4, cy - ry * 0.8, cx - rx * 0.05, cy - ry * 0.55), fill=(255, 255, 255, 90))
    return c.result()


def sprinkles_on(w, h, centre, rx, ry, seed):
    c = Canvas(w, h)
    rng = Rng(seed)
    # No pink or red: on a strawberry scoop they would not show.
    colours = [(40, 110, 230, 255), (250, 220, 40, 255), (60, 190, 70, 255), (255, 255, 255, 255), (120, 60, 200, 255)]
    dots(c, rng, (centre[0] - rx, centre[1] - ry, centre[0] + rx, centre[1] + ry), 24, colours, r=(1.8, 2.6),
         shape="line")
    return c.result()


# ---- bowls (56 x 40)

BOWL_RIM = (7, 9, 49, 21)
BOWL_IN = (9.5, 10.5, 46.5, 19.5)


def bowl_full(w, h):
    c = Canvas(w, h)
    x0, y0, x1, y1 = BOWL_RIM
    c.ellipse((18, 31, 38, 37), fill=shade(TEAL, 0.8), outline=OUTLINE, width=1)
    c.pieslice((x0, y0 - 16, x1, 35), 0, 180, fill=TEAL, outline=OUTLINE, width=1)
    c.ellipse(BOWL_RIM, fill=(255, 250, 235, 255), outline=OUTLINE, width=1)
    c.ellipse(BOWL_IN, fill=(228, 222, 205, 255))
    c.line([(12, 22), (16, 29)], fill=(255, 255, 255, 140), width=1.5)
    return c.result()


def under_plate(w, h):
    """A plate under a bowl, wider than the bowl's foot, clear of the frame's right columns,
    which an order of two lines puts on its bubble's right edge."""
    return plate_under(w, h, (2, 52), (7, 29.5, 47, 36.5), RED, 1.2)


def bowl_back(w, h):
    return bowl_full(w, h)


def bowl_front(w, h):
    full = bowl_full(w, h)
    m = ellipse_mask((w, h), BOWL_IN)
    # The far half of the rim stays behind the contents too.
    top = rect_mask((w, h), (0, 0, w, int((BOWL_RIM[1] + BOWL_RIM[3]) / 2)))
    return cut(full, ImageChops.lighter(m, top))


def bowl_surface(w, h, colour, bits=None, seed=0, lower=0.0):
    """What fills a bowl to its rim, as an ellipse inside the rim (the front is laid over it)."""
    c = Canvas(w, h)
    x0, y0, x1, y1 = BOWL_IN
    c.ellipse((x0 + 0.5, y0 + 0.8 + lower, x1 - 0.5, y1 + lower), fill=colour)
    c.ellipse((x0 + 6, y0 + 2 + lower, x0 + 16, y0 + 4 + lower), fill=(255, 255, 255, 90))
    if bits:
        dots(c, Rng(seed), (x0 + 4, y0 + 2 + lower, x1 - 4, y1 - 1.5 + lower), len(bits) * 3, bits, r=(1.2, 2.2))
    return c.result()


def bowl_surface_front(w, h, colour):
    """The near edge of what fills a bowl, laid over a pour so it looks level."""
    c = Canvas(w, h)
    x0, y0, x1, y1 = BOWL_IN
    c.pieslice((x0 + 0.5, y0 + 0.8, x1 - 0.5, y1), 20, 160, fill=shade(colour, 0.92))
    return c.result()


def heap(w, h, colour, seed, grow=1.0, kind="flakes"):
    """Cereal heaped in the bowl, from a thin layer to a mound over the rim."""
    c = Canvas(w, h)
    rng = Rng(seed)
    colour = colour or (235, 205, 150, 255)
    x0, y0, x1, y1 = BOWL_IN
    cx = (x0 + x1) / 2
    top = y1 - 2 - 9 * grow
    c.pieslice((x0 + 1, top, x1 - 1, y1 + 6), 180, 360, fill=shade(colour, 0.85))
    c.ellipse((x0 + 0.5, y0 + 1, x1 - 0.5, y1), fill=shade(colour, 0.85))
    n = int(12 + 20 * grow)
    for i in range(n):
        a = rng.uniform(0, 1)
        x = x0 + 3 + (x1 - x0 - 6) * a
        hmax = (y1 - top) * (1 - ((x - cx) / ((x1 - x0) / 2)) ** 2)
        y = y1 - 1 - rng.uniform(0, max(1, hmax))
        if kind == "flakes":
            col = shade(colour, rng.uniform(0.9, 1.15))
            c.ellipse((x - 2.6, y - 1.6, x + 2.6, y + 1.6), fill=col, outline=shade(colour, 0.65), width=0.6)
        else:
            col = [(240, 70, 80, 255), (250, 200, 40, 255), (90, 190, 80, 255), (240, 130, 40, 255),
                   (150, 90, 200, 255)][i % 5]
            c.ellipse((x - 2.3, y - 1.8, x + 2.3, y + 1.8), fill=col, outline=shade(col, 0.6), width=0.6)
            c.ellipse((x - 0.8, y - 0.6, x + 0.8, y + 0.6), fill=shade(col, 0.55))
    return c.result()


FLAKES = (235, 175, 70, 255)
OATMEAL = (225, 200, 150, 255)


def oatmeal_top(w, h):
    c = Canvas(w, h)
    x0, y0, x1, y1 = BOWL_IN
    c.ellipse((x0 + 0.5, y0 + 0.8, x1 - 0.5, y1), fill=OATMEAL)
    dots(c, Rng(77), (x0 + 3, y0 + 2, x1 - 3, y1 - 1), 26, [shade(OATMEAL, 0.85), shade(OATMEAL, 1.1)], r=(0.8, 1.5))
    return c.result()


def milk_ring(w, h, colour=MILK):
    """Milk round the cereal: a ring of the surface at the rim, open in the middle where the
    cereal heap shows through (the game lays it over the heap)."""
    x0, y0, x1, y1 = BOWL_IN
    cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 * 0.62, (y1 - y0) / 2 * 0.55
    return cut(bowl_surface(w, h, colour), ellipse_mask((w, h), (cx - rx, cy - ry, cx + rx, cy + ry)))


# ---- mugs (56 x 40)

MUG = dict(x0=15, x1=37, rim=(15, 7, 37, 16), bottom=35)


def mug_full(w, h):
    c = Canvas(w, h)
    x0, x1, b = MUG["x0"], MUG["x1"], MUG["bottom"]
    c.ellipse((x1 - 5, 15, x1 + 8, 30), outline=OUTLINE, width=4)
    c.ellipse((x1 - 5, 15, x1 + 8, 30), outline=WHITE, width=2.2)
    c.ellipse((x0, b - 4, x1, b + 2), fill=shade(WHITE, 0.85), outline=OUTLINE, width=1)
    c.rectangle((x0, 11.5, x1, b - 1), fill=WHITE)
    c.line([(x0, 11.5), (x0, b - 1)], width=1)
    c.line([(x1, 11.5), (x1, b - 1)], width=1)
    c.rectangle((x0 + 0.5, 20, x1 - 0.5, 25), fill=RED)
    c.ellipse(MUG["rim"], fill=(225, 220, 215, 255), outline=OUTLINE, width=1)
    return c.result()


def mug_front(w, h):
    full = mug_full(w, h)
    rx0, ry0, rx1, ry1 = MUG["rim"]
    m = ellipse_mask((w, h), (rx0 + 1.2, ry0 + 1, rx1 - 1.2, ry1 - 0.8))
    top = rect_mask((w, h), (rx0 + 2, 0, rx1 - 2, int((ry0 + ry1) / 2)))
    return cut(full, ImageChops.lighter(m, top))


def mug_surface(w, h, colour, foam=None):
    c = Canvas(w, h)
    rx0, ry0, rx1, ry1 = MUG["rim"]
    c.ellipse((rx0 + 1.2, ry0 + 1, rx1 - 1.2, ry1 - 0.8), fill=colour)
    if foam:
        c.ellipse((rx0 + 3, ry0 + 2, rx1 - 8, ry1 - 2), fill=foam)
    return c.result()


def mug_surface_front(w, h, colour):
    """The near edge of a mug's surface, laid over a pour so the fill looks level."""
    c = Canvas(w, h)
    rx0, ry0, rx1, ry1 = MUG["rim"]
    c.pieslice((rx0 + 1.2, ry0 + 1, rx1 - 1.2, ry1 - 0.8), 20, 160, fill=shade(colour, 0.9))
    return c.result()


def saucer(w, h):
    """The coffee cup's saucer, under the mug's foot and wider than the mug with its handle:
    what tells a coffee from the cocoa mugs, whose body is the same (the machines lay one front
    mask over all of them)."""
    return plate_under(w, h, (5, 51), (13, 30, 43, 36.5), (120, 170, 220, 255), 1.4)


def plate_under(w, h, across, band, band_colour, band_width):
    """A plate seen from the side under a vessel: its rim from across[0] to across[1] between
    y 28 and 39.5, a coloured band inside."""
    x0, x1 = across
    c = Canvas(w, h)
    c.ellipse((x0, 29, x1, 39.5), fill=shade(WHITE, 0.86), outline=OUTLINE, width=1)
    c.ellipse((x0, 28, x1, 38), fill=WHITE, outline=OUTLINE, width=1)
    c.ellipse(band, outline=band_colour, width=band_width)
    return c.result()


def marshmallows(w, h):
    """Marshmallows heaped on a mug's surface and over its rim, the cocoa's own mark."""
    c = Canvas(w, h)
    for x, y, col in ((19, 8.5, WHITE), (31, 8, (255, 200, 215, 255)), (25, 9.5, (255, 200, 215, 255)),
                      (22, 4.5, WHITE), (29, 3.5, WHITE), (26, 0.5, (255, 200, 215, 255))):
        c.rectangle((x - 3.6, y - 2.8, x + 3.6, y + 2.8), fill=col, outline=OUTLINE, width=1, radius=1.6)
    return c.result()


def whip(w, h, cx, cy, r):
    c = Canvas(w, h)
    cream = (255, 252, 245, 255)
    edge = (150, 125, 110, 255)
    for k, (dx, dy, rr) in enumerate(((-0.55, 0.35, 0.55), (0.55, 0.35, 0.55), (0, 0, 0.6), (0, -0.6, 0.42),
                                      (0.1, -1.05, 0.25))):
        c.ellipse((cx + dx * r - rr * r, cy + dy * r - rr * r * 0.8, cx + dx * r + rr * r, cy + dy * r + rr * r * 0.8),
                  fill=cream, outline=edge, width=0.8)
    return c.result()


# ---- glasses (56 x 40)

GLASS = dict(x0=19, x1=37, bx0=20.5, bx1=35.5, top=4, bottom=37)


def glass_back(w, h):
    c = Canvas(w, h)
    g = GLASS
    c.polygon([(g["x0"], g["top"]), (g["x1"], g["top"]), (g["bx1"], g["bottom"]), (g["bx0"], g["bottom"])],
              fill=(225, 238, 246, 255))
    c.ellipse((g["x0"], g["top"] - 2, g["x1"], g["top"] + 2), fill=(200, 218, 230, 255))
    return c.result()


def glass_front(w, h):
    c = Canvas(w, h)
    g = GLASS
    c.line([(g["x0"], g["top"]), (g["bx0"], g["bottom"]), (g["bx1"], g["bottom"]), (g["x1"], g["top"])], width=1.2)
    c.rectangle((g["bx0"], g["bottom"] - 3, g["bx1"], g["bottom"]), fill=(200, 220, 235, 220))
    c.line([(g["x0"] + 3, g["top"] + 4), (g["bx0"] + 2.5, g["bottom"] - 6)], fill=(255, 255, 255, 190), width=1.6)
    c.ellipse((g["x0"], g["top"] - 2, g["x1"], g["top"] + 2), outline=OUTLINE, width=1)
    return c.result()


def glass_liquid(w, h, colour, level=0.85):
    c = Canvas(w, h)
    g = GLASS
    t = g["bottom"] - (g["bottom"] - g["top"]) * level
    f = (t - g["top"]) / (g["bottom"] - g["top"])
    hw = (g["x1"] - g["x0"]) / 2 + ((g["bx1"] - g["bx0"]) / 2 - (g["x1"] - g["x0"]) / 2) * f - 1.2
    cx = (g["x0"] + g["x1"]) / 2
    c.polygon([(cx - hw, t), (cx + hw, t), (g["bx1"] - 1.2, g["bottom"] - 3), (g["bx0"] + 1.2, g["bottom"] - 3)],
              fill=colour)
    c.ellipse((cx - hw, t - 1.6, cx + hw, t + 1.6), fill=shade(colour, 1.12))
    return c.result()


def glass_picture(w, h, colour=None):
    parts = [glass_back(w, h)]
    if colour:
        parts.append(glass_liquid(w, h, colour))
    parts.append(glass_front(w, h))
    return over(*parts)


def oj_slice(w, h):
    c = Canvas(w, h)
    g = GLASS
    x, y = g["x1"] - 1, g["top"] + 1
    c.pieslice((x - 7, y - 7, x + 7, y + 7), 180, 360, fill=OJ, outline=OUTLINE, width=1)
    c.pieslice((x - 5, y - 5, x + 5, y + 5), 180, 360, fill=(255, 215, 110, 255))
    return c.result()
