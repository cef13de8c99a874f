#!/usr/bin/env python3
"""Checks a resource folder's game data the way the game will read it:

    check_content.py DIR [--strings-table FILE] [--harness FILE] [--game-resources DIR]

- every XML file is well-formed (xmllint, each file wrapped in one root element, since the
  data files have none) and follows the game's XML reader: white space after "<!--", a
  space before "/>", no attribute value ending in "/", "&" only in the entities the reader
  knows, no bare ">" in text, bytes above 127 only in strings.xml and story.xml (which
  are UTF-8 within Latin-1);
- the files the game reads at start-up are there;
- properties/strings.xml holds exactly the ids 0-1829, each carrying what the string table's
  "needs" column asks of it (the rank lists: scores rising, and falling after each list; a
  lesson box's mouse picture beside the box, not over its words);
- every level of levels/Game.xml and levels/GameExp.xml names a customer file that defines
  its CustomerId under the meal the level defines, and a layout; its RoomImage, if any, is
  an 800 x 600 PNG in images/diners;
- every layout a level uses has one ConveyorBelt whose path file holds at least 3 points,
  a WorkStation "workstation", and a TrashCan without an id;
- no station of such a layout lies where the board draws over it: the seated customers,
  their order and thought bubbles and patience widgets (for every number of seats the
  levels play the layout with), the top bar's plates and the belt. Each station's rectangle
  is the union of the seen parts of the pictures the game draws for it;
- every seat's customer (but for his bust's bottom), order bubble and patience widget, and the
  dog's thought bubble, lie inside the 800 x 600 window for every number of seats.

Where the board draws what is not copied here: the game harness's "data board-geometry"
draws it (the seats, a seated customer of every kind, the bar, every layout's stations).

Problems are printed as FILE:LINE: message; the exit status is 1 when there are any, 2 when
the check cannot run.
"""
import argparse
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import xml.parsers.expat

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "content"))

from catalogue import CONTENT_DIR  # noqa: E402
from tables import STRING_COUNT, ContentError, read_table  # noqa: E402

UTF8_FILES = {"properties/strings.xml", "properties/story.xml"}
REQUIRED_FILES = ["properties/params.xml", "properties/strings.xml", "properties/story.xml",
                  "properties/resources.xml", "levels/Coords.xml", "levels/ComplexItems.xml",
                  "levels/Game.xml", "levels/GameExp.xml"]
LEVEL_LISTS = ["levels/Game.xml", "levels/GameExp.xml"]
ENTITIES = {"lt", "gt", "amp", "quot", "apos", "nbsp", "cr", "crlf"}
# The game's reader knows these three beyond XML's own; xmllint learns them from the wrapper.
WRAPPER_SUBSET = '<!ENTITY nbsp "&#160;"><!ENTITY cr "&#10;"><!ENTITY crlf "&#13;&#10;">'
MEALS = ["Breakfast", "Lunch", "Dinner"]
VECTOR_MARKER = bytes([0x54, 0x43, 0x45, 0x56])
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
ROOM_SIZE = (800, 600)


class Problems:
    def __init__(self):
        self.items = []

    def add(self, name, line, message):
        self.items.append("%s:%d: %s" % (name, line, message) if line else "%s: %s" % (name, message))


class Node:
    def __init__(self, tag, attrs, line):
        self.tag = tag
        # Attribute names compare without regard to case in the game.
        self.attrs = {k.lower(): v for k, v in attrs.items()}
        self.line = line
        self.children = []
        self.text = ""

    def get(self, name, default=""):
        return self.attrs.get(name.lower(), default)


# ---- text and bytes

def file_text(name, data, problems):
    """The file's characters as the game reads them, or None when they cannot be read."""
    if name in UTF8_FILES:
        if data.startswith(b"\xef\xbb\xbf"):
            data = data[3:]
        try:
            text = data.decode("utf-8")
        except UnicodeDecodeError as e:
            problems.add(name, data[:e.start].count(b"\n") + 1, "not UTF-8 (the game reads this file as UTF-8)")
            return None
        for n, line in enumerate(text.split("\n"), 1):
            if any(ord(c) > 0xFF for c in line):
                problems.add(name, n, "a character beyond Latin-1: the game keeps only its low 8 bits")
        return text
    for n, line in enumerate(data.split(b"\n"), 1):
        if any(b > 127 for b in line):
            problems.add(name, n, "a byte above 127: the game reads this file one byte per character, "
                                  "so it must be plain ASCII")
    return data.decode("latin-1")


# ---- the reader's rules, on the raw text

def check_reader_rules(name, text, problems):
    line = 1
    i = 0
    n = len(text)

    def check_amps(segment, at_line, where):
        for m in re.finditer(r"&", segment):
            entity = re.match(r"&([A-Za-z]+);", segment[m.start():])
            if not entity or entity.group(1) not in ENTITIES:
                problems.add(name, at_line + segment.count("\n", 0, m.start()),
                             "a bare '&' %s: write &amp; (the reader knows only %s)"
                             % (where, ", ".join("&%s;" % e for e in sorted(ENTITIES))))

    while i < n:
        if text.startswith("<!--", i):
            end = text.find("-->", i + 4)
            end = n if end < 0 else end + 3
            if i + 4 < n and not text[i + 4].isspace():
                problems.add(name, line, "a comment needs white space after '<!--', or the reader takes it for a tag")
            line += text.count("\n", i, end)
            i = end
        elif text.startswith("<?", i):
            end = text.find("?>", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif text[i] == "<":
            j = i + 1
            quoted = False
            while j < n and (quoted or text[j] != ">"):
                if text[j] == '"':
                    quoted = not quoted
                j += 1
            tag = text[i:j + 1]
            if tag.endswith("/>") and not tag[-3:-2].isspace() and not tag.startswith("</"):
                problems.add(name, line + tag.count("\n"), "write a space before '/>'")
            for m in re.finditer(r'([^\s=]+)\s*=\s*"([^"]*)"', tag):
                at = line + tag.count("\n", 0, m.start())
                if m.group(2).endswith("/"):
                    problems.add(name, at, "the value of %s ends in '/': the reader takes that for the end "
                                           "of a self-closing tag" % m.group(1))
                check_amps(m.group(2), at, "in the value of %s" % m.group(1))
            line += tag.count("\n")
            i = j + 1
        else:
            j = text.find("<", i)
            j = n if j < 0 else j
            segment = text[i:j]
            check_amps(segment, line, "in text")
            gt = segment.find(">")
            if gt >= 0:
                problems.add(name, line + segment.count("\n", 0, gt),
                             "a bare '>' in text: write &gt; (the reader stops at it)")
            line += segment.count("\n")
            i = j


# ---- well-formedness and the element tree

def wrap(text, utf8):
    # A leading declaration may not stand inside the wrapper; blanking it keeps line numbers.
    m = re.match(r"\s*<\?xml[^>]*\?>", text)
    if m:
        text = re.sub(r"[^\n]", " ", m.group(0)) + text[m.end():]
    encoding = "UTF-8" if utf8 else "ISO-8859-1"
    head = '<?xml version="1.0" encoding="%s"?><!DOCTYPE data [%s]><data>' % (encoding, WRAPPER_SUBSET)
    return (head + text + "</data>\n").encode("utf-8" if utf8 else "latin-1")


def run_xmllint(name, wrapped, problems):
    result = subprocess.run(["xmllint", "--noout", "-"], input=wrapped, capture_output=True)
    if result.returncode == 0:
        return True
    for message in result.stderr.decode("utf-8", "replace").splitlines():
        m = re.match(r"-:(\d+): (.*)", message)
        if m:
            problems.add(name, int(m.group(1)), "xmllint: " + m.group(2).strip())
    if not any(p.startswith(name + ":") for p in problems.items):
        problems.add(name, 0, "xmllint: " + result.stderr.decode("utf-8", "replace").strip())
    return False


def parse_tree(wrapped):
    """The wrapped file as Nodes with their lines; the wrapper is the root."""
    parser = xml.parsers.expat.ParserCreate()
    top = Node("", {}, 0)
    stack = [top]

    def start(tag, attrs):
        node = Node(tag, attrs, parser.CurrentLineNumber)
        stack[-1].children.append(node)
        stack.append(node)

    def end(tag):
        stack.pop()

    def chars(data):
        stack[-1].text += data

    parser.StartElementHandler = start
    parser.EndElementHandler = end
    parser.CharacterDataHandler = chars
    parser.Parse(wrapped, True)
    return top.children[0]


class Folder:
    """The resource folder's XML files, checked once and parsed on demand."""

    def __init__(self, root, problems):
        self.root = root
        self.problems = problems
        self.trees = {}

    def rel(self, path):
        return os.path.relpath(path, self.root).replace(os.sep, "/")

    def check_file(self, name):
        with open(os.path.join(self.root, name), "rb") as f:
            data = f.read()
        text = file_text(name, data, self.problems)
        if text is None:
            self.trees[name] = None
            return
        check_reader_rules(name, text, self.problems)
        wrapped = wrap(text, name in UTF8_FILES)
        self.trees[name] = parse_tree(wrapped) if run_xmllint(name, wrapped, self.problems) else None

    def tree(self, name):
        """The parsed file, or None when it is missing or broken (reported elsewhere)."""
        if name not in self.trees:
            if not os.path.isfile(os.path.join(self.root, name)):
                return None
            self.check_file(name)
        return self.trees[name]


# ---- strings.xml

def localizer_strings(root):
    """(name, parameters, text, line) of each string id, as the game's string table reads
    the file with its one define, "mac"."""
    strings = []

    def read(node):
        sid = node.get("id")
        if sid.startswith("@"):
            if sid[1:] != "mac":
                return
            if strings:
                strings.pop()
        params = {k: v for k, v in node.attrs.items() if k != "id"}
        text = node.text.strip()
        strings.append((sid if text else "", params, text, node.line))

    for top in root.children:
        for node in (top.children if top.tag == "Group" else [top]):
            if node.tag == "String":
                read(node)
    return strings


def param_int(params, name):
    """A parameter's integer as the game's string table reads it: the leading number of its
    text, 0 without the parameter or a number."""
    m = re.match(r"\s*([-+]?\d+)", params.get(name.lower(), ""))
    return int(m.group(1)) if m else 0


def check_needs(needs, index, strings, problems, table_where):
    name, params, text, line = strings[index]
    where = "properties/strings.xml"
    label = "string %d (%s)" % (index, name) if name else "string %d" % index
    for need in needs:
        kind, _, arg = need.partition(":")
        if kind == "text":
            if not text or text == "[%d]" % index:
                problems.add(where, line, "%s needs a text" % label)
        elif kind == "param":
            if arg.lower() not in params:
                problems.add(where, line, "%s needs the parameter %s" % (label, arg))
        elif kind == "int":
            if not re.fullmatch(r"-?\d+", params.get(arg.lower(), "")):
                problems.add(where, line, "%s needs an integer parameter %s" % (label, arg))
        elif kind == "printf":
            found = "".join(re.findall(r"%[-+ #0]*\d*(?:\.\d+)?(?:hh|h|ll|l|z)?([a-zA-Z%])", text)).replace("%", "")
            if found != arg:
                problems.add(where, line, "%s is a C format taking %s; it takes %s"
                             % (label, " ".join("%" + c for c in arg) or "nothing",
                                " ".join("%" + c for c in found) or "nothing"))
        elif kind == "sub":
            for digit in arg:
                if "%s" + digit not in text:
                    problems.add(where, line, "%s needs the placeholder %%s%s" % (label, digit))
        elif kind == "lesson":
            # The lesson box centres its words across its whole width, and the blinking mouse
            # stands rx pixels in from its right edge: only a picture left of the box spares them.
            rx, width = param_int(params, "rx"), param_int(params, "width")
            if rx and rx < width:
                problems.add(where, line, "%s puts the mouse picture inside its box, over the words: rx %d is "
                             "below the box's width %d" % (label, rx, width))
        elif kind == "rank" and arg in ("", "first", "last"):
            # The game walks a rank list while the next string's score does not fall.
            if not re.fullmatch(r"-?\d+", params.get("score", "")):
                problems.add(where, line, "%s is a rank and needs an integer parameter score" % label)
                continue
            score = int(params["score"])
            if arg != "first" and index > 0 and score <= param_int(strings[index - 1][1], "score"):
                problems.add(where, line, "%s scores %d, not above string %d's %d: the ranks of a list rise"
                             % (label, score, index - 1, param_int(strings[index - 1][1], "score")))
            if arg == "last":
                after = param_int(strings[index + 1][1], "score") if index + 1 < len(strings) else 0
                if after >= score:
                    problems.add(where, line, "%s ends its rank list, but string %d scores %d, not below its %d: "
                                 "the list would run on" % (label, index + 1, after, score))
        else:
            problems.add(table_where, 0, "unknown need %r" % need)


def check_strings(folder, table, problems):
    root = folder.tree("properties/strings.xml")
    if root is None:
        return
    strings = localizer_strings(root)
    if len(strings) != STRING_COUNT:
        line = strings[STRING_COUNT][3] if len(strings) > STRING_COUNT else 0
        problems.add("properties/strings.xml", line, "%d strings: the game looks up ids 0-%d, so the file "
                     "holds exactly %d" % (len(strings), STRING_COUNT - 1, STRING_COUNT))
    try:
        rows = read_table(table)
    except (OSError, ContentError) as e:
        problems.add(table, 0, str(e))
        return
    for row in rows:
        needs = row.get("needs", "").split()
        if not needs:
            continue
        if not row["id"].isdigit() or int(row["id"]) >= len(strings):
            continue
        index = int(row["id"])
        check_needs(needs, index, strings, problems, "%s:%d" % (table, row["_line"]))


# ---- levels

def customer_ids(folder, name, defines, seen=()):
    """The customer ids a customer file defines with these defines set, following its
    included files; None when the file itself is broken (reported on its own)."""
    root = folder.tree(name)
    if root is None:
        return None if not seen else set()
    if name in seen:
        return set()
    ids = set()

    def walk(nodes):
        for node in nodes:
            if node.tag == "IfDef":
                if node.get("val") in defines:
                    walk(node.children)
            elif node.tag == "IncludeFile":
                path = os.path.normpath(os.path.join(os.path.dirname(name), node.get("path"))).replace(os.sep, "/")
                ids.update(customer_ids(folder, path, defines, seen + (name,)) or set())
            elif node.tag == "Customer":
                ids.add(node.get("id").lower())

    walk(root.children)
    return ids


def level_defines(level, index):
    """The define sets a level's customer file may be read with."""
    mode = level.get("mode", "adventure").lower() or "adventure"
    if mode == "adventure":
        if level.get("prunebylayout").lower() in ("true", "on", "yes", "1"):
            return [{"All"}]
        return [{MEALS[index % 3]}]
    if mode == "test":
        return [set()]
    # Challenge and Relax: the meal is the player's choice.
    return [{meal} for meal in MEALS] + [{"All"}]


def level_nodes(folder, name, seen=()):
    root = folder.tree(name)
    if root is None or name in seen:
        return
    for node in root.children:
        if node.tag == "IncludeFile":
            path = os.path.normpath(os.path.join(os.path.dirname(name), node.get("path"))).replace(os.sep, "/")
            yield from level_nodes(folder, path, seen + (name,))
        else:
            yield name, node


def png_size(path):
    """(width, height) from a PNG file's header, or None when it is no PNG."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_room(folder, room, named_at, problems):
    if "/" in room or "\\" in room:
        problems.add(named_at[0], named_at[1], "RoomImage %r: the game looks diner pictures up in images/diners "
                     "by their bare file name" % room)
        return
    path = os.path.join(folder.root, "images", "diners", room)
    if not os.path.isfile(path):
        problems.add(named_at[0], named_at[1], "images/diners/%s is missing: the level's room would be black" % room)
        return
    size = png_size(path)
    if size != ROOM_SIZE:
        problems.add("images/diners/" + room, 0, "%s: a room picture is an 800 x 600 PNG"
                     % ("not a PNG" if size is None else "%d x %d" % size))


def seat_counts(level):
    """The numbers of seats a level can have: its CustomerSlots and, in Challenge, the
    counts its LevelBalance rounds switch to."""
    counts = set()
    m = re.match(r"\s*(\d+)", level.get("customerslots", ""))
    if m:
        counts.add(int(m.group(1)))
    for field in re.split(r"[\s,:]+", level.get("levelbalance", "")):
        if re.fullmatch(r"s\d+", field):
            counts.add(int(field[1:]))
    return {n for n in counts if 1 <= n <= 4}


def check_levels(folder, problems):
    """Checks every level's customer file and room picture; returns the layouts the levels
    use, each with where it is first named and the seat counts it is played with."""
    layouts = {}
    rooms = {}
    for list_name in LEVEL_LISTS:
        defaults = {}
        index = 0
        for name, node in level_nodes(folder, list_name):
            if node.tag == "DefVals":
                defaults.update(node.attrs)
                continue
            if node.tag != "Level":
                continue
            level = dict(defaults)
            level.update(node.attrs)
            where = "level %d" % (index + 1)
            meal_layouts = [level.get(key, "") for key in ("layoutfilebreakfast", "layoutfilelunch",
                                                           "layoutfiledinner")]
            mode = level.get("mode", "adventure").lower() or "adventure"
            if level.get("layoutfile"):
                played = [level.get("layoutfile")]
            elif mode in ("challenge", "relax"):
                # The player picks the meal, or plays them in turn.
                played = meal_layouts
            else:
                played = [meal_layouts[index % 3]]
            for layout in played:
                if not layout:
                    problems.add(name, node.line, "%s has no LayoutFile and no meal layout in DefVals" % where)
                    continue
                entry = layouts.setdefault("levels/" + layout, ((name, node.line), set()))
                entry[1].update(seat_counts(level))
            if level.get("roomimage"):
                rooms.setdefault(level.get("roomimage"), (name, node.line))
            cust = level.get("customerfile", "")
            cid = level.get("customerid", "")
            if not cust:
                problems.add(name, node.line, "%s has no CustomerFile" % where)
            if not cid:
                problems.add(name, node.line, "%s has no CustomerId" % where)
            if cust and cid:
                if not os.path.isfile(os.path.join(folder.root, "levels", cust)):
                    problems.add(name, node.line, "%s: levels/%s is missing" % (where, cust))
                else:
                    for defines in level_defines(Node("Level", level, 0), index):
                        ids = customer_ids(folder, "levels/" + cust, defines)
                        if ids is not None and cid.lower() not in ids:
                            problems.add(name, node.line, "%s: levels/%s defines no Customer %r%s"
                                         % (where, cust, cid, " with %s defined" % " ".join(sorted(defines))
                                            if defines else ""))
            index += 1
    for room, named_at in sorted(rooms.items()):
        check_room(folder, room, named_at, problems)
    return layouts


def path_points(data):
    """The number of control points of a belt path file, or an error text."""
    counts = []
    pos = 0
    for axis in "xy":
        if len(data) < pos + 4:
            return "ends before the %s count" % axis
        count = struct.unpack_from("<i", data, pos)[0]
        pos += 4
        if count < 0:
            return "a negative %s count" % axis
        if count > 50:
            if data[pos:pos + 4] != VECTOR_MARKER:
                return "%d %s values without the vector marker 54 43 45 56" % (count, axis)
            pos += 4
        if len(data) < pos + 4 * count:
            return "ends inside the %s values" % axis
        pos += 4 * count
        counts.append(count)
    if pos != len(data):
        return "%d bytes after the y values" % (len(data) - pos)
    if counts[0] != counts[1]:
        return "%d x values but %d y values" % tuple(counts)
    return counts[0]


def check_layout(folder, name, named_at, problems):
    if not os.path.isfile(os.path.join(folder.root, name)):
        problems.add(named_at[0], named_at[1], "the layout %s is missing" % name)
        return
    root = folder.tree(name)
    if root is None:
        return
    belts = [n for n in root.children if n.tag == "ConveyorBelt"]
    if not belts:
        problems.add(name, 0, "no ConveyorBelt: every layout needs one")
    for extra in belts[1:]:
        problems.add(name, extra.line, "a second ConveyorBelt: a layout holds one")
    if belts:
        belt = belts[0]
        path = belt.text.strip()
        full = os.path.join(folder.root, "levels", path)
        if not path or not os.path.isfile(full):
            problems.add(name, belt.line, "the belt's path file levels/%s is missing" % path)
        else:
            with open(full, "rb") as f:
                points = path_points(f.read())
            if isinstance(points, str):
                problems.add("levels/" + path, 0, "not a belt path: " + points)
            elif points < 3:
                problems.add("levels/" + path, 0, "%d control points: the belt needs at least 3 (the first "
                             "curve is the robot's arm)" % points)
    if not any(n.tag == "WorkStation" and n.get("id").lower() == "workstation" for n in root.children):
        problems.add(name, 0, 'no WorkStation with the id "workstation"')
    cans = [n for n in root.children if n.tag == "TrashCan"]
    if not cans:
        problems.add(name, 0, "no TrashCan")
    for can in cans:
        if can.get("id"):
            problems.add(name, can.line, "a TrashCan with the id %r: a trash can takes no id, or the level's "
                         "active stations leave it out" % can.get("id"))


# ---- what the board draws over a layout: seats, customers and their bubbles, bar, belt

# Where things are comes from the game itself: the harness's "data board-geometry" draws the
# seats of every count, a seated customer of every kind, the interface bar of every mode and
# each layout's stations, and tells every picture's rectangle and the part of it that is seen.
WINDOW = (0, 0, 800, 600)
# Shadows lie under everything and hide nothing; the food a station holds comes and goes; the
# robot's hatch lip is the belt's, whoever draws it.
NOT_COVERING = re.compile(r".*_SHADOW$|^IMAGE_FOOD_|^IMAGE_FRITTOTRON_MASK$")
# The belt's own pictures: the robot's corner and the belt, which the board draws over the
# kitchen's wall.
BELT = re.compile(r"^IMAGE_FRITTOTRON_(LEFT|RIGHT)$")
SHARED_PICTURES = {"IMAGE_ICECREAM_TANK": "the ice cream tank", "IMAGE_SHAKEANDHOTFUDGEBASE": "the shake base"}
MACHINE_ELEMENTS = {"SodaMachine", "SidesMachine", "CondimentMachine", "IceCreamMachine", "ToppingMachine",
                    "MilkShakeMachine", "Oven", "BoilingPot", "Toaster", "WorkStation", "TreatTray", "TipMeter",
                    "GenStation"}


def read_geometry(harness, resources, layouts):
    """The game's own geometry for the board and these layouts (absolute paths), or an error text."""
    try:
        result = subprocess.run([harness, "--resources", resources, "data", "board-geometry"] + list(layouts),
                                capture_output=True, text=True, timeout=600)
    except OSError as e:
        return "cannot run the harness %s: %s" % (harness, e)
    if result.returncode != 0:
        return "the harness's board geometry failed (status %d): %s" % (result.returncode, result.stderr.strip())
    return json.loads(result.stdout)


def seen(box):
    """A drawn picture's seen rectangle, or None when none of it is seen."""
    r = box.get("seen")
    return tuple(r) if r and r[2] > 0 and r[3] > 0 else None


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def union(rects):
    x0 = min(r[0] for r in rects)
    y0 = min(r[1] for r in rects)
    x1 = max(r[0] + r[2] for r in rects)
    y1 = max(r[1] + r[3] for r in rects)
    return (x0, y0, x1 - x0, y1 - y0)


class BoardGeometry:
    """The seats, a seated customer's pictures and the bar, as the game drew them."""

    def __init__(self, data):
        self.data = data
        self.seats = {int(n): [tuple(p) for p in places] for n, places in data["seats"].items()}
        # Per seat count, per seat: (what, picture, rectangle) of a seated customer of any kind,
        # where the game drew him in that seat of that count.
        self.seated = {}
        for n, seats in data["seated"].items():
            self.seated[int(n)] = [sorted({picture for drawn in kinds.values() for picture in seat_pictures(drawn)})
                                   for kinds in seats]
        self.bar = [seen(b) for mode in data["bar"].values() for b in mode if b["kind"] == "image" and seen(b)]

    def at_seats(self, counts):
        """(seat label, what, picture, rectangle) of every seat of these counts."""
        for n in sorted(counts):
            for k, pictures in enumerate(self.seated.get(n, [])):
                for what, name, rect in pictures:
                    yield "seat %d of %d" % (k + 1, n), what, name, rect


def seat_pictures(drawn):
    """(what, picture, seen rectangle) of what a seated customer draws: his portrait, his order
    bubble or the dog's thought bubble (the order's own pictures stand inside them), his
    patience widget."""
    for part, what in (("customer", "customer"), ("order", None), ("patience", "patience widget")):
        for box in drawn[part]:
            r = seen(box)
            if r is None:
                continue
            if what is None:
                if "BUBBLE" not in box["name"]:
                    continue
                what_here = "thought bubble" if "THOUGHT" in box["name"] else "order bubble"
            else:
                what_here = what
            yield what_here, box["name"], tuple(r)


def layout_stations(root, layout, origins):
    """(element, what it is called, rectangle) of every station a layout places, from the
    pictures the game drew for it; a dispenser adds the stock its element lays out."""
    by_id = {}
    for station in layout["stations"]:
        rects = [seen(b) for b in station["boxes"] if seen(b) and not NOT_COVERING.match(b["name"])]
        if rects:
            by_id.setdefault(station["id"].lower(), []).extend(rects)
    out = []
    first_shared = {}
    for node in root.children:
        if node.tag not in MACHINE_ELEMENTS:
            continue
        name = node.get("id") or node.tag
        rects = list(by_id.get(node.get("id").lower(), [])) if node.get("id") else []
        if node.tag == "GenStation":
            try:
                x, y = int(node.get("x", "0")), int(node.get("y", "0"))
            except ValueError:
                x = y = None
            ox, oy = origins.get(node.get("type").lower(), (28, 20))
            for px, py in re.findall(r"\(\s*(-?\d+)\s*,\s*(-?\d+)\s*\)", node.text) if x is not None else []:
                rects.append((x + int(px) - ox, y + int(py) - oy, 2 * ox, 2 * oy))
        if node.tag in ("IceCreamMachine", "MilkShakeMachine", "ToppingMachine"):
            first_shared.setdefault(node.tag, node)
        if rects:
            out.append((node, name, union(rects)))
    # The pictures the machines share, drawn with the room: named at their first machine.
    anchor = next(iter(first_shared.values()), None)
    for box in layout.get("room", []):
        if box["name"] in SHARED_PICTURES and seen(box) and anchor is not None:
            out.append((anchor, SHARED_PICTURES[box["name"]], seen(box)))
    return out


def board_covers(geometry, layout, seat_counts):
    """(what, rectangle) of everything the board draws over the kitchen: the bar, the belt
    and, for every seat of these counts, the customer's pictures."""
    covers = [("the top bar", r) for r in geometry.bar]
    for station in layout["stations"]:
        covers.extend(("the belt", seen(b)) for b in station["boxes"] if BELT.match(b["name"]) and seen(b))
    for seat, what, _, rect in geometry.at_seats(seat_counts):
        covers.append(("%s's %s" % (seat, what), rect))
    return covers


def check_seat_pictures(geometry, problems):
    """Every seat's pictures inside the window, for every number of seats a level can have."""
    reported = set()
    for seat, what, name, r in geometry.at_seats(range(1, 5)):
        # A customer's bust runs down past the window's bottom by design.
        bottom_ok = what == "customer" or r[1] + r[3] <= WINDOW[3]
        inside = r[0] >= 0 and r[1] >= 0 and r[0] + r[2] <= WINDOW[2] and bottom_ok
        if not inside and (seat, name) not in reported:
            reported.add((seat, name))
            problems.add("the board's geometry", 0, "%s (%d x %d) of %s is seen at (%d, %d)-(%d, %d), beyond the "
                         "800 x 600 window" % (name, r[2], r[3], seat, r[0], r[1], r[0] + r[2], r[1] + r[3]))


def item_origins(folder):
    """Each item type's origin in its picture (the picture's centre) from levels/Coords.xml."""
    origins = {}
    root = folder.tree("levels/Coords.xml")
    for node in root.children if root is not None else []:
        if node.tag == "Item" and node.get("ox") and node.get("oy"):
            origins[node.get("type").lower()] = (int(node.get("ox")), int(node.get("oy")))
    return origins


def check_layout_covers(folder, name, seat_counts, geometry, problems):
    root = folder.tree(name)
    layout = geometry.data["layouts"].get(os.path.abspath(os.path.join(folder.root, name)))
    if root is None or not seat_counts or layout is None:
        return
    covers = board_covers(geometry, layout, seat_counts)
    for node, station, rect in layout_stations(root, layout, item_origins(folder)):
        hit = []
        for what, cover in covers:
            if overlap(rect, cover) and what not in hit:
                hit.append(what)
        if hit:
            problems.add(name, node.line, "%s (%d, %d, %d x %d) lies under %s, which the board draws over it"
                         % (station, rect[0], rect[1], rect[2], rect[3], ", ".join(hit)))


# ---- the whole folder

def check_folder(root, strings_table, harness, game_resources):
    problems = Problems()
    folder = Folder(root, problems)
    for required in REQUIRED_FILES:
        if not os.path.isfile(os.path.join(root, required)):
            problems.add(required, 0, "missing: the game reads it at start-up")
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames.sort()
        for f in sorted(filenames):
            if f.endswith(".xml"):
                folder.tree(folder.rel(os.path.join(dirpath, f)))
    check_strings(folder, strings_table, problems)
    layouts = sorted(check_levels(folder, problems).items())
    for layout, (named_at, seats) in layouts:
        check_layout(folder, layout, named_at, problems)
    present = [os.path.abspath(os.path.join(root, layout)) for layout, _ in layouts
               if os.path.isfile(os.path.join(root, layout)) and folder.tree(layout) is not None]
    data = read_geometry(harness, game_resources or root, present)
    if isinstance(data, str):
        problems.add("the board's geometry", 0, data)
        return problems.items, len(folder.trees)
    geometry = BoardGeometry(data)
    check_seat_pictures(geometry, problems)
    for layout, (named_at, seats) in layouts:
        check_layout_covers(folder, layout, seats, geometry, problems)
    return problems.items, len(folder.trees)


def main():
    ap = argparse.ArgumentParser(description="Checks a resource folder's game data.")
    ap.add_argument("dir")
    ap.add_argument("--strings-table", default=os.path.join(CONTENT_DIR, "strings.tsv"),
                    help="the table whose needs column the strings must meet")
    ap.add_argument("--harness", default=os.environ.get("TOLO_GAME_HARNESS", ""),
                    help="the game harness, whose board geometry the layouts are checked against "
                         "(default: $TOLO_GAME_HARNESS)")
    ap.add_argument("--game-resources", default="",
                    help="the resource folder the harness draws from (default: DIR; a copy that holds "
                         "only the data files needs the full folder here)")
    args = ap.parse_args()
    if not os.path.isdir(args.dir):
        print("check_content: %s is not a folder" % args.dir, file=sys.stderr)
        return 2
    if not shutil.which("xmllint"):
        print("check_content: xmllint not found (Debian's libxml2-utils; scripts/setup.sh installs it)",
              file=sys.stderr)
        return 2
    if not args.harness or not os.path.isfile(args.harness):
        print("check_content: the game harness is needed for the board's geometry (--harness or "
              "$TOLO_GAME_HARNESS)", file=sys.stderr)
        return 2
    problems, files = check_folder(args.dir, args.strings_table, args.harness, args.game_resources)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print("%d problem%s in %s" % (len(problems), "" if len(problems) == 1 else "s", args.dir),
              file=sys.stderr)
        return 1
    print("%s: %d XML files checked, no problems" % (args.dir, files))
    return 0


if __name__ == "__main__":
    sys.exit(main())
