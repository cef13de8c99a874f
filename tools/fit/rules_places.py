"""The rules on where pictures stand: within the window (edge), off the room's sign and framed
wall pictures (sign, wall), off another station (station), off the robot's eyes (robot), and
seen at all (blank)."""
import json
import os

from .boxes import (IGNORED, IGNORED_AT_EDGE, MIN_OVERLAP, SEEN_ALPHA, area, fmt, intersection,
                    is_backdrop, overlaps, text_box)
from .drawn import box_mask, common, mask


# What is drawn to reach past the window's edge, by picture or by the part that draws it, with
# the edges it may pass: the scenery seen through the room's window drifts in and out of it.
PAST_EDGE = {
    "scenery:window": {"left", "top", "right", "bottom"},
}


def edge_exempt(box, sides):
    allowed = set(PAST_EDGE.get(box.name, set()))
    for part in box.parts:
        allowed |= PAST_EDGE.get(part, set())
    return all(side in allowed for side in sides)


def rule_edge(boxes, size, _):
    window = (0, 0, size[0], size[1])
    for b in boxes:
        # The kitchen's background is a picture of the window's size drawn at its corner: what
        # is drawn into it stands where it is seen.
        if b.layer not in ("frame", "background") or IGNORED_AT_EDGE.match(b.name) or is_backdrop(b, size):
            continue
        r = text_box(b) if b.kind == "text" else b.seen
        if r is None or r[2] <= 0 or r[3] <= 0:
            continue
        inside = intersection(r, window)
        if inside[2] <= 0 or inside[3] <= 0:
            continue  # wholly outside: not shown (a customer still walking in)
        cut_left, cut_top = r[0] < 0, r[1] < 0
        cut_right, cut_bottom = r[0] + r[2] > size[0], r[1] + r[3] > size[1]
        if (b.part("seat") or "").endswith(":customer"):
            cut_bottom = False  # the bust runs down past the window's bottom by design
        sides = [s for s, c in (("left", cut_left), ("top", cut_top), ("right", cut_right),
                                ("bottom", cut_bottom)) if c]
        if sides and not edge_exempt(b, sides):
            past = max(-r[0], -r[1], r[0] + r[2] - size[0], r[1] + r[3] - size[1])
            yield ("edge", b.label(), "seen at %s, cut by the window's %s edge" % (fmt(r), " and ".join(sides)),
                   past)


def station_boxes(boxes):
    """Each station's pictures (its machine, not the food it holds) by station name."""
    out = {}
    for b in boxes:
        name = b.part("station")
        if name is None or b.kind != "image" or IGNORED.match(b.name) or b.name.startswith("IMAGE_FOOD_"):
            continue
        if b.seen is None or b.seen[2] <= 0 or b.src is None:
            continue
        out.setdefault(name, []).append(b)
    return out


def room_parts(resources, room):
    """The parts of the level's room picture (its sign, wall pictures...), from the file the
    generator writes beside it (images/diners/room_stage1.json beside room_stage1.png)."""
    path = os.path.join(resources, "images", "diners", os.path.splitext(room)[0] + ".json")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise RuntimeError("the parts of the room picture %s cannot be read: %s" % (room, e))


def wall_places(parts):
    places = [("sign", "the room's sign", tuple(parts["sign"]))]
    for k, rect in enumerate(parts["wall pictures"], 1):
        places.append(("wall", "wall picture %d" % k, tuple(rect)))
    return places


def station_masks(boxes, size, context):
    if "station_masks" not in context:
        context["station_masks"] = {name: (pictures, mask(context["pictures"], pictures, size))
                                    for name, pictures in sorted(station_boxes(boxes).items())}
    return context["station_masks"]


def rule_wall(boxes, size, context):
    if not context.get("room_parts"):
        return
    for station, (pictures, seen) in station_masks(boxes, size, context).items():
        for rule, what, place in wall_places(context["room_parts"]):
            count, where = common(seen, box_mask(place, size))
            if count >= MIN_OVERLAP * MIN_OVERLAP:
                yield (rule, "station %s" % station, "%d of its pixels lie over %s %s, within %s"
                       % (count, what, fmt(place), fmt((where[0], where[1], where[2] - where[0], where[3] - where[1]))),
                       count)


# Stations drawn as one: the shake base carries the shake and hot fudge machines.
TOGETHER = [{"shakebase", "hotfudge"}, {"shakebase", "milkshake"}]


def rule_station(boxes, size, context):
    stations = sorted(station_masks(boxes, size, context).items())
    for i, (a, (pa, ma)) in enumerate(stations):
        for b, (pb, mb) in stations[i + 1:]:
            if {a, b} in TOGETHER:
                continue
            if not any(overlaps(x.seen, y.seen, 1) for x in pa for y in pb):
                continue
            count, where = common(ma, mb)
            if count >= MIN_OVERLAP * MIN_OVERLAP:
                yield ("station", "station %s and station %s" % (a, b), "%d pixels shared, within %s"
                       % (count, fmt((where[0], where[1], where[2] - where[0], where[3] - where[1]))), count)


def rule_robot(boxes, size, context):
    bar = [b for b in boxes if b.part("bar") and b.kind == "image" and b.seen and b.src]
    eyes = [b for b in boxes if b.name == "IMAGE_FRITTOTRONEYES" and b.seen and b.src]
    if not bar or not eyes:
        return
    count, where = common(mask(context["pictures"], bar, size), mask(context["pictures"], eyes, size))
    if count:
        yield ("robot", "the interface bar over the robot's eyes", "%d pixels shared, within %s"
               % (count, fmt((where[0], where[1], where[2] - where[0], where[3] - where[1]))), count)


def rule_blank(boxes, size, context):
    """A station's picture the game draws with no pixel seen, and none seen in any of its cels
    (a machine a player cannot find; a stream or steam is clear between its pours)."""
    window = (0, 0) + size
    for b in boxes:
        station = b.part("station")
        if station is None or b.kind != "image" or IGNORED.match(b.name) or b.name.startswith("IMAGE_FOOD_"):
            continue
        if area(intersection(b.rect, window)) <= 0 or (b.seen is not None and area(b.seen) > 0):
            continue
        picture = context["pictures"].get(b.name)
        if picture is None or picture.getchannel("A").point(lambda a: 255 if a >= SEEN_ALPHA else 0).getbbox() is None:
            yield ("blank", "station %s's picture %s" % (station, b.name), "drawn at %s with no pixel seen" % fmt(b.rect),
                   area(b.rect))
