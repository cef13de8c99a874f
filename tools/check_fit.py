#!/usr/bin/env python3
"""Checks that every screen's worst case fits the window and leaves clear what a player reads,
from what the game itself draws:

    check_fit.py HARNESS RESOURCES [--work DIR | --keep-work] [--only NAME...] [--plant RULE[.WHAT] | --move RULE] [--list]

The harness plays each scenario below (a level with every seat filled with the largest orders
its customer files give, at every seat count; the screens in their worst cases), and a level of
each kitchen a story level is played in, as the harness's "data kitchens" lists them, and writes the
boxes of one frame: every picture and text drawn, with its resource or string, its rectangle,
the part of it that is seen and the widget, station or seat that drew it. The rules:

- edge: a picture or text a player reads or clicks, the kitchen's background pictures and the
  pictures the game makes among them, is cut by the window's edge (a customer's bust may run
  off the bottom, and what PAST_EDGE names past the edges it names: they are drawn so);
- sign, wall: a station's picture lies over the room's sign or one of its framed wall pictures
  (their places are read from the parts file the generator writes beside each room picture);
- station: a station's picture lies over another station's;
- robot: the interface bar lies over the cooking robot's eyes;
- text: a text lies over another text, or over a badge;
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
  neighbour's, a lesson's box) lies on his head or face, as the customers' generator draws
  each kind's heads (tools/content/pictures/customers.py, head_mask); a customer's picture
  that does not show the head its generator draws is a finding too;
- dialog: a dialog the scenario names (OPENS) is not open in its frame; and, scenario "every
  dialog", a dialog of the game's list (the harness's "data dialogs") that no scenario names
  and DIALOGS_EXEMPT does not excuse.

Each finding is printed as "SCENARIO: RULE: ELEMENT: details". Findings listed in
tools/fit_known_findings.txt (meant, or other work mends them) up to the measure listed are
printed apart and do not fail the check; a larger one does, and so does a listed finding its
scenario no longer finds. --plant makes one fault in a copy of the resources and plays its
scenario through the game (see PLANTS; "--plant dialog" adds a dialog no scenario names to
the game's list); --move moves one element of one scenario's boxes after
the game drew them (see MOVES): either way one rule must fail. Exit status 1 on new or stale
findings, 2 when the check cannot run. The boxes and shots go to a temporary folder removed at
the end, whatever the outcome, unless --keep-work (or TOLO_FIT_KEEP_WORK=1) keeps it; a folder
named with --work is the caller's and stays.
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

import lesson_words

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "content"))

KNOWN_FILE = os.path.join(HERE, "fit_known_findings.txt")
# Set to 1, keeps the temporary folder of boxes and shots that the check otherwise removes.
KEEP_WORK_VARIABLE = "TOLO_FIT_KEEP_WORK"
SEEN_ALPHA = 96
# An overlap smaller than this each way is a touch of soft edges, not one thing over another.
MIN_OVERLAP = 4

LEVEL_SCRIPT = """at 60 fill-seats {kind}
at 62 boxes boxes.json
at 62 shot shot.png
"""
# The toaster's lesson: its opening dialog closed, the first lesson box shown.
LESSON_SCRIPT = """until dialog.id 15 max 300
until dialog.scrolling false max 100
click @dialog:15:1000
until dialogs [] max 100
until updates 500
boxes boxes.json
shot shot.png
"""
MENU_START = """until screen mainMenu max 3000
until mainMenu.introFrame 0 max 300
until dialogs-still max 300
"""
OPTIONS_SCRIPT = MENU_START + """click @screen:5
until dialogs [5] max 100
until dialogs-still max 200
click @dialog:5:8
until dialogs [5,19] max 100
until dialogs-still max 200
boxes boxes.json
shot shot.png
"""
# A page of the help, opened from the options as a player opens it and turned to with the
# right arrow (button 1).
HELP_SCRIPT = MENU_START + """click @screen:5
until dialogs [5] max 100
until dialogs-still max 200
click @dialog:5:5
until dialogs [5,10] max 100
until dialogs-still max 200
{turns}boxes boxes.json
shot shot.png
"""
HELP_TURN = """click @dialog:10:1
until updates 5
"""
HELP_PAGES = 10
INTRO_SCRIPT = """until screen mainMenu max 3000
set profile.playLevel {level}
show intro
until screen beginLevel max 1000
until transition false max 500
until updates 200
boxes boxes.json
shot shot.png
"""
# The same intro offering the catalogue's widest-named and widest-described choices; the fade
# of the new buttons run out.
CHOICES_SCRIPT = INTRO_SCRIPT.replace("boxes boxes.json", """longest-choices
until updates 60
boxes boxes.json""")
# The same intro offering the catalogue's choices from FIRST on: every card a level can offer.
CARDS_SCRIPT = INTRO_SCRIPT.replace("boxes boxes.json", """offer-choices {first}
until updates 60
boxes boxes.json""")
# The choices a level can offer (the harness's offer-choices says how many there are).
OFFERED_CHOICES = 116
CARDS_PER_PAGE = 3
RESULTS_SCRIPT = """until screen endLevel max 60000
until transition false max 300
until results-done max 5000
boxes boxes.json
shot shot.png
"""
# The results giving the widest of the robot's tips.
TIP_SCRIPT = RESULTS_SCRIPT.replace("boxes boxes.json", """longest-tip
until updates 2
boxes boxes.json""")
TROPHY_SCRIPT = """until screen endLevel max 60000
until transition false max 300
until results-done max 5000
move @screen:100
until input-done max 10
until updates 1
click @screen:100
until dialogs [18] max 100
until dialogs-still max 300
boxes boxes.json
shot shot.png
"""
# The trophy dialog's worst case: the rank above four trophies, the longest titles of all.
TROPHIES_SCRIPT = """until screen mainMenu max 3000
until dialogs [17] max 300
until dialogs-still max 300
click @dialog:17:1000
until dialogs [] max 200
won-trophies
until dialogs [18] max 100
until dialogs-still max 300
boxes boxes.json
shot shot.png
"""
MAP_SCRIPT = """until screen mainMenu max 3000
until dialogs [17] max 300
until dialogs-still max 300
click @dialog:17:1000
until dialogs [] max 200
show map
until screen map max 300
until transition false max 300
until dialogs-still max 300
click-point {point}
until map.selected {point} max 100
until dialogs-still max 300
boxes boxes.json
shot shot.png
"""
# The profile notice on the main menu at its longest: the list of players and its backup torn,
# so the list counts as lost, and a dozen players found again from their files, all named.
NOTICE_SCRIPT = """until screen mainMenu max 3000
until dialogs [100] max 300
until dialogs-still max 300
boxes boxes.json
shot shot.png
"""
NOTICE_PLAYERS = 12
TORN = b"\x02\x00\x00\x00\x03"


def torn_player_list(folder):
    users = os.path.join(folder, "appdata", "users")
    os.makedirs(users, exist_ok=True)
    names = ["users.dat", "users.dat.bak"] + ["user%d.dat" % k for k in range(1, NOTICE_PLAYERS + 1)]
    for name in names:
        with open(os.path.join(users, name), "wb") as f:
            f.write(TORN)


DONE = "tutorial=done"
# name: (harness arguments, script). Levels are named as the player counts them (--level
# takes the index, one less); "14-1" is the one-seat test level.
SCENARIOS = {
    "level 2 (3 seats)": (["--level", "1", "--player", "max=2,choices=2," + DONE], LEVEL_SCRIPT.format(kind="")),
    "level 3 (3 seats)": (["--level", "2", "--player", "max=3,choices=3," + DONE], LEVEL_SCRIPT.format(kind="")),
    "level 4 (the toaster's lesson)": (["--level", "3", "--player", "max=4,picks=0/52/94/26"], LESSON_SCRIPT),
    "level 47 (3 seats)": (["--level", "46", "--player", "max=47,choices=47," + DONE], LEVEL_SCRIPT.format(kind="")),
    "level 60 (3 or 4 seats)": (["--level", "59", "--player", "max=60,choices=60," + DONE],
                                LEVEL_SCRIPT.format(kind="")),
    "level 100 (4 seats, the dog first)": (["--level", "99", "--player", "max=100,choices=100," + DONE],
                                           LEVEL_SCRIPT.format(kind="20")),
    "level 120 (4 seats)": (["--level", "119", "--player", "max=120,choices=120," + DONE],
                            LEVEL_SCRIPT.format(kind="")),
    # Every line of each order served but its last: the served lines under their check marks.
    "level 120 (4 seats), lines served": (["--level", "119", "--player", "max=120,choices=120," + DONE],
                                          LEVEL_SCRIPT.format(kind="served")),
    "level 3 (3 seats), lines served": (["--level", "2", "--player", "max=3,choices=3," + DONE],
                                        LEVEL_SCRIPT.format(kind="served")),
    "challenge 1 (2 seats)": (["--level", "12-1", "--player", "max=120,choices=120," + DONE],
                              LEVEL_SCRIPT.format(kind="")),
    "test level (1 seat)": (["--level", "14-1", "--player", DONE], LEVEL_SCRIPT.format(kind="20")),
    "options with the jukebox": (["--player", "max=1," + DONE], OPTIONS_SCRIPT),
    # The newest level asks for its item first: level 78 offers three and has the story's
    # longest name ("Sports Bar Word Gets Around").
    "intro of level 78 (three choices, the longest name)": (["--player", "max=77,choices=77," + DONE],
                                                             INTRO_SCRIPT.format(level=77)),
    "intro of level 78 with the longest choices": (["--player", "max=77,choices=77," + DONE],
                                                   CHOICES_SCRIPT.format(level=77)),
    "results of a won day": (["--level", "119", "--player", "max=120,choices=120," + DONE,
                              "--autoserve", "perfect"], RESULTS_SCRIPT),
    "results of a lost day": (["--level", "119", "--player", "max=120,choices=120," + DONE,
                               "--autoserve", "none"], RESULTS_SCRIPT),
    "results with the longest tip": (["--level", "119", "--player", "max=120,choices=120," + DONE,
                                      "--autoserve", "none"], TIP_SCRIPT),
    "trophy dialog": (["--level", "119", "--player", "max=119,choices=119," + DONE, "--autoserve", "perfect"],
                      TROPHY_SCRIPT),
    "trophy dialog with the four longest titles": (["--player", "max=119,choices=119," + DONE], TROPHIES_SCRIPT),
    "notice of players found again": (["--appdata", "appdata"], NOTICE_SCRIPT, torn_player_list),
}
# Every card of the item choice, three at a time.
for first in range(0, OFFERED_CHOICES, CARDS_PER_PAGE):
    SCENARIOS["item choice cards %d to %d" % (first + 1, min(OFFERED_CHOICES, first + CARDS_PER_PAGE))] = (
        ["--player", "max=77,choices=77," + DONE], CARDS_SCRIPT.format(level=77, first=first))
# Every page of the help: each draws its own page line ("Page 10 of 10" the widest).
for page in range(1, HELP_PAGES + 1):
    SCENARIOS["help page %d" % page] = (["--player", "max=1," + DONE], HELP_SCRIPT.format(turns=HELP_TURN * (page - 1)))
# The map's level dialog over each diner: the first pip of each of the story's stages.
for stage, point in enumerate([0, 15, 30, 45, 60, 75, 90, 105], 1):
    SCENARIOS["map dialog at diner %d" % stage] = (["--player", "max=119,choices=119," + DONE],
                                                   MAP_SCRIPT.format(point=point))

# The main menu's dialogs and screens a player opens from it: the quit dialog (the menu's
# button 6), each tab of the hall of fame (button 4; its tabs are buttons 0, 1, 2 and 4), and
# the player's dialogs (button 7): the list of players, and over it the new player's, the
# rename, the delete question, and the error of a new player left unnamed.
DIALOG_SCRIPT = MENU_START + """{clicks}until dialogs-still max 300
boxes boxes.json
shot shot.png
"""
OPEN_QUIT = """click @screen:6
until dialogs [4] max 100
"""
# A player far into the story first closes the notice of the modes opened.
FAME_START = """until screen mainMenu max 3000
until dialogs [17] max 300
until dialogs-still max 300
click @dialog:17:1000
until dialogs [] max 200
until mainMenu.introFrame 0 max 300
until dialogs-still max 300
"""
OPEN_FAME = """click @screen:4
until screen fame max 300
until transition false max 300
click @screen:{tab}
until updates 30
"""
OPEN_PLAYERS = """click @screen:7
until dialogs [0] max 100
until dialogs-still max 300
"""
FAME_TABS = {0: "trophies", 1: "story", 2: "challenge", 4: "statistics"}
PLAYER_DIALOGS = {
    "the list of players": "",
    "a new player": "click @dialog:0:2\nuntil dialogs [0,1] max 100\n",
    # The list's own control takes the ids 0 and 1 as well: the two buttons are clicked where
    # the dialog puts them, under the list.
    "renaming a player": "click 296 412\nuntil dialogs [0,2] max 100\n",
    "deleting a player": "click 502 412\nuntil dialogs [0,3] max 100\n",
    "a new player left unnamed": ("click @dialog:0:2\nuntil dialogs [0,1] max 100\nuntil dialogs-still max 300\n"
                                  "click @dialog:1:1000\nuntil dialogs [0,1,4] max 100\n"),
}
SCENARIOS["quit dialog"] = (["--player", "max=1," + DONE], DIALOG_SCRIPT.format(clicks=OPEN_QUIT))
for tab, what in FAME_TABS.items():
    SCENARIOS["hall of fame, the %s tab" % what] = (["--player", "max=119,choices=119,played=9999," + DONE],
                                                    DIALOG_SCRIPT.replace(MENU_START, FAME_START).format(
                                                        clicks=OPEN_FAME.format(tab=tab)))
for what, clicks in PLAYER_DIALOGS.items():
    SCENARIOS["player dialog: %s" % what] = (["--player", "max=1," + DONE],
                                             DIALOG_SCRIPT.format(clicks=OPEN_PLAYERS + clicks))

# Every step of every lesson: the lesson walker plays the level's lessons to the step's box and
# the frame is taken with it. Each lesson: its level (the index), the player, and its steps.
LESSON_STEP_SCRIPT = """until lessons-walked stop {step} max 40000
boxes boxes.json
shot shot.png
"""
NEW_PLAYER = "tutorial=none,max="
LESSONS = {
    "the first lesson": ("0", NEW_PLAYER + "0", 12),
    "the cola machine's lesson": ("1", NEW_PLAYER + "1,picks=0/52", 10),
    "the fryer's lesson": ("1", NEW_PLAYER + "1,picks=0/56", 10),
    "the oven's lesson (steak)": ("2", NEW_PLAYER + "2,picks=0/52/95", 8),
    "the oven's lesson (chicken)": ("2", NEW_PLAYER + "2,picks=0/52/94", 8),
    "the toaster's lesson (waffle)": ("3", NEW_PLAYER + "3,picks=0/52/94/26", 12),
    "the toaster's lesson (toast)": ("3", NEW_PLAYER + "3,picks=0/52/94/23", 12),
    "the right click's lesson": ("4", NEW_PLAYER + "4,rightClickLesson=1,picks=0/52/94/26/33", 3),
    "the tip meter's lesson": ("8", NEW_PLAYER + "8,picks=0/52/94/26/33/71/5/34/108", 2),
    "the treat tray's lesson": ("8", NEW_PLAYER + "8,picks=0/52/94/26/33/71/5/34/109", 6),
    "the big tip meter's lesson": ("13", NEW_PLAYER + "13,picks=0/52/94/26/33/71/5/34/108/10/35/78/1/110", 2),
}
for lesson, (level, player, steps) in LESSONS.items():
    for step in range(1, steps + 1):
        SCENARIOS["%s, step %d" % (lesson, step)] = (["--level", level, "--player", player],
                                                     LESSON_STEP_SCRIPT.format(step=step))


# The dialogs a player meets that no scenario above shows: the notice of the modes opened, the
# locked modes' dialog (the menu's challenge button, 1), the recipe book (the options' button
# 7), the question before an older level is replayed, a lesson's opening dialog, a pick's
# recipe and the notice of the recipe book after the first.
SHOW_DIALOG = """{start}{clicks}until dialogs-still max 300
boxes boxes.json
shot shot.png
"""
NEWS_START = """until screen mainMenu max 3000
until dialogs [17] max 300
"""
PICK_START = """until screen mainMenu max 3000
until dialogs [17] max 300
until dialogs-still max 300
click @dialog:17:1000
until dialogs [] max 200
set profile.playLevel 77
show intro
until screen beginLevel max 1000
until transition false max 500
until dialogs [6] max 300
until dialogs-still max 300
click @dialog:6:1
until dialogs [6,16] max 300
"""
SCENARIOS.update({
    "notice of the modes opened": (["--player", "max=119,choices=119," + DONE],
                                   SHOW_DIALOG.format(start=NEWS_START, clicks="")),
    "locked modes": (["--player", "max=1," + DONE],
                     SHOW_DIALOG.format(start=MENU_START, clicks="click @screen:1\nuntil dialogs [12] max 100\n")),
    "recipe book": (["--player", "max=60,choices=60," + DONE],
                    SHOW_DIALOG.format(start=FAME_START, clicks="click @screen:5\nuntil dialogs [5] max 100\n"
                                       "until dialogs-still max 200\nclick @dialog:5:7\nuntil dialogs [5,16] max 100\n")),
    # An older level's intro, its choice button (2) clicked: the question comes first.
    "replaying an older level": (["--player", "max=77,choices=77," + DONE], """until screen mainMenu max 3000
until dialogs [17] max 300
until dialogs-still max 300
click @dialog:17:1000
until dialogs [] max 200
set profile.playLevel 40
show intro
until screen beginLevel max 1000
until transition false max 500
until updates 200
click @screen:2
until dialogs [8] max 100
until dialogs-still max 300
boxes boxes.json
shot shot.png
"""),
    # The story of the first diner, from its building on the map (the map's button 100).
    "story of the first diner": (["--player", "max=119,choices=119," + DONE], MAP_SCRIPT.split("click-point")[0] + """click @screen:100
until screen story max 300
until transition false max 300
until dialogs [11] max 300
until dialogs-still max 300
boxes boxes.json
shot shot.png
"""),
    # The recipe shown before a pick at level 78 (the choice dialog's button 1), and the notice
    # of the recipe book after it (its OK button, 1000) for a player who has not seen that yet.
    "a pick's recipe": (["--player", "max=77,choices=77"], PICK_START + "until dialogs-still max 300\n"
                        "boxes boxes.json\nshot shot.png\n"),
    "notice of the recipe book": (["--player", "max=77,choices=77"], PICK_START + """until dialogs-still max 300
click @dialog:16:1000
until dialogs [6,20] max 300
until dialogs-still max 300
boxes boxes.json
shot shot.png
"""),
    "a lesson's opening dialog": (["--level", "3", "--player", "max=4,picks=0/52/94/26"],
                                  "until dialog.id 15 max 300\nuntil dialogs-still max 300\nboxes boxes.json\n"
                                  "shot shot.png\n"),
})

# The dialogs each scenario shows open, by their names in the game's list ("data dialogs"):
# the frame's open dialog ids must hold each one's id, and a dialog of the list no scenario
# shows is a finding.
OPENS = {
    "options with the jukebox": ["options", "jukebox"],
    "trophy dialog": ["trophies"],
    "trophy dialog with the four longest titles": ["trophies"],
    "notice of players found again": ["player notice"],
    "quit dialog": ["quit"],
    "player dialog: the list of players": ["players"],
    "player dialog: a new player": ["players", "new player"],
    "player dialog: renaming a player": ["players", "rename player"],
    "player dialog: deleting a player": ["players", "delete player"],
    "player dialog: a new player left unnamed": ["players", "new player", "player error"],
    "notice of the modes opened": ["modes unlocked"],
    "locked modes": ["locked"],
    "challenge 1 (2 seats)": ["mode intro"],
    "recipe book": ["options", "recipe book"],
    "replaying an older level": ["replay"],
    "a lesson's opening dialog": ["lesson intro"],
    "story of the first diner": ["story"],
    "a pick's recipe": ["item choice", "recipe book"],
    "notice of the recipe book": ["item choice", "recipe notice"],
}
OPENS.update({"help page %d" % page: ["options", "help"] for page in range(1, HELP_PAGES + 1)})
OPENS.update({"map dialog at diner %d" % stage: ["map"] for stage in range(1, 9)})
OPENS["intro of level 78 (three choices, the longest name)"] = ["item choice"]
# Dialogs no scenario need show, with the reason.
DIALOGS_EXEMPT = {
    "level picker": "a developer key opens it, over a level",
    "level input": "a developer key opens it, on the map",
    # A level's intro draws the customers' panel into its own screen.
    "customer intro": "only a developer key opens it as a dialog",
}
EVERY_DIALOG = "every dialog"

# The map's level dialog over the level of the longest name (found in the string table).
LONGEST_NAME = "map dialog with the longest level name"
LEVELS_PER_STAGE = 15


# ---- boxes

class Box:
    def __init__(self, raw):
        self.kind = raw["kind"]
        self.name = raw["name"]
        self.rect = tuple(raw["rect"])
        self.clip = tuple(raw["clip"])
        self.layer = raw["layer"]
        self.parts = raw["parts"]
        # Each part's own box, where it told one (a widget's rectangle).
        self.part_bounds = raw.get("partBounds") or [None] * len(self.parts)
        self.src = tuple(raw["src"]) if raw.get("src") else None
        self.mirrored = raw.get("mirrored", False)
        seen = raw.get("seen", self.rect) if self.kind == "image" else self.rect
        self.seen = tuple(seen) if seen else None
        # A text set into a picture is told by the box its letters fill, not by its line's.
        self.ink = raw.get("ink", False)

    def part(self, kind):
        """The innermost part of this kind that drew the box ("station:oven" -> "oven")."""
        for p in reversed(self.parts):
            if p.startswith(kind + ":"):
                return p[len(kind) + 1:]
        return None

    def shown(self):
        """What of the box shows: its seen part within its clip; None when nothing does."""
        if self.seen is None:
            return None
        r = intersection(self.seen, self.clip)
        return r if r[2] > 0 and r[3] > 0 else None

    def label(self):
        owner = "/".join(p for p in self.parts if not p.startswith("widget:Board")) or "the screen"
        what = repr(self.name) if self.kind == "text" else self.name
        return "%s %s of %s" % (self.kind, what, owner)


def intersection(a, b):
    x0, y0 = max(a[0], b[0]), max(a[1], b[1])
    x1, y1 = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return (x0, y0, max(0, x1 - x0), max(0, y1 - y0))


def area(r):
    return r[2] * r[3]


def overlaps(a, b, least=MIN_OVERLAP):
    r = intersection(a, b)
    return r[2] >= least and r[3] >= least


def fmt(r):
    return "(%d, %d)-(%d, %d)" % (r[0], r[1], r[0] + r[2], r[1] + r[3])


# ---- the rules

# Shadows lie under everything; pictures the game made itself have no picture to read; the
# robot's hatch lip is drawn over the item it puts out.
IGNORED = re.compile(r".*_SHADOW$|^\(made|^IMAGE_(SPARKLE|PARTICLE|CURSOR)|^IMAGE_FRITTOTRON_MASK$")
# The edge rule reads made pictures too (a trophy with its title): only what is no part of a
# thing fades out at an edge.
IGNORED_AT_EDGE = re.compile(r".*_SHADOW$|^IMAGE_(SPARKLE|PARTICLE|CURSOR)|^IMAGE_FRITTOTRON_MASK$")
# Full-window pictures (rooms, screens' backgrounds, dimming) frame everything else.


def is_backdrop(box, size):
    return box.rect[2] >= size[0] and box.rect[3] >= size[1]


# What is drawn to reach past the window's edge, by picture or by the part that draws it, with
# the edges it may pass: the scenery seen through the room's window drifts in and out of it.
PAST_EDGE = {
    "scenery:window": {"left", "top", "right", "bottom"},
}


def edge_exempt(box, sides):
    allowed = set(PAST_EDGE.get(box.name, set()))
    for part in box.parts:
        allowed |= PAST_EDGE.get(part, set())
    return all(side in allowed for side in sides)


def rule_edge(boxes, size, _):
    window = (0, 0, size[0], size[1])
    for b in boxes:
        # The kitchen's background is a picture of the window's size drawn at its corner: what
        # is drawn into it stands where it is seen.
        if b.layer not in ("frame", "background") or IGNORED_AT_EDGE.match(b.name) or is_backdrop(b, size):
            continue
        r = text_box(b) if b.kind == "text" else b.seen
        if r is None or r[2] <= 0 or r[3] <= 0:
            continue
        inside = intersection(r, window)
        if inside[2] <= 0 or inside[3] <= 0:
            continue  # wholly outside: not shown (a customer still walking in)
        cut_left, cut_top = r[0] < 0, r[1] < 0
        cut_right, cut_bottom = r[0] + r[2] > size[0], r[1] + r[3] > size[1]
        if (b.part("seat") or "").endswith(":customer"):
            cut_bottom = False  # the bust runs down past the window's bottom by design
        sides = [s for s, c in (("left", cut_left), ("top", cut_top), ("right", cut_right),
                                ("bottom", cut_bottom)) if c]
        if sides and not edge_exempt(b, sides):
            past = max(-r[0], -r[1], r[0] + r[2] - size[0], r[1] + r[3] - size[1])
            yield ("edge", b.label(), "seen at %s, cut by the window's %s edge" % (fmt(r), " and ".join(sides)),
                   past)


def station_boxes(boxes):
    """Each station's pictures (its machine, not the food it holds) by station name."""
    out = {}
    for b in boxes:
        name = b.part("station")
        if name is None or b.kind != "image" or IGNORED.match(b.name) or b.name.startswith("IMAGE_FOOD_"):
            continue
        if b.seen is None or b.seen[2] <= 0 or b.src is None:
            continue
        out.setdefault(name, []).append(b)
    return out


def mask(pictures, boxes, size):
    """Where these boxes' pictures are seen on the window, as a 0/255 picture."""
    from PIL import Image
    canvas = Image.new("L", size, 0)
    for b in boxes:
        picture = pictures.get(b.name)
        if picture is None:
            continue
        part = placed(picture, b)
        if b.mirrored:
            part = part.transpose(Image.FLIP_LEFT_RIGHT)
        seen = part.getchannel("A").point(lambda a: 255 if a >= SEEN_ALPHA else 0)
        canvas.paste(255, (b.rect[0], b.rect[1]), seen)
    clip = Image.new("L", size, 0)
    for b in boxes:
        c = intersection(b.clip, (0, 0) + size)
        if c[2] > 0 and c[3] > 0:
            clip.paste(255, (c[0], c[1], c[0] + c[2], c[1] + c[3]))
    from PIL import ImageChops
    return ImageChops.multiply(canvas, clip)


def common(a, b):
    """How many pixels two masks share, and the box round them."""
    from PIL import ImageChops
    both = ImageChops.multiply(a, b)
    return both.histogram()[255], both.getbbox()


def box_mask(rect, size):
    from PIL import Image
    m = Image.new("L", size, 0)
    m.paste(255, (rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]))
    return m


def room_parts(resources, room):
    """The parts of the level's room picture (its sign, wall pictures...), from the file the
    generator writes beside it (images/diners/room_stage1.json beside room_stage1.png)."""
    path = os.path.join(resources, "images", "diners", os.path.splitext(room)[0] + ".json")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise RuntimeError("the parts of the room picture %s cannot be read: %s" % (room, e))


def wall_places(parts):
    places = [("sign", "the room's sign", tuple(parts["sign"]))]
    for k, rect in enumerate(parts["wall pictures"], 1):
        places.append(("wall", "wall picture %d" % k, tuple(rect)))
    return places


def station_masks(boxes, size, context):
    if "station_masks" not in context:
        context["station_masks"] = {name: (pictures, mask(context["pictures"], pictures, size))
                                    for name, pictures in sorted(station_boxes(boxes).items())}
    return context["station_masks"]


def rule_wall(boxes, size, context):
    if not context.get("room_parts"):
        return
    for station, (pictures, seen) in station_masks(boxes, size, context).items():
        for rule, what, place in wall_places(context["room_parts"]):
            count, where = common(seen, box_mask(place, size))
            if count >= MIN_OVERLAP * MIN_OVERLAP:
                yield (rule, "station %s" % station, "%d of its pixels lie over %s %s, within %s"
                       % (count, what, fmt(place), fmt((where[0], where[1], where[2] - where[0], where[3] - where[1]))),
                       count)


# Stations drawn as one: the shake base carries the shake and hot fudge machines.
TOGETHER = [{"shakebase", "hotfudge"}, {"shakebase", "milkshake"}]


def rule_station(boxes, size, context):
    stations = sorted(station_masks(boxes, size, context).items())
    for i, (a, (pa, ma)) in enumerate(stations):
        for b, (pb, mb) in stations[i + 1:]:
            if {a, b} in TOGETHER:
                continue
            if not any(overlaps(x.seen, y.seen, 1) for x in pa for y in pb):
                continue
            count, where = common(ma, mb)
            if count >= MIN_OVERLAP * MIN_OVERLAP:
                yield ("station", "station %s and station %s" % (a, b), "%d pixels shared, within %s"
                       % (count, fmt((where[0], where[1], where[2] - where[0], where[3] - where[1]))), count)


def rule_robot(boxes, size, context):
    bar = [b for b in boxes if b.part("bar") and b.kind == "image" and b.seen and b.src]
    eyes = [b for b in boxes if b.name == "IMAGE_FRITTOTRONEYES" and b.seen and b.src]
    if not bar or not eyes:
        return
    count, where = common(mask(context["pictures"], bar, size), mask(context["pictures"], eyes, size))
    if count:
        yield ("robot", "the interface bar over the robot's eyes", "%d pixels shared, within %s"
               % (count, fmt((where[0], where[1], where[2] - where[0], where[3] - where[1]))), count)


BADGE = re.compile(r"IMAGE_.*(BADGE|PERFECT|STAMP|AWARD|RIBBON).*")


def text_box(b):
    # A line's box spans its font's whole height; letters stand within its inner part.
    if b.ink:
        return b.rect
    x, y, w, h = b.rect
    pad = h // 5
    return (x, y + pad, w, h - 2 * pad)


def covered(box, boxes):
    """Whether a dialog's back drawn after the box, by another widget, hides all of it (a
    dialog opened over another: the buttons of the one below lie under it)."""
    later = boxes[boxes.index(box) + 1:]
    x, y, w, h = text_box(box)
    for b in later:
        if b.kind == "image" and "DIALOG_BACK" in b.name and b.seen and b.parts[:1] != box.parts[:1]:
            bx, by, bw, bh = b.seen
            if bx <= x and by <= y and x + w <= bx + bw and y + h <= by + bh:
                return True
    return False


# Between two made pictures' words: about a space of the trophies' caption font.
MADE_GAP = 8


def widened(rect, by):
    return (rect[0] - by, rect[1], rect[2] + 2 * by, rect[3])


def rule_text(boxes, size, context):
    texts = [b for b in boxes if b.kind == "text" and b.name.strip() and b.shown() and not covered(b, boxes)]
    for i, a in enumerate(texts):
        for b in texts[i + 1:]:
            # A dialog over a screen covers the screen's words: only words of one screen or
            # one dialog can stand over each other.
            if a.parts[:1] != b.parts[:1]:
                continue
            # One text drawn twice in one place: an edit box draws its selected words again
            # over the selection's colour.
            if (a.name, a.rect, a.parts) == (b.name, b.rect, b.parts):
                continue
            if overlaps(text_box(a), text_box(b), 2):
                yield ("text", "%s and %s" % (a.label(), b.label()), "%s over %s" % (fmt(a.rect), fmt(b.rect)),
                       area(intersection(text_box(a), text_box(b))))
    # Pictures the game makes while it runs carry words of their own (a trophy's title under
    # its base, the widest part of most): the seen parts of two of one screen or dialog stand
    # a word's space apart, or their words run together. An order's layers (a sandwich drawn
    # in a customer's bubble) are made pictures too, stacked by design and without words.
    made = [b for b in boxes if b.kind == "image" and b.name.startswith("(made") and b.shown()
            and not is_backdrop(b, size) and not b.part("scenery") and not b.part("seat")]
    for i, a in enumerate(made):
        for b in made[i + 1:]:
            if a.parts[:1] == b.parts[:1] and overlaps(widened(a.seen, MADE_GAP), b.seen, 1):
                yield ("made", "%s and %s" % (a.label(), b.label()), "%s over %s" % (fmt(a.seen), fmt(b.seen)),
                       area(intersection(widened(a.seen, MADE_GAP), b.seen)))
    badges = [b for b in boxes if b.kind == "image" and BADGE.match(b.name) and b.shown()
              and not b.part("seat")]
    for t in texts:
        for b in badges:
            if t.parts[:1] == b.parts[:1] and overlaps(text_box(t), b.seen, 2):
                yield ("text", "%s over %s" % (t.label(), b.name), "%s over %s" % (fmt(t.rect), fmt(b.seen)),
                       area(intersection(text_box(t), b.seen)))


def own_box(box):
    """The box of the innermost part that drew the box and told one (a widget's rectangle, a
    text's place on its screen), with that part; None, None when none did."""
    for part, bounds in reversed(list(zip(box.parts, box.part_bounds))):
        if bounds:
            return tuple(bounds), part
    return None, None


def rule_box(boxes, size, context):
    """Every text a player reads stands inside the box of the widget that draws it and is not
    cut by the clip it is drawn under (a dialog's, a button's)."""
    for t in boxes:
        if t.kind != "text" or not t.name.strip() or covered(t, boxes):
            continue
        r = text_box(t)
        shown = intersection(r, t.clip)
        if area(shown) <= 0:
            continue  # not shown at all: a button waiting off the window
        if shown != r and t.clip != (0, 0) + size:  # the window's own edge is the edge rule's
            yield ("box", t.label(), "%s is cut by its clip %s" % (fmt(r), fmt(t.clip)), area(r) - area(shown))
            continue
        own, widget = own_box(t)
        if own is not None and intersection(r, own) != r:
            yield ("box", t.label(), "%s leaves the box %s of its %s" % (fmt(r), fmt(own), widget.split(":", 1)[1]),
                   area(r) - area(intersection(r, own)))


class Pictures:
    """The resource folder's pictures by id, read once."""

    def __init__(self, resources):
        self.root = resources
        with open(os.path.join(resources, "properties", "resources.xml"), encoding="latin-1") as f:
            self.paths = dict(re.findall(r'<Image id="([^"]+)" path="([^"]+)"', f.read()))
        self.cache = {}

    def get(self, name):
        from PIL import Image
        if name not in self.cache:
            path = self.paths.get(name)
            self.cache[name] = Image.open(os.path.join(self.root, path)).convert("RGBA") if path else None
        return self.cache[name]


def placed(picture, box):
    """The box's picture as drawn: its source part, mirrored and scaled to its rectangle."""
    from PIL import Image
    sx, sy, sw, sh = box.src
    part = picture.crop((sx, sy, sx + sw, sy + sh))
    if box.rect[2] != sw or box.rect[3] != sh:
        part = part.resize((max(1, box.rect[2]), max(1, box.rect[3])), Image.NEAREST)
    return part


def rule_order(boxes, size, context):
    pictures = context["pictures"]
    seats = {}
    for b in boxes:
        seat = b.part("seat")
        if seat and seat.endswith(":order") and b.kind == "image" and b.src:
            seats.setdefault(seat.split(":")[0], []).append(b)
    for seat, drawn in sorted(seats.items()):
        bubbles = [b for b in drawn if "BUBBLE" in b.name]
        if not bubbles:
            continue
        inside = set()
        for b in bubbles:
            img = placed(pictures.get(b.name), b)
            px = img.load()
            for y in range(img.size[1]):
                for x in range(img.size[0]):
                    r, g, bl, a = px[x, y]
                    if a == 255 and min(r, g, bl) >= 200:
                        inside.add((b.rect[0] + x, b.rect[1] + y))
        for b in drawn:
            if b in bubbles or pictures.get(b.name) is None:
                continue
            img = placed(pictures.get(b.name), b)
            px = img.load()
            out = [(b.rect[0] + x, b.rect[1] + y) for y in range(img.size[1]) for x in range(img.size[0])
                   if px[x, y][3] >= SEEN_ALPHA and (b.rect[0] + x, b.rect[1] + y) not in inside]
            if out:
                xs = [p[0] for p in out]
                ys = [p[1] for p in out]
                yield ("order", "seat %s's order line %s in %s" % (seat, b.name, "/".join(x.name for x in bubbles)),
                       "%d pixels on or outside its bubble's outline, within (%d, %d)-(%d, %d)"
                       % (len(out), min(xs), min(ys), max(xs) + 1, max(ys) + 1), len(out))


def boxed(picture, box):
    """The box's picture as the game draws a box of it (Graphics::DrawImageBox): the corners a
    third of the source each (half the box where that is narrower), the edges and the middle
    tiled from the source's middle third."""
    from PIL import Image
    sx, sy, sw, sh = box.src
    src = picture.crop((sx, sy, sx + sw, sy + sh))
    w, h = box.rect[2], box.rect[3]
    cw = sw // 3 if w >= 2 * (sw // 3) else w // 2
    ch = sh // 3 if h >= 2 * (sh // 3) else h // 2
    mw, mh = sw - 2 * cw, sh - 2 * ch
    out = Image.new("RGBA", (max(1, w), max(1, h)), (0, 0, 0, 0))

    def spans(size, corner, middle, full):
        """(source start, source length, destination start, length) along one axis."""
        parts = [(0, corner, 0, corner)]
        at = corner
        while middle > 0 and at < size - corner:
            n = min(middle, size - corner - at)
            parts.append((corner, n, at, n))
            at += n
        parts.append((full - corner, corner, size - corner, corner))
        return parts

    for ssx, slw, dx, dw in spans(w, cw, mw, sw):
        for ssy, slh, dy, dh in spans(h, ch, mh, sh):
            if dw > 0 and dh > 0:
                out.paste(src.crop((ssx, ssy, ssx + dw, ssy + dh)), (dx, dy))
    return out


CARD_PICTURE = "IMAGE_ITEM_BUTTON"
CARD_FRAMES = re.compile(r"^IMAGE_(ITEM_BUTTON|CHECKERBOX)")


def rule_card(boxes, size, context):
    """Every picture an item choice's card draws stands whole (not cut by its clip) on the
    card's light face, inside its rim (the face read from the card's own picture, drawn as the
    game draws a box of it)."""
    pictures = context["pictures"]
    cards = {}
    for b in boxes:
        if b.kind != "image" or not b.src or "widget:ItemChooseButton" not in b.parts:
            continue
        bounds = b.part_bounds[len(b.parts) - 1 - b.parts[::-1].index("widget:ItemChooseButton")]
        cards.setdefault(tuple(bounds or ()), []).append(b)
    for where, drawn in sorted(cards.items()):
        faces = [b for b in drawn if b.name == CARD_PICTURE and pictures.get(b.name) is not None]
        if not faces:
            continue
        inside = set()
        for card in faces:
            img = boxed(pictures.get(card.name), card)
            px = img.load()
            for y in range(img.size[1]):
                for x in range(img.size[0]):
                    r, g, bl, a = px[x, y]
                    if a == 255 and min(r, g, bl) >= 200:
                        inside.add((card.rect[0] + x, card.rect[1] + y))
        for b in drawn:
            if CARD_FRAMES.match(b.name) or IGNORED.match(b.name) or pictures.get(b.name) is None:
                continue
            img = placed(pictures.get(b.name), b)
            if b.mirrored:
                from PIL import Image
                img = img.transpose(Image.FLIP_LEFT_RIGHT)
            px = img.load()
            cx, cy, cw, ch = b.clip
            seen = [(b.rect[0] + x, b.rect[1] + y) for y in range(img.size[1]) for x in range(img.size[0])
                    if px[x, y][3] >= SEEN_ALPHA]
            cut = [p for p in seen if not (cx <= p[0] < cx + cw and cy <= p[1] < cy + ch)]
            if cut:
                yield ("card", "%s on the card at %s" % (b.name, fmt(where)),
                       "%d pixels cut off by its clip %s" % (len(cut), fmt(b.clip)), len(cut))
            out = [p for p in seen if p not in cut and p not in inside]
            if out:
                xs = [p[0] for p in out]
                ys = [p[1] for p in out]
                yield ("card", "%s on the card at %s" % (b.name, fmt(where)),
                       "%d pixels on or outside the card's rim, within (%d, %d)-(%d, %d)"
                       % (len(out), min(xs), min(ys), max(xs) + 1, max(ys) + 1), len(out))


def lesson_targets(target, boxes, stations):
    """The elements a phrase of a lesson's words names, each (name, its boxes), as the board
    drew them: a station by its class and what it makes (the board's "stations"), a seat's
    customer or order bubble, a plate. None when the words name a kind of thing the check does
    not place (food but a plate: the walk finds it)."""
    kind = target[0]
    found = {}
    if kind == "station":
        classes, made = target[1], target[2]
        ids = [s["id"] for s in stations if s["kind"] in classes
               and (made is None or any(made in m for m in s["makes"]))]
        drawn = station_boxes(boxes)
        for ident in ids:
            if drawn.get(ident):
                found["station %s" % ident] = drawn[ident]
    elif kind in ("customer", "bubble"):
        for b in boxes:
            seat = b.part("seat") or ""
            if b.kind != "image" or not b.shown():
                continue
            if kind == "customer" and seat.endswith(":customer"):
                found.setdefault("seat %s's customer" % seat.split(":")[0], []).append(b)
            elif kind == "bubble" and seat.endswith(":order") and "BUBBLE" in b.name:
                found.setdefault("seat %s's order bubble" % seat.split(":")[0], []).append(b)
    elif "PlateEntree" in target[1]:
        for b in boxes:
            # A plate on the belt, in a station or in the hand; not one an order bubble shows.
            if (b.kind == "image" and b.shown() and b.name.startswith("IMAGE_FOOD_Plate")
                    and not (b.part("seat") or "").endswith(":order")):
                found.setdefault("a plate (%s)" % b.name, []).append(b)
    else:
        return None
    return found


def rule_lesson(boxes, size, context):
    lesson = [b for b in boxes if b.part("lesson") is not None and b.shown()]
    # The lesson's words: drawn into its box's picture once, told by the part that draws it.
    words = " ".join(b.part("lesson") for b in lesson[:1])
    frames = [b for b in lesson if b.kind == "image" and b.seen and b.seen[2] > 40]
    if not frames:
        return
    for word in lesson_words.unknown_words(words):
        yield ("lesson", "the word \"%s\" of the lesson box" % word, "names nothing the check knows: \"%s\"" % words)
    for phrase, target in lesson_words.things(words)[0]:
        found = lesson_targets(target, boxes, context.get("stations", []))
        if found is None:
            continue
        if not found:
            yield ("lesson", "the word \"%s\" of the lesson box" % phrase,
                   "names nothing the board draws: \"%s\"" % words)
        for element, drawn in sorted(found.items()):
            for b in drawn:
                hit = next((f for f in frames if overlaps(f.seen, b.seen)), None)
                if hit:
                    yield ("lesson", "the lesson box over %s" % element, "%s %s covers %s %s"
                           % (hit.name, fmt(hit.seen), b.name, fmt(b.seen)), area(intersection(hit.seen, b.seen)))
                    break


def rule_blank(boxes, size, context):
    """A station's picture the game draws with no pixel seen, and none seen in any of its cels
    (a machine a player cannot find; a stream or steam is clear between its pours)."""
    window = (0, 0) + size
    for b in boxes:
        station = b.part("station")
        if station is None or b.kind != "image" or IGNORED.match(b.name) or b.name.startswith("IMAGE_FOOD_"):
            continue
        if area(intersection(b.rect, window)) <= 0 or (b.seen is not None and area(b.seen) > 0):
            continue
        picture = context["pictures"].get(b.name)
        if picture is None or picture.getchannel("A").point(lambda a: 255 if a >= SEEN_ALPHA else 0).getbbox() is None:
            yield ("blank", "station %s's picture %s" % (station, b.name), "drawn at %s with no pixel seen" % fmt(b.rect),
                   area(b.rect))


# A customer's picture: one strip per kind, each cel a pose of the figure.
CUSTOMER_STRIP = re.compile(r"^IMAGE_CUSTOMER_[A-Z0-9]+$")
# Of the head the generator draws, at least this share must show in the picture the game
# draws: less, and the picture is not the generator's, so the head cannot be placed from it.
HEAD_SEEN_SHARE = 0.9


def head_on_window(box, picture, size):
    """The heads and faces of a customer's box as the game draws it, as a 0/255 picture of the
    window (None when the box is no kind's strip), and the share of them its picture shows;
    the generator tells where each cel's heads lie."""
    from PIL import Image, ImageChops
    from pictures import customers
    sx, sy, sw, sh = box.src
    head = customers.head_mask(box.name, sy // sh if sh else 0)
    if head is None:
        return None, 0
    if head.size != (sw, sh):
        return head, None
    drawn = placed(picture, box).getchannel("A").point(lambda a: 255 if a >= SEEN_ALPHA else 0)
    if box.rect[2:] != (sw, sh):
        head = head.resize(box.rect[2:], Image.NEAREST)
    if box.mirrored:
        head = head.transpose(Image.FLIP_LEFT_RIGHT)
        drawn = drawn.transpose(Image.FLIP_LEFT_RIGHT)
    whole = head.histogram()[255]
    share = ImageChops.multiply(head, drawn).histogram()[255] / whole if whole else 1.0
    canvas = Image.new("L", size, 0)
    canvas.paste(255, box.rect[:2], head)
    return ImageChops.multiply(canvas, box_mask(intersection(box.clip, (0, 0) + size), size)), share


def rule_face(boxes, size, context):
    """Nothing the board draws over a seated customer (his own bubble and patience bar, a
    neighbour's, a lesson's box) lies on his head or face: the caps, hats, hair and eyes the
    customers' generator draws as each kind's head."""
    from PIL import Image
    pictures = context["pictures"]
    for i, b in enumerate(boxes):
        seat = b.part("seat") or ""
        if b.kind != "image" or not seat.endswith(":customer") or not CUSTOMER_STRIP.match(b.name) or not b.src:
            continue
        picture = pictures.get(b.name)
        if picture is None:
            continue
        head, share = head_on_window(b, picture, size)
        customer = "the head of seat %s's customer (%s)" % (seat.split(":")[0], b.name)
        if head is None:
            continue
        if share is None or share < HEAD_SEEN_SHARE:
            yield ("face", customer, "the picture does not show the head its generator draws (%s of it seen)"
                   % ("none" if share is None else "%d%%" % round(share * 100)), 0)
            continue
        # What the same screen or dialog draws after him, by the part that draws it.
        over = {}
        for w in boxes[i + 1:]:
            if w.parts[:1] != b.parts[:1] or w.part("seat") == b.part("seat") or is_backdrop(w, size):
                continue
            if w.kind == "image" and not IGNORED.match(w.name) and w.src and w.shown():
                over.setdefault(tuple(w.parts), []).append(w)
            elif w.kind == "text" and w.name.strip() and w.shown():
                over.setdefault(tuple(w.parts), []).append(w)
        for parts, drawn in over.items():
            seen = mask(pictures, [w for w in drawn if w.kind == "image"], size)
            for t in (w for w in drawn if w.kind == "text"):
                seen.paste(255, box_mask(intersection(text_box(t), t.clip), size))
            count, where = common(seen, head)
            if count >= MIN_OVERLAP * MIN_OVERLAP:
                owner = "/".join(p for p in parts if not p.startswith("widget:Board")) or "the board"
                yield ("face", "%s over %s" % (owner, customer), "%d pixels of %s over the head, within %s"
                       % (count, ", ".join(sorted({w.name if w.kind == "image" else repr(w.name) for w in drawn})),
                          fmt((where[0], where[1], where[2] - where[0], where[3] - where[1]))), count)


RULES = [rule_edge, rule_wall, rule_station, rule_robot, rule_text, rule_box, rule_order, rule_card, rule_lesson,
         rule_blank, rule_face]


# ---- planted faults: one change to a copy of the resources, played through the game, so that
# one rule must find what a player would see

def edit_file(path, pattern, replace, count=0):
    """Rewrites the text file's matches of pattern; that nothing matched is an error, not a
    plant that passes unseen."""
    with open(path, encoding="latin-1") as f:
        text = f.read()
    text, made = re.subn(pattern, replace, text, count=count)
    if made == 0:
        raise RuntimeError("the planted fault found no %r in %s" % (pattern, path))
    with open(path, "w", encoding="latin-1") as f:
        f.write(text)


def place_station(layout, tag, x=None, y=None, dx=0, dy=0):
    """Moves the layout's first station of this element tag (and id, as tag#id)."""
    name, _, ident = tag.partition("#")
    pattern = r'(<%s\b[^>]*?%s\bx=")(-?\d+)(" y=")(-?\d+)' % (name, 'id="%s" ' % ident if ident else "")

    def apply(resources):
        def moved(m):
            nx = x if x is not None else int(m.group(2)) + dx
            ny = y if y is not None else int(m.group(4)) + dy
            return "%s%d%s%d" % (m.group(1), nx, m.group(3), ny)
        edit_file(os.path.join(resources, "levels", layout), pattern, moved, count=1)
    return apply


def lengthen_string(ident, times=3, joiner=" "):
    """The string table's text of ident (and its variants) made times as long."""
    def apply(resources):
        edit_file(os.path.join(resources, "properties", "strings.xml"),
                  r'(<String id="%s(?:_alt\d+)?"[^>]*>)([^<]*)(</String>)' % re.escape(ident),
                  lambda m: m.group(1) + joiner.join([m.group(2)] * times) + m.group(3))
    return apply


def override_string(ident, text):
    """A text the game writes unless the properties name one (a profile notice's) given there."""
    def apply(resources):
        edit_file(os.path.join(resources, "properties", "params.xml"), r"</Properties>",
                  lambda m: '  <String id="%s">%s</String>\n</Properties>' % (ident, text), count=1)
    return apply


def lesson_place(ident, dy):
    """A lesson box's place in the string table moved dy down (up when negative)."""
    def apply(resources):
        edit_file(os.path.join(resources, "properties", "strings.xml"),
                  r'(<String id="%s(?:_alt\d+)?"[^>]*? y=")(-?\d+)' % re.escape(ident),
                  lambda m: m.group(1) + str(int(m.group(2)) + dy))
    return apply


def lesson_words_changed(ident, words, replacement):
    """A lesson's words (and its variants') with the words replaced."""
    def apply(resources):
        edit_file(os.path.join(resources, "properties", "strings.xml"),
                  r'(<String id="%s(?:_alt\d+)?"[^>]*>[^<]*?)%s' % (re.escape(ident), re.escape(words)),
                  lambda m: m.group(1) + replacement)
    return apply


def change_picture(ident, change):
    """The picture of resource ident rewritten by change(image): an RGBA image changed in place,
    or a new one returned."""
    def apply(resources):
        from PIL import Image
        path = os.path.join(resources, Pictures(resources).paths[ident])
        picture = Image.open(path).convert("RGBA")
        picture = change(picture) or picture
        picture.save(path)
    return apply


def lengthen_down(rows):
    """A picture made rows taller, its last row drawn down over them (a plate hanging lower)."""
    def change(picture):
        from PIL import Image
        width, height = picture.size
        taller = Image.new("RGBA", (width, height + rows), (0, 0, 0, 0))
        taller.paste(picture, (0, 0))
        last = picture.crop((0, height - 3, width, height - 2))
        for y in range(height - 2, height + rows):
            taller.paste(last, (0, y))
        return taller
    return change


def shifted_right(columns):
    """A picture made columns wider, what it shows moved that far right in it: drawn where it
    was, it shows that far right of its place."""
    def change(picture):
        from PIL import Image
        wider = Image.new("RGBA", (picture.size[0] + columns, picture.size[1]), (0, 0, 0, 0))
        wider.paste(picture, (columns, 0))
        return wider
    return change


def rolled_right(columns):
    """A picture's columns moved that far right, those past its right edge coming in at the
    left: the same size, its figures elsewhere in it."""
    def change(picture):
        from PIL import ImageChops
        return ImageChops.offset(picture, columns, 0)
    return change


def shrink_bubble_fill(picture):
    """The light inside of a bubble over its upper half painted in its outline's dark grey, as
    a bubble drawn too small for the order in it would show."""
    px = picture.load()
    height = picture.size[1]
    for y in range(height // 2):
        for x in range(picture.size[0]):
            r, g, b, a = px[x, y]
            if a == 255 and min(r, g, b) >= 200:
                px[x, y] = (60, 60, 60, 255)


def all_of(*changes):
    def apply(resources):
        for change in changes:
            change(resources)
    return apply


INTRO78 = "intro of level 78 (three choices, the longest name)"
LEVEL120 = "level 120 (4 seats)"
# Keyed by the rule that must find the fault, with ".WHAT" where one rule has more than one.
PLANTS = {
    # The work table moved half out past the window's right edge.
    "edge": (LEVEL120, place_station("Layout_Stage6_Dinner.xml", "WorkStation", x=800)),
    # The trash can raised onto the sign at the top of the room.
    "sign": (LEVEL120, place_station("Layout_Stage6_Dinner.xml", "TrashCan", x=260, y=10)),
    # The work table lowered onto the first framed wall picture.
    "wall": (LEVEL120, place_station("Layout_Stage6_Dinner.xml", "WorkStation", dy=130)),
    # The trash can moved onto the work table.
    "station": (LEVEL120, place_station("Layout_Stage6_Dinner.xml", "TrashCan", x=320, y=66)),
    # The interface bar's left plate 20 px deeper, down over the robot's eyes.
    "robot": (LEVEL120, change_picture("IMAGE_INTERFACE_NORMAL_LEFT", lengthen_down(20))),
    # The goal panel's heading four times as long: it runs into the day's title beside it.
    "text": (INTRO78, lengthen_string("LEVEL_GOAL", 4)),
    # A choice's description and the stage's level name three times as long: the one runs out
    # of its button, the other across both header panels.
    "box": (INTRO78, all_of(lengthen_string("MENU_STARTER_CHICKEN_STRIP_DESC"), lengthen_string("LEVEL_NAME_6_3"))),
    # The widest-described choice's description three times as long: it runs out of its button.
    "box.choices": ("intro of level 78 with the longest choices", lengthen_string("MENU_CONDIMENT_KETCHUP_DESC")),
    # The help's page line three times as long: it runs under both arrows' labels.
    "text.help": ("help page 10", lengthen_string("HELP_PAGE_LINE")),
    # The found-again notice's text, which the game writes unless the properties name one,
    # three times as long: the dialog grows past the window.
    "edge.notice": ("notice of players found again", override_string("PROFILE_LIST_FOUND_MANY", " ".join(
        ["The list of players could not be read: %s1 players were found again from their saved "
         "progress and named %s2; rename them under Change player."] * 3))),
    # The longest level name six times as long: its lines run down onto the level's best
    # money under them.
    "text.map": (LONGEST_NAME, lengthen_string("LEVEL_NAME_6_3", 6)),
    # The widest tip three times as long: its lines climb over the box's heading and out of it.
    "text.tip": ("results with the longest tip", lengthen_string("RESULTS_TIP_19")),
    # The last help page's picture cut to its upper half: the words set on its lower half are
    # no longer on the page the game draws.
    "box.helppage": ("help page 10", change_picture("IMAGE_HELP_PAGE10",
                                                    lambda picture: picture.crop((0, 0, picture.size[0],
                                                                                  picture.size[1] // 2)))),
    # Two trophies' titles run into one long word each: their pictures widen into each other.
    "made": ("trophy dialog with the four longest titles",
             all_of(lengthen_string("TROPHY_CHALLENGE_SILVER_1", 3, ""),
                    lengthen_string("TROPHY_CHALLENGE_SILVER_2", 3, ""))),
    # The patience bar's panel moved 110 px right: at four seats it lies on the face of the
    # customer at the next seat.
    "face": (LEVEL120, change_picture("IMAGE_PATIENCE_WIDGET", shifted_right(110))),
    # The cap-wearer's strip drawn 30 px further right in its cels than its generator draws
    # it: where the rule puts his head the picture does not show it.
    "face.picture": (LEVEL120, change_picture("IMAGE_CUSTOMER_RED", rolled_right(30))),
    # The order bubble's light inside cut to its lower half: the order stands on the outline.
    "order": ("level 3 (3 seats)", change_picture("IMAGE_SPEECHBUBBLE_PERFECT", shrink_bubble_fill)),
    # The hot chocolate's picture stretched ten times as wide (560 px), wider than its card
    # (485): the mug runs over the card's rim.
    "card": ("intro of level 78 with the longest choices",
             change_picture("IMAGE_FOOD_HotChocolate", lambda picture: picture.resize((picture.size[0] * 10,
                                                                                      picture.size[1])))),
    # The toaster lesson's first box raised onto the belt it tells of.
    "lesson": ("level 4 (the toaster's lesson)", lesson_place("TUT_TOAST_RAW", -50)),
    # The first lesson's serving box lowered onto the order bubble it asks the player to click.
    "lesson.bubble": ("the first lesson, step 4", lesson_place("TUT_BASICS_SERVE", 200)),
    # The toaster lesson's first box sends the player to a pot the kitchen does not have.
    "lesson.machine": ("level 4 (the toaster's lesson)",
                       lesson_words_changed("TUT_TOAST_RAW", "on the belt", "in the pot")),
}

# Faults in what only some scenarios show: a kitchen's station a pick adds, a machine's picture,
# the main menu's dialogs and the hall of fame.
PLANTS.update({
    # The onion rings' fryer moved onto the curly fries' beside it, in the first diner's lunch
    # kitchen: a station only a player who picked them has.
    "station.kitchen": ("kitchen Layout_Stage1_Lunch in room_stage1, 3 seats (level 14 of the expert story)",
                        lambda resources: edit_file(os.path.join(resources, "levels", "Layout_Stage1_Lunch.xml"),
                                                    r'(<SidesMachine id="onionrings"[^>]*? x=")301"', r'\g<1>346"')),
    # The toaster's picture made wholly transparent: the toaster is drawn, and nothing of it shows.
    "blank": ("kitchen Layout_Stage4_Breakfast in room_stage8, 4 seats (level 118 of the expert story)",
              change_picture("IMAGE_TOASTER", lambda picture: picture.putalpha(0))),
    # The quit dialog's Quit button's label eight times as long.
    "box.quit": ("quit dialog", lengthen_string("MM_QUIT_OK", 8)),
    # The challenge tab's label three times as long.
    "box.fame": ("hall of fame, the challenge tab", lengthen_string("FAME_TAB_CHALLENGE", 3)),
})


# A dialog added to the game's list (as "data dialogs" gives it) that no scenario opens.
PLANTED_DIALOG = "planted dialog"
PLANTS["dialog"] = (EVERY_DIALOG, None)


def planted_resources(resources, work, change):
    """A copy of the resource folder with the planted change made in it."""
    copy = os.path.join(work, "planted-resources")
    if os.path.isdir(copy):
        shutil.rmtree(copy)
    shutil.copytree(resources, copy)
    change(copy)
    return copy


# ---- moved boxes: one element of one scenario's boxes moved after the game drew them, so that
# one rule's arithmetic must find it

def move(match, dx, dy):
    def apply(boxes):
        moved = [b for b in boxes if match(b)]
        if not moved:
            raise SystemExit("check_fit: the planted fault found nothing to move")
        for b in moved:
            b.rect = (b.rect[0] + dx, b.rect[1] + dy) + b.rect[2:]
            if b.seen:
                b.seen = (b.seen[0] + dx, b.seen[1] + dy) + b.seen[2:]
            b.clip = (-10000, -10000, 20000, 20000)
    return apply


def nth(match, n):
    """A match for the n-th box (from 1) that the match takes, and no other."""
    def apply(box, seen=[0]):
        return match(box) and (seen.__setitem__(0, seen[0] + 1) or seen[0] == n)
    return apply


LEVEL3 = "level 3 (3 seats)"
MOVES = {
    # The level's money panel text pushed up out of the window.
    "edge": ("level 2 (3 seats)", move(lambda b: b.kind == "text" and b.part("bar") and b.name == "Goal", 0, -33)),
    # The trash can raised onto the sign (which stands from x 150 to 378 at the top).
    "sign": (LEVEL3, move(lambda b: b.part("station") == "trash", -150, -20)),
    # The work table lowered onto the first wall picture (at (210, 165)).
    "wall": ("level 120 (4 seats)", move(lambda b: b.part("station") == "workstation", 0, 130)),
    # The trash can moved down onto the work table (which stands at (519, 318) there).
    "station": (LEVEL3, move(lambda b: b.part("station") == "trash", 150, 270)),
    # The robot's eyes raised into the bar's plate.
    "robot": (LEVEL3, move(lambda b: b.name == "IMAGE_FRITTOTRONEYES", 0, -20)),
    # The level number moved onto the customers' count.
    "text": (LEVEL3, move(lambda b: b.kind == "text" and b.part("bar") and b.name == "Level", -560, 0)),
    # The first seat's order pictures pushed 30 px up, over the bubble's top edge.
    "order": (LEVEL3, move(lambda b: (b.part("seat") or "") == "1:order" and "BUBBLE" not in b.name, 0, -30)),
    # The second of the four trophies moved 100 px to the left, its title over the first's.
    "made": ("trophy dialog with the four longest titles", move(nth(lambda b: b.name.startswith("(made"), 2), -100, 0)),
    # The small cola's cup on the Small Sodas card pushed 60 px down, over the card's rim.
    "card": ("intro of level 78 with the longest choices", move(lambda b: b.name == "IMAGE_FOOD_SmallCola", 0, 60)),
    # The lesson box ("Click the waffle on the belt ...") raised onto the belt.
    "lesson": ("level 4 (the toaster's lesson)", move(lambda b: b.part("lesson") is not None, 0, -50)),
}


# ---- running

def run_scenario(harness, resources, name, scenario, work):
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
    path = os.path.join(folder, "boxes.json")
    if result.returncode != 0 or not os.path.isfile(path):
        raise RuntimeError("%s: the harness failed (status %d): %s" % (name, result.returncode,
                                                                       result.stderr.strip()[-2000:]))
    with open(path) as f:
        return json.load(f)


HELP_PAGE = re.compile(r"^IMAGE_HELP_PAGE(\d+)$")


def picture_texts(raw):
    """The words a help page's picture carries, as text boxes where the game draws the picture:
    the page's generator tells each word and its box, and the picture is their own box."""
    m = HELP_PAGE.match(raw["name"]) if raw["kind"] == "image" else None
    if not m or not raw.get("src"):
        return []
    from pictures import help as help_pages
    x, y, w, h = raw["rect"]
    page = help_pages.Page(raw["src"][2], raw["src"][3])
    help_pages.PAGES[(int(m.group(1)) - 1) % len(help_pages.PAGES)](page)
    texts = []
    for text, (tx, ty, tw, th) in page.texts:
        rect = [x + int(tx), y + int(ty), int(tw + 0.999), int(th + 0.999)]
        texts.append({"kind": "text", "name": text, "rect": rect, "clip": raw["clip"], "layer": raw["layer"],
                      "parts": raw["parts"] + ["picture:" + raw["name"]],
                      "partBounds": (raw.get("partBounds") or [None] * len(raw["parts"])) + [[x, y, w, h]],
                      "ink": True})
    return texts


def check(data, pictures, plant=None):
    """The findings of every rule, each as (rule, element, details, measure): the measure is
    how large the fault is (the pixels shared or cut off), which a known finding bounds."""
    raws = []
    for raw in data["boxes"]:
        raws.append(raw)
        raws.extend(picture_texts(raw))
    boxes = [Box(raw) for raw in raws]
    if plant:
        plant(boxes)
    size = (data["width"], data["height"])
    context = {"board": "seats" in data, "pictures": pictures, "stations": data.get("stations", [])}
    if data.get("room"):
        context["room_parts"] = room_parts(pictures.root, data["room"])
    findings = []
    for rule in RULES:
        for finding in rule(boxes, size, context):
            finding = tuple(finding) + (0,) * (4 - len(finding))
            if finding not in findings:
                findings.append(finding)
    return findings


class KnownEntry:
    """A finding that is meant, or that other work mends: its scenario, rule and elements as the
    check prints them, and the largest measure it may reach."""

    def __init__(self, scenario, rule, element, largest, line):
        self.scenario, self.rule, self.element, self.largest, self.line = scenario, rule, element, largest, line

    def matches(self, scenario, rule, element):
        return (self.scenario, self.rule, self.element) == (scenario, rule, element)

    def __str__(self):
        return " | ".join((self.scenario, self.rule, self.element, str(self.largest)))


def read_known(path=KNOWN_FILE):
    """The known findings; a line that does not read as one is an error (the check cannot run)."""
    known = []
    if not os.path.isfile(path):
        return known
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = [p.strip() for p in line.split("|")]
            if len(fields) != 4 or not all(fields) or not fields[3].isdigit():
                raise ValueError("%s:%d: a known finding reads SCENARIO | RULE | ELEMENT | LARGEST, not %r"
                                 % (os.path.basename(path), number, line))
            known.append(KnownEntry(fields[0], fields[1], fields[2], int(fields[3]), line))
    return known


def judge(results, known, every=None):
    """Sorts findings into new ones (a larger measure than its entry allows counts as new) and
    known ones, and names the stale entries: those of a scenario that ran and did not find
    them and, when every scenario ran (every names them all), those of no scenario at all.
    results: (scenario, findings) in the order they ran."""
    new, old, met = [], [], set()
    ran = {name for name, _ in results}
    for name, findings in results:
        for rule, element, details, measure in findings:
            line = "%s: %s: %s: %s" % (name, rule, element, details)
            entry = next((k for k in known if k.matches(name, rule, element)), None)
            if entry is None:
                new.append(line)
            elif measure > entry.largest:
                new.append("%s (measure %d, larger than the %d allowed)" % (line, measure, entry.largest))
                met.add(id(entry))
            else:
                old.append(line)
                met.add(id(entry))
    stale = [k for k in known if id(k) not in met
             and (k.scenario in ran or (every is not None and k.scenario not in every))]
    return new, old, stale


def longest_name_scenario(resources):
    """The map's level dialog over the level with the longest name of the string table
    (LEVEL_NAME_STAGE_LEVEL, counted from 1), the dialog's title."""
    with open(os.path.join(resources, "properties", "strings.xml"), encoding="latin-1") as f:
        names = re.findall(r'<String id="LEVEL_NAME_(\d+)_(\d+)"[^>]*>([^<]*)</String>', f.read())
    if not names:
        raise RuntimeError("the string table names no level")
    stage, level, _ = max(names, key=lambda n: len(n[2]))
    point = (int(stage) - 1) * LEVELS_PER_STAGE + int(level) - 1
    # A level played, its money and stars shown under the text: the dialog at its fullest.
    return {LONGEST_NAME: (["--player", "max=119,choices=119,played=9999," + DONE], MAP_SCRIPT.format(point=point))}


def layout_ids(resources, layout):
    """The ids of the layout file's stations."""
    with open(os.path.join(resources, "levels", layout), encoding="latin-1") as f:
        return set(re.findall(r'\bid="([^"]+)"', f.read()))


def picks_building_all(data, ids, count):
    """Picks (as many as the level has: one before each) that make the layout build every
    station of ids a pick adds: each next the one that adds the most not yet built (the kitchen
    keeps only a level's own picks, the first ones)."""
    adds = {int(pick): set(stations) & ids for pick, stations in data["pickStations"].items()}
    chosen, built = [], set()
    while len(chosen) < count:
        pick = max(sorted(adds), key=lambda p: len(adds[p] - built))
        if not adds[pick] - built:
            break
        chosen.append(pick)
        built |= adds.pop(pick)
    # The rest of the level's picks: any others, as a player has picked one before each level.
    rest = [int(p) for p in data["picks"] if int(p) not in chosen]
    return chosen + rest[:count - len(chosen)]


def kitchen_scenarios(harness, resources):
    """A scenario for each kitchen a story level is played in (its layout, room and seat count),
    of both stories, as the game's level lists give them: the last level of each, every seat
    filled. The expert story builds every station its layout has, and plays a kitchen where both
    stories have it; a normal story's level builds those of the items picked before it, so its
    player has picked the items that build every station a pick can add there (the harness
    tells which stations each pick adds)."""
    result = subprocess.run([harness, "--resources", resources, "data", "kitchens"], capture_output=True,
                            text=True, timeout=120)
    if result.returncode != 0:
        raise RuntimeError("the harness cannot list the kitchens (status %d): %s"
                           % (result.returncode, result.stderr.strip()[-2000:]))
    data = json.loads(result.stdout)
    # The expert story's level where both stories play the kitchen: it builds all of it.
    kitchens = {}
    for story in ("normal", "expert"):
        for level in data[story]:
            kitchens[(level["layout"], level["room"], level["seats"])] = (story, level["index"])
    scenarios = {}
    for (layout, room, seats), (story, index) in kitchens.items():
        name = "kitchen %s in %s, %d seats (level %d%s)" % (
            os.path.splitext(layout)[0], os.path.splitext(room)[0] or "no room", seats, index + 1,
            " of the expert story" if story == "expert" else "")
        if story == "expert":
            player = "story=1,max=%d,%s" % (index + 1, DONE)
        else:
            picks = picks_building_all(data, layout_ids(resources, layout), index + 1)
            player = "max=%d,picks=%s,%s" % (index + 1, "/".join(str(p) for p in picks), DONE)
        scenarios[name] = (["--level", str(index), "--player", player], LEVEL_SCRIPT.format(kind=""))
    return scenarios


def game_dialogs(harness, resources):
    """Every dialog the game can open, as (id, name), from the game's own list."""
    result = subprocess.run([harness, "--resources", resources, "data", "dialogs"], capture_output=True,
                            text=True, timeout=120)
    if result.returncode != 0:
        raise RuntimeError("the harness cannot list the dialogs (status %d): %s"
                           % (result.returncode, result.stderr.strip()[-2000:]))
    dialogs = [(d["id"], d["name"]) for d in json.loads(result.stdout)]
    names = [name for _, name in dialogs]
    twice = sorted({name for name in names if names.count(name) > 1})
    if twice:
        # Scenarios name dialogs by name: ids are shared (the players' list and the level picker).
        raise RuntimeError("the game's list names more than one dialog %s" % ", ".join(twice))
    return dialogs


def dialog_findings(data, names, dialogs):
    """Each dialog the scenario names that its frame does not show open (the harness writes the
    open dialogs' ids with the boxes), or that is no dialog of the game's list."""
    ids = {name: ident for ident, name in dialogs}
    shown = data.get("dialogs", [])
    for name in names:
        if name not in ids:
            yield ("dialog", name, "the game's list has no dialog of this name", 0)
        elif ids[name] not in shown:
            yield ("dialog", "%s (id %d)" % (name, ids[name]), "not open in the frame (open: %s)"
                   % (", ".join(str(i) for i in shown) or "none"), 0)


def unopened_dialogs(dialogs, opens, exempt=DIALOGS_EXEMPT):
    """Each dialog of the game's list that no scenario names as open and none is exempt from.
    opens: the scenarios' names for the dialogs they show."""
    named = {name for names in opens.values() for name in names}
    for ident, name in dialogs:
        if name not in named and name not in exempt:
            yield ("dialog", "%s (id %d)" % (name, ident), "no scenario opens it", 0)


def main():
    ap = argparse.ArgumentParser(description="Checks that every screen's worst case fits the window.")
    ap.add_argument("harness")
    ap.add_argument("resources")
    ap.add_argument("--work", help="the folder for the harness's boxes and shots (default: a temporary one)")
    ap.add_argument("--only", nargs="*", help="only these scenarios")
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
        dialogs = game_dialogs(harness, resources)
    except (ValueError, RuntimeError, subprocess.TimeoutExpired) as e:
        print("check_fit: %s" % e, file=sys.stderr)
        return 2
    if args.list:
        print("\n".join(["scenario: " + s for s in scenarios] + ["plant: " + p for p in sorted(PLANTS)]
                        + ["move: " + m for m in sorted(MOVES)]))
        return 0
    names = list(scenarios)
    if args.only:
        names = [n for n in names if n in args.only]
    moved_at, move_boxes = MOVES[args.move] if args.move else (None, None)
    if args.plant == "dialog":
        # A dialog added to the game's list that no scenario opens: no scenario need run.
        names = []
        dialogs = dialogs + [(max(ident for ident, _ in dialogs) + 1, PLANTED_DIALOG)]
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
            runs = {name: pool.submit(run_scenario, harness, resources, name, scenarios[name], work)
                    for name in names}
        results = []
        for name in names:
            try:
                data = runs[name].result()
                # A room's parts file that cannot be read stops the check: it cannot judge.
                results.append((name, check(data, pictures, move_boxes if name == moved_at else None)
                                + list(dialog_findings(data, OPENS.get(name, []), dialogs))))
            except (RuntimeError, subprocess.TimeoutExpired) as e:
                print("check_fit: %s" % e, file=sys.stderr)
                return 2
        every = names == list(scenarios)
        if every or args.plant == "dialog":
            results.append((EVERY_DIALOG, list(unopened_dialogs(
                dialogs, {name: opened for name, opened in OPENS.items() if name in scenarios}))))
    finally:
        if args.plant and args.plant != "dialog":
            # The planted copy is as large as the resources: only the boxes and shots are kept.
            shutil.rmtree(resources, ignore_errors=True)
    new, old, stale = judge(results, known, list(scenarios) + [EVERY_DIALOG] if every else None)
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
