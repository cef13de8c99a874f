#!/usr/bin/env python3
"""The game data of the generated resource folder, and the checker over broken copies of it:

    check_content_test.py RESOURCES CASE    runs one case (exit 0 when it passes)
    check_content_test.py --list            names the cases, one a line

Each broken copy changes one thing and must fail with the message of its rule, naming the
file and line where the fault is. The look-alike cases run tools/check_lookalikes.py over the
folder's orderable food pictures and, with the game harness, its order lines as the bubble
draws them, over a copy with the coffee drawn as the hot chocolate and one with a salad's
topping drawn as nothing, and test its measure on drawn squares. The caption cases run tools/check_captions.py with the game
harness that TOLO_GAME_HARNESS names, over the folder and over copies with an unreadable
caption of each kind. The trophies case plants a five-star trophy no play can reach and has
the harness's coverage report name it. The kitchen shelves cases read, through the harness,
what each day's kitchen can build and use and fail on a shelf it cannot use.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

import case_script  # beside this script
from case_script import Failure

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "check_content.py")
LOOKALIKES = os.path.join(ROOT, "tools", "check_lookalikes.py")
CAPTIONS = os.path.join(ROOT, "tools", "check_captions.py")
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))


def run_checker(folder, resources=None):
    """The checker over folder, the board's geometry drawn by the harness ($TOLO_GAME_HARNESS)
    from the full resource folder (a broken copy holds only the data files)."""
    command = [sys.executable, CHECKER, folder, "--game-resources", resources or folder]
    result = subprocess.run(command, capture_output=True, text=True)
    return result.returncode, result.stderr


def edit(name, old, new, count=1):
    """A change to one text file of the copy: old must be there exactly count times."""
    def apply(folder):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            data = f.read()
        old_b = old.encode("latin-1")
        if data.count(old_b) != count:
            raise Failure("%s holds %r %d times, not %d: the fixture no longer fits the generated file"
                          % (name, old, data.count(old_b), count))
        with open(path, "wb") as f:
            f.write(data.replace(old_b, new.encode("latin-1")))
    return apply


def drop_last_string(folder):
    path = os.path.join(folder, "properties", "strings.xml")
    with open(path, "rb") as f:
        lines = f.read().splitlines(keepends=True)
    if not lines[-1].startswith(b"<String "):
        raise Failure("the last line of strings.xml is no String")
    with open(path, "wb") as f:
        f.write(b"".join(lines[:-1]))


def path_file(xs, ys, marker):
    """A belt path written by hand after the file format: per axis an int32 count, the
    marker bytes when asked, then float32 values, all little-endian."""
    def apply(folder):
        data = b""
        for values in (xs, ys):
            data += struct.pack("<i", len(values)) + (b"TCEV" if marker else b"")
            data += b"".join(struct.pack("<f", v) for v in values)
        with open(os.path.join(folder, "levels", "belt_main.pth"), "wb") as f:
            f.write(data)
    return apply


def remove(name):
    def apply(folder):
        os.remove(os.path.join(folder, name))
    return apply


def png_header(name, width, height):
    """A file holding only a PNG's signature and the start of its header chunk, which is
    all the checker reads of a picture."""
    def apply(folder):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + struct.pack(">II", width, height))
    return apply


LAYOUT = "levels/Layout_Breakfast.xml"
DINNER = "levels/Layout_Dinner.xml"
GAME = "levels/Game.xml"
CUST = "levels/Cust_Stage1.xml"
RELAX = "levels/Cust_Relax.xml"
DAY1 = '<Customer id="Day1" type="list" image="Standard" time="Easy">8 BfPlate</Customer>'

# name: (change, expected: None to pass, else (the file and line a message must start with,
# a piece of that message)).
BROKEN = {
    "value_ending_in_slash": (edit(GAME, 'RoomImage="room_stage1.png"', 'RoomImage="rooms/"', 15),
                              ("levels/Game.xml:3:", "RoomImage ends in '/'")),
    "bare_ampersand": (edit("properties/story.xml", "The Sunny Side Diner opens", "Eggs & bacon: the Sunny Side Diner opens"),
                       ("properties/story.xml:4:", "a bare '&' in text")),
    "byte_above_127_in_game_xml": (edit(GAME, "level list Game.xml", "level list Gam\xe9.xml"),
                                   ("levels/Game.xml:1:", "a byte above 127")),
    "strings_row_short": (drop_last_string, ("properties/strings.xml:", "1829 strings")),
    "missing_customer_id": (edit(GAME, ' CustomerId="Day1"', "", 3), ("levels/Game.xml:3:", "has no CustomerId")),
    "customer_id_not_defined": (edit(GAME, 'CustomerId="Day1"', 'CustomerId="Day2"', 3),
                                ("levels/Game.xml:3:", "defines no Customer 'Day2'")),
    "customer_under_another_meal": (edit(CUST, DAY1, '<IfDef val="Lunch">%s</IfDef>' % DAY1),
                                    ("levels/Game.xml:3:", "defines no Customer 'Day1' with Breakfast defined")),
    # A Relax level is played at the meal the player picks, or at all of them.
    "relax_customer_only_by_meal": (edit(RELAX, '<IfDef val="All">', '<IfDef val="Never">'),
                                    ("levels/Game.xml:149:", "defines no Customer 'Relax' with All defined")),
    "two_point_path": (path_file([140, 205], [80, 150], False),
                       ("levels/belt_main.pth:", "2 control points")),
    "long_path_without_marker": (path_file(list(range(51)), list(range(51)), False),
                                 ("levels/belt_main.pth:", "without the vector marker")),
    "trash_can_with_id": (edit(LAYOUT, '<TrashCan x="386"', '<TrashCan id="trash" x="386"'),
                          ("levels/Layout_Breakfast.xml:3:", "a TrashCan with the id 'trash'")),
    "no_space_before_close": (edit(LAYOUT, 'y="69" />', 'y="69"/>'),
                              ("levels/Layout_Breakfast.xml:3:", "a space before '/>'")),
    "not_well_formed": (edit(CUST, "</Customer>", "</Custom>", 4), ("levels/Cust_Stage1.xml:5:", "xmllint")),
    "money_format": (edit("properties/strings.xml", ">$%s<", ">$%d<"),
                     ("properties/strings.xml:7:", "string 6 (MONEY) is a C format taking %s; it takes %d")),
    "player_name_unworded": (edit("properties/strings.xml", ">Player<", "><"),
                             ("properties/strings.xml:646:", "string 645 needs a text")),
    # The game finds the end of a rank list where the next score falls.
    "rank_list_runs_on": (edit("properties/strings.xml", 'id="RANK_EXPERT_1" score="0"',
                               'id="RANK_EXPERT_1" score="200000"'),
                          ("properties/strings.xml:697:", "string 696 (RANK_38) ends its rank list, but string 697 "
                                                          "scores 200000")),
    "rank_not_rising": (edit("properties/strings.xml", 'id="RANK_12" score="5700"', 'id="RANK_12" score="4700"'),
                        ("properties/strings.xml:671:", "string 670 (RANK_12) scores 4700, not above string 669's")),
    # The mouse picture of a lesson box stands beside it, not over its words.
    "lesson_mouse_over_words": (edit("properties/strings.xml", 'id="TUT_FILL_LAST_COLA" x="100" y="190" width="400" rx="406"',
                                     'id="TUT_FILL_LAST_COLA" x="100" y="190" width="400" rx="12"'),
                                ("properties/strings.xml:1654:", "string 1653 (TUT_FILL_LAST_COLA) puts the mouse "
                                                                 "picture inside its box")),
    "room_missing": (remove("images/diners/room_stage2.png"),
                     ("levels/Game.xml:21:", "images/diners/room_stage2.png is missing")),
    "room_of_another_size": (png_header("images/diners/room_stage1.png", 400, 300),
                             ("images/diners/room_stage1.png:", "400 x 300: a room picture is an 800 x 600 PNG")),
    "long_path_with_marker": (path_file(list(range(51)), list(range(51)), True), None),
    # The plate dispenser of level 3 moved back under the middle seat's order bubble: its
    # plate (56 x 40 about its place) spans (432, 420)-(488, 460); seat 2 of 3 stands at
    # (430, 460), its bubble from (349, 415) to (509, 515).
    "dispenser_under_seat": (edit(DINNER, 'x="480" y="390">(0,0)', 'x="460" y="440">(0,0)'),
                             ("levels/Layout_Dinner.xml:8:", "lies under seat 2 of 3's order bubble,")),
    # The tip meter raised into the right plate of the top bar (from x 624, 34 high): the
    # dormant robot stands about 100 above its place.
    "tip_meter_under_the_bar": (edit("levels/Layout_Stage1_Breakfast.xml", 'x="750" y="140"', 'x="750" y="60"'),
                                ("levels/Layout_Stage1_Breakfast.xml:8:", "lies under the top bar")),
    # The work table lowered from the wall onto the belt (the belt's picture, 510 x 72, at
    # (227, 149)); the table's top stands about 18 above its place.
    "table_on_the_belt": (edit("levels/Layout_Stage6_Dinner.xml", 'x="300" y="66"', 'x="300" y="120"'),
                          ("levels/Layout_Stage6_Dinner.xml:5:", "lies under the belt,")),
}


def copy_data(resources, into):
    # The checker reads only the data folders and the room pictures; the other pictures and
    # the sounds stay behind.
    for sub in ("properties", "levels", os.path.join("images", "diners")):
        shutil.copytree(os.path.join(resources, sub), os.path.join(into, sub))


def broken_case(resources, name):
    change, expected = BROKEN[name]
    with tempfile.TemporaryDirectory() as tmp:
        copy_data(resources, tmp)
        change(tmp)
        status, stderr = run_checker(tmp, resources)
    if expected is None:
        if status != 0:
            raise Failure("the checker refused a sound copy (status %d):\n%s" % (status, stderr))
        return
    where, message = expected
    if status != 1:
        raise Failure("status %d, expected 1; stderr:\n%s" % (status, stderr))
    if not any(line.startswith(where) and message in line for line in stderr.splitlines()):
        raise Failure("no line starting with %r that says %r; stderr:\n%s" % (where, message, stderr))


def generated_case(resources):
    status, stderr = run_checker(resources)
    if status != 0:
        raise Failure("the generated folder fails the checker (status %d):\n%s" % (status, stderr))


def belt_path_case(resources):
    # Worked out by hand from the format: count 4, then 140 205 430 700 as float32, then
    # count 4 and 80 150 172 160.
    expected = bytes.fromhex(
        "04000000" "00000c43" "00004d43" "0000d743" "00002f44"
        "04000000" "0000a042" "00001643" "00002c43" "00002043")
    with open(os.path.join(resources, "levels", "belt_main.pth"), "rb") as f:
        data = f.read()
    if data != expected:
        raise Failure("belt_main.pth is %s,\nexpected %s" % (data.hex(), expected.hex()))


def reproducible_case(resources):
    import gamedata
    runs = []
    for _ in range(2):
        out = tempfile.mkdtemp()
        try:
            gamedata.write_gamedata(out)
            files = {}
            for dirpath, _, names in os.walk(out):
                for n in names:
                    with open(os.path.join(dirpath, n), "rb") as f:
                        files[os.path.relpath(os.path.join(dirpath, n), out)] = f.read()
            runs.append(files)
        finally:
            shutil.rmtree(out)
    if runs[0] != runs[1]:
        differ = sorted(k for k in set(runs[0]) | set(runs[1]) if runs[0].get(k) != runs[1].get(k))
        raise Failure("two runs differ in: " + ", ".join(differ))
    # And the build's folder holds what the tables make now.
    for name, data in runs[0].items():
        with open(os.path.join(resources, name), "rb") as f:
            if f.read() != data:
                raise Failure("%s in %s differs from a fresh run" % (name, resources))


def level_table_case(resources):
    """The level table's expansion: runs, ranges and the names the reader would misread."""
    import levellists
    from tables import ContentError

    def expand(stage, count, attributes, element="Adventure"):
        rows = [{"list": "Game.xml", "element": element, "stage": stage, "count": count,
                 "attributes": attributes, "text": "", "_line": 9}]
        return [dict(pairs) for _, pairs, _, _ in levellists.level_rows(rows, "t.tsv")["Game.xml"]]

    # Ranges step evenly from the first level to the last, rounding halves up, keeping the
    # decimals and the percent sign written; worked out by hand.
    levels = expand("3", "5", "CustomerSlots=3..4 EarningGoal=50%..58% PatienceMult=1.0..0.75 Seed=7")
    expected = [("3", "50%", "1.00", "7"), ("3", "52%", "0.94", "7"), ("4", "54%", "0.88", "7"),
                ("4", "56%", "0.81", "7"), ("4", "58%", "0.75", "7")]
    got = [(l["CustomerSlots"], l["EarningGoal"], l["PatienceMult"], l["Seed"]) for l in levels]
    if got != expected or any((l["Mode"], l["Stage"]) != ("Adventure", "3") for l in levels):
        raise Failure("a run of five expanded to %r" % levels)
    if expand("1", "1", "SlotWaitMin=450..380")[0]["SlotWaitMin"] != "450":
        raise Failure("a run of one does not take the range's first value")
    refused = [
        (("1", "2", "EarningGoal=50%..58"), "both ends of a range"),
        (("1", "2", "customerslots=3"), "write 'customerslots' as 'CustomerSlots'"),
        (("1", "2", "powerupFreq_Money=2"), "as 'PowerupFreq_Money'"),
        (("1", "2", "CustomerSlot=3"), "'CustomerSlot' is no attribute"),
        (("1", "2", "LayoutFileLunch=x.xml"), "'LayoutFileLunch' is no attribute"),
        (("1000", "2", ""), "stages 0-999"),
        (("-1", "2", ""), "stages 0-999"),
        (("1", "0", ""), "one level or more"),
        (("1", "2", "RoomImage=../room.png"), "a file name of images/diners"),
        (("1", "", "", "DefVals"), "no stage and no count"),
        (("", "", "copy=x", "Mode"), "needs an id"),
        (("1", "2", "", "Story"), "element 'Story'"),
    ]
    for args, message in refused:
        try:
            expand(*args)
        except ContentError as e:
            if not str(e).startswith("t.tsv:9: ") or message not in str(e):
                raise Failure("%r: %r does not say %r" % (args, str(e), message))
        else:
            raise Failure("%r was taken" % (args,))


def room_layouts_case(resources):
    """Each room is drawn for the kitchens played in it (a story level's, the k-th Challenge
    or Relax level's in the story's k-th stage, an expert level's in its story level's room),
    and with a shelf under every station its kitchens put above the worktop."""
    import levellists
    from pictures import board_surfaces

    def row(list_name, element, stage, count, attributes):
        return {"list": list_name, "element": element, "stage": stage, "count": count,
                "attributes": attributes, "text": "", "_line": 9}
    meals = "LayoutFileBreakfast=%s.xml LayoutFileLunch=%s.xml LayoutFileDinner=%s.xml"
    rows = [row("Game.xml", "DefVals", "", "", meals % ("b1", "l1", "d1")),
            row("Game.xml", "Adventure", "1", "2", "RoomImage=r1.png"),
            row("Game.xml", "DefVals", "", "", "LayoutFileLunch=l2.xml"),
            row("Game.xml", "Adventure", "2", "1", "RoomImage=r2.png"),
            row("Game.xml", "DefVals", "", "", meals % ("bf", "lf", "df")),
            row("Game.xml", "Challenge", "12", "1", ""),
            row("Game.xml", "Challenge", "12", "1", "LayoutFile=c2.xml"),
            row("Game.xml", "Test", "14", "1", "LayoutFile=t.xml"),
            row("GameExp.xml", "DefVals", "", "", meals % ("eb", "el", "ed")),
            row("GameExp.xml", "Adventure", "1", "2", ""),
            row("GameExp.xml", "DefVals", "", "", "LayoutFileLunch=el2.xml"),
            row("GameExp.xml", "Adventure", "2", "1", "")]
    got = levellists.room_layouts(levellists.level_rows(rows, "t.tsv"))
    expected = {"r1.png": sorted(n + ".xml" for n in ("b1", "l1", "d1", "bf", "lf", "df", "eb", "el", "ed")),
                "r2.png": sorted(n + ".xml" for n in ("b1", "l2", "d1", "c2", "eb", "el2", "ed"))}
    if got != expected:
        raise Failure("rooms and their kitchens: %r, expected %r" % (got, expected))

    # Shelves: two drink machines side by side share one; a tray alone on the wall has its
    # own; the bottom oven stands on the worktop and the top one on it, so neither has one.
    stations = ['<SodaMachine id="cola" type="cola" x="500" y="104" />',
                '<SodaMachine id="orange" type="orange" x="560" y="104" />',
                '<TreatTray id="samples" x="300" y="272" />',
                '<Oven id="oven1" bottom="true" x="100" y="385" />', '<Oven id="oven2" x="100" y="290" />']
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "k.xml"), "w") as f:
            f.write("\n".join(stations))
        shelves = board_surfaces.shelves(["k.xml"], tmp)
        nodes = board_surfaces.read_layout("k.xml", tmp)
    if len(shelves) != 2:
        raise Failure("%d shelves for the drinks and the tray: %r" % (len(shelves), shelves))
    for node in nodes:
        left, right, foot = board_surfaces.footprint(node)
        under = [s for s in shelves
                 if s[0] <= left and right <= s[1] and 0 <= s[2] - foot <= board_surfaces.MERGE_ROWS]
        stands = foot >= board_surfaces.WORKTOP_BACK or board_surfaces.stands_on_another(node, nodes)
        if stands == bool(under):
            raise Failure("%s (foot %d from x %d to %d): %s" % (node.get("id"), foot, left, right,
                          "a shelf under a station that stands" if under else "nothing under it"))


def room_kitchens_case(resources):
    """Every station and the ice cream tank of every kitchen a level plays stands on the
    worktop or on a shelf drawn in its room picture, and every shelf shown carries something,
    read from the folder (see room_kitchens.py)."""
    import room_kitchens
    found = room_kitchens.findings(game_harness(), resources)
    if found:
        raise Failure("\n".join(found))


def shelf_painted_over(folder):
    """The drink machines' shelf of the sports bar's lunch kitchen painted over with the wall
    above it."""
    from PIL import Image
    path = os.path.join(folder, "images", "diners", "room_stage6.Layout_Stage6_Lunch.png")
    room = Image.open(path).convert("RGB")
    wall = room.crop((250, 100, 620, 130))
    room.paste(wall, (250, 128))
    room.paste(wall, (250, 150))
    room.save(path)


def table_on_legs(folder):
    """The work table's base cut away but for two legs at its sides, the wall seen between."""
    from PIL import Image
    path = os.path.join(folder, "images", "LoadingThread", "IMAGE_CONVEYOR_WORKTABLE.png")
    table = Image.open(path).convert("RGBA")
    width, height = table.size
    clear = Image.new("RGBA", (width - 36, height - 58), (0, 0, 0, 0))
    table.paste(clear, (18, 58))
    table.save(path)


# Faults planted in a copy of the folder, each with the line room_kitchens must print.
ROOM_KITCHEN_PLANTS = {
    "trash can raised off its shelf": (edit("levels/Layout_Stage6_Lunch.xml", '<TrashCan x="386" y="69" />',
                                            '<TrashCan x="386" y="39" />'),
                                       "Layout_Stage6_Lunch.xml in room_stage6.png: TrashCan"),
    "shelf painted over": (shelf_painted_over, "Layout_Stage6_Lunch.xml in room_stage6.png: cola"),
    # The first breakfast kitchen shown in the room drawn for all the first diner's kitchens:
    # the shelves of the drinks, the tank and the second tier stand empty.
    "every kitchen's shelves": (lambda folder: shutil.copy(
        os.path.join(folder, "images", "diners", "room_stage1.png"),
        os.path.join(folder, "images", "diners", "room_stage1.Layout_Breakfast.png")),
        "Layout_Breakfast.xml in room_stage1.png: the shelf at"),
    "table on legs": (table_on_legs, "Layout_Stage1_Lunch.xml in room_stage1.png: workstation (IMAGE_CONVEYOR_WORKTABLE) stands on legs"),
}


def room_kitchens_planted_case(resources):
    import room_kitchens
    for what, (change, expected) in ROOM_KITCHEN_PLANTS.items():
        with tempfile.TemporaryDirectory() as tmp:
            folder = os.path.join(tmp, "resources")
            shutil.copytree(resources, folder)
            change(folder)
            found = room_kitchens.findings(game_harness(), folder)
        hits = [line for line in found if line.startswith(expected)]
        if not hits:
            raise Failure("%s: no line starting %r among:\n%s" % (what, expected, "\n".join(found)))
        print("%s: found: %s" % (what, hits[0]))


def kitchen_shelves_case(resources):
    """On every day of the story, every shelf of things holds what a machine or an order of
    that day can use, and every shelf the room shows carries what a player can have by then
    (see kitchen_shelves.py)."""
    import kitchen_shelves
    found = kitchen_shelves.findings(game_harness(), resources)
    if found:
        raise Failure("\n".join(found))


# Faults planted in a copy of the folder, each with the line kitchen_shelves must print.
KITCHEN_SHELF_PLANTS = {
    # Day 2's kitchen with the glass shelf back, which no cola or fries machine takes from.
    "glass shelf": (edit("levels/Layout_Lunch.xml", '<SidesMachine id="fries" type="fries" x="330" y="378" />',
                         '<SidesMachine id="fries" type="fries" x="330" y="378" />\n'
                         '<GenStation id="_glasses" type="Glass" time="300" x="150" y="390">(0,0) (30,0)'
                         '</GenStation>'),
                    "day 2 (Layout_Lunch.xml): the shelf of Glass (_glasses)"),
    # Day 5's kitchen shown in the room drawn for the whole stage 1 lunch kitchen: the tip
    # meter's shelf, which no pick by then fills, stands empty.
    "stage's shelves": (lambda folder: shutil.copy(
        os.path.join(folder, "images", "diners", "room_stage1.Layout_Stage1_Lunch.png"),
        os.path.join(folder, "images", "diners", "room_stage1.Layout_Day5_Lunch.png")),
        "day 5 (Layout_Day5_Lunch.xml in room_stage1.png): the shelf at"),
}


def kitchen_shelves_planted_case(resources):
    import kitchen_shelves
    for what, (change, expected) in KITCHEN_SHELF_PLANTS.items():
        with tempfile.TemporaryDirectory() as tmp:
            folder = os.path.join(tmp, "resources")
            shutil.copytree(resources, folder)
            change(folder)
            found = kitchen_shelves.findings(game_harness(), folder)
        hits = [line for line in found if line.startswith(expected)]
        if not hits:
            raise Failure("%s: no line starting %r among:\n%s" % (what, expected, "\n".join(found)))
        print("%s: found: %s" % (what, hits[0]))


def game_harness():
    harness = os.environ.get("TOLO_GAME_HARNESS")
    if not harness:
        raise Failure("TOLO_GAME_HARNESS names no game harness to read the levels and layouts with")
    return harness


def run_lookalikes(folder, lines=True):
    """The look-alike check over folder; with lines, over its order lines too (through the game
    harness that TOLO_GAME_HARNESS names, which needs the whole resource folder)."""
    env = dict(os.environ)
    if not lines:
        env.pop("TOLO_GAME_HARNESS", None)
    result = subprocess.run([sys.executable, LOOKALIKES, folder], capture_output=True, text=True, env=env)
    return result.returncode, result.stderr


def lookalikes_case(resources):
    """The orderable items, and the order lines as the bubble draws them, read apart."""
    if not os.environ.get("TOLO_GAME_HARNESS"):
        raise Failure("TOLO_GAME_HARNESS names no game harness to draw the order lines with")
    status, stderr = run_lookalikes(resources)
    if status != 0:
        raise Failure("orderable items of the generated folder look alike (status %d):\n%s" % (status, stderr))


def lookalikes_planted_case(resources):
    """A coffee drawn as the hot chocolate is caught, and named."""
    import check_lookalikes
    with tempfile.TemporaryDirectory() as tmp:
        shutil.copytree(os.path.join(resources, "levels"), os.path.join(tmp, "levels"))
        shutil.copytree(os.path.join(resources, "properties"), os.path.join(tmp, "properties"))
        pictures = check_lookalikes.food_pictures(resources)
        for name, path in pictures.items():
            rel = os.path.relpath(path, resources)
            os.makedirs(os.path.dirname(os.path.join(tmp, rel)), exist_ok=True)
            source = pictures["HotChocolate"] if name == "Coffee" else path
            shutil.copyfile(source, os.path.join(tmp, rel))
        status, stderr = run_lookalikes(tmp, lines=False)
    if status != 1 or not any(line.startswith("Coffee and HotChocolate look alike") for line in stderr.splitlines()):
        raise Failure("status %d, expected 1 with Coffee and HotChocolate named; stderr:\n%s" % (status, stderr))


def lookalikes_planted_lines_case(resources):
    """A salad's mushrooms drawn as nothing leave the salad looking like the plain one in an
    order, which only the order lines show (the topping's salad picture is no orderable item
    of its own), and the check names the two lines."""
    if not os.environ.get("TOLO_GAME_HARNESS"):
        raise Failure("TOLO_GAME_HARNESS names no game harness to draw the order lines with")
    from PIL import Image
    import io
    with tempfile.TemporaryDirectory() as tmp:
        folder = linked_copy(resources, tmp)
        name = os.path.join("images", "LoadingThread", "IMAGE_FOOD_SaladMushrooms.png")
        topping = Image.open(os.path.join(resources, name))
        data = io.BytesIO()
        Image.new("RGBA", topping.size, (0, 0, 0, 0)).save(data, "PNG")
        replace_file(folder, name, data.getvalue())
        status, stderr = run_lookalikes(folder)
    expected = "the order lines Salad(Bowl Lettuce Mushrooms) and Salad(Bowl Lettuce) look alike"
    if status != 1 or not any(line.startswith(expected) for line in stderr.splitlines()):
        raise Failure("status %d, expected 1 with a line starting %r; stderr:\n%s" % (status, expected, stderr))


def lookalikes_measure_case(resources):
    """The look-alike measure on drawn squares, and which names of an order count."""
    from PIL import Image, ImageDraw
    import check_lookalikes as L

    def square(colour, box, size=(56, 40), dot=None):
        img = Image.new("RGBA", size, (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        d.rectangle(box, fill=colour)
        if dot:
            d.point(dot, fill=(0, 0, 0, 255))
        return img

    red, blue = (255, 0, 0, 255), (0, 0, 255, 255)
    at = (10, 5, 39, 34)
    # Red against blue differs by 255 in two channels of three: 2/3 inside, a little less
    # where the one-pixel blur mixes the edge with the white.
    cases = [("the same picture", square(red, at), square(red, at), 0.0, 0.0),
             ("the same picture elsewhere in its frame", square(red, at), square(red, (20, 2, 49, 31)), 0.0, 0.0),
             ("one dot apart", square(red, at), square(red, at, dot=(25, 20)), 0.0, L.THRESHOLD / 4),
             ("red against blue", square(red, at), square(blue, at), 0.6, 2 / 3 + 1e-9),
             ("half the size", square(red, at), square(red, (17, 12, 31, 26)), L.THRESHOLD * 3, 1.0)]
    for what, a, b, low, high in cases:
        d = L.distance(a, b)
        if not low <= d <= high:
            raise Failure("%s: distance %.4f, expected %.4f-%.4f" % (what, d, low, high))
    with tempfile.TemporaryDirectory() as tmp:
        with open(os.path.join(tmp, "Cust_Test.xml"), "w") as f:
            f.write('<Item id="O1">30 BreakfastSide PlateEntree Donut Jam, Coffee OWhip+</Item>\n'
                    '<Flair id="OWhip">WhipCream</Flair>\n'
                    '<Item id="O2">Sandwich BottomBun BeefPatty TopBun</Item>\n')
        pictures = {n: n for n in ("PlateEntree", "Donut", "Jam", "DonutJam", "Coffee", "WhipCream", "BottomBun",
                                   "BeefPatty", "TopBun", "Tea")}
        got = L.orderable(L.order_lines(tmp), pictures)
    # The plate is a carrier, the sandwich shows as its stack, Tea is never ordered, and the
    # donut with jam shows the combined picture.
    expected = ["Coffee", "Donut", "DonutJam", "Jam", "WhipCream"]
    if got != expected:
        raise Failure("orderable %r, expected %r" % (got, expected))


def run_captions(folder):
    harness = os.environ.get("TOLO_GAME_HARNESS", "")
    if not harness:
        raise Failure("TOLO_GAME_HARNESS names no game harness to draw the captions with")
    result = subprocess.run([sys.executable, CAPTIONS, folder, "--harness", harness], capture_output=True, text=True)
    return result.returncode, result.stderr


def linked_copy(resources, tmp):
    """A copy of the folder whose files are links to the originals, for a case to replace a
    few of them."""
    folder = os.path.join(tmp, "resources")
    shutil.copytree(os.path.abspath(resources), folder, copy_function=os.symlink)
    return folder


def replace_file(folder, name, data):
    path = os.path.join(folder, name)
    os.remove(path)
    with open(path, "wb") as f:
        f.write(data)


def story_captions_case(resources):
    """Every caption of the story stands out 4.5 : 1 or more from what the story screen draws
    behind it (tools/check_captions.py, which has the game draw them)."""
    status, stderr = run_captions(resources)
    if status != 0:
        raise Failure("the story's captions do not all stand out (status %d):\n%s" % (status, stderr))


def story_captions_untinted_case(resources):
    """The first panel's caption written without its tint, white on the bare picture (which
    lays no band under a tinted caption), is caught, and named."""
    with tempfile.TemporaryDirectory() as tmp:
        folder = linked_copy(resources, tmp)
        with open(os.path.join(resources, "properties", "story.xml"), "rb") as f:
            story = f.read()
        tinted = b'<Panel image="diner_morning.png" tint="1">The Sunny Side Diner opens'
        if story.count(tinted) != 1:
            raise Failure("story.xml no longer opens with the tinted morning panel the case changes")
        replace_file(folder, os.path.join("properties", "story.xml"),
                     story.replace(tinted, b'<Panel image="diner_morning.png">The Sunny Side Diner opens'))
        status, stderr = run_captions(folder)
    expected = "story 0 panel 0 caption 0 (diner_morning.png, untinted, on the picture)"
    if status != 1 or not any(line.startswith(expected) for line in stderr.splitlines()):
        raise Failure("status %d, expected 1 with a line starting %r; stderr:\n%s" % (status, expected, stderr))


def story_captions_tinted_case(resources):
    """A tinted caption's box drawn dark grey, under the box's dark words, is caught for
    every tinted caption."""
    from PIL import Image
    import io
    with tempfile.TemporaryDirectory() as tmp:
        folder = linked_copy(resources, tmp)
        name = os.path.join("images", "Story", "IMAGE_STORY_SPEECHBUBBLE.png")
        box = Image.open(os.path.join(resources, name)).convert("RGBA")
        dark = Image.new("RGBA", box.size, (70, 70, 70, 255))
        dark.putalpha(box.getchannel("A"))
        data = io.BytesIO()
        dark.save(data, "PNG")
        replace_file(folder, name, data.getvalue())
        status, stderr = run_captions(folder)
    lines = [line for line in stderr.splitlines() if "tinted, on its box" in line]
    if status != 1 or not lines or not any(line.startswith("story 0 panel 0 caption 0 ") for line in lines):
        raise Failure("status %d, expected 1 with the tinted captions named; stderr:\n%s" % (status, stderr))


def planted_trophy(resources, trophy, count, planted, expected):
    """The trophy's count raised in a copy's strings.xml is named by the coverage report's
    reach of the trophies, with the words expected, and only it."""
    with tempfile.TemporaryDirectory() as tmp:
        folder = linked_copy(resources, tmp)
        name = os.path.join("properties", "strings.xml")
        with open(os.path.join(resources, name), "rb") as f:
            strings = f.read()
        if strings.count(trophy) != 1 or count not in trophy:
            raise Failure("strings.xml no longer holds the trophy the case changes: %r" % trophy)
        replace_file(folder, name, strings.replace(trophy, trophy.replace(count, planted)))
        result = subprocess.run([game_harness(), "--resources", folder, "data", "coverage"],
                                capture_output=True, text=True)
    lines = result.stdout.splitlines()
    figure = next((i for i, line in enumerate(lines) if line.startswith("trophies reachable: ")), None)
    if result.returncode != 0 or figure is None or not lines[figure].startswith("trophies reachable: 119 of 120") \
            or figure + 1 >= len(lines) or expected not in lines[figure + 1]:
        raise Failure("status %d, expected 119 of 120 trophies with %r named; stdout:\n%s\nstderr:\n%s"
                      % (result.returncode, expected, result.stdout, result.stderr))


def trophies_planted_case(resources):
    """A five-star trophy needing 2,500 old gentlemen, far more than the story, the expert
    story and the Challenge levels bring, is named by the coverage report's reach of the
    trophies with its kind, its count and how many can come."""
    planted_trophy(resources, b'<String id="TROPHY_SERVICE_4" type="OldChap" count="25" ', b'"25"', b'"2500"',
                   "Good Manners (2500 old gentlemen needed; ")


def trophies_total_planted_case(resources):
    """A trophy for half a million customers served in any mode, more than one pass of the
    story, the expert story and the Challenge levels and a thousand rounds of each Relax level
    bring, is named with its count and how many can come."""
    planted_trophy(resources, b'<String id="TROPHY_CUSTOMERS_8" count="50000" ', b'"50000"', b'"500000"',
                   "Diner Legend (500000 customers needed; ")


def licences_case(resources):
    """The licence of every font the content is drawn from lies beside it, as the README
    names them."""
    expected = {"emoji-font-copyright.txt": "Open Font License", "dejavu-fonts-copyright.txt": "DejaVu",
                "comfortaa-font-copyright.txt": "Open Font License"}
    for name, words in expected.items():
        path = os.path.join(resources, "licences", name)
        if not os.path.isfile(path):
            raise Failure("no %s among the licences" % name)
        with open(path, encoding="utf-8", errors="replace") as f:
            if words not in f.read():
                raise Failure("%s does not say %r" % (name, words))
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    for name in expected:
        if name not in readme:
            raise Failure("the README does not name %s" % name)


CASES = {"generated": generated_case, "belt_path": belt_path_case, "reproducible": reproducible_case,
         "level_table": level_table_case, "room_layouts": room_layouts_case,
         "room_kitchens": room_kitchens_case, "room_kitchens_planted": room_kitchens_planted_case,
         "kitchen_shelves": kitchen_shelves_case, "kitchen_shelves_planted": kitchen_shelves_planted_case,
         "lookalikes": lookalikes_case,
         "lookalikes_planted": lookalikes_planted_case, "lookalikes_planted_lines": lookalikes_planted_lines_case,
         "lookalikes_measure": lookalikes_measure_case,
         "story_captions": story_captions_case, "story_captions_untinted": story_captions_untinted_case,
         "story_captions_tinted": story_captions_tinted_case, "licences": licences_case,
         "trophies_planted": trophies_planted_case, "trophies_total_planted": trophies_total_planted_case}
CASES.update({"broken." + n: (lambda r, n=n: broken_case(r, n)) for n in BROKEN})


def main(argv):
    return case_script.main(argv, CASES, 1,
                            "usage: %s RESOURCES CASE, CASE one of %s" % (argv[0], ", ".join(CASES)))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
