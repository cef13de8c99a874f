#!/usr/bin/env python3
"""The item cards name a size only where the player can tell it from another, read through the
game (the harness):

    size_words_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    size_words_test.py --list                    names the cases

A card's name or description that says "small" or "large" (a large cup, small fries, Large
Cola) must stand where the player's menu at that point, or a card offered beside it, holds
both sizes of that kind: cups (the sodas, shakes and floats), fryer boxes, sundae dishes or
plates. The kind of a size word is read from the words after it; a size word the check cannot
place is a finding too. The sizes a menu holds are read from the type names of its items
(SmallCola, LargeSideCont, PlateEntreeBig, ...), not from the game's own rule.

The offers are read over the whole story for a player who takes the first card before every
level and for one who takes the last (the harness's `data offers`, the offer the item choice
shows, with the menu there); a few levels' intros are then shown through the game and their
cards, as the buttons write them, must be the offer's cards, and pass the rule too.

"clear" passes when nothing is found; each "planted_*" case puts old words back in a copy of
the resources (the sized names and descriptions where one size is on the menu, and "on a small
plate" where the game has one plate) and passes when the check finds them, on the intro too.
"""
import json
import os
import re
import shutil
import sys
import tempfile

import case_script

# The kinds of things that come in sizes, by the words that may follow a size word.
KIND_WORDS = {
    "cup": ("cup", "cups", "cola", "orange", "lemon-lime", "soda", "sodas", "drink", "drinks", "shake", "shakes",
            "milkshake", "milkshakes", "float", "floats"),
    "box": ("box", "boxes", "fries", "onion", "curly", "side", "sides"),
    "sundae dish": ("sundae", "sundaes", "dish", "dishes"),
    "plate": ("plate", "plates"),
}
# A size word names a flavour first at times ("Large Vanilla Sundae", "Small Vanilla Cola Float").
FLAVOURS = ("vanilla", "chocolate", "strawberry")
# The kind and size of a type by its name.
TYPE_SIZES = [
    (re.compile(r"(Small|Large)(Cola|OrangeSoda|LemonLimeSoda|DrinkCont|\w*Shake\w*|\w*ColaFloat)$"), "cup"),
    (re.compile(r"(Small|Large)(Fries|OnionRings|CurlyFries|SideCont)$"), "box"),
    (re.compile(r"(Small|Large)(\w*Sundae|SundaeCont)$"), "sundae dish"),
]
PLATES = {"PlateEntree": "small", "PlateEntreeSmall": "small", "PlateSide": "small", "PlateEntreeBig": "large"}
# Levels whose intro is shown through the game, for the player who takes the first card: the
# first sodas and fries, the grilled meats on their plate, the milkshakes before the small cups
# and the float after them.
INTRO_LEVELS = (2, 3, 41, 77)
INTRO_SCRIPT = """until screen mainMenu max 3000
set profile.playLevel {index}
show intro
until screen beginLevel max 1000
until transition false max 500
until updates 5
dump intro.json
"""


def sizes_of(types):
    """{kind: set of sizes} of the type names."""
    found = {}
    for name in types:
        if not isinstance(name, str):  # a type without a name is of no kind here
            continue
        if name in PLATES:
            found.setdefault("plate", set()).add(PLATES[name])
        for pattern, kind in TYPE_SIZES:
            match = pattern.match(name)
            if match:
                found.setdefault(kind, set()).add(match.group(1).lower())
    return found


def size_words(text):
    """Each (size word, kind or None, the words) in the text."""
    words = re.findall(r"[a-z][a-z'-]*", text.lower())
    last = None
    for i, word in enumerate(words):
        if word not in ("small", "large"):
            continue
        after = words[i + 1:i + 4]
        while after and after[0] in FLAVOURS:
            after = after[1:]
        kind = None
        if after and after[0] in ("one", "ones"):  # "a small cup, not a large one"
            kind = last
        for candidate, nouns in KIND_WORDS.items():
            if after and after[0] in nouns:
                kind = candidate
                break
        last = kind
        yield word, kind, " ".join(words[i:i + 3])


def check_cards(where, cards, sizes):
    findings = []
    for card in cards:
        for field in ("name", "desc"):
            for word, kind, said in size_words(card[field]):
                if kind is None:
                    findings.append("%s: card %s says \"%s\", a size of nothing the check knows"
                                    % (where, card["name"], said))
                elif len(sizes.get(kind, ())) < 2:
                    findings.append("%s: card %s says \"%s\" (\"%s\") with only %s %s on the menu"
                                    % (where, card["name"], said, card[field],
                                       " and ".join(sorted(sizes.get(kind, ()))) or "no", kind))
    return findings


def check(game):
    findings = []
    routes = {}
    for take in ("first", "last"):
        _, out = game.run("offers-" + take, ["data", "offers", "--take", take])
        routes[take] = json.loads(out)["levels"]
        for level in routes[take]:
            if not level["cards"]:
                continue
            sizes = sizes_of(level["menu"] + [t for card in level["cards"] for t in card["types"]])
            findings += check_cards("level %d (taking the %s card)" % (level["level"], take), level["cards"], sizes)
    route = routes["first"]
    for number in INTRO_LEVELS:
        level = route[number - 1]
        picks = "/".join(str(earlier["picked"]) for earlier in route[:number - 1])
        # The level is the player's newest, which asks for its item first.
        player = "max=%d,picks=%s,tutorial=done" % (number - 1, picks)
        folder, _ = game.run("intro-%d" % number, ["--player", player], INTRO_SCRIPT.format(index=number - 1))
        with open(os.path.join(folder, "intro.json"), encoding="utf-8") as f:
            cards = (json.load(f).get("intro") or {}).get("cards", [])
        shown = [(c["id"], c["name"], c["desc"]) for c in cards]
        offered = [(c["id"], c["name"], c["desc"]) for c in level["cards"]]
        if shown != offered:
            findings.append("intro of level %d: the cards read %s, the offer %s" % (number, shown, offered))
        sizes = sizes_of(level["menu"] + [t for card in level["cards"] for t in card["types"]])
        findings += check_cards("intro of level %d" % number, cards, sizes)
    return findings


# ---- planted faults, each in a copy of the resources

def rewrite_strings(root, change):
    path = os.path.join(root, "properties", "strings.xml")
    with open(path, encoding="latin-1") as f:
        text = f.read()
    texts = dict(re.findall(r'<String id="(\w+)"[^>]*>([^<]*)</String>', text))
    changed = change(texts)
    for name, words in changed.items():
        text, count = re.subn(r'(<String id="%s"[^>]*>)[^<]*' % name, lambda m: m.group(1) + words, text)
        assert count == 1, "no %s in the string table" % name
    with open(path, "w", encoding="latin-1") as f:
        f.write(text)


def plant_sized_words(root):
    """The one-size cards' words back to the sized ones: Large Cola, a large cup, ..."""
    def change(texts):
        old = {}
        for name in texts:
            match = re.fullmatch(r"MENU_(SODA|SIDE|SUNDAE)_LARGE_(\w+?)(_DESC)?", name)
            if match and "MENU_%s_%s%s" % (match.group(1), match.group(2), match.group(3) or "") in texts:
                old["MENU_%s_%s%s" % (match.group(1), match.group(2), match.group(3) or "")] = texts[name]
        old["MENU_SHAKE_MILKSHAKES_ONE_CUP_DESC"] = texts["MENU_SHAKE_MILKSHAKES_DESC"]
        old["MENU_SHAKE_VANILLA_COLA_FLOAT_ONE_CUP_DESC"] = texts["MENU_SHAKE_LARGE_VANILLA_COLA_FLOAT_DESC"]
        assert len(old) == 20, "the one-size strings are not all there: %s" % sorted(old)
        return old
    rewrite_strings(root, change)


def plant_small_plate(root):
    """The descriptions' plates back to "a small plate", where the game has one plate."""
    rewrite_strings(root, lambda texts: {name: text.replace(" on a plate", " on a small plate")
                                         for name, text in texts.items()
                                         if name.startswith("MENU_") and " on a plate" in text})


# Each plant with the words its findings must hold, from the offers and from an intro.
CASES = {"clear": (None, None),
         "planted_sized_words": (plant_sized_words, ("card Large Cola says \"large cola\"",
                                                     "intro of level 2: card Large Cola")),
         "planted_small_plate": (plant_small_plate, ("\"small plate\"", "intro of level 3"))}


def run(harness, resources, case):
    plant, wanted = CASES[case]
    with tempfile.TemporaryDirectory(prefix="size_words-") as work:
        if plant is not None:
            copy = os.path.join(work, "resources")
            shutil.copytree(resources, copy)
            plant(copy)
            resources = copy
        findings = check(case_script.Game(os.path.abspath(harness), os.path.abspath(resources), work))
    for line in findings:
        print(line)
    if plant is None:
        if findings:
            raise case_script.Failure("%d findings, see above" % len(findings))
        return
    missing = [w for w in wanted if not any(w in line for line in findings)]
    if missing:
        raise case_script.Failure("the planted words were not found: %s" % missing)
    print("planted words found")


def main(argv):
    return case_script.main(argv, {name: name for name in CASES}, 2, __doc__,
                            lambda case, args: run(*args, case))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
