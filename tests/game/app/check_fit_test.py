#!/usr/bin/env python3
"""The fit check over what the game draws (tools/check_fit.py), one CTest test per case:

    check_fit_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    check_fit_test.py --list                    names the cases, one a line

"scenarios" plays every scenario and passes when nothing but the listed known findings is
found; "scenarios_sample" plays one scenario of each kind so (check_fit.py --sample), in the
sanitizer builds in place of "scenarios". Each "planted_RULE" ("planted_RULE.WHAT" where a rule has more than one) makes one
fault in a copy of the resources (a layout, a string, a lesson's place, a picture) and plays
its scenario through the game; each "moved_RULE" moves one element of one scenario's boxes
after the game drew them, for the rule's arithmetic. Both
pass when the check fails with findings of that rule naming the element the fault was made in
(ELEMENTS), not with any finding of the rule. "known_findings" judges made-up findings
against made-up entries: a finding larger than its entry allows is new, an entry its scenario
no longer finds is stale. "baselines" judges made-up labels and values with the baseline
rule. Every case that runs the check gives it an empty temporary folder
of its own and fails when the check leaves anything in it; "kept_work" asks it to keep its
folder and sees the folder stay.
"""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CHECKER = os.path.join(ROOT, "tools", "check_fit.py")
sys.path.insert(0, os.path.join(ROOT, "tools"))


# What each planted or moved fault's findings must name in their elements (the part after the
# rule): the element the fault was made in, each of them where a plant makes two.
ELEMENTS = {
    "planted_blank": "station toaster's picture IMAGE_TOASTER",
    "planted_box": ("Sports Bar Word Gets Around Sports Bar Word Gets Around", "chicken strips on a plate"),
    "planted_box.choices": "click the ketchup",
    # The widened picture on the first card.
    "planted_card": "IMAGE_FOOD_HotChocolate on the card at (157, 130)-(642, 230)",
    # The Happy Gas card's last line, run down off its face.
    "planted_card.words": "text 'patience is full again.' on the card at (157, 270)-(642, 370)",
    "planted_box.fame": "text 'Challenge Challenge Challenge' of widget:SimpleLabelButton",
    "planted_box.helppage": "picture:IMAGE_HELP_PAGE10",
    # A dialog added to the game's list with no scenario naming it.
    "planted_dialog": "planted dialog (id 1001)",
    "planted_box.quit": "text 'Quit Quit Quit Quit Quit Quit Quit Quit' of widget:DialogButton",
    "planted_edge": "image IMAGE_CONVEYOR_WORKTABLE of station:workstation",
    # The notice's dialog grows with its text.
    "planted_edge.notice": "image IMAGE_DIALOG_BACK of widget:SimpleDialog",
    # The box tells of the belt, which the robot's station draws.
    # The bar's panel on the loudmouth's face at the second seat.
    "planted_face": "seat:1:bar over the head of seat 2's customer",
    "planted_face.picture": "the head of seat 1's customer (IMAGE_CUSTOMER_RED)",
    # The four seats' row 70 px lower: the heads run off the window's bottom, the first seat's
    # among them.
    "planted_face.cut": "the head of seat 1's customer",
    "planted_lesson": "the lesson box over station frittotron",
    # The customer panel of the level intro.
    "planted_opaque": "image IMAGE_CHECKERBOX1 of widget:BeginLevelScreen",
    "planted_padding": "on IMAGE_CHECKERBOX1",
    # The mugs' shelf's refill bar.
    "planted_bubble": "station _mugs's IMAGE_PATIENCE_BAR_BASE and seat 1's order bubble",
    "planted_plain": "station _mugs's (filled 00ff00ff)",
    # The two lengthened titles' trophies, made 445 wide (155 as they are).
    "planted_lesson.bubble": "the lesson box over seat 1's order bubble",
    "planted_lesson.machine": 'the word "pot" of the lesson box',
    "planted_made": "image (made 445x115) of widget:TrophyDialog and image (made 445x113)",
    "planted_order": "in IMAGE_SPEECHBUBBLE_PERFECT",
    "planted_robot": "the interface bar over the robot's eyes",
    "planted_sign": "station trash",
    "planted_station": "station trash and station workstation",
    "planted_station.kitchen": "station curlyfries and station onionrings",
    "planted_text": "Today's Goal Today's Goal",
    "planted_text.help": "text 'Page 10 of 10 Page 10 of 10 Page 10 of 10' of widget:HelpDialog",
    # The name's last line, which runs onto the money under it.
    "planted_text.map": "text 'Around Sports Bar Word Gets Around' of widget:MapDialog",
    "planted_text.tip": "the trash can with it and",
    "planted_wall": "station workstation",
    "moved_card": "IMAGE_FOOD_SmallCurlyFries on the card at (157, 270)-(642, 370)",
    "moved_edge": "text 'Goal' of bar:interface",
    "moved_lesson": "the lesson box over station frittotron",
    "moved_made": "image (made 155x115) of widget:TrophyDialog and image (made 155x113)",
    "moved_order": "seat 1's order line",
    "moved_robot": "the interface bar over the robot's eyes",
    "moved_sign": "station trash",
    "moved_station": "station trash and station workstation",
    "moved_text": "and text 'Level' of bar:interface",
    "moved_text.button": "of widget:FameScreen/place:page line under image IMAGE_DIALOG_BUTTON_RIGHT",
    "moved_wall": "station workstation",
}


def cases():
    import check_fit
    faults = ["planted_" + rule for rule in check_fit.PLANTS] + ["moved_" + rule for rule in check_fit.MOVES]
    unnamed = sorted(set(faults) - set(ELEMENTS))
    if unnamed:
        raise SystemExit("check_fit_test: no element named for %s" % ", ".join(unnamed))
    return (["scenarios", "scenarios_sample", "known_findings", "kept_work", "dialogs", "baselines"] + ["planted_" + rule for rule in sorted(check_fit.PLANTS)]
            + ["moved_" + rule for rule in sorted(check_fit.MOVES)])


def known_findings():
    """The known-findings list judged on a small fixture: each way a finding or an entry can
    fall, and the lines the list refuses."""
    import check_fit
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "known.txt")
        with open(path, "w") as f:
            f.write("# a comment\n"
                    "day 1 | station | station a and station b | 300\n"
                    "day 1 | station | station c and station d | 10\n"
                    "day 1 | text | the gone one | 5\n"
                    "day 2 | text | never played | 5\n"
                    "day 9 | text | of no scenario | 5\n")
        known = check_fit.read_known(path)
        results = [("day 1", [("station", "station a and station b", "300 pixels", 300),  # at its largest
                              ("station", "station c and station d", "11 pixels", 11),  # grown past it
                              ("station", "station e and station f", "1 pixel", 1)])]  # not listed
        new, old, stale = check_fit.judge(results, known, every=["day 1", "day 2"])
        failures = []
        if [line.split(":")[2].strip() for line in new] != ["station c and station d", "station e and station f"]:
            failures.append("new: %r" % new)
        if "larger than the 10 allowed" not in new[0]:
            failures.append("the grown finding does not say its limit: %r" % new[0])
        if len(old) != 1 or "station a and station b" not in old[0]:
            failures.append("known: %r" % old)
        # Day 2 did not run: its entry is not judged; day 9 is no scenario at all.
        if sorted(entry.element for entry in stale) != ["of no scenario", "the gone one"]:
            failures.append("stale: %r" % [str(entry) for entry in stale])
        _, _, partial = check_fit.judge(results, known)
        if [entry.element for entry in partial] != ["the gone one"]:
            failures.append("stale when not every scenario ran: %r" % [str(entry) for entry in partial])
        for bad in ("day 1 | station | a and b\n", "day 1 | station | a and b | many\n", "* | station | a | \n"):
            with open(path, "w") as f:
                f.write(bad)
            try:
                check_fit.read_known(path)
                failures.append("accepted %r" % bad)
            except ValueError as e:
                print("refused: %s" % e)
    for failure in failures:
        print(failure, file=sys.stderr)
    return not failures


def run_check(arguments, environment=None):
    """The check run with a temporary folder of its own: its result, and what it left there."""
    with tempfile.TemporaryDirectory() as scratch:
        env = dict(os.environ, TMPDIR=scratch)
        env.pop("TOLO_FIT_KEEP_WORK", None)  # a developer's own setting would keep it
        env.update(environment or {})
        result = subprocess.run([sys.executable, CHECKER] + arguments, capture_output=True, text=True, env=env)
        print(result.stdout, end="")
        print(result.stderr, end="", file=sys.stderr)
        return result, sorted(os.listdir(scratch))


def kept_work(harness, resources):
    """Asked to, the check keeps its folder, by option or by variable."""
    failures = []
    for how, arguments, environment in (("--keep-work", ["--keep-work"], None),
                                        ("TOLO_FIT_KEEP_WORK=1", [], {"TOLO_FIT_KEEP_WORK": "1"})):
        result, left = run_check([harness, resources, "--list"] + arguments, environment)
        if result.returncode != 0 or len(left) != 1 or not left[0].startswith("check_fit-"):
            failures.append("with %s: status %d, left %r" % (how, result.returncode, left))
    for failure in failures:
        print(failure, file=sys.stderr)
    return not failures


def dialogs():
    """The dialog rule on a small fixture: a scenario must show open what it names, and every
    dialog of the list needs a scenario naming it; two dialogs sharing an id are told apart by
    name (the list of players and the level picker are both 0)."""
    import check_fit
    listed = [(0, "players"), (0, "level picker"), (4, "quit"), (12, "locked")]
    failures = []
    for names, shown, wanted in [
            (["players", "quit"], [0, 4], []),
            (["quit"], [], ["quit (id 4)"]),
            # Another dialog under the named one's id is no proof: the quit's id is open here
            # and the name is told apart only in the list.
            (["players"], [4], ["players (id 0)"]),
            (["no such dialog"], [0], ["no such dialog"])]:
        found = [element for _, element, _, _ in check_fit.dialog_findings({"dialogs": shown}, names, listed)]
        if found != wanted:
            failures.append("%s naming %s, %s open: %r, not %r" % ("scenario", names, shown, found, wanted))
    opens = {"the list": ["players"], "the menu": ["quit"]}
    for exempt, wanted in [({}, ["level picker (id 0)", "locked (id 12)"]),
                           ({"level picker": "a developer's"}, ["locked (id 12)"])]:
        found = [element for _, element, _, _ in check_fit.unopened_dialogs(listed, opens, exempt)]
        if found != wanted:
            failures.append("unopened with %s exempt: %r, not %r" % (sorted(exempt), found, wanted))
    for failure in failures:
        print(failure, file=sys.stderr)
    return not failures


def baselines():
    """The baseline rule on a small fixture: a label and the values written after it on its
    line, each a case: on the label's baseline, 8 px under it, under it but too far right to be
    its value, on the next line down, and from another widget."""
    from fit.boxes import Box
    from fit.rules_panels import rule_baseline

    def text(name, x, y, width, baseline, parts=("widget:Panel",)):
        return Box({"kind": "text", "name": name, "rect": [x, y, width, 21], "clip": [0, 0, 800, 600], "layer": 0,
                    "parts": list(parts), "baseline": baseline})

    label = text("Likes:", 100, 300, 40, 316)
    failures = []
    for what, value, wanted in [
            ("on its line", text("Fries.", 147, 300, 50, 316), []),
            ("8 px under it", text("Fries.", 147, 308, 50, 324), ["baselines at y 316 and y 324, 8 px apart"]),
            ("too far right", text("Fries.", 190, 308, 50, 324), []),
            ("the next line", text("Fries.", 147, 330, 50, 346), []),
            ("another widget's", text("Fries.", 147, 308, 50, 324, ("widget:Other",)), [])]:
        found = [details for _, _, details, _ in rule_baseline([label, value], (800, 600), {})]
        if found != wanted:
            failures.append("a value %s: %r, not %r" % (what, found, wanted))
    for failure in failures:
        print(failure, file=sys.stderr)
    return not failures


def run(harness, resources, case):
    if case == "known_findings":
        return known_findings()
    if case == "dialogs":
        return dialogs()
    if case == "baselines":
        return baselines()
    if case == "kept_work":
        return kept_work(harness, resources)
    command = [harness, resources]
    kind, _, rule = case.partition("_")
    if kind == "planted":
        command += ["--plant", rule]
    elif kind == "moved":
        command += ["--move", rule]
    elif case == "scenarios_sample":
        command += ["--sample"]
    result, left = run_check(command)
    if left:
        # Its folder goes whether the check passed or failed.
        print("the check left %s behind in the temporary folder" % ", ".join(left), file=sys.stderr)
        return False
    if case in ("scenarios", "scenarios_sample"):
        return result.returncode == 0
    # A wall picture and the sign are one rule each; both read "RULE: ELEMENT:" after the
    # scenario. A rule with more than one plant names each "RULE.WHAT". The finding must name
    # the element the fault was made in: another of the rule's findings is no proof the check
    # saw the fault.
    rule = rule.split(".")[0]
    elements = [line.split(": %s: " % rule, 1)[1].split(": ", 1)[0] for line in result.stderr.splitlines()
                if ": %s: " % rule in line]
    wanted = ELEMENTS[case] if isinstance(ELEMENTS[case], tuple) else (ELEMENTS[case],)
    missing = [name for name in wanted if not any(name in element for element in elements)]
    if result.returncode != 1 or missing:
        print("expected the check to fail with findings of the rule %r naming %s (status %d)"
              % (rule, " and ".join(repr(name) for name in missing or wanted), result.returncode), file=sys.stderr)
        return False
    print("%s fault found: %s" % (kind, "; ".join(elements)))
    return True


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(cases()))
        return 0
    if len(sys.argv) != 4 or sys.argv[3] not in cases():
        print(__doc__, file=sys.stderr)
        return 2
    return 0 if run(*sys.argv[1:4]) else 1


if __name__ == "__main__":
    sys.exit(main())
