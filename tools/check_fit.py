#!/usr/bin/env python3
"""Checks that every screen's worst case fits the window and leaves clear what a player reads,
from what the game itself draws:

    check_fit.py HARNESS RESOURCES [--work DIR | --keep-work] [--only NAME... | --sample] [--plant RULE[.WHAT] | --move RULE] [--list]

The harness plays each scenario below (a level with every seat filled with the largest orders
its customer files give, at every seat count; every customer kind at every seat of every count;
the screens in their worst cases), and a level of each kitchen a story level is played in, as the
harness's "data kitchens" lists them, and writes the boxes of one frame (a scenario whose script
writes boxes-1.json, boxes-2.json, ... several, each judged as "SCENARIO, frame N"): every
picture, text and plain rectangle drawn, with its resource or string (a text with its baseline),
its rectangle, the part of it that is seen and the widget, station or seat that drew it. The
rules:

- edge: a picture or text a player reads or clicks, the kitchen's background pictures and the
  pictures the game makes among them, is cut by the window's edge (a customer's bust may run
  off the bottom, and what PAST_EDGE names past the edges it names: they are drawn so);
- sign, wall: a station's picture lies over the room's sign or one of its framed wall pictures
  (their places are read from the parts file the generator writes beside each room picture);
- station: a station's picture lies over another station's;
- robot: the interface bar lies over the cooking robot's eyes;
- text: a text lies over another text, or over a badge, or under a picture that a widget
  inside the one drawing the text (a button) draws after it;
- box: a text leaves the box of the widget or the place that draws it, or is cut by its clip;
  the words a help page's picture carries count as texts of that picture (their generator
  tells them, see picture_texts);
- made: two pictures the game made with words of their own (trophies with their titles) stand
  less than a space apart in one dialog;
- order: an order's picture stands on its bubble's outline or outside it (the bubble's inside
  is its light fill, read from the bubble's own picture);
- card: a picture an item choice's card draws is cut by its clip, or stands on the card's rim
  or outside it (the card's inside is its light face, read from the card's own picture drawn
  as the game draws a box of it); the scenarios "item choice cards N to M" offer every card of
  the catalogue, three at a time;
- lesson: a lesson box lies over a station, a customer, an order bubble or a plate its words
  name, or its words name what the board does not draw or what the check does not know
  (tools/lesson_words.py reads them);
- blank: a station's picture is drawn with no pixel seen;
- face: what the board draws over a seated customer (an order bubble, a patience bar, a
  neighbour's, a lesson's box) lies on his head or face, or the window's edge (or the clip the
  seat draws him in) cuts his head, as the customers' generator draws each kind's heads and
  the dog's in its bag (tools/content/pictures/customers.py, head_mask); a customer's picture
  that does not show the head its generator draws is a finding too;
- opaque: a panel (a picture drawn larger than its source, stretched or tiled as a box, with
  words on it; a frame with a clear middle is none) has see-through pixels inside its frame;
- padding: a panel's words come within PADDING, across their line, of its rim (where its light
  face ends, read from its picture) or of a framed picture beside them (a portrait's frame);
- baseline: a value written right after its label on the label's line stands on another
  baseline (fit/rules_panels.py);
- plain: a machine draws a plain rectangle (a bare bar in a black frame) rather than the game's
  pictures; bubble: a machine's drawing touches a customer's order bubble (fit/rules_bars.py);
- dialog: a dialog the scenario names (OPENS) is not open in its frame; and, scenario "every
  dialog", a dialog of the game's list (the harness's "data dialogs") that no scenario names
  and DIALOGS_EXEMPT does not excuse.

A scenario may write more frames than one, each judged under a name of its own: the hall of
fame's trophies tab writes every page (as many as the harness's "data trophies" fill, the page
line "Page 10/15" among them) and its Challenge tab every diner's table.

Each finding is printed as "SCENARIO: RULE: ELEMENT: details". Findings listed in
tools/fit_known_findings.txt (meant, or other work mends them) up to the measure listed are
printed apart and do not fail the check; a larger one does, and so does a listed finding its
scenario no longer finds. --plant makes one fault in a copy of the resources and plays its
scenario through the game (see PLANTS; "--plant dialog" adds a dialog no scenario names to
the game's list, "--plant face.cut" plays a scenario of its own in which the harness seats the
four seats' row 70 px low); --move moves one element of one scenario's boxes after
the game drew them (see MOVES): either way one rule must fail. Exit status 1 on new or stale
findings, 2 when the check cannot run. The boxes and shots go to a temporary folder removed at
the end, whatever the outcome, unless --keep-work (or TOLO_FIT_KEEP_WORK=1) keeps it; a folder
named with --work is the caller's and stays.

This file runs the check; its parts are the package fit beside it: the scenarios and OPENS and
DIALOGS_EXEMPT in fit/scenarios.py, PLANTS in fit/plants.py, MOVES in fit/moves.py, PAST_EDGE in
fit/rules_places.py, picture_texts in fit/rules.py (fit/__init__.py names every part).
--sample plays one scenario of each kind (fit/sample.py), for the sanitizer builds.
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

from fit.boxes import Box
from fit.dialogs import dialog_findings, game_dialogs, unopened_dialogs
from fit.drawn import Pictures, placed
from fit.kitchens import kitchen_scenarios
from fit.known import KNOWN_FILE, judge, read_known
from fit.moves import MOVES
from fit.plants import PLANTED_DIALOG, PLANTED_SCENARIOS_BY_RULE, PLANTS, planted_resources
from fit.rules import check
from fit.rules_places import room_parts, station_boxes
from fit.sample import sample
from fit.scenarios import EVERY_DIALOG, OPENS, SCENARIOS, fame_page_scenarios, longest_name_scenario

# What the tests of the check, and of the machines that read the harness's boxes as it does, use.
__all__ = ["Box", "MOVES", "PLANTS", "Pictures", "dialog_findings", "judge", "main", "placed", "read_known",
           "room_parts", "station_boxes", "unopened_dialogs"]

HERE = os.path.dirname(os.path.abspath(__file__))
# The generators tell where they drew heads and words (the face rule, the help pages' words).
sys.path.insert(0, os.path.join(HERE, "content"))

# The frames of a scenario that shows more than one.
FRAME_FILE = re.compile(r"^boxes-(\d+)\.json$")
# Set to 1, keeps the temporary folder of boxes and shots that the check otherwise removes.
KEEP_WORK_VARIABLE = "TOLO_FIT_KEEP_WORK"


def run_scenario(harness, resources, name, scenario, work, frames=()):
    """The boxes of the scenario's frame, as [(name, boxes)], with each further frame its script
    writes: named in frames ((file, name)), or, when none is named, boxes-1.json, boxes-2.json,
    ... as "NAME, frame N" in place of the one frame."""
    args, script = scenario[:2]
    folder = os.path.join(work, re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-"))
    os.makedirs(folder, exist_ok=True)
    # A scenario may lay out the files the game finds (a player's saves) before it starts.
    if len(scenario) > 2:
        scenario[2](folder)
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write(script)
    result = subprocess.run([harness, "--resources", resources, "--script", "script.txt"] + args,
                            cwd=folder, capture_output=True, text=True, timeout=600)
    found = sorted((int(m.group(1)), m.group(0)) for m in map(FRAME_FILE.match, os.listdir(folder)) if m)
    if frames:
        paths = [(name, "boxes.json")] + [(frame, file) for file, frame in frames]
    elif found:
        paths = [("%s, frame %d" % (name, n), file) for n, file in found]
    else:
        paths = [(name, "boxes.json")]
    if result.returncode != 0 or not all(os.path.isfile(os.path.join(folder, file)) for _, file in paths):
        raise RuntimeError("%s: the harness failed (status %d): %s" % (name, result.returncode,
                                                                       result.stderr.strip()[-2000:]))
    boxes = []
    for frame, file in paths:
        with open(os.path.join(folder, file)) as f:
            boxes.append((frame, json.load(f)))
    return boxes


def main():
    ap = argparse.ArgumentParser(description="Checks that every screen's worst case fits the window.")
    ap.add_argument("harness")
    ap.add_argument("resources")
    ap.add_argument("--work", help="the folder for the harness's boxes and shots (default: a temporary one)")
    chosen = ap.add_mutually_exclusive_group()
    chosen.add_argument("--only", nargs="*", help="only these scenarios")
    chosen.add_argument("--sample", action="store_true", help="one scenario of each kind (fit/sample.py)")
    faults = ap.add_mutually_exclusive_group()
    faults.add_argument("--plant", choices=sorted(PLANTS), help="plant this rule's fault in a copy of the resources")
    faults.add_argument("--move", choices=sorted(MOVES), help="move one box so that this rule's arithmetic must fail")
    ap.add_argument("--list", action="store_true", help="name the scenarios and planted faults")
    ap.add_argument("--jobs", type=int, default=3, help="harness runs at a time (default 3)")
    ap.add_argument("--keep-work", action="store_true",
                    help="keep the temporary folder of boxes and shots (so does %s=1)" % KEEP_WORK_VARIABLE)
    args = ap.parse_args()
    if args.work:
        return check_in(args, os.path.abspath(args.work))
    # A folder of our own goes at the end, whatever the outcome, unless asked to stay.
    keep = args.keep_work or os.environ.get(KEEP_WORK_VARIABLE, "") not in ("", "0")
    work = tempfile.mkdtemp(prefix="check_fit-")
    try:
        return check_in(args, work, None if keep else "--keep-work or %s=1 keeps it" % KEEP_WORK_VARIABLE)
    finally:
        if not keep:
            shutil.rmtree(work, ignore_errors=True)


def check_in(args, work, removed=None):
    """The check with its boxes and shots in work; removed, when given, says that work goes
    at the end and how to keep it."""
    harness, resources = os.path.abspath(args.harness), os.path.abspath(args.resources)
    try:
        known = read_known()
        scenarios = dict(SCENARIOS)
        scenarios.update(longest_name_scenario(resources))
        scenarios.update(kitchen_scenarios(harness, resources))
        if args.plant in PLANTED_SCENARIOS_BY_RULE:
            scenarios.update(PLANTED_SCENARIOS_BY_RULE[args.plant])
        fame, frames = fame_page_scenarios(harness, resources)
        scenarios.update(fame)
        dialogs = game_dialogs(harness, resources)
    except (ValueError, RuntimeError, subprocess.TimeoutExpired) as e:
        print("check_fit: %s" % e, file=sys.stderr)
        return 2
    # Every scenario and frame by name, in the order they run.
    every_name = [n for name in scenarios for n in [name] + [frame for _, frame in frames.get(name, [])]]
    if args.list:
        print("\n".join(["scenario: " + s for s in every_name] + ["plant: " + p for p in sorted(PLANTS)]
                        + ["move: " + m for m in sorted(MOVES)]))
        return 0
    names = list(scenarios)
    if args.only:
        names = [n for n in names if n in args.only]
    elif args.sample:
        try:
            names = sample(names)
        except RuntimeError as e:
            print("check_fit: %s" % e, file=sys.stderr)
            return 2
    moved_at, move_boxes = MOVES[args.move] if args.move else (None, None)
    if args.plant == "dialog":
        # A dialog added to the game's list that no scenario opens: no scenario need run.
        names = []
        dialogs = dialogs + [(max(ident for ident, _ in dialogs) + 1, PLANTED_DIALOG)]
    elif args.plant and PLANTS[args.plant][1] is None:
        # A fault the harness makes as it plays (a switch of its script), in a scenario of its own.
        names = [PLANTS[args.plant][0]]
    elif args.plant:
        names = [PLANTS[args.plant][0]]
        try:
            resources = planted_resources(resources, work, PLANTS[args.plant][1])
        except (RuntimeError, OSError) as e:
            print("check_fit: %s" % e, file=sys.stderr)
            return 2
    elif moved_at:
        names = [moved_at]
    pictures = Pictures(resources)
    try:
        # The harness runs are independent: a few at a time.
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            runs = {name: pool.submit(run_scenario, harness, resources, name, scenarios[name], work,
                                      frames.get(name, ())) for name in names}
        results = []
        for name in names:
            try:
                for frame, data in runs[name].result():
                    # A room's parts file that cannot be read stops the check: it cannot judge.
                    results.append((frame, check(data, pictures, move_boxes if moved_at in (name, frame) else None)
                                    + list(dialog_findings(data, OPENS.get(frame, []), dialogs))))
            except (RuntimeError, subprocess.TimeoutExpired) as e:
                print("check_fit: %s" % e, file=sys.stderr)
                return 2
        every = names == list(scenarios)
        if every or args.plant == "dialog":
            results.append((EVERY_DIALOG, list(unopened_dialogs(
                dialogs, {name: opened for name, opened in OPENS.items() if name in scenarios}))))
    finally:
        if args.plant and PLANTS[args.plant][1] is not None:
            # The planted copy is as large as the resources: only the boxes and shots are kept.
            shutil.rmtree(resources, ignore_errors=True)
    ran = [name for name, _ in results]
    new, old, stale = judge(results, known, list(dict.fromkeys(every_name + ran)) + [EVERY_DIALOG] if every else None)
    for line in old:
        print("known: " + line)
    planted = args.plant or args.move
    if not planted:
        for entry in stale:
            print("no longer found (trim it from %s): %s" % (os.path.basename(KNOWN_FILE), entry), file=sys.stderr)
    for line in new:
        print(line, file=sys.stderr)
    where = "%s removed (%s)" % (work, removed) if removed else "in " + work
    print("%d scenarios, %d findings (%d known), boxes and shots %s" % (len(names), len(new) + len(old), len(old), where))
    return 1 if new or (stale and not planted) else 0


if __name__ == "__main__":
    sys.exit(main())
