#!/usr/bin/env python3
"""The scenery of a diner (its drifting clouds, its boats) shows only through the room's
window, and the window lies clear of what the board draws over the room; one CTest test per
case:

    room_scenery_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    room_scenery_test.py --list                    names the cases, one a line

- clouds_behind_the_sign: the game plays a level of the third diner (whose clouds drift across
  the band its sign hangs in) and pictures the board at moments when a cloud passes the sign;
  the sign, where its room picture's parts file puts it, must show exactly as the room picture
  draws it. front_layer_removed removes the room's front layer from a copy of the folder: the
  clouds then drift over the sign, and the case passes when that is seen.
- through_windows_LEVEL: in a copy of the folder the scenery pictures are made solid magenta;
  the game plays the level, pictured as the scenery crosses the board, and no magenta may show
  outside the room's windows (where its parts file puts them), while some must show inside.
  planted_see_through_band makes a band of the third diner's front layer see-through, as a
  room with open sky over its wall had it: the clouds then show across the wall, and the case
  passes when the rule finds them.
- window_clear_LEVEL: in a copy of the folder each room picture's window (frame and sill) is
  painted magenta, and its scenery hidden; the game plays the level, and every pixel of the
  window must show magenta: nothing the board draws (the interface bar, a machine, the tip
  jar) stands on it. planted_window_under_the_bar moves the window to the top right corner in
  the copy, under the interface bar, and passes when the rule finds it covered.
- window_light_LEVEL: the kitchen's window shows the time of day of the level's meal as the
  level's intro and results do (the level's meal is its index modulo 3: breakfast, lunch,
  dinner; they show the room's picture for that meal, room_stage<S>_intro<M>.png): the sky at
  the top of the window's glass in the played level and the sky at the top of the intro
  picture's windows are both night (dark) or both day.
- menu_windows_clip_their_view: the main menu, settled, pictured through the harness: its two
  round windows show their sky and grass inside the round opening (the ellipse in the window's
  box, 3% of slack for the smoothed edge) and nowhere in the box's corners outside it.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

import case_script  # beside this script
from case_script import Failure

LEVEL = "31"            # level 32, in the third diner
PLAYER = "max=32,choices=32,tutorial=done"
ROOM = "room_stage3.png"
# Moments when a cloud passes over the sign (the first cloud at the sign's left end, the second
# across its middle).
TICKS = (400, 4000)
# The sign's corners are rounded: this far in from its rectangle, all of it is board.
INSET = 6
# Channels may differ by this much (rounding of a picture drawn 1:1).
TOLERANCE = 2



def sign_rect(resources):
    with open(os.path.join(resources, "images", "diners", os.path.splitext(ROOM)[0] + ".json"), encoding="utf-8") as f:
        return tuple(json.load(f)["sign"])


def changed_sign_pixels(harness, resources, work):
    """For each moment, how many pixels of the sign differ from the room picture's."""
    from PIL import Image, ImageChops
    args = [harness, "--resources", resources, "--level", LEVEL, "--player", PLAYER, "--ticks", str(max(TICKS))]
    for tick in TICKS:
        args += ["--shot", "%d:shot%d.png" % (tick, tick)]
    result = subprocess.run(args, cwd=work, capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise Failure("the harness failed (status %d): %s" % (result.returncode, result.stderr.strip()[-1500:]))
    x, y, w, h = sign_rect(resources)
    # The sign's board, its rounded corners (where the sky shows) left out.
    box = (x + INSET, y + INSET, x + w - INSET, y + h - INSET)
    room = Image.open(os.path.join(resources, "images", "diners", ROOM)).convert("RGB").crop(box)
    counts = {}
    for tick in TICKS:
        shot = Image.open(os.path.join(work, "shot%d.png" % tick)).convert("RGB").crop(box)
        r, g, b = ImageChops.difference(shot, room).split()
        most = ImageChops.lighter(r, ImageChops.lighter(g, b))
        counts[tick] = sum(most.histogram()[TOLERANCE + 1:])
    return counts


def clouds_behind_the_sign_case(harness, resources, work):
    counts = changed_sign_pixels(harness, resources, work)
    if any(counts.values()):
        raise Failure("the sign is drawn over while the clouds pass: %s pixels differ at updates %s"
                      % (list(counts.values()), list(counts)))


def front_layer_removed_case(harness, resources, work):
    folder = os.path.join(work, "resources")
    shutil.copytree(resources, folder)
    os.remove(os.path.join(folder, "images", "diners", os.path.splitext(ROOM)[0] + "_front.png"))
    counts = changed_sign_pixels(harness, folder, work)
    if not all(counts.values()):
        raise Failure("without the front layer a cloud should cover part of the sign at every moment: %s" % counts)
    print("without the front layer, sign pixels under a cloud at updates %s: %s" % (list(counts), list(counts.values())))


MAGENTA = (255, 0, 255)
# Moments over which the clouds, and the boats past their window, cross the board.
SWEEP = tuple(range(400, 7000, 600))
# The levels whose rooms have scenery (the boats' diner, the third diner's clouds) and those of
# the story's kitchens the issue looked at, by number (the harness's index is one less).
SCENERY_LEVELS = ("16", "32", "35")
WINDOW_LEVELS = ("3", "6", "16", "32", "35", "120")


def player(level):
    return "max=%s,choices=%s,tutorial=done" % (level, level)


def room_pictures(folder):
    """The room pictures of a resource folder by file name, with the parts file of each (a
    kitchen's room, room_stage1.Layout_X.png, has its room's, room_stage1.json)."""
    diners = os.path.join(folder, "images", "diners")
    found = {}
    for name in sorted(os.listdir(diners)):
        stem = name.split(".")[0]
        if (name.startswith("room_stage") and name.endswith(".png") and "_intro" not in name
                and "_portrait" not in name and "_front" not in stem):
            with open(os.path.join(diners, stem + ".json"), encoding="utf-8") as f:
                found[name] = json.load(f)
    return found


def windows_of(folder):
    """Every window rectangle the rooms of a folder have: one list for the whole folder, since
    the rooms share their window's place."""
    return sorted({tuple(rect) for parts in room_pictures(folder).values() for rect in parts["windows"]})


def recoloured(path, colour=None, alpha=None):
    """Makes a picture one solid colour where it is drawn (or wholly see-through)."""
    from PIL import Image
    picture = Image.open(path).convert("RGBA")
    solid = Image.new("RGBA", picture.size, (colour or MAGENTA) + (255,))
    if alpha == 0:
        solid.putalpha(0)
    else:
        solid.putalpha(picture.getchannel("A").point(lambda a: 255 if a else 0))
    solid.save(path)


def scenery_files(folder):
    diners = os.path.join(folder, "images", "diners")
    return [os.path.join(diners, n) for n in sorted(os.listdir(diners)) if n.startswith("scenery_")]


def magenta_mask(shot):
    """Where a shot shows magenta (the recoloured scenery or window), as a 0/255 mask."""
    from PIL import ImageChops
    r, g, b = shot.convert("RGB").split()
    return ImageChops.multiply(ImageChops.multiply(r.point(lambda v: 255 if v > 235 else 0),
                                                   b.point(lambda v: 255 if v > 235 else 0)),
                               g.point(lambda v: 255 if v < 20 else 0))


def rect_mask(size, rects):
    from PIL import Image
    mask = Image.new("L", size, 0)
    for x, y, w, h in rects:
        mask.paste(255, (x, y, x + w, y + h))
    return mask


def play(harness, folder, work, level, ticks):
    args = [harness, "--resources", folder, "--level", str(int(level) - 1), "--player", player(level),
            "--ticks", str(max(ticks))]
    for tick in ticks:
        args += ["--shot", "%d:level%s_%d.png" % (tick, level, tick)]
    result = subprocess.run(args, cwd=work, capture_output=True, text=True, timeout=300,
                            env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    if result.returncode != 0:
        raise Failure("the harness failed (status %d): %s" % (result.returncode, result.stderr.strip()[-1500:]))
    from PIL import Image
    return {tick: Image.open(os.path.join(work, "level%s_%d.png" % (level, tick))) for tick in ticks}


def scenery_outside_windows(harness, folder, work, level):
    """The scenery made magenta in the folder, the level played: per moment, how many magenta
    pixels show outside the windows and inside them."""
    from PIL import ImageChops
    for path in scenery_files(folder):
        recoloured(path)
    windows = windows_of(folder)
    outside, inside = {}, {}
    for tick, shot in play(harness, folder, work, level, SWEEP).items():
        seen = magenta_mask(shot)
        glass = rect_mask(shot.size, windows)
        inside[tick] = ImageChops.multiply(seen, glass).histogram()[255]
        outside[tick] = ImageChops.multiply(seen, ImageChops.invert(glass)).histogram()[255]
    return outside, inside


def through_windows_case(level):
    def case(harness, resources, work):
        folder = os.path.join(work, "resources")
        shutil.copytree(resources, folder)
        outside, inside = scenery_outside_windows(harness, folder, work, level)
        shown = {t: n for t, n in outside.items() if n}
        if shown:
            raise Failure("level %s: the scenery shows outside the room's windows %s: %s pixels at updates %s"
                          % (level, windows_of(folder), list(shown.values()), list(shown)))
        if not any(inside.values()):
            raise Failure("level %s: the scenery never shows through the window at updates %s" % (level, list(SWEEP)))
    return case


def planted_see_through_band_case(harness, resources, work):
    from PIL import Image
    folder = os.path.join(work, "resources")
    shutil.copytree(resources, folder)
    front = os.path.join(folder, "images", "diners", os.path.splitext(ROOM)[0] + "_front.png")
    picture = Image.open(front).convert("RGBA")
    alpha = picture.getchannel("A")
    alpha.paste(0, (0, 50, picture.width, 70))
    picture.putalpha(alpha)
    picture.save(front)
    outside, _ = scenery_outside_windows(harness, folder, work, "32")
    if not any(outside.values()):
        raise Failure("with a see-through band in the front layer the clouds should show outside the window: %s"
                      % outside)
    print("with a see-through band, cloud pixels outside the window at updates %s: %s"
          % (list(outside), list(outside.values())))


def window_covered(harness, folder, work, level, move_to=None):
    """Each room's window painted magenta in the folder (its scenery hidden), the level played:
    the window's pixels that do not show magenta, and the windows."""
    from PIL import Image, ImageChops, ImageDraw
    diners = os.path.join(folder, "images", "diners")
    for path in scenery_files(folder):
        recoloured(path, alpha=0)
    for name, parts in room_pictures(folder).items():
        if move_to is not None:
            parts["windows"] = [list(move_to) + rect[2:] for rect in parts["windows"]]
            with open(os.path.join(diners, name.split(".")[0] + ".json"), "w", encoding="utf-8") as f:
                json.dump(parts, f)
        for picture_name in (name, name.split(".")[0] + "_front.png"):
            path = os.path.join(diners, picture_name)
            if not os.path.exists(path):
                continue
            picture = Image.open(path)
            draw = ImageDraw.Draw(picture)
            for x, y, w, h in parts["windows"]:
                draw.rectangle((x, y, x + w - 1, y + h - 1), fill=MAGENTA + ((255,) if picture.mode == "RGBA" else ()))
            picture.save(path)
    windows = windows_of(folder)
    shot = play(harness, folder, work, level, (400,))[400]
    glass = rect_mask(shot.size, windows)
    hidden = ImageChops.multiply(ImageChops.invert(magenta_mask(shot)), glass)
    return hidden.histogram()[255], hidden.getbbox(), windows


def window_clear_case(level):
    def case(harness, resources, work):
        folder = os.path.join(work, "resources")
        shutil.copytree(resources, folder)
        count, where, windows = window_covered(harness, folder, work, level)
        if count:
            raise Failure("level %s: %d pixels of the window %s are covered, within %s" % (level, count, windows, where))
    return case


def planted_window_under_the_bar_case(harness, resources, work):
    folder = os.path.join(work, "resources")
    shutil.copytree(resources, folder)
    count, where, windows = window_covered(harness, folder, work, "16", move_to=(688, 0))
    if not count:
        raise Failure("a window moved under the interface bar %s should be found covered" % windows)
    print("a window under the interface bar %s: %d pixels covered, within %s" % (windows, count, where))


# Levels and the diner each is played in: the dinners the issue names (and a breakfast), and a
# lunch at the ballpark diner, whose own view is a night one.
LIGHT_LEVELS = {"1": 1, "3": 1, "6": 1, "16": 2, "77": 6, "120": 8}
# Below this luminance (0 to 255) a sky is night's: the intro's windows, tinted, show a day's
# sky at 70 or more and a night's at about 20; the kitchen's at about 190 and 30.
NIGHT_BELOW = 45
# The intro picture's windows (the left one) and their frame's width inside them.
INTRO_WINDOW = (60, 105, 260, 290)


def sky_luminance(picture, box):
    """The median luminance of a strip of sky (stars and a glint left out by the median)."""
    strip = sorted(picture.convert("L").crop(box).getdata())
    return strip[len(strip) // 2]


def window_light_case(level):
    def case(harness, resources, work):
        from PIL import Image
        meal = (int(level) - 1) % 3 + 1
        stage = LIGHT_LEVELS[level]
        intro = Image.open(os.path.join(resources, "images", "diners", "room_stage%d_intro%d.png" % (stage, meal)))
        x0, y0 = INTRO_WINDOW[:2]
        told = sky_luminance(intro, (x0 + 4, y0 + 2, x0 + 30, y0 + 8))
        with open(os.path.join(resources, "images", "diners", "room_stage%d.json" % stage), encoding="utf-8") as f:
            windows = json.load(f)["windows"]
        if not windows:
            raise Failure("level %s: the room of diner %d has no window" % (level, stage))
        wx, wy = windows[0][:2]
        # The glass begins 12 px in and 6 down from the frame's corner, its frame's inner edge
        # 2 px further: a strip of the left pane's sky under it.
        shot = play(harness, resources, work, level, (400,))[400]
        shown = sky_luminance(shot, (wx + 16, wy + 9, wx + 42, wy + 14))
        meals = {1: "breakfast", 2: "lunch", 3: "dinner"}
        light = lambda v: "night" if v < NIGHT_BELOW else "day"
        print("level %s: the kitchen's sky luminance %d, the intro's %d" % (level, shown, told))
        if light(told) != light(shown):
            raise Failure("level %s (%s, diner %d): the kitchen's window shows %s (sky luminance %d), its intro %s (%d)"
                          % (level, meals[meal], stage, light(shown), shown, light(told), told))
    return case


# The main menu's round windows (their opening's box), the colours of the view through them
# (sky and grass), how near a pixel must be to one to count, and when the menu has settled.
MENU_WINDOWS = ((36, 180, 196, 330), (616, 180, 776, 330))
MENU_VIEW = ((150, 210, 245), (120, 185, 120))
MENU_NEAR = 12
MENU_SETTLED = 400
# The opening is the ellipse in the box, its edge smoothed: past 1.03 times its radii, outside.
MENU_SLACK = 1.03


def menu_windows_clip_their_view_case(harness, resources, work):
    from PIL import Image
    args = [harness, "--resources", resources, "--ticks", str(MENU_SETTLED), "--shot", "%d:menu.png" % MENU_SETTLED]
    result = subprocess.run(args, cwd=work, capture_output=True, text=True, timeout=300,
                            env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    if result.returncode != 0:
        raise Failure("the harness failed (status %d): %s" % (result.returncode, result.stderr.strip()[-1500:]))
    shot = Image.open(os.path.join(work, "menu.png")).convert("RGB")
    pixels = shot.load()
    faults = []
    for x0, y0, x1, y1 in MENU_WINDOWS:
        cx, cy, a, b = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
        inside = outside = 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                colour = pixels[x, y]
                if not any(max(abs(c - v) for c, v in zip(colour, view)) <= MENU_NEAR for view in MENU_VIEW):
                    continue
                if ((x + 0.5 - cx) / a) ** 2 + ((y + 0.5 - cy) / b) ** 2 > MENU_SLACK ** 2:
                    outside += 1
                else:
                    inside += 1
        if outside or not inside:
            faults.append("the window %s shows %d pixels of its view outside its round opening, %d inside"
                          % ((x0, y0, x1, y1), outside, inside))
    if faults:
        raise Failure("; ".join(faults))


CASES = {"clouds_behind_the_sign": clouds_behind_the_sign_case,
         "front_layer_removed": front_layer_removed_case,
         "planted_see_through_band": planted_see_through_band_case,
         "planted_window_under_the_bar": planted_window_under_the_bar_case,
         "menu_windows_clip_their_view": menu_windows_clip_their_view_case}
CASES.update(("through_windows_%s" % level, through_windows_case(level)) for level in SCENERY_LEVELS)
CASES.update(("window_clear_%s" % level, window_clear_case(level)) for level in WINDOW_LEVELS)
CASES.update(("window_light_%s" % level, window_light_case(level)) for level in LIGHT_LEVELS)


def run(case, args):
    harness, resources = (os.path.abspath(arg) for arg in args)
    with tempfile.TemporaryDirectory() as work:
        case(harness, resources, work)


def main(argv):
    return case_script.main(argv, CASES, 2, __doc__, run)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
