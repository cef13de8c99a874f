"""The rules on what the kitchen's machines show of their work (a shelf's refill bar): drawn in
the game's own pictures, not as plain rectangles (plain), and clear of the customers' order
bubbles (bubble)."""
from .boxes import MIN_OVERLAP, fmt, intersection

# Nearer than this to an order bubble (on it, or on the row next to it), a machine's drawing
# touches it.
BUBBLE_GAP = 1


def station_drawings(boxes):
    """What the stations draw in the frame (not the still parts cached into the room): their
    pictures as seen and their plain rectangles."""
    for b in boxes:
        if b.parts[:1] != ["widget:Board"] or not b.part("station") or not b.shown():
            continue
        if b.kind in ("image", "rect"):
            yield b


def rule_plain(boxes, size, context):
    """A machine draws what it shows in the game's pictures: a plain filled or outlined
    rectangle (a bare green bar in a black frame) is a placeholder a player should not see.
    Dots smaller than an overlap each way (a soda's fizz) are particles, not placeholders."""
    for b in station_drawings(boxes):
        if b.kind == "rect" and b.rect[2] >= MIN_OVERLAP and b.rect[3] >= MIN_OVERLAP:
            yield ("plain", "station %s's %s" % (b.part("station"), b.name),
                   "a plain rectangle at %s" % fmt(b.rect), b.rect[2] * b.rect[3])


def rule_bubble(boxes, size, context):
    """Nothing a machine draws in the frame lies on a customer's order bubble or within
    BUBBLE_GAP of it: the bubbles hang under the counter, below every machine."""
    bubbles = [b for b in boxes if b.kind == "image" and "SPEECHBUBBLE" in b.name and (b.part("seat") or "")
               .endswith(":order") and b.shown()]
    for b in station_drawings(boxes):
        where = b.shown()
        grown = (where[0] - BUBBLE_GAP, where[1] - BUBBLE_GAP, where[2] + 2 * BUBBLE_GAP, where[3] + 2 * BUBBLE_GAP)
        for bubble in bubbles:
            near = intersection(grown, bubble.shown())
            if near[2] > 0 and near[3] > 0:
                yield ("bubble", "station %s's %s and seat %s's order bubble"
                       % (b.part("station"), b.name, bubble.part("seat").split(":")[0]),
                       "%s within %d px of the bubble %s" % (fmt(where), BUBBLE_GAP, fmt(bubble.shown())),
                       near[2] * near[3])
