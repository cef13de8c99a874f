#!/usr/bin/env python3
"""Checks that the map's level dialog leaves in sight what a player picks on the map, from the
places the game itself chose:

    check_map_dialog.py HARNESS RESOURCES [--work DIR] [--plant billboard|tail|replay] [--jobs N]

For each stage of both stories (the player at the stage's last level, and after the story's
end) the harness opens the map, then opens it again with each reached level in turn as the one
to play, so that every pip a player can select is selected once; after each selection its dump
gives every pip's picture with its reached flag and stage, every building's clickable rectangle
with whether it is open and the picture it is drawn as, the menu button and the rectangle of
the dialog where the game placed it. The dialog's shape is the part of its picture (read from
the resources) that takes clicks, as the game's dialog does: alpha above 192. The rules:

- select: the map opened with a reached level to play selects that level's pip;
- window: the dialog stands inside the screen's frame, clear of the frame's menu corner and the
  menu button;
- tail: the dialog has a tail whose tip lies on the selected pip, and the pip and the 8 pixels
  round it lie clear of the dialog, so the pale tail joining them is seen;
- building: the dialog hides no pixel of an open building (the billboard, which replays the
  last chapter, among them): of its picture, read from the resources, the pixels at least half
  opaque; the billboard's, and a building's whose picture the dump does not name, its whole
  clickable rectangle;

Where the routes fill the map the dialog hides reached pips (the game keeps those nearest the
selection clear first; its own tests weigh that): each such selection is printed with how many
it hides and how near the nearest lies, and no place is weighed here. Each finding is printed
as "SCENARIO: RULE: details". --plant moves the dialog through the game (the
harness's "set map.dialog"): "billboard" onto the billboard with level 119 selected after the
story's end, "tail" onto the newest pip of stage 6, "replay" onto the Boardwalk Grill with
level 89 selected after the story's end (neither the first nor the last level of its stage);
the building, the tail and the building rule must find them. Exit status 1 on findings, 2 when the check cannot run.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

CLICK_ALPHA = 192
# A building's pixels at least this opaque are what a player sees of it.
SEEN_ALPHA = 128
TAIL_ROOM = 8
LEVELS_PER_STAGE = 15
STAGES = 8
BILLBOARD = 8  # the building that replays the last chapter

SHOW = """until screen mainMenu max 3000
show map
"""
# The expert story's map opens from the main menu's expert button, once the note that the
# finished story unlocked it is closed.
EXPERT_SHOW = """until screen mainMenu max 3000
until dialogs [17] max 300
until dialogs-still max 300
click @dialog:17:1000
until dialogs [] max 200
until mainMenu.introFrame 0 max 300
click @screen:3
"""
ON_MAP = """until screen map max 300
until transition false max 300
until map.frame 20 max 300
dump newest.json
"""
# A pip is selected as the map opens with its level the one to play (as after a player picked
# it): the map opened again with each reached level in turn, so that no pip is left out because
# the dialog hid it at an earlier selection. The dump says which pip is selected.
SELECT = """set profile.playLevel {pip}
show map
until screen map max 300
until transition false max 300
until updates 2
dump pip{pip}.json
"""
# Faults planted through the game: the scenario, the pip selected (None: the map's own
# selection, the newest level) and where the dialog is moved. The billboard one is where a
# place weighing pips alike with buildings once stood after the story's end; the tail one lies
# on the newest pip of stage 6 (level 90).
PLANTS = {
    "billboard": ("story, finished", 118, (26, 18)),
    "tail": ("story, stage 6", None, (470, 330)),
    # Level 89 (a replay, neither the first nor the last of its stage) selected after the
    # story's end, the dialog moved onto the Boardwalk Grill beside its pip.
    "replay": ("story, finished", 88, (470, 200)),
}


def scenarios():
    """name: (player, the map's opening lines, reached stages)."""
    out = {}
    ends = [(stage, "stage %d" % stage, stage * LEVELS_PER_STAGE - 1) for stage in range(1, STAGES + 1)]
    ends.append((STAGES, "finished", STAGES * LEVELS_PER_STAGE))
    for stages, label, level in ends:
        out["story, " + label] = ("max=%d,tutorial=done" % level, SHOW, level)
    # The expert story opens once the normal one is finished.
    for stages, label, level in ends:
        out["expert story, " + label] = ("max=%d,expertMax=%d,tutorial=done" % (STAGES * LEVELS_PER_STAGE, level),
                                         EXPERT_SHOW, level)
    return out


def script_for(start, newest, plant):
    """The harness's script: the map as it opens, then every reached pip (up to the newest
    level's) selected in turn."""
    if plant:
        _, pip, place = PLANTS[plant]
        select = SELECT.format(pip=pip) if pip is not None else ""
        return start + ON_MAP + select + "set map.dialog %d %d\nuntil updates 2\ndump planted.json\n" % place
    text = start + ON_MAP
    for pip in range(min(newest, STAGES * LEVELS_PER_STAGE - 1) + 1):
        text += SELECT.format(pip=pip)
    return text


# ---- what the game reports and the resources' pictures

class Resources:
    def __init__(self, root):
        from PIL import Image
        with open(os.path.join(root, "properties", "resources.xml"), encoding="latin-1") as f:
            paths = dict(re.findall(r'<Image id="([^"]+)" path="([^"]+)"', f.read()))

        def size(name):
            path = paths.get(name)
            return Image.open(os.path.join(root, path)).size if path else (0, 0)

        dialog = Image.open(os.path.join(root, paths["IMAGE_MAP_DIALOG"])).convert("RGBA").getchannel("A")
        self.dialog_size = dialog.size
        # Per row, the first and last column that takes clicks (None: the row takes none).
        self.rows = []
        for y in range(dialog.size[1]):
            xs = [x for x in range(dialog.size[0]) if dialog.getpixel((x, y)) > CLICK_ALPHA]
            self.rows.append((xs[0], xs[-1]) if xs else None)
        self.root, self.paths, self.seen = root, paths, {}
        self.frame = (size("IMAGE_SCREENFRAME_LEFT")[0], size("IMAGE_SCREENFRAME_TOP")[1],
                      size("IMAGE_SCREENFRAME_RIGHT")[0], size("IMAGE_SCREENFRAME_BOTTOM")[1])
        self.corner = size("IMAGE_SCREENFRAME_MENUCORNER")


    def seen_pixels(self, building):
        """What is seen of an open building, as runs of screen pixels a row high: its
        picture's pixels at least half opaque where the dump names the picture and where it is
        drawn, else its whole clickable rectangle."""
        name, at = building.get("picture"), building.get("pictureAt")
        if not name or not at:
            x, y, w, h = building["rect"]
            return [(x, y, w, 1) for y in range(y, y + h)]
        if name not in self.seen:
            from PIL import Image
            alpha = Image.open(os.path.join(self.root, self.paths[name])).convert("RGBA").getchannel("A")
            runs = []
            for y in range(alpha.size[1]):
                xs = [x for x in range(alpha.size[0]) if alpha.getpixel((x, y)) >= SEEN_ALPHA]
                for x in xs:
                    if runs and runs[-1][1] == y and runs[-1][0] + runs[-1][2] == x:
                        runs[-1] = (runs[-1][0], y, runs[-1][2] + 1, 1)
                    else:
                        runs.append((x, y, 1, 1))
            self.seen[name] = runs
        return [(at[0] + x, at[1] + y, w, h) for x, y, w, h in self.seen[name]]


def covers(rows, place, rect):
    """Whether the dialog standing at place hides any pixel of rect (x, y, w, h)."""
    x, y = place
    bx, by, bw, bh = rect
    for row in range(max(0, by - y), min(len(rows), by + bh - y)):
        span = rows[row]
        if span and x + span[0] < bx + bw and x + span[1] >= bx:
            return True
    return False


def centre(rect):
    return (rect[0] + rect[2] / 2.0, rect[1] + rect[3] / 2.0)


def distance(a, b):
    (ax, ay), (bx, by) = centre(a), centre(b)
    return ((ax - bx) ** 2 + (ay - by) ** 2) ** 0.5


def grown(rect, by):
    return (rect[0] - by, rect[1] - by, rect[2] + 2 * by, rect[3] + 2 * by)


def building_name(index):
    return "the billboard (building %d)" % (index + 1) if index == BILLBOARD else "building %d" % (index + 1)


def check_selection(res, dump, label):
    """Findings and a note of the pips hidden, for one dump of the map."""
    screen = (800, 600)
    m = dump.get("map")
    if not m or not m.get("dialogVisible") or not m.get("dialogRect"):
        return [(label, "shown", "the map or its dialog is not shown")], None
    x, y, w, h = m["dialogRect"]
    place = (x, y)
    selected = m["selected"]
    pips = m["pips"]
    findings = []
    left, top, right, bottom = res.frame
    if x < left or y < top or x + w > screen[0] - right or y + h > screen[1] - bottom:
        findings.append((label, "window", "the dialog at %s leaves the screen's frame" % (place,)))
    corner = (screen[0] - res.corner[0], screen[1] - res.corner[1]) + res.corner
    for what, rect in (("menu corner", corner), ("menu button", m.get("menu"))):
        if rect and covers(res.rows, place, tuple(rect)):
            findings.append((label, "window", "the dialog at %s lies on the %s" % (place, what)))
    own = tuple(pips[selected]["rect"])
    if covers(res.rows, place, grown(own, TAIL_ROOM)):
        findings.append((label, "tail", "the dialog at %s lies on the selected pip (level %d) or within %d px of it"
                         % (place, selected + 1, TAIL_ROOM)))
    tail = m.get("dialogTail")
    px, py, pw, ph = own
    if not tail:
        findings.append((label, "tail", "the dialog has no tail to the selected pip (level %d)" % (selected + 1)))
    elif not (px <= tail[0][0] < px + pw and py <= tail[0][1] < py + ph):
        findings.append((label, "tail", "the tail's tip %s is not on the selected pip (level %d) at %s"
                         % (tuple(tail[0]), selected + 1, own)))
    for i, building in enumerate(m["buildings"]):
        if not building["visible"] or not building["rect"]:
            continue
        hidden = [p for p in res.seen_pixels(building) if covers(res.rows, place, p)]
        if hidden:
            findings.append((label, "building", "the dialog at %s hides %d pixels of %s at %s, which is open"
                             % (place, sum(p[2] for p in hidden), building_name(i), tuple(building["rect"]))))
    reached = [(i, tuple(pip["rect"])) for i, pip in enumerate(pips) if pip["active"] and i != selected]
    hidden = [(i, rect) for i, rect in reached if covers(res.rows, place, rect)]
    if not hidden:
        return findings, None
    nearest = min(distance(own, rect) for _, rect in hidden)
    return findings, "%s: the dialog at %s hides %d reached pips, the nearest %.0f px from the selection" % (
        label, place, len(hidden), nearest)


# ---- running

def hover_points(res, dump):
    """Where the pointer rests to hover each open building of the map as it opens: the seen
    pixel of the building nearest the middle of what is seen of it, off every pip (a pip on a
    building keeps the pointer) and off the dialog. [(building index, (x, y))]."""
    m = dump["map"]
    x, y = m["dialogRect"][:2]
    pips = [grown(tuple(p["rect"]), 4) for p in m["pips"]]
    points = []
    for i, building in enumerate(m["buildings"]):
        if not building["visible"] or not building["rect"]:
            continue
        seen = [p[:2] for p in res.seen_pixels(building) for p in
                ([(p[0] + k, p[1], 1, 1) for k in range(p[2])] if p[2] > 1 else [p])]
        if not seen:
            continue
        mx = sum(p[0] for p in seen) / float(len(seen))
        my = sum(p[1] for p in seen) / float(len(seen))
        for p in sorted(seen, key=lambda p: (p[0] - mx) ** 2 + (p[1] - my) ** 2):
            if not any(r[0] <= p[0] < r[0] + r[2] and r[1] <= p[1] < r[1] + r[3] for r in pips) \
                    and not covers(res.rows, (x, y), p + (1, 1)):
                points.append((i, p))
                break
    return points


def check_hint(res, dump, hovered, label):
    """Findings for the hint shown while the building is hovered in the map as it opens."""
    m = dump.get("map") or {}
    hint = m.get("hint")
    if not hint:
        return [(label, "hint", "hovering %s shows no hint" % building_name(hovered))]
    x, y = m["dialogRect"][:2]
    if covers(res.rows, (x, y), tuple(hint)):
        return [(label, "hint", "the hint of %s at %s lies on the dialog at %s"
                 % (building_name(hovered), tuple(hint), (x, y)))]
    return []


def run_harness(harness, resources, name, player, folder, script):
    """The dumps the harness wrote running the script in the folder, by name."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write(script)
    result = subprocess.run([harness, "--resources", resources, "--script", "script.txt", "--player", player],
                            cwd=folder, capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        raise RuntimeError("%s: the harness failed (status %d): %s" % (name, result.returncode,
                                                                       result.stderr.strip()[-2000:]))
    dumps = []
    for file in sorted(os.listdir(folder), key=lambda f: (len(f), f)):
        if file.endswith(".json"):
            with open(os.path.join(folder, file)) as f:
                dumps.append((file[:-5], json.load(f)))
    return dumps


def run_scenario(harness, resources, res, name, player, start, newest, work, plant):
    """Every selection's dump; without a plant, then each open building hovered in the map as
    it opens ("hoverN", N the building's index)."""
    folder = os.path.join(work, re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-"))
    dumps = run_harness(harness, resources, name, player, folder, script_for(start, newest, plant))
    opening = dict(dumps).get("newest")
    if plant or not opening or not (opening.get("map") or {}).get("dialogRect"):
        return dumps
    hover = start + ON_MAP
    for i, (x, y) in hover_points(res, opening):
        hover += "move %d %d\nuntil updates 3\ndump hover%d.json\n" % (x, y, i)
    hovered = run_harness(harness, resources, name, player, os.path.join(folder, "hover"), hover)
    return dumps + [(what, dump) for what, dump in hovered if what.startswith("hover")]


def main():
    ap = argparse.ArgumentParser(description="Checks that the map dialog leaves what a player picks in sight.")
    ap.add_argument("harness")
    ap.add_argument("resources")
    ap.add_argument("--work", help="the folder for the harness's dumps (default: a temporary one)")
    ap.add_argument("--plant", choices=sorted(PLANTS), help="move the dialog, through the game, onto a fault")
    ap.add_argument("--jobs", type=int, default=3, help="harness runs at a time (default 3)")
    args = ap.parse_args()
    if args.work:
        return check(args, os.path.abspath(args.work))
    # The dumps of a run without --work are not kept.
    with tempfile.TemporaryDirectory(prefix="check_map_dialog-") as work:
        return check(args, work)


def check(args, work):
    harness, resources = os.path.abspath(args.harness), os.path.abspath(args.resources)
    res = Resources(resources)
    runs = scenarios()
    names = [PLANTS[args.plant][0]] if args.plant else list(runs)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {n: pool.submit(run_scenario, harness, resources, res, n, *runs[n], work, args.plant) for n in names}
    findings, notes, selections = [], [], 0
    for name in names:
        try:
            dumps = futures[name].result()
        except (RuntimeError, subprocess.TimeoutExpired) as e:
            print("check_map_dialog: %s" % e, file=sys.stderr)
            return 2
        for what, dump in dumps:
            if args.plant and what != "planted":
                continue
            hovered = re.match(r"hover(\d+)$", what)
            if hovered:
                findings += check_hint(res, dump, int(hovered.group(1)), "%s, the map as it opens, %s hovered"
                                       % (name, building_name(int(hovered.group(1)))))
                continue
            selections += 1
            selected = (dump.get("map") or {}).get("selected", -1)
            label = "%s, level %d selected (%s)" % (name, selected + 1, what)
            wanted = re.match(r"pip(\d+)$", what)
            if wanted and int(wanted.group(1)) != selected:
                findings.append((label, "select", "the map opened with level %d to play selects level %d"
                                 % (int(wanted.group(1)) + 1, selected + 1)))
            found, note = check_selection(res, dump, label)
            findings += found
            if note:
                notes.append(note)
    for note in notes:
        print("hidden: " + note)
    for label, rule, details in findings:
        print("%s: %s: %s" % (label, rule, details), file=sys.stderr)
    print("%d scenarios, %d selections, %d findings, %d with reached pips hidden, in %s"
          % (len(names), selections, len(findings), len(notes), work))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
