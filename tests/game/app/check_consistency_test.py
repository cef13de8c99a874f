#!/usr/bin/env python3
"""The data's agreement with themselves (tools/check_consistency.py), over the generated
resources and over copies with one fault planted, read through the game (the harness):

    check_consistency_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    check_consistency_test.py --list                    names the cases

"clear" passes when the check finds nothing in the generated folder. Each "planted_*" case
makes one fault in a copy of the folder, the kind of fault someone who never read the check
would plant, and passes only when the check's rule for it fails and names it.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

import case_script
from case_script import Failure

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "check_consistency.py")


def edit_text(folder, name, change):
    """The copy's file of that name (a link to the original) rewritten by change(text)."""
    path = os.path.join(folder, name)
    with open(path, encoding="latin-1") as f:
        text = f.read()
    new = change(text)
    if new == text:
        raise Failure("the plant changed nothing in %s: the fixture no longer fits the generated file" % name)
    case_script.own_file(folder, name)
    with open(path, "w", encoding="latin-1") as f:
        f.write(new)


def string_set(name, old, new):
    """A plant: the words of one string, which must read old, made new."""
    def apply(folder):
        def change(text):
            pattern = r'(<String id="%s"[^>]*>)%s(</String>)' % (re.escape(name), re.escape(old))
            changed, count = re.subn(pattern, lambda m: m.group(1) + new + m.group(2), text)
            if count != 1:
                raise Failure("string %s does not read %r" % (name, old))
            return changed
        edit_text(folder, os.path.join("properties", "strings.xml"), change)
    return apply


def level_attribute(listing, number, attribute, value_of):
    """A plant: an attribute of the number-th Level element of a level list, rewritten."""
    def apply(folder):
        def change(text):
            levels = list(re.finditer(r"<Level\b[^>]*>", text))
            level = levels[number - 1]
            element = re.sub(r'(%s=")([^"]*)"' % attribute, lambda m: m.group(1) + value_of(m.group(2)) + '"',
                             level.group(0))
            return text[:level.start()] + element + text[level.end():]
        edit_text(folder, os.path.join("levels", listing), change)
    return apply


def same_length_sounds(folder):
    """The first two sounds of the resource list whose files hold as many samples, as bound."""
    with open(os.path.join(folder, "properties", "resources.xml"), encoding="utf-8") as f:
        bound = re.findall(r'<Sound id="(\w+)" path="([^"]+)"', f.read())
    seen = {}
    for name, path in bound:
        with wave.open(os.path.join(folder, path + ".wav"), "rb") as w:
            frames = w.getnframes()
        if frames in seen:
            return seen[frames], (name, path)
        seen[frames] = (name, path)
    raise Failure("no two sounds of the same length to plant with")


def rebind(folder, changes):
    def change(text):
        for name, path in changes:
            text = re.sub(r'(<Sound id="%s" path=")[^"]+"' % name, r'\g<1>%s"' % path, text)
        return text
    edit_text(folder, os.path.join("properties", "resources.xml"), change)


def sound_to_other_file(folder):
    """The second of two sounds of one length bound to the first's file."""
    (first, first_path), (second, _) = same_length_sounds(folder)
    rebind(folder, [(second, first_path)])
    return second


def sounds_swapped(folder):
    """Two sounds of one length bound each to the other's file."""
    (first, first_path), (second, second_path) = same_length_sounds(folder)
    rebind(folder, [(first, second_path), (second, first_path)])
    return first


def customers_tenfold(folder):
    """The second diner's breakfast days bring ten times the customers of its list."""
    edit_text(folder, os.path.join("levels", "Cust_Stage2.xml"),
              lambda text: text.replace('image="BreakfastLooks" time="Easy" SpaceCustomerNum="1">7 OBfOrder',
                                        'image="BreakfastLooks" time="Easy" SpaceCustomerNum="1">70 OBfOrder'))


def named(what):
    """A plant whose finding names a fixed text."""
    def wrap(plant):
        def apply(folder):
            plant(folder)
            return what
        return apply
    return wrap


# case: (the plant, which returns what the finding must name; the rule that must name it)
PLANTS = {
    # A sound bound to another event's file of the same length, and two bindings swapped.
    "sound_bound_to_another": (sound_to_other_file, "sounds"),
    "sounds_swapped": (sounds_swapped, "sounds"),
    # The second day ten times longer: its customers arrive ten times as far apart.
    "day_ten_times_longer": (named("story day 2 ")(level_attribute("Game.xml", 2, "SlotWaitMin",
                                                                   lambda v: str(int(v) * 10))), "days"),
    "days_ten_times_the_customers": (named("story day 16 ")(customers_tenfold), "days"),
    # Expert day 20 with a smaller goal than the story's day 20, and expert day 40 with more
    # patience.
    "expert_goal_below_story": (named("expert day 20 ")(level_attribute("GameExp.xml", 20, "EarningGoal",
                                                                        lambda v: "40%")), "expert"),
    "expert_more_patient": (named("expert day 40 ")(level_attribute("GameExp.xml", 40, "MinPatience",
                                                                    lambda v: "900")), "expert"),
    # A recipe note naming a machine its dish does not use, and one no longer naming its own.
    "recipe_names_other_machine": (named("'oven' names the oven machine")(
        string_set("RECIPE_NOTE_179", "Toast the bread.", "Toast the bread in the oven.")), "recipes"),
    "recipe_without_its_machine": (named("do not name the machine pot")(
        string_set("RECIPE_NOTE_165", "Boil the pasta in the pot.", "Cook the pasta.")), "recipes"),
    # Trophy words that write a number other than the trophy's count, in figures and in words,
    # on trophies of the hall of fame's later pages.
    "trophy_number_in_figures": (named("TROPHY_ITEMS_20, count 100")(
        string_set("TROPHY_ITEMS_20_DESC", "Serve %s1 pizzas.", "Serve 50 pizzas.")), "trophies"),
    "trophy_number_in_words": (named("TROPHY_ITEMS_13, count 50")(
        string_set("TROPHY_ITEMS_13_DESC", "Serve %s1 orange juices.", "Serve a hundred orange juices.")), "trophies"),
    # Level names carrying another diner's name: as its levels call it, and as the map does.
    "level_name_of_another_diner": (named("story level 35 ")(
        string_set("LEVEL_NAME_3_5", "Saloon Lunch Crowd", "Boardwalk Lunch Crowd")), "level_names"),
    "expert_level_name_of_another_diner": (named("expert level 92 ")(
        string_set("EXPERT_LEVEL_NAME_7_2", "Expert Beach Hut First Regulars",
                   "Expert Beach Hut First Golden Pagoda Regulars")), "level_names"),
}
CASES = ["clear"] + ["planted_" + name for name in PLANTS]


def run_check(harness, resources, rules=None):
    command = [sys.executable, CHECKER, resources, "--harness", harness]
    if rules:
        command += ["--only", rules]
    result = subprocess.run(command, capture_output=True, text=True, timeout=600)
    return result.returncode, result.stderr.splitlines()


def run(harness, resources, case):
    harness, resources = os.path.abspath(harness), os.path.abspath(resources)
    if case == "clear":
        status, lines = run_check(harness, resources)
        if status != 0:
            raise Failure("the generated resources fail the check (status %d):\n%s" % (status, "\n".join(lines)))
        return
    plant, rule = PLANTS[case[len("planted_"):]]
    with tempfile.TemporaryDirectory(prefix="check_consistency-") as work:
        folder = os.path.join(work, "resources")
        shutil.copytree(resources, folder, copy_function=os.symlink)
        what = plant(folder)
        status, lines = run_check(harness, folder, rule)
    hits = [line for line in lines if line.startswith(rule + ": ") and what in line]
    if status != 1 or not hits:
        raise Failure("status %d, expected 1 with a %s finding naming %r; stderr:\n%s"
                      % (status, rule, what, "\n".join(lines)))
    print("planted fault found: %s" % hits[0])


def main(argv):
    def run_case(case, args):
        run(*args, case)
    return case_script.main(argv, {name: name for name in CASES}, 2, __doc__, run_case)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
