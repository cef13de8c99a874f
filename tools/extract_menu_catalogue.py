#!/usr/bin/env python3
"""Takes the menu-choice table out of a text listing of the catalogue, so the rows are copied
by a program rather than typed.

    extract_menu_catalogue.py LISTING [--out tests/data/game/levels/menu_catalogue.tsv] [--check]

The listing holds the catalogue as Markdown tables whose header starts "| Id | Cat | Grp |",
one row per choice, ids 1 upwards without gaps, and a sentence "Choice N also has the preview
offset (X, Y)". Each row becomes one line of plain columns (names without backticks, lists
comma-separated, "-" for none). A row the patterns do not take stops the program, so a
damaged or re-worded listing never yields a table. --check compares with the committed table.
"""
import argparse
import re
import sys

HEADER_START = "| Id | Cat | Grp | Day | Str |"
COLUMNS = ["id", "category", "group", "day", "str", "type", "config", "flair", "subtypes", "special",
           "itemset", "machines", "any", "extra", "gate", "addsub", "recipe", "before", "after",
           "previewx", "previewy", "display", "displaytypes"]
NAME = r"`(\w+)`"
PREVIEW_RE = re.compile(r"Choice (\d+) also has the preview offset \((-?\d+), (-?\d+)\)")


class ListingError(Exception):
    pass


def names(text):
    return re.findall(NAME, text)


def parse_unlocks(text, where):
    out = {"type": "-", "config": "-", "flair": "0", "subtypes": "-", "special": "0"}
    rest = text
    m = re.search(r"; special (\d+)$", rest) or re.fullmatch(r"special (\d+)", rest)
    if m:
        out["special"] = m.group(1)
        rest = rest[:m.start()].strip()
    m = re.match(r"sub-types (.*)$", rest)
    if m:
        out["subtypes"] = ",".join(names(m.group(1)))
        return out
    m = re.fullmatch(r'"(\w+)" \(flair\)', rest)
    if m:
        out["config"], out["flair"] = m.group(1), "1"
        return out
    m = re.fullmatch(r'(?:`(\w+)`)?(?:; )?(?:"(\w+)")?', rest)
    if not m or rest == "" and out["special"] == "0":
        raise ListingError("%s: unlocks %r" % (where, text))
    out["type"] = m.group(1) or "-"
    out["config"] = m.group(2) or "-"
    return out


def parse_machines(text, where):
    if not text:
        return "-", "0", "-"
    extra = "-"
    m = re.search(r"; always `(\w+)`$", text)
    if m:
        extra = m.group(1)
        text = text[:m.start()]
    slots = names(text)
    joins = set(re.findall(r"` (and|or) `", text))
    if len(joins) > 1 or not 1 <= len(slots) <= 3 or len(slots) != len(re.findall(r"`", text)) // 2:
        raise ListingError("%s: machines %r" % (where, text))
    return ",".join(slots), "1" if joins == {"or"} else "0", extra


def parse_display(text, where):
    if not text:
        return "none", "-"
    m = re.fullmatch(r"(cooked )?`(\w+)`: (.*?)(, with bubbles| \(with bubbles\), `\w+`)?", text)
    if m and not text.startswith("`GroupItem`"):
        types = names(m.group(3) + (m.group(4) or ""))
        return "dish:" + m.group(2), ",".join(types)
    m = re.fullmatch(r'first item of "(\w+)"(, by config id)?', text)
    if m:
        return "tree:" + m.group(1) + (":config" if m.group(2) else ""), "-"
    if text.startswith("`GroupItem`"):
        positions = re.findall(r"\(-?\d+, -?\d+\)", text)
        count = len(positions)
        if "CreateDessert" in text or "CreateFromIngredients" in text:
            count = len(positions)
        return "group:%d" % count, "-"
    m = re.fullmatch(r"`CreateOatmeal` \(`(\w+)`\)", text)
    if m:
        return "dish:CerealItem", "OatmealMilkBowl," + m.group(1)
    m = re.fullmatch(r"`CreateSandwich` \(\"\w+\"\) plus `(\w+)`", text)
    if m:
        return "dish:SandwichItem", m.group(1)
    m = re.fullmatch(r"`CreateSalad` \(\"\w+\"\) plus `(\w+)`", text)
    if m:
        return "dish:SaladItem", m.group(1)
    m = re.fullmatch(r"`CreateFromIngredients` \((.*?)\) plus (.*)", text)
    if m:
        return "dish:SaladItem", ",".join(names(m.group(1)) + names(m.group(2)))
    raise ListingError("%s: display %r" % (where, text))


def parse_row(cells, where):
    if len(cells) != 11:
        raise ListingError("%s: %d cells" % (where, len(cells)))
    ident, cat, grp, day, strid, unlocks, itemset, machines, flags, notes, display = cells
    row = {"id": ident, "category": cat, "group": grp, "day": day, "str": strid}
    for key in ("id", "category", "group", "day", "str"):
        if not re.fullmatch(r"\d+", row[key]):
            raise ListingError("%s: %s %r" % (where, key, row[key]))
    row.update(parse_unlocks(unlocks, where))
    m = re.fullmatch(NAME, itemset)
    if not m:
        raise ListingError("%s: item set %r" % (where, itemset))
    row["itemset"] = m.group(1)
    row["machines"], row["any"], row["extra"] = parse_machines(machines, where)
    flagset = flags.split()
    if any(f not in ("G", "S", "R") for f in flagset):
        raise ListingError("%s: flags %r" % (where, flags))
    row["gate"], row["addsub"], row["recipe"] = (("1" if f in flagset else "0") for f in "GSR")
    if notes:
        m = re.fullmatch(r"(\d+|-) / (\d+|-)", notes)
        if not m:
            raise ListingError("%s: notes %r" % (where, notes))
        row["before"], row["after"] = (("-1" if n == "-" else n) for n in m.groups())
    else:
        row["before"] = row["after"] = "-1"
    row["previewx"] = row["previewy"] = "0"
    row["display"], row["displaytypes"] = parse_display(display, where)
    return row


def parse(lines):
    rows = []
    in_table = False
    previews = []
    for number, line in enumerate(lines, 1):
        line = line.rstrip("\n")
        for m in PREVIEW_RE.finditer(line):
            previews.append(tuple(int(v) for v in m.groups()))
        if line.startswith(HEADER_START):
            in_table = True
            continue
        if not in_table:
            continue
        if not line.startswith("|"):
            in_table = False
            continue
        if line.startswith("|---"):
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        rows.append(parse_row(cells, "line %d" % number))
    for expected, row in enumerate(rows, 1):
        if int(row["id"]) != expected:
            raise ListingError("id %s where %d was due" % (row["id"], expected))
    for ident, x, y in previews:
        if not 1 <= ident <= len(rows):
            raise ListingError("preview offset of a missing choice %d" % ident)
        rows[ident - 1]["previewx"], rows[ident - 1]["previewy"] = str(x), str(y)
    if not rows:
        raise ListingError("no catalogue table found")
    return rows


def render(rows):
    out = ["\t".join(COLUMNS)]
    out += ["\t".join(row[c] for c in COLUMNS) for row in rows]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("listing")
    parser.add_argument("--out", default="tests/data/game/levels/menu_catalogue.tsv")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    with open(args.listing, encoding="utf-8") as f:
        try:
            text = render(parse(f))
        except ListingError as e:
            sys.exit("extract_menu_catalogue: %s" % e)
    if args.check:
        with open(args.out, encoding="utf-8") as f:
            if f.read() != text:
                sys.exit("extract_menu_catalogue: %s differs from the listing" % args.out)
        return
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
