#!/usr/bin/env python3
"""Takes the resource table (id, name, kind, group) out of a text listing of the resource
ids, so the names are copied by a program rather than typed.

    extract_catalogue.py LISTING [--out content/catalogue.tsv] [--check]

The listing gives each group as a heading line
    Group "Init", ids 0 to 12 (9 images, 2 sounds, 2 fonts):
followed by lines of up to ten names
    - 0-9: FONT_TITLE_NOOUTLINE, FONT_TITLE, ...
Every count and range the listing states is checked against the names it lists; any
mismatch stops the program, so a damaged or re-worded list never yields a table.
--check compares the result with the committed table instead of writing it: the table must
begin with the listing's rows, each id with its name, kind and group; rows after the listing's
last id are pictures added since, which take new ids rather than an id the listing names.
"""
import argparse
import re
import sys

GROUP_RE = re.compile(r'^Group "([^"]+)", ids (\d+) to (\d+) \(([^)]*)\):\s*$')
LINE_RE = re.compile(r'^- (\d+)(?:-(\d+))?: (.+)$')
COUNT_RE = re.compile(r'(\d+) (image|sound|font)s?')
KINDS = (("IMAGE_", "image"), ("SOUND_", "sound"), ("FONT_", "font"))
HEADER = "id\tname\tkind\tgroup"


def kind_of(name):
    for prefix, kind in KINDS:
        if name.startswith(prefix):
            return kind
    raise ValueError("name without a kind prefix: " + name)


def parse(lines):
    rows = []
    group = None
    for number, line in enumerate(lines, 1):
        line = line.rstrip("\n")
        m = GROUP_RE.match(line)
        if m:
            finish_group(group, rows)
            counts = {kind: int(n) for n, kind in COUNT_RE.findall(m.group(4))}
            group = {"name": m.group(1), "first": int(m.group(2)), "last": int(m.group(3)),
                     "counts": counts, "start": len(rows)}
            continue
        m = LINE_RE.match(line)
        if m and group is not None:
            first = int(m.group(1))
            last = int(m.group(2) or m.group(1))
            names = [n.strip() for n in m.group(3).split(",")]
            if last - first + 1 != len(names):
                sys.exit("line %d: range %d-%d lists %d names" % (number, first, last, len(names)))
            for offset, name in enumerate(names):
                if not re.fullmatch(r"[A-Za-z0-9_]+", name):
                    sys.exit("line %d: not a name: %r" % (number, name))
                rows.append((first + offset, name, kind_of(name), group["name"]))
            continue
        if group is not None and line.startswith("#"):
            break
    finish_group(group, rows)
    check_whole(rows)
    return rows


def finish_group(group, rows):
    if group is None:
        return
    mine = rows[group["start"]:]
    ids = [r[0] for r in mine]
    if ids != list(range(group["first"], group["last"] + 1)):
        sys.exit('group "%s": ids are not %d to %d in order' % (group["name"], group["first"], group["last"]))
    for kind in ("image", "sound", "font"):
        have = sum(1 for r in mine if r[2] == kind)
        if have != group["counts"].get(kind, 0):
            sys.exit('group "%s": %d %ss, the heading says %d' % (group["name"], have, kind, group["counts"].get(kind, 0)))


def check_whole(rows):
    if [r[0] for r in rows] != list(range(len(rows))):
        sys.exit("ids are not consecutive from 0")
    names = [r[1] for r in rows]
    if len(set(names)) != len(names):
        sys.exit("a name appears twice")


def render(rows):
    return HEADER + "\n" + "".join("%d\t%s\t%s\t%s\n" % r for r in rows)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("listing")
    ap.add_argument("--out", default="content/catalogue.tsv")
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    with open(args.listing, encoding="utf-8") as f:
        lines = f.readlines()
    # Only the part from the first group heading on is the list.
    start = next((i for i, l in enumerate(lines) if GROUP_RE.match(l.rstrip("\n"))), None)
    if start is None:
        sys.exit("no group heading found")
    text = render(parse(lines[start:]))
    if args.check:
        with open(args.out, encoding="utf-8") as f:
            if not f.read().startswith(text):
                sys.exit(args.out + " differs from the listing")
        print(args.out + " begins with the listing")
        return
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
