#!/usr/bin/env python3
"""Plays every lesson with every card the item choice can offer:

    walk_lessons.py HARNESS RESOURCES [--jobs N] [--shard K/N] [--only REGEX] [--work DIR]

The harness lists the runs ("data lesson-runs": each story level with each card offered there
to a player who takes the first card each time and to one who takes the last, the levels on
which the right-click lesson may come with it due, and each expert level), and each run starts
its level and plays its lessons with the lesson walker ("until lessons-walked"), which clicks
what its own table of the steps gives for each where the frame draws it. A run fails naming the level, the card
and the step when what the step names is not drawn, its click is refused or the lessons do not
end in time. The walker reports each step it played (its string, the clicks of it the game
took, what the board drew when its box showed), and the step's words, read from the string
table, are checked against it (lesson_words.py): a step fails when it took more clicks than
its words ask for or moved on after fewer, when the game's own hit test gave a click it took to
another thing than the one its words name, when a click that moved it on is on nothing its
words name or made with a button they do not ask for, when its words name a station, an item, a customer
or an order bubble the board lacks or did not draw when the box showed, or hold a word that
names nothing the walk knows. Before each click the walker samples every drawn part of what
the click's words name (a few points of each picture, where the frame shows it) and asks the
game whether a click there would be taken: a step fails where one part of a thing takes the
click and another refuses it. A stretch of updates in which the lesson refuses something the
board would take with no box on the board fails, and so does a box lying over a machine its
words tell the player to watch ("when the toast is done"). --shard K/N plays every N-th run
from the K-th (1-based). Exit status 1 when a run failed, 2 when the walk cannot start.
"""
import argparse
import concurrent.futures
import html
import json
import os
import re
import subprocess
import sys
import tempfile

import lesson_words

# Steps whose failure is known and being mended elsewhere, with why; a run failing at one of
# them is printed apart and does not fail the walk.
KNOWN_STEPS = {}

# Faults of one kind at one step known and being mended elsewhere: the step's string (its
# variants' suffix left off), a pattern the fault's line matches, and why. Printed apart; the
# step's other faults still fail the walk.
KNOWN_FAULTS = [
    ("TUT_TOAST_FINISH", r"a click on the PlateEntree\w* on the belt, its picture .* was refused \(nothing there takes",
     "a drop on the belt joins by where the item in the hand is, not the pointer: beside the last plate near the "
     "belt's end, a click on the plate's right part puts what the hand holds nowhere; the belt's drop is being made to join "
     "the item under the pointer"),
]

# Updates a level's lessons may take in all: the longest, the toaster's, takes about 6000.
WALK_SCRIPT = "until lessons-walked max 40000\n"


def list_runs(harness, resources):
    result = subprocess.run([harness, "--resources", resources, "data", "lesson-runs"],
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise RuntimeError("data lesson-runs failed (status %d): %s" % (result.returncode, result.stderr.strip()))
    return json.loads(result.stdout)["runs"]


def walk(harness, resources, run, work, slow=0, hand=False):
    folder = os.path.join(work, re.sub(r"[^a-z0-9]+", "-", run["name"].lower()).strip("-"))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "walk.txt"), "w") as f:
        if hand:
            f.write(WALK_SCRIPT.replace("lessons-walked", "lessons-walked hand %d" % max(1, slow)))
        else:
            f.write(WALK_SCRIPT.replace("lessons-walked", "lessons-walked slow %d" % slow) if slow else WALK_SCRIPT)
    try:
        result = subprocess.run([harness, "--resources", resources, "--script", "walk.txt"] + run["args"],
                                cwd=folder, capture_output=True, text=True, timeout=300)
    except subprocess.TimeoutExpired:
        return run, False, "the harness did not end within 300 s"
    text = (result.stdout + result.stderr).strip()
    return run, result.returncode == 0, text


def on_board(target, shown):
    """Whether what a phrase names is on the board the box showed over, and drawn: None when
    it is, else why not."""
    kind = target[0]
    if kind == "station":
        classes, made = target[1], target[2]
        stations = [s for s in shown["stations"] if s["kind"] in classes
                    and (made is None or any(made in m for m in s["makes"]))]
        if not stations:
            return "the board has none"
        return None if any(s["seen"] for s in stations) else "not drawn"
    if kind in ("customer", "bubble"):
        key = "customer" if kind == "customer" else "order"
        if not shown["seats"]:
            return "no customer is seated"
        # One walking in or on his way out is not yet, or no longer, the one the words tell of.
        seated = [seat for seat in shown["seats"] if not seat.get("arriving") and not seat.get("leaving")]
        return None if any(seat[key] for seat in seated) else "not drawn, or not seated"
    pieces = target[1]
    drawn = list(shown["items"])
    for seat in shown["seats"]:
        if seat["order"]:
            drawn += seat["wants"]
    return None if any(p in name for p in pieces for name in drawn) else "neither on the board nor ordered"


def holds(pieces, names):
    return any(p in name for p in pieces for name in names)


def where_things_are(words, shown, when="when its box showed"):
    """What the words say lies somewhere ("the plate on the work table") or is in the hand
    ("put the plate on it") and the board does not, or that a machine is at work ("while it
    fries") where none is: why, per phrase."""
    faults = []
    for item, target, place, station in lesson_words.placed(words):
        if station[1] == ("FrittoTron", "ConveyorBelt"):
            there = holds(target[1], shown.get("belt", []))
        else:
            there = any(holds(target[1], s.get("holds", [])) for s in shown["stations"]
                        if s["kind"] in station[1] and (station[2] is None or any(station[2] in m for m in s["makes"])))
        if not there:
            faults.append("names the %s on or in the %s, which holds none %s" % (item, place, when))
    for item, target in lesson_words.held(words):
        if not holds(target[1], shown.get("hand", [])):
            faults.append("tells to put the %s, which is not in the hand %s" % (item, when))
    for phrase in lesson_words.at_work(words):
        if not any(s.get("at_work") for s in shown["stations"]):
            faults.append("says \"%s\" where no machine is at work %s" % (phrase, when))
    return faults


def mouse_pictures(resources):
    """The lesson boxes that draw the right mouse button (an rx place for it) while their
    words ask no right click, and those that ask one and draw none: one line each."""
    with open(os.path.join(resources, "properties", "strings.xml"), encoding="latin-1") as f:
        table = f.read()
    faults = []
    for m in re.finditer(r'<String id="(TUT_[^"]+)"([^>]*)>([^<]*)</String>', table):
        name, attributes, words = m.group(1), m.group(2), html.unescape(m.group(3))
        if 'width="' not in attributes:
            continue  # not a lesson box
        drawn = re.search(r'\brx="(-?\d+)"', attributes) is not None and \
            int(re.search(r'\brx="(-?\d+)"', attributes).group(1)) != 0
        asked = "right" in lesson_words.buttons(words)
        if drawn and not asked:
            faults.append("%s draws the right mouse button while its words ask no right click: \"%s\"" % (name, words))
        elif asked and not drawn:
            faults.append("%s asks a right click and draws no mouse button: \"%s\"" % (name, words))
    return faults


def out_of_order(step, words):
    """Where the game took the step's clicks on other things than its words name in that
    order ("click the toaster, then a plate" while the toaster gave nothing back and the click
    after it had to fetch the finished slice): one line per click. Only a step whose every
    click the walk aimed at a place and whose words ask as many is read so."""
    sequence = lesson_words.click_sequence(words)
    hits = step.get("hits", [])
    if not sequence or len(sequence) != step["clicks"] or len(hits) != step["clicks"]:
        return []
    faults = []
    for n, (want, hit) in enumerate(zip(sequence, hits), 1):
        if want is None:
            continue
        if want == "serve":
            if not (hit["right"] or hit["aim"].endswith(":order")):
                faults.append("its click %d was on %s where its words say to serve" % (n, part_name(hit["aim"])))
            continue
        target = want[1]
        if target[0] == "item":
            took = any(p in name for p in target[1] for name in hit.get("item", []))
        else:
            took = named(hit, step["shown"], [target])
        if not took:
            faults.append("its click %d was on %s where its words name the %s there"
                          % (n, hit["on"], want[0]))
    return faults


def part_name(part):
    """A drawn part as the walker names it ("seat:1:order", "station:trash"), in words."""
    m = re.match(r"seat:(\d+):(order|customer)$", part)
    if m:
        return "the %s of seat %s" % ("order bubble" if m.group(2) == "order" else "customer", m.group(1))
    if part.startswith("station:"):
        return "the " + part[len("station:"):]
    return part


def named(hit, shown, named_things):
    """Whether the words' things hold the one a click the walk made was on: the station, the
    customer or the order bubble its aim names, or the item it took from a station."""
    aim = hit["aim"]
    m = re.match(r"seat:\d+:(order|customer)$", aim)
    if m:
        return ("bubble",) in named_things if m.group(1) == "order" else ("customer",) in named_things
    station = next((s for s in shown["stations"] if "station:" + s["id"].lower() == aim), None)
    for thing in named_things:
        if thing[0] == "station" and station is not None and station["kind"] in thing[1] and \
                (thing[2] is None or any(thing[2] in made for made in station["makes"])):
            return True
    # A click on an item the station holds ("the Cola in the colamachine", "the Steak on the
    # belt") is one on that item, which the words may name in its place.
    item = re.match(r"the (\w+) (?:on|in) the ", hit["on"])
    return item is not None and any(thing[0] == "item" for thing in named_things)


def unnamed_clicks(step, words):
    """The clicks the game took in the step that are not ones its words ask: on a thing they
    do not name, or with a button they do not ask for."""
    faults = []
    named_things = [target for _, target in lesson_words.things(words)[0]]
    buttons = lesson_words.buttons(words)
    # "Serve ..." leaves the place to the player: the order bubble, or a right click on what
    # is served.
    serve = re.search(r"(?<!to )\bserve\b", words.lower()) is not None
    for hit in step.get("hits", []):
        button = "right" if hit["right"] else "left"
        click = "%s click on %s" % (button, part_name(hit["aim"]))
        at = "at (%d, %d)" % (hit["at"][0], hit["at"][1])
        if buttons and button not in buttons:
            faults.append("its %s moved it on where its words ask a %s click (%s)"
                          % (click, " or ".join(sorted(buttons)), at))
        elif named_things and not named(hit, step["shown"], named_things) and \
                not (serve and (hit["right"] or hit["aim"].endswith(":order"))):
            faults.append("its %s moved it on, which is on nothing its words name (%s)" % (click, at))
    # A right click where the pointer is ("Right-click: the plate goes to the customer") aims at
    # no place, and its button is all the words tell.
    for taken in step.get("taken", []):
        if taken == "right: a right click" and buttons and "right" not in buttons:
            faults.append("its right click moved it on where its words ask a left click")
    return faults


# The stations that work on what is put in them: words may tell the player to watch one.
MACHINES = ("FillingStation", "Oven", "BoilingPot", "Toaster")


def station_named(station, target):
    return target[0] == "station" and station["kind"] in target[1] and \
        (target[2] is None or any(target[2] in made for made in station["makes"]))


def watched_stations(words, shown):
    """The machines on the board the box showed over that its words tell the player to watch
    ("when the toast is done": the machine holding the bread; "when it is done": the machine
    the sentence names, else the one at work), each (phrase, station)."""
    out = []
    machines = [s for s in shown["stations"] if s["kind"] in MACHINES and (s.get("holds") or s.get("at_work"))]
    for phrase, target, sentence in lesson_words.watched(words):
        if target is None:
            named = [t for _, t in lesson_words.things(sentence)[0] if t[0] == "station"]
            found = [s for s in machines if any(station_named(s, t) for t in named)] or \
                [s for s in machines if s.get("at_work")]
        elif target[0] == "station":
            found = [s for s in machines if station_named(s, target)]
        else:
            found = [s for s in machines if holds(target[1], s.get("holds", []))]
        out.extend((phrase, station) for station in found)
    return out


def part_faults(step, words):
    """Where the game took a click on one drawn part of what the step's words name and refused
    one on another part of it (the fryer's body while the fries in its basket take the click),
    and where a click the walk made was judged otherwise than its sampling said: one line each."""
    faults = []
    for refused in step.get("refused", []):
        faults.append("a %s on %s, its picture %s at (%d, %d), was refused (%s; the game's hit test found %s) "
                      "while one on another part of it was taken"
                      % ("right click" if refused["right"] else "click", refused["thing"], refused["picture"],
                         refused["at"][0], refused["at"][1], refused["why"], part_name(refused["hit"])))
    for mismatch in step.get("mismatch", []):
        faults.append("the walk's %s on %s at (%d, %d) %s" % ("right click" if mismatch["right"] else "click",
                                                             mismatch["on"], mismatch["at"][0], mismatch["at"][1],
                                                             mismatch["what"]))
    return faults


def cover_faults(step, words):
    """Where the step's box, when it showed, lay over a machine its words tell the player to
    watch: one line each."""
    covers = step.get("covers") or {}
    covered = covers.get("stations", {})
    faults = []
    for phrase, station in watched_stations(words, step["shown"]):
        if covered.get(station["id"], 0) > 0:
            faults.append("its box %s covers %d pixels of the %s the words tell the player to watch (\"%s\")"
                          % (tuple(covers["box"]), covered[station["id"]], station["id"], phrase))
    return faults


def gap_faults(text):
    """The stretches in which the lesson refused what the board would take while no box was on
    the board: one line each."""
    faults = []
    for line in text.splitlines():
        if not line.startswith("lesson-gap: "):
            continue
        gap = json.loads(line[len("lesson-gap: "):])
        where = "after the box %s" % gap["after"] if gap["after"] else "before the first box"
        held = " (its step's box %s held back)" % gap["held"] if gap["held"] else ""
        faults.append("%s, for %d updates in state %d no box was shown%s while the lesson refused %s"
                      % (where, gap["updates"], gap["state"], held, gap["refused"]))
    return faults


def known_fault(name, fault):
    """Why the fault of the step (by its string's name) is known, or None."""
    base = re.sub(r"_alt\d+$", "", name)
    return next((why for step, pattern, why in KNOWN_FAULTS if step == base and re.search(pattern, fault)), None)


def check_steps(text, strings):
    """The faults of the steps the walker reported, as lines naming the step, and those of the
    steps KNOWN_STEPS names apart (and the faults KNOWN_FAULTS names, with why)."""
    faults, known = [], []
    for line in text.splitlines():
        if not line.startswith("lesson-step: "):
            continue
        step = json.loads(line[len("lesson-step: "):])
        where = "step %d (%s)" % (step["step"], step["name"])
        base = re.sub(r"_alt\d+$", "", step["name"])
        out = known if base in KNOWN_STEPS else faults
        words = strings.get(step["name"])
        if words is None:
            out.append("%s: the string table has no such string" % where)
            continue
        asked = lesson_words.asked_clicks(words)
        if asked is not None and step["clicks"] > asked:
            out.append("%s took %d clicks where its words ask %d: \"%s\" (taken: %s)"
                          % (where, step["clicks"], asked, words, "; ".join(step.get("taken", []))))
        elif asked is not None and step["clicks"] < asked:
            # Something other than the clicks its words name moved it on.
            out.append("%s moved on after %d clicks where its words ask %d: \"%s\" (taken: %s)"
                          % (where, step["clicks"], asked, words, "; ".join(step.get("taken", []))))
        for word in lesson_words.unknown_words(words):
            out.append("%s: the word \"%s\" names nothing the walk knows: \"%s\"" % (where, word, words))
        # Each click lands where the game's own hit test puts it: a step whose words send the
        # player to one thing must not be moved on by a click the game gave to another.
        for hit in step.get("hits", []):
            if hit["hit"] != hit["aim"]:
                out.append("%s: its click on %s at (%d, %d), which its words name, was taken by %s: \"%s\""
                           % (where, part_name(hit["aim"]), hit["at"][0], hit["at"][1], part_name(hit["hit"]), words))
        if step["shown"] is None:
            out.append("%s: its box never showed" % where)
            continue
        out.extend("%s: %s: \"%s\"" % (where, fault, words) for fault in unnamed_clicks(step, words))
        out.extend("%s: %s: \"%s\"" % (where, fault, words) for fault in part_faults(step, words))
        out.extend("%s: %s: \"%s\"" % (where, fault, words) for fault in cover_faults(step, words))
        out.extend("%s %s: \"%s\"" % (where, fault, words) for fault in where_things_are(words, step["shown"]))
        # The board the player came to the step's first click on: after a slower player's
        # wait, with what he took into the hand first.
        acted = step.get("acted")
        if acted:
            when = "when the player came to it" + (" holding %s he took first" % " and ".join(step["taken_first"])
                                                 if step.get("taken_first") else "")
            out.extend("%s %s: \"%s\"" % (where, fault, words) for fault in where_things_are(words, acted, when)
                       if fault not in where_things_are(words, step["shown"], when))
        out.extend("%s: %s: \"%s\"" % (where, fault, words) for fault in out_of_order(step, words))
        for phrase, target in lesson_words.things(words)[0]:
            why = on_board(target, step["shown"])
            if why:
                out.append("%s names the %s: %s when its box showed: \"%s\"" % (where, phrase, why, words))
            elif acted and on_board(target, acted):
                out.append("%s names the %s: %s %s: \"%s\"" % (where, phrase, on_board(target, acted), when, words))
    for fault in list(faults):
        name = re.search(r"\((TUT_\w+)\)", fault)
        why = known_fault(name.group(1), fault) if name else None
        if why:
            faults.remove(fault)
            known.append("%s (%s)" % (fault, why))
    return faults, known


def seen_items(boards):
    """Every item type name the boards drew or a seated customer ordered."""
    names = set()
    for board in boards:
        names.update(board["items"])
        for seat in board["seats"]:
            names.update(seat["wants"])
    return names


def check_dialogs(text, strings):
    """The lesson dialogs that name an item the run's lessons never showed nor had ordered
    ("one cup or box" to a player whose machine is the fryer): one line each."""
    boards = []
    dialogs = []
    for line in text.splitlines():
        if line.startswith("lesson-step: "):
            step = json.loads(line[len("lesson-step: "):])
            boards += [board for board in (step.get("shown"), step.get("acted")) if board]
        elif line.startswith("lesson-dialog: "):
            dialogs.append(json.loads(line[len("lesson-dialog: "):]))
    seen = seen_items(boards)
    faults = []
    for dialog in dialogs:
        words = strings.get(dialog["name"], "")
        for phrase, target in lesson_words.things(words)[0]:
            if target[0] == "item" and not any(p in name for p in target[1] for name in seen):
                faults.append("the dialog %s names the %s, which the lessons of %s neither showed nor had "
                              "ordered: \"%s\"" % (dialog["name"], phrase, dialog["where"], words))
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("harness")
    parser.add_argument("resources")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--shard", default="1/1")
    parser.add_argument("--only", help="plays only the runs whose name matches")
    parser.add_argument("--work", help="folder for the runs' files (default: a temporary one)")
    parser.add_argument("--slow", type=int, default=0,
                        help="updates to let pass before each step's first click, as a slower player does")
    parser.add_argument("--hand", action="store_true",
                        help="that slower player first takes a plate (or the lesson's item) into his empty hand "
                             "where the lesson lets him, and each step is checked from there")
    options = parser.parse_args()
    # Each run plays in a folder of its own.
    options.harness = os.path.abspath(options.harness)
    options.resources = os.path.abspath(options.resources)
    try:
        shard, shards = (int(n) for n in options.shard.split("/"))
        if not 1 <= shard <= shards:
            raise ValueError
    except ValueError:
        print("walk_lessons: --shard takes K/N with 1 <= K <= N", file=sys.stderr)
        return 2
    try:
        runs = list_runs(options.harness, options.resources)
    except (RuntimeError, ValueError, KeyError, subprocess.TimeoutExpired) as e:
        print("walk_lessons: %s" % e, file=sys.stderr)
        return 2
    runs = runs[shard - 1::shards]
    if options.only:
        runs = [r for r in runs if re.search(options.only, r["name"])]
    if not runs:
        print("walk_lessons: no run to play", file=sys.stderr)
        return 2

    try:
        strings = lesson_words.read_strings(options.resources)
    except OSError as e:
        print("walk_lessons: %s" % e, file=sys.stderr)
        return 2
    work = options.work or tempfile.mkdtemp(prefix="walk-lessons-")
    failed = []
    for fault in mouse_pictures(options.resources):
        failed.append(fault)
        print("FAILED %s" % fault)
    known = []
    steps = 0
    with_lessons = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        def play(run):
            return walk(options.harness, options.resources, run, work, options.slow, options.hand)
        for run, ok, text in pool.map(play, runs):
            played = re.search(r": (\d+) steps played", text)
            if played:
                steps += int(played.group(1))
                with_lessons += int(played.group(1)) > 0
            faults, known_faults = check_steps(text, strings)
            faults += check_dialogs(text, strings)
            faults += gap_faults(text)
            for fault in known_faults:
                step = re.search(r"\((TUT_[A-Z_]+?)(?:_alt\d+)?\)", fault).group(1)
                print("known: %s: %s%s" % (run["name"], fault, " (%s)" % KNOWN_STEPS[step] if step in KNOWN_STEPS else ""))
            step = re.search(r"\(state \d+, ([A-Z_]+?)(?:_alt\d+)?\)", text)
            if not ok and step and step.group(1) in KNOWN_STEPS:
                known.append(run)
                print("known: %s: %s (%s)" % (run["name"], step.group(1), KNOWN_STEPS[step.group(1)]))
            elif not ok:
                failed.append(run)
                print("FAILED %s (%s):\n  %s" % (run["name"], " ".join(run["args"]), text.replace("\n", "\n  ")))
            elif faults:
                failed.append(run)
                print("FAILED %s (%s):\n  %s" % (run["name"], " ".join(run["args"]), "\n  ".join(faults)))
    print("walk_lessons: %d runs (levels x cards), %d with lessons, %d lesson steps played; %d known, %d failed"
          % (len(runs), with_lessons, steps, len(known), len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
