"""The help dialog's pages."""
import re

from pictures.placeholders import draw_in_style

NAMES = re.compile(r"IMAGE_HELP_.*")

STYLES = {}


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)
