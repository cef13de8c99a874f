"""A customer's body as a figure of parts: where a person's head, shoulders and arms go in a
cel, and the head, face, neck, torso and arms drawn for a mood and a pose."""
from art import INK, TEAL, WHITE, emoji
from pictures.customers_poses import CEL_HEIGHT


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
