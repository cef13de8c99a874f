"""The rule on seated customers' heads (face): every head shows whole, none cut by the window's
edge or by the clip the seat draws it in, and nothing the board draws over a customer lies on
his head or face, as the customers' generator draws each kind's heads (the dog's in its bag
too)."""
import functools
import re

from .boxes import IGNORED, MIN_OVERLAP, SEEN_ALPHA, fmt, intersection, is_backdrop, text_box
from .drawn import box_mask, common, mask, placed


# A customer's picture: one strip per kind, each cel a pose of the figure; the dog that rides in
# its owner's bag has a strip of its own.
CUSTOMER_STRIP = re.compile(r"^IMAGE_CUSTOMER_[A-Z0-9]+(_DOG)?$")
# Of the head the generator draws, at least this share must show in the picture the game
# draws: less, and the picture is not the generator's, so the head cannot be placed from it.
HEAD_SEEN_SHARE = 0.9


@functools.lru_cache(maxsize=None)
def generated_head(name, cel):
    """The generator's heads of the strip's cel (customers.head_mask), drawn once: every frame
    of every scenario seats the same few kinds. Callers must not change it."""
    from pictures import customers
    return customers.head_mask(name, cel)


def head_in_box(box):
    """The heads and faces of a customer's box as the game draws it, as a 0/255 picture of the
    box's size (mirrored as drawn); None when the box is no kind's strip, or its picture's cel
    is not the generator's size."""
    from PIL import Image
    sx, sy, sw, sh = box.src
    head = generated_head(box.name, sy // sh if sh else 0)
    if head is None or head.size != (sw, sh):
        return None
    if box.rect[2:] != (sw, sh):
        head = head.resize(box.rect[2:], Image.NEAREST)
    return head.transpose(Image.FLIP_LEFT_RIGHT) if box.mirrored else head


def head_cut(box, size):
    """The pixels of the box's heads that the window (or the clip the box is drawn in) cuts
    off, and the box round them on the window; (0, None) when every head shows whole or the
    box is no kind's strip."""
    head = head_in_box(box)
    if head is None:
        return 0, None
    shown = intersection(box.clip, (0, 0) + size)
    x, y = box.rect[:2]
    cut = head.copy()
    # What shows of the box, in the box's own coordinates, taken out: the rest is cut off.
    cut.paste(0, (shown[0] - x, shown[1] - y, shown[0] - x + shown[2], shown[1] - y + shown[3]))
    where = cut.getbbox()
    if where is None:
        return 0, None
    return cut.histogram()[255], (x + where[0], y + where[1], where[2] - where[0], where[3] - where[1])


def head_on_window(box, picture, size):
    """The heads and faces of a customer's box as the game draws it, as a 0/255 picture of the
    window (None when the box is no kind's strip), and the share of them its picture shows;
    the generator tells where each cel's heads lie."""
    from PIL import Image, ImageChops
    sx, sy, sw, sh = box.src
    head = generated_head(box.name, sy // sh if sh else 0)
    if head is None:
        return None, 0
    if head.size != (sw, sh):
        return head, None
    drawn = placed(picture, box).getchannel("A").point(lambda a: 255 if a >= SEEN_ALPHA else 0)
    if box.rect[2:] != (sw, sh):
        head = head.resize(box.rect[2:], Image.NEAREST)
    if box.mirrored:
        head = head.transpose(Image.FLIP_LEFT_RIGHT)
        drawn = drawn.transpose(Image.FLIP_LEFT_RIGHT)
    whole = head.histogram()[255]
    share = ImageChops.multiply(head, drawn).histogram()[255] / whole if whole else 1.0
    canvas = Image.new("L", size, 0)
    canvas.paste(255, box.rect[:2], head)
    return ImageChops.multiply(canvas, box_mask(intersection(box.clip, (0, 0) + size), size)), share


def rule_face(boxes, size, context):
    """Nothing the board draws over a seated customer (his own bubble and patience bar, a
    neighbour's, a lesson's box) lies on his head or face: the caps, hats, hair and eyes the
    customers' generator draws as each kind's head."""
    pictures = context["pictures"]
    for i, b in enumerate(boxes):
        seat = b.part("seat") or ""
        if b.kind != "image" or not seat.endswith(":customer") or not CUSTOMER_STRIP.match(b.name) or not b.src:
            continue
        picture = pictures.get(b.name)
        if picture is None:
            continue
        head, share = head_on_window(b, picture, size)
        customer = "the head of seat %s's customer (%s)" % (seat.split(":")[0], b.name)
        if head is None:
            continue
        if share is None or share < HEAD_SEEN_SHARE:
            yield ("face", customer, "the picture does not show the head its generator draws (%s of it seen)"
                   % ("none" if share is None else "%d%%" % round(share * 100)), 0)
            continue
        # A head cut by the window's edge (a chin under its bottom) or by the seat's clip: a
        # sliver of soft edge narrower than an overlap is no cut.
        count, where = head_cut(b, size)
        if where is not None and where[2] >= MIN_OVERLAP and where[3] >= MIN_OVERLAP:
            yield ("face", "%s cut off" % customer, "%d pixels of the head beyond the edge of what the window "
                   "shows, within %s" % (count, fmt(where)), count)
        # What the same screen or dialog draws after him, by the part that draws it.
        over = {}
        for w in boxes[i + 1:]:
            if w.parts[:1] != b.parts[:1] or w.part("seat") == b.part("seat") or is_backdrop(w, size):
                continue
            if w.kind == "image" and not IGNORED.match(w.name) and w.src and w.shown():
                over.setdefault(tuple(w.parts), []).append(w)
            elif w.kind == "text" and w.name.strip() and w.shown():
                over.setdefault(tuple(w.parts), []).append(w)
        for parts, drawn in over.items():
            seen = mask(pictures, [w for w in drawn if w.kind == "image"], size)
            for t in (w for w in drawn if w.kind == "text"):
                seen.paste(255, box_mask(intersection(text_box(t), t.clip), size))
            count, where = common(seen, head)
            if count >= MIN_OVERLAP * MIN_OVERLAP:
                owner = "/".join(p for p in parts if not p.startswith("widget:Board")) or "the board"
                yield ("face", "%s over %s" % (owner, customer), "%d pixels of %s over the head, within %s"
                       % (count, ", ".join(sorted({w.name if w.kind == "image" else repr(w.name) for w in drawn})),
                          fmt((where[0], where[1], where[2] - where[0], where[3] - where[1]))), count)
