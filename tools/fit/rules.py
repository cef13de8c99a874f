"""Every rule over the boxes of one frame, the words a help page's picture carries counted as
texts of that picture."""
import re

from .boxes import Box
from .rules_bars import rule_bubble, rule_plain
from .rules_heads import rule_face
from .rules_inside import rule_card, rule_order
from .rules_panels import rule_baseline, rule_opaque, rule_padding
from .rules_places import room_parts, rule_blank, rule_edge, rule_robot, rule_station, rule_wall
from .rules_words import rule_box, rule_lesson, rule_text


RULES = [rule_edge, rule_wall, rule_station, rule_robot, rule_text, rule_box, rule_order, rule_card, rule_lesson,
         rule_blank, rule_face, rule_opaque, rule_padding, rule_baseline, rule_plain, rule_bubble]


HELP_PAGE = re.compile(r"^IMAGE_HELP_PAGE(\d+)$")


def picture_texts(raw):
    """The words a help page's picture carries, as text boxes where the game draws the picture:
    the page's generator tells each word and its box, and the picture is their own box."""
    m = HELP_PAGE.match(raw["name"]) if raw["kind"] == "image" else None
    if not m or not raw.get("src"):
        return []
    from pictures import help as help_pages
    x, y, w, h = raw["rect"]
    page = help_pages.Page(raw["src"][2], raw["src"][3])
    help_pages.PAGES[(int(m.group(1)) - 1) % len(help_pages.PAGES)](page)
    texts = []
    for text, (tx, ty, tw, th) in page.texts:
        rect = [x + int(tx), y + int(ty), int(tw + 0.999), int(th + 0.999)]
        texts.append({"kind": "text", "name": text, "rect": rect, "clip": raw["clip"], "layer": raw["layer"],
                      "parts": raw["parts"] + ["picture:" + raw["name"]],
                      "partBounds": (raw.get("partBounds") or [None] * len(raw["parts"])) + [[x, y, w, h]],
                      "ink": True})
    return texts


def check(data, pictures, plant=None):
    """The findings of every rule, each as (rule, element, details, measure): the measure is
    how large the fault is (the pixels shared or cut off), which a known finding bounds."""
    raws = []
    for raw in data["boxes"]:
        raws.append(raw)
        raws.extend(picture_texts(raw))
    boxes = [Box(raw) for raw in raws]
    if plant:
        plant(boxes)
    size = (data["width"], data["height"])
    context = {"board": "seats" in data, "pictures": pictures, "stations": data.get("stations", [])}
    if data.get("room"):
        context["room_parts"] = room_parts(pictures.root, data["room"])
    findings = []
    for rule in RULES:
        for finding in rule(boxes, size, context):
            finding = tuple(finding) + (0,) * (4 - len(finding))
            if finding not in findings:
                findings.append(finding)
    return findings
