#!/usr/bin/env python3
"""The caption check (tools/check_captions.py) over the generated resource folder and over
copies whose story hides a caption or places one off the window, and the contrast formula it
shares with the caption bands' generator:

    check_captions_test.py RESOURCES CASE    runs one case (exit 0 when it passes)
    check_captions_test.py --list            names the cases, one a line

The check has the game harness that TOLO_GAME_HARNESS names draw the captions.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import case_script  # beside this script
from case_script import Failure

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
CAPTIONS = os.path.join(ROOT, "tools", "check_captions.py")
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

# The closing scene's own element: a box of the scene's (a bubble with no pointer), as the
# scene draws no captions.
CLOSING_PANEL = b'<Panel image="!aliens" type="Bubble" '


def run_captions(folder):
    harness = os.environ.get("TOLO_GAME_HARNESS", "")
    if not harness:
        raise Failure("TOLO_GAME_HARNESS names no game harness to draw the captions with")
    result = subprocess.run([sys.executable, CAPTIONS, folder, "--harness", harness], capture_output=True, text=True)
    return result.returncode, result.stdout, result.stderr


def story_with(resources, tmp, old, new):
    """A copy of the folder (its files links to the originals) whose story.xml has old, found
    once, replaced with new."""
    folder = os.path.join(tmp, "resources")
    shutil.copytree(os.path.abspath(resources), folder, copy_function=os.symlink)
    path = os.path.join(folder, "properties", "story.xml")
    with open(path, "rb") as f:
        story = f.read()
    if story.count(old) != 1:
        raise Failure("story.xml holds %r %d times, not once: the case no longer fits the story"
                      % (old, story.count(old)))
    os.remove(path)
    with open(path, "wb") as f:
        f.write(story.replace(old, new))
    return folder


def captions_in_story(resources):
    """The captions of the story file, read here apart from the game: a panel's own text unless
    the panel makes itself a bubble, and its Text children."""
    with open(os.path.join(resources, "properties", "story.xml"), encoding="utf-8") as f:
        root = ET.fromstring("<All>%s</All>" % f.read())
    count = 0
    for panel in root.iter("Panel"):
        if (panel.text or "").strip() and panel.get("type", "").lower() != "bubble":
            count += 1
        count += sum(1 for t in panel.findall("Text") if (t.text or "").strip())
    return count


def every_caption_case(resources):
    """The check measures every caption of the story file, and each is shown and readable."""
    status, stdout, stderr = run_captions(resources)
    if status != 0:
        raise Failure("the story's captions are not all shown and readable (status %d):\n%s" % (status, stderr))
    found = re.search(r": (\d+) captions, every one shown", stdout)
    expected = captions_in_story(resources)
    if not found or int(found.group(1)) != expected:
        raise Failure("the check saw %s captions, the story file holds %d:\n%s"
                      % (found.group(1) if found else "no count of", expected, stdout))


def closing_scene_caption_case(resources):
    """The ending's line written as a caption of the closing scene, which draws none, is
    caught, and named."""
    with tempfile.TemporaryDirectory() as tmp:
        folder = story_with(resources, tmp, CLOSING_PANEL, b'<Panel image="!aliens" tint="1" ')
        status, _, stderr = run_captions(folder)
    expected = "story 8 panel 2 caption 0 (!aliens) 'They came all that way for dessert.': its panel draws no captions"
    if status != 1 or not any(line.startswith(expected) for line in stderr.splitlines()):
        raise Failure("status %d, expected 1 with a line starting %r; stderr:\n%s" % (status, expected, stderr))


def caption_off_the_window_case(resources):
    """A caption placed past the story window's right edge draws no words the check can
    measure: it is caught, and named, not passed over as measured."""
    with tempfile.TemporaryDirectory() as tmp:
        folder = story_with(resources, tmp, b'<Text tint="1" width="-20" x="40" y="40">Noon, sharp.</Text>',
                            b'<Text tint="1" width="-20" x="2000" y="40">Noon, sharp.</Text>')
        status, stdout, stderr = run_captions(folder)
    expected = "'Noon, sharp.': its words draw nothing within the story's window"
    if status != 1 or not any(expected in line for line in stderr.splitlines()) or "every one shown" in stdout:
        raise Failure("status %d, expected 1 with a line saying %r; stdout:\n%s\nstderr:\n%s"
                      % (status, expected, stdout, stderr))


def contrast_formula_case(resources):
    """The contrast ratio on pairs worked out by hand from the guidelines' definition."""
    from contrast import contrast
    # Black on white: (1 + 0.05) / (0 + 0.05) = 21. Grey 118 on white: 118 / 255 = 0.4627,
    # ((0.4627 + 0.055) / 1.055) ** 2.4 = 0.1812, 1.05 / 0.2312 = 4.54; grey 119: 0.1845,
    # 1.05 / 0.2345 = 4.48, the first grey to fall short of 4.5. Channel 10 lies on the linear
    # part: 10 / 255 / 12.92 = 0.003035, times the green weight 0.7152 = 0.002171:
    # 1.05 / 0.052171 = 20.13.
    cases = [((0, 0, 0), (255, 255, 255), 21.0), ((118, 118, 118), (255, 255, 255), 4.54),
             ((255, 255, 255), (119, 119, 119), 4.48), ((0, 10, 0), (255, 255, 255), 20.13),
             ((90, 20, 200), (90, 20, 200), 1.0)]
    for a, b, expected in cases:
        got = contrast(a, b)
        if abs(got - expected) > 0.005:
            raise Failure("contrast(%r, %r) = %.4f, expected %.2f" % (a, b, got, expected))


CASES = {"every_caption": every_caption_case, "closing_scene_caption": closing_scene_caption_case,
         "caption_off_the_window": caption_off_the_window_case,
         "contrast_formula": contrast_formula_case}


def main(argv):
    return case_script.main(argv, CASES, 1,
                            "usage: %s RESOURCES CASE, CASE one of %s" % (argv[0], ", ".join(CASES)))


if __name__ == "__main__":
    sys.exit(main(sys.argv))
