"""Planted faults: one change to a copy of the resources, played through the game, so that one
rule must find what a player would see."""
import os
import re
import shutil

from .drawn import Pictures
from .scenarios import DONE, EVERY_DIALOG, INTRO_PANEL, LEVEL_SCRIPT, LONGEST_NAME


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


# Faults the harness makes as it plays, each in a scenario of its own that only its plant runs:
# the four seats' row (customers, bubbles and bars) seated 70 px lower than the game seats it,
# the customers' heads run off the window's bottom (the row is the game's code: the harness's
# "fill-seats lower N" moves it).
LOWERED_ROW = "level 120 (4 seats), the row 70 px lower"
PLANTED_SCENARIOS_BY_RULE = {
    "face.cut": {LOWERED_ROW: (["--level", "119", "--player", "max=120,choices=120," + DONE],
                               LEVEL_SCRIPT.format(kind="lower 70"))},
}
PLANTS["face.cut"] = (LOWERED_ROW, None)

def see_through_bands(picture):
    """Dotted bands down both sides of a panel's face let through what lies behind it: every
    other pixel of four columns a fifth of the way in, half transparent."""
    px = picture.load()
    width, height = picture.size
    for x0 in (width // 5, width - width // 5 - 4):
        for y in range(height // 4, height - height // 4):
            for x in range(x0, x0 + 4):
                if (x + y) % 2 == 0:
                    r, g, b, _ = px[x, y]
                    px[x, y] = (r, g, b, 60)


def wider_rim(picture):
    """A panel's rim a third of its width wide on the right, painted over its face in the rim's
    own colour (read at the picture's right edge, half way down)."""
    px = picture.load()
    width, height = picture.size
    rim = px[width - 4, height // 2]
    for y in range(height):
        for x in range(width - width // 3, width - 4):
            if px[x, y][3] == 255:
                px[x, y] = rim


# Faults in the level intro's customer panel: its picture (the item choice cards' too).
PLANTS.update({
    # See-through bands down both sides of the panel's face.
    "opaque": (INTRO_PANEL, change_picture("IMAGE_CHECKERBOX1", see_through_bands)),
    # The panel's rim grown over the right third of its face: the words run onto it.
    "padding": (INTRO_PANEL, change_picture("IMAGE_CHECKERBOX1", wider_rim)),
})

# Faults in a shelf's refill bar at four seats (level 100's breakfast kitchen).
REFILLING = "level 100 (4 seats), a shelf refilling"
PLANTS.update({
    # The mugs' shelf 20 px lower: its refill bar, on the emptied shelf, lies on the first
    # customer's bubble.
    "bubble": (REFILLING, lambda resources: edit_file(
        os.path.join(resources, "levels", "Layout_Stage4_Breakfast.xml"), r'(<GenStation id="_mugs"[^>]*? y=")(\d+)"',
        lambda m: '%s%d"' % (m.group(1), int(m.group(2)) + 20))),
    # The patience bar's frame cut to three cels, too few for the refill bar's length: the
    # shelf draws its bar as plain rectangles.
    "plain": (REFILLING, lambda resources: edit_file(os.path.join(resources, "properties", "resources.xml"),
                                                     r'(<Image id="IMAGE_PATIENCE_BAR_BASE"[^>]*? rows=")6"',
                                                     r'\g<1>3"')),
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
