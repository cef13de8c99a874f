"""Whether everything of each kitchen stands on something of its room, as the resource folder
holds them: the levels the game reads (which room picture each plays, with which kitchen
layouts), the layouts' stations, and the room pictures' pixels.

The room a kitchen is shown in is the room picture drawn for that kitchen where the folder has
one (room_stage1.Layout_Stage1_Lunch.png), else the room picture. Every shelf the room's parts
file names that this picture shows must carry something of the kitchen.

A station stands on the worktop when its foot lies at or below the worktop's back edge, the
first row below the wall that an outline-dark line crosses for most of the picture's width; otherwise a shelf (or a
sill) must be drawn under it: an outline-dark line across its foot's span, at most a shelf's
top face above its foot. Where a station's foot lies comes from its layout place and the
machine pictures' feet (tools/content/pictures/board_surfaces.py); the ice cream tank, which
no layout places, is where the game draws it (the harness's board geometry). What stands on
a shelf stands on a solid base, not on legs (read from the station pictures the game draws).
"""
import json
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

# Outlines are drawn in ink, (40, 30, 35), luma 34; no wall, tile or trim colour is this dark
# (the darkest, the blue trim of the harbour diner, is 58).
OUTLINE_LUMA = 45
# A shelf's top face, seen from above, is 12 rows deep: a foot stands on it when the face's
# back outline lies up to this many rows above the foot, or a few rows below it (the feet of
# a machine's picture are soft, and a gen station's things sit on its middle).
FACE_ABOVE, FACE_BELOW = 14, 10
# The line must cross this share of the foot's span (brackets and soft ends aside).
SPAN_SHARE = 0.8


def run_data(harness, resources, *args):
    result = subprocess.run([harness, "--resources", resources, "data"] + list(args),
                            capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise RuntimeError("data %s: %s" % (args[0], result.stderr.strip()[-800:]))
    return json.loads(result.stdout)


def room_layouts(harness, resources):
    """Each room picture with the layouts played in it, as the game's level reader gives them
    (an expert level plays in the room of the normal level with its index)."""
    normal = run_data(harness, resources, "levels", os.path.join(resources, "levels", "Game.xml"))["levels"]
    expert = run_data(harness, resources, "levels", os.path.join(resources, "levels", "GameExp.xml"))["levels"]
    rooms = {}
    played = [(level, level["roomImage"]) for level in normal]
    played += [(level, level["roomImage"] or (normal[level["index"]]["roomImage"] if level["index"] < len(normal) else ""))
               for level in expert]
    for level, room in played:
        for key in ("layoutFile", "layoutFileBreakfast", "layoutFileLunch", "layoutFileDinner"):
            if room and level[key]:
                rooms.setdefault(room, set()).add(level[key])
    return rooms


def feet(resources, layout, geometry):
    """(name, left, right, foot row) of what the layout puts in the room."""
    from pictures import board_surfaces
    nodes = board_surfaces.read_layout(layout, os.path.join(resources, "levels"))
    out = []
    for node in nodes:
        box = board_surfaces.footprint(node)
        if box is not None and not board_surfaces.stands_on_another(node, nodes):
            out.append((node.get("id") or node.tag,) + tuple(box))
    for b in geometry["room"]:
        if b["name"] == "IMAGE_ICECREAM_TANK" and b.get("seen"):
            x, y, w, h = b["seen"]
            out.append(("the ice cream tank", x, x + w, y + h))
    return out


class RoomPicture:
    def __init__(self, path):
        from PIL import Image
        picture = Image.open(path).convert("L")
        self.width, self.height = picture.size
        self.dark = picture.point(lambda v: 255 if v < OUTLINE_LUMA else 0)
        rows = [self.dark_in(0, self.width, y) for y in range(self.height)]
        # The worktop's back edge: the first row below the wall that an outline crosses for
        # most of the width (the counter's edges lie lower; shelves and window sills are short).
        self.worktop = next((y for y in range(self.height // 3, self.height) if rows[y] >= self.width // 2),
                            self.height)

    def dark_in(self, left, right, y):
        return self.dark.crop((left, y, right, y + 1)).histogram()[255]

    def stands(self, left, right, foot):
        if foot >= self.worktop:
            return True
        left, right = max(0, left + 4), min(self.width, right - 4)
        if right <= left:
            return False
        return any(self.dark_in(left, right, y) >= SPAN_SHARE * (right - left)
                   for y in range(max(0, foot - FACE_ABOVE), min(self.height, foot + FACE_BELOW + 1)))


# A picture resting on a shelf rests on a solid base: a few rows above its lowest opaque row,
# its pixels cover at least this share of the width they span there (a table's legs, standing
# apart with the wall between them, cover a sixth of it; every machine base covers over 3/4).
BASE_ROW = 6
BASE_SHARE = 0.5


def picture_alpha(resources, name, src):
    """The alpha of the named picture's cel the game draws (src: x, y, w, h), or None."""
    from PIL import Image
    for folder, _, files in os.walk(os.path.join(resources, "images")):
        if name + ".png" in files:
            x, y, w, h = src
            picture = Image.open(os.path.join(folder, name + ".png")).convert("RGBA")
            return picture.crop((x, y, x + w, y + h)).getchannel("A")
    return None


def base_share(alpha):
    """The share of its width that a picture's base covers, BASE_ROW rows above its lowest
    opaque row; None for a picture with nothing opaque."""
    width, height = alpha.size
    solid = [y for y in range(height) if alpha.crop((0, y, width, y + 1)).getextrema()[1] > 128]
    if not solid:
        return None
    row = [alpha.getpixel((x, max(0, solid[-1] - BASE_ROW))) > 128 for x in range(width)]
    cols = [x for x, opaque in enumerate(row) if opaque]
    return sum(row) / (cols[-1] - cols[0] + 1) if cols else None


def on_legs(resources, stations, worktop):
    """(station, picture, share) for each station picture drawn above the worktop (so on a
    shelf) whose base is legs rather than solid: legs on a shelf read as a table put up there."""
    out = []
    for station in stations:
        for box in station["boxes"]:
            x, y, w, h = box["rect"]
            if box["name"].endswith("_SHADOW") or box.get("seen") is None or y + h >= worktop:
                continue
            alpha = picture_alpha(resources, box["name"], box["src"])
            share = base_share(alpha) if alpha is not None else None
            if share is not None and share < BASE_SHARE:
                out.append((station["id"], box["name"], share))
    return out


def shelf_rects(resources, room):
    """The shelves the room's parts file says its picture (drawn for all its kitchens) has."""
    path = os.path.join(resources, "images", "diners", os.path.splitext(room)[0] + ".json")
    with open(path, encoding="utf-8") as f:
        return [tuple(rect) for rect in json.load(f)["shelves"]]


def findings(harness, resources):
    """One line for each station or tank that stands on nothing, and for each shelf shown
    with nothing of the kitchen on it, naming room and layout."""
    rooms = room_layouts(harness, resources)
    layouts = sorted({layout for names in rooms.values() for layout in names})
    paths = [os.path.join(resources, "levels", layout) for layout in layouts]
    geometry = run_data(harness, resources, "board-geometry", *paths)["layouts"]
    out = []
    diners = os.path.join(resources, "images", "diners")
    for room, names in sorted(rooms.items()):
        shelves = shelf_rects(resources, room)
        for layout in sorted(names):
            # The room as the game shows it with this kitchen: drawn for it where there is
            # such a picture, else the room drawn for all its kitchens.
            stem, ext = os.path.splitext(room)
            kitchen = "%s.%s%s" % (stem, os.path.splitext(layout)[0], ext)
            picture = RoomPicture(os.path.join(diners, kitchen if os.path.isfile(os.path.join(diners, kitchen)) else room))
            board = geometry[os.path.join(resources, "levels", layout)]
            standing = feet(resources, layout, board)
            for name, left, right, foot in standing:
                if not picture.stands(left, right, foot):
                    out.append("%s in %s: %s (from x %d to %d, foot at y %d) stands on nothing"
                               % (layout, room, name, left, right, foot))
            for station, name, share in on_legs(resources, board["stations"], picture.worktop):
                out.append("%s in %s: %s (%s) stands on legs above the worktop: its base covers %d%% of its width"
                           % (layout, room, station, name, round(100 * share)))
            for x, y, w, h in shelves:
                # Used when something's foot stands on its top face, whose back outline is row
                # y (as stands() finds it); shown when that outline is in the picture.
                used = any(left < x + w and x < right and y - FACE_BELOW <= foot <= y + FACE_ABOVE
                           for _, left, right, foot in standing)
                shown = max(picture.dark_in(x + 4, x + w - 4, row) for row in (y - 1, y, y + 1))
                if not used and shown >= SPAN_SHARE * (w - 8):
                    out.append("%s in %s: the shelf at (%d, %d)-(%d, %d) is shown with nothing on it"
                               % (layout, room, x, y, x + w, y + h))
    return out
