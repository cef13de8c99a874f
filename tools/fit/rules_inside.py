"""The rules on pictures drawn on a light face: an order's pictures inside its bubble (order), and
an item choice card's pictures whole on the card, inside its rim, and its words there too (card)."""
import re

from .boxes import IGNORED, SEEN_ALPHA, fmt, text_box
from .drawn import boxed, placed


def rule_order(boxes, size, context):
    pictures = context["pictures"]
    seats = {}
    for b in boxes:
        seat = b.part("seat")
        if seat and seat.endswith(":order") and b.kind == "image" and b.src:
            seats.setdefault(seat.split(":")[0], []).append(b)
    for seat, drawn in sorted(seats.items()):
        bubbles = [b for b in drawn if "BUBBLE" in b.name]
        if not bubbles:
            continue
        inside = set()
        for b in bubbles:
            img = placed(pictures.get(b.name), b)
            px = img.load()
            for y in range(img.size[1]):
                for x in range(img.size[0]):
                    r, g, bl, a = px[x, y]
                    if a == 255 and min(r, g, bl) >= 200:
                        inside.add((b.rect[0] + x, b.rect[1] + y))
        for b in drawn:
            if b in bubbles or pictures.get(b.name) is None:
                continue
            img = placed(pictures.get(b.name), b)
            px = img.load()
            out = [(b.rect[0] + x, b.rect[1] + y) for y in range(img.size[1]) for x in range(img.size[0])
                   if px[x, y][3] >= SEEN_ALPHA and (b.rect[0] + x, b.rect[1] + y) not in inside]
            if out:
                xs = [p[0] for p in out]
                ys = [p[1] for p in out]
                yield ("order", "seat %s's order line %s in %s" % (seat, b.name, "/".join(x.name for x in bubbles)),
                       "%d pixels on or outside its bubble's outline, within (%d, %d)-(%d, %d)"
                       % (len(out), min(xs), min(ys), max(xs) + 1, max(ys) + 1), len(out))


CARD_PICTURE = "IMAGE_ITEM_BUTTON"
CARD_FRAMES = re.compile(r"^IMAGE_(ITEM_BUTTON|CHECKERBOX)")


def rule_card(boxes, size, context):
    """Every picture an item choice's card draws stands whole (not cut by its clip) on the
    card's light face, inside its rim (the face read from the card's own picture, drawn as the
    game draws a box of it), and so do its words: its name and the line that says what the
    choice adds or does, however many lines it wraps to."""
    pictures = context["pictures"]
    cards = {}
    for b in boxes:
        if "widget:ItemChooseButton" not in b.parts:
            continue
        if b.kind == "image" and not b.src or b.kind == "text" and not b.name.strip():
            continue
        bounds = b.part_bounds[len(b.parts) - 1 - b.parts[::-1].index("widget:ItemChooseButton")]
        cards.setdefault(tuple(bounds or ()), []).append(b)
    for where, drawn in sorted(cards.items()):
        faces = [b for b in drawn if b.name == CARD_PICTURE and pictures.get(b.name) is not None]
        if not faces:
            continue
        inside = set()
        for card in faces:
            img = boxed(pictures.get(card.name), card)
            px = img.load()
            for y in range(img.size[1]):
                for x in range(img.size[0]):
                    r, g, bl, a = px[x, y]
                    if a == 255 and min(r, g, bl) >= 200:
                        inside.add((card.rect[0] + x, card.rect[1] + y))
        for t in drawn:
            if t.kind != "text":
                continue
            x, y, w, h = text_box(t)
            out = [(px, py) for py in range(y, y + h) for px in range(x, x + w) if (px, py) not in inside]
            if out:
                xs = [p[0] for p in out]
                ys = [p[1] for p in out]
                yield ("card", "text %r on the card at %s" % (t.name, fmt(where)),
                       "%d pixels on or outside the card's rim, within (%d, %d)-(%d, %d)"
                       % (len(out), min(xs), min(ys), max(xs) + 1, max(ys) + 1), len(out))
        for b in drawn:
            if b.kind != "image" or CARD_FRAMES.match(b.name) or IGNORED.match(b.name) or pictures.get(b.name) is None:
                continue
            img = placed(pictures.get(b.name), b)
            if b.mirrored:
                from PIL import Image
                img = img.transpose(Image.FLIP_LEFT_RIGHT)
            px = img.load()
            cx, cy, cw, ch = b.clip
            seen = [(b.rect[0] + x, b.rect[1] + y) for y in range(img.size[1]) for x in range(img.size[0])
                    if px[x, y][3] >= SEEN_ALPHA]
            cut = [p for p in seen if not (cx <= p[0] < cx + cw and cy <= p[1] < cy + ch)]
            if cut:
                yield ("card", "%s on the card at %s" % (b.name, fmt(where)),
                       "%d pixels cut off by its clip %s" % (len(cut), fmt(b.clip)), len(cut))
            out = [p for p in seen if p not in cut and p not in inside]
            if out:
                xs = [p[0] for p in out]
                ys = [p[1] for p in out]
                yield ("card", "%s on the card at %s" % (b.name, fmt(where)),
                       "%d pixels on or outside the card's rim, within (%d, %d)-(%d, %d)"
                       % (len(out), min(xs), min(ys), max(xs) + 1, max(ys) + 1), len(out))
