"""Machines and stations: filling machines with their nozzles, tubes, streams and fill
animations, ovens, pots, the toaster, the fryers' cages, the work table, the recycler, the
item maker and the robot, with every cel of their animations."""
import re

from pictures.placeholders import draw_in_style

NAMES = re.compile(r"IMAGE_(.*_MACHINE(_SHADOW)?|.*_NOZZLE|(MILK|OJ)_TUBE(_TOP)?|COFFEE_TUBE_TOP"
                   r"|(COLA|ORANGE|LIME|MILK)_ANIM|(FLAKES|FRUITYOS|OATMEAL|CHICKENSOUP|POTATOSOUP|TOMATOSOUP)_(SHAKE|POUR)"
                   r"|STREAM_.*|KNOB_.*|HOTFUDGE.*|SHAKE_PLATFORM_SHADOW|SHAKEANDHOTFUDGEBASE|SHAKEMIXERANIM"
                   r"|ICECREAM_TANK.*|BOILINGPOT.*|OVEN.*|TOASTER.*|CAGE(BACK)?_.*|RECYCLER.*|FRITTOTRON.*"
                   r"|FRITTOBOT.*|PLATFORM(LIGHT)?_.*|CONVEYOR_WORKTABLE|(WORKSTATION|TOPPINGSTATION)_SHADOW"
                   r"|SNACKTRAY_.*|MACHINE_BUTTON_.*|SIDE_OIL)")

# Nothing of their own yet: every machine is a labelled placeholder.
STYLES = {}


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)
