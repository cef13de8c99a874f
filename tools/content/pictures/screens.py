"""The menu screens: the loading screen, the main menu and its title, the mode screens and the
transition's buns and flags."""
import re

from pictures import widgets
from pictures.placeholders import draw_in_style

NAMES = re.compile(r"IMAGE_(LOADING_.*|MM_.*|MODE_.*|FLAG_.*|SW_GIANTBUN_.*)")

STYLES = dict(widgets.STYLES)


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)
