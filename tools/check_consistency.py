#!/usr/bin/env python3
"""Checks that the game's data agree with themselves, read as the game reads them:

    check_consistency.py RESOURCES --harness GAME_HARNESS [--only RULE,...]

Rules (each finding is one line starting with its rule's name):

- sounds: every sound the resource list binds plays its own event's audio. No two sound events
  play the same audio (decoded, sample by sample), and each file's audio is, of all the sounds
  the generator makes of that length, nearest to the one it makes for that event (correlation
  of their samples): a binding to another event's file of the same length, or two bindings
  swapped, is named with the event whose audio it plays.
- days: every day of each story (the harness's "data days", set up as the game sets it up)
  brings a number of customers, and lasts at least as long as they take to arrive at the day's
  arrival spacing (customers times SlotWaitMin ticks). Each of the two lies within a quarter of
  the range the two days before it and the two after it span, and within half to twice the
  story's middle day (its median).
- expert: each expert day asks at least as much as the story day of the same number, and more
  in something: a goal at least as large a share of the day's orders, at least as many
  customers and seats, arrivals no further apart, patience no longer (its head start and its
  multiplier).
- recipes: the notes of each dish's recipe (the "How to Make It" card and the recipe book's
  page, "data catalogue" and "data strings") name no machine of the catalogue the dish does not
  use, and name every machine it does use, by the machine's own words or by its kind ("the
  drink's machine", "the fryer"), but for those of a dish it builds on (another choice whose
  sample dish's parts are all among its own: a topping's base).
- trophies: every number a trophy's title and description write, as the game shows them ("data
  trophies"), is the trophy's count, or for a trophy of one stage or one Challenge level that
  stage's or level's number; "five" before "star" is the rating, not a number; a Challenge
  medal trophy names the medal of its count.
- level_names: no level name of either story names a diner other than its stage's: a diner is
  named by its name on the map (DINER_k), by the words most of its stage's story level names
  start with ("Boardwalk"), or by a word of its map name that no other diner's map name holds
  and that at most one other stage's level names use.

Exit status 0 when nothing is found, 1 with the findings on stderr, 2 when the check cannot
run (no harness, a harness that fails).
"""
import argparse
import json
import math
import os
import re
import statistics
import subprocess
import sys
import wave
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "content"))

RULES = ["sounds", "days", "expert", "recipes", "trophies", "level_names"]


class CheckError(Exception):
    pass


def harness_json(harness, resources, args):
    run = subprocess.run([harness, "--resources", resources, "data"] + args, capture_output=True, text=True,
                         env=dict(os.environ, SDL_AUDIODRIVER="dummy"), timeout=600)
    if run.returncode != 0:
        raise CheckError("the harness did not answer data %s (status %d): %s"
                         % (" ".join(args), run.returncode, run.stderr.strip()[-1000:]))
    return json.loads(run.stdout)


class Data:
    """What the rules read through the harness, each asked for once."""

    def __init__(self, harness, resources):
        self.harness, self.resources = harness, resources
        self.cache = {}

    def get(self, *args):
        if args not in self.cache:
            self.cache[args] = harness_json(self.harness, self.resources, list(args))
        return self.cache[args]

    def strings(self):
        """name -> text of every string, as the game's string table reads them."""
        return {entry["name"]: entry["text"] for entry in self.get("strings")["strings"].values() if entry["name"]}

    def string_ids(self):
        return {int(key): entry["text"] for key, entry in self.get("strings")["strings"].items()}


# ---- sounds

# The part of each sound compared (samples): enough to tell motifs and pitches apart, few enough
# to keep the check to seconds.
FINGERPRINT_SAMPLES = 4096
# A file plays its event's audio when it correlates this well with the generator's.
SAME_AUDIO = 0.98


def wave_samples(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise wave.Error("not 16-bit mono")
        return w.getframerate(), list(memoryview(w.readframes(w.getnframes())).cast("h"))


def fingerprint(samples):
    """The first samples, without their mean and scaled to length 1 (None when silent)."""
    head = [float(s) for s in samples[:FINGERPRINT_SAMPLES]]
    if not head:
        return None
    mean = sum(head) / len(head)
    head = [s - mean for s in head]
    norm = math.sqrt(sum(s * s for s in head))
    return [s / norm for s in head] if norm > 0 else None


def correlation(a, b):
    return sum(x * y for x, y in zip(a, b)) if a is not None and b is not None else 0.0


def check_sounds(resources):
    import sounds
    from catalogue import load_catalogue
    made = [r for r in load_catalogue() if r.kind == "sound"]
    steps = sounds.pitch_steps(made)
    # The generator's audio of each event, by length.
    expected = {}
    for res in made:
        samples = sounds.motif(res.name, res.id, steps[res.name])
        quantised = [max(-32767, min(32767, int(s * 32767))) for s in samples]
        expected[res.name] = (len(quantised), fingerprint(quantised))
    findings = []
    played = {}
    bound = ET.parse(os.path.join(resources, "properties", "resources.xml")).getroot().iter("Sound")
    for sound in bound:
        name, path = sound.get("id"), sound.get("path") + ".wav"
        try:
            rate, samples = wave_samples(os.path.join(resources, path))
        except (wave.Error, EOFError, OSError):
            continue  # a missing or broken file is the named-files check's finding
        played.setdefault((rate, tuple(samples)), []).append((name, path))
        if name not in expected:
            continue
        own = fingerprint(samples)
        scores = sorted(((correlation(own, fp), other) for other, (length, fp) in expected.items()
                         if length == len(samples)), reverse=True)
        mine = correlation(own, expected[name][1]) if expected[name][0] == len(samples) else 0.0
        if scores and scores[0][1] != name and scores[0][0] > mine:
            findings.append("sounds: %s plays %s, whose audio is the generator's %s (correlation %.2f; with its "
                            "own %.2f)" % (name, path, scores[0][1], scores[0][0], mine))
        elif mine < SAME_AUDIO:
            findings.append("sounds: %s plays %s, which is not the audio the generator made for it (correlation "
                            "%.2f)" % (name, path, mine))
    for (_, _), events in sorted(played.items(), key=lambda kv: kv[1]):
        if len(events) > 1:
            findings.append("sounds: %s play the same audio (%s): a player cannot tell them apart"
                            % (" and ".join(n for n, _ in events), ", ".join(sorted({p for _, p in events}))))
    return findings


# ---- days

# A day lies within this factor of the range its neighbours span, and within this factor of the
# story's median day.
NEIGHBOUR_SLACK = 1.25
STORY_SLACK = 2.0
NEIGHBOURS = 2


def day_measures(day):
    return {"customers": day["customers"], "length": day["customers"] * day["slotWaitMin"]}


def describe(day, what):
    if what == "customers":
        return "brings %d customers" % day["customers"]
    return "lasts %d ticks (%d customers %d apart)" % (day["customers"] * day["slotWaitMin"], day["customers"],
                                                      day["slotWaitMin"])


def check_days(data):
    findings = []
    days = data.get("days")
    for story, label in (("normal", "story"), ("expert", "expert")):
        run = days[story]
        for what in ("customers", "length"):
            values = [day_measures(day)[what] for day in run]
            middle = statistics.median(values) if values else 0
            for k, (day, value) in enumerate(zip(run, values)):
                where = "%s day %d (stage %d)" % (label, day["index"] + 1, day["stage"])
                around = values[max(0, k - NEIGHBOURS):k] + values[k + 1:k + 1 + NEIGHBOURS]
                if around and not min(around) / NEIGHBOUR_SLACK <= value <= max(around) * NEIGHBOUR_SLACK:
                    findings.append("days: %s %s, out of the %d-%d of the days around it" % (
                        where, describe(day, what), min(around), max(around)))
                elif middle and not middle / STORY_SLACK <= value <= middle * STORY_SLACK:
                    findings.append("days: %s %s, out of half to twice the story's middle day (%g)" % (
                        where, describe(day, what), middle))
    return findings


# ---- expert days against the story's

def goal_share(day):
    """The day's goal as a percentage of its orders (a percentage setting as written)."""
    if day["earningGoalSetting"] < 0:
        return float(-day["earningGoalSetting"])
    return 100.0 * day["earningGoal"] / day["orderTotal"] if day["orderTotal"] else 0.0


# (what, value of a day, +1 when more asks more of the player, -1 when less does)
DEMANDS = [("goal", goal_share, 1, "%g%% of the day's orders"),
           ("customers", lambda d: d["customers"], 1, "%d customers"),
           ("seats", lambda d: d["seats"], 1, "%d seats"),
           ("arrival spacing", lambda d: d["slotWaitMin"], -1, "%d ticks"),
           ("patience head start", lambda d: d["minPatience"], -1, "%d ticks"),
           ("patience multiplier", lambda d: round(d["patienceMult"], 4), -1, "%g")]


def check_expert(data):
    days = data.get("days")
    story = {day["index"]: day for day in days["normal"]}
    findings = []
    for expert in days["expert"]:
        where = "expert day %d (stage %d)" % (expert["index"] + 1, expert["stage"])
        normal = story.get(expert["index"])
        if normal is None:
            findings.append("expert: %s has no story day of its number to ask more than" % where)
            continue
        easier, harder = [], []
        for what, value, sign, unit in DEMANDS:
            a, b = value(expert), value(normal)
            if (a - b) * sign < 0:
                easier.append("%s %s against the story's %s" % (what, unit % a, unit % b))
            elif a != b:
                harder.append(what)
        if easier:
            findings.append("expert: %s asks less than story day %d: %s" % (where, normal["index"] + 1,
                                                                             "; ".join(easier)))
        elif not harder:
            findings.append("expert: %s asks no more than story day %d" % (where, normal["index"] + 1))
    return findings


# ---- recipe notes and the machines

# Each machine of the catalogue by the words that name it alone (its flavour, what it makes,
# what it does), and the words that name any machine of a kind. One table: a machine the
# catalogue gives a dish and this table does not know is a finding of its own.
MACHINE_WORDS = {
    "cola": ("cola",), "orange": ("orange soda",), "lemonlime": ("lemon-lime",), "oj": ("orange juice",),
    "milk": ("milk",), "coffee": ("coffee",), "hotfudge": ("hot fudge",), "whipcream": ("whip cream", "whipped cream"),
    "syrup": ("syrup",), "gravy": ("gravy",), "ketchup": ("ketchup",), "mustard": ("mustard",), "ranch": ("ranch",),
    "flakes": ("flakes",), "fruityos": ("fruity o's",), "oatmeal": ("oatmeal",),
    "fries": ("fries",), "onionrings": ("onion rings",), "curlyfries": ("curly fries",),
    "vanilla": ("vanilla",), "chocolate": ("chocolate",), "strawberry": ("strawberry",),
    "chickensoup": ("chicken soup",), "potatosoup": ("potato soup",), "tomatosoup": ("tomato soup",),
    "milkshake": ("milkshake machine", "blender", "blend"), "oven": ("oven", "bake", "baked", "grill", "grilled"),
    "pot": ("pot", "boil", "boiled"), "toaster": ("toaster", "toast", "toasted"),
}
KIND_WORDS = [
    (("cola", "orange", "lemonlime", "oj", "milk", "coffee"), ("drink's machine", "drink machine")),
    (("fries", "onionrings", "curlyfries"), ("fryer", "fry")),
    (("vanilla", "chocolate", "strawberry"), ("ice-cream machine", "ice cream machine")),
    (("chickensoup", "potatosoup", "tomatosoup"), ("soup's machine", "soup machine")),
    (("flakes", "fruityos", "oatmeal"), ("cereal",)),
    (("ketchup", "mustard", "ranch"), ("sauce",)),
]
# Dishes whose names hold a machine's word but name no machine.
NOT_MACHINES = ("hot chocolate",)


def named_machines(text):
    """[(phrase, machines it names, whether it names one machine alone)] in the words, the
    longest phrase first where they overlap."""
    phrases = [(p, (), True) for p in NOT_MACHINES]
    phrases += [(w, (m,), True) for m, words in MACHINE_WORDS.items() for w in words]
    phrases += [(w, machines, False) for machines, words in KIND_WORDS for w in words]
    words = " %s " % re.sub(r"[^a-z'-]+", " ", text.lower())
    found = []
    for phrase, machines, alone in sorted(phrases, key=lambda p: -len(p[0])):
        pattern = re.compile(r"(?<=[ ])%s(?=[ ])" % re.escape(phrase))
        if pattern.search(words):
            if machines:
                found.append((phrase, machines, alone))
            words = pattern.sub(lambda m: "#" * len(m.group(0)), words)
    return found


def dish_parts(entry):
    def flat(item):
        if item is None:
            return []
        if not isinstance(item, dict):
            return [str(item)]
        out = [str(item["type"])]
        for child in item.get("items", []):
            out += flat(child)
        return out
    return set(flat(entry["display"]) + ([str(entry["type"])] if entry["type"] else []) +
               [str(t) for t in entry["subTypes"]])


def machines_of(entry):
    return list(entry["machines"]) + ([entry["extraMachine"]] if entry.get("extraMachine") else [])


def check_recipes(data):
    entries = [e for e in data.get("catalogue")["entries"] if e["id"] > 0 and e["showsRecipe"]]
    words = data.string_ids()
    known = {m for e in data.get("catalogue")["entries"] for m in machines_of(e)}
    findings = ["recipes: the catalogue's machine %s has no words in the check (add it to MACHINE_WORDS)" % m
                for m in sorted(known - set(MACHINE_WORDS))]
    parts = {e["id"]: dish_parts(e) for e in entries}
    for entry in entries:
        notes = " ".join(words.get(n, "") for n in entry["notes"] if n >= 0)
        where = "choice %d (%s), notes %r" % (entry["id"], entry["strName"], notes)
        own = machines_of(entry)
        named = named_machines(notes)
        # A kind's word ("sauce", "the fryer") may speak of what is not a machine; a machine's
        # own word names that machine.
        for phrase, machines, alone in named:
            if alone and not set(machines) & set(own):
                findings.append("recipes: %s: %r names the %s machine, which the dish does not use (it uses %s)"
                                % (where, phrase, machines[0], ", ".join(own) or "no machine"))
        said = {m for _, machines, _ in named for m in machines}
        # The machines of a dish this one builds on (its parts among this one's) are that
        # dish's recipe's to name.
        base = set()
        for other in entries:
            if other is not entry and parts[other["id"]] and parts[other["id"]] < parts[entry["id"]]:
                base.update(machines_of(other))
        choose_one = entry["machines"] if entry["anyMachine"] else []
        unnamed = [m for m in own if m not in said and m not in base and m not in choose_one]
        if choose_one and not (set(choose_one) & (said | base)):
            unnamed.append(" or ".join(choose_one))
        if unnamed:
            findings.append("recipes: %s: do not name the machine%s %s the catalogue gives the dish"
                            % (where, "s" if len(unnamed) > 1 else "", ", ".join(unnamed)))
    return findings


# ---- trophies' numbers

# The trophy categories whose test counts to the trophy's count, and those of one stage or one
# Challenge or Relax level (its number is the category parameter plus one).
COUNTED = {8: "customers served with five stars", 9: "items served", 18: "five-star levels",
           19: "customers served", 20: "story money"}
NUMBERED = {1: "Challenge level", 2: "Relax level", 3: "stage", 4: "stage"}
CHALLENGE_MEDAL = 1
MEDAL_NAMES = ["MEDAL_BRONZE", "MEDAL_SILVER", "MEDAL_GOLD"]
UNITS = {w: n for n, w in enumerate("zero one two three four five six seven eight nine ten eleven twelve thirteen "
                                    "fourteen fifteen sixteen seventeen eighteen nineteen".split())}
TENS = {w: 10 * n for n, w in enumerate("_ _ twenty thirty forty fifty sixty seventy eighty ninety".split()) if n > 1}
SCALES = {"hundred": 100, "thousand": 1000, "million": 1000000}


def written_numbers(text):
    """Every number the words write, in figures ("1,000", "$25,000") or in words ("fifty",
    "a hundred", "twenty-five"); a "five" before "star" rates, it does not count."""
    text = text.lower()
    text = re.sub(r"\bfive(?=[ -]stars?\b)", " ", text)
    numbers = [int(m.replace(",", "")) for m in re.findall(r"\d[\d,]*\d|\d", text)]
    words = re.findall(r"[a-z]+", text.replace("-", " "))
    value, current, inside = 0, 0, False
    for i, word in enumerate(words + ["."]):
        article = word == "a" and i + 1 < len(words) and words[i + 1] in SCALES
        if word in UNITS or word in TENS or (inside and word == "and") or article:
            current += UNITS.get(word, 0) + TENS.get(word, 0) + (1 if article else 0)
            inside = True
        elif word in SCALES and inside:
            if SCALES[word] == 100:
                current *= 100
            else:
                value, current = value + current * SCALES[word], 0
        else:
            if inside:
                numbers.append(value + current)
            value, current, inside = 0, 0, False
    return numbers


def check_trophies(data):
    texts = data.strings()
    medals = [texts.get(name, "").lower() for name in MEDAL_NAMES]
    findings = []
    for trophy in data.get("trophies")["trophies"]:
        category = trophy["category"]
        allowed = set()
        if category in COUNTED:
            allowed.add(trophy["count"])
        if category in NUMBERED:
            allowed.add(trophy["param"] + 1)
        where = "trophy %d (%s, count %d)" % (trophy["id"], trophy["name"], trophy["count"])
        for part in ("title", "desc"):
            for number in written_numbers(trophy[part]):
                if number not in allowed:
                    findings.append("trophies: %s: its %s %r writes %d, not %s" % (
                        where, "title" if part == "title" else "description", trophy[part], number,
                        " or ".join(str(n) for n in sorted(allowed)) or "a number"))
        if category == CHALLENGE_MEDAL and all(medals) and 0 <= trophy["count"] < len(medals):
            words = (trophy["title"] + " " + trophy["desc"]).lower()
            said = [m for m in medals if re.search(r"\b%s\b" % re.escape(m), words)]
            if said != [medals[trophy["count"]]]:
                findings.append("trophies: %s: its words name the %s medal, its count the %s" % (
                    where, " and ".join(said) or "no", medals[trophy["count"]]))
    return findings


# ---- level names and the diners

STAGES_ON_MAP = 8


def word_in(word, text):
    return re.search(r"(?<![\w'])%s(?![\w'])" % re.escape(word.lower()), text.lower()) is not None


def leading_words(names):
    """The longest run of first words that more than half of the names start with."""
    split = [n.split() for n in names]
    best = []
    for length in range(1, max((len(s) for s in split), default=0) + 1):
        counts = {}
        for s in split:
            if len(s) > length:
                counts[tuple(s[:length])] = counts.get(tuple(s[:length]), 0) + 1
        top = max(counts.items(), key=lambda kv: kv[1], default=(None, 0))
        if top[1] * 2 > len(names):
            best = list(top[0])
        else:
            break
    return " ".join(best)


def check_level_names(data):
    texts = data.strings()
    lists = [("Game.xml", "LEVEL_NAME", "story"), ("GameExp.xml", "EXPERT_LEVEL_NAME", "expert")]
    levels = {}
    for listing, prefix, label in lists:
        read = data.get("levels", os.path.join(data.resources, "levels", listing))["levels"]
        levels[label] = [(lv, texts.get("%s_%d_%d" % (prefix, lv["stage"], lv["levelInStage"]), ""))
                         for lv in read if lv["mode"] == "Adventure"]
    diners = {k: texts.get("DINER_%d" % k, "") for k in range(1, STAGES_ON_MAP + 1)}
    by_stage = {}
    for level, name in levels["story"]:
        by_stage.setdefault(level["stage"], []).append(name)
    names = {}
    for k, diner in diners.items():
        own = [diner] if diner else []
        short = leading_words(by_stage.get(k, []))
        if short:
            own.append(short)
        for word in diner.split():
            others_map = [d for j, d in diners.items() if j != k and word_in(word, d)]
            others_levels = {s for s, ns in by_stage.items() if s != k and any(word_in(word, n) for n in ns)}
            if len(word) > 2 and not others_map and len(others_levels) <= 1:
                own.append(word)
        names[k] = own
    findings = []
    for label, run in levels.items():
        for level, name in run:
            stage = level["stage"]
            if stage not in diners:
                continue
            for k, own in names.items():
                if k == stage:
                    continue
                said = [n for n in own if word_in(n, name) and not any(word_in(n, m) for m in names[stage])]
                if said:
                    findings.append("level_names: %s level %d (stage %d, %s) is named %r, which names %s (%s)" % (
                        label, level["index"] + 1, stage, diners[stage], name, diners[k], said[0]))
    return findings


# ---- the whole check

def run_rules(harness, resources, rules):
    data = Data(harness, resources)
    checks = {"sounds": lambda: check_sounds(resources), "days": lambda: check_days(data),
              "expert": lambda: check_expert(data), "recipes": lambda: check_recipes(data),
              "trophies": lambda: check_trophies(data), "level_names": lambda: check_level_names(data)}
    findings = []
    for rule in rules:
        findings += checks[rule]()
    return findings


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("resources")
    ap.add_argument("--harness", default=os.environ.get("TOLO_GAME_HARNESS"))
    ap.add_argument("--only", help="the rules to run, separated by commas (%s)" % ", ".join(RULES))
    args = ap.parse_args()
    if not args.harness or not os.access(args.harness, os.X_OK):
        print("check_consistency: no game harness (give --harness or TOLO_GAME_HARNESS)", file=sys.stderr)
        return 2
    rules = RULES if not args.only else args.only.split(",")
    unknown = [r for r in rules if r not in RULES]
    if unknown:
        print("check_consistency: no rule %s (the rules: %s)" % (", ".join(unknown), ", ".join(RULES)),
              file=sys.stderr)
        return 2
    try:
        findings = run_rules(os.path.abspath(args.harness), os.path.abspath(args.resources), rules)
    except (CheckError, OSError, ValueError, KeyError) as e:
        print("check_consistency: %s" % e, file=sys.stderr)
        return 2
    for line in findings:
        print(line, file=sys.stderr)
    if findings:
        print("%d findings" % len(findings), file=sys.stderr)
        return 1
    print("%s: the data agree (%s)" % (args.resources, ", ".join(rules)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
