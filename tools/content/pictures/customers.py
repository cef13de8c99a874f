"""Customers: every kind's animation strip, one cel per pose, and the portrait rows of the
intro and results screens.

A customer is drawn as a bust that stands in front of the counter: the board places a cel's
left edge at the slot's x plus the kind's image offset minus 160 and its top 11 px (plus the
offset) below the counter line, so the head sits about 110 px left of the slot, clear left of
the order bubble's lower corner (the kitchen's offsets place each kind so), and the body runs
down to the window's bottom. The patience bar
is drawn right of the head, so the figures stay narrow. Each kind puts its head where the
game aims steam and effects (the head offsets the kitchen code keeps per kind), and every cel
is the pose its place in that kind's animations asks for: calm poses for waiting, arms up and
grins for a delivery, crossed arms and fists for anger, a raised finger for a changed order.
"""
import re

from PIL import Image, ImageDraw

from art import CHROME, CHROME_DARK, CLEAR, CREAM, INK, MUSTARD, RED, TEAL, WHITE, Canvas, emoji
from pictures.styles import draw_in_style

NAMES = re.compile(r"IMAGE_CUSTOMERS?_.*")

CEL_HEIGHT = 160

# Per kind, as the kitchen code animates it: head offset x, y in the cel, the idle, angry
# loop, happy and angry-start cel lists (cels counted from 1) and the finished-grumpy cel
# (counted from 0). The cel lists decide what each cel of the strip must show.
ANIMS = {
    "ALIEN": (76, 0, "1,2,3,4,3,2,1,2,3,4,3,2", "1,2,5,6,5,6,5,6,5,2,1", "8,9,10,11,10,11,10,11", "1", 4),
    "BIZCHICK": (43, 0, "2,3,2,3,2,3", "1,2,3,2,1", "1,2,3,2,4,2,4", "1", 0),
    "BIZDUDE": (55, 0, "2,3,2,4,2,3,2", "1,2,3,2,4,2,3,2", "1,2,3,4,5,6,7,6,5,4,5,6,7,6,5,4,3", "1", 0),
    "CLOWN": (42, 0, "1,2,3,2,1,2,3,2", "1,4,5,6,7", "1,2,3,4,5,4,3,6,3,4,5,4,3", "1", 6),
    "COWBOY": (62, 5, "1,2,3,4,2,1,2,3,4,2,1", "1,2,3,4,2,5,6,1", "1,2,3,2,1,4,5,4,1,2,3,2,1", "1", 0),
    "COWGIRL": (38, 5, "5,4,3,2,1,2,3,4,5,4,3,2,1,2,3,4", "1,2,3,4,5", "1,2,3,4,3,4,3,4", "1", 3),
    "HIPPY": (48, 10, "1,5,6,7,6,5,1,5,6,7,6,5", "1,2,3,4,3,2,1", "1,2,3,4,5,4,5,4,5", "1", 3),
    "MOMANDKID": (45, 5, "3,2,1,2,3,2,1,2", "3,2,1", "1,2,1,3,1,2,1,3,1", "3", 2),
    "PUNK": (82, 25, "3,4,5,4,3,4,5,4,2,1,2", "2,3", "4,5,6,5,4,5,6", "1", 0),
    "RED": (35, 0, "1,4,1,5,1,4,5", "1,2,3,2,1,4,1,2,3,2,1", "1,5,6,7,6,7,6,7,8", "1", 0),
    "SCHOOLGIRLS": (104, 5, "3,2,1,2,3,2,1,2", "1,2,3,2", "1,2,3,4,5,4,5,4,5,4,3,2,1", "1", 0),
    "SPORTSCHICK": (32, 5, "1,2,3,2,1,2,3,4,3,2", "1,2,3,4,5,4,3,2,1,2,3,4,5,4,3,2,1",
                    "6,7,8,9,8,10,8,9,8,10,8,9,8,10", "1", 0),
    "SPORTSFAN": (80, 10, "1,7,1,7,1,7", "1,2,3,4,5,6", "1,7,8,7,1,9,10,9", "1", 5),
    "SUMO": (93, 5, "1,8,9,8,1", "1,2,3,2,1,4,5,4,1,2,3,2,1", "1,6,1,7,1,6,1,7,1", "1", 0),
    "SURFER": (64, 5, "2,3,4,5,2,3,4,5", "2,3,4,5", "1,2,3,2,1,2,3,2,1", "5", 4),
    "OLDCHAP": (45, 0, "1,2,3,4,3,2,1", "12,11,10,11,12,11,10,11,12,11,10,11,12", "14,15,16,15", "9,10,11,12", 0),
    "MIMIC": (45, 5, "1,2,3,4,2,1", "11,13,11,12,11,13,11,12,11,13,11", "8,9,14,15,16,15,14,13", "9,10,11", 0),
    "SKATER": (50, 0, "1,2,3,2,1", "8,9,10,11,12,11,10,11,12,11,10,11,12,11,10,9,8", "8,9,13,14,15,16", "1", 0),
    "ANNOYING": (60, 20, "1,2,3,4,3,2", "12,11,10,11,12,11,10,11,12", "8,9,14,15,16", "9,10,11,12", 0),
    "NINJA": (53, 0, "1,2,3,4,5,6,7", "12,11,10,11,12,11,10,11,12", "8,9,13,14,15,16,15,14,13", "9,10,11,12", 0),
    "DOGBAG": (30, 5, "2,2,3,4,3", "10,11,10,12,10,11,10,12,10,11", "8,9,13,14,15,14,13,14,15", "8,9,10", 10),
}
ANIMS["ANNOYING2"] = ANIMS["ANNOYING"]
# Kinds numbered as the game numbers them (the portrait order of the catalogue).
KIND_ORDER = ["ALIEN", "BIZCHICK", "BIZDUDE", "CLOWN", "COWBOY", "COWGIRL", "HIPPY", "MOMANDKID",
              "PUNK", "RED", "SCHOOLGIRLS", "SPORTSCHICK", "SPORTSFAN", "SUMO", "SURFER", "OLDCHAP",
              "MIMIC", "SKATER", "ANNOYING", "NINJA", "DOGBAG"]
# The kitchen shifts the happy cels of some kinds past their angry cels, and the old gentleman
# has a strip end of his own for a changed order.
HAPPY_SHIFT_FROM_ANGRY = {"BIZCHICK", "BIZDUDE", "CLOWN", "COWBOY", "COWGIRL", "HIPPY", "MOMANDKID",
                          "SCHOOLGIRLS", "SURFER"}
SECOND_ORDER = {"OLDCHAP": "17,18,19,20,21"}


def _cels(text):
    return [int(e.split(":")[0]) - 1 for e in text.split(",")]


def cel_roles(kind):
    """What each cel of the kind's strip is shown for: a dict cel -> set of roles."""
    _, _, idle, angry, happy, start, grumpy = ANIMS[kind]
    number = KIND_ORDER.index(kind) if kind in KIND_ORDER else 18
    angry_cels = _cels(angry) + ([0] if number < 16 else [])
    shift = 0
    if kind in HAPPY_SHIFT_FROM_ANGRY:
        shift = max(angry_cels)
    elif kind == "PUNK":
        shift = 5
    roles = {}
    for role, cels in (("idle", _cels(idle)), ("angry", angry_cels), ("start", _cels(start)),
                       ("happy", [c + shift if c else 0 for c in _cels(happy)]), ("grumpy", [grumpy]),
                       ("second", _cels(SECOND_ORDER.get(kind, "1")) if kind in SECOND_ORDER else [])):
        for c in cels:
            roles.setdefault(c, set()).add(role)
    return roles


# Poses: (face, arms, lift in px). Variants of one mood follow each other in a strip so that a
# loop over them moves.
IDLE = [("neutral", "down", 0), ("look_left", "down", 0), ("blink", "down", 0), ("look_right", "down", 0),
        ("hmm", "chin", 0), ("neutral", "hips", 0), ("look_up", "down", 1)]
HAPPY = [("smile", "clap", 0), ("grin", "wave", -2), ("joy", "up", -4), ("grin", "up", -3),
         ("joy", "clap", -2), ("grin", "wave", -4)]
ANGRY = [("cross", "crossed", 0), ("angry", "fists", 0), ("shout", "fists_high", -2), ("angry", "fists", 1),
         ("shout", "fists_high", -1)]
GRUMPY = ("grumpy", "crossed", 0)
SURPRISE = ("surprised", "half", -1)
SMILE_IDLE = [("smile", "down", 0), ("smile", "hips", 0), ("smile", "down", -1)]
SECOND = [("hmm", "chin", 0), ("hmm", "finger_low", 0), ("think", "finger", 0), ("think", "finger", -1),
          ("talk", "finger", -2)]


def strip_poses(kind):
    """One pose per cel of the kind's strip, chosen by what the cel is shown for."""
    roles = cel_roles(kind)
    count = max(roles) + 1
    poses = []
    seen = {"idle": 0, "happy": 0, "angry": 0, "smile": 0, "second": 0}

    def take(bank, key):
        pose = bank[seen[key] % len(bank)]
        seen[key] += 1
        return pose

    seen["idle"] = 1  # cel 0, the portrait, is the plain front view
    for c in range(count):
        r = roles.get(c, {"idle"})
        calm = "idle" in r
        if c == 0:
            poses.append(IDLE[0])
        elif "second" in r:
            poses.append(take(SECOND, "second"))
        elif "happy" in r and not calm and ("angry" in r):
            poses.append(SURPRISE)
        elif "happy" in r and not calm:
            poses.append(take(HAPPY, "happy"))
        elif r == {"grumpy"}:
            poses.append(GRUMPY)
        elif ("angry" in r or "start" in r) and not calm:
            poses.append(GRUMPY if "grumpy" in r and "start" not in r and seen["angry"] > 1
                         else take(ANGRY, "angry"))
        elif calm and "happy" in r:
            poses.append(take(SMILE_IDLE, "smile"))
        else:
            poses.append(take(IDLE, "idle"))
    if kind.startswith("ANNOYING"):
        # The loudmouth is never quiet for long: where others look about, he talks.
        poses = [("talk", arms, lift) if face.startswith("look_") else (face, arms, lift)
                 for face, arms, lift in poses]
    return poses


# ---------------------------------------------------------------- drawing a person

SKIN = [(255, 220, 185, 255), (240, 190, 150, 255), (200, 140, 100, 255), (150, 100, 70, 255),
        (255, 235, 215, 255)]


def dark(c, f=0.7):
    return tuple(int(v * f) for v in c[:3]) + (c[3],)


def light(c, f=0.35):
    return tuple(int(v + (255 - v) * f) for v in c[:3]) + (c[3],)


class Person:
    """Where one figure's parts go in a cel, and how it is dressed."""

    def __init__(self, cx, top, r=20, sw=30, skin=SKIN[0], shirt=TEAL, sleeve=None, hand=None,
                 outline=INK, face_ink=INK):
        self.cx, self.top, self.r, self.sw = cx, top, r, sw
        self.skin, self.shirt = skin, shirt
        self.sleeve = sleeve or shirt
        self.hand = hand or skin
        self.ink = outline
        self.face_ink = face_ink

    @property
    def cy(self):
        return self.top + self.r * 1.1

    @property
    def ysh(self):
        return self.top + self.r * 2.2 + 5

    def head_box(self, grow=0):
        r = self.r
        return (self.cx - r * 0.95 - grow, self.top - grow, self.cx + r * 0.95 + grow, self.top + r * 2.2 + grow)


def arm_points(p, arms):
    """The (shoulder, elbow, hand) of the left and right arm for a pose (left as seen)."""
    cx, sw, ysh, r, top, cy = p.cx, p.sw, p.ysh, p.r, p.top, p.cy
    sl, sr = (cx - sw + 6, ysh + 8), (cx + sw - 6, ysh + 8)

    def pair(el, hl, er=None, hr=None):
        er = er or (2 * cx - el[0], el[1])
        hr = hr or (2 * cx - hl[0], hl[1])
        return (sl, el, hl), (sr, er, hr)

    down_l = ((cx - sw - 3, ysh + 45), (cx - sw + 2, ysh + 80))
    if arms == "down":
        return pair(*down_l)
    if arms == "hips":
        return pair((cx - sw - 10, ysh + 36), (cx - sw + 2, ysh + 62))
    if arms == "up":
        return pair((cx - sw - 10, ysh - 6), (cx - r - 8, top + 8))
    if arms == "wave":
        return pair(down_l[0], down_l[1], (cx + sw + 10, ysh - 6), (cx + sw + 4, top + 4))
    if arms == "clap":
        return pair((cx - sw - 6, ysh + 42), (cx - 5, ysh + 22))
    if arms == "crossed":
        return pair((cx - sw - 3, ysh + 42), (cx + sw - 12, ysh + 34))
    if arms == "fists":
        return pair((cx - sw - 10, ysh + 40), (cx - sw + 4, ysh + 14))
    if arms == "fists_high":
        return pair((cx - sw - 12, ysh + 26), (cx - sw - 4, ysh - 6), (cx + sw + 8, ysh + 40), (cx + sw - 4, ysh + 16))
    if arms == "chin":
        return pair(down_l[0], down_l[1], (cx + sw - 2, ysh + 42), (cx + r * 0.45, cy + r * 1.2))
    if arms == "finger":
        return pair(down_l[0], down_l[1], (cx + sw + 8, ysh + 30), (cx + sw + 4, ysh - 10))
    if arms == "finger_low":
        return pair(down_l[0], down_l[1], (cx + sw + 8, ysh + 38), (cx + sw + 4, ysh + 10))
    if arms == "half":
        return pair((cx - sw - 8, ysh + 38), (cx - sw - 8, ysh + 12))
    raise ValueError(arms)


def draw_arm(c, p, arm, width=10, fist=False, finger=False):
    shoulder, elbow, hand = arm
    c.line([shoulder, elbow, hand], fill=p.ink, width=width + 3)
    c.line([shoulder, elbow, hand], fill=p.sleeve, width=width)
    hr = width * 0.62 if fist else width * 0.55
    if finger:
        c.line([(hand[0], hand[1]), (hand[0], hand[1] - 11)], fill=p.ink, width=4.5)
        c.line([(hand[0], hand[1]), (hand[0], hand[1] - 11)], fill=p.hand, width=2.5)
    c.ellipse((hand[0] - hr, hand[1] - hr, hand[0] + hr, hand[1] + hr), fill=p.hand, outline=p.ink, width=1.4)


def draw_arms(c, p, arms, width=10):
    left, right = arm_points(p, arms)
    fist = arms in ("fists", "fists_high", "crossed")
    if arms == "crossed":
        # The forearm further from the viewer first, then the one in front over it.
        draw_arm(c, p, right, width, True)
        draw_arm(c, p, left, width, True)
    else:
        draw_arm(c, p, left, width, fist)
        draw_arm(c, p, right, width, fist, finger=arms.startswith("finger"))


def draw_torso(c, p, colour=None, width=None, bottom=CEL_HEIGHT + 20):
    sw = width or p.sw
    c.rectangle((p.cx - sw, p.ysh, p.cx + sw, bottom), fill=colour or p.shirt, outline=p.ink, width=2,
                radius=sw * 0.55)


def draw_neck(c, p):
    w = p.r * 0.35
    c.rectangle((p.cx - w, p.cy + p.r * 0.6, p.cx + w, p.ysh + 6), fill=p.skin, outline=p.ink, width=1.5)


def draw_head(c, p, fill=None):
    c.ellipse(p.head_box(), fill=fill or p.skin, outline=p.ink, width=2)
    # Ears.
    for sx in (-1, 1):
        ex = p.cx + sx * p.r * 0.95
        c.ellipse((ex - 4, p.cy - 2, ex + 4, p.cy + 8), fill=fill or p.skin, outline=p.ink, width=1.5)
    c.ellipse(p.head_box(-1.2), fill=fill or p.skin)


def draw_face(c, p, face, look=0, eyes=True, brows=True, mouth=True, blush=True):
    """Eyes, brows and mouth for a mood; look shifts the eyes sideways (-1 left, 1 right)."""
    cx, cy, r = p.cx, p.cy, p.r
    ink = p.face_ink
    if face == "look_left":
        look = -1
    elif face == "look_right":
        look = 1
    ex, ey = r * 0.38, cy - r * 0.05
    eye_up = -2 if face == "look_up" else 0
    if eyes:
        for sx in (-1, 1):
            x = cx + sx * ex
            if face in ("blink", "joy", "smile"):
                if face == "blink":
                    c.line([(x - 3.5, ey + 1), (x + 3.5, ey + 1)], fill=ink, width=1.8)
                else:
                    c.line([(x - 4, ey + 2), (x, ey - 2), (x + 4, ey + 2)], fill=ink, width=2)
            elif face == "grumpy":
                c.ellipse((x - 3, ey - 1, x + 3, ey + 4), fill=ink)
                c.line([(x - 4.5, ey - 1), (x + 4.5, ey - 1)], fill=ink, width=2)
            elif face == "surprised":
                c.ellipse((x - 4, ey - 5, x + 4, ey + 5), fill=WHITE, outline=ink, width=1.3)
                c.ellipse((x - 1.8, ey - 1.8, x + 1.8, ey + 1.8), fill=ink)
            else:
                dx = look * 1.8
                c.ellipse((x - 2.8 + dx, ey - 4 + eye_up, x + 2.8 + dx, ey + 4 + eye_up), fill=ink)
                c.ellipse((x - 1.5 + dx, ey - 3 + eye_up, x + 0.2 + dx, ey - 1.3 + eye_up), fill=WHITE)
    if brows:
        by = ey - r * 0.38
        for sx in (-1, 1):
            x = cx + sx * ex
            if face in ("angry", "shout", "cross"):
                inner, outer = by + 4, by - 2
            elif face in ("grumpy",):
                inner, outer = by + 2, by + 1
            elif face in ("surprised", "look_up", "talk"):
                inner = outer = by - 3
            elif face == "think":
                inner = outer = by - 3 if sx > 0 else by + 1
            else:
                inner = outer = by
            c.line([(x - 4.5 * sx, inner), (x + 4.5 * sx, outer)], fill=ink, width=2.2)
    if mouth:
        mx, my = cx, cy + r * 0.5
        w = r * 0.36
        if face in ("neutral", "look_left", "look_right", "look_up", "blink"):
            c.line([(mx - w * 0.7, my - 1), (mx, my + 1.5), (mx + w * 0.7, my - 1)], fill=ink, width=1.8)
        elif face == "smile":
            c.pieslice((mx - w, my - w * 0.8, mx + w, my + w * 0.9), 0, 180, fill=(150, 30, 40, 255),
                       outline=ink, width=1.5)
        elif face in ("grin", "joy"):
            c.pieslice((mx - w * 1.2, my - w * 1.0, mx + w * 1.2, my + w * 1.25), 0, 180,
                       fill=(150, 30, 40, 255), outline=ink, width=1.6)
            c.rectangle((mx - w * 0.8, my - 0.5, mx + w * 0.8, my + 2.2), fill=WHITE)
        elif face in ("cross", "grumpy"):
            c.line([(mx - w * 0.7, my + 2), (mx, my - 0.5), (mx + w * 0.7, my + 2)], fill=ink, width=2)
        elif face == "angry":
            c.rectangle((mx - w * 0.8, my - 2, mx + w * 0.8, my + 3), fill=WHITE, outline=ink, width=1.5)
            c.line([(mx - w * 0.8, my + 0.5), (mx + w * 0.8, my + 0.5)], fill=ink, width=1)
        elif face == "shout":
            c.ellipse((mx - w * 0.8, my - 4, mx + w * 0.8, my + 6), fill=(120, 20, 30, 255), outline=ink, width=1.5)
        elif face == "surprised":
            c.ellipse((mx - 3, my - 3, mx + 3, my + 4), fill=(120, 20, 30, 255), outline=ink, width=1.3)
        elif face in ("hmm", "think"):
            c.line([(mx - w * 0.5, my + 1), (mx + w * 0.6, my - 1)], fill=ink, width=1.8)
        elif face == "talk":
            c.ellipse((mx - w * 0.6, my - 3, mx + w * 0.6, my + 4), fill=(120, 20, 30, 255), outline=ink, width=1.3)
    if blush and face in ("smile", "grin", "joy"):
        for sx in (-1, 1):
            x = cx + sx * r * 0.62
            c.ellipse((x - 4, cy + r * 0.2, x + 4, cy + r * 0.2 + 4), fill=(255, 120, 130, 150))
    if blush and face in ("angry", "shout"):
        for sx in (-1, 1):
            x = cx + sx * r * 0.62
            c.ellipse((x - 4.5, cy + r * 0.15, x + 4.5, cy + r * 0.15 + 4), fill=(230, 40, 40, 170))


def mood_marks(c, p, face, arms):
    """Small signs beside the head that say the mood at a glance."""
    if face in ("joy",):
        c.paste(emoji("\u2728", 16, 16), (int(p.cx + p.r + 2), int(p.top - 2) if p.top > 4 else 0))
    elif face in ("shout", "angry"):
        c.paste(emoji("\U0001F4A2", 15, 15), (int(p.cx + p.r - 2), max(0, int(p.top - 4))))


# ---------------------------------------------------------------- hair and hats

def hair_short(c, p, colour, front=True):
    r, cx, top = p.r, p.cx, p.top
    c.pieslice((cx - r * 1.0, top - 3, cx + r * 1.0, top + r * 1.7), 180, 360, fill=colour, outline=p.ink, width=2)
    if front:
        c.polygon([(cx - r * 0.95, top + r * 0.8), (cx - r * 0.2, top + r * 0.35), (cx + r * 0.4, top + r * 0.55),
                   (cx + r * 0.97, top + r * 0.8), (cx + r * 0.9, top + r * 0.3), (cx - r * 0.9, top + r * 0.3)],
                  fill=colour)


def hair_long_back(c, p, colour, length=1.0):
    r, cx, top = p.r, p.cx, p.top
    c.rectangle((cx - r * 1.15, top + r * 0.4, cx + r * 1.15, top + r * (2.0 + 1.3 * length)), fill=colour,
                outline=p.ink, width=2, radius=r * 0.6)


def cap(c, p, colour, backwards=False):
    """A peaked cap, its peak to the right, or a short peak out at the left when worn the
    wrong way round."""
    r, cx, top = p.r, p.cx, p.top
    c.pieslice((cx - r * 1.02, top - 6, cx + r * 1.02, top + r * 1.5), 180, 360, fill=colour, outline=p.ink, width=2)
    by = top + r * 0.72 - 3
    if backwards:
        c.rectangle((cx - r * 1.25, by - 2, cx - r * 0.6, by + 4), fill=dark(colour), outline=p.ink, width=1.5,
                    radius=2)
    else:
        c.rectangle((cx - r * 0.9, by - 2, cx + r * 1.5, by + 4),
                    fill=dark(colour), outline=p.ink, width=1.5, radius=2)


def cowboy_hat(c, p, colour):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.75, top + r * 0.35, cx + r * 1.75, top + r * 0.95), fill=colour, outline=p.ink, width=2)
    c.rectangle((cx - r * 0.85, top - r * 0.45, cx + r * 0.85, top + r * 0.65), fill=colour, outline=p.ink, width=2,
                radius=r * 0.35)
    c.line([(cx - r * 0.2, top - r * 0.4), (cx, top - r * 0.2), (cx + r * 0.2, top - r * 0.4)],
           fill=dark(colour), width=2)
    c.rectangle((cx - r * 0.85, top + r * 0.32, cx + r * 0.85, top + r * 0.5), fill=dark(colour, 0.5))


# ---------------------------------------------------------------- the kinds

HEADROOM = {"ALIEN": 8, "BIZCHICK": 10, "BIZDUDE": 4, "CLOWN": 4, "RED": 6, "SURFER": 10, "OLDCHAP": 6,
            "SKATER": 10, "NINJA": 2, "MIMIC": 2}


def person_for(kind, lift):
    """The kind's main figure at its head offset; lift moves it up (negative) for a hop."""
    hx, hy = ANIMS[kind][0], ANIMS[kind][1]
    # Room above the head for what stands on it (antennae, hats, buns) and for a hop.
    top = hy + 3 + lift + HEADROOM.get(kind, 0)
    if kind == "ALIEN":
        return Person(hx, top + 6, r=22, sw=30, skin=(140, 215, 95, 255), shirt=CHROME, sleeve=CHROME)
    if kind == "BIZCHICK":
        return Person(52, top + 4, r=19, sw=28, skin=SKIN[1], shirt=(45, 55, 95, 255))
    if kind == "BIZDUDE":
        return Person(hx, top + 4, r=20, sw=32, skin=SKIN[0], shirt=(95, 100, 115, 255))
    if kind == "CLOWN":
        return Person(52, top + 8, r=20, sw=30, skin=WHITE, shirt=(250, 230, 80, 255), sleeve=(90, 170, 240, 255),
                      hand=WHITE)
    if kind == "COWBOY":
        return Person(hx, top + 12, r=20, sw=32, skin=SKIN[1], shirt=(200, 60, 55, 255))
    if kind == "COWGIRL":
        return Person(52, top + 10, r=19, sw=28, skin=SKIN[0], shirt=(90, 150, 210, 255))
    if kind == "HIPPY":
        return Person(hx + 2, top + 2, r=20, sw=30, skin=SKIN[1], shirt=(240, 150, 60, 255))
    if kind == "MOMANDKID":
        return Person(48, top + 2, r=19, sw=28, skin=SKIN[2], shirt=(220, 90, 140, 255))
    if kind == "PUNK":
        return Person(hx, top, r=20, sw=33, skin=SKIN[4], shirt=(45, 45, 50, 255))
    if kind == "RED":
        return Person(52, top + 6, r=20, sw=30, skin=SKIN[0], shirt=RED)
    if kind == "SCHOOLGIRLS":
        return Person(hx, top + 10, r=17, sw=24, skin=SKIN[0], shirt=(40, 60, 120, 255))
    if kind == "SPORTSCHICK":
        return Person(52, top + 6, r=19, sw=29, skin=SKIN[2], shirt=WHITE, sleeve=RED)
    if kind == "SPORTSFAN":
        return Person(hx, top + 4, r=21, sw=34, skin=SKIN[0], shirt=(30, 110, 60, 255))
    if kind == "SUMO":
        return Person(hx, top + 6, r=22, sw=56, skin=SKIN[1], shirt=SKIN[1])
    if kind == "SURFER":
        return Person(hx, top + 6, r=20, sw=31, skin=SKIN[2], shirt=(40, 170, 200, 255))
    if kind == "OLDCHAP":
        return Person(52, top + 10, r=19, sw=30, skin=SKIN[4], shirt=(120, 95, 70, 255))
    if kind == "MIMIC":
        return Person(52, top + 8, r=19, sw=27, skin=WHITE, shirt=WHITE, sleeve=WHITE, hand=WHITE)
    if kind == "SKATER":
        return Person(hx + 2, top + 8, r=19, sw=30, skin=SKIN[0], shirt=(120, 80, 170, 255))
    if kind in ("ANNOYING", "ANNOYING2"):
        shirt = SKIN[0] if kind == "ANNOYING" else RED
        return Person(hx, top, r=21, sw=36, skin=SKIN[0], shirt=shirt, sleeve=SKIN[0] if kind == "ANNOYING" else RED)
    if kind == "NINJA":
        return Person(hx, top + 4, r=20, sw=30, skin=(40, 40, 50, 255), shirt=(40, 40, 50, 255),
                      hand=(40, 40, 50, 255))
    if kind == "DOGBAG":
        return Person(50, top + 2, r=19, sw=28, skin=SKIN[0], shirt=(150, 90, 190, 255))
    raise ValueError(kind)


def draw_figure(c, kind, pose, heads_only=False):
    """One whole cel of a kind in a pose; heads_only draws each figure's head and face (with
    the hair, hat or mask over them) and nothing else."""
    face, arms, lift = pose
    p = person_for(kind, lift)
    back, front = DRESS.get(kind, (None, None))
    if kind == "SCHOOLGIRLS":
        # A friend at her left, one beat behind her in the same mood.
        friend = Person(48, p.top + 4 - lift // 2, r=17, sw=24, skin=SKIN[3], shirt=(40, 60, 120, 255))
        draw_standard(c, friend, face if face != "look_left" else "look_right", arms,
                      back=lambda c, q: hair_long_back(c, q, (35, 25, 20, 255), 0.6),
                      front=Front(lambda c, q, f: girl_front(c, q, (35, 25, 20, 255), bow=TEAL)),
                      heads_only=heads_only)
    if kind == "MOMANDKID":
        draw_standard(c, p, face, arms if arms not in ("up", "wave") else "clap", back=back, front=front,
                      heads_only=heads_only)
        kid_face = {"neutral": "look_left", "blink": "neutral", "look_left": "look_up"}.get(face, face)
        kid = Person(104, p.top + 52, r=15, sw=19, skin=SKIN[2], shirt=MUSTARD)
        draw_standard(c, kid, kid_face, "down" if arms in ("chin", "hips", "finger", "finger_low") else arms,
                      back=None, front=Front(lambda c, q, f: hair_short(c, q, (30, 20, 15, 255))), arm_width=7,
                      heads_only=heads_only)
        if not heads_only:
            mood_marks(c, p, face, arms)
        return
    draw_standard(c, p, face, arms, back=back, front=front, arm_width=16 if kind == "SUMO" else 10,
                  heads_only=heads_only)
    if not heads_only:
        mood_marks(c, p, face, arms)


def draw_standard(c, p, face, arms, back=None, front=None, arm_width=10, heads_only=False):
    if back and not heads_only:
        back(c, p)
    if not heads_only:
        draw_torso(c, p)
        draw_neck(c, p)
        if front:
            front.torso(c, p)
    draw_head(c, p)
    draw_face(c, p, face)
    if front:
        front(c, p, face)
    if not heads_only:
        draw_arms(c, p, arms, arm_width)


class Front:
    """Clothes over the torso (torso) and hair, hats and faces over the head (the call)."""

    def __init__(self, head=None, torso=None):
        self.head, self.torso = head, torso or (lambda c, p: None)

    def __call__(self, c, p, face):
        if self.head:
            self.head(c, p, face)


def girl_front(c, p, colour, bow=None):
    r, cx, top = p.r, p.cx, p.top
    c.pieslice((cx - r * 1.05, top - 3, cx + r * 1.05, top + r * 1.6), 180, 360, fill=colour, outline=p.ink, width=2)
    c.polygon([(cx - r, top + r * 0.9), (cx - r * 0.4, top + r * 0.4), (cx + r * 0.3, top + r * 0.5),
               (cx + r, top + r * 0.9), (cx + r, top + r * 0.3), (cx - r, top + r * 0.3)], fill=colour)
    if bow:
        c.ellipse((cx + r * 0.5, top - 2, cx + r * 1.1, top + 7), fill=bow, outline=p.ink, width=1.2)
        c.ellipse((cx + r * 0.95, top - 2, cx + r * 1.55, top + 7), fill=bow, outline=p.ink, width=1.2)


def collar(c, p, colour=WHITE, tie=None):
    cx, y = p.cx, p.ysh
    c.polygon([(cx - 12, y - 1), (cx, y + 12), (cx + 12, y - 1)], fill=colour, outline=p.ink, width=1.5)
    if tie:
        c.polygon([(cx - 4, y + 9), (cx + 4, y + 9), (cx + 6, y + 45), (cx, y + 52), (cx - 6, y + 45)], fill=tie,
                  outline=p.ink, width=1.5)


def lapels(c, p, colour):
    cx, y, sw = p.cx, p.ysh, p.sw
    c.polygon([(cx - 13, y - 1), (cx - 2, y + 40), (cx - sw + 6, y + 6)],
              fill=dark(colour, 0.8), outline=p.ink, width=1.5)
    c.polygon([(cx + 13, y - 1), (cx + 2, y + 40), (cx + sw - 6, y + 6)],
              fill=dark(colour, 0.8), outline=p.ink, width=1.5)


def alien_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    for sx in (-1, 1):
        c.line([(cx + sx * r * 0.4, top + 4), (cx + sx * r * 0.8, top - 5 if top > 8 else top - 2)],
               fill=p.ink, width=3.5)
        c.line([(cx + sx * r * 0.4, top + 4), (cx + sx * r * 0.8, top - 5 if top > 8 else top - 2)],
               fill=p.skin, width=2)
        y = top - 6 if top > 8 else top - 3
        c.ellipse((cx + sx * r * 0.8 - 3.5, y - 3, cx + sx * r * 0.8 + 3.5, y + 4), fill=(255, 80, 180, 255),
                  outline=p.ink, width=1.2)
    # A big head and large eyes instead of a person's face.
    c.ellipse((cx - r * 1.15, top, cx + r * 1.15, top + r * 2.2), fill=p.skin, outline=p.ink, width=2)
    ey = p.cy - 2
    for sx in (-1, 1):
        x = cx + sx * r * 0.45
        if face in ("blink", "joy", "smile"):
            c.line([(x - 6, ey + 2), (x, ey - 2), (x + 6, ey + 2)], fill=p.ink, width=2.5)
        else:
            dx = {"look_left": -2, "look_right": 2}.get(face, 0)
            c.ellipse((x - 6, ey - 7, x + 6, ey + 5), fill=(20, 20, 30, 255))
            c.ellipse((x - 2 + dx, ey - 3, x + 1 + dx, ey), fill=WHITE)
    draw_face(c, p, face, eyes=False, brows=face in ("angry", "shout", "cross", "grumpy", "surprised"))
    # Suit: a round collar ring.
    c.rectangle((cx - 16, p.ysh - 2, cx + 16, p.ysh + 6), fill=CHROME_DARK, outline=p.ink, width=1.5, radius=4)


def alien_torso(c, p):
    c.ellipse((p.cx - 9, p.ysh + 24, p.cx + 9, p.ysh + 42), fill=(255, 80, 180, 255), outline=p.ink, width=1.5)
    c.line([(p.cx - p.sw + 4, p.ysh + 60), (p.cx + p.sw - 4, p.ysh + 60)], fill=CHROME_DARK, width=3)


def bizchick_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    hair = (70, 40, 30, 255)
    c.ellipse((cx - 9, top - 10, cx + 9, top + 5), fill=hair, outline=p.ink, width=2)
    girl_front(c, p, hair)
    for sx in (-1, 1):
        x = cx + sx * r * 0.38
        c.rectangle((x - 6, p.cy - 6, x + 6, p.cy + 4), outline=p.ink, width=1.5, radius=2)
    c.line([(cx - 2, p.cy - 2), (cx + 2, p.cy - 2)], fill=p.ink, width=1.5)


def bizchick_torso(c, p):
    collar(c, p, WHITE)
    lapels(c, p, p.shirt)
    for k in range(2):
        c.ellipse((p.cx - 2, p.ysh + 46 + 12 * k, p.cx + 2, p.ysh + 50 + 12 * k), fill=MUSTARD)


def bizdude_head(c, p, face):
    hair_short(c, p, (60, 45, 35, 255))


def bizdude_torso(c, p):
    collar(c, p, WHITE, tie=RED)
    lapels(c, p, p.shirt)
    c.paste(emoji("\U0001F4F1", 10, 14), (int(p.cx + p.sw - 18), int(p.ysh + 18)))


def clown_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    for sx in (-1, 1):
        for k in range(3):
            y = top + r * 0.5 + k * 8
            x = cx + sx * (r * 1.0 + 5)
            c.ellipse((x - 8, y - 8, x + 8, y + 8), fill=(240, 90, 40, 255), outline=p.ink, width=1.5)
    c.ellipse(p.head_box(-1.2), fill=p.skin)
    draw_face(c, p, face)
    c.ellipse((cx - 6, p.cy - 1, cx + 6, p.cy + 11), fill=RED, outline=p.ink, width=1.5)
    c.ellipse((cx - 3, p.cy + 1, cx, p.cy + 4), fill=WHITE)
    # A small hat on top.
    c.polygon([(cx - 9, top + 3), (cx + 9, top + 3), (cx + 3, max(1.5, top - 14))], fill=TEAL,
              outline=p.ink, width=1.5)


def clown_torso(c, p):
    cx, y = p.cx, p.ysh
    for k in range(5):
        for j in range(2):
            x = cx - p.sw + 12 + k * 11
            c.ellipse((x - 3, y + 20 + j * 22 + (k % 2) * 11, x + 3, y + 26 + j * 22 + (k % 2) * 11), fill=RED)
    for k in range(-3, 4):
        c.ellipse((cx + k * 8 - 6, y - 6, cx + k * 8 + 6, y + 8), fill=WHITE, outline=p.ink, width=1.2)


def cowboy_head(c, p, face):
    r, cx = p.r, p.cx
    c.polygon([(cx - 10, p.cy + r * 0.35), (cx + 10, p.cy + r * 0.35), (cx + 12, p.cy + r * 0.55),
               (cx, p.cy + r * 0.45), (cx - 12, p.cy + r * 0.55)], fill=(110, 70, 40, 255), outline=p.ink, width=1)
    cowboy_hat(c, p, (150, 95, 50, 255))


def cowboy_torso(c, p):
    cx, y, sw = p.cx, p.ysh, p.sw
    for k in range(-2, 3):
        c.line([(cx + k * 12, y + 4), (cx + k * 12, CEL_HEIGHT)], fill=dark(p.shirt, 0.75), width=2)
    for k in range(6):
        c.line([(cx - sw + 3, y + 14 + k * 16), (cx + sw - 3, y + 14 + k * 16)], fill=dark(p.shirt, 0.75), width=2)
    c.polygon([(cx - 14, y - 1), (cx + 14, y - 1), (cx, y + 16)], fill=(240, 200, 60, 255), outline=p.ink, width=1.5)


def cowgirl_back(c, p):
    r, cx, top = p.r, p.cx, p.top
    for sx in (-1, 1):
        c.line([(cx + sx * r * 0.9, top + r), (cx + sx * r * 1.1, top + r * 3.4)], fill=p.ink, width=9)
        c.line([(cx + sx * r * 0.9, top + r), (cx + sx * r * 1.1, top + r * 3.4)], fill=(240, 200, 90, 255), width=6)


def cowgirl_head(c, p, face):
    girl_front(c, p, (240, 200, 90, 255))
    cowboy_hat(c, p, (240, 240, 235, 255))


def cowgirl_torso(c, p):
    cx, y, sw = p.cx, p.ysh, p.sw
    for sx in (-1, 1):
        c.polygon([(cx + sx * 8, y), (cx + sx * sw, y + 4), (cx + sx * sw, CEL_HEIGHT), (cx + sx * 10, CEL_HEIGHT)],
                  fill=(170, 110, 60, 255), outline=p.ink, width=1.5)
        for k in range(5):
            yy = y + 40 + k * 6
            c.line([(cx + sx * 10, yy), (cx + sx * 16, yy + 8)], fill=(120, 75, 40, 255), width=1.5)


def hippy_back(c, p):
    hair_long_back(c, p, (150, 100, 50, 255), 1.2)


def hippy_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    girl_front(c, p, (150, 100, 50, 255))
    c.rectangle((cx - r * 1.0, top + r * 0.42, cx + r * 1.0, top + r * 0.62), fill=(250, 90, 160, 255),
                outline=p.ink, width=1)
    if face not in ("blink", "joy", "smile"):
        for sx in (-1, 1):
            x = cx + sx * r * 0.4
            c.ellipse((x - 6, p.cy - 6, x + 6, p.cy + 5), fill=(120, 70, 160, 200), outline=p.ink, width=1.5)
        c.line([(cx - 2, p.cy - 2), (cx + 2, p.cy - 2)], fill=p.ink, width=1.5)


def hippy_torso(c, p):
    c.paste(emoji("\U0001F33C", 16, 16), (int(p.cx - p.sw + 6), int(p.ysh + 14)))
    c.paste(emoji("\u262E\uFE0F", 14, 14), (int(p.cx - 7), int(p.ysh + 8)))
    c.paste(emoji("\U0001F33C", 14, 14), (int(p.cx + p.sw - 20), int(p.ysh + 40)))


def mom_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.25, top - 4, cx + r * 1.25, top + r * 1.3), fill=(30, 20, 20, 255), outline=p.ink, width=2)
    c.ellipse(p.head_box(-1.2), fill=p.skin)
    draw_face(c, p, face)
    c.pieslice((cx - r * 1.1, top - 3, cx + r * 1.1, top + r * 1.2), 190, 350, fill=(30, 20, 20, 255))


def mom_back(c, p):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.3, top - 2, cx + r * 1.3, top + r * 2.4), fill=(30, 20, 20, 255), outline=p.ink, width=2)


def punk_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    spikes = []
    for k in range(6):
        x = cx - r * 0.5 + k * r * 0.2
        spikes += [(x, top + 4), (x + r * 0.1, top - 16 - (k % 2) * 4), (x + r * 0.2, top + 4)]
    c.polygon(spikes + [(cx + r * 0.7, top + 8), (cx - r * 0.5, top + 8)], fill=(240, 60, 170, 255),
              outline=p.ink, width=1.5)
    c.ellipse((cx + r * 0.9, p.cy + 6, cx + r * 0.9 + 5, p.cy + 11), outline=CHROME_DARK, width=1.5)
    for sx in (-1, 1):
        c.line([(cx + sx * r * 0.75, p.cy - 2), (cx + sx * r * 0.92, p.cy + 8)], fill=(120, 120, 130, 160), width=2)


def punk_torso(c, p):
    cx, y, sw = p.cx, p.ysh, p.sw
    c.polygon([(cx - 10, y), (cx + 10, y), (cx + 4, CEL_HEIGHT), (cx - 4, CEL_HEIGHT)],
              fill=WHITE, outline=p.ink, width=1)
    c.paste(emoji("\U0001F480", 12, 12), (int(cx - 6), int(y + 18)))
    for k in range(4):
        for sx in (-1, 1):
            x = cx + sx * (sw - 8)
            c.ellipse((x - 2.5, y + 8 + k * 9, x + 2.5, y + 13 + k * 9), fill=CHROME, outline=p.ink, width=0.8)


def red_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.05, top + r * 0.3, cx - r * 0.65, top + r * 1.3), fill=(210, 90, 40, 255))
    c.ellipse((cx + r * 0.65, top + r * 0.3, cx + r * 1.05, top + r * 1.3), fill=(210, 90, 40, 255))
    cap(c, p, RED)
    c.ellipse((cx - 5, top + r * 0.05, cx + 5, top + r * 0.5), fill=WHITE)


def red_torso(c, p):
    cx, y = p.cx, p.ysh
    c.rectangle((cx - 3, y + 2, cx + 3, CEL_HEIGHT), fill=CREAM)
    c.ellipse((cx - p.sw + 7, y + 22, cx - p.sw + 22, y + 37), fill=CREAM, outline=p.ink, width=1.2)


def schoolgirl_head(c, p, face):
    girl_front(c, p, (230, 170, 60, 255), bow=RED)


def schoolgirl_back(c, p):
    r, cx, top = p.r, p.cx, p.top
    for sx in (-1, 1):
        c.ellipse((cx + sx * r * 1.1 - 7, top + r * 0.9, cx + sx * r * 1.1 + 7, top + r * 2.8),
                  fill=(230, 170, 60, 255),
                  outline=p.ink, width=1.5)


def school_torso(c, p):
    cx, y = p.cx, p.ysh
    c.polygon([(cx - 11, y - 1), (cx, y + 14), (cx + 11, y - 1)], fill=WHITE, outline=p.ink, width=1.2)
    c.polygon([(cx - 4, y + 10), (cx + 4, y + 10), (cx, y + 22)], fill=RED, outline=p.ink, width=1)


def sportschick_back(c, p):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.6, top + r * 0.6, cx - r * 0.7, top + r * 2.5),
              fill=(40, 25, 20, 255), outline=p.ink, width=1.5)


def sportschick_head(c, p, face):
    cap(c, p, RED)


def sportschick_torso(c, p):
    sport_torso(c, p)
    # The ball she holds at her belt: nothing of it reaches the head drawn over the torso.
    c.paste(emoji("\U0001F94E", 18, 18), (int(p.cx + p.sw - 10), int(p.ysh + 58)))


def sport_torso(c, p):
    cx, y = p.cx, p.ysh
    c.rectangle((cx - p.sw + 3, y + 2, cx + p.sw - 3, y + 8), fill=RED)
    c.rectangle((cx - 9, y + 22, cx + 9, y + 46), fill=RED, radius=3)
    c.rectangle((cx - 4, y + 27, cx + 4, y + 41), fill=WHITE)


def sportsfan_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    for sx in (-1, 1):
        x = cx + sx * r * 0.55
        c.line([(x - 4, p.cy + r * 0.3), (x + 4, p.cy + r * 0.3)], fill=(30, 110, 60, 255), width=2.5)
        c.line([(x - 4, p.cy + r * 0.45), (x + 4, p.cy + r * 0.45)], fill=WHITE, width=2)
    cap(c, p, (30, 110, 60, 255))
    c.ellipse((cx - 5, top + r * 0.05, cx + 5, top + r * 0.5), fill=MUSTARD)


def sportsfan_torso(c, p):
    cx, y = p.cx, p.ysh
    c.rectangle((cx - p.sw + 3, y + 2, cx + p.sw - 3, y + 7), fill=WHITE)
    c.rectangle((cx - 10, y + 20, cx + 10, y + 48), fill=WHITE, radius=3)
    c.rectangle((cx - 5, y + 25, cx + 5, y + 43), fill=MUSTARD)


def sumo_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    c.pieslice((cx - r * 1.0, top - 2, cx + r * 1.0, top + r * 1.4), 180, 360,
               fill=(20, 20, 25, 255), outline=p.ink, width=2)
    c.ellipse((cx - 7, top - 11, cx + 7, top + 2), fill=(20, 20, 25, 255), outline=p.ink, width=1.5)


def sumo_torso(c, p):
    cx, y, sw = p.cx, p.ysh, p.sw
    for sx in (-1, 1):
        c.pieslice((cx + sx * 22 - 14, y + 18, cx + sx * 22 + 14, y + 44), 0, 180, outline=dark(p.skin, 0.7), width=2)
    c.ellipse((cx - 3, y + 58, cx + 3, y + 66), fill=dark(p.skin, 0.6))
    c.rectangle((cx - sw, y + 84, cx + sw, y + 110), fill=(60, 50, 120, 255), outline=p.ink, width=2, radius=6)


def surfer_back(c, p):
    cx, y = p.cx, p.ysh
    c.ellipse((cx + p.sw - 12, y - 70, cx + p.sw + 16, CEL_HEIGHT + 20),
              fill=(255, 210, 60, 255), outline=p.ink, width=2)
    c.line([(cx + p.sw + 2, y - 60), (cx + p.sw + 2, CEL_HEIGHT)], fill=RED, width=3)


def surfer_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    col = (250, 225, 120, 255)
    pts = [(cx - r * 1.1, top + r * 1.0)]
    for k in range(7):
        x = cx - r * 1.1 + k * r * 0.37
        pts += [(x + r * 0.18, top - 4 + (k % 2) * 3), (x + r * 0.37, top + r * 0.75 + (k % 2) * 4)]
    c.polygon(pts + [(cx + r * 1.1, top + r * 0.4), (cx, top - 5)], fill=col, outline=p.ink, width=1.5)


def surfer_torso(c, p):
    cx, y = p.cx, p.ysh
    for (dx, dy) in ((-16, 20), (10, 36), (-10, 60), (14, 80), (-18, 96)):
        c.paste(emoji("\U0001F33A", 12, 12), (int(cx + dx - 6), int(y + dy - 6)))
    for k in range(-3, 4):
        # A shell necklace, lowest in the middle.
        sy = y + 10 - abs(k) * 1.2
        c.ellipse((cx + k * 5 - 2, sy, cx + k * 5 + 2, sy + 4), fill=CREAM, outline=p.ink, width=0.8)


def oldchap_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    for sx in (-1, 1):
        c.ellipse((cx + sx * r * 0.8 - 5, top + r * 0.7, cx + sx * r * 0.8 + 5, top + r * 1.3),
                  fill=(235, 235, 235, 255))
    c.polygon([(cx - 12, p.cy + r * 0.35), (cx, p.cy + r * 0.25), (cx + 12, p.cy + r * 0.35), (cx + 14, p.cy + r * 0.6),
               (cx, p.cy + r * 0.45), (cx - 14, p.cy + r * 0.6)], fill=(240, 240, 240, 255), outline=p.ink, width=1)
    # Bowler hat.
    c.ellipse((cx - r * 1.3, top + r * 0.45, cx + r * 1.3, top + r * 0.85),
              fill=(30, 30, 35, 255), outline=p.ink, width=1.5)
    c.pieslice((cx - r * 0.9, top - r * 0.5, cx + r * 0.9, top + r * 1.3), 180, 360, fill=(30, 30, 35, 255),
               outline=p.ink, width=1.5)
    x = cx + r * 0.38
    c.ellipse((x - 6, p.cy - 7, x + 6, p.cy + 5), outline=MUSTARD, width=1.5)


def oldchap_torso(c, p):
    collar(c, p, WHITE)
    cx, y = p.cx, p.ysh
    c.polygon([(cx - 9, y + 8), (cx, y + 12), (cx - 9, y + 16)], fill=RED, outline=p.ink, width=1)
    c.polygon([(cx + 9, y + 8), (cx, y + 12), (cx + 9, y + 16)], fill=RED, outline=p.ink, width=1)
    lapels(c, p, p.shirt)


def mimic_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.05, top - 6, cx + r * 0.9, top + r * 0.7), fill=(25, 25, 30, 255), outline=p.ink, width=1.5)
    c.ellipse((cx - 2, top - 10, cx + 3, top - 4), fill=(25, 25, 30, 255))
    for sx in (-1, 1):
        x = cx + sx * r * 0.38
        c.line([(x, p.cy - 10), (x, p.cy - 6)], fill=p.ink, width=1.5)
    c.ellipse((cx - 4, p.cy + r * 0.4, cx + 4, p.cy + r * 0.4 + 4), fill=(200, 30, 40, 255))


def mimic_torso(c, p):
    cx, y, sw = p.cx, p.ysh, p.sw
    for k in range(8):
        c.rectangle((cx - sw + 2, y + 6 + k * 14, cx + sw - 2, y + 12 + k * 14), fill=(25, 25, 30, 255))
    c.rectangle((cx - 14, y - 2, cx + 14, y + 5), fill=RED, outline=p.ink, width=1, radius=2)


def skater_back(c, p):
    cx, y = p.cx, p.ysh
    c.paste(emoji("\U0001F6F9", 26, 44, keep_aspect=False).rotate(90, expand=True), (int(cx - p.sw - 16), int(y + 10)))


def skater_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    c.pieslice((cx - r * 1.05, top - 8, cx + r * 1.05, top + r * 1.55), 180, 360, fill=(40, 170, 100, 255),
               outline=p.ink, width=2)
    c.rectangle((cx - r * 1.08, top + r * 0.55, cx + r * 1.08, top + r * 0.85), fill=dark((40, 170, 100, 255)),
                outline=p.ink, width=1.2, radius=2)
    c.ellipse((cx - 4, top - 12, cx + 4, top - 4), fill=MUSTARD, outline=p.ink, width=1)


def skater_torso(c, p):
    cx, y = p.cx, p.ysh
    c.pieslice((cx - 16, y - 6, cx + 16, y + 14), 0, 180, fill=dark(p.shirt, 0.8), outline=p.ink, width=1.5)
    for sx in (-1, 1):
        c.line([(cx + sx * 5, y + 10), (cx + sx * 6, y + 30)], fill=WHITE, width=1.5)
    c.rectangle((cx - 14, y + 60, cx + 14, y + 76), fill=dark(p.shirt, 0.8), outline=p.ink, width=1, radius=4)


def annoying_head(c, p, face):
    cap(c, p, (250, 120, 30, 255), backwards=True)
    r, cx = p.r, p.cx
    c.line([(cx - 6, p.cy + r * 0.85), (cx + 6, p.cy + r * 0.85)], fill=(90, 60, 40, 200), width=2.5)


def annoying_torso(c, p):
    cx, y = p.cx, p.ysh
    for sx in (-1, 1):
        c.pieslice((cx + sx * 14 - 11, y + 16, cx + sx * 14 + 11, y + 36), 0, 180,
                   outline=dark(p.skin, 0.75), width=1.5)
    c.ellipse((cx - 2, y + 60, cx + 2, y + 66), fill=dark(p.skin, 0.6))
    for k in range(5):
        c.line([(cx - 8 + k * 4, y + 44), (cx - 9 + k * 4, y + 50)], fill=(90, 60, 40, 200), width=1.2)


def annoying2_torso(c, p):
    cx, y = p.cx, p.ysh
    c.rectangle((cx - 14, y + 22, cx + 14, y + 50), fill=CREAM, outline=p.ink, width=1.2, radius=4)
    c.polygon([(cx - 10, y + 36), (cx, y + 28), (cx + 10, y + 36), (cx, y + 46)],
              fill=MUSTARD, outline=p.ink, width=1)
    c.pieslice((cx - 12, y - 6, cx + 12, y + 10), 0, 180, fill=dark(RED, 0.8), outline=p.ink, width=1.2)


def ninja_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    cloth = (40, 40, 50, 255)
    c.ellipse(p.head_box(), fill=cloth, outline=p.ink, width=2)
    band_y = p.cy - 2
    c.rectangle((cx - r * 0.9, band_y - 8, cx + r * 0.9, band_y + 7), fill=SKIN[1], radius=5)
    sub = Person(cx, top, r, p.sw, skin=SKIN[1])
    draw_face(c, sub, face, mouth=False, blush=False)
    c.rectangle((cx - r * 1.0, top + r * 0.25, cx + r * 1.0, top + r * 0.45), fill=RED)
    c.polygon([(cx + r * 0.9, top + r * 0.3), (cx + r * 1.7, top + r * 0.1), (cx + r * 1.5, top + r * 0.6)], fill=RED,
              outline=p.ink, width=1)


def ninja_back(c, p):
    cx, y = p.cx, p.ysh
    c.line([(cx - p.sw - 8, y - 26), (cx + p.sw, y + 60)], fill=p.ink, width=6)
    c.line([(cx - p.sw - 8, y - 26), (cx + p.sw, y + 60)], fill=(120, 70, 40, 255), width=4)
    c.line([(cx - p.sw - 14, y - 18), (cx - p.sw + 2, y - 30)], fill=MUSTARD, width=4)


def ninja_torso(c, p):
    cx, y = p.cx, p.ysh
    c.line([(cx - 14, y), (cx + 6, y + 40)], fill=(70, 70, 85, 255), width=3)
    c.line([(cx + 14, y), (cx - 6, y + 40)], fill=(70, 70, 85, 255), width=3)
    c.rectangle((cx - p.sw + 2, y + 70, cx + p.sw - 2, y + 80), fill=RED)


def dogbag_head(c, p, face):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.2, top - 3, cx + r * 1.2, top + r * 1.4), fill=(250, 200, 90, 255), outline=p.ink, width=2)
    c.ellipse(p.head_box(-1.2), fill=p.skin)
    draw_face(c, p, face)
    c.pieslice((cx - r * 1.05, top - 3, cx + r * 1.05, top + r * 1.1), 185, 355, fill=(250, 200, 90, 255))


def dogbag_back(c, p):
    r, cx, top = p.r, p.cx, p.top
    c.ellipse((cx - r * 1.3, top - 1, cx + r * 1.3, top + r * 2.7), fill=(250, 200, 90, 255), outline=p.ink, width=2)


def dogbag_torso(c, p):
    cx, y = p.cx, p.ysh
    c.line([(cx + p.sw - 8, y + 4), (cx - p.sw + 10, y + 70)], fill=(90, 50, 30, 255), width=3)
    c.ellipse((cx - 5, y + 6, cx + 5, y + 12), fill=WHITE, outline=p.ink, width=1)


DRESS = {
    "ALIEN": (None, Front(alien_head, alien_torso)),
    "BIZCHICK": (None, Front(bizchick_head, bizchick_torso)),
    "BIZDUDE": (None, Front(bizdude_head, bizdude_torso)),
    "CLOWN": (None, Front(clown_head, clown_torso)),
    "COWBOY": (None, Front(cowboy_head, cowboy_torso)),
    "COWGIRL": (cowgirl_back, Front(cowgirl_head, cowgirl_torso)),
    "HIPPY": (hippy_back, Front(hippy_head, hippy_torso)),
    "MOMANDKID": (mom_back, Front(mom_head, lambda c, p: collar(c, p, CREAM))),
    "PUNK": (None, Front(punk_head, punk_torso)),
    "RED": (None, Front(red_head, red_torso)),
    "SCHOOLGIRLS": (schoolgirl_back, Front(schoolgirl_head, school_torso)),
    "SPORTSCHICK": (sportschick_back, Front(sportschick_head, sportschick_torso)),
    "SPORTSFAN": (None, Front(sportsfan_head, sportsfan_torso)),
    "SUMO": (None, Front(sumo_head, sumo_torso)),
    "SURFER": (surfer_back, Front(surfer_head, surfer_torso)),
    "OLDCHAP": (None, Front(oldchap_head, oldchap_torso)),
    "MIMIC": (None, Front(mimic_head, mimic_torso)),
    "SKATER": (skater_back, Front(skater_head, skater_torso)),
    "ANNOYING": (None, Front(annoying_head, annoying_torso)),
    "ANNOYING2": (None, Front(annoying_head, annoying2_torso)),
    "NINJA": (ninja_back, Front(ninja_head, ninja_torso)),
    "DOGBAG": (dogbag_back, Front(dogbag_head, dogbag_torso)),
}


# ---------------------------------------------------------------- the dog in the bag

# The dog's cels, as its animations show them: cel 1 barks (its anger and its greeting), cel 2
# sits calm, cels 3-10 look about, cels 11-15 wag and beam (its joy, also at the end of its idle).
DOG_POSES = ["bark", "calm", "look_left", "look_left", "calm", "look_right", "look_right", "tongue", "calm",
             "blink", "happy", "wag", "happy", "wag", "happy"]


def draw_dog(c, pose, w, h):
    """The dog peeking out of its owner's bag, the bag's top near the cel's top."""
    bag = (170, 60, 120, 255)
    fur = (235, 200, 150, 255)
    ink = INK
    # The dog keeps to the bag's left, clear of the thought bubble the game draws at its
    # owner's right.
    cx, top = 26, 4 if pose not in ("happy", "wag") else 2
    c.rectangle((3, 30, 52, h + 10), fill=bag, outline=ink, width=2, radius=8)
    # Head: ears, face and muzzle.
    tilt = {"look_left": -3, "look_right": 3}.get(pose, 0)
    for sx in (-1, 1):
        ex = cx + sx * 15 + tilt
        c.ellipse((ex - 7, top + 6 + (0 if pose != "wag" else -2), ex + 7, top + 30), fill=(150, 100, 60, 255),
                  outline=ink, width=1.5)
    c.ellipse((cx - 15 + tilt, top + 2, cx + 15 + tilt, top + 32), fill=fur, outline=ink, width=2)
    c.ellipse((cx - 9 + tilt, top + 16, cx + 9 + tilt, top + 30), fill=(250, 235, 210, 255), outline=ink, width=1.2)
    c.ellipse((cx - 3.5 + tilt, top + 16, cx + 3.5 + tilt, top + 21), fill=ink)
    look = {"look_left": -1.5, "look_right": 1.5}.get(pose, 0)
    for sx in (-1, 1):
        x = cx + sx * 6 + tilt
        if pose in ("blink", "happy", "wag"):
            c.line([(x - 3, top + 13), (x, top + 10), (x + 3, top + 13)], fill=ink, width=1.8)
        elif pose == "bark":
            c.line([(x - 3, top + 9 + (sx > 0) * 1), (x + 3, top + 11 - (sx > 0) * 3)], fill=ink, width=1.8)
            c.ellipse((x - 2, top + 11, x + 2, top + 15), fill=ink)
        else:
            c.ellipse((x - 2.2 + look, top + 10, x + 2.2 + look, top + 15), fill=ink)
    if pose == "bark":
        c.ellipse((cx - 6 + tilt, top + 23, cx + 6 + tilt, top + 33), fill=(120, 20, 30, 255), outline=ink, width=1.2)
        for k in range(3):
            x = cx + 20 + k * 4
            c.line([(x, top + 10 + k * 3), (x + 5, top + 6 + k * 3)], fill=RED, width=2)
    elif pose in ("tongue", "happy", "wag"):
        c.rectangle((cx - 3 + tilt, top + 25, cx + 3 + tilt, top + 34), fill=(240, 100, 120, 255), outline=ink,
                    width=1, radius=3)
    # Paws over the bag's edge.
    for sx in (-1, 1):
        x = cx + sx * 10
        c.ellipse((x - 6, 28, x + 6, 37), fill=fur, outline=ink, width=1.5)
    c.line([(3, 32), (52, 32)], fill=dark(bag, 0.6), width=2)
    if pose == "wag":
        c.line([(50, 26), (58, 16)], fill=ink, width=5)
        c.line([(50, 26), (58, 16)], fill=(150, 100, 60, 255), width=3)
    if pose == "happy":
        c.paste(emoji("\u2764\uFE0F", 10, 10), (46, 1))


# ---------------------------------------------------------------- pictures

def kind_of(name):
    return name[len("IMAGE_CUSTOMER_"):]


def cel_picture(kind, pose, w, h):
    c = Canvas(w, h)
    draw_figure(c, kind, pose)
    return c.result()


def head_mask(name, cel):
    """Where the heads and faces of the kind's strip's cel lie (name its picture's id, the
    cel counted from 0): an L picture of the cel's size, 255 where the cel's figures draw a
    head, its face, hair, hat or mask, drawn by the code that draws the cel. None for a
    picture that is no kind's strip."""
    kind = kind_of(name)
    if kind not in ANIMS:
        return None
    poses = strip_poses(kind)
    c = Canvas(cel_width_of(kind), CEL_HEIGHT)
    draw_figure(c, kind, poses[min(cel, len(poses) - 1)], heads_only=True)
    return c.result().getchannel("A").point(lambda a: 255 if a >= 128 else 0)


def draw_customer(name, layout):
    kind = kind_of(name)
    w, h = layout.cel_width, layout.cel_height
    img = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    if kind == "DOGBAG_DOG":
        for k in range(layout.rows):
            c = Canvas(w, h)
            draw_dog(c, DOG_POSES[k % len(DOG_POSES)], w, h)
            img.alpha_composite(c.result(), (0, k * h))
        return img
    poses = strip_poses(kind)
    for k in range(layout.rows):
        img.alpha_composite(cel_picture(kind, poses[min(k, len(poses) - 1)], w, h), (0, k * h))
    return img


def draw_customer_intro(name, layout):
    """The loudmouth as the level intro shows him: shouting, fists up."""
    return cel_picture("ANNOYING", ("shout", "fists_high", 0), layout.cel_width, layout.cel_height)


_figures = {}


def portrait(kind, w, h, pose=("smile", "down", 0)):
    """Head and shoulders of a kind (in its friendly pose unless told), cut to a w x h picture:
    the crop starts at the top of the head and is as wide as the figure's shoulders (or the
    group)."""
    if (kind, pose) not in _figures:
        c = Canvas(cel_width_of(kind), CEL_HEIGHT)
        draw_figure(c, kind, pose)
        full = c.result()
        if kind == "DOGBAG":
            dog = Canvas(*DOG_SIZE)
            draw_dog(dog, "calm", *DOG_SIZE)
            full.alpha_composite(dog.result(), (0, 62 + 5))
        _figures[kind, pose] = full
    full = _figures[kind, pose]
    box = full.getbbox()
    groups = {"SCHOOLGIRLS": 1.3, "MOMANDKID": 1.25, "DOGBAG": 1.15, "SUMO": 1.2}
    if kind in groups:
        cx = (box[0] + box[2]) // 2
    else:
        cx = int(person_for(kind, 0).cx)
    # Tall cels (the results' micro portraits) show less of the body than wide ones.
    across = round((84 if w >= h else 64) * groups.get(kind, 1.0))
    down = round(across * h / w)
    left, top = cx - across // 2, max(0, box[1] - 2)
    crop = Image.new("RGBA", (across, down), CLEAR)
    crop.alpha_composite(full.crop((max(0, left), top, left + across, top + down)), (max(0, -left), 0))
    return crop.resize((w, h), Image.LANCZOS)


def draw_portrait_row(name, layout):
    """Every kind's portrait, one cel each in the game's kind order: a strip of 21 is taken as
    complete by the game, which would otherwise shrink each kind's whole first cel."""
    w, h = layout.cel_width, layout.cel_height
    img = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    for k in range(layout.rows):
        kind = KIND_ORDER[k % len(KIND_ORDER)]
        if name == "IMAGE_CUSTOMERS_MICRO":
            img.alpha_composite(micro_portrait(kind, w, h), (0, k * h))
        else:
            img.alpha_composite(portrait(kind, w, h), (0, k * h))
    return img


# The results screen draws each micro cel from its row's top (the cel ends 2 px above the end
# of the 28 px row), whose lower 6 px are a darker shelf: the bust stands below the row's top
# rim and ends rounded on that shelf, whole inside the row, rather than cut square at its rim.
MICRO_TOP = 1
MICRO_SHELF = 4


def micro_portrait(kind, w, h):
    bust = portrait(kind, w, h - MICRO_TOP - MICRO_SHELF)
    mask = Image.new("L", bust.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, bust.height - 1), radius=w // 3, fill=255)
    bust.putalpha(Image.composite(bust.getchannel("A"), mask, mask))
    cel = Image.new("RGBA", (w, h), CLEAR)
    cel.alpha_composite(bust, (0, MICRO_TOP))
    return cel


# Cel widths: the figure is centred on its head where the head offset allows.
def cel_width_of(kind):
    special = {"SCHOOLGIRLS": 150, "MOMANDKID": 142, "DOGBAG": 100, "SUMO": 186, "ALIEN": 152,
               "PUNK": 164, "SPORTSFAN": 160, "COWBOY": 124, "BIZDUDE": 110, "SURFER": 134, "ANNOYING": 120,
               "ANNOYING2": 120, "NINJA": 106, "HIPPY": 100}
    return special.get(kind, 104)


DOG_SIZE = (62, 90)

STYLES = {"customer": draw_customer, "portrait_row": draw_portrait_row, "customer_intro": draw_customer_intro}


def compact(img):
    """The picture on a palette of 64 colours (alpha included), back in RGBA: the figures
    are flat colours with smooth edges, which lose nothing a player sees, and the strips
    take well under half the room in the resource folder."""
    return img.quantize(colors=64, method=Image.FASTOCTREE, dither=Image.NONE).convert("RGBA")


def draw(name, layout):
    return compact(draw_in_style(name, layout, STYLES))
