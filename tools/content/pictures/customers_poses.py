"""The customers' strips: each kind's cels as the kitchen animates them, the pose each cel
shows (its face, arms and lift) chosen by what it is shown for, and the cels' size."""


CEL_HEIGHT = 160


# Per kind, as the kitchen code animates it: head offset x, y in the cel, the idle, angry
# loop, happy and angry-start cel lists (cels counted from 1) and the finished-grumpy cel
# (counted from 0). The cel lists decide what each cel of the strip must show.
ANIMS = {
    "ALIEN": (76, 0, "1,2,3,4,3,2,1,2,3,4,3,2", "1,2,5,6,5,6,5,6,5,2,1", "8,9,10,11,10,11,10,11", "1", 4),
    "BIZCHICK": (43, 0, "2,3,2,3,2,3", "1,2,3,2,1", "1,2,3,2,4,2,4", "1", 0),
    "BIZDUDE": (55, 0, "2,3,2,4,2,3,2", "1,2,3,2,4,2,3,2", "1,2,3,4,5,6,7,6,5,4,5,6,7,6,5,4,3", "1", 0),
    "CLOWN": (42, 0, "1,2,3,2,1,2,3,2", "1,4,5,6,7", "1,2,3,4,5,4,3,6,3,4,5,4,3", "1", 6),
    "COWBOY": (62, 5, "1,2,3,4,2,1,2,3,4,2,1", "1,2,3,4,2,5,6,1", "1,2,3,2,1,4,5,4,1,2,3,2,1", "1", 0),
    "COWGIRL": (38, 5, "5,4,3,2,1,2,3,4,5,4,3,2,1,2,3,4", "1,2,3,4,5", "1,2,3,4,3,4,3,4", "1", 3),
    "HIPPY": (48, 10, "1,5,6,7,6,5,1,5,6,7,6,5", "1,2,3,4,3,2,1", "1,2,3,4,5,4,5,4,5", "1", 3),
    "MOMANDKID": (45, 5, "3,2,1,2,3,2,1,2", "3,2,1", "1,2,1,3,1,2,1,3,1", "3", 2),
    "PUNK": (82, 25, "3,4,5,4,3,4,5,4,2,1,2", "2,3", "4,5,6,5,4,5,6", "1", 0),
    "RED": (35, 0, "1,4,1,5,1,4,5", "1,2,3,2,1,4,1,2,3,2,1", "1,5,6,7,6,7,6,7,8", "1", 0),
    "SCHOOLGIRLS": (104, 5, "3,2,1,2,3,2,1,2", "1,2,3,2", "1,2,3,4,5,4,5,4,5,4,3,2,1", "1", 0),
    "SPORTSCHICK": (32, 5, "1,2,3,2,1,2,3,4,3,2", "1,2,3,4,5,4,3,2,1,2,3,4,5,4,3,2,1",
                    "6,7,8,9,8,10,8,9,8,10,8,9,8,10", "1", 0),
    "SPORTSFAN": (80, 10, "1,7,1,7,1,7", "1,2,3,4,5,6", "1,7,8,7,1,9,10,9", "1", 5),
    "SUMO": (93, 5, "1,8,9,8,1", "1,2,3,2,1,4,5,4,1,2,3,2,1", "1,6,1,7,1,6,1,7,1", "1", 0),
    "SURFER": (64, 5, "2,3,4,5,2,3,4,5", "2,3,4,5", "1,2,3,2,1,2,3,2,1", "5", 4),
    "OLDCHAP": (45, 0, "1,2,3,4,3,2,1", "12,11,10,11,12,11,10,11,12,11,10,11,12", "14,15,16,15", "9,10,11,12", 0),
    "MIMIC": (45, 5, "1,2,3,4,2,1", "11,13,11,12,11,13,11,12,11,13,11", "8,9,14,15,16,15,14,13", "9,10,11", 0),
    "SKATER": (50, 0, "1,2,3,2,1", "8,9,10,11,12,11,10,11,12,11,10,11,12,11,10,9,8", "8,9,13,14,15,16", "1", 0),
    "ANNOYING": (60, 20, "1,2,3,4,3,2", "12,11,10,11,12,11,10,11,12", "8,9,14,15,16", "9,10,11,12", 0),
    "NINJA": (53, 0, "1,2,3,4,5,6,7", "12,11,10,11,12,11,10,11,12", "8,9,13,14,15,16,15,14,13", "9,10,11,12", 0),
    "DOGBAG": (30, 5, "2,2,3,4,3", "10,11,10,12,10,11,10,12,10,11", "8,9,13,14,15,14,13,14,15", "8,9,10", 10),
}
ANIMS["ANNOYING2"] = ANIMS["ANNOYING"]
# Kinds numbered as the game numbers them (the portrait order of the catalogue).
KIND_ORDER = ["ALIEN", "BIZCHICK", "BIZDUDE", "CLOWN", "COWBOY", "COWGIRL", "HIPPY", "MOMANDKID",
              "PUNK", "RED", "SCHOOLGIRLS", "SPORTSCHICK", "SPORTSFAN", "SUMO", "SURFER", "OLDCHAP",
              "MIMIC", "SKATER", "ANNOYING", "NINJA", "DOGBAG"]
# The kitchen shifts the happy cels of some kinds past their angry cels, and the old gentleman
# has a strip end of his own for a changed order.
HAPPY_SHIFT_FROM_ANGRY = {"BIZCHICK", "BIZDUDE", "CLOWN", "COWBOY", "COWGIRL", "HIPPY", "MOMANDKID",
                          "SCHOOLGIRLS", "SURFER"}
SECOND_ORDER = {"OLDCHAP": "17,18,19,20,21"}


def _cels(text):
    return [int(e.split(":")[0]) - 1 for e in text.split(",")]


def cel_roles(kind):
    """What each cel of the kind's strip is shown for: a dict cel -> set of roles."""
    _, _, idle, angry, happy, start, grumpy = ANIMS[kind]
    number = KIND_ORDER.index(kind) if kind in KIND_ORDER else 18
    angry_cels = _cels(angry) + ([0] if number < 16 else [])
    shift = 0
    if kind in HAPPY_SHIFT_FROM_ANGRY:
        shift = max(angry_cels)
    elif kind == "PUNK":
        shift = 5
    roles = {}
    for role, cels in (("idle", _cels(idle)), ("angry", angry_cels), ("start", _cels(start)),
                       ("happy", [c + shift if c else 0 for c in _cels(happy)]), ("grumpy", [grumpy]),
                       ("second", _cels(SECOND_ORDER.get(kind, "1")) if kind in SECOND_ORDER else [])):
        for c in cels:
            roles.setdefault(c, set()).add(role)
    return roles


# Poses: (face, arms, lift in px). Variants of one mood follow each other in a strip so that a
# loop over them moves.
IDLE = [("neutral", "down", 0), ("look_left", "down", 0), ("blink", "down", 0), ("look_right", "down", 0),
        ("hmm", "chin", 0), ("neutral", "hips", 0), ("look_up", "down", 1)]
HAPPY = [("smile", "clap", 0), ("grin", "wave", -2), ("joy", "up", -4), ("grin", "up", -3),
         ("joy", "clap", -2), ("grin", "wave", -4)]
ANGRY = [("cross", "crossed", 0), ("angry", "fists", 0), ("shout", "fists_high", -2), ("angry", "fists", 1),
         ("shout", "fists_high", -1)]
GRUMPY = ("grumpy", "crossed", 0)
SURPRISE = ("surprised", "half", -1)
SMILE_IDLE = [("smile", "down", 0), ("smile", "hips", 0), ("smile", "down", -1)]
SECOND = [("hmm", "chin", 0), ("hmm", "finger_low", 0), ("think", "finger", 0), ("think", "finger", -1),
          ("talk", "finger", -2)]


def strip_poses(kind):
    """One pose per cel of the kind's strip, chosen by what the cel is shown for."""
    roles = cel_roles(kind)
    count = max(roles) + 1
    poses = []
    seen = {"idle": 0, "happy": 0, "angry": 0, "smile": 0, "second": 0}

    def take(bank, key):
        pose = bank[seen[key] % len(bank)]
        seen[key] += 1
        return pose

    seen["idle"] = 1  # cel 0, the portrait, is the plain front view
    for c in range(count):
        r = roles.get(c, {"idle"})
        calm = "idle" in r
        if c == 0:
            poses.append(IDLE[0])
        elif "second" in r:
            poses.append(take(SECOND, "second"))
        elif "happy" in r and not calm and ("angry" in r):
            poses.append(SURPRISE)
        elif "happy" in r and not calm:
            poses.append(take(HAPPY, "happy"))
        elif r == {"grumpy"}:
            poses.append(GRUMPY)
        elif ("angry" in r or "start" in r) and not calm:
            poses.append(GRUMPY if "grumpy" in r and "start" not in r and seen["angry"] > 1
                         else take(ANGRY, "angry"))
        elif calm and "happy" in r:
            poses.append(take(SMILE_IDLE, "smile"))
        else:
            poses.append(take(IDLE, "idle"))
    if kind.startswith("ANNOYING"):
        # The loudmouth is never quiet for long: where others look about, he talks.
        poses = [("talk", arms, lift) if face.startswith("look_") else (face, arms, lift)
                 for face, arms, lift in poses]
    return poses


# Cel widths: the figure is centred on its head where the head offset allows.
def cel_width_of(kind):
    special = {"SCHOOLGIRLS": 150, "MOMANDKID": 142, "DOGBAG": 100, "SUMO": 186, "ALIEN": 152,
               "PUNK": 164, "SPORTSFAN": 160, "COWBOY": 124, "BIZDUDE": 110, "SURFER": 134, "ANNOYING": 120,
               "ANNOYING2": 120, "NINJA": 106, "HIPPY": 100}
    return special.get(kind, 104)
