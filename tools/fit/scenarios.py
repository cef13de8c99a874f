"""The scenarios the fit check plays, by name: each the harness's arguments and the script that
brings the game to the frame the check reads (a level with every seat filled, a screen or a
dialog at its worst case), and the dialogs each shows open."""
import os
import re


LEVEL_SCRIPT = """at 60 fill-seats {kind}
at 62 boxes boxes.json
at 62 shot shot.png
"""
REFILL_SCRIPT = """at 60 fill-seats
at 400 move @station:_mugs:0
at 402 click @station:_mugs:0
at 404 move @station:trash
at 406 click @station:trash
at 408 move @station:_mugs
at 410 click @station:_mugs
at 470 boxes boxes.json
at 470 shot shot.png
"""
# Every customer kind (the game's 0 to 21) at every seat of a count, frame after frame in one
# run; the orders are copies of the level's largest. Where seats stand close (three and four),
# each kind sits in every other seat with the dog's owner between (his dog and thought bubble
# beside every kind, on either side), then the other way round; at one and two, 250 px apart,
# each kind fills every seat. Each frame is judged as "SCENARIO, frame N".
CUSTOMER_KINDS = 22
DOG_OWNER = 20
CLOSE_SEATS = 3


def every_kind_script(seats):
    rows = []
    for kind in range(CUSTOMER_KINDS):
        if kind == DOG_OWNER or seats < CLOSE_SEATS:
            rows.append([kind] * seats)
            continue
        rows.append([(kind, DOG_OWNER)[i % 2] for i in range(seats)])
        rows.append([(DOG_OWNER, kind)[i % 2] for i in range(seats)])
    lines = []
    for n, row in enumerate(rows, 1):
        tick = 60 + 3 * (n - 1)
        lines.append("at %d fill-seats %skinds %s" % (tick, "seats %d " % seats if n == 1 else "",
                                                      ",".join(str(k) for k in row)))
        lines.append("at %d boxes boxes-%d.json" % (tick + 2, n))
    return "\n".join(lines) + "\n"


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
INTRO_PANEL = "intro of level 100 (the customer panel)"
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
    # A shelf refilling at four seats: a mug taken to the trash, the shelf's red button
    # clicked; the frame a little later, the bar part way.
    "level 100 (4 seats), a shelf refilling": (["--level", "99", "--player", "max=100,choices=100," + DONE],
                                               REFILL_SCRIPT),
    # Every kind at every seat of each count, in level 100's kitchen.
    **{"every customer kind at %d seat%s" % (n, "s" if n > 1 else ""): (
        ["--level", "99", "--player", "max=100,choices=100," + DONE], every_kind_script(n)) for n in range(1, 5)},
    # Every line of each order served but its last: the served lines under their check marks.
    "level 120 (4 seats), lines served": (["--level", "119", "--player", "max=120,choices=120," + DONE],
                                          LEVEL_SCRIPT.format(kind="served")),
    "level 3 (3 seats), lines served": (["--level", "2", "--player", "max=3,choices=3," + DONE],
                                        LEVEL_SCRIPT.format(kind="served")),
    "challenge 1 (2 seats)": (["--level", "12-1", "--player", "max=120,choices=120," + DONE],
                              LEVEL_SCRIPT.format(kind="")),
    "test level (1 seat)": (["--level", "14-1", "--player", DONE], LEVEL_SCRIPT.format(kind="20")),
    "options with the jukebox": (["--player", "max=1," + DONE], OPTIONS_SCRIPT),
    # A level's intro with its item picked: the customer panel introduces the first of the
    # day's customers (level 100's are all new to a player who has just reached it).
    INTRO_PANEL: (["--player", "max=100,choices=100," + DONE], INTRO_SCRIPT.format(level=99)),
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
