"""What the harness tells of one thing it drew (a box), the arithmetic of rectangles, and the
boxes the rules pass over."""
import re


SEEN_ALPHA = 96
# An overlap smaller than this each way is a touch of soft edges, not one thing over another.
MIN_OVERLAP = 4


class Box:
    def __init__(self, raw):
        self.kind = raw["kind"]
        self.name = raw["name"]
        self.rect = tuple(raw["rect"])
        self.clip = tuple(raw["clip"])
        self.layer = raw["layer"]
        self.parts = raw["parts"]
        # Each part's own box, where it told one (a widget's rectangle).
        self.part_bounds = raw.get("partBounds") or [None] * len(self.parts)
        self.src = tuple(raw["src"]) if raw.get("src") else None
        self.mirrored = raw.get("mirrored", False)
        seen = raw.get("seen", self.rect) if self.kind == "image" else self.rect
        self.seen = tuple(seen) if seen else None
        # A text set into a picture is told by the box its letters fill, not by its line's.
        self.ink = raw.get("ink", False)
        # The line a text's letters stand on, as the game wrote it.
        self.baseline = raw.get("baseline")

    def part(self, kind):
        """The innermost part of this kind that drew the box ("station:oven" -> "oven")."""
        for p in reversed(self.parts):
            if p.startswith(kind + ":"):
                return p[len(kind) + 1:]
        return None

    def shown(self):
        """What of the box shows: its seen part within its clip; None when nothing does."""
        if self.seen is None:
            return None
        r = intersection(self.seen, self.clip)
        return r if r[2] > 0 and r[3] > 0 else None

    def label(self):
        owner = "/".join(p for p in self.parts if not p.startswith("widget:Board")) or "the screen"
        what = repr(self.name) if self.kind == "text" else self.name
        return "%s %s of %s" % (self.kind, what, owner)


def intersection(a, b):
    x0, y0 = max(a[0], b[0]), max(a[1], b[1])
    x1, y1 = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return (x0, y0, max(0, x1 - x0), max(0, y1 - y0))


def area(r):
    return r[2] * r[3]


def overlaps(a, b, least=MIN_OVERLAP):
    r = intersection(a, b)
    return r[2] >= least and r[3] >= least


def fmt(r):
    return "(%d, %d)-(%d, %d)" % (r[0], r[1], r[0] + r[2], r[1] + r[3])


# Shadows lie under everything; pictures the game made itself have no picture to read; the
# robot's hatch lip is drawn over the item it puts out.
IGNORED = re.compile(r".*_SHADOW$|^\(made|^IMAGE_(SPARKLE|PARTICLE|CURSOR)|^IMAGE_FRITTOTRON_MASK$")
# The edge rule reads made pictures too (a trophy with its title): only what is no part of a
# thing fades out at an edge.
IGNORED_AT_EDGE = re.compile(r".*_SHADOW$|^IMAGE_(SPARKLE|PARTICLE|CURSOR)|^IMAGE_FRITTOTRON_MASK$")
# Full-window pictures (rooms, screens' backgrounds, dimming) frame everything else.


def is_backdrop(box, size):
    return box.rect[2] >= size[0] and box.rect[3] >= size[1]


def text_box(b):
    # A line's box spans its font's whole height; letters stand within its inner part.
    if b.ink:
        return b.rect
    x, y, w, h = b.rect
    pad = h // 5
    return (x, y + pad, w, h - 2 * pad)
