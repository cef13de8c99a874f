#!/usr/bin/env python3
"""The lesson walk's checks of a step's words (tools/walk_lessons.py, tools/lesson_words.py),
one CTest test per case:

    walk_lessons_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    walk_lessons_test.py --list                    names the cases, one a line

"words" reads lesson words the way the walk does: the clicks they ask for and the things they
name. Each "planted_..." changes one lesson's words (or a box's place, or a picture) in a copy
of the resources and walks the level's lessons through the game: it passes only when the walk
fails naming that step and what was planted in it.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import case_script  # noqa: E402
import lesson_words  # noqa: E402

WALK = os.path.join(ROOT, "tools", "walk_lessons.py")

# Words, the clicks they ask for (None: as many as it takes) and the things they name.
WORDS = [
    ("Click the plate on the conveyor belt to pick it up.", 1, ["plate", "conveyor belt"]),
    ("Click the customer's order bubble to serve the plate. A right click serves it too.", 1,
     ["customer's order bubble", "plate"]),
    ("The cola is ready! Click it, then click the customer's order bubble.", 2, ["cola", "customer's order bubble"]),
    ("Two more customers want cola. Take another cup and click the cola machine.", 2,
     ["customers", "cola", "cup", "cola machine"]),
    ("When the waffle is done, click it, then the plate on the belt, then the customer's order bubble.", 3,
     ["waffle", "plate", "belt", "customer's order bubble"]),
    ("Now put a waffle in the toaster: click the toaster, or right-click and it flies there.", 1,
     ["waffle", "toaster", "toaster"]),
    ("Serve both new customers: right-click a sandwich on the belt and it goes straight to them.", 2,
     ["customers", "sandwich", "belt"]),
    ("Toast both slices at once: click a bread on the belt, then click the other bread.", 2,
     ["slices", "bread", "belt", "bread"]),
    ("Click the treat tray again, then the customer's order bubble to give a treat.", 2,
     ["treat tray", "customer's order bubble", "treat"]),
    ("Keep going until the plate matches the order: two eggs and bacon.", None, ["plate", "eggs", "bacon"]),
    ("Click the blender to put the waffle in.", 1, ["waffle"]),
]


# Words and the buttons they ask to click with: a right click where they ask or offer one or
# say to serve, a left one where a click verb is left once "to put", "right-click" and what
# follows "or right-click" are taken out.
BUTTONS = [
    ("Click the work table to put the plate on it for later.", {"left"}),
    ("Right-click the work table to put the plate on it for later.", {"right"}),
    ("Right-click to send the tray home.", {"right"}),
    ("Now serve the last customer: right-click the cola in the machine.", {"right"}),
    ("Click the tray's place to put the tray back, or right-click to send it home.", {"left", "right"}),
    ("Click the customer's order bubble to serve the plate. A right click serves it too.", {"left", "right"}),
    ("Click the customer's order bubble and the robot serves the whole order.", {"left"}),
    ("Keep going until the plate matches the order: two eggs and bacon.", set()),
]


# Words, what they place somewhere (item and place phrases) and what they put from the hand.
PLACES = [
    ("Click the plate on the work table to take it again.", [("plate", "work table")], []),
    ("Click the work table to put the plate on it for later.", [], ["plate"]),
    ("Now put the bread in the toaster: click the toaster, or right-click and it flies there.", [], ["bread"]),
    ("Next customer: put the last waffle in the toaster. Keep going until a plate holds two finished waffles, "
     "then serve.", [], []),
    ("Now serve the last customer: right-click the fries in the fryer.", [("fries", "fryer")], []),
    ("Put it on the plate on the belt, click the toaster for the second waffle, then serve.", [("plate", "belt")], []),
]


# Words and the phrases in them that say a machine is at work, true only while one is.
AT_WORK = [
    ("While it fries, click the next box on the belt.", ["while it fries"]),
    ("While the cola machine fills, take the next cup.", ["while the cola machine fills"]),
    ("No need to wait: click the next box on the belt.", []),
    ("When the waffle is done, click it.", []),
]


# Words and what each click they ask is on, in order: a phrase, None ("it"), or "serve".
SEQUENCES = [
    ("Next customer: click the last bread, then the toaster, then a plate, then the toaster, then the plate, then serve.",
     ["bread", "toaster", "plate", "toaster", "plate", "serve"]),
    ("When the waffle is done, click it, then the plate on the belt, then the customer's order bubble.",
     [None, "plate", "customer's order bubble"]),
    ("Click a free place on the belt to put the waffle back, then click it to take it again.", ["free place", None]),
    ("Two more customers want cola. Take another cup and click the cola machine.", ["cup", "cola machine"]),
    ("Keep going until the plate matches the order: two eggs and bacon.", []),
]


def words():
    failures = []
    for text, sequence in SEQUENCES:
        found = [step if step in (None, "serve") else step[0] for step in lesson_words.click_sequence(text)]
        if found != sequence:
            failures.append("%r clicks on %r, not %r" % (text, found, sequence))
    for text, places, hands in PLACES:
        found = [(item, place) for item, _, place, _ in lesson_words.placed(text)]
        held = [phrase for phrase, _ in lesson_words.held(text)]
        if found != places or held != hands:
            failures.append("%r places %r and puts %r, not %r and %r" % (text, found, held, places, hands))
    for text, phrases in AT_WORK:
        if lesson_words.at_work(text) != phrases:
            failures.append("%r says a machine is at work in %r, not %r" % (text, lesson_words.at_work(text), phrases))
    for text, buttons in BUTTONS:
        if lesson_words.buttons(text) != buttons:
            failures.append("%r asks %r buttons, not %r" % (text, sorted(lesson_words.buttons(text)), sorted(buttons)))
    for text, clicks, named in WORDS:
        asked = lesson_words.asked_clicks(text)
        found = [phrase for phrase, _ in lesson_words.things(text)[0]]
        if asked != clicks:
            failures.append("%r asks %r clicks, not %r" % (text, asked, clicks))
        if found != named:
            failures.append("%r names %r, not %r" % (text, found, named))
    if lesson_words.unknown_words("Click the blender to put the waffle in.") != ["blender"]:
        failures.append("a word naming nothing known is not told apart")
    if failures:
        raise case_script.Failure("; ".join(failures))


def faint_picture(resource, alpha):
    """An edit of the resources: the picture's opaque pixels made only so opaque, still seen
    (the layout checks count a pixel 96 of 255 opaque as seen) but under the half opacity a
    machine's hit test counts as its body."""
    def edit(copy):
        from PIL import Image
        with open(os.path.join(copy, "properties", "resources.xml"), encoding="latin-1") as f:
            path = os.path.join(copy, re.search(r'<Image id="%s" path="([^"]+)"' % resource, f.read()).group(1))
        picture = Image.open(path).convert("RGBA")
        picture.putalpha(picture.getchannel("A").point(lambda a: alpha if a >= 128 else a))
        picture.save(path)
    return edit


def planted(string, old, new, run, expected, swap=None, attributes=None, player=(), edit=None):
    """Walks the run's lessons over a copy of the resources whose string has old replaced by
    new, and wants the walk to fail with the expected line. With swap, the words of string and
    of swap change places instead; with attributes, those of string are replaced; with edit,
    edit(copy) changes the copy instead. player: the walk's options for a slower player
    ("--slow N", "--hand")."""
    def case(harness, resources):
        with tempfile.TemporaryDirectory() as work:
            copy = os.path.join(work, "resources")
            shutil.copytree(resources, copy)
            if edit is not None:
                edit(copy)
                return walk(harness, copy, work)
            path = os.path.join(copy, "properties", "strings.xml")
            with open(path, encoding="latin-1") as f:
                table = f.read()
            if swap is not None:
                texts = {n: re.search(r'<String id="%s"[^>]*>([^<]*)</String>' % n, table).group(1)
                         for n in (string, swap)}
                for name, other in ((string, swap), (swap, string)):
                    table = re.sub(r'(<String id="%s"[^>]*>)[^<]*(</String>)' % name,
                                   lambda m, o=other: m.group(1) + texts[o] + m.group(2), table)
                made = 1
            elif attributes is not None:
                table, made = re.subn(r'(<String id="%s")[^>]*>' % string,
                                      lambda m: m.group(1) + " " + attributes + ">", table)
            else:
                table, made = re.subn(r'(<String id="%s(?:_alt\d+)?"[^>]*>[^<]*?)%s' % (string, re.escape(old)),
                                      lambda m: m.group(1) + new, table)
            if made == 0:
                raise case_script.Failure("the plant found no %r in %s" % (old, string))
            with open(path, "w", encoding="latin-1") as f:
                f.write(table)
            walk(harness, copy, work)

    def walk(harness, copy, work):
        result = subprocess.run([sys.executable, WALK, harness, copy, "--jobs", "1", "--only", run,
                                 "--work", os.path.join(work, "walk")] + list(player),
                                capture_output=True, text=True)
        print(result.stdout, end="")
        print(result.stderr, end="", file=sys.stderr)
        if result.returncode != 1 or expected not in result.stdout:
            raise case_script.Failure("expected the walk to fail with %r (status %d)" % (expected, result.returncode))
    return case


CASES = {
    "words": lambda harness, resources: words(),
    # Two steps' words change places: the box asks to take the plate from the empty work table
    # while the plate is in the hand.
    "planted_swapped_words": planted("TUT_BASICS_TO_TABLE", None, None, r"^level 1, no choice$",
                                     "(TUT_BASICS_TO_TABLE) names the plate on or in the work table, which holds none",
                                     swap="TUT_BASICS_FROM_TABLE"),
    # The toaster's words as they were, true only when the toaster is full: with a free slot the
    # bread goes in, nothing comes back, and the next click must fetch the finished slice, not
    # the plate they name.
    "planted_toaster_order": planted("TUT_TOAST_FINISH", "put the last bread in the toaster. Keep going until a plate "
                                     "holds two slices of toast, then serve.",
                                     "click the last bread, then the toaster, then a plate, then the toaster, then "
                                     "the plate, then serve.", r"^level 4, pick 'Toast'$",
                                     "(TUT_TOAST_FINISH_alt1): its click 3 was on the Toast in the toaster where its "
                                     "words name the plate there"),
    # The toaster's words as they were, true only while the plate is still on the belt: a
    # slower player who takes the plate while the waffle toasts has it in the hand.
    "planted_plate_in_hand": planted("TUT_TOAST_SERVE", "keep going until it is on a plate: click it and a plate, "
                                     "in either order. Then click",
                                     "click it, then the plate on the belt, then", r"^level 4, pick 'Waffle'$",
                                     "(TUT_TOAST_SERVE) names the plate on or in the belt, which holds none when the "
                                     "player came to it holding the PlateEntreeSmall on the belt he took first",
                                     player=("--slow", "300", "--hand")),
    # The fryer's words as they were: by the time a slower player reads them the fries are done.
    "planted_while_it_fries": planted("TUT_FILL_NEXT_BOX", "No need to wait:", "While it fries,",
                                      r"^level 2, pick 'Fries'$",
                                      "(TUT_FILL_NEXT_BOX) says \"while it fries\" where no machine is at work when "
                                      "the player came to it", player=("--slow", "300")),
    # The fryer's closing box as it was, telling of cups to a player whose machine fills boxes.
    "planted_cup_or_box": planted("TUT_FILL_DONE_FRIES", "The fryer holds one box", "A machine holds one cup or box",
                                  r"^level 2, pick 'Fries'$",
                                  "the dialog TUT_FILL_DONE_FRIES names the cup, which the lessons of level 2"),
    # The box that asks to take the plate from the table draws the right mouse button.
    "planted_mouse_picture": planted("TUT_BASICS_FROM_TABLE", None, None, r"^level 1, no choice$",
                                     "TUT_BASICS_FROM_TABLE draws the right mouse button while its words ask no "
                                     "right click", attributes='x="170" y="212" width="260" rx="266" ry="-7"'),
    # The toaster lesson sends the player to a pot the kitchen does not have.
    "planted_machine": planted("TUT_TOAST_IN", "the toaster", "the pot", r"^level 4, pick 'Waffle'$",
                               "(TUT_TOAST_IN) names the pot: the board has none"),
    # The treat tray's step asks one click where the game takes two (the tray, then the bubble).
    "planted_clicks": planted("TUT_SAMPLES_WHOLE", ", then the customer's order bubble to give a treat", "",
                              r"^level 9, pick 'Samples Tray'$", "(TUT_SAMPLES_WHOLE) took 2 clicks where its words ask 1"),
    # The trash can's step asks two clicks where the game moves on after one.
    "planted_few_clicks": planted("TUT_BASICS_TO_TRASH", "Click the trash can to", "Click the trash can, then click it again to",
                                  r"^level 1, no choice$", "(TUT_BASICS_TO_TRASH) moved on after 1 clicks where its words ask 2"),
    # The robot's step sends the player to the customer, while the game puts what is dropped on
    # a customer into his order bubble: the walker clicks the customer's body, which the game
    # refuses (the customer stands clear of his bubble), and the step never ends.
    "planted_customer_words": planted("TUT_DRAG_DROP", "the customer's order bubble", "the customer",
                                      r"^level 9, pick 'Tip Meter'$",
                                      "TUT_DRAG_DROP): the step did not end within 4000 updates; last: a click "
                                      "on the customer of seat 1 at"),
    # The work table's step asks a right click, which sends the plate to the customer: the
    # game moves on only on a left click on the work table.
    "planted_right_click_words": planted("TUT_BASICS_TO_TABLE", "Click the work table", "Right-click the work table",
                                         r"^level 1, no choice$",
                                         "(TUT_BASICS_TO_TABLE): its left click on the workstation moved it on "
                                         "where its words ask a right click"),
    # The work table's step sends the player to the trash can, which is on the board, while the
    # game moves on only when the plate is put on the work table.
    "planted_other_target_words": planted("TUT_BASICS_TO_TABLE", "Click the work table", "Click the trash can",
                                          r"^level 1, no choice$",
                                          "(TUT_BASICS_TO_TABLE): its left click on the workstation moved it on, "
                                          "which is on nothing its words name"),
    # The fryer's body drawn faint: a player sees it, but the game's hit test no longer counts
    # it, and the lesson that sends him to click the fryer takes the click only on its basket
    # and what it holds (the click area of the words' thing shrunk to some of its parts).
    "planted_click_area": planted(None, None, None, r"^level 2, pick 'Fries'$",
                                  "(TUT_FILL_TAKE_FRIES): a click on the fries, its picture IMAGE_FRENCHFRY_MACHINE at",
                                  edit=faint_picture("IMAGE_FRENCHFRY_MACHINE", 110)),
    # The toaster's box back over the toaster's top while its words tell the player to watch
    # the toast.
    "planted_box_over_toaster": planted("TUT_TOAST_SERVE_alt1", None, None, r"^level 4, pick 'Toast'$",
                                        "(TUT_TOAST_SERVE_alt1): its box (100, 240, 400, 102) covers",
                                        attributes='x="100" y="240" width="400"'),
    # The waiting box without words, so none shows: between the steps the lesson refuses
    # clicks with nothing on the board to say why.
    "planted_no_wait_box": planted("TUT_WAIT", "One moment: the next step is coming.", "", r"^level 4, pick 'Toast'$",
                                   "no box was shown (its step's box TUT_TOAST_BOTH_alt1 held back) while the lesson "
                                   "refused"),
    # The right-click step asks a left click, which takes nothing with the plate in the hand: the
    # game moves on only on a right click, wherever the pointer is.
    "planted_left_click_words": planted("TUT_BASICS_RIGHT_CLICK", "Right-click:", "Click:", r"^level 1, no choice$",
                                        "(TUT_BASICS_RIGHT_CLICK): its right click moved it on where its words ask "
                                        "a left click"),
}


if __name__ == "__main__":
    sys.exit(case_script.main(sys.argv, CASES, 2, __doc__))
