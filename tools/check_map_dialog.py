#!/usr/bin/env python3
"""Checks that the map's level dialog leaves in sight what a player picks on the map, from the
places the game itself chose:

    check_map_dialog.py HARNESS RESOURCES [--work DIR] [--plant billboard|tail] [--jobs N]

For each stage of both stories (the player at the stage's last level, and after the story's
end) the harness opens the map and selects the first and the last pip of every reached stage in
turn; after each selection its dump gives every pip's picture with its reached flag and stage,
every building's clickable rectangle with whether it is open, the menu button and the
rectangle of the dialog where the game placed it. The dialog's shape is the part of its picture
(read from the resources) that takes clicks, as the game's dialog does: alpha above 192. The
rules:

- window: the dialog stands inside the screen's frame, clear of the frame's menu corner and the
  menu button;
- tail: the dialog has a tail whose tip lies on the selected pip, and the pip and the 8 pixels
  round it lie clear of the dialog, so the pale tail joining them is seen;
- building: no open building lies under the dialog (the billboard, which replays the last
  chapter, among them);

Where the routes fill the map the dialog hides reached pips (the game keeps those nearest the
selection clear first; its own tests weigh that): each such selection is printed with how many
it hides and how near the nearest lies, and no place is weighed here. Each finding is printed
as "SCENARIO: RULE: details". --plant moves the dialog through the game (the
harness's "set map.dialog"): "billboard" onto the billboard with level 119 selected after the
story's end, "tail" onto the newest pip of stage 6; the building and the tail rule must find
them. Exit status 1 on findings, 2 when the check cannot run.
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
# A pip the dialog hides takes no click: the selection then stays, and the dump says which
# pip is selected.
SELECT = """click-point {pip}
until updates 20
dump pip{pip}.json
"""
# Faults planted through the game: the scenario, the pip selected (None: the map's own
# selection, the newest level) and where the dialog is moved. The billboard one is where a
# place weighing pips alike with buildings once stood after the story's end; the tail one lies
# on the newest pip of stage 6 (level 90).
PLANTS = {
    "billboard": ("story, finished", 118, (26, 18)),
    "tail": ("story, stage 6", None, (470, 330)),
}


def scenarios():
    """name: (player, the map's opening lines, reached stages)."""
    out = {}
    ends = [(stage, "stage %d" % stage, stage * LEVELS_PER_STAGE - 1) for stage in range(1, STAGES + 1)]
    ends.append((STAGES, "finished", STAGES * LEVELS_PER_STAGE))
    for stages, label, level in ends:
        out["story, " + label] = ("max=%d,tutorial=done" % level, SHOW, stages)
    # The expert story opens once the normal one is finished.
    for stages, label, level in ends:
        out["expert story, " + label] = ("max=%d,expertMax=%d,tutorial=done" % (STAGES * LEVELS_PER_STAGE, level),
                                         EXPERT_SHOW, stages)
    return out


def script_for(start, stages, plant):
    if plant:
        _, pip, place = PLANTS[plant]
        select = SELECT.format(pip=pip) if pip is not None else ""
        return start + ON_MAP + select + "set map.dialog %d %d\nuntil updates 2\ndump planted.json\n" % place
    text = start + ON_MAP
    for stage in range(1, stages + 1):
        for pip in ((stage - 1) * LEVELS_PER_STAGE, stage * LEVELS_PER_STAGE - 1):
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
        self.frame = (size("IMAGE_SCREENFRAME_LEFT")[0], size("IMAGE_SCREENFRAME_TOP")[1],
                      size("IMAGE_SCREENFRAME_RIGHT")[0], size("IMAGE_SCREENFRAME_BOTTOM")[1])
        self.corner = size("IMAGE_SCREENFRAME_MENUCORNER")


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
        if building["visible"] and building["rect"] and covers(res.rows, place, tuple(building["rect"])):
            findings.append((label, "building", "the dialog at %s hides %s at %s, which is open"
                             % (place, building_name(i), tuple(building["rect"]))))
    reached = [(i, tuple(pip["rect"])) for i, pip in enumerate(pips) if pip["active"] and i != selected]
    hidden = [(i, rect) for i, rect in reached if covers(res.rows, place, rect)]
    if not hidden:
        return findings, None
    nearest = min(distance(own, rect) for _, rect in hidden)
    return findings, "%s: the dialog at %s hides %d reached pips, the nearest %.0f px from the selection" % (
        label, place, len(hidden), nearest)


# ---- running

def run_scenario(harness, resources, name, player, start, stages, work, plant):
    folder = os.path.join(work, re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-"))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write(script_for(start, stages, plant))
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
        futures = {n: pool.submit(run_scenario, harness, resources, n, *runs[n], work, args.plant) for n in names}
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
            selections += 1
            selected = (dump.get("map") or {}).get("selected", -1)
            found, note = check_selection(res, dump, "%s, level %d selected (%s)" % (name, selected + 1, what))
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
