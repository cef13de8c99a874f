#!/usr/bin/env python3
"""The recipe check: every menu choice that adds a dish comes with its "How to Make It" card
and stands in the recipe book (the game lists there every choice that shows a recipe), with at
least one note of words that say how it is made; and choices of the same kind (the catalogue's
category) agree on whether they show one. Power-ups and upgrades add no dish and need none.

    check_recipes.py RESOURCES --harness HARNESS

The catalogue and the notes' words are read through the game harness ("data catalogue",
"data strings"), so the check sees the choices as the game builds them and the words as the
resource folder holds them. Exit status 0 when every dish choice passes, 1 with one line a
fault on stderr, 2 when the harness could not be run.
"""
import argparse
import json
import subprocess
import sys


def harness_data(harness, resources, *args):
    result = subprocess.run([harness, "--resources", resources, "data"] + list(args),
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("data %s: status %d: %s" % (" ".join(args), result.returncode, result.stderr.strip()))
    return json.loads(result.stdout)


def adds_dish(entry):
    """A choice adds a dish when it names what it adds: an item type, sub-types, an item tree
    or a sample dish. The empty choice, the power-ups and the upgrades name none."""
    return bool(entry["type"] or entry["subTypes"] or entry["configName"] or entry["display"])


def find_faults(entries, words):
    """entries: the catalogue's entries; words: string id -> its text. One line a fault."""
    faults = []
    dishes = [e for e in entries if e["id"] > 0 and adds_dish(e)]
    for entry in dishes:
        what = "choice %d (%s, %s)" % (entry["id"], entry["strName"], entry["name"])
        if not entry["showsRecipe"]:
            faults.append("%s adds a dish but shows no recipe: no card when it is picked, no page in the "
                          "recipe book" % what)
            continue
        notes = [n for n in entry["notes"] if n >= 0]
        if not any(words.get(n, "").strip() for n in notes):
            faults.append("%s: its recipe page has no note that says how it is made (notes %s)"
                          % (what, ", ".join(str(n) for n in entry["notes"])))
    by_kind = {}
    for entry in dishes:
        by_kind.setdefault(entry["category"], []).append(entry)
    for category, kind in sorted(by_kind.items()):
        shown = [e["name"] for e in kind if e["showsRecipe"]]
        hidden = [e["name"] for e in kind if not e["showsRecipe"]]
        if shown and hidden:
            faults.append("category %d: %s show a recipe, %s of the same kind do not"
                          % (category, ", ".join(shown), ", ".join(hidden)))
    return faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("resources")
    parser.add_argument("--harness", required=True)
    args = parser.parse_args(argv[1:])
    try:
        entries = harness_data(args.harness, args.resources, "catalogue")["entries"]
        ids = sorted({n for e in entries for n in e["notes"] if n >= 0})
        strings = harness_data(args.harness, args.resources, "strings", *[str(n) for n in ids])["strings"]
    except (RuntimeError, ValueError, KeyError) as e:
        print("check_recipes: the harness could not be read: %s" % e, file=sys.stderr)
        return 2
    words = {int(key): value["text"] for key, value in strings.items()}
    faults = find_faults(entries, words)
    for fault in faults:
        print(fault, file=sys.stderr)
    dishes = sum(1 for e in entries if e["id"] > 0 and adds_dish(e))
    print("%d dish choices, %d faults" % (dishes, len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
