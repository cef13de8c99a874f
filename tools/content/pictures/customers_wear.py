"""What the customers wear, shared by the kinds: hair, caps and hats, a girl's fringe, collars
and lapels, and Front, the dress of a kind's head and torso."""
from art import WHITE
from pictures.customers_body import dark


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
