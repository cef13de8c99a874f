"""The level lists levels/Game.xml and levels/GameExp.xml, expanded from content/levels.tsv:
one row per element, where a level row stands for a run of levels of one stage whose
numeric settings may rise or fall across the run."""
import os
import re
from decimal import ROUND_HALF_UP, Decimal

from catalogue import CONTENT_DIR
from tables import ContentError, attr_list, escape_text, parse_pairs, read_table, write_bytes

LEVEL_MODES = ["Adventure", "Challenge", "Relax", "Test"]
POWERUPS = ["Cookie", "AllHappy", "Money", "Speed", "CloseSlot", "HappyGas"]
# The attributes the level-list reader takes, spelt as the table must spell them: the reader
# compares names without case, but reads the power-up, treat-tray and medal groups only when
# their names start with "Powerup", "SampleTray" and "Medal" in exactly this case.
SHARED_ATTRIBUTES = (
    ["LayoutFile", "RoomImage", "CloudImage1", "CloudImage2", "CustomerFile", "CustomerId",
     "ActiveLayout", "CustomerSlots", "SlotWaitMin", "MinPatience", "InitCustomerDelay", "Seed",
     "MaxLookAhead", "TipMeterFull", "TipMeterDec", "ShadowColor", "SpecialDraw", "TestLevelNum",
     "SlideCustomersRight", "PruneByLayout", "LevelBalance", "PatienceMult", "ModeItems",
     "CustomerIntro", "SampleTray_Level", "SampleTray_SinglePickup", "PowerupFreq",
     "PowerupDuration", "Medal_Gold", "Medal_Silver", "Medal_Bronze", "EarningGoal", "ExpertGoal"]
    + ["Powerup%s_%s" % (kind, p) for kind in ("Freq", "Level", "Duration") for p in POWERUPS])
ATTRIBUTES = {
    "DefVals": set(SHARED_ATTRIBUTES) | {"LayoutFileBreakfast", "LayoutFileLunch", "LayoutFileDinner"},
    "Level": set(SHARED_ATTRIBUTES) | {"id"},
    "Mode": {"id", "copy"},
}
MAX_STAGE = 999
RANGE = re.compile(r"(-?\d+(?:\.(\d+))?)(%?)\.\.(-?\d+(?:\.(\d+))?)(%?)")
# A diner picture is looked up under images/diners/ by its bare file name.
ROOM_NAME = re.compile(r"[A-Za-z0-9_-]+\.png")


def run_value(value, i, count, where):
    """The value of the i-th of count levels: "A..B" steps evenly from A to B."""
    m = RANGE.fullmatch(value)
    if not m:
        return value
    first, first_places, first_pct, last, last_places, last_pct = m.groups()
    if first_pct != last_pct:
        raise ContentError("%s: %r: both ends of a range are percentages or neither is" % (where, value))
    places = max(len(first_places or ""), len(last_places or ""))
    a, b = Decimal(first), Decimal(last)
    v = a if count == 1 else a + (b - a) * i / (count - 1)
    v = v.quantize(Decimal(1).scaleb(-places), rounding=ROUND_HALF_UP)
    return "%s%s" % (v, first_pct)


def check_names(pairs, allowed, where):
    by_lower = {a.lower(): a for a in allowed}
    for name, _ in pairs:
        spelt = by_lower.get(name.lower())
        if spelt is None:
            raise ContentError("%s: %r is no attribute of this element" % (where, name))
        if spelt != name:
            raise ContentError("%s: write %r as %r" % (where, name, spelt))


def ramp_spans(rows, table):
    """For each level row (by its line): the place of its first level in the ramp its ranges
    step along, and the ramp's length. A run whose count is written "+N" goes on with the ramp
    of the run before it, as if the two were one run: only DefVals rows of its list may stand
    between them (to change the kitchens part way), and it repeats that run's list, mode, stage
    and attributes."""
    spans, ramp = {}, []

    def close():
        total = sum(n for _, n, _ in ramp)
        at = 0
        for line, n, _ in ramp:
            spans[line] = (at, total)
            at += n
        ramp.clear()

    for row in rows:
        where = "%s:%d" % (table, row["_line"])
        if row["element"] == "DefVals" and ramp and row["list"] == ramp[-1][2]["list"]:
            continue
        if row["element"] not in LEVEL_MODES:
            close()
            continue
        if row["count"].startswith("+"):
            if not re.fullmatch(r"\+[1-9]\d*", row["count"]):
                raise ContentError("%s: count %r: a run going on with a ramp holds one level or more" % (where, row["count"]))
            if not ramp:
                raise ContentError("%s: a run of count %s goes on with the run before it, and none stands there"
                                   % (where, row["count"]))
            before = ramp[-1][2]
            if any(before[k] != row[k] for k in ("list", "element", "stage", "attributes")):
                raise ContentError("%s: a run going on with the run before it repeats its list, mode, stage and "
                                   "attributes" % where)
            ramp.append((row["_line"], int(row["count"][1:]), row))
            continue
        close()
        if re.fullmatch(r"[1-9]\d*", row["count"]):
            ramp.append((row["_line"], int(row["count"]), row))
    close()
    return spans


def level_rows(rows, table):
    """(list file, [(tag, attribute pairs, text, where)]) in table order."""
    files = {}
    spans = ramp_spans(rows, table)
    for row in rows:
        where = "%s:%d" % (table, row["_line"])
        element = row["element"]
        pairs = parse_pairs(row["attributes"], where)
        if element in ("DefVals", "Mode"):
            if row["stage"] or row["count"]:
                raise ContentError("%s: a %s row has no stage and no count" % (where, element))
            check_names(pairs, ATTRIBUTES[element], where)
            if element == "Mode" and not any(k == "id" for k, _ in pairs):
                raise ContentError("%s: a Mode list needs an id" % where)
            elements = [(element, pairs, row["text"])]
        elif element in LEVEL_MODES:
            if not re.fullmatch(r"\d+", row["stage"]) or int(row["stage"]) > MAX_STAGE:
                raise ContentError("%s: stage %r: the game takes stages 0-%d" % (where, row["stage"], MAX_STAGE))
            if not re.fullmatch(r"\+?[1-9]\d*", row["count"]):
                raise ContentError("%s: count %r: a run holds one level or more" % (where, row["count"]))
            check_names(pairs, ATTRIBUTES["Level"], where)
            count = int(row["count"].lstrip("+"))
            first, total = spans[row["_line"]]
            head = [("Mode", element), ("Stage", row["stage"])]
            elements = [("Level", head + [(k, run_value(v, first + i, total, where)) for k, v in pairs], row["text"])
                        for i in range(count)]
        else:
            raise ContentError("%s: element %r: one of DefVals, Mode, %s" % (where, element, ", ".join(LEVEL_MODES)))
        for k, v in pairs:
            if k in ("RoomImage", "CloudImage1", "CloudImage2") and not ROOM_NAME.fullmatch(v):
                raise ContentError("%s: %s %r: a file name of images/diners/ ending in .png" % (where, k, v))
        files.setdefault(row["list"], []).extend((tag, p, text, where) for tag, p, text in elements)
    return files


def level_list_xml(name, elements):
    lines = ["<!-- The level list %s, written from content/levels.tsv. -->" % name]
    for tag, pairs, text, where in elements:
        head = "<%s%s" % (tag, attr_list(pairs, where))
        lines.append("%s>%s</%s>" % (head, escape_text(text), tag) if text else head + " />")
    return "\n".join(lines) + "\n"


def level_kitchens(elements):
    """(mode, stage, room or None, layout files) of each level of a list, in order: a level
    plays its own LayoutFile, or else the kitchen of each meal the DefVals before it name."""
    defaults = {}
    out = []
    for tag, pairs, _, _ in elements:
        values = dict(pairs)
        if tag == "DefVals":
            defaults.update(values)
        elif tag == "Level":
            merged = dict(defaults, **values)
            if merged.get("LayoutFile"):
                layouts = {merged["LayoutFile"]}
            else:
                layouts = {merged[k] for k in ("LayoutFileBreakfast", "LayoutFileLunch", "LayoutFileDinner")
                           if merged.get(k)}
            out.append((values["Mode"], values["Stage"], values.get("RoomImage"), layouts))
    return out


def room_layouts(files):
    """Each room picture with the kitchen layouts a level may play in it: a story level's
    own, the k-th Challenge or Relax level's in the diner of the story's k-th stage, and
    an expert level's in the diner of the story level with its index (test levels name no
    room)."""
    story = level_kitchens(files.get("Game.xml", []))
    rooms = {}
    stage_room = {}
    for mode, stage, room, layouts in story:
        if room:
            rooms.setdefault(room, set()).update(layouts)
            stage_room.setdefault(stage, room)
    story_rooms = [room for _, _, room, _ in story if room]
    places = {}
    for mode, stage, room, layouts in story:
        if mode in ("Challenge", "Relax") and not room:
            places[mode] = places.get(mode, 0) + 1
            stages = sorted(stage_room, key=int)
            if places[mode] <= len(stages):
                rooms[stage_room[stages[places[mode] - 1]]].update(layouts)
    for index, (mode, stage, room, layouts) in enumerate(level_kitchens(files.get("GameExp.xml", []))):
        if mode == "Adventure" and index < len(story_rooms):
            rooms.setdefault(room or story_rooms[index], set()).update(layouts)
    return {room: sorted(layouts) for room, layouts in rooms.items()}


def write_level_lists(out_dir, table=None):
    """Writes every list the table names; returns the room pictures, each with the kitchen
    layouts played in it, and the scenery pictures (clouds, boats and their frames) the
    lists name."""
    table = table or os.path.join(CONTENT_DIR, "levels.tsv")
    files = level_rows(read_table(table), table)
    scenery = set()
    for name, elements in sorted(files.items()):
        if not re.fullmatch(r"\w+\.xml", name):
            raise ContentError("%s: list %r: a file name of levels/ ending in .xml" % (table, name))
        text = level_list_xml(name, elements)
        if not text.isascii():
            raise ContentError("%s: %s: the game reads a level list one byte per character, so it must be "
                               "plain ASCII" % (table, name))
        write_bytes(os.path.join(out_dir, "levels", name), text.encode("ascii"))
        scenery.update(v for _, pairs, _, _ in elements for k, v in pairs if k in ("CloudImage1", "CloudImage2"))
    rooms = room_layouts(files)
    for name, elements in files.items():
        for room in (v for _, pairs, _, _ in elements for k, v in pairs if k == "RoomImage"):
            rooms.setdefault(room, [])
    return rooms, sorted(scenery)
