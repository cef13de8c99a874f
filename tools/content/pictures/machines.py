"""Machines and stations: filling machines with their nozzles, tubes, streams and fill
animations, ovens, pots, the toaster, the fryers' baskets, the work table, the trash can,
the cooking robot with the conveyor belt, the tip jar with the serving robot, with every cel
of their animations. The drawing lives in machines_fill (filling machines), machines_cook
(toaster, oven, pot) and machines_belt (robot, belt, trash can, tip jar, tray, table)."""
import re

from pictures import machines_belt as belt
from pictures import machines_cook as cook
from pictures import machines_fill as fill
from pictures import machines_sides_fronts as fronts
from pictures.styles import draw_in_style

NAMES = re.compile(r"IMAGE_(.*_MACHINE(_SHADOW)?|.*_NOZZLE|(MILK|OJ)_TUBE(_TOP)?|COFFEE_TUBE_TOP"
                   r"|(COLA|ORANGE|LIME|MILK)_ANIM|(FLAKES|FRUITYOS|OATMEAL|CHICKENSOUP|POTATOSOUP|TOMATOSOUP)_(SHAKE|POUR)"
                   r"|STREAM_.*|KNOB_.*|HOTFUDGE.*|SHAKE_PLATFORM_SHADOW|SHAKEANDHOTFUDGEBASE|SHAKEMIXERANIM"
                   r"|ICECREAM_TANK.*|BOILINGPOT.*|OVEN.*|TOASTER.*|CAGE(BACK)?_.*|RECYCLER.*|FRITTOTRON.*"
                   r"|FRITTOBOT.*|PLATFORM(LIGHT)?_.*|CONVEYOR_WORKTABLE|(WORKSTATION|TOPPINGSTATION)_SHADOW"
                   r"|SNACKTRAY_.*|MACHINE_BUTTON_.*|SIDE_OIL)")


def _key(name, prefix, suffix=""):
    return name[len(prefix):len(name) - len(suffix)]


# Pictures by whole name (pattern, drawer); the first match draws.
DRAWERS = [
    (r"IMAGE_FRITTOTRON_LEFT", lambda n, l: belt.robot(l)),
    (r"IMAGE_FRITTOTRON_RIGHT", lambda n, l: belt.belt(l)),
    (r"IMAGE_FRITTOTRON_MASK", lambda n, l: belt.robot_mask(l)),
    (r"IMAGE_FRITTOTRON_SHADOW", lambda n, l: belt.robot_shadow(l)),
    (r"IMAGE_FRITTOTRONEYES", lambda n, l: belt.eyes(l)),
    (r"IMAGE_RECYCLER_RIGHT", lambda n, l: belt.can(l)),
    (r"IMAGE_RECYCLERTOP", lambda n, l: belt.can_top(l)),
    (r"IMAGE_RECYCLER_LEFT", lambda n, l: belt.can_port(l)),
    (r"IMAGE_RECYCLER_ANIM", lambda n, l: belt.can_anim(l)),
    (r"IMAGE_RECYCLER_FRIT[12]", lambda n, l: belt.can_frit(l)),
    (r"IMAGE_RECYCLER_SHADOW", lambda n, l: belt.can_shadow(l)),
    (r"IMAGE_FRITTOBOT_METER", lambda n, l: belt.tip_jar(l)),
    (r"IMAGE_FRITTOBOT_RISE", lambda n, l: belt.bot_rise(l)),
    (r"IMAGE_FRITTOBOTBLAST_RISE", lambda n, l: belt.bot_blast_rise(l)),
    (r"IMAGE_FRITTOBOT_ROTATE", lambda n, l: belt.bot_rotate(l)),
    (r"IMAGE_FRITTOBOTBLAST_ROTATE", lambda n, l: belt.bot_blast_rotate(l)),
    (r"IMAGE_FRITTOBOT_DORMANT", lambda n, l: belt.bot_dormant(l)),
    (r"IMAGE_FRITTOBOT_DARKEYES", lambda n, l: belt.bot_dark_eyes(l)),
    (r"IMAGE_FRITTOBOT_20_LABEL", lambda n, l: belt.bot_label(l)),
    (r"IMAGE_FRITTOBOT_20_BUTTON", lambda n, l: belt.bot_button(l)),
    (r"IMAGE_SNACKTRAY_BASE", lambda n, l: belt.tray_base(l)),
    (r"IMAGE_SNACKTRAY_PLATE", lambda n, l: belt.tray_plate(l)),
    (r"IMAGE_CONVEYOR_WORKTABLE", lambda n, l: belt.work_table(l)),
    (r"IMAGE_MACHINE_BUTTON_(UP|DOWN)", lambda n, l: belt.refill_button(l, n.endswith("DOWN"))),
    (r"IMAGE_TOASTER", lambda n, l: cook.toaster(l)),
    (r"IMAGE_TOASTER_MASK_(LEFT|RIGHT)", lambda n, l: cook.toaster_mask(l, n.endswith("RIGHT"))),
    (r"IMAGE_TOASTER_KNOB", lambda n, l: cook.toaster_knob(l)),
    (r"IMAGE_TOASTER_SHADOW", lambda n, l: cook.toaster_shadow(l)),
    (r"IMAGE_(OVEN|BOILINGPOT|TOASTER)_BOLT", lambda n, l: cook.bolt(l)),
    (r"IMAGE_OVEN", lambda n, l: cook.oven(l)),
    (r"IMAGE_OVENDOOR_CLOSED", lambda n, l: cook.oven_door_closed(l)),
    (r"IMAGE_OVENDOOR_OPEN", lambda n, l: cook.oven_door_open(l)),
    (r"IMAGE_OVENDOOR_ANIM", lambda n, l: cook.oven_door_anim(l)),
    (r"IMAGE_OVENGRILL_CLOSED", lambda n, l: cook.oven_grill_closed(l)),
    (r"IMAGE_OVENANIM_GRILL", lambda n, l: cook.oven_grill_glow(l)),
    (r"IMAGE_OVEN_LIGHTS", lambda n, l: cook.oven_lights(l)),
    (r"IMAGE_OVEN_HILITE", lambda n, l: cook.oven_hilite(l)),
    (r"IMAGE_OVEN_FEET", lambda n, l: cook.oven_feet(l)),
    (r"IMAGE_OVEN_SHADOW", lambda n, l: cook.oven_shadow(l)),
    (r"IMAGE_BOILINGPOT", lambda n, l: cook.boiling_pot(l)),
    (r"IMAGE_BOILINGPOT_FRONT", lambda n, l: cook.pot_front(l)),
    (r"IMAGE_BOILINGPOT_LIGHTS", lambda n, l: cook.pot_lights(l)),
    (r"IMAGE_BOILINGPOTANIM_.*", cook.pot_anim),
    (r"IMAGE_(COLA|LEMONLIME|ORANGE|MILK|OJ|COFFEE)_MACHINE",
     lambda n, l: fill.drink_body(_key(n, "IMAGE_", "_MACHINE"), l)),
    (r"IMAGE_(COLA|LEMONLIME|ORANGE|MILK|OJ|COFFEE)_NOZZLE", lambda n, l: fill.nozzle(_key(n, "IMAGE_", "_NOZZLE"), l)),
    (r"IMAGE_(COLA|ORANGE|LIME|MILK)_ANIM", lambda n, l: fill.soda_stream(_key(n, "IMAGE_", "_ANIM"), l)),
    (r"IMAGE_(OJ|MILK)_TUBE", lambda n, l: fill.tube(_key(n, "IMAGE_", "_TUBE"), l, False)),
    (r"IMAGE_(OJ|MILK|COFFEE)_TUBE_TOP", lambda n, l: fill.tube(_key(n, "IMAGE_", "_TUBE_TOP"), l, True)),
    (r"IMAGE_PLATFORM_.*", lambda n, l: fill.platform(_key(n, "IMAGE_PLATFORM_"), l)),
    (r"IMAGE_PLATFORMLIGHT_.*", lambda n, l: fill.platform_light(l)),
    (r"IMAGE_(HOTFUDGE_PLAFORM|SHAKE_PLATFORM)_SHADOW", lambda n, l: fill.base_mat(l)),
    (r"IMAGE_(FRENCHFRY|ONIONRING|CURLYFRY)_MACHINE", lambda n, l: fill.sides_body(_key(n, "IMAGE_", "_MACHINE"), l)),
    (r"IMAGE_CAGEBACK_.*", lambda n, l: fronts.fry_basket(l, False)),
    (r"IMAGE_CAGE_(FRIES|ONIONRINGS|CURLYFRIES)", lambda n, l: fronts.fry_basket(l, True, _key(n, "IMAGE_CAGE_"))),
    (r"IMAGE_SIDE_OIL", lambda n, l: fill.side_oil(l)),
    (r"IMAGE_(FLAKES|FRUITYOS|OATMEAL)_SHAKE", lambda n, l: fronts.cereal_hopper(_key(n, "IMAGE_", "_SHAKE"), l)),
    (r"IMAGE_(CHICKENSOUP|POTATOSOUP|TOMATOSOUP)_SHAKE", lambda n, l: fronts.soup_kettle(_key(n, "IMAGE_", "_SHAKE"), l)),
    (r"IMAGE_(OATMEAL|CHICKENSOUP|POTATOSOUP|TOMATOSOUP)_POUR", lambda n, l: fill.pour(_key(n, "IMAGE_", "_POUR"), l)),
    (r"IMAGE_(VANILLA|CHOCOLATE|STRAWBERRY)_MACHINE",
     lambda n, l: fill.icecream_head(_key(n, "IMAGE_", "_MACHINE"), l)),
    (r"IMAGE_ICECREAM_TANK", lambda n, l: fill.icecream_tank(l)),
    (r"IMAGE_STREAM_(VANILLA|CHOCOLATE|STRAWBERRY)", lambda n, l: fill.icecream_stream(_key(n, "IMAGE_STREAM_"), l)),
    (r"IMAGE_KNOB_.*", lambda n, l: fill.knob(_key(n, "IMAGE_KNOB_"), l)),
    (r"IMAGE_(KETCHUP|SYRUP|GRAVY|MUSTARD|WHIPCREAM|RANCH)_MACHINE",
     lambda n, l: fill.condiment_body(_key(n, "IMAGE_", "_MACHINE"), l)),
    (r"IMAGE_STREAM_(KETCHUP|SYRUP|MUSTARD|WHIP|RANCH)", lambda n, l: fill.condiment_stream(_key(n, "IMAGE_STREAM_"), l)),
    (r"IMAGE_SHAKEANDHOTFUDGEBASE", lambda n, l: fill.shake_base(l)),
    (r"IMAGE_HOTFUDGEMACHINE", lambda n, l: fill.fudge_warmer(l)),
    (r"IMAGE_HOTFUDGESTREAM", lambda n, l: fill.fudge_stream(l)),
    (r"IMAGE_SHAKEMIXERANIM", lambda n, l: fill.shake_mixer(l)),
    (r"IMAGE_.*_SHADOW", fill.machine_shadow),
]
DRAWERS = [(re.compile(p), f) for p, f in DRAWERS]


def draw_machine(name, layout):
    for pattern, drawer in DRAWERS:
        if pattern.fullmatch(name):
            return drawer(name, layout)
    raise ValueError("no machine drawing for %s" % name)


STYLES = {"machine": draw_machine}


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)
