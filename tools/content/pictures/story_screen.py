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


def bubble_pointer(direction, w, h):
    """A bubble's tail; the screen overlaps it with the box by 8 px on the box's side (7 for
    the upward one), so that side is white without a rim."""
    c = Canvas(w, h)
    if direction == "DOWN":
        pts = [(w * 0.15, 0), (w * 0.75, 0), (w * 0.45, h - 1)]
        c.polygon(pts, fill=WHITE, outline=INK, width=2)
        c.rectangle((w * 0.15 + 1.5, 0, w * 0.75 - 1.5, 7), fill=WHITE)
    elif direction == "UP":
        pts = [(w * 0.15, h), (w * 0.75, h), (w * 0.45, 1)]
        c.polygon(pts, fill=WHITE, outline=INK, width=2)
        c.rectangle((w * 0.15 + 1.5, h - 6, w * 0.75 - 1.5, h), fill=WHITE)
    elif direction == "LEFT":
        pts = [(w, h * 0.15), (w, h * 0.8), (1, h * 0.55)]
        c.polygon(pts, fill=WHITE, outline=INK, width=2)
        c.rectangle((w - 8, h * 0.15 + 1.5, w, h * 0.8 - 1.5), fill=WHITE)
    else:
        pts = [(0, h * 0.15), (0, h * 0.8), (w - 1, h * 0.55)]
        c.polygon(pts, fill=WHITE, outline=INK, width=2)
        c.rectangle((0, h * 0.15 + 1.5, 8, h * 0.8 - 1.5), fill=WHITE)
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
