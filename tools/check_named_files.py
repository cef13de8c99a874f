#!/usr/bin/env python3
"""Checks every file the game names, not only the pictures of the manifest:

    check_named_files.py RESOURCES --harness GAME_HARNESS [--only PART...]

Its parts (--only names some of them):
  pictures  every picture a data file names (the story's panels, the credits' places, each
            level's room, its intro rooms, its front and scenery, a room drawn for one
            kitchen) exists, decodes and has a pixel that is not wholly transparent; the
            levels and the strings are read by the game's own readers (the harness's "data
            levels" and "data strings"), the story file as the story dialog reads it;
  help      each help page, opened in the game and turned to as a player does, says it is
            page N of the pages the generator made and shows the picture the generator drew
            for page N (the shown picture is nearer to it than to any other page's);
  cels      each picture of the manifest cut into cels (its rows or columns) holds, cel by
            cel, the cels the generator draws for it, in that order;
  sounds    each sound of the manifest decodes, lasts as long as the generator made it and is
            heard (not silence);
  songs     the jukebox lists every song the generator made, and each song the game loads
            decodes (oggdec), plays to the generator's length and is heard;
  words     no text the game shows (the string table with the credits, the story, the level
            and trophy texts, the words set on the help pages) holds a placeholder word.

What is expected comes from the generator's rules (tools/content), drawn or counted again here,
or from a decoder of its own (Pillow, Python's wave reader, oggdec). Exit status 1 names each
finding; 2 when the check cannot run.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave
import xml.etree.ElementTree as ET

from PIL import Image, ImageChops, ImageStat

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "content"))
import check_pictures  # noqa: E402

PARTS = ["pictures", "help", "cels", "sounds", "songs", "words"]
# What the report counts for each part.
NOUNS = {"pictures": "named pictures", "help": "help pages", "cels": "pictures of cels", "sounds": "sounds",
         "songs": "songs", "words": "texts"}
# The level lists the game reads, and the folders its pictures are named in.
LEVEL_LISTS = ["levels/Game.xml", "levels/GameExp.xml"]
STORY_FOLDER = "images/story/"
DINER_FOLDER = "images/diners/"
# The game's intro and results rooms, one per time of day.
TIMES_OF_DAY = 3
# The level's special drawing that draws the room's front layer over the clouds.
SPECIAL_DRAW_CLOUDS = 1
# Words a text is never finished with.
PLACEHOLDER = re.compile(r"\b(todo|fixme|tbd|xxx+|lorem|ipsum|placeholder)\b", re.IGNORECASE)
# A sound or song whose loudest sample is below this (of full scale) is not heard.
HEARD = 0.02
# A shown help page may differ from its generated picture by this much on average (0..255 a
# channel) where the picture is opaque: the screen's colour depth rounds it.
HELP_LIKENESS = 12.0
MENU_START = """until screen mainMenu max 3000
until mainMenu.introFrame 0 max 300
until dialogs-still max 300
click @screen:5
until dialogs [5] max 100
until dialogs-still max 200
click @dialog:5:5
until dialogs [5,10] max 100
until dialogs-still max 200
"""
HELP_PAGE_SHOT = """until updates 5
boxes page{page}.json
shot page{page}.png
"""
HELP_TURN = "click @dialog:10:1\n"


def harness_json(harness, resources, args, cwd):
    run = subprocess.run([harness, "--resources", resources] + args, capture_output=True, text=True, timeout=300,
                         cwd=cwd, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    if run.returncode != 0:
        raise RuntimeError("the harness failed on %s (status %d): %s" % (" ".join(args), run.returncode,
                                                                      run.stderr.strip()[-2000:]))
    return json.loads(run.stdout)


def manifest(resources):
    return ET.parse(os.path.join(resources, "properties", "resources.xml")).getroot()


# ---- pictures a data file names

def rootless(path):
    """The elements of a game data file, a run of elements with no one root, under a root."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return ET.fromstring("<File>%s</File>" % re.sub(r"<\?xml[^>]*\?>", "", text))


def story_panels(resources):
    """[(chapter, panel, element)] of the story file, as the story dialog reads it."""
    root = rootless(os.path.join(resources, "properties", "story.xml"))
    return [(c + 1, p + 1, panel) for c, story in enumerate(root.iter("Story"))
            for p, panel in enumerate(story.iter("Panel"))]


def named_pictures(resources, strings, levels):
    """[(what names it, path)] of every picture the story, the credits, the levels and the layouts name,
    each once, the names worked out as the game works them out."""
    named = {}
    for chapter, panel, element in story_panels(resources):
        # "!aliens" is the aliens the story's end draws from the manifest's pictures.
        if element.get("image") and not element.get("image").startswith("!"):
            named.setdefault(STORY_FOLDER + element.get("image"), "story chapter %d panel %d" % (chapter, panel))
    for entry in strings.values():
        for parameter in entry["parameters"]:
            if parameter["name"] == "image" and entry["name"].startswith("CREDITS_"):
                named.setdefault(STORY_FOLDER + parameter["text"], "credits %s" % entry["name"])
    for listed in levels:
        what = "%s %s" % (listed["list"], listed["id"])
        room = listed["roomImage"]
        if not room:
            continue
        stem, _, ext = room.rpartition(".")
        rooms = [room] + ["%s_%s%d.%s" % (stem, kind, t + 1, ext) for kind in ("intro", "portrait")
                          for t in range(TIMES_OF_DAY)]
        if listed["specialDraw"] == SPECIAL_DRAW_CLOUDS:
            rooms.append("%s_front.%s" % (stem, ext))
        rooms += [listed[k] for k in ("cloudImage1", "cloudImage2") if listed[k]]
        for name in rooms:
            named.setdefault(DINER_FOLDER + name, what)
        # A room drawn for one kitchen is the game's first choice; the room itself stands in
        # where there is none, so only one that is there is checked.
        for key in ("layoutFile", "layoutFileBreakfast", "layoutFileLunch", "layoutFileDinner"):
            if listed.get(key):
                name = "%s.%s.%s" % (stem, listed[key].rpartition(".")[0], ext)
                if os.path.exists(os.path.join(resources, DINER_FOLDER, name)):
                    named.setdefault(DINER_FOLDER + name, what)
    # A layout's picture stations and its belt's robot name pictures under images/.
    levels_folder = os.path.join(resources, "levels")
    for name in sorted(os.listdir(levels_folder)):
        if name.startswith("Layout_") and name.endswith(".xml"):
            for element in rootless(os.path.join(levels_folder, name)).iter():
                if element.tag in ("Image", "ConveyorBelt") and element.get("image"):
                    named.setdefault("images/" + element.get("image"), "%s %s" % (name, element.tag))
    return [(what, with_extension(resources, path)) for path, what in sorted(named.items())]


def with_extension(resources, path):
    """The file the game opens for a picture's name: a name without its extension takes the
    first extension of the image loader's order that is there."""
    if os.path.splitext(path)[1] or os.path.isfile(os.path.join(resources, path)):
        return path
    for ext in (".tga", ".jpg", ".png", ".gif", ".j2k", ".jp2"):
        if os.path.isfile(os.path.join(resources, path + ext)):
            return path + ext
    return path


def check_named_pictures(resources, strings, levels):
    pictures = named_pictures(resources, strings, levels)
    findings, _ = check_pictures.read_pictures(resources, [("%s names %s" % (what, path), path)
                                                           for what, path in pictures])
    # read_pictures names the file twice ("ID: PATH ..."): say it once.
    return [re.sub(r"^(.* names (\S+)): \2 ", r"\1: ", f) for f in findings], len(pictures)


# ---- help pages

def generated_help_pages():
    from catalogue import layout_for, load_layout_rules
    from pictures import help as help_pages
    rules = load_layout_rules()
    return [help_pages.draw_help_page(name, layout_for(name, rules)).convert("RGBA")
            for name in ("IMAGE_HELP_PAGE%d" % (n + 1) for n in range(len(help_pages.PAGES)))]


def difference(shown, picture):
    """The mean difference (0..255 a channel) between what is shown and the picture, where the
    picture is opaque."""
    mask = picture.getchannel("A").point(lambda a: 255 if a == 255 else 0)
    diff = ImageChops.difference(shown.convert("RGB"), picture.convert("RGB"))
    stat = ImageStat.Stat(diff, mask)
    return sum(stat.mean) / 3.0


def check_help(harness, resources, work):
    pages = generated_help_pages()
    script = MENU_START + HELP_PAGE_SHOT.format(page=1)
    for page in range(2, len(pages) + 1):
        script += HELP_TURN + HELP_PAGE_SHOT.format(page=page)
    folder = os.path.join(work, "help")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write(script)
    run = subprocess.run([harness, "--resources", resources, "--script", "script.txt", "--player",
                          "max=1,tutorial=done"], cwd=folder, capture_output=True, text=True, timeout=600,
                         env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    if run.returncode != 0:
        raise RuntimeError("the harness failed turning the help's pages (status %d): %s"
                           % (run.returncode, run.stderr.strip()[-2000:]))
    findings = []
    for page in range(1, len(pages) + 1):
        with open(os.path.join(folder, "page%d.json" % page)) as f:
            boxes = json.load(f)["boxes"]
        line = "Page %d of %d" % (page, len(pages))
        if not any(b["kind"] == "text" and b["name"] == line for b in boxes):
            findings.append("help page %d: no line %r" % (page, line))
        # The page's picture is the picture of a page's size: the box recorder may name it after
        # a picture freed before it whose place it took.
        drawn = [b for b in boxes if b["kind"] == "image" and tuple(b["rect"][2:]) == pages[page - 1].size]
        if not drawn:
            findings.append("help page %d: no page picture is drawn" % page)
            continue
        x, y, w, h = drawn[-1]["rect"]
        with Image.open(os.path.join(folder, "page%d.png" % page)) as shot:
            shown = shot.convert("RGB").crop((x, y, x + w, y + h))
        likeness = [difference(shown, p) if p.size == shown.size else float("inf") for p in pages]
        nearest = min(range(len(pages)), key=lambda k: likeness[k]) + 1
        if nearest != page:
            findings.append("help page %d shows the picture of page %d" % (page, nearest))
        elif likeness[page - 1] > HELP_LIKENESS:
            findings.append("help page %d: the picture shown is not the one drawn for it (differs by %.1f)"
                            % (page, likeness[page - 1]))
    return findings, len(pages)


# ---- animation cels

def cels(picture, rows, cols):
    """The picture's cels, counted by rows when it has more than one row, else by columns, as
    the game counts them."""
    w, h = picture.size[0] // cols, picture.size[1] // rows
    return [picture.crop((c * w, r * h, c * w + w, r * h + h)).tobytes() for r in range(rows) for c in range(cols)]


def check_cels(resources):
    from catalogue import layout_for, load_layout_rules
    from pictures import draw_image
    rules = load_layout_rules()
    findings, count = [], 0
    for image in manifest(resources).iter("Image"):
        rows, cols = int(image.get("rows", 1)), int(image.get("cols", 1))
        if rows * cols < 2:
            continue
        count += 1
        name, path = image.get("id"), image.get("path")
        try:
            with Image.open(os.path.join(resources, path)) as f:
                picture = f.convert("RGBA")
        except (OSError, ValueError, SyntaxError):
            continue  # the manifest's picture check names it
        drawn = draw_image(name, layout_for(name, rules)).convert("RGBA")
        if picture.size != drawn.size:
            findings.append("%s: %s is %dx%d, the generator draws it %dx%d"
                            % ((name, path) + picture.size + drawn.size))
            continue
        have, want = cels(picture, rows, cols), cels(drawn, rows, cols)
        for k, cel in enumerate(have):
            if cel == want[k]:
                continue
            if cel in want:
                findings.append("%s: cel %d of %d is the generator's cel %d" % (name, k + 1, len(have),
                                                                                 want.index(cel) + 1))
            else:
                findings.append("%s: cel %d of %d is none of the generator's cels" % (name, k + 1, len(have)))
    return findings, count


# ---- sounds and songs

def wave_samples(path):
    """(frames, rate, loudest sample as a part of full scale) of a 16-bit WAV file."""
    with wave.open(path, "rb") as w:
        frames, rate, width = w.getnframes(), w.getframerate(), w.getsampwidth()
        data = w.readframes(frames)
    if width != 2:
        raise wave.Error("%d-byte samples" % width)
    samples = memoryview(data).cast("h")
    loudest = max((abs(s) for s in samples), default=0)
    return frames, rate, loudest / 32768.0


def check_sounds(resources):
    import sounds
    from catalogue import load_catalogue
    made_sounds = [r for r in load_catalogue() if r.kind == "sound"]
    ids = {r.name: r.id for r in made_sounds}
    steps = sounds.pitch_steps(made_sounds)
    findings, count = [], 0
    for sound in manifest(resources).iter("Sound"):
        count += 1
        name, path = sound.get("id"), sound.get("path") + ".wav"
        where = os.path.join(resources, path)
        if not os.path.isfile(where):
            continue  # the game stops at start with its box: the program window's test sees it
        try:
            frames, rate, loudest = wave_samples(where)
        except (wave.Error, EOFError, OSError) as e:
            findings.append("%s: %s does not decode: %s" % (name, path, e))
            continue
        if name in ids:
            made = len(sounds.motif(name, ids[name], steps[name]))
            if rate != sounds.RATE or frames != made:
                findings.append("%s: %s plays %d samples at %d Hz, the generator made %d at %d Hz"
                                % (name, path, frames, rate, made, sounds.RATE))
        if loudest < HEARD:
            findings.append("%s: %s is not heard (its loudest sample %.3f of full scale)" % (name, path, loudest))
    return findings, count


def jukebox(harness, resources, work):
    """The game's music as the harness dumps it once the main menu is up: the songs the
    jukebox loaded among them."""
    folder = os.path.join(work, "jukebox")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write("until screen mainMenu max 3000\ndump dump.json\n")
    run = subprocess.run([harness, "--resources", resources, "--script", "script.txt"], cwd=folder,
                         capture_output=True, text=True, timeout=300, env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    if run.returncode != 0:
        raise RuntimeError("the harness failed starting the game (status %d): %s"
                           % (run.returncode, run.stderr.strip()[-2000:]))
    with open(os.path.join(folder, "dump.json")) as f:
        return json.load(f)["music"]


def check_songs(resources, music, work):
    import music as songs_made
    findings = []
    made = dict(songs_made.SONGS)
    playlist = sorted(n for n in made if n != "loading")
    # The game loads "music/musicN.ogg" as song N + 9 of its jukebox.
    listed = ["music%d" % (song - 9) for song in music["songs"]]
    for name in playlist:
        if name not in listed:
            findings.append("the jukebox cannot load music/%s.ogg" % name)
    for name in sorted(set(listed) - set(playlist)):
        findings.append("the jukebox lists music/%s.ogg, which the generator did not make" % name)
    for name in sorted(made):
        path = "music/%s.ogg" % name
        if not os.path.isfile(os.path.join(resources, path)):
            findings.append("%s does not exist" % path)
            continue
        decoded = os.path.join(work, name + ".wav")
        run = subprocess.run(["oggdec", "-Q", "-o", decoded, os.path.join(resources, path)], capture_output=True,
                             text=True, timeout=120)
        try:
            if run.returncode != 0:
                raise wave.Error(run.stderr.strip() or "status %d" % run.returncode)
            frames, rate, loudest = wave_samples(decoded)
        except (wave.Error, EOFError, OSError) as e:
            findings.append("%s does not decode: %s" % (path, e))
            continue
        # The encoder keeps the length to the sample; a twentieth of a second spares its padding.
        if abs(frames / rate - made[name]) > 0.05:
            findings.append("%s plays %.2f s, the generator made it %.2f s" % (path, frames / rate, made[name]))
        if loudest < HEARD:
            findings.append("%s is not heard (its loudest sample %.3f of full scale)" % (path, loudest))
    return findings, len(made)


# ---- words

def shown_texts(resources, strings, levels, trophies):
    """[(where, text)] of every text the game shows from its data, and the words the help
    pages' generator sets on them."""
    texts = []
    for entry in strings.values():
        texts.append(("string %s" % entry["name"], entry["text"]))
    for chapter, panel, element in story_panels(resources):
        for part in element.iter():
            for text in (part.text, part.tail if part is not element else None):
                if text and text.strip():
                    texts.append(("story chapter %d panel %d" % (chapter, panel), text.strip()))
    for listed in levels:
        texts.append(("%s %s" % (listed["list"], listed["id"]), listed.get("description", "")))
    for trophy in trophies:
        texts.append(("trophy %s" % trophy["name"], "%s %s" % (trophy.get("title", ""), trophy.get("desc", ""))))
    from catalogue import layout_for, load_layout_rules
    from pictures import help as help_pages
    size = layout_for("IMAGE_HELP_PAGE1", load_layout_rules())
    for n, draw in enumerate(help_pages.PAGES):
        page = help_pages.Page(size.width, size.height)
        draw(page)
        texts += [("help page %d" % (n + 1), text) for text, _ in page.texts]
    return texts


def check_words(texts):
    findings = []
    for where, text in texts:
        for m in PLACEHOLDER.finditer(text or ""):
            findings.append("%s: the placeholder %r in %r" % (where, m.group(0), text))
    return findings, len(texts)


# ---- running

def main():
    ap = argparse.ArgumentParser(description="Checks every file the game names.")
    ap.add_argument("resources")
    ap.add_argument("--harness", default=os.environ.get("TOLO_GAME_HARNESS"))
    ap.add_argument("--only", nargs="+", choices=PARTS, default=PARTS)
    args = ap.parse_args()
    if not args.harness:
        print("check_named_files: no game harness (--harness or TOLO_GAME_HARNESS)", file=sys.stderr)
        return 2
    if not shutil.which("oggdec"):
        print("check_named_files: oggdec is not installed", file=sys.stderr)
        return 2
    resources, harness = os.path.abspath(args.resources), os.path.abspath(args.harness)
    findings, counts = [], []
    with tempfile.TemporaryDirectory() as work:
        try:
            strings = harness_json(harness, resources, ["data", "strings"], work)["strings"]
            levels = []
            for name in LEVEL_LISTS:
                if os.path.isfile(os.path.join(resources, name)):
                    for listed in harness_json(harness, resources, ["data", "levels", os.path.join(resources, name)],
                                               work)["levels"]:
                        levels.append(dict(listed, list=os.path.basename(name)))
            parts = {
                "pictures": lambda: check_named_pictures(resources, strings, levels),
                "help": lambda: check_help(harness, resources, work),
                "cels": lambda: check_cels(resources),
                "sounds": lambda: check_sounds(resources),
                "songs": lambda: check_songs(resources, jukebox(harness, resources, work), work),
                "words": lambda: check_words(shown_texts(resources, strings, levels, harness_json(
                    harness, resources, ["data", "trophies"], work)["trophies"])),
            }
            for part in PARTS:
                if part in args.only:
                    found, count = parts[part]()
                    findings += found
                    counts.append("%d %s" % (count, NOUNS[part]))
        except (RuntimeError, OSError, ET.ParseError, ValueError, KeyError, subprocess.TimeoutExpired) as e:
            print("check_named_files: %s" % e, file=sys.stderr)
            return 2
    for line in findings:
        print(line, file=sys.stderr)
    if findings:
        print("%d finding%s" % (len(findings), "" if len(findings) == 1 else "s"), file=sys.stderr)
        return 1
    print("%s: every file named there and read well: %s" % (args.resources, ", ".join(counts)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
