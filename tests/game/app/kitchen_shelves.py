"""Whether each level's kitchen shows only what its picks use, read through the game harness:
on every level of the story, a shelf of things (the plates, bowls, mugs or glasses a gen
station holds) holds an item that a machine or an order of that level can use, and every shelf
the room picture shows carries a station that can stand there on that level.

A level's kitchen builds the stations of its layout that the player's picks add (`data
kitchens` tells which each pick adds), and always the work table, the shelves of things and
what has no id of its own. A player picks one card before each level, and which cards he is
offered depends on those he took: the picks a player can have made by a level are taken as
every card offered by then to the player who takes the first card each time and to the one who
takes the last (`data offers`), so a shelf counts as used on a level when some card either of
them could have taken by then makes it useful. What uses a shelf's item: a machine the kitchen
can build whose fill rules take it (`data layout`: a rule's source, an ingredient, a base),
a card's sample dish (`data catalogue`), or an order of the level as the game makes its queue
for either player's picks (`data level-setup`). The ice cream tank stands where a kitchen can
build an ice cream machine. Where a shelf lies and which room picture shows it come as the
room_kitchens check reads them (the room's parts file, the kitchen's own room picture, the
stations' feet).
"""
import json
import os
import subprocess
import sys

import room_kitchens  # beside this script

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

# The station id the level's set-up always adds (the work table), and the kind of element whose
# id marks it built whatever the picks (an id starting with "_"), as the layout reader does.
ALWAYS_BUILT = {"workstation"}
ICE_CREAM_TAGS = {"IceCreamMachine"}


class Harness:
    def __init__(self, harness, resources):
        # The harness reads a layout by its path in the resource folder, which it runs in.
        self.harness, self.resources = os.path.abspath(harness), os.path.abspath(resources)

    def data(self, *args):
        result = subprocess.run([self.harness, "--resources", self.resources, "data"] + list(args),
                                capture_output=True, text=True, timeout=300, cwd=self.resources)
        if result.returncode != 0:
            raise RuntimeError("data %s: %s" % (" ".join(args), result.stderr.strip()[-800:]))
        return json.loads(result.stdout)


def dish_types(dish):
    """Every type a dish shows, its parts' too."""
    if not dish:
        return set()
    out = {dish.get("type")} if dish.get("type") else set()
    for part in dish.get("items", []):
        out |= dish_types(part)
    return out


def queue_types(setup):
    out = set()
    for customer in setup["queue"]:
        for line in customer["orders"] + customer["second"]:
            out.add(line["type"])
            out.update(line.get("items", []))
    return out


def findings(harness_path, resources):
    """One line for each shelf of things no machine or order of its level can use, and for each
    shelf the room shows with nothing a player can have there by then, naming the day."""
    h = Harness(harness_path, resources)
    resources = h.resources
    kitchens = h.data("kitchens")
    pick_stations = {int(k): set(v) for k, v in kitchens["pickStations"].items()}
    routes = [h.data("offers", "--take", take)["levels"] for take in ("first", "last")]
    catalogue = {e["id"]: e for e in h.data("catalogue")["entries"]}
    layouts = {}
    for level in kitchens["normal"]:
        if level["layout"] not in layouts:
            layouts[level["layout"]] = h.data("layout", os.path.join("levels", level["layout"]))["stations"]
    # Where the board draws the ice cream tank, in each kitchen with ice cream.
    from pictures import board_surfaces
    with_tank = [os.path.join(resources, "levels", name) for name in sorted(layouts)
                 if any(node.tag in ICE_CREAM_TAGS
                        for node in board_surfaces.read_layout(name, os.path.join(resources, "levels")))]
    geometry = h.data("board-geometry", *with_tank)["layouts"] if with_tank else {}
    out = []
    for level in kitchens["normal"]:
        day = level["index"] + 1
        layout = level["layout"]
        # Every card offered by this day to either player, and each player's own picks.
        offered, picks = set(), []
        for route in routes:
            taken = [0]
            for entry in route:
                if entry["level"] > day:
                    break
                offered.update(card["id"] for card in entry["cards"])
                if entry["cards"]:
                    taken.append(entry["picked"])
            picks.append(taken)
        active = set(ALWAYS_BUILT)
        for card in offered:
            active |= pick_stations.get(card, set())

        def built(station_id):
            return not station_id or station_id.startswith("_") or station_id in active

        stations = [s for s in layouts[layout] if built(s["id"])]
        used = set()
        for station in stations:
            used.update(station.get("takes", []))
        for card in offered:
            entry = catalogue.get(card, {})
            used |= dish_types(entry.get("display"))
            if entry.get("type"):
                used.add(entry["type"])
        orders = None
        for station in stations:
            item = station.get("holds")
            if item is None or item in used:
                continue
            if orders is None:
                orders = set()
                for taken in picks:
                    setup = h.data("level-setup", "--level", str(level["index"]),
                                   "--picks", ",".join(str(p) for p in taken))
                    orders |= queue_types(setup)
            if item not in orders:
                out.append("day %d (%s): the shelf of %s (%s) is used by no machine or order a player can have by then"
                           % (day, layout, item, station["id"]))
        tank = geometry.get(os.path.join(resources, "levels", layout), {"room": []})
        out += empty_shelves(resources, day, level["room"], layout, built, tank)
    return out


def empty_shelves(resources, day, room, layout, built, board):
    """The shelves the kitchen's room picture shows that no station the day can build stands on."""
    from pictures import board_surfaces
    nodes = board_surfaces.read_layout(layout, os.path.join(resources, "levels"))
    standing = []
    for node in nodes:
        box = board_surfaces.footprint(node)
        if box is None or not built(node.get("id", "")) or board_surfaces.stands_on_another(node, nodes):
            continue
        standing.append(box)
    if any(n.tag in ICE_CREAM_TAGS and built(n.get("id", "")) for n in nodes):
        for b in board["room"]:
            if b["name"] == "IMAGE_ICECREAM_TANK" and b.get("seen"):
                x, y, w, h = b["seen"]
                standing.append((x, x + w, y + h))
    stem, ext = os.path.splitext(room)
    diners = os.path.join(resources, "images", "diners")
    kitchen = "%s.%s%s" % (stem, os.path.splitext(layout)[0], ext)
    picture = room_kitchens.RoomPicture(os.path.join(diners, kitchen if os.path.isfile(os.path.join(diners, kitchen))
                                                     else room))
    out = []
    for x, y, w, h in room_kitchens.shelf_rects(resources, room):
        shown = max(picture.dark_in(x + 4, x + w - 4, row) for row in (y - 1, y, y + 1))
        if shown < room_kitchens.SPAN_SHARE * (w - 8):
            continue
        if not any(left < x + w and x < right and y - room_kitchens.FACE_BELOW <= foot <= y + room_kitchens.FACE_ABOVE
                   for left, right, foot in standing):
            out.append("day %d (%s in %s): the shelf at (%d, %d)-(%d, %d) carries nothing a player can have by then"
                       % (day, layout, room, x, y, x + w, y + h))
    return out


if __name__ == "__main__":
    found = findings(sys.argv[1], sys.argv[2])
    print("\n".join(found))
    sys.exit(1 if found else 0)
