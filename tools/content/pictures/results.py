"""The level screens and rewards: the level intro and results screens (boxes, stars, service
slots, badges, check marks), the trophies, ribbons and the hall of fame."""
import re

from pictures import widgets
from pictures.placeholders import draw_in_style

NAMES = re.compile(r"IMAGE_(LS_.*|CHECKMARK.*|FAME_.*|TROPHY_.*|(BLUE|GREEN|RED)_RIBBON_NOTEXT|RIBBON_STAR"
                   r"|PERFECT_TINY)")

STYLES = dict(widgets.STYLES)


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)
