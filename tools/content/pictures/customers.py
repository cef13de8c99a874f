"""Customers: every kind's animation strip, one cel per pose, and the portrait rows of the
intro and results screens.

A customer is drawn as a bust that stands in front of the counter: the board places a cel's
left edge at the slot's x plus the kind's image offset minus 160 and its top 11 px (plus the
offset) below the counter line, so the head sits about 110 px left of the slot, clear left of
the order bubble's lower corner (the kitchen's offsets place each kind so), and the body runs
down to the window's bottom. The patience bar
is drawn right of the head, so the figures stay narrow. Each kind puts its head where the
game aims steam and effects (the head offsets the kitchen code keeps per kind), and every cel
is the pose its place in that kind's animations asks for: calm poses for waiting, arms up and
grins for a delivery, crossed arms and fists for anger, a raised finger for a changed order.

This module makes the pictures; the modules beside it draw what is in them: the strips' cels
and poses (customers_poses), a body (customers_body), what the kinds wear (customers_wear),
each kind (customers_kinds, customers_kinds_later), a whole figure (customers_figure) and
the dog in its bag (customers_dog).
"""
import re

from PIL import Image, ImageDraw

from art import CLEAR, Canvas
from pictures.customers_dog import DOG_POSES, DOG_SIZE, draw_dog
from pictures.customers_figure import draw_figure, person_for
from pictures.customers_poses import ANIMS, CEL_HEIGHT, KIND_ORDER, cel_width_of, strip_poses
from pictures.styles import draw_in_style

NAMES = re.compile(r"IMAGE_CUSTOMERS?_.*")


def kind_of(name):
    return name[len("IMAGE_CUSTOMER_"):]


def cel_picture(kind, pose, w, h):
    c = Canvas(w, h)
    draw_figure(c, kind, pose)
    return c.result()


def head_mask(name, cel):
    """Where the heads and faces of the kind's strip's cel lie (name its picture's id, the
    cel counted from 0): an L picture of the cel's size, 255 where the cel's figures draw a
    head, its face, hair, hat or mask (the dog's strip: its head), drawn by the code that
    draws the cel. None for a picture that is no kind's strip."""
    kind = kind_of(name)
    if kind == "DOGBAG_DOG":
        c = Canvas(*DOG_SIZE)
        draw_dog(c, DOG_POSES[cel % len(DOG_POSES)], *DOG_SIZE, heads_only=True)
        return c.result().getchannel("A").point(lambda a: 255 if a >= 128 else 0)
    if kind not in ANIMS:
        return None
    poses = strip_poses(kind)
    c = Canvas(cel_width_of(kind), CEL_HEIGHT)
    draw_figure(c, kind, poses[min(cel, len(poses) - 1)], heads_only=True)
    return c.result().getchannel("A").point(lambda a: 255 if a >= 128 else 0)


def draw_customer(name, layout):
    kind = kind_of(name)
    w, h = layout.cel_width, layout.cel_height
    img = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    if kind == "DOGBAG_DOG":
        for k in range(layout.rows):
            c = Canvas(w, h)
            draw_dog(c, DOG_POSES[k % len(DOG_POSES)], w, h)
            img.alpha_composite(c.result(), (0, k * h))
        return img
    poses = strip_poses(kind)
    for k in range(layout.rows):
        img.alpha_composite(cel_picture(kind, poses[min(k, len(poses) - 1)], w, h), (0, k * h))
    return img


def draw_customer_intro(name, layout):
    """The loudmouth as the level intro shows him: shouting, fists up."""
    return cel_picture("ANNOYING", ("shout", "fists_high", 0), layout.cel_width, layout.cel_height)


_figures = {}


def portrait(kind, w, h, pose=("smile", "down", 0)):
    """Head and shoulders of a kind (in its friendly pose unless told), cut to a w x h picture:
    the crop starts at the top of the head and is as wide as the figure's shoulders (or the
    group)."""
    if (kind, pose) not in _figures:
        c = Canvas(cel_width_of(kind), CEL_HEIGHT)
        draw_figure(c, kind, pose)
        full = c.result()
        if kind == "DOGBAG":
            dog = Canvas(*DOG_SIZE)
            draw_dog(dog, "calm", *DOG_SIZE)
            full.alpha_composite(dog.result(), (0, 62 + 5))
        _figures[kind, pose] = full
    full = _figures[kind, pose]
    box = full.getbbox()
    groups = {"SCHOOLGIRLS": 1.3, "MOMANDKID": 1.25, "DOGBAG": 1.15, "SUMO": 1.2}
    if kind in groups:
        cx = (box[0] + box[2]) // 2
    else:
        cx = int(person_for(kind, 0).cx)
    # Tall cels (the results' micro portraits) show less of the body than wide ones.
    across = round((84 if w >= h else 64) * groups.get(kind, 1.0))
    down = round(across * h / w)
    left, top = cx - across // 2, max(0, box[1] - 2)
    crop = Image.new("RGBA", (across, down), CLEAR)
    crop.alpha_composite(full.crop((max(0, left), top, left + across, top + down)), (max(0, -left), 0))
    return crop.resize((w, h), Image.LANCZOS)


def draw_portrait_row(name, layout):
    """Every kind's portrait, one cel each in the game's kind order: a strip of 21 is taken as
    complete by the game, which would otherwise shrink each kind's whole first cel."""
    w, h = layout.cel_width, layout.cel_height
    img = Image.new("RGBA", (layout.width, layout.height), CLEAR)
    for k in range(layout.rows):
        kind = KIND_ORDER[k % len(KIND_ORDER)]
        if name == "IMAGE_CUSTOMERS_MICRO":
            img.alpha_composite(micro_portrait(kind, w, h), (0, k * h))
        else:
            img.alpha_composite(portrait(kind, w, h), (0, k * h))
    return img


# The results screen draws each micro cel from its row's top (the cel ends 2 px above the end
# of the 28 px row), whose lower 6 px are a darker shelf: the bust stands below the row's top
# rim and ends rounded on that shelf, whole inside the row, rather than cut square at its rim.
MICRO_TOP = 1
MICRO_SHELF = 4


def micro_portrait(kind, w, h):
    bust = portrait(kind, w, h - MICRO_TOP - MICRO_SHELF)
    mask = Image.new("L", bust.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, w - 1, bust.height - 1), radius=w // 3, fill=255)
    bust.putalpha(Image.composite(bust.getchannel("A"), mask, mask))
    cel = Image.new("RGBA", (w, h), CLEAR)
    cel.alpha_composite(bust, (0, MICRO_TOP))
    return cel


STYLES = {"customer": draw_customer, "portrait_row": draw_portrait_row, "customer_intro": draw_customer_intro}


def compact(img):
    """The picture on a palette of 64 colours (alpha included), back in RGBA: the figures
    are flat colours with smooth edges, which lose nothing a player sees, and the strips
    take well under half the room in the resource folder."""
    return img.quantize(colors=64, method=Image.FASTOCTREE, dither=Image.NONE).convert("RGBA")


def draw(name, layout):
    return compact(draw_in_style(name, layout, STYLES))
