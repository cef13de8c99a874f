#!/usr/bin/env python3
"""Checks that a player can click what the adventure map shows, wherever the game puts its level
dialog:

    check_map_dialog.py HARNESS RESOURCES [--work DIR] [--plant pips|billboard|beam|tail]
                        [--sample] [--jobs N]

Each scenario is a player (at the end of each stage of both stories, and after each story's
end; the finished story also with levels 89 and 119 the ones to play) for whom the harness
opens the map. Clicks go where the game draws each reached pip (the middle of the pip's picture
as the harness's dump gives it, `map.pips[i].rect`), as a player clicks:

- from the map as it opens: every reached pip clicked, the map shown afresh (with the same level
  to play) after each click;
- after each other selection: a walk of clicks in which every reached pip follows every other
  reached pip once (each ordered pair: an Euler circuit of the pairs).

The rule `click` fails when a click does not select the pip clicked (it landed on the dialog or
its button, on a building, or on another pip). At each pip's first selection (and as the map
opens) the dump gives where the dialog stands, its tail, the buildings with the pictures they
are drawn as, the menu button and where the billboard wrote the player's total and rank; with
the part of the dialog's picture that takes clicks (alpha above 192, as the game's dialog) the
rules are:

- select: the map opened with a level to play selects that level's pip;
- window: the dialog stands inside the screen's frame, clear of the frame's menu corner and the
  menu button;
- tail: the dialog has a tail whose tip lies on the selected pip, and the pip and the 8 pixels
  round it lie clear of the dialog, so the pale tail joining them is seen;
- building: the dialog hides no pixel of an open building (of its picture, read from the
  resources, the pixels at least half opaque; the billboard's, its whole clickable rectangle);
- billboard: the dialog hides nothing of the billboard's total and rank (and the billboard did
  write them);
- beam: the tail, the pale light from the dialog to the selected pip, crosses no pixel of an
  open building;

and, in the map as it opens with each open building hovered, `hint`: the building's hint does
not lie on the dialog. (The walk's dumps are made without drawing, so where the billboard wrote
its texts comes from the map as it opens: the billboard stays put.) Each finding is printed as
"SCENARIO: RULE: details". --sample (the sanitizer builds) clicks fewer pairs: from a few
selections (the opening one and the last level of each reached stage) every reached pip and
back, and from the map as it opens every eighth reached pip with the last of each stage, over
the two finished stories (the normal one also opened at level 89) and a player halfway through
the story. --plant moves the dialog through the game (the harness's `set
map.dialog`) after the map opens and after every selection, in the finished story opened at
level 120, clicking the sample's pairs: "pips" to where it stood before the map was laid out
round a lake, over reached pips; "billboard" onto the billboard's texts; "beam" over the circus
and the sports bar, where its tail from level 1 runs over the diner; "tail" onto the selected
pip. The rule that fault breaks must find it. Exit status 1 on findings, 2 when the check
cannot run.
"""
import argparse
import concurrent.futures
import json
import math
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
# Findings of the click rule after which a scenario's walk stops (each one restarts the walk).
MAX_CLICK_FINDINGS = 4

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
# The map settled: the transition over and the dialog zoomed in.
SETTLED = """until screen map max 300
until transition false max 300
until map.frame 20 max 300
"""
# The map shown again as it opened, with the same level to play (-1: none chosen, the newest),
# which the last click changed: shown at once (no transition), its dialog zoomed in after 15
# updates.
REOPEN = """set profile.playLevel {play}
show map
until updates 20
"""

# Faults planted through the game, each in the finished story opened at level 120: where the
# dialog is moved after the map opens and after every selection, and the rule that must find it.
PLANTS = {
    # Where the dialog stood for levels 119 and 120 before the map was laid out round its lake.
    "pips": ((412, 418), "click"),
    "billboard": ((20, 40), "billboard"),
    # Over the circus and the sports bar at the top, where its tail from level 1 runs over the
    # diner (no place clear of every pip leaves a building between the dialog and a pip).
    "beam": ((496, 10), "beam"),
    # On the pip of level 1 (the walk's first selection).
    "tail": ((150, 100), "tail"),
}
PLANT_SCENARIO = "story, finished"


def scenarios(sample):
    """name: (player, the map's opening lines, the level to play or None for the newest)."""
    out = {}
    ends = [("stage %d" % stage, stage * LEVELS_PER_STAGE - 1) for stage in range(1, STAGES + 1)]
    ends.append(("finished", STAGES * LEVELS_PER_STAGE))
    for label, level in ends:
        out["story, " + label] = ("max=%d,tutorial=done,played=2500" % level, SHOW, None)
    # The finished story opened with a level chosen, as after that level was played.
    for level in (89, 119):
        out["story, finished, level %d to play" % level] = ("max=%d,tutorial=done" % (STAGES * LEVELS_PER_STAGE),
                                                            SHOW, level - 1)
    # The expert story opens once the normal one is finished.
    for label, level in ends:
        out["expert story, " + label] = ("max=%d,expertMax=%d,tutorial=done" % (STAGES * LEVELS_PER_STAGE, level),
                                         EXPERT_SHOW, None)
    if sample:
        keep = ("story, finished", "story, finished, level 89 to play", "expert story, finished", "story, stage 4")
        out = {name: out[name] for name in keep}
    return out


def opening(start, play):
    """The lines that open the map for the scenario, settled."""
    text = start
    if play is not None:
        text += "set profile.playLevel %d\nshow map\n" % play
    return text + SETTLED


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


def grown(rect, by):
    return (rect[0] - by, rect[1] - by, rect[2] + 2 * by, rect[3] + 2 * by)


def middle(rect):
    """Where a player clicks a pip: the middle of its picture."""
    return (rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)


def building_name(index):
    return "the billboard (building %d)" % (index + 1) if index == BILLBOARD else "building %d" % (index + 1)


def triangle_span(tri, y):
    """The columns whose pixel centres lie inside the triangle on row y (edges included), as a
    range (first, last); None when none do."""
    cy = y + 0.5
    xs = []
    for (ax, ay), (bx, by) in ((tri[0], tri[1]), (tri[1], tri[2]), (tri[2], tri[0])):
        if ay == by:
            if ay == cy:
                xs += [ax, bx]
        elif min(ay, by) <= cy <= max(ay, by):
            xs.append(ax + (cy - ay) * (bx - ax) / float(by - ay))
    if not xs:
        return None
    first, last = int(math.ceil(min(xs) - 0.5)), int(math.floor(max(xs) - 0.5))
    return (first, last) if first <= last else None


def beam_crosses(tri, runs, rows, place):
    """The pixels of the runs (x, y, w, 1) the tail's triangle lies on where the dialog standing
    at place (its rows) does not hide them: the tail is drawn under the dialog."""
    hit = 0
    for x, y, w, _ in runs:
        span = triangle_span(tri, y)
        if span is None:
            continue
        first, last = max(x, span[0]), min(x + w - 1, span[1])
        if first > last:
            continue
        hit += last - first + 1
        row = y - place[1]
        dialog = rows[row] if 0 <= row < len(rows) else None
        if dialog:
            hidden_first, hidden_last = max(first, place[0] + dialog[0]), min(last, place[0] + dialog[1])
            hit -= max(0, hidden_last - hidden_first + 1)
    return hit


def check_selection(res, dump, label, billboard_text=None):
    """Findings for one dump of the map: where its dialog stands and what its tail crosses.
    Where the billboard wrote its texts comes from the dump when its frame was drawn, else from
    billboard_text (the same player's map as it opened: the billboard stays put)."""
    screen = (800, 600)
    m = dump.get("map")
    if not m or not m.get("dialogVisible") or not m.get("dialogRect"):
        return [(label, "shown", "the map or its dialog is not shown")]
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
        seen = res.seen_pixels(building)
        hidden = [p for p in seen if covers(res.rows, place, p)]
        if hidden:
            findings.append((label, "building", "the dialog at %s hides %d pixels of %s at %s, which is open"
                             % (place, sum(p[2] for p in hidden), building_name(i), tuple(building["rect"]))))
        crossed = beam_crosses([tuple(p) for p in tail], seen, res.rows, place) if tail else 0
        if crossed:
            findings.append((label, "beam", "the tail from the dialog at %s to level %d runs over %d pixels of %s"
                             % (place, selected + 1, crossed, building_name(i))))
    texts = m.get("billboardText") or billboard_text or []
    billboard_open = m["buildings"][BILLBOARD]["visible"] if len(m["buildings"]) > BILLBOARD else False
    if not texts:
        findings.append((label, "billboard", "the billboard wrote no total or rank"))
    for rect in texts:
        if covers(res.rows, place, tuple(rect)):
            findings.append((label, "billboard", "the dialog at %s hides the billboard's text at %s%s"
                             % (place, tuple(rect), "" if billboard_open else " (the billboard not open)")))
    return findings


# ---- the clicks

def pip_order(dump):
    """The reached pips' indices and where a player clicks each."""
    pips = dump["map"]["pips"]
    return [i for i, p in enumerate(pips) if p["active"]], {i: middle(p["rect"]) for i, p in enumerate(pips)}


def euler_walk(nodes):
    """A walk through the nodes in which every ordered pair of different nodes follows once
    (Hierholzer's circuit over the complete directed graph), from nodes[0]."""
    if len(nodes) < 2:
        return list(nodes)
    left = {a: [b for b in reversed(nodes) if b != a] for a in nodes}
    stack, walk = [nodes[0]], []
    while stack:
        top = stack[-1]
        if left[top]:
            stack.append(left[top].pop())
        else:
            walk.append(stack.pop())
    return walk[::-1]


def star_walk(hubs, nodes):
    """From each hub to every other node and back: the sampled pairs."""
    walk = []
    for hub in hubs:
        walk.append(hub)
        for node in nodes:
            if node != hub:
                walk += [node, hub]
    return walk


def stage_ends(reached):
    """The first and last reached level of each stage."""
    ends = []
    for stage in range(STAGES):
        levels = [i for i in reached if i // LEVELS_PER_STAGE == stage]
        ends += [levels[0], levels[-1]] if levels else []
    return sorted(set(ends))


class Run:
    """One scenario's harness runs in a folder of its own."""

    def __init__(self, harness, resources, folder, player, name):
        self.harness, self.resources, self.folder, self.player, self.name = harness, resources, folder, player, name
        self.count = 0
        os.makedirs(folder, exist_ok=True)

    def run(self, script, draw=True):
        """(status, the harness's message, dumps by name) of the script."""
        self.count += 1
        name = "script%d.txt" % self.count
        with open(os.path.join(self.folder, name), "w") as f:
            f.write(script)
        command = [self.harness, "--resources", self.resources, "--script", name, "--player", self.player]
        if not draw:
            command.append("--no-draw")
        result = subprocess.run(command, cwd=self.folder, capture_output=True, text=True, timeout=1800)
        dumps = {}
        for file in os.listdir(self.folder):
            if file.endswith(".json") and file.startswith("r%d-" % self.count):
                with open(os.path.join(self.folder, file)) as f:
                    dumps[file[len("r%d-" % self.count):-5]] = json.load(f)
        return result.returncode, result.stderr.strip(), dumps

    def dump_line(self, what):
        return "dump r%d-%s.json\n" % (self.count + 1, what)


FAILED_LINE = re.compile(r"line (\d+) \(until pip-selected (\d+) max \d+\): not met within \d+ updates: "
                         r"wanted pip \d+, found (.*)$", re.M)


def clicks(run, head, walk, where, plant_line):
    """Clicks along the walk after the head's lines: each click must select the pip clicked.
    Returns (findings as (from, to, point, found), the dumps of each pip's first selection).
    A failed click ends the harness's run; the walk goes on in a new run from the next pair."""
    findings, dumps, k = [], {}, 0
    while k < len(walk) - 1 and len(findings) < MAX_CLICK_FINDINGS:
        # Where the run's first click (which selects the pip the walk goes on from) stands.
        start_line = head.count("\n") + 2
        # The walk's first pip selected, then one click for each pair; the script's line
        # numbers, which the harness names when a click fails, tell the pair.
        first = walk[k]
        lines = [head, "click %d %d\nuntil pip-selected %d max 5\n" % (where[first] + (first,)), plant_line]
        count = sum(part.count("\n") for part in lines)
        pairs = {}
        seen = set(dumps)
        for j in range(k + 1, len(walk)):
            to = walk[j]
            pairs[count + 2] = j
            step = "click %d %d\nuntil pip-selected %d max 5\n" % (where[to] + (to,)) + plant_line
            if to not in seen:
                seen.add(to)
                step += run.dump_line("pip%d" % to)
            lines.append(step)
            count += step.count("\n")
        status, message, got = run.run("".join(lines), draw=False)
        dumps.update(got)
        if status == 0:
            break
        failed = FAILED_LINE.search(message)
        if failed and int(failed.group(1)) == start_line:
            # The pip the walk goes on from cannot be selected (already found): on from the next.
            k += 1
            continue
        if not failed or int(failed.group(1)) not in pairs:
            raise RuntimeError("%s: the harness failed (status %d): %s" % (run.name, status, message[-2000:]))
        j = pairs[int(failed.group(1))]
        findings.append((walk[j - 1], walk[j], where[walk[j]], failed.group(3)))
        k = j
    return findings, dumps


def run_scenario(harness, resources, res, name, setup, work, plant, sample):
    """(findings, the number of clicks made) of one scenario."""
    player, start, play = setup
    folder = os.path.join(work, re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-"))
    run = Run(harness, resources, folder, player, name)
    plant_line = "set map.dialog %d %d\n" % PLANTS[plant][0] if plant else ""
    head = opening(start, play) + plant_line
    findings = []
    # The map as it opens, and each open building hovered in it.
    status, message, got = run.run(head + run.dump_line("opening"))
    if status != 0 or "opening" not in got:
        raise RuntimeError("%s: the harness failed (status %d): %s" % (name, status, message[-2000:]))
    first = got["opening"]
    if not (first.get("map") or {}).get("dialogRect"):
        return [(name, "shown", "the map or its dialog is not shown")], 0
    findings += check_selection(res, first, "%s, the map as it opens" % name)
    selected = first["map"]["selected"]
    if play is not None and selected != play:
        findings.append((name, "select", "the map opened with level %d to play selects level %d"
                         % (play + 1, selected + 1)))
    reached, where = pip_order(first)
    if not plant:
        hover = head
        for i, (x, y) in hover_points(res, first):
            hover += "move %d %d\nuntil updates 3\n" % (x, y) + run.dump_line("hover%d" % i)
        _, _, hovered = run.run(hover)
        for what, dump in hovered.items():
            i = int(what[len("hover"):])
            findings += check_hint(res, dump, i, "%s, the map as it opens, %s hovered" % (name, building_name(i)))
    # From the map as it opens: the map opened afresh after each click.
    targets = reached
    if sample or plant:
        # Each reopening draws the map's background afresh: a few, under the sanitizers.
        targets = sorted(set(reached[::8] + stage_ends(reached)[1::2]))
    reopen = REOPEN.format(play=-1 if play is None else play) + plant_line
    k = 0
    while k < len(targets):
        lines, index, count = [head], {}, head.count("\n")
        for at in range(k, len(targets)):
            index[count + 2] = at
            step = "click %d %d\nuntil pip-selected %d max 5\n" % (where[targets[at]] + (targets[at],)) + reopen
            lines.append(step)
            count += step.count("\n")
        status, message, _ = run.run("".join(lines), draw=False)
        if status == 0:
            break
        failed = FAILED_LINE.search(message)
        if not failed or int(failed.group(1)) not in index:
            raise RuntimeError("%s: the harness failed (status %d): %s" % (name, status, message[-2000:]))
        at = index[int(failed.group(1))]
        pip = targets[at]
        findings.append((name, "click", "as the map opens with level %d selected, a click on level %d's pip at %s "
                         "selects %s%s" % (selected + 1, pip + 1, where[pip], describe(failed.group(3)),
                                           under_dialog(res, first, where[pip]))))
        if sum(1 for f in findings if f[1] == "click") >= MAX_CLICK_FINDINGS:
            break
        k = at + 1
    # After each other selection (a planted fault needs no more than the sample to be found).
    if sample or plant:
        hubs = [selected] + [p for p in stage_ends(reached)[1::2] if p != selected]
        walk = star_walk(hubs, reached)
    else:
        order = [selected] + [p for p in reached if p != selected]
        walk = euler_walk(order)
    failed_clicks, dumps = clicks(run, head, walk, where, plant_line)
    for before, pip, point, found in failed_clicks:
        findings.append((name, "click", "with level %d selected, a click on level %d's pip at %s selects %s%s"
                         % (before + 1, pip + 1, point, describe(found),
                            under_dialog(res, dumps.get("pip%d" % before, first), point))))
    drawn_text = first["map"].get("billboardText")
    for what, dump in sorted(dumps.items(), key=lambda item: int(item[0][len("pip"):])):
        findings += check_selection(res, dump, "%s, level %d selected" % (name, int(what[len("pip"):]) + 1),
                                    drawn_text)
    return findings, len(walk) + len(targets)


def under_dialog(res, dump, point):
    """", on the dialog at (x, y)" when the dialog in the dump takes clicks at the point."""
    rect = (dump.get("map") or {}).get("dialogRect")
    if rect and covers(res.rows, tuple(rect[:2]), point + (1, 1)):
        return ", on the dialog at %s" % (tuple(rect[:2]),)
    return ""


def describe(found):
    """What a failed click selected, as the harness's pip-selected found it."""
    if found == "no map":
        return "nothing: the map is gone (the click opened another screen)"
    number = found[len("pip "):]
    return "level %d" % (int(number) + 1) if number.isdigit() else "no level"


# ---- hovering the buildings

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


# ---- running

def main():
    ap = argparse.ArgumentParser(description="Checks that a player can click what the map shows.")
    ap.add_argument("harness")
    ap.add_argument("resources")
    ap.add_argument("--work", help="the folder for the harness's scripts and dumps (default: a temporary one)")
    ap.add_argument("--plant", choices=sorted(PLANTS), help="move the dialog, through the game, onto a fault")
    ap.add_argument("--sample", action="store_true", help="click a sample of the pairs (the sanitizer builds)")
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
    runs = scenarios(args.sample)
    names = [PLANT_SCENARIO] if args.plant else list(runs)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {n: pool.submit(run_scenario, harness, resources, res, n, runs.get(n) or scenarios(False)[n],
                                  work, args.plant, args.sample) for n in names}
    findings, clicked = [], 0
    for name in names:
        try:
            found, count = futures[name].result()
        except (RuntimeError, subprocess.TimeoutExpired) as e:
            print("check_map_dialog: %s" % e, file=sys.stderr)
            return 2
        findings += found
        clicked += count
    for label, rule, details in findings:
        print("%s: %s: %s" % (label, rule, details), file=sys.stderr)
    print("%d scenarios, %d clicks, %d findings, in %s" % (len(names), clicked, len(findings), work))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
