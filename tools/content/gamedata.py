"""The game's data files: the string table, the item coordinates, the belt paths, the level
lists with the diner pictures they name, and the hand-written level and story files of
content/levels and content/properties.

Only strings.xml and story.xml may hold bytes above 127: the game reads every other data
file one byte per character. Every file follows the game's XML reader: a space before
"/>", no attribute value ending in "/", and "&" only as one of the entities it knows.
"""
import os
import re
import struct

from art import write_art_licences
from catalogue import CONTENT_DIR, layout_for, load_catalogue, load_layout_rules
from levellists import write_level_lists
from pictures.board import write_rooms, write_scenery
from pictures.results import write_intro_rooms
from pictures.story import write_story_pictures
from tables import (ContentError, attr_list, escape_attr, escape_text, load_strings, parse_pairs, read_table,
                    write_bytes)

SOURCE_DIR = os.path.normpath(os.path.join(CONTENT_DIR, ".."))
ITEM_TYPE_HEADER = os.path.join(SOURCE_DIR, "src", "game", "items", "ItemType.h")

# The attributes the item coordinates reader takes on an "Item" and on a "SubItem".
SUB_ATTRIBUTES = {"id", "absx", "absy", "adjustx", "adjusty", "layer", "height"}
ITEM_ATTRIBUTES = SUB_ATTRIBUTES | {
    "ox", "oy", "pux", "puy", "maskdx", "maskdy", "dupextraheight", "condimentx",
    "condimenty", "condimenticonx", "idx", "idy", "condimenticony", "brightness", "price",
    "hotx", "hoty", "angerdecmult", "conveyor", "icon", "allowpowerup", "allowrightclick"}
# Hand-written files are copied from these folders of content/ into the same folders.
COPIED_FOLDERS = ["levels", "properties"]


# ---- strings.xml

def strings_xml(strings):
    lines = []
    for index, (name, params, text, _) in enumerate(strings):
        where = "string %d" % index
        body = escape_text(text).replace("\n", "&cr;")
        lines.append('<String id="%s"%s>%s</String>' % (escape_attr(name, where), attr_list(params, where), body))
    return "\n".join(lines) + "\n"


def write_strings(out_dir, table=None):
    strings = load_strings(table)
    for index, (name, params, text, _) in enumerate(strings):
        # The reader keeps the low 8 bits of each character.
        if any(ord(c) > 0xFF for c in text + "".join(v for _, v in params)):
            raise ContentError("string %d (%s): a character outside Latin-1" % (index, name))
    write_bytes(os.path.join(out_dir, "properties", "strings.xml"), strings_xml(strings).encode("utf-8"))


# ---- Coords.xml

def load_item_types(header=ITEM_TYPE_HEADER):
    """(value, [data names]) of every named item type, in value order. The enumerators are
    named as the data files name the types; values without a data name carry the prefix
    ItemType_, except the treat tray, whose data name is _Sampler."""
    with open(header, encoding="utf-8") as f:
        source = f.read()
    body = re.search(r"enum ItemType\b[^{]*\{(.*?)\};", source, re.S)
    if not body:
        raise ContentError("%s: no ItemType enumeration" % header)
    names = {}
    for name, value in re.findall(r"^\s*(\w+)\s*=\s*(\d+)\s*,", body.group(1), re.M):
        if name == "ItemType_Sampler":
            name = "_Sampler"
        elif name.startswith("ItemType_"):
            continue
        names.setdefault(int(value), []).append(name)
    return sorted(names.items())


def image_for_type(value, first_name):
    # Named types up to 243 and 263 show their food picture (Gravy the mashed potatoes'
    # one); the special items and dishes draw themselves from their parts.
    if value <= 243 or value == 263:
        return "IMAGE_FOOD_Gravy_MashedPotatos" if first_name == "Gravy" else "IMAGE_FOOD_" + first_name
    return "IMAGE_BLANKIMAGE"


def coords_xml(item_types, images, rules, coord_rows, table_name="coords.tsv"):
    """images: the catalogue's image names; rules: its layout rules, which size them."""
    by_name = {}
    for value, names in item_types:
        for n in names:
            by_name[n.lower()] = value
    own = {}
    subs = {}
    for row in coord_rows:
        where = "%s:%d" % (table_name, row["_line"])
        value = by_name.get(row["type"].lower())
        if value is None:
            raise ContentError("%s: %r is no item type" % (where, row["type"]))
        pairs = parse_pairs(row["attributes"], where)
        allowed = SUB_ATTRIBUTES - {"id"} if row["sub"] else ITEM_ATTRIBUTES - {"id"}
        for k, _ in pairs:
            if k.lower() not in allowed:
                raise ContentError("%s: %r is no attribute of %s" % (where, k, "a SubItem" if row["sub"] else "an Item"))
        if row["sub"]:
            subs.setdefault(value, []).append([("id", row["sub"])] + pairs)
        else:
            own.setdefault(value, []).extend(pairs)
    lines = []
    for value, names in item_types:
        name = names[0]
        image = image_for_type(value, name)
        if image not in images:
            raise ContentError("item type %s: the catalogue has no %s" % (name, image))
        layout = layout_for(image, rules)
        ox, oy = layout.cel_width // 2, layout.cel_height // 2
        attrs = {"ox": str(ox), "oy": str(oy), "hotx": str(ox), "hoty": str(oy)}
        for k, v in own.get(value, []):
            attrs[k] = v
        where = "Coords.xml %s" % name
        head = '<Item type="%s"%s' % (name, attr_list(attrs.items(), where))
        children = subs.get(value, [])
        if not children:
            lines.append(head + " />")
            continue
        lines.append(head + ">")
        for sub in children:
            lines.append("  <SubItem%s />" % attr_list(sub, where))
        lines.append("</Item>")
    return "\n".join(lines) + "\n"


def write_coords(out_dir, header=ITEM_TYPE_HEADER, table=None):
    table = table or os.path.join(CONTENT_DIR, "coords.tsv")
    images = {r.name for r in load_catalogue() if r.kind == "image"}
    text = coords_xml(load_item_types(header), images, load_layout_rules(), read_table(table))
    write_bytes(os.path.join(out_dir, "levels", "Coords.xml"), text.encode("ascii"))


# ---- belt paths

def path_bytes(points):
    """Two float vectors, x values then y values, each as an int32 count, the vector
    marker when the count is above 50, then the floats; all little-endian."""
    out = b""
    for axis in (0, 1):
        values = [p[axis] for p in points]
        out += struct.pack("<i", len(values))
        if len(values) > 50:
            out += bytes([0x54, 0x43, 0x45, 0x56])
        out += struct.pack("<%df" % len(values), *values)
    return out


def write_paths(out_dir, table=None):
    table = table or os.path.join(CONTENT_DIR, "paths.tsv")
    files = {}
    for row in read_table(table):
        where = "%s:%d" % (table, row["_line"])
        try:
            point = (float(row["x"]), float(row["y"]))
        except ValueError:
            raise ContentError("%s: a point's x and y are numbers" % where)
        files.setdefault(row["file"], []).append(point)
    for name, points in sorted(files.items()):
        if len(points) < 3:
            raise ContentError("%s: %s has %d points; the robot's arm and the belt need 3 or more"
                               % (table, name, len(points)))
        write_bytes(os.path.join(out_dir, "levels", name), path_bytes(points))


# ---- the whole set

def copy_hand_written(out_dir, content_dir=CONTENT_DIR):
    for folder in COPIED_FOLDERS:
        src = os.path.join(content_dir, folder)
        if not os.path.isdir(src):
            continue
        for name in sorted(os.listdir(src)):
            with open(os.path.join(src, name), "rb") as f:
                write_bytes(os.path.join(out_dir, folder, name), f.read())


def write_gamedata(out_dir):
    copy_hand_written(out_dir)
    write_strings(out_dir)
    write_coords(out_dir)
    write_paths(out_dir)
    rooms, scenery = write_level_lists(out_dir)
    write_rooms(out_dir, rooms)
    write_intro_rooms(os.path.join(out_dir, "images", "diners"), rooms)
    write_scenery(out_dir, scenery)
    write_story_pictures(out_dir)
    write_art_licences(out_dir)
