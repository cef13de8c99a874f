#!/usr/bin/env python3
"""The card words check (tools/check_card_words.py), read through the game (the harness):

    card_words_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    card_words_test.py --list                    names the cases

"clear" passes when every dish card's words name exactly the parts its sample and its orders
show, and its machines. Each "planted_*" case alters the words of a card in a copy of the
resources (the lettuce sandwich's: a part more named, the ketchup its orders show no longer
named; the dinner rolls': a fourth roll named, the house roll that only a clown's plate holds
beside one of theirs) and passes when the check, run over that copy, fails naming that card and
that part. "phrases"
reads words by hand: where naming phrases overlap, the longest names its part alone.
"clear_sample", in the sanitizer builds in place of "clear", checks one dish card of each
category of the catalogue so (check_card_words.py --sample).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import case_script

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CHECK = os.path.join(ROOT, "tools", "check_card_words.py")
sys.path.insert(0, os.path.join(ROOT, "tools"))

# The card planted in: the lettuce sandwich, whose orders show ketchup.
CARD_ID = 34
CARD_WORDS = "MENU_SANDWICH_LETTUCE_DESC"
# The dinner rolls' card: its How to Make It shows three rolls, one to a plate, as its orders
# ask; a clown's plate may hold one of them beside a house roll.
ROLLS_ID = 72
ROLLS_WORDS = "MENU_STARTER_DINNER_ROLLS_DESC"


def run_check(harness, resources, only=None, more=()):
    command = [sys.executable, CHECK, resources, "--harness", harness] + list(more)
    if only is not None:
        command += ["--only", str(only)]
    result = subprocess.run(command, capture_output=True, text=True, timeout=1200)
    return result.returncode, result.stdout, result.stderr


def plant_words(resources, work, change, words=CARD_WORDS):
    """A copy of the resources whose card of those words reads change(its words)."""
    folder = os.path.join(work, "resources")
    shutil.copytree(os.path.abspath(resources), folder, copy_function=os.symlink)
    path = case_script.own_file(folder, os.path.join("properties", "strings.xml"))
    with open(os.path.join(resources, "properties", "strings.xml"), encoding="latin-1") as f:
        text = f.read()
    pattern = r'(<String id="%s"[^>]*>)([^<]*)' % words
    found = re.search(pattern, text)
    if not found:
        raise case_script.Failure("no %s in the string table" % words)
    text = text[:found.start(2)] + change(found.group(2)) + text[found.end(2):]
    with open(path, "w", encoding="latin-1") as f:
        f.write(text)
    return folder


def with_cheese(words):
    return words + " Add cheese."


def without_ketchup(words):
    if "ketchup" not in words:
        raise case_script.Failure("the card's words %r name no ketchup to drop" % words)
    return words.replace("ketchup", "sauce")


def with_house_roll(words):
    """The dinner rolls' words as they were: a fourth roll named, which the How to Make It does
    not show and only a clown's plate asks beside another roll."""
    if words != "Put cornbread, a kaiser roll or a split-top roll on a plate.":
        raise case_script.Failure("the dinner rolls' card reads %r" % words)
    return "Put cornbread, a kaiser roll, a split-top roll or a house roll on a plate."


# Each plant with the finding it must bring, on the card it is made in.
PLANTS = {
    "planted_extra_part": (with_cheese, "names cheese, which its dish has not", CARD_ID, CARD_WORDS),
    "planted_missing_part": (without_ketchup, "does not name ketchup, which its orders show (Ketchup)", CARD_ID,
                             CARD_WORDS),
    "planted_fourth_roll": (with_house_roll, "names house roll, which its dish has not", ROLLS_ID, ROLLS_WORDS),
}


def clear_case(harness, resources, more=()):
    status, stdout, stderr = run_check(harness, resources, more=more)
    if status != 0:
        raise case_script.Failure("the card words check failed (status %d):\n%s" % (status, stderr))
    print(stdout.strip())


def clear_sample_case(harness, resources):
    """One dish card of each category: the sanitizer builds' harness is several times slower."""
    clear_case(harness, resources, ["--sample"])


def planted_case(name):
    change, wanted, card, words = PLANTS[name]

    def case(harness, resources):
        with tempfile.TemporaryDirectory(prefix="card_words-") as work:
            status, _, stderr = run_check(harness, plant_words(resources, work, change, words), card)
        lines = [line for line in stderr.splitlines()
                 if line.startswith("card %d %s " % (card, words)) and wanted in line]
        if status != 1 or not lines:
            raise case_script.Failure("status %d, expected 1 with card %d's finding %r; stderr:\n%s"
                                      % (status, card, wanted, stderr))
        print(lines[0])
    return case


def phrases_case(harness, resources):
    import check_card_words as C
    cases = [
        # The longest phrase names its part, not the shorter ones inside it.
        ("A baked potato, then cheese, bacon bits or green onions.",
         {"baked potato", "cheese", "bacon bits", "green onions"}),
        ("A chocolate cake on a plate, then under the whip cream.", {"chocolate cake", "plate", "whip cream"}),
        ("A bowl under the potato soup machine, then bacon on top.", {"bowl", "potato soup", "bacon"}),
        # A side named with its size is its box and what fills it.
        ("A snack tray, three chicken nuggets, small fries, then a toy.",
         {"snack tray", "chicken nuggets", "box", "fries", "toy"}),
        # Another form of a part's name, and words that name no part.
        ("Toast a slice of bread, put it on a plate, as many as the order shows.", {"bread", "plate"}),
    ]
    for words, expected in cases:
        got = C.named_parts(words)
        if got != expected:
            raise case_script.Failure("%r names %s, expected %s" % (words, sorted(got), sorted(expected)))


CASES = {"clear": clear_case, "clear_sample": clear_sample_case, "phrases": phrases_case}
CASES.update({name: planted_case(name) for name in PLANTS})


def main(argv):
    return case_script.main(argv, CASES, 2, __doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
