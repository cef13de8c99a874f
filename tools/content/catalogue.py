"""The committed tables the generator works from: the resource catalogue and the image
layout rules."""
import csv
import os
import re
from dataclasses import dataclass

CONTENT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

GROUP_ORDER = ["Init", "LoadingScreen", "LoadingThread", "Help", "Mode", "Fame", "Story",
               "StoryEnd", "Trophy", "Map", "LSBack", "Localization"]


@dataclass
class Resource:
    id: int
    name: str
    kind: str
    group: str


@dataclass
class Layout:
    cel_width: int
    cel_height: int
    rows: int
    cols: int
    style: str

    @property
    def width(self):
        return self.cel_width * self.cols

    @property
    def height(self):
        return self.cel_height * self.rows

    @property
    def cels(self):
        # Cels are counted by rows when there is more than one row, else by columns.
        return self.rows if self.rows > 1 else self.cols


def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        lines = [l for l in f if not l.startswith("#")]
    return list(csv.DictReader(lines, delimiter="\t"))


def load_catalogue(path=None):
    path = path or os.path.join(CONTENT_DIR, "catalogue.tsv")
    return [Resource(int(r["id"]), r["name"], r["kind"], r["group"]) for r in read_tsv(path)]


def load_layout_rules(path=None):
    path = path or os.path.join(CONTENT_DIR, "image_layouts.tsv")
    rules = []
    for r in read_tsv(path):
        rules.append((re.compile(r["pattern"]),
                      Layout(int(r["cel_width"]), int(r["cel_height"]), int(r["rows"]),
                             int(r["cols"]), r["style"])))
    return rules


def layout_for(name, rules):
    for pattern, layout in rules:
        if pattern.fullmatch(name):
            return layout
    raise KeyError("no layout rule matches " + name)
