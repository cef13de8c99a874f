"""The working parts that sit on the sides machines' shared stand: the fryer's basket in
its vat of oil, the cereal globe and the soup pot. The stand is one picture for all of them,
so these parts alone tell the machines apart: each has its own outline (a wide open vat
with a long-handled basket, a round glass globe on a collar, a broad pot with a ladle) and
its own colour, and the cereal and soup parts hang a badge with the dish's glyph on the
stand's face. The three fryers take the same box, so each vat is painted in its fryer's own
enamel and wears a big sign with what it fries drawn on it: fries, onion rings or a curly fry.

The game places every part from a fixed point (its top left) and drops or pours what it
makes from fixed places, so each picture keeps clear the column the pieces fall down or
the soup pours in, below the point where they leave it."""
import math

from PIL import Image, ImageDraw

from art import CHROME, CHROME_DARK, CREAM, INK, RED, WHITE, Canvas
from pictures.machine_kit import LIQUID, emblem, shade, strip, with_alpha
from pictures.machines_fill import ENAMEL

OIL = (240, 185, 50, 255)
STEEL = (170, 178, 190, 255)
# The fryer's vat spans this width of its picture whatever the picture's width; the basket
# and the pieces in it stand where the game expects them, inside it.
VAT_X = (0.5, 49.5)
VAT_TOP = 19
VAT_BOTTOM = 38  # the falling pieces show from y 40 down, below the vat

# Cereal globes: the cap's colour, and where the cereal leaves the picture (the pieces' drop
# point, or the oatmeal's tap).
CEREAL = {"FLAKES": ((245, 190, 40, 255), 22, 30), "FRUITYOS": ((220, 60, 80, 255), 22, 30),
          "OATMEAL": ((150, 105, 60, 255), 32, 20)}
# Soup pots: the tap's tip over the bowl (the pour starts there), and the pot's enamel.
SOUP_TIP = {"CHICKENSOUP": (24, 20), "TOMATOSOUP": (27, 22), "POTATOSOUP": (32, 22)}
SOUP_POT = {"CHICKENSOUP": (235, 165, 35, 255), "TOMATOSOUP": (200, 45, 35, 255),
            "POTATOSOUP": (175, 125, 75, 255)}
# The badge (the machine kit's SOUP or CEREAL glyph) hangs at the picture's right, clear of
# the drop column.
BADGE_R = 11
BADGE_Y = 38
# The fryers: the enamel each wears (machines_fill.ENAMEL, the stand's too), by what it fries.
# The three take the same box, so the vat's front is painted in that enamel, and a big sign
# hangs over it with what the fryer makes drawn bold on cream: three upright fries, two
# linked onion rings or one curly fry's spiral, shapes that stay apart at board size.
FRYER_ENAMEL = {"FRIES": ENAMEL["FRENCHFRY"], "ONIONRINGS": ENAMEL["ONIONRING"], "CURLYFRIES": ENAMEL["CURLYFRY"]}
# The colour of the pieces drawn on each sign.
FRYER_PIECES = {"FRIES": (250, 205, 80, 255), "ONIONRINGS": (225, 160, 70, 255), "CURLYFRIES": (240, 150, 50, 255)}
# The sign's plate: it rises from the vat's foot up over the basket's lower front.
SIGN_BOX = (9.5, VAT_TOP - 6.5, VAT_X[1] - 9, VAT_BOTTOM - 0.5)


def _badge(cv, width, glyph_key, colour, hang):
    """The dish's badge, a disc in the part's colour with a cream centre and the glyph,
    hanging on a bracket from the point hang of the part."""
    cx = width - BADGE_R - 1.5
    arm = [hang, (cx, hang[1]), (cx, BADGE_Y - BADGE_R + 1)]
    cv.line(arm, fill=INK, width=2.8)
    cv.line(arm, fill=CHROME_DARK, width=1.5)
    cv.ellipse((cx - BADGE_R, BADGE_Y - BADGE_R, cx + BADGE_R, BADGE_Y + BADGE_R), fill=colour, outline=INK,
               width=1.3)
    emblem(cv, glyph_key, (cx, BADGE_Y), BADGE_R * 2 - 5, ring=CREAM)


def _fryer_sign(cv, kind):
    """The sign over the vat's front: a cream plate framed in the fryer's enamel with what the
    fryer makes drawn large and bold on it, outlined in ink, so each reads at board size."""
    frame, colour = FRYER_ENAMEL[kind], FRYER_PIECES[kind]
    x0, y0, x1, y1 = SIGN_BOX
    cv.rectangle(SIGN_BOX, fill=frame, outline=INK, width=1.3, radius=3)
    px0, py0, px1, py1 = x0 + 2.5, y0 + 2.5, x1 - 2.5, y1 - 2.5
    cv.rectangle((px0, py0, px1, py1), fill=CREAM, outline=shade(frame, 0.6), width=0.8, radius=2)
    cx, cy = (px0 + px1) / 2, (py0 + py1) / 2
    if kind == "FRIES":
        # Three thick fries fanned out of the plate's foot.
        for dx, tilt in ((-7, -2.2), (0, 0), (7, 2.2)):
            top, foot = (cx + dx + tilt, py0 + 2), (cx + dx * 0.55, py1 - 1.5)
            cv.line([top, foot], fill=INK, width=5.2)
            cv.line([top, foot], fill=colour, width=3.0)
        return
    if kind == "CURLYFRIES":
        # One curly fry seen end on: a spiral curling out from the plate's middle.
        pts = []
        for k in range(201):
            t = k / 200
            a = t * 1.75 * 2 * math.pi
            r = 1.2 + t * 5.4
            pts.append((cx + r * math.cos(a) * 1.35, cy + r * math.sin(a)))
        cv.line(pts, fill=INK, width=3.6)
        cv.line(pts, fill=colour, width=1.9)
        return
    # Two onion rings, linked: big round loops with a hole through each.
    r = min((px1 - px0) / 4 + 0.5, (py1 - py0) / 2 - 1)
    for dx in (-r * 0.85, r * 0.85):
        box = (cx + dx - r, cy - r, cx + dx + r, cy + r)
        cv.ellipse(box, outline=INK, width=4.6)
        cv.ellipse((box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1), outline=colour, width=2.6)


def fry_basket(layout, front, kind=None):
    """The fryer: a wire basket in a deep steel vat of hot oil. The back holds the basket's
    inside and the vat's back wall (behind the pieces); the front the mesh, the long handle
    with its red grip, and the vat's front wall with the oil at its rim, which hides the
    basket's foot as if dipped in it, painted in the fryer's enamel, and the sign of what the
    fryer makes (kind, a key of FRYER_ENAMEL)."""
    w, h = layout.width, layout.height
    v0, v1 = VAT_X
    cv = Canvas(w, h)
    if not front:
        cv.rectangle((v0, VAT_TOP - 4, v1, VAT_BOTTOM), fill=shade(STEEL, 0.7), outline=INK, width=1.2, radius=3)
        cv.rectangle((3, 5, v1 - 3.5, VAT_TOP + 10), fill=(60, 60, 66, 255), outline=INK, width=1, radius=3)
        cv.rectangle((5, 9, v1 - 5.5, VAT_TOP + 9), fill=(150, 110, 40, 255), radius=2)
        return cv.result()
    b1 = v1 - 4.5
    for x in range(6, int(b1), 5):
        cv.line([(x, 7), (x, VAT_TOP)], fill=with_alpha(CHROME, 210), width=0.9)
    for y in range(9, VAT_TOP, 4):
        cv.line([(4, y), (b1 - 1, y)], fill=with_alpha(CHROME, 180), width=0.9)
    cv.rectangle((3, 5, b1, VAT_TOP + 3), outline=INK, width=1.3, radius=3)
    cv.line([(4, 6), (b1 - 1, 6)], fill=CHROME, width=2)
    # The handle, long and raised to the right past the vat, with its red grip.
    hx0, hx1 = b1 - 5, w - 4
    cv.line([(hx0, 6), (hx1, 2)], fill=INK, width=3.4)
    cv.line([(hx0, 6), (hx1, 2)], fill=CHROME, width=1.8)
    cv.rectangle((hx1 - 7, 0, w - 0.5, 5), fill=RED, outline=INK, width=0.9, radius=2)
    # The vat's front wall in the fryer's enamel, the oil line bubbling along its rim.
    cv.rectangle((v0, VAT_TOP, v1, VAT_BOTTOM), fill=FRYER_ENAMEL[kind], outline=INK, width=1.4, radius=3)
    cv.rectangle((v0 + 2, VAT_TOP + 6, v0 + 5, VAT_BOTTOM - 3), fill=with_alpha(WHITE, 90), radius=1)
    cv.rectangle((v0 + 1.5, VAT_TOP + 1.5, v1 - 1.5, VAT_TOP + 5), fill=OIL, radius=1.5)
    for bx, r in ((7, 1.5), (15, 1.1), (24, 1.6), (33, 1.2), (42, 1.5)):
        cv.ellipse((bx - r, VAT_TOP + 0.8 - r, bx + r, VAT_TOP + 0.8 + r), fill=(255, 235, 150, 255),
                   outline=shade(OIL, 0.7), width=0.6)
    _fryer_sign(cv, kind)
    return cv.result()


def _cereal_bits(cv, key, box, shift):
    """The cereal seen through the glass: flakes, coloured rings or oats, packed in rows."""
    x0, y0, x1, y1 = box
    rows = int((y1 - y0) / 3.4)
    for r in range(rows + 1):
        y = y1 - 1.5 - r * 3.4
        x = x0 + 1 + ((r * 7 + shift) % 5) * 0.7
        i = 0
        while x < x1 - 1:
            i += 1
            if key == "FRUITYOS":
                col = ((230, 60, 70, 255), (250, 160, 40, 255), (120, 190, 60, 255), (150, 80, 170, 255))[(i + r + shift) % 4]
                cv.ellipse((x - 2.1, y - 2.1, x + 2.1, y + 2.1), outline=col, width=1.5)
            elif key == "FLAKES":
                col = ((230, 160, 40, 255), (205, 125, 35, 255), (240, 185, 70, 255))[(i + r) % 3]
                cv.polygon([(x - 3, y + 0.2), (x - 0.2, y - 2.2), (x + 3, y - 0.4), (x + 0.4, y + 2)], fill=col,
                           outline=shade(col, 0.6), width=0.6)
            else:
                col = ((210, 175, 115, 255), (190, 150, 95, 255))[(i + r) % 2]
                cv.ellipse((x - 2.1, y - 1.4, x + 2.1, y + 1.4), fill=col, outline=shade(col, 0.6), width=0.6)
            x += 4.2


def _inside_ellipse(picture, box):
    """The picture kept only inside the ellipse box (picture pixels)."""
    mask = Image.new("L", picture.size, 0)
    ImageDraw.Draw(mask).ellipse(box, fill=255)
    out = Image.new("RGBA", picture.size, (0, 0, 0, 0))
    out.paste(picture, (0, 0), mask)
    return out


def cereal_hopper(key, layout):
    """A round glass globe full of the cereal under a cap in the cereal's colour, on a collar,
    with a crank that turns as it dispenses (a quarter turn a cel). Flakes and rings drop
    from a funnel under the globe; oatmeal, which pours, leaves by a pipe from the globe's
    side to its tap. The bowl badge hangs at the right."""
    w, h = layout.cel_width, layout.cel_height
    cap, ox, oy = CEREAL[key]
    pours = key == "OATMEAL"
    if pours:
        cx, cy, rx, ry = 16, 12.5, 13, 10.5
    else:
        cx, cy, rx, ry = ox, 14, 15.5, 11
    globe = (cx - rx, cy - ry, cx + rx, cy + ry)

    def cel(k, n):
        cv = Canvas(w, h)
        jig = (0, 0.6, 0, -0.6)[k % 4]
        if pours:
            for lx in (cx - 8, cx + 8):
                cv.line([(lx, cy + ry - 2), (lx, 31)], fill=INK, width=2.8)
                cv.line([(lx, cy + ry - 2), (lx, 31)], fill=CHROME_DARK, width=1.5)
            pipe = [(cx + rx - 2, oy - 7), (ox, oy - 7), (ox, oy - 2)]
            cv.line(pipe, fill=INK, width=5.2)
            cv.line(pipe, fill=CHROME, width=3.2)
            cv.rectangle((ox - 3.5, oy - 3, ox + 3.5, oy), fill=CHROME_DARK, outline=INK, width=0.8, radius=1)
            hx, hy = cx - rx + 1, cy + 4
        else:
            half = 7
            cv.polygon([(cx - 9, cy + ry - 3), (cx + 9, cy + ry - 3), (ox + half, oy - 2), (ox - half, oy - 2)],
                       fill=CHROME, outline=INK, width=1)
            cv.rectangle((ox - half, oy - 3, ox + half, oy), fill=CHROME_DARK, outline=INK, width=0.8, radius=1)
            hx, hy = cx + rx + 1, cy + 3
        # The badge hangs from the pipe's elbow over oatmeal's tap, from the collar otherwise,
        # so its bracket never crosses the pour.
        _badge(cv, w, "CEREAL", cap, (ox + 2, oy - 7) if pours else (cx + 6, cy + ry - 2))
        # The crank.
        a = math.radians(90 * k - 45)
        ex, ey = hx + 4.5 * math.cos(a), hy + 4.5 * math.sin(a)
        cv.line([(hx, hy), (ex, ey)], fill=INK, width=2.8)
        cv.line([(hx, hy), (ex, ey)], fill=CHROME, width=1.5)
        cv.ellipse((ex - 2.3, ey - 2.3, ex + 2.3, ey + 2.3), fill=RED, outline=INK, width=0.7)
        cv.ellipse((hx - 2.4, hy - 2.4, hx + 2.4, hy + 2.4), fill=CHROME_DARK, outline=INK, width=0.8)
        # The globe and what it holds.
        cv.ellipse(globe, fill=(228, 242, 250, 255), outline=INK, width=1.3)
        bits = Canvas(w, h)
        _cereal_bits(bits, key, (globe[0] + 1, cy - ry + 5 + jig, globe[2] - 1, globe[3] - 0.5), k)
        cv.paste(_inside_ellipse(bits.result(), (globe[0] + 1, globe[1] + 1, globe[2] - 1, globe[3] - 1)),
                 (0, 0))
        cv.ellipse((cx - rx + 3, cy - ry + 3, cx - rx + 8, cy - 1), fill=(255, 255, 255, 160))
        cv.ellipse(globe, outline=INK, width=1.3)
        # The collar under the globe and the cap on it, in the cereal's colour.
        cv.rectangle((cx - 9, cy + ry - 4, cx + 9, cy + ry + 0.5), fill=cap, outline=INK, width=1, radius=1.5)
        cv.rectangle((cx - 7, 0, cx + 7, cy - ry + 2.5), fill=cap, outline=INK, width=1.1, radius=2)
        cv.rectangle((cx - 5, 0.8, cx + 5, 1.8), fill=with_alpha(WHITE, 120), radius=0.5)
        return cv.result()
    return strip(layout, cel)


def soup_kettle(key, layout):
    """A broad soup pot in its own enamel, open at the top with the soup showing, a ladle
    leaning out over the rim, legs down to the stand and a tap underneath over the bowl;
    the bowl badge hangs at the right. While it heats (cels 1 to 3) the soup bubbles and
    steam rises; cel 0 is the still pot, shown while it pours."""
    w, h = layout.cel_width, layout.cel_height
    tx, ty = SOUP_TIP[key]
    soup = LIQUID[key]
    pot = SOUP_POT[key]
    p0, p1 = 4.5, w - 8.5
    rim, base = 4, ty - 3

    def cel(k, n):
        cv = Canvas(w, h)
        # Legs down to the stand, clear of the pour.
        for lx, dx in ((p0 + 5, -2), (p1 - 5, 2)):
            cv.line([(lx, base - 2), (lx + dx, 31)], fill=INK, width=2.8)
            cv.line([(lx, base - 2), (lx + dx, 31)], fill=CHROME_DARK, width=1.5)
        _badge(cv, w, "SOUP", pot, (p1 - 12, base - 2))
        # The tap under the belly with its red valve.
        cv.rectangle((tx - 3, base - 1, tx + 3, ty - 1), fill=CHROME_DARK, outline=INK, width=0.9, radius=1)
        cv.rectangle((tx - 2, ty - 2, tx + 2, ty + 0.5), fill=shade(soup, 0.85), outline=INK, width=0.6)
        cv.line([(tx + 3, base + 0.5), (tx + 8, base + 0.5)], fill=INK, width=2.2)
        cv.line([(tx + 3, base + 0.5), (tx + 8, base + 0.5)], fill=RED, width=1.1)
        # The pot: a broad belly in its enamel with ear handles, a cream band and a shine.
        for ex in (p0, p1):
            cv.ellipse((ex - 4, rim + 2, ex + 4, rim + 8), outline=INK, width=1.8)
        cv.rectangle((p0, rim, p1, base), fill=pot, outline=INK, width=1.4, radius=5)
        cv.rectangle((p0 + 1, rim + 6, p1 - 1, rim + 8.5), fill=CREAM, outline=shade(pot, 0.6), width=0.6)
        cv.rectangle((p0 + 3, rim + 2, p0 + 6, base - 2), fill=with_alpha(WHITE, 110), radius=1)
        # The ladle, its handle leaning out over the rim at the right.
        for colour, width in ((INK, 3.4), (CHROME, 1.8)):
            cv.line([(p1 - 12, rim + 2), (p1 + 6, 0.8)], fill=colour, width=width)
        # The rim, and the soup inside it, bubbling while it heats.
        cv.rectangle((p0 - 1, rim - 3, p1 + 1, rim + 1.5), fill=CHROME, outline=INK, width=1.2, radius=2)
        cv.rectangle((p0 + 1.5, rim - 1.8, p1 - 1.5, rim + 0.3), fill=soup, radius=1)
        if k > 0:
            for i, bx in enumerate((p0 + 9, p0 + 20, p0 + 33)):
                r = 0.9 + ((k + i) % 3) * 0.45
                cv.ellipse((bx - r, rim - 1 - r, bx + r, rim - 1 + r), fill=shade(soup, 1.15),
                           outline=shade(soup, 0.7), width=0.5)
            for i, sx in enumerate((p0 + 12, p0 + 27)):
                r = 1.6 + ((k + i) % 3) * 0.7
                sy = rim - 5 - ((k + i) % 2)
                cv.ellipse((sx - r, sy - r, sx + r, sy + r), fill=(255, 255, 255, 180))
        return cv.result()
    return strip(layout, cel)
