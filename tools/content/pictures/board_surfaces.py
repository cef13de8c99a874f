"""What the kitchen's stations stand on, read from the layouts a room is played with: the deep
worktop every station on the counter row stands on, and a wall shelf under each group of
stations the layouts put higher up (the work table, the trash can and the drink machines
above the belt, the second tier in the corner under the robot, the ice cream tank), so that no machine hangs on
a bare wall and each shadow falls on a surface."""
import os
import re
import xml.etree.ElementTree as ET

from art import CHROME, CHROME_DARK, INK, WHITE, mix, shade
from catalogue import CONTENT_DIR

# The worktop's back edge: the counter row's platforms and feet (from y 375 down) rest on it,
# and the shadows they cast up and left fall on it.
WORKTOP_BACK = 350
# A station whose foot lies above this stands on a shelf of its own.
SHELF_LIMIT = WORKTOP_BACK - 8

# Where a station's foot is, from the place its layout element gives (x, y): the span it
# stands on (left, right) and the row its lowest part reaches, as the machine pictures are
# drawn round that place (the cup platforms, the oven's feet, the table's legs...).
FOOTPRINTS = {
    "SodaMachine": (-22, 32, 33),
    "SidesMachine": (-22, 34, 34),
    "CondimentMachine": (-27, 30, 31),
    "IceCreamMachine": (-27, 30, 32),
    "ToppingMachine": (-33, 23, 31),
    "MilkShakeMachine": (-29, 27, 33),
    "Toaster": (-58, 48, 85),
    "Oven": (-56, 54, 21),
    "BoilingPot": (-38, 44, 80),
    "WorkStation": (-50, 58, 79),
    "TrashCan": (-26, 26, 71),
    "TreatTray": (-45, 19, 30),
    "TipMeter": (-20, 20, -1),
}
# The ice cream tank, which no layout places: the game draws it above the ice cream heads,
# its picture's bottom (left, right, foot row) here for the heads' places the layouts use.
ICECREAM_TANK = (679, 778, 257)
# A gen station's things lie round each of its places; their foot is this far below.
GEN_HALF_WIDTH = 18
GEN_FOOT = 15
# Shelves closer than these (rows apart, columns between) are one shelf.
MERGE_ROWS = 16
MERGE_GAP = 36
SHELF_MARGIN = 8


def read_layout(name, folder=None):
    """The station elements of a layout file (a list of sibling elements, no root)."""
    path = os.path.join(folder or os.path.join(CONTENT_DIR, "levels"), name)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return list(ET.fromstring("<layout>%s</layout>" % text))


def footprint(node):
    """(left, right, foot row) of what the element stands on, or None for what stands on
    nothing of the room (the belt)."""
    try:
        x, y = int(node.get("x", "0")), int(node.get("y", "0"))
    except ValueError:
        return None
    if node.tag == "GenStation":
        places = [int(px) for px, _ in re.findall(r"\(\s*(-?\d+)\s*,\s*(-?\d+)\s*\)", node.text or "")] or [0]
        return (x + min(places) - GEN_HALF_WIDTH, x + max(places) + GEN_HALF_WIDTH, y + GEN_FOOT)
    if node.tag not in FOOTPRINTS:
        return None
    left, right, foot = FOOTPRINTS[node.tag]
    return (x + left, x + right, y + foot)


def stands_on_another(node, nodes):
    """The top oven stands on the bottom one below it."""
    if node.tag != "Oven" or node.get("bottom") == "true":
        return False
    return any(o.tag == "Oven" and o.get("bottom") == "true" and abs(int(o.get("x")) - int(node.get("x"))) < 20
               for o in nodes)


def shelves(layouts, folder=None):
    """The wall shelves (left, right, foot row) under the stations these layouts put above
    the worktop, groups that lie close merged into one shelf at their lowest foot."""
    spans = []
    for name in layouts:
        nodes = read_layout(name, folder)
        if any(node.tag == "IceCreamMachine" for node in nodes):
            left, right, foot = ICECREAM_TANK
            spans.append([left - SHELF_MARGIN, right + SHELF_MARGIN, foot])
        for node in nodes:
            box = footprint(node)
            if box is None or box[2] >= SHELF_LIMIT or stands_on_another(node, nodes):
                continue
            spans.append([box[0] - SHELF_MARGIN, box[1] + SHELF_MARGIN, box[2]])
    merged = []
    for span in sorted(spans, key=lambda s: (s[2], s[0])):
        for m in merged:
            if abs(m[2] - span[2]) <= MERGE_ROWS and span[0] <= m[1] + MERGE_GAP and m[0] <= span[1] + MERGE_GAP:
                m[0], m[1], m[2] = min(m[0], span[0]), max(m[1], span[1]), max(m[2], span[2])
                break
        else:
            merged.append(span)
    return [(max(0, l), min(800, r), foot) for l, r, foot in merged]


def draw_worktop(r, t, front_top):
    """The counter's worktop, deep enough that the machines stand on its back half: steel,
    lit from the front, with a lip along the back where it meets the tiles."""
    steel = mix(CHROME, WHITE, 0.3)
    r.rectangle((0, WORKTOP_BACK, 800, front_top), fill=steel)
    for k, y in enumerate(range(WORKTOP_BACK + 10, front_top, 14)):
        r.line([(0, y), (800, y)], fill=mix(steel, WHITE, 0.35 if k % 2 else 0.15), width=2)
    r.rectangle((0, WORKTOP_BACK - 5, 800, WORKTOP_BACK), fill=shade(t["trim"], 0.9))
    r.line([(0, WORKTOP_BACK - 5), (800, WORKTOP_BACK - 5)], fill=INK, width=1.5)
    r.rectangle((0, WORKTOP_BACK, 800, WORKTOP_BACK + 4), fill=mix(CHROME_DARK, steel, 0.4))


def draw_shelf(r, t, left, right, foot):
    """A wall shelf whose top the stations stand on (their feet inside its top face), on two
    brackets, with its shadow on the wall."""
    top, lip = foot - 12, foot + 2
    r.rectangle((left + 4, lip + 8, right - 4, lip + 14), fill=shade(t["wall"], 0.85))
    for bx in (left + 14, right - 20):
        r.polygon([(bx, lip + 7), (bx + 6, lip + 7), (bx + 6, lip + 24)], fill=CHROME_DARK, outline=INK, width=1)
    r.rectangle((left, top, right, lip), fill=mix(CHROME, WHITE, 0.35), outline=INK, width=1.5)
    r.rectangle((left, lip, right, lip + 8), fill=t["trim"], outline=INK, width=1.5)
    r.line([(left + 2, lip + 2), (right - 2, lip + 2)], fill=mix(t["trim"], WHITE, 0.4), width=1)
