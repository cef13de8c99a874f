#!/usr/bin/env python3
"""The story and the levels name and show the right diner, read through the game (the harness):

    story_diners_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    story_diners_test.py --list                    names the cases

The diners are named as the map names them (the string table's DINER_1..8, through the game's
string reader). Rules:

- chapter: chapter k of the story (k from 0), shown on the way to the map's diner k + 1, names
  that diner in its words (as the story screen draws them, the harness's story-captions), and
  every diner front drawn in its pictures carries that diner's sign (the closing chapter the
  last diner's); the signs as the generator wrote them down beside the pictures (signs.json);
- room: the intro of a day of each diner (the meals in turn) and the results of a day draw that
  diner's own room at that day's meal (the harness's dumps name the picture; the room's
  parts file names the diner its sign reads);
- meal: a level's name that speaks of a time of day speaks of its own meal (the level's index
  modulo 3, as the game plays it: breakfast, lunch, dinner), in both stories.

"clear" passes when nothing is found; each "planted_*" case makes one fault in a copy of the
resources, plays it through the game and passes when the rule it breaks finds it.
"""
import concurrent.futures
import json
import os
import re
import shutil
import sys
import tempfile

import case_script

STAGES = 8
LEVELS_PER_STAGE = 15
MEALS = ("breakfast", "lunch", "dinner")
# Words of a level's name that tell a time of day, by meal.
MEAL_WORDS = {0: ("breakfast", "morning", "sunrise", "dawn", "brunch"), 1: ("lunch", "noon", "afternoon", "midday"),
              2: ("dinner", "evening", "night", "supper", "sunset")}
STORY_SCRIPT = """until mainMenu.introFrame 0
click @screen:0
until screen story max 300
until transition false max 200
story-captions captions
"""
INTRO_SCRIPT = """until screen mainMenu max 3000
set profile.playLevel {level}
show intro
until screen beginLevel max 1000
until transition false max 500
until updates 5
dump intro.json
"""
RESULTS_SCRIPT = """until screen endLevel max 60000
until transition false max 300
until updates 5
dump results.json
"""
# The results of one day played: the second diner's first (a breakfast).
RESULTS_LEVEL = LEVELS_PER_STAGE


class Game(case_script.Game):
    def data(self, *args):
        _, out = self.run("data-" + re.sub(r"\W+", "-", "-".join(args)), ["data"] + list(args))
        return json.loads(out)

    def dump(self, name, args, script, part):
        folder, _ = self.run(name, args, script)
        with open(os.path.join(folder, part + ".json")) as f:
            return json.load(f).get(part) or {}


def strings(game):
    return {entry["name"]: entry["text"] for entry in game.data("strings")["strings"].values()}


def check_chapters(game, texts):
    folder, _ = game.run("story", ["--player", "tutorial=done"], STORY_SCRIPT)
    with open(os.path.join(folder, "captions", "captions.json"), encoding="utf-8") as f:
        captions = json.load(f)
    findings = []
    signs_file = os.path.join(game.resources, "images", "story", "signs.json")
    signs = {}
    if os.path.isfile(signs_file):
        with open(signs_file, encoding="utf-8") as f:
            signs = json.load(f)
    else:
        findings.append("chapter: the story's pictures come without the names their signs read (%s)" % signs_file)
    chapters = {}
    for caption in captions:
        words, images = chapters.setdefault(caption["story"], ([], set()))
        words.append(" ".join(caption["text"].split()))
        images.add(caption["image"])
    if len(chapters) != STAGES + 1:
        findings.append("chapter: the story has %d chapters, not one before each of the %d diners and a closing one"
                        % (len(chapters), STAGES))
    for k, (words, images) in sorted(chapters.items()):
        diner = texts.get("DINER_%d" % min(k + 1, STAGES), "")
        if k < STAGES and not any(diner in line for line in words):
            findings.append("chapter: chapter %d leads to %s but never names it: %s" % (k, diner, " / ".join(words)))
        for image in sorted(images):
            if image in signs and signs[image] != diner:
                findings.append("chapter: chapter %d (on the way to %s) shows %s, whose sign reads %s"
                                % (k, diner, image, signs[image]))
    return findings


def room_diner(resources, picture):
    """The diner whose sign the room a level screen draws reads, from the room's parts file."""
    stem = re.sub(r"_intro\d$", "", os.path.splitext(picture)[0])
    path = os.path.join(resources, "images", "diners", stem + ".json")
    if not picture or not os.path.isfile(path):
        return None
    with open(path, encoding="utf-8") as f:
        return json.load(f).get("diner")


def check_rooms(game, texts):
    findings = []
    done = "tutorial=done"
    jobs = []
    # One day of each diner, the meals in turn (past the first days' lessons).
    for stage in range(1, STAGES + 1):
        level = (stage - 1) * LEVELS_PER_STAGE + 3 + (stage - 1) % len(MEALS)
        player = "max=%d,choices=%d,%s" % (level + 1, level + 1, done)
        jobs.append(("intro of level %d" % (level + 1), level,
                     ("intro-%d" % level, ["--player", player], INTRO_SCRIPT.format(level=level), "intro")))
    level = RESULTS_LEVEL
    player = "max=%d,choices=%d,%s" % (level + 1, level + 1, done)
    jobs.append(("results of level %d" % (level + 1), level,
                 ("results-%d" % level, ["--level", str(level), "--player", player, "--autoserve", "none"],
                  RESULTS_SCRIPT, "results")))
    with concurrent.futures.ThreadPoolExecutor(max_workers=3) as pool:
        dumps = [pool.submit(game.dump, *args) for _, _, args in jobs]
    runs = [(what, level, dump.result()) for (what, level, _), dump in zip(jobs, dumps)]
    for what, level, dump in runs:
        stage, meal = level // LEVELS_PER_STAGE + 1, level % 3
        diner = texts["DINER_%d" % stage]
        room = dump.get("room", "")
        shown = room_diner(game.resources, room)
        wanted = "_intro%d.png" % (meal + 1)
        if shown != diner or not room.endswith(wanted):
            findings.append("room: the %s (%s, at %s) draws %s, not %s's room at %s"
                            % (what, diner, MEALS[meal], room or "no diner's room", diner, MEALS[meal]))
    return findings


def check_meals(game, texts):
    findings = []
    for listing, prefix in (("Game.xml", "LEVEL_NAME"), ("GameExp.xml", "EXPERT_LEVEL_NAME")):
        levels = game.data("levels", os.path.join(game.resources, "levels", listing))["levels"]
        for level in levels:
            if level["mode"] != "Adventure":
                continue
            name = texts.get("%s_%d_%d" % (prefix, level["stage"], level["levelInStage"]), "")
            meal = level["index"] % 3
            for other, words in MEAL_WORDS.items():
                said = [w for w in words if re.search(r"\b%s\b" % w, name.lower())]
                if said and other != meal:
                    findings.append("meal: %s level %d, \"%s\", is a %s day but says %s"
                                    % (listing, level["index"] + 1, name, MEALS[meal], said[0]))
    return findings


# ---- planted faults, each in a copy of the resources

def plant_chapter(root):
    """The harbour's chapter back on the way to the fourth diner, where it once stood."""
    path = os.path.join(root, "properties", "story.xml")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    stories = re.findall(r"<Story>.*?</Story>", text, re.S)
    swapped = text.replace(stories[1], "\0").replace(stories[3], stories[1]).replace("\0", stories[3])
    with open(path, "w", encoding="utf-8") as f:
        f.write(swapped)


def plant_room(root):
    """The second diner's own rooms gone: its days fall back to the time of day's background."""
    folder = os.path.join(root, "images", "diners")
    for name in os.listdir(folder):
        if re.fullmatch(r"room_stage2_intro\d\.png", name):
            os.remove(os.path.join(folder, name))


def plant_meal(root):
    """A dinner day named for the afternoon."""
    path = os.path.join(root, "properties", "strings.xml")
    with open(path, encoding="latin-1") as f:
        text = f.read()
    text, count = re.subn(r'(<String id="LEVEL_NAME_1_6"[^>]*>)[^<]*', r"\1Diner Quiet Afternoon", text)
    assert count == 1, "no LEVEL_NAME_1_6 in the string table"
    with open(path, "w", encoding="latin-1") as f:
        f.write(text)


CHECKS = {"chapter": check_chapters, "room": check_rooms, "meal": check_meals}
CASES = {"clear": (None, None), "planted_chapter": (plant_chapter, "chapter"),
         "planted_room": (plant_room, "room"), "planted_meal": (plant_meal, "meal")}


def run(harness, resources, case):
    plant, rule = CASES[case]
    with tempfile.TemporaryDirectory(prefix="story_diners-") as work:
        if plant is not None:
            copy = os.path.join(work, "resources")
            shutil.copytree(resources, copy)
            plant(copy)
            resources = copy
        game = Game(os.path.abspath(harness), os.path.abspath(resources), work)
        texts = strings(game)
        findings = []
        for name, check in CHECKS.items():
            if rule is None or name == rule:
                findings += check(game, texts)
    for line in findings:
        print(line)
    if plant is None:
        return not findings
    if not any(line.startswith(rule + ": ") for line in findings):
        print("expected the %s rule to find the planted fault" % rule, file=sys.stderr)
        return False
    print("planted fault found")
    return True


def main(argv):
    def run_case(case, args):
        if not run(*args, case):
            raise case_script.Failure("see above")
    # The cases' specs are looked up by name in run: hand it the name.
    return case_script.main(argv, {name: name for name in CASES}, 2, __doc__, run_case)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
