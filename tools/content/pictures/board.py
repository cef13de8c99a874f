"""The board: the room of each stage and the scenery over it, the interface bar, speech and
thought bubbles, patience bars and stars, power-up icons, the banners and effects drawn over
the kitchen. The drawing lives in board_room (rooms, scenery), board_bar (the interface bar)
and board_fx (everything drawn over the kitchen); this module says which picture is which."""
import re

from pictures import board_bar, board_fx as fx
from pictures.board_room import write_rooms, write_scenery

# The level data writes the rooms and the scenery its levels name, through this module.
__all__ = ["NAMES", "draw", "write_rooms", "write_scenery"]

NAMES = re.compile(r"IMAGE_(INTERFACE_.*|SPEECHBUBBLE_.*|THOUGHTBUBBLE|PATIENCE_.*|POWERUP_.*"
                   r"|(GREEN|RED|YELLOW)_STAR|HAPPY_HEART|BIGSMILEY|SPEEDBOLT|SHURIKEN|SPARKLE|SIMPLEBUBBLES"
                   r"|SERVICE_\d+|PERFECT|EXPERT|GOAL|LEVELUP|PAUSED|FBP_.*|RIGHTMOUSE.*|TRAFFIC_CONE.*)")

STAR_COLOURS = {"RED": (fx.RED, (255, 200, 190, 255)), "YELLOW": (fx.MUSTARD, (255, 250, 200, 255)),
                "GREEN": (fx.GREEN, (210, 255, 200, 255)), "PATIENCE": (fx.MUSTARD, (255, 250, 200, 255))}


def draw(name, layout):
    key = name[len("IMAGE_"):]
    w, h = layout.width, layout.height
    if key.startswith("INTERFACE_"):
        return board_bar.draw(name, layout)
    if key in ("SPEECHBUBBLE_PERFECT", "SPEECHBUBBLE_BAD"):
        angry = key.endswith("BAD")
        return fx.speech_bubble(w, h, (255, 232, 225, 255) if angry else fx.WHITE, fx.RED if angry else fx.INK, angry)
    if key == "THOUGHTBUBBLE":
        return fx.thought_bubble(w, h)
    if key in ("PATIENCE_WIDGET", "PATIENCE_WIDGET_ANNOY"):
        return fx.patience_widget(w, h, key.endswith("ANNOY"))
    if key in ("PATIENCE_BAR", "PATIENCE_BAR_BASE"):
        return fx.bar_strip(layout, key.endswith("BASE"))
    if key == "PATIENCE_BAR_NOTCHES":
        return fx.notch_strip(layout)
    if key == "PATIENCE_ICE":
        return fx.ice(w, h)
    if key.endswith("_STAR"):
        fill, shine = STAR_COLOURS[key[:-len("_STAR")]]
        return fx.star(w, h, fill, shine)
    if key.startswith("SERVICE_"):
        return fx.service(int(key[len("SERVICE_"):]), w, h)
    if key.startswith("POWERUP_CARD_"):
        return fx.powerup_card(key[len("POWERUP_CARD_"):], w, h)
    if key == "POWERUP_MONEY":
        return fx.money_strip(layout)
    if key == "POWERUP_HAPPYGAS":
        return fx.happygas_strip(layout)
    if key.startswith("POWERUP_"):
        ring, glyph = fx.POWERUPS[key[len("POWERUP_"):]]
        return fx.badge(w, h, ring, glyph)
    if key in fx.SIGNS:
        return fx.sign(key, w, h)
    if key == "FBP_PLANE":
        return fx.plane(w, h)
    if key == "FBP_PROP":
        return fx.prop_strip(layout)
    if key == "FBP_HEAD":
        return fx.head_strip(layout)
    if key.startswith("FBP_BANNER_"):
        return fx.banner_piece(key[len("FBP_BANNER_"):], w, h)
    if key.startswith("RIGHTMOUSE"):
        return fx.mouse(w, h, key.endswith("_ON"))
    if key.startswith("TRAFFIC_CONE"):
        return fx.cone(w, h)
    if key == "SPARKLE":
        return fx.sparkle_strip(layout)
    if key == "SHURIKEN":
        return fx.shuriken(w, h)
    if key == "SPEEDBOLT":
        return fx.speedbolt(w, h)
    if key == "SIMPLEBUBBLES":
        return fx.simple_bubbles(w, h)
    if key == "HAPPY_HEART":
        return fx.glyph_picture("\u2764\ufe0f", w, h)
    if key == "BIGSMILEY":
        return fx.glyph_picture("\U0001f604", w, h)
    raise ValueError("the board has no picture for %s" % name)
