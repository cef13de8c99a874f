#!/usr/bin/env python3
"""Checks that the map's level dialog leaves in sight what a player picks on the map, from the
places the game itself reports:

    check_map_dialog.py HARNESS RESOURCES [--work DIR] [--plant] [--jobs N]

For each stage of both stories (the player at the stage's last level, and after the story's
end) the harness opens the map and selects the first and the last pip of every reached stage in
turn; after each selection its dump gives every pip's picture with its reached flag, every
building's clickable rectangle, the menu button and the dialog's rectangle. The dialog's shape
is the part of its picture (read from the resources) that takes clicks, as the game's dialog
does: alpha above 192. The rules:

- tail: the dialog has a tail whose tip lies on the selected pip, and the pip and the 8 pixels
  round it lie clear of the dialog, so the pale tail joining them is seen;
- window: the dialog stands inside the screen's frame, clear of the frame's menu corner;
- hidden: no reached pip (but the selected one) and no building a player can click lies under
  the dialog. Where no place of the dialog can leave them all clear (the later stages' routes
  fill the map), it hides no more than the best place does, the reached pips of the selected
  level's own stage (its likeliest next picks) counted before all the rest: every place inside
  the frame, on the dialog's 2-pixel lattice, that keeps the tail and the menu corner clear is
  weighed here.

Each finding is printed as "SCENARIO: RULE: details"; the selections where every place hides
something are printed with what the dialog hides there. --plant moves the dialog (through the
game, the harness's "set map.dialog") back to the one place it once had for every stage, on
level 81 of stage 6: the hidden rule must find it. Exit status 1 on findings, 2 when the check
cannot run.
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
LATTICE = 2
LEVELS_PER_STAGE = 15
STAGES = 8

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
# The one place the dialog once had for every stage, over the route of stages 6 and 7.
PLANTED_PLACE = (368, 398)
PLANTED_SCENARIO = "story, stage 6"
PLANTED_PIP = 80  # level 81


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
        return (start + ON_MAP + SELECT.format(pip=PLANTED_PIP) +
                "set map.dialog %d %d\ndump planted.json\n" % PLANTED_PLACE)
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


def places_hiding(rows, rect, xs, ys):
    """For each lattice row of places (index into ys), the lattice columns (indices into xs, as
    a half-open range) of the places that hide rect."""
    bx, by, bw, bh = rect
    out = {}
    for j, y in enumerate(ys):
        first, last = None, None
        for row in range(max(0, by - y), min(len(rows), by + bh - y)):
            span = rows[row]
            if span:
                lo, hi = bx - span[1], bx + bw - 1 - span[0]
                first = lo if first is None else min(first, lo)
                last = hi if last is None else max(last, hi)
        if first is None:
            continue
        i0 = max(0, -(-(first - xs[0]) // LATTICE))
        i1 = min(len(xs), (last - xs[0]) // LATTICE + 1)
        if i0 < i1:
            out[j] = (i0, i1)
    return out


def least_hidden(res, screen, must, first, keep):
    """The least cost of what a place on the lattice hides while it hides nothing of must, one
    of first weighing more than all of keep; None when no place clears must."""
    w, h = res.dialog_size
    left, top, right, bottom = res.frame
    xs = list(range(left, screen[0] - right - w + 1, LATTICE))
    ys = list(range(top, screen[1] - bottom - h + 1, LATTICE))
    if not xs or not ys:
        return None
    blocked = [[False] * len(xs) for _ in ys]
    for rect in must:
        for j, (i0, i1) in places_hiding(res.rows, rect, xs, ys).items():
            blocked[j][i0:i1] = [True] * (i1 - i0)
    counts = [[0] * (len(xs) + 1) for _ in ys]
    weight_first = len(keep) + 1
    for weight, rects in ((weight_first, first), (1, keep)):
        for rect in rects:
            for j, (i0, i1) in places_hiding(res.rows, rect, xs, ys).items():
                counts[j][i0] += weight
                counts[j][i1] -= weight
    best = None
    for j in range(len(ys)):
        running = 0
        for i in range(len(xs)):
            running += counts[j][i]
            if not blocked[j][i] and (best is None or running < best):
                best = running
    return best


def grown(rect, by):
    return (rect[0] - by, rect[1] - by, rect[2] + 2 * by, rect[3] + 2 * by)


def check_selection(res, dump, label):
    """Findings and a note of what is hidden anyway, for one dump of the map."""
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
    must = [grown(pips[selected]["rect"], TAIL_ROOM), corner]
    if m.get("menu"):
        must.append(tuple(m["menu"]))
    if covers(res.rows, place, must[0]):
        findings.append((label, "tail", "the dialog at %s lies on the selected pip (level %d) or within %d px of it"
                         % (place, selected + 1, TAIL_ROOM)))
    tail = m.get("dialogTail")
    px, py, pw, ph = pips[selected]["rect"]
    if not tail:
        findings.append((label, "tail", "the dialog has no tail to the selected pip (level %d)" % (selected + 1)))
    elif not (px <= tail[0][0] < px + pw and py <= tail[0][1] < py + ph):
        findings.append((label, "tail", "the tail's tip %s is not on the selected pip (level %d) at %s"
                         % (tuple(tail[0]), selected + 1, (px, py, pw, ph))))
    if any(covers(res.rows, place, r) for r in must[1:]):
        findings.append((label, "window", "the dialog at %s lies on the menu corner" % (place,)))
    own_stage = pips[selected]["stage"]
    first, first_names, keep, names = [], [], [], []
    for i, pip in enumerate(pips):
        if pip["active"] and i != selected:
            (first if pip["stage"] == own_stage else keep).append(tuple(pip["rect"]))
            (first_names if pip["stage"] == own_stage else names).append("level %d" % (i + 1))
    for i, building in enumerate(m["buildings"]):
        if building["visible"] and building["rect"]:
            keep.append(tuple(building["rect"]))
            names.append("building %d" % (i + 1) if i < STAGES else "the billboard")
    hidden_first = [first_names[k] for k, rect in enumerate(first) if covers(res.rows, place, rect)]
    hidden = [names[k] for k, rect in enumerate(keep) if covers(res.rows, place, rect)]
    if not hidden_first and not hidden:
        return findings, None
    cost = len(hidden_first) * (len(keep) + 1) + len(hidden)
    least = least_hidden(res, screen, must, first, keep)
    what = "%d of the selected stage's own (%s) and %d more (%s)" % (
        len(hidden_first), ", ".join(hidden_first) or "-", len(hidden), ", ".join(hidden) or "-")
    if least is None or cost > least:
        better = "none" if least == 0 else "%d of the stage's own and %d more" % divmod(least, len(keep) + 1)
        findings.append((label, "hidden", "the dialog at %s hides %s; a place hiding %s exists"
                         % (place, what, better)))
        return findings, None
    return findings, "%s: every place hides something; the dialog at %s hides %s" % (label, place, what)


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
    ap.add_argument("--plant", action="store_true", help="move the dialog onto the route of stage 6")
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
    names = [PLANTED_SCENARIO] if args.plant else list(runs)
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
        print("unavoidable: " + note)
    for label, rule, details in findings:
        print("%s: %s: %s" % (label, rule, details), file=sys.stderr)
    print("%d scenarios, %d selections, %d findings, %d with something hidden anyway, in %s"
          % (len(names), selections, len(findings), len(notes), work))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
