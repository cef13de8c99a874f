"""The story screen's own pictures: the speech bubble's box, its four tails and the hands of
the office's wall clock."""
import re

from art import INK, WHITE, Canvas

NAMES = re.compile(r"IMAGE_STORY_(SPEECHBUBBLE|SPEECHBUBBLE_POINTER_(DOWN|UP|LEFT|RIGHT)|CLOCK_.*)")


def speech_bubble(w, h):
    """The bubble box, drawn by thirds: white, round corners, ink rim."""
    c = Canvas(w, h)
    c.rectangle((1, 1, w - 1, h - 1), fill=WHITE, outline=INK, width=2, radius=w / 3 - 2)
    return c.result()


# Where the bubble's rim runs under a tail, across the tail's picture: the screen lays a tail 8
# px over the box below and to the right of it, 7 above, 8 to the left, and the box's rim (2 px,
# 1 in from its edge) runs there.
RIM = {"DOWN": 6.1, "UP": 14.9, "LEFT": 17.9, "RIGHT": 6.1}


def bubble_pointer(direction, w, h):
    """A bubble's tail: white from inside the box out to its tip, its two ink sides leaving the
    box's rim and meeting at the tip, so tail and box read as one outline. Over the box it is
    only white: it covers the rim where the tail leaves the box and nothing else."""
    c = Canvas(w, h)
    rim = RIM[direction]
    if direction in ("DOWN", "UP"):
        a, b = w * 0.15, w * 0.75
        edge, tip = (0, (w * 0.45, h - 1)) if direction == "DOWN" else (h, (w * 0.45, 1))
        inside = [(a, edge), (b, edge), (b, rim), tip, (a, rim)]
        sides = [(a - 1, rim), (a, rim), tip, (b, rim), (b + 1, rim)]
    else:
        a, b = h * 0.15, h * 0.8
        edge, tip = (w, (1, h * 0.55)) if direction == "LEFT" else (0, (w - 1, h * 0.55))
        inside = [(edge, a), (edge, b), (rim, b), tip, (rim, a)]
        sides = [(rim, a - 1), (rim, a), tip, (rim, b), (rim, b + 1)]
    c.polygon(inside, fill=WHITE)
    c.line(sides, fill=INK, width=2)
    return c.result()


def clock_hand(w, h):
    """A hand pointing up from the middle of its bottom edge (where the screen turns it)."""
    c = Canvas(w, h)
    c.polygon([(w / 2 - w * 0.45, h), (w / 2 - w * 0.2, 1), (w / 2 + w * 0.2, 1), (w / 2 + w * 0.45, h)], fill=INK)
    return c.result()


def draw(name, layout):
    n = name[len("IMAGE_STORY_"):]
    w, h = layout.width, layout.height
    if n == "SPEECHBUBBLE":
        return speech_bubble(w, h)
    if n.startswith("SPEECHBUBBLE_POINTER_"):
        return bubble_pointer(n.rsplit("_", 1)[1], w, h)
    return clock_hand(w, h)
