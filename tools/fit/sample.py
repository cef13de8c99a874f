"""The fit check's sample (--sample): every kind of scenario played once, for the sanitizer
builds, whose harness runs several times slower than the normal build's; the normal build
plays every scenario.

Of each family of like scenarios (the item choice's pages, the help pages, the map's diners,
the hall of fame's tabs, the player dialogs, the seat counts of every customer kind, the steps
of the lessons) one is played; every other screen and dialog is its own kind and is played;
of the kitchens, one of each layout (each layout builds its own machines), at both seat counts."""
import re

# A family of like scenarios, by the pattern of their names, and the one of it the sample plays.
FAMILIES = [
    (r"^item choice cards \d+ to \d+$", "item choice cards 1 to 3"),
    # The widest page line.
    (r"^help page \d+$", "help page 10"),
    (r"^map dialog at diner \d+$", "map dialog at diner 8"),
    (r"^hall of fame, the \w+ tab$", "hall of fame, the trophies tab"),
    # Three dialogs open at once: the list, the new player's and its error.
    (r"^player dialog: ", "player dialog: a new player left unnamed"),
    # Four seats, the closest and the row the heads are cut at first.
    (r"^every customer kind at \d seats?$", "every customer kind at 4 seats"),
    # A lesson's steps: the toaster's (the longest lesson, with the opening dialog and the right
    # mouse button) walked to its last step, and the first lesson's first box.
    (r"^the .*lesson.*, step \d+$", ("the toaster's lesson (waffle), step 12", "the first lesson, step 1")),
    # A day played to its end: won (served perfectly), and lost with the longest tip.
    (r"^results (of a won day|of a lost day|with the longest tip)$", ("results of a won day", "results with the longest tip")),
    # The trophies' dialog at its longest titles (the trophy won on the won day is the same dialog).
    (r"^trophy dialog", "trophy dialog with the four longest titles"),
    # Story levels with every seat filled: three seats and four, the dog first.
    (r"^level \d+ \((3|4|3 or 4) seats(, the dog first)?\)$", ("level 3 (3 seats)", "level 100 (4 seats, the dog first)")),
]
KITCHEN = re.compile(r"^kitchen (\S+) in \S+, (\d) seats ")


def sample(names):
    """The names of the sample, in the order of names; a sampled name that is no scenario of
    names fails (the sample must follow the scenarios it stands for)."""
    chosen, layouts = [], set()
    wanted = set()
    for pattern, kept in FAMILIES:
        kept = (kept,) if isinstance(kept, str) else kept
        missing = [name for name in kept if name not in names]
        if missing:
            raise RuntimeError("the fit check's sample names no scenario %s" % ", ".join(missing))
        wanted.update(kept)
    for name in names:
        family = next((kept for pattern, kept in FAMILIES if re.search(pattern, name)), None)
        kitchen = KITCHEN.match(name)
        if kitchen:
            # The first kitchen of each layout, and the first of each seat count.
            key = {kitchen.group(1), "seats " + kitchen.group(2)}
            if key - layouts:
                layouts |= key
                chosen.append(name)
        elif family is None or name in wanted:
            chosen.append(name)
    return chosen
