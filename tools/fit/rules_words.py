"""The rules on the words a player reads: texts off each other and off badges (text), pictures
made with words of their own a space apart (made), texts within their widget's box and clip
(box), and a lesson's box off what its words name (lesson)."""
import re

import lesson_words

from .boxes import area, fmt, intersection, is_backdrop, overlaps, text_box
from .rules_places import station_boxes


BADGE = re.compile(r"IMAGE_.*(BADGE|PERFECT|STAMP|AWARD|RIBBON).*")


def covered(box, boxes):
    """Whether a dialog's back drawn after the box, by another widget, hides all of it (a
    dialog opened over another: the buttons of the one below lie under it)."""
    later = boxes[boxes.index(box) + 1:]
    x, y, w, h = text_box(box)
    for b in later:
        if b.kind == "image" and "DIALOG_BACK" in b.name and b.seen and b.parts[:1] != box.parts[:1]:
            bx, by, bw, bh = b.seen
            if bx <= x and by <= y and x + w <= bx + bw and y + h <= by + bh:
                return True
    return False


# Between two made pictures' words: about a space of the trophies' caption font.
MADE_GAP = 8


def widened(rect, by):
    return (rect[0] - by, rect[1], rect[2] + 2 * by, rect[3])


def rule_text(boxes, size, context):
    texts = [b for b in boxes if b.kind == "text" and b.name.strip() and b.shown() and not covered(b, boxes)]
    for i, a in enumerate(texts):
        for b in texts[i + 1:]:
            # A dialog over a screen covers the screen's words: only words of one screen or
            # one dialog can stand over each other.
            if a.parts[:1] != b.parts[:1]:
                continue
            # One text drawn twice in one place: an edit box draws its selected words again
            # over the selection's colour.
            if (a.name, a.rect, a.parts) == (b.name, b.rect, b.parts):
                continue
            if overlaps(text_box(a), text_box(b), 2):
                yield ("text", "%s and %s" % (a.label(), b.label()), "%s over %s" % (fmt(a.rect), fmt(b.rect)),
                       area(intersection(text_box(a), text_box(b))))
    # Pictures the game makes while it runs carry words of their own (a trophy's title under
    # its base, the widest part of most): the seen parts of two of one screen or dialog stand
    # a word's space apart, or their words run together. An order's layers (a sandwich drawn
    # in a customer's bubble) are made pictures too, stacked by design and without words.
    made = [b for b in boxes if b.kind == "image" and b.name.startswith("(made") and b.shown()
            and not is_backdrop(b, size) and not b.part("scenery") and not b.part("seat")]
    for i, a in enumerate(made):
        for b in made[i + 1:]:
            if a.parts[:1] == b.parts[:1] and overlaps(widened(a.seen, MADE_GAP), b.seen, 1):
                yield ("made", "%s and %s" % (a.label(), b.label()), "%s over %s" % (fmt(a.seen), fmt(b.seen)),
                       area(intersection(widened(a.seen, MADE_GAP), b.seen)))
    # A widget's words under a picture that a widget inside it (a button) draws after them: the
    # button hides what the words say (a page line running under the Next button).
    for t in texts:
        own = widgets(t)
        for b in boxes[boxes.index(t) + 1:]:
            inner = widgets(b)
            if (b.kind == "image" and b.shown() and len(inner) > len(own) and inner[:len(own)] == own
                    and overlaps(text_box(t), b.shown(), 2)):
                yield ("text", "%s under %s" % (t.label(), b.label()), "%s under %s" % (fmt(t.rect), fmt(b.shown())),
                       area(intersection(text_box(t), b.shown())))
    badges = [b for b in boxes if b.kind == "image" and BADGE.match(b.name) and b.shown()
              and not b.part("seat")]
    for t in texts:
        for b in badges:
            if t.parts[:1] == b.parts[:1] and overlaps(text_box(t), b.seen, 2):
                yield ("text", "%s over %s" % (t.label(), b.name), "%s over %s" % (fmt(t.rect), fmt(b.seen)),
                       area(intersection(text_box(t), b.seen)))


def widgets(box):
    """The widgets that drew the box, outermost first."""
    return [p for p in box.parts if p.startswith("widget:")]


def own_box(box):
    """The box of the innermost part that drew the box and told one (a widget's rectangle, a
    text's place on its screen), with that part; None, None when none did."""
    for part, bounds in reversed(list(zip(box.parts, box.part_bounds))):
        if bounds:
            return tuple(bounds), part
    return None, None


def rule_box(boxes, size, context):
    """Every text a player reads stands inside the box of the widget that draws it and is not
    cut by the clip it is drawn under (a dialog's, a button's)."""
    for t in boxes:
        if t.kind != "text" or not t.name.strip() or covered(t, boxes):
            continue
        r = text_box(t)
        shown = intersection(r, t.clip)
        if area(shown) <= 0:
            continue  # not shown at all: a button waiting off the window
        if shown != r and t.clip != (0, 0) + size:  # the window's own edge is the edge rule's
            yield ("box", t.label(), "%s is cut by its clip %s" % (fmt(r), fmt(t.clip)), area(r) - area(shown))
            continue
        own, widget = own_box(t)
        if own is not None and intersection(r, own) != r:
            yield ("box", t.label(), "%s leaves the box %s of its %s" % (fmt(r), fmt(own), widget.split(":", 1)[1]),
                   area(r) - area(intersection(r, own)))


def lesson_targets(target, boxes, stations):
    """The elements a phrase of a lesson's words names, each (name, its boxes), as the board
    drew them: a station by its class and what it makes (the board's "stations"), a seat's
    customer or order bubble, a plate. None when the words name a kind of thing the check does
    not place (food but a plate: the walk finds it)."""
    kind = target[0]
    found = {}
    if kind == "station":
        classes, made = target[1], target[2]
        ids = [s["id"] for s in stations if s["kind"] in classes
               and (made is None or any(made in m for m in s["makes"]))]
        drawn = station_boxes(boxes)
        for ident in ids:
            if drawn.get(ident):
                found["station %s" % ident] = drawn[ident]
    elif kind in ("customer", "bubble"):
        for b in boxes:
            seat = b.part("seat") or ""
            if b.kind != "image" or not b.shown():
                continue
            if kind == "customer" and seat.endswith(":customer"):
                found.setdefault("seat %s's customer" % seat.split(":")[0], []).append(b)
            elif kind == "bubble" and seat.endswith(":order") and "BUBBLE" in b.name:
                found.setdefault("seat %s's order bubble" % seat.split(":")[0], []).append(b)
    elif "PlateEntree" in target[1]:
        for b in boxes:
            # A plate on the belt, in a station or in the hand; not one an order bubble shows.
            if (b.kind == "image" and b.shown() and b.name.startswith("IMAGE_FOOD_Plate")
                    and not (b.part("seat") or "").endswith(":order")):
                found.setdefault("a plate (%s)" % b.name, []).append(b)
    else:
        return None
    return found


def rule_lesson(boxes, size, context):
    lesson = [b for b in boxes if b.part("lesson") is not None and b.shown()]
    # The lesson's words: drawn into its box's picture once, told by the part that draws it.
    words = " ".join(b.part("lesson") for b in lesson[:1])
    frames = [b for b in lesson if b.kind == "image" and b.seen and b.seen[2] > 40]
    if not frames:
        return
    for word in lesson_words.unknown_words(words):
        yield ("lesson", "the word \"%s\" of the lesson box" % word, "names nothing the check knows: \"%s\"" % words)
    for phrase, target in lesson_words.things(words)[0]:
        found = lesson_targets(target, boxes, context.get("stations", []))
        if found is None:
            continue
        if not found:
            yield ("lesson", "the word \"%s\" of the lesson box" % phrase,
                   "names nothing the board draws: \"%s\"" % words)
        for element, drawn in sorted(found.items()):
            for b in drawn:
                hit = next((f for f in frames if overlaps(f.seen, b.seen)), None)
                if hit:
                    yield ("lesson", "the lesson box over %s" % element, "%s %s covers %s %s"
                           % (hit.name, fmt(hit.seen), b.name, fmt(b.seen)), area(intersection(hit.seen, b.seen)))
                    break
