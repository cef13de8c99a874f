#!/usr/bin/env python3
"""Plays every story and expert level to its end served as a player serves it:

    serve_levels.py HARNESS RESOURCES [--jobs N] [--shard K/N] [--only REGEX] [--work DIR]
                    [--plant no-belt:TYPE | on-belt:TYPE | goal:S-I | patience:S-I | extra-kind:S-I:DISH]
                    [--fault swapped-oven-clicks | robot-counts-twice:TYPE] [--cards N] [--pace SEEDS]

Each run starts its level for a player who has taken one card of each item choice before every
level up to it (the harness's seeded picks, choices=N; --cards plays the first-card and the
last-card player), and the harness's player (--autoserve player) takes every item from the belt and the
machines, puts things together and into machines and hands them over; nothing is conjured,
and the shelves' plates, cups and bowls are taken and their red buttons pressed, as by a player
the lessons told of them (the cooking robot brings only what no shelf holds). A run
fails naming the level when a customer was lost waiting for something the belt never brought
while he sat (and the kitchen did not hold), or when the level ends without its money goal.
--cards N plays instead the story's levels 1 to N twice, for a new player who took the first
card the item choice offered before every level up to the one played and for one who took the
last ("--player firstCards=" and "lastCards="), each run named with its card.
--pace SEEDS plays each run with the paced player instead (--autoserve paced), a new player who
clicks at a person's pace on the game's clock: it reads the order bubbles and what the kitchen
shows, presses and releases the mouse at the drawn pixels of what it takes and where it puts it,
and learns joins and machines from what is refused; once for each seed from 1 to SEEDS (--seed:
the game's random numbers and the player's choices), each run named with its seed. A lost
customer's finding then says what the belt, the work table and the hand held as he left; and a
paced run also fails on a click that went elsewhere than what was drawn on top under the
pointer, a part the belt brought only after the customer who lacked it had left, the belt full
for more than CLOG_SECONDS of what no waiting order uses while one lacks something, and an item
the robot brought that no customer seated, walking off or still to come orders.
--shard K/N plays every N-th level (run) from the K-th (1-based). Findings known and not yet mended are
listed in KNOWN, with why, and printed apart.

--plant makes one fault in a copy of the resources and plays through the game: "no-belt:TYPE"
takes the belt's flag off the item type in levels/Coords.xml (the robot never brings it),
"on-belt:TYPE" puts it on a part that comes only with what it is drawn with (a raw muffin's top):
the robot brings it alone too, one more kind than any order can use, crowding the belt,
"goal:S-I" raises the money goal of level I (0-based) of story S (0 the story, 1 the expert
story) out of reach in its level list, "patience:S-I" cuts the customers' patience on that level
to a tenth (its PatienceMult and MinPatience), "extra-kind:S-I:DISH" has every customer of that
level order the dish (as the order file writes it) besides his order, one more kind of item for
the belt to bring. The run then succeeds only when the check finds the
planted fault, by the element it names, and fails otherwise. --fault plants one of the harness's
faults in the game's code instead (game_harness --fault): the run then succeeds only when a finding
names it ("swapped-oven-clicks": a click on one oven went to the other; "robot-counts-twice:TYPE":
the robot brought the type for no order, or too late, or the belt clogged; "robot-brings-junk:TYPE":
the belt clogged).
Exit status 1 when a level failed, 2 when the runs cannot start.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Findings known and not yet mended, with why, by level (None: any level) and the start of the
# finding's words; a level whose findings are all known is printed apart and does not fail the run.
TRASH_RIM = ("a drop at the top of the trash can's picture seen going to the belt, not yet explained: the game's "
             "hit test finds the trash can drawn there, and the belt may gain a like item from the robot in the "
             "same update")
KNOWN = {
    None: {
        "a click went astray: a click on TrashCan trash": TRASH_RIM,
    },
}
# The harness's faults planted in code (its --fault), with the words of the finding each must give.
FAULTS = {
    "swapped-oven-clicks": r"a click went astray: a click on Oven \w+ .*went to Oven",
    "robot-counts-twice": r"the robot brought %(type)s at|the belt brought %(type)s only after|the belt stood full",
    "robot-brings-junk": r"the belt stood full",
}
# The paced player's belt: full this long of what no waiting order uses while one lacks something
# is a finding (docs/testing.md).
CLOG_SECONDS = 10
LEVELS_PER_STORY = 120
LEVEL_LISTS = ("Game.xml", "GameExp.xml")
SCRIPT = "until screen endLevel max 60000\n"
# The updates of a second, for the findings' words.
UPDATES_PER_SECOND = 100


def level_name(story, index, card=None, seed=None):
    return "%s level %d%s%s" % ("expert" if story else "story", index + 1, ", %s card" % card if card else "",
                                ", seed %d" % seed if seed else "")


def play(harness, resources, story, index, work, card=None, seed=None, faults=()):
    folder = os.path.join(work, "%d-%d%s%s" % (story, index, "-" + card if card else "", "-%d" % seed if seed else ""))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "end.txt"), "w") as f:
        f.write(SCRIPT)
    args = [harness, "--resources", resources, "--appdata", folder, "--script", "end.txt", "--dump", "end.json",
            "--level", str(index), "--player",
            "story=%d,max=%d,tutorial=done,%s=%d" % (story, index, "%sCards" % card if card else "choices", index + 1),
            "--autoserve", "paced" if seed else "player", "--no-draw"] + (["--seed", str(seed)] if seed else [])
    for fault in faults:
        args += ["--fault", fault]
    try:
        result = subprocess.run(args, cwd=folder, capture_output=True, text=True, timeout=300)
    except subprocess.TimeoutExpired:
        return ["the harness did not end within 300 s"]
    except OSError as e:
        return ["the harness could not start: %s" % e]
    if result.returncode != 0:
        return ["the harness failed (status %d): %s" % (result.returncode, (result.stdout + result.stderr).strip())]
    with open(os.path.join(folder, "end.json")) as f:
        dump = json.load(f)
    shutil.rmtree(folder, ignore_errors=True)
    return findings(dump, paced=seed is not None)


def seconds(ticks):
    return ticks / UPDATES_PER_SECOND


def findings(dump, paced=False):
    found = []
    serve = dump.get("serve") or {}
    if paced:
        found += paced_findings(serve)
    for lost in serve.get("lost", []):
        never = [n["type"] for n in lost["lacking"] if n["beltBrought"] == 0]
        if never:
            found.append("the customer at seat %d was lost after %.1f s waiting for %s, which the belt never brought%s"
                         % (lost["seat"] + 1, (lost["leftTick"] - lost["satTick"]) / UPDATES_PER_SECOND,
                            " and ".join(never), " (%s)" % lost["kitchen"] if lost.get("kitchen") else ""))
    end = dump.get("end")
    if not end:
        found.append("the level did not end")
    elif not end.get("won"):
        found.append("the level ended without its money goal")
    return found


def paced_findings(serve):
    """What the paced player met: clicks that went elsewhere than what was drawn under the pointer,
    and how the belt served: a part brought only after the customer who lacked it had left, the
    belt full of what no waiting order uses, and what the robot brought for no order at all."""
    found = ["a click went astray: %s" % text for text in serve.get("misroutedClicks", [])]
    for late in serve.get("lateParts", []):
        found.append("the belt brought %s only after the customer at seat %d who lacked it had left (he left at "
                     "%.1f s, it came at %.1f s)" % (late["type"], late["seat"] + 1, seconds(late["leftTick"]),
                                                     seconds(late["tick"])))
    for clog in serve.get("clogs", []):
        if seconds(clog["endTick"] - clog["startTick"]) > CLOG_SECONDS:
            found.append("the belt stood full for %.1f s from %.1f s of what no waiting order uses (%s) while they "
                         "lacked %s" % (seconds(clog["endTick"] - clog["startTick"]), seconds(clog["startTick"]),
                                        clog["belt"], clog["lacking"]))
    for made in serve.get("robotMadeForNobody", []):
        tick, _, rest = made.partition(" ")
        kind, _, belt = rest.partition("; ")
        found.append("the robot brought %s at %.1f s that no order of a customer seated, walking off or still to come "
                     "uses (%s)" % (kind, seconds(int(tick)), belt))
    return found


def rewrite_level_tag(copy, story, index, change):
    """Rewrites the opening tag of level index (0-based) of story's level list in the copy."""
    path = os.path.join(copy, "levels", LEVEL_LISTS[story])
    with open(path) as f:
        text = f.read()
    level = list(re.finditer(r"<Level Mode=\"Adventure\"[^>]*>", text))[index]
    with open(path, "w") as f:
        f.write(text[:level.start()] + change(level.group(0)) + text[level.end():])


def plant(resources, rule, work):
    """A copy of the resources with the fault in it, the one level to play (None: as chosen),
    and a pattern of the words its finding must hold."""
    copy = os.path.join(work, "planted-resources")
    shutil.copytree(resources, copy, symlinks=True)
    kind, _, what = rule.partition(":")
    if kind == "no-belt":
        path = os.path.join(copy, "levels", "Coords.xml")
        with open(path) as f:
            text = f.read()
        planted, count = re.subn(r'(<Item type="%s")' % re.escape(what), r'\1 conveyor="false"', text)
        if count != 1:
            raise ValueError("levels/Coords.xml has no item %s" % what)
        with open(path, "w") as f:
            f.write(planted)
        return copy, None, r"waiting for (\w+ and )*%s\b" % re.escape(what)
    if kind == "on-belt":
        # A part that comes only with what it is drawn with rides the belt alone as well: one
        # more kind of item than any order can use, crowding what the customers wait for.
        path = os.path.join(copy, "levels", "Coords.xml")
        with open(path) as f:
            text = f.read()
        planted, count = re.subn(r'(<Item type="%s"[^>]*) conveyor="false"' % re.escape(what), r"\1", text)
        if count != 1:
            raise ValueError("levels/Coords.xml has no item %s kept off the belt" % what)
        with open(path, "w") as f:
            f.write(planted)
        return copy, None, r"waiting for|without its money goal|the robot brought %s at|the belt stood full" % re.escape(what)
    if kind == "goal":
        story, index = (int(n) for n in what.split("-"))

        def raise_goal(tag):
            raised = re.sub(r'EarningGoal="[^"]*"', 'EarningGoal="1000%"', tag)
            if raised == tag:
                raise ValueError("%s level %d has no money goal" % (LEVEL_LISTS[story], index))
            return raised
        rewrite_level_tag(copy, story, index, raise_goal)
        return copy, (story, index), r"without its money goal"
    if kind == "patience":
        story, index = (int(n) for n in what.split("-"))

        def cut_patience(tag):
            cut = re.sub(r'MinPatience="(\d+)"', lambda m: 'MinPatience="%d"' % (int(m.group(1)) // 10), tag)
            return re.sub(r'\s*PatienceMult="[^"]*"', "", cut).replace("<Level ", '<Level PatienceMult="0.1" ', 1)
        rewrite_level_tag(copy, story, index, cut_patience)
        return copy, (story, index), r"waiting for|without its money goal"
    if kind == "extra-kind":
        # Every customer of the level also orders the dish, one more kind of item the belt brings.
        level, _, dish = what.partition(":")
        story, index = (int(n) for n in level.split("-"))
        with open(os.path.join(copy, "levels", LEVEL_LISTS[story])) as f:
            tag = list(re.finditer(r"<Level Mode=\"Adventure\"[^>]*>", f.read()))[index].group(0)
        customer_file = re.search(r'CustomerFile="([^"]*)"', tag).group(1)
        customer_id = re.search(r'CustomerId="([^"]*)"', tag).group(1)
        path = os.path.join(copy, "levels", customer_file)
        with open(path) as f:
            text = f.read()
        extra = '<Item id="PlantedExtraKind">%s</Item>\n' % dish
        customers = set(re.findall(r'<Customer id="(\w+)"', text))

        def with_dish(m):
            # A customer's entries that name other customers (a mimic) keep theirs.
            orders = re.sub(r"(\d+) (\w+)",
                            lambda e: e.group(0) if e.group(2) in customers else "%s PlantedWith%s" % e.groups(),
                            m.group(2))
            return m.group(1) + orders + m.group(3)
        planted, count = re.subn(r'(<Customer id="%s"[^>]*>)([^<]*)(</Customer>)' % re.escape(customer_id), with_dish, text)
        if count == 0:
            raise ValueError("%s has no customer %s" % (customer_file, customer_id))
        for order in sorted(set(re.findall(r"PlantedWith(\w+)", planted))):
            extra += '<Item id="PlantedWith%s" type="list">1 %s, 1 PlantedExtraKind</Item>\n' % (order, order)
        planted = re.sub(r"(<IncludeFile [^>]*>\n)", lambda m: m.group(1) + extra, planted, count=1)
        with open(path, "w") as f:
            f.write(planted)
        return copy, (story, index), r"waiting for|without its money goal"
    raise ValueError("--plant takes no-belt:TYPE, on-belt:TYPE, goal:S-I, patience:S-I or extra-kind:S-I:DISH, not %s"
                     % rule)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("harness")
    parser.add_argument("resources")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--shard", default="1/1")
    parser.add_argument("--only", help="plays only the levels whose name matches")
    parser.add_argument("--plant")
    parser.add_argument("--fault", help="a fault the harness plants in the game's code (--fault of game_harness)")
    parser.add_argument("--cards", type=int, help="plays the story's levels 1 to N for first- and last-card players")
    parser.add_argument("--pace", type=int, metavar="SEEDS",
                        help="plays each run with the paced player, once for each seed from 1 to SEEDS")
    parser.add_argument("--work", help="folder for the runs' files (default: a temporary one)")
    options = parser.parse_args()
    harness = os.path.abspath(options.harness)
    resources = os.path.abspath(options.resources)
    try:
        shard, shards = (int(n) for n in options.shard.split("/"))
        if not 1 <= shard <= shards:
            raise ValueError
    except ValueError:
        print("serve_levels: --shard takes K/N with 1 <= K <= N", file=sys.stderr)
        return 2
    if options.cards is not None and not 1 <= options.cards <= LEVELS_PER_STORY:
        print("serve_levels: --cards takes a number of levels from 1 to %d" % LEVELS_PER_STORY, file=sys.stderr)
        return 2
    if options.cards is None:
        levels = [(story, index) for story in (0, 1) for index in range(LEVELS_PER_STORY)]
    else:
        levels = [(0, index, card) for card in ("first", "last") for index in range(options.cards)]
    if options.pace is not None:
        if options.pace < 1:
            print("serve_levels: --pace takes a number of seeds from 1", file=sys.stderr)
            return 2
        levels = [l + (None,) * (3 - len(l)) + (seed,) for l in levels for seed in range(1, options.pace + 1)]
    levels = levels[shard - 1::shards]
    if options.only:
        levels = [l for l in levels if re.search(options.only, level_name(*l))]
    work = options.work or tempfile.mkdtemp(prefix="serve-levels-")
    expected = None
    if options.plant:
        try:
            resources, planted_level, expected = plant(resources, options.plant, work)
        except (ValueError, IndexError, OSError) as e:
            print("serve_levels: %s" % e, file=sys.stderr)
            return 2
        if planted_level is not None:
            levels = ([l for l in levels if l[:2] == planted_level] if options.cards or options.pace
                      else [planted_level])
    faults = ()
    if options.fault:
        kind, _, what = options.fault.partition(":")
        if kind not in FAULTS or (kind != "swapped-oven-clicks") != bool(what) or options.plant:
            print("serve_levels: --fault takes swapped-oven-clicks, robot-counts-twice:TYPE or robot-brings-junk:TYPE, "
                  "and no --plant", file=sys.stderr)
            return 2
        faults = (options.fault,)
        expected = FAULTS[kind] % {"type": re.escape(what)}
    if not levels:
        print("serve_levels: no level to play", file=sys.stderr)
        return 2

    failed = 0
    known = 0
    planted_found = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        runs = pool.map(lambda l: (l, play(harness, resources, *l[:2], work, *l[2:], faults=faults)), levels)
        for (story, index, *card), found in runs:
            reasons = dict(KNOWN.get(None, {}), **KNOWN.get((story, index), {})) if expected is None else {}
            unknown = [t for t in found if not any(t.startswith(k) for k in reasons)]
            for text in found:
                why = next((reasons[k] for k in reasons if text.startswith(k)), None)
                if why is not None:
                    print("known: %s: %s (%s)" % (level_name(story, index, *card), text, why))
                else:
                    print("%s: %s" % (level_name(story, index, *card), text))
                planted_found = planted_found or (expected is not None and re.search(expected, text) is not None)
            failed += 1 if unknown else 0
            known += 1 if found and not unknown else 0
    print("serve_levels: %d levels served, %d known, %d failed" % (len(levels), known, failed))
    if expected is not None:
        if planted_found:
            print("serve_levels: the planted fault was found (%s)" % expected)
            return 0
        print("serve_levels: the planted fault was NOT found (%s)" % expected)
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
