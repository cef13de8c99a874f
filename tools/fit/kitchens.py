"""A scenario for each kitchen a story level is played in, from the game's own level lists."""
import json
import os
import re
import subprocess

from .scenarios import DONE, LEVEL_SCRIPT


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
