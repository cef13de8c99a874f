#!/usr/bin/env python3
"""The recipe check (tools/check_recipes.py) over the generated resource folder, over a copy
whose dinner rolls' only note has lost its words, and its rules on catalogue entries made by
hand:

    check_recipes_test.py RESOURCES CASE    runs one case (exit 0 when it passes)
    check_recipes_test.py --list            names the cases, one a line

The check reads the catalogue through the game harness that TOLO_GAME_HARNESS names.
"""
import os
import shutil
import subprocess
import sys
import tempfile

import case_script  # beside this script
from case_script import Failure

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
RECIPES = os.path.join(ROOT, "tools", "check_recipes.py")
sys.path.insert(0, os.path.join(ROOT, "tools"))


def run_recipes(folder):
    harness = os.environ.get("TOLO_GAME_HARNESS", "")
    if not harness:
        raise Failure("TOLO_GAME_HARNESS names no game harness to read the catalogue with")
    result = subprocess.run([sys.executable, RECIPES, folder, "--harness", harness], capture_output=True, text=True)
    return result.returncode, result.stderr


def content_case(resources):
    """Every dish choice of the game shows a recipe with words that say how it is made."""
    status, stderr = run_recipes(resources)
    if status != 0:
        raise Failure("status %d over the generated folder:\n%s" % (status, stderr))


def planted_note_case(resources):
    """The dinner rolls' note, the only words of their page, emptied in a copy of the string
    table: the page would show the rolls with nothing said, and the check names the choice."""
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "resources")
        shutil.copytree(os.path.abspath(resources), folder, copy_function=os.symlink)
        path = case_script.own_file(folder, os.path.join("properties", "strings.xml"))
        with open(os.path.join(resources, "properties", "strings.xml"), encoding="utf-8") as f:
            text = f.read()
        start = text.index('<String id="RECIPE_NOTE_ROLL_ON_PLATE">') + len('<String id="RECIPE_NOTE_ROLL_ON_PLATE">')
        end = text.index("</String>", start)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text[:start] + text[end:])
        status, stderr = run_recipes(folder)
    expected = ("choice 72 (MENU_STARTER_DINNER_ROLLS, Dinner Rolls): its recipe page has no note that says how it "
                "is made (notes 1786, -1)")
    if status != 1 or stderr.splitlines() != [expected]:
        raise Failure("status %d, expected 1 with the one line %r; stderr:\n%s" % (status, expected, stderr))


def rules_case(resources):
    """Which choices the check holds to a recipe, on entries made by hand: a dish choice with
    its recipe off is named, and so is its kind when others of it show one; a choice that adds
    no dish (a power-up) needs none; a note id of no words counts as no note."""
    import check_recipes as R

    def entry(id, category, shows, notes=(1, -1), type="Donut", name=None):
        return {"id": id, "category": category, "showsRecipe": shows, "notes": list(notes), "type": type,
                "subTypes": [], "configName": "", "display": None, "strName": "S%d" % id, "name": name or "D%d" % id}

    words = {1: "Put it on a plate.", 2: "  "}
    hidden = ("choice 3 (S3, D3) adds a dish but shows no recipe: no card when it is picked, no page in the "
              "recipe book")
    # (what, entries, the faults expected)
    cases = [
        ("every dish with a recipe and a note", [entry(1, 5, True), entry(2, 5, True, (-1, 1))], []),
        ("one pick's recipe turned off", [entry(1, 5, True), entry(2, 5, True), entry(3, 5, False)],
         [hidden, "category 5: D1, D2 show a recipe, D3 of the same kind do not"]),
        ("a whole kind without recipes", [entry(3, 6, False)], [hidden]),
        ("a power-up", [entry(4, 1, False, (-1, -1), type=None)], []),
        ("the empty choice", [entry(0, 27, False, (-1, -1))], []),
        ("notes without words", [entry(5, 5, True, (2, 9))],
         ["choice 5 (S5, D5): its recipe page has no note that says how it is made (notes 2, 9)"]),
    ]
    for what, entries, expected in cases:
        got = R.find_faults(entries, words)
        if got != expected:
            raise Failure("%s: faults %r, expected %r" % (what, got, expected))


CASES = {"content": content_case, "planted_note_emptied": planted_note_case, "rules": rules_case}


def main(argv):
    return case_script.main(argv, CASES, 1,
                            "usage: %s RESOURCES CASE, CASE one of %s" % (argv[0], ", ".join(CASES)))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
