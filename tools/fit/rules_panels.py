"""The rules on panels, the pictures drawn stretched or tiled as a box round what they frame
(a dialog's back, a card, the level intro's customer panel): a panel with words on it is opaque
inside its frame (opaque), its words keep a padding from its rim and from the pictures beside
them (padding), and a label and the value written after it stand on one line (baseline)."""
import re

from .boxes import IGNORED, fmt, intersection, is_backdrop, text_box


# How far a panel's words keep, across their line, from its rim (where its light face ends)
# and from a picture beside them, in pixels.
PADDING = 6
# A pixel less opaque than this lets what lies behind it show (the soft edges of shapes drawn
# over a face round to a few steps under full).
SEE_THROUGH = 240
# A picture beside words is a framed one (a portrait), not their icon, when it stands this many
# times as tall as their line.
FRAMED = 4
# The dialogs' sparkles come and go over everything.
SPARKLES = re.compile(r".*SPARKLE")
# A face is where a row of the panel's picture runs light and opaque this far.
FACE_RUN = 8
LIGHT = 200
# A value written after its label starts at most this far right of the label's end.
BESIDE = 24
# Baselines this close are one line (a pixel of rounding).
SAME_LINE = 1


def panels(boxes, size, pictures):
    """(panel, its words): every picture drawn larger than its source (stretched or tiled as a
    box) with words drawn inside it by the same screen or dialog; full-window pictures are
    backgrounds, and a frame with a clear middle (round a list or a portrait) frames what lies
    behind it: neither is a panel."""
    found = []
    for b in boxes:
        if b.kind != "image" or not b.src or is_backdrop(b, size) or IGNORED.match(b.name) or not b.shown():
            continue
        if b.rect[2] <= b.src[2] and b.rect[3] <= b.src[3]:
            continue
        picture = pictures.get(b.name)
        if picture is None or picture.getpixel((b.src[0] + b.src[2] // 2, b.src[1] + b.src[3] // 2))[3] < SEE_THROUGH:
            continue
        words = [t for t in boxes if t.kind == "text" and t.name.strip() and t.parts[:1] == b.parts[:1]
                 and contains(b.rect, text_box(t))]
        if words:
            found.append((b, words))
    return found


def contains(outer, inner):
    return (outer[0] <= inner[0] and outer[1] <= inner[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


_enclosed = {}


def enclosed_see_through(picture, src):
    """The pixels of the picture's part src that are not opaque yet lie inside its frame (not
    reached from its edge through other such pixels): their count and the box round them."""
    key = (id(picture), src)
    if key not in _enclosed:
        from PIL import Image, ImageDraw
        sx, sy, sw, sh = src
        alpha = picture.crop((sx, sy, sx + sw, sy + sh)).getchannel("A")
        # 255 where the picture lets what lies behind it through, with a border of it all round
        # so that everything outside the frame is one region.
        see = Image.new("L", (sw + 2, sh + 2), 255)
        see.paste(alpha.point(lambda a: 255 if a < SEE_THROUGH else 0), (1, 1))
        ImageDraw.floodfill(see, (0, 0), 0)
        inside = see.crop((1, 1, sw + 1, sh + 1))
        _enclosed[key] = (inside.histogram()[255], inside.getbbox())
    return _enclosed[key]


def rule_opaque(boxes, size, context):
    """A panel with words on it lets nothing behind it show through inside its frame: every
    pixel of its picture that its outline encloses is opaque (the picture is drawn whole,
    stretched or tiled, so a see-through pixel of it shows somewhere on the panel)."""
    pictures = context["pictures"]
    for panel, _ in panels(boxes, size, pictures):
        count, where = enclosed_see_through(pictures.get(panel.name), panel.src)
        if count:
            yield ("opaque", "%s at %s" % (panel.label(), fmt(panel.rect)),
                   "%d see-through pixels inside its frame, in its picture within %s"
                   % (count, fmt((where[0], where[1], where[2] - where[0], where[3] - where[1]))), count)


def extent(picture_box):
    """Where a picture shows on the window: a picture drawn as a box (larger than its source)
    draws its rim out to its rectangle's edges; one drawn 1:1 or smaller, its seen part."""
    b = picture_box
    if b.rect[2] > b.src[2] or b.rect[3] > b.src[3]:
        return intersection(b.rect, b.clip)
    return b.shown()


def face_insets(picture, src):
    """How far the panel's light face lies inside its picture's edges (left, top, right,
    bottom): from each edge, the first run of FACE_RUN light, opaque pixels along each row or
    column of the middle third, the deepest of them; None when the picture has no such face."""
    sx, sy, sw, sh = src
    px = picture.load()

    def light(x, y):
        r, g, b, a = px[sx + x, sy + y]
        return a == 255 and min(r, g, b) >= LIGHT

    def first_run(cells):
        run = 0
        for k, cell in enumerate(cells):
            run = run + 1 if light(*cell) else 0
            if run == FACE_RUN:
                return k - FACE_RUN + 1
        return None

    # Every row and column of the middle third: the bands a panel tiles down its sides lie
    # there, on the face, and the words keep clear of them too.
    rows, columns = range(sh // 3, sh - sh // 3), range(sw // 3, sw - sw // 3)
    insets = ([first_run([(x, y) for x in range(sw)]) for y in rows],
              [first_run([(x, y) for y in range(sh)]) for x in columns],
              [first_run([(x, y) for x in reversed(range(sw))]) for y in rows],
              [first_run([(x, y) for y in reversed(range(sh))]) for x in columns])
    if any(None in side for side in insets):
        return None
    return tuple(max(side) for side in insets)


def rule_padding(boxes, size, context):
    """A panel's words keep PADDING clear, across their line, of its rim (where its light face
    ends, read from its picture) and of every picture drawn on the panel beside them (a
    portrait's frame): words set on a picture (a button's label) are that picture's, not beside
    it."""
    pictures = context["pictures"]
    for panel, words in panels(boxes, size, pictures):
        insets = face_insets(pictures.get(panel.name), panel.src)
        if insets is None:
            continue
        x, y, w, h = panel.rect
        left, right = x + insets[0], x + w - insets[2]
        beside = [p for p in boxes if p.kind == "image" and p is not panel and p.parts[:1] == panel.parts[:1]
                  and p.src and not IGNORED.match(p.name) and not SPARKLES.match(p.name) and not is_backdrop(p, size)
                  and p.shown() and contains(panel.rect, extent(p))]
        for t in words:
            if t.ink:
                continue  # a picture's own words (a help page's) are that picture's to place
            letters = text_box(t)
            line = (t.rect[0], letters[1], t.rect[2], letters[3])
            near = min(line[0] - left, right - (line[0] + line[2]))
            if near < PADDING:
                yield ("padding", "%s on %s" % (t.label(), panel.name),
                       "its line %s runs %d px from the panel's face, from x %d to %d" % (fmt(line), near, left, right),
                       max(0, PADDING - near))
            for p in beside:
                seen = extent(p)
                # A framed picture beside the words (a portrait), not an icon that goes with
                # them; one the words lie on is the text rule's.
                if seen[3] < FRAMED * line[3] or not (seen[1] < line[1] + line[3] and line[1] < seen[1] + seen[3]):
                    continue
                gap = max(seen[0] - (line[0] + line[2]), line[0] - (seen[0] + seen[2]))
                if 0 <= gap < PADDING:
                    yield ("padding", "%s beside %s" % (t.label(), p.name),
                           "its line %s runs %d px from the picture %s" % (fmt(line), gap, fmt(seen)),
                           max(0, PADDING - gap))


def rule_baseline(boxes, size, context):
    """A label and the value written right after it on its line (a text that starts at most
    BESIDE px after the label's end, their lines side by side) stand on one baseline, as the
    game tells the line each was written on."""
    texts = [t for t in boxes if t.kind == "text" and t.name.strip() and t.baseline is not None]
    for label in texts:
        end = label.rect[0] + label.rect[2]
        for value in texts:
            if value is label or value.parts != label.parts or not 0 <= value.rect[0] - end <= BESIDE:
                continue
            # Side by side: each line's letters reach into the other's.
            a, b = text_box(label), text_box(value)
            if not (a[1] < b[1] + b[3] and b[1] < a[1] + a[3]):
                continue
            apart = abs(value.baseline - label.baseline)
            if apart > SAME_LINE:
                yield ("baseline", "%s and text %r after it" % (label.label(), value.name),
                       "baselines at y %d and y %d, %d px apart" % (label.baseline, value.baseline, apart), apart)
