#!/usr/bin/env python3
"""The kitchen's machines and seats as a player sees and clicks them, played through the
harness, one CTest test per case:

    machines_test.py HARNESS RESOURCES CASE    runs one case (exit 0 when it passes)
    machines_test.py --list                    names the cases, one a line

The game plays a lunch kitchen with every soda machine and fryer built and records what one
frame draws (the harness's `boxes`) and its picture. The soda machines' fizz is found as the
pixels of a machine's body picture that the frame shows otherwise than the picture has them
(where no other picture is drawn over it); it must be light, as the window's renderer adds it
onto the tank, and lie inside the glass tank, whose place in the body picture the picture's
generator tells. A box put down with a click on the fryer's basket, far from the machine's
foot, must go into the fryer. At four seats each customer stands under his own bubble (the middle
of his picture under it and under no other) with a stool under him, its seat lower than the
middle of his heads (as the customers' generator draws them), every stool inside the window,
where the room picture's parts file puts the stools. Every machine a kitchen layout builds
wears its own body (the pictures with its badge) and each condiment pump stands on its own base
(the platform in its enamel), as the harness's `data machine` tells their pictures. Machines that
take the same box and make different things (the fryers) read apart by what they wear in front,
at board size, by the look-alike check's measure; a copy of the resources with the onion ring
fryer's basket drawn as the fries fryer's is caught.
"""
import os
import subprocess
import sys
import tempfile

import case_script  # beside this script
from case_script import Failure

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tools", "content"))

import check_fit  # noqa: E402  (the fit check's reading of the harness's boxes)
import check_lookalikes  # noqa: E402  (how far apart two pictures read at a glance)
from fit.rules_heads import head_in_box  # noqa: E402  (where the generator draws each kind's heads)
from pictures import machines_fill  # noqa: E402  (where the generator draws each tank)

# The last level of the story's second stage plays in the lunch kitchen with the three soda
# machines and the three fryers, all built for a player who took every offer.
LEVEL = "28"
PLAYER = "max=29,choices=29,tutorial=done"
# The body pictures of the soda machines with fizz, and their keys in the generator's table.
SODAS = {"IMAGE_COLA_MACHINE": "COLA", "IMAGE_ORANGE_MACHINE": "ORANGE", "IMAGE_LEMONLIME_MACHINE": "LEMONLIME"}
# The fries machine, the picture of its basket, and how far from its foot the click lands (the
# machine took a box only this near its foot before).
FRYER = "fries"
BASKET = "IMAGE_CAGE_FRIES"
FOOT_REACH = 50
# The picture drawn 1:1 may differ from its file by this much a channel (rounding); the fizz,
# grey levels of 50 and more added, differs by far more.
TOLERANCE = 4
# Fewer fizz pixels than this in a frame would mean the fizz was not found at all.
MIN_FIZZ = 20
# The first level of the story played at four seats, every seat filled.
FOUR_SEATS_LEVEL = "67"
FOUR_SEATS_PLAYER = "max=68,choices=68,tutorial=done"
FOUR_SEATS_SCRIPT = """at 60 fill-seats
at 62 boxes boxes.json
at 62 shot shot.png
"""
# The condiment pumps, each with its own badge on its body and its own enamel on its base.
CONDIMENT_PUMPS = ("ketchup", "mustard", "ranch", "syrup", "whipcream", "gravy")
FRAME_SCRIPT = """until updates 300
boxes boxes.json
shot shot.png
"""


def run_harness(harness, resources, work, script, name="frame", level=LEVEL, player=PLAYER):
    folder = os.path.join(work, name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "script.txt"), "w") as f:
        f.write(script)
    result = subprocess.run([harness, "--resources", resources, "--level", level, "--player", player,
                             "--script", "script.txt", "--dump", "dump.json"],
                            cwd=folder, capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise Failure("the harness failed (status %d): %s" % (result.returncode, result.stderr.strip()[-1500:]))
    return folder


def read_boxes(folder):
    import json
    with open(os.path.join(folder, "boxes.json")) as f:
        data = json.load(f)
    return [check_fit.Box(raw) for raw in data["boxes"]]


def drawn_over(pictures, boxes, size):
    """Where any of these boxes' pictures puts a pixel of any opacity, as a 0/255 picture."""
    from PIL import Image
    canvas = Image.new("L", size, 0)
    for b in boxes:
        picture = pictures.get(b.name)
        if picture is None:
            continue
        part = check_fit.placed(picture, b)
        if b.mirrored:
            part = part.transpose(Image.FLIP_LEFT_RIGHT)
        canvas.paste(255, (b.rect[0], b.rect[1]), part.getchannel("A").point(lambda a: 255 if a else 0))
    return canvas


def fizz_pixels(harness, resources, work):
    """For each soda machine the frame draws: its body picture's box, the tank's rectangle on
    the window and the fizz pixels as (x, y, shown, body's own) colours."""
    from PIL import Image
    folder = run_harness(harness, resources, work, FRAME_SCRIPT)
    boxes = read_boxes(folder)
    shot = Image.open(os.path.join(folder, "shot.png")).convert("RGB")
    pictures = check_fit.Pictures(resources)
    found = {}
    for body in boxes:
        if body.kind != "image" or body.name not in SODAS or body.name in found:
            continue
        own = check_fit.placed(pictures.get(body.name), body)
        # Where another picture is drawn (the nozzle, the cup's platform, its lamps), the frame
        # need not show the body; the body is recorded once for the board's background and once
        # for the frame.
        over = drawn_over(pictures, [b for b in boxes if b.kind == "image" and b.name != body.name], shot.size)
        x0, y0, w, h = body.rect
        t0, t1 = machines_fill.DRINKS[SODAS[body.name]][1]
        r0, r1 = machines_fill.SODA_TANK_ROWS
        tank = (x0 + t0, y0 + r0, x0 + t1, y0 + r1)
        pixels = []
        for y in range(h):
            for x in range(w):
                sx, sy = x0 + x, y0 + y
                if not (0 <= sx < shot.size[0] and 0 <= sy < shot.size[1]) or over.getpixel((sx, sy)):
                    continue
                r, g, b, a = own.getpixel((x, y))
                if a < 255:
                    continue
                shown = shot.getpixel((sx, sy))
                if max(abs(s - o) for s, o in zip(shown, (r, g, b))) > TOLERANCE:
                    pixels.append((sx, sy, shown, (r, g, b)))
        found[body.name] = (tank, pixels)
    if set(found) != set(SODAS):
        raise Failure("the frame draws the soda machines %s, not all of %s" % (sorted(found), sorted(SODAS)))
    return found


def fizz_is_light_case(harness, resources, work):
    for name, (_, pixels) in sorted(fizz_pixels(harness, resources, work).items()):
        if len(pixels) < MIN_FIZZ:
            raise Failure("%s: only %d fizz pixels found" % (name, len(pixels)))
        dark = [p for p in pixels if any(s < o - TOLERANCE for s, o in zip(p[2], p[3]))]
        if dark:
            x, y, shown, own = dark[0]
            raise Failure("%s: %d of %d fizz pixels are darker than the tank behind them, the first at (%d, %d): "
                          "%s over %s" % (name, len(dark), len(pixels), x, y, shown, own))


def fizz_inside_tank_case(harness, resources, work):
    for name, (tank, pixels) in sorted(fizz_pixels(harness, resources, work).items()):
        outside = [p for p in pixels if not (tank[0] <= p[0] < tank[2] and tank[1] <= p[1] < tank[3])]
        if len(pixels) < MIN_FIZZ:
            raise Failure("%s: only %d fizz pixels found" % (name, len(pixels)))
        if outside:
            raise Failure("%s: %d of %d fizz pixels lie outside the tank %s, the first at (%d, %d)"
                          % (name, len(outside), len(pixels), tank, outside[0][0], outside[0][1]))


def basket_point(pictures, boxes, foot, reach):
    """A point on the fries machine's basket (its foreground picture) farther than reach from
    the machine's foot and on no other station's picture."""
    stations = check_fit.station_boxes(boxes)
    fryer = stations.get(FRYER)
    if not fryer:
        raise Failure("the frame draws no station %s" % FRYER)
    others = drawn_over(pictures, [b for name, bs in stations.items() if name != FRYER for b in bs], (800, 600))
    basket = [b for b in fryer if b.name == BASKET]
    if not basket:
        raise Failure("the fryer draws no %s" % BASKET)
    b = basket[0]
    part = check_fit.placed(pictures.get(b.name), b)
    for y in range(b.rect[3]):
        for x in range(b.rect[2]):
            px, py = b.rect[0] + x, b.rect[1] + y
            if part.getpixel((x, y))[3] < 255 or others.getpixel((px, py)):
                continue
            if (px - foot[0]) ** 2 + (py - foot[1]) ** 2 > reach ** 2:
                return px, py
    raise Failure("no point of the basket lies farther than %d px from the fryer's foot %s" % (reach, foot))


def fryer_takes_box_on_basket_case(harness, resources, work):
    import json
    folder = run_harness(harness, resources, work, FRAME_SCRIPT)
    boxes = read_boxes(folder)
    with open(os.path.join(folder, "dump.json")) as f:
        dump = json.load(f)
    fryer = [s for s in dump["board"]["stations"] if s["id"] == FRYER]
    if not fryer:
        raise Failure("the dump has no station %s" % FRYER)
    foot = (fryer[0]["x"], fryer[0]["y"])
    x, y = basket_point(check_fit.Pictures(resources), boxes, foot, FOOT_REACH)
    folder = run_harness(harness, resources, work, """until updates 300
move %d %d
until input-done max 10
give LargeSideCont
click %d %d
until input-done max 10
""" % (x, y, x, y), "drop")
    with open(os.path.join(folder, "dump.json")) as f:
        dump = json.load(f)
    board = dump["board"]
    held = [m for m in board["fillingMachines"] if m["id"] == FRYER]
    if board.get("hand") is not None or not held or held[0].get("heldType") in (None, "None"):
        raise Failure("a box put down at (%d, %d) on the fryer's basket, %d px from its foot %s, did not go in: "
                      "the hand holds %s, the fryer %s" % (x, y, FOOT_REACH, foot, board.get("hand"), held))


def seat_of(box):
    """The seat (from 1) whose customer drew the box, or None."""
    for part in box.parts:
        fields = part.split(":")
        if fields[0] == "seat" and len(fields) > 1 and fields[1].isdigit():
            return int(fields[1])
    return None


def four_seats_case(harness, resources, work):
    import json
    folder = run_harness(harness, resources, work, FOUR_SEATS_SCRIPT, "seats", FOUR_SEATS_LEVEL, FOUR_SEATS_PLAYER)
    with open(os.path.join(folder, "boxes.json")) as f:
        data = json.load(f)
    boxes = [check_fit.Box(raw) for raw in data["boxes"]]
    stools = check_fit.room_parts(resources, data["room"]).get("stools", [])
    portraits, bubbles = {}, {}
    for b in boxes:
        seat = seat_of(b)
        if b.kind != "image" or seat is None:
            continue
        # The customer's own strip (the dog in its bag is drawn beside him).
        if b.name.startswith("IMAGE_CUSTOMER_") and not b.name.endswith("_DOG") and b.seen:
            portraits[seat] = b
        elif b.name.startswith("IMAGE_SPEECHBUBBLE"):
            bubbles[seat] = b.rect
    if sorted(portraits) != [1, 2, 3, 4] or sorted(bubbles) != [1, 2, 3, 4]:
        raise Failure("four seated customers with their bubbles wanted, found customers at seats %s and bubbles at %s"
                      % (sorted(portraits), sorted(bubbles)))
    problems = [] if stools else ["the room's parts file tells no stools"]
    for seat, portrait in sorted(portraits.items()):
        x, _, w, _ = portrait.seen
        middle = x + w / 2
        under = [s for s, r in sorted(bubbles.items()) if r[0] <= middle < r[0] + r[2]]
        if under != [seat]:
            problems.append("the customer of seat %d (his middle at x %g) stands under the bubbles of seats %s"
                            % (seat, middle, under))
        below = [(sx, sy, sw, sh) for sx, sy, sw, sh in stools if x <= sx + sw / 2 < x + w]
        if not below:
            problems.append("no stool stands under the customer of seat %d (x %d to %d); the stools' middles: %s"
                            % (seat, x, x + w, [sx + sw / 2 for sx, _, sw, _ in stools]))
        # A stool's seat stands under his face, not beside his head: lower than the middle of
        # his heads as the customers' generator draws them.
        head = head_in_box(portrait)
        where = head.getbbox() if head is not None else None
        if where is None:
            problems.append("the customer of seat %d (%s) shows no head the generator draws" % (seat, portrait.name))
            continue
        head_middle = portrait.rect[1] + (where[1] + where[3]) / 2
        for sx, sy, sw, _ in below:
            if sy < head_middle:
                problems.append("the stool at x %d to %d hangs at the height of the heads of seat %d's customer (its "
                                "seat at y %d, the heads' middle at y %g)" % (sx, sx + sw, seat, sy, head_middle))
    for sx, _, sw, _ in stools:
        if sx < 0 or sx + sw > data["width"]:
            problems.append("the stool at x %d to %d is cut by the window's edge" % (sx, sx + sw))
    if problems:
        raise Failure("; ".join(problems))


def harness_data(harness, resources, *args):
    import json
    result = subprocess.run([harness, "--resources", resources, "data"] + list(args),
                            capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise Failure("data %s failed (status %d): %s" % (" ".join(args), result.returncode, result.stderr.strip()[-1500:]))
    return json.loads(result.stdout)


def own_pictures_case(harness, resources, work):
    import glob
    layouts = sorted(glob.glob(os.path.join(resources, "levels", "Layout_*.xml")))
    types = sorted({s["machine"] for f in layouts for s in harness_data(harness, resources, "layout", f)["stations"]
                    if s["machine"]})
    if not layouts or not types:
        raise Failure("no kitchen layout with machines found under %s" % resources)
    bodies, bases, problems = {}, {}, []
    for t in types:
        machine = harness_data(harness, resources, "machine", str(t))
        pictures = machine.get("pictures") or []
        name = machine.get("label") or str(t)
        body = tuple(sorted(p["resource"] for p in pictures if p["setting"] in ("static", "front")))
        if body:
            bodies.setdefault(body, []).append(name)
        if name in CONDIMENT_PUMPS:
            for p in pictures:
                if p["setting"] == "platform":
                    bases.setdefault(p["resource"], []).append(name)
    for what, table in (("body", bodies), ("base", bases)):
        for pictures, names in sorted(table.items()):
            if len(names) > 1:
                problems.append("the machines %s share the %s %s" % (", ".join(names), what, pictures))
    missing = [n for n in CONDIMENT_PUMPS if not any(n in names for names in bases.values())]
    if missing:
        problems.append("the layouts build no condiment pump %s, or it has no base" % ", ".join(missing))
    if problems:
        raise Failure("; ".join(problems))


def machine_fronts(harness, resources):
    """For every machine a kitchen layout builds: its label, the boxes it takes, what it makes
    of them and the picture it wears in front (its front pictures' first cels laid at their
    places), or None without one."""
    import glob
    from PIL import Image
    layouts = sorted(glob.glob(os.path.join(resources, "levels", "Layout_*.xml")))
    types = sorted({s["machine"] for f in layouts for s in harness_data(harness, resources, "layout", f)["stations"]
                    if s["machine"]})
    pictures = check_fit.Pictures(resources)
    machines = []
    for t in types:
        machine = harness_data(harness, resources, "machine", str(t))
        rules = [r.split(">") for r in machine.get("rules") or [] if ">" in r]
        fronts = []
        for p in machine.get("pictures") or []:
            picture = pictures.get(p["resource"]) if p["setting"] == "front" else None
            if picture is not None:
                cel = picture.crop((0, 0, picture.width, picture.height // max(1, p["cels"])))
                fronts.append((p["x"], p["y"], cel))
        front = None
        if fronts:
            x0, y0 = min(f[0] for f in fronts), min(f[1] for f in fronts)
            front = Image.new("RGBA", (max(f[0] + f[2].width for f in fronts) - x0,
                                       max(f[1] + f[2].height for f in fronts) - y0), (0, 0, 0, 0))
            for x, y, cel in fronts:
                front.alpha_composite(cel, (x - x0, y - y0))
        machines.append((machine.get("label") or str(t), frozenset(r[0] for r in rules),
                         frozenset(r[1] for r in rules), front))
    return machines


def told_apart(machines, threshold):
    """The pairs of machines that take the same boxes, make different things and wear fronts
    closer than threshold: [(distance, name, name)]."""
    close = []
    for i, (a, a_in, a_out, a_front) in enumerate(machines):
        for b, b_in, b_out, b_front in machines[i + 1:]:
            if not a_in or a_in != b_in or a_out == b_out or a_front is None or b_front is None:
                continue
            size = (max(a_front.width, b_front.width) + 4, max(a_front.height, b_front.height) + 4)
            d = check_lookalikes.field_distance(check_lookalikes.Field(a_front, None, size),
                                                check_lookalikes.Field(b_front, None, size))
            if d < threshold:
                close.append((d, a, b))
    return close


def told_apart_problems(harness, resources):
    # The fryers stand on the stand the cereal and soup machines use too, so only what they
    # wear in front can say what each fries. (A soda machine's glass tank shows its drink.)
    fryers = [m for m in machine_fronts(harness, resources) if "LargeSideCont" in m[1]]
    if len(fryers) < 3:
        return ["the layouts build %d fryers that take the large side box, not the three" % len(fryers)]
    return ["%s and %s take the same boxes and wear fronts %.3f apart, under %.3f"
            % (a, b, d, check_lookalikes.THRESHOLD) for d, a, b in told_apart(fryers, check_lookalikes.THRESHOLD)]


def machines_told_apart_case(harness, resources, work):
    problems = told_apart_problems(harness, resources)
    if problems:
        raise Failure("; ".join(problems))


def machines_told_apart_planted_case(harness, resources, work):
    import shutil
    folder = os.path.join(work, "resources")
    shutil.copytree(os.path.abspath(resources), folder, copy_function=os.symlink)
    pictures = check_fit.Pictures(resources)
    planted = os.path.join(folder, pictures.paths["IMAGE_CAGE_ONIONRINGS"])
    os.remove(planted)
    shutil.copyfile(os.path.join(resources, pictures.paths["IMAGE_CAGE_FRIES"]), planted)
    problems = told_apart_problems(harness, folder)
    if not any("fries and onionrings" in p or "onionrings and fries" in p for p in problems):
        raise Failure("the onion ring fryer's basket drawn as the fries fryer's was not caught: %s"
                      % ("; ".join(problems) or "no finding"))


CASES = {"fizz_is_light": fizz_is_light_case,
         "fizz_inside_tank": fizz_inside_tank_case,
         "fryer_takes_box_on_basket": fryer_takes_box_on_basket_case,
         "four_seats": four_seats_case,
         "own_pictures": own_pictures_case,
         "machines_told_apart": machines_told_apart_case,
         "machines_told_apart_planted": machines_told_apart_planted_case}


def run(case, args):
    harness, resources = (os.path.abspath(arg) for arg in args)
    with tempfile.TemporaryDirectory() as work:
        case(harness, resources, work)


def main(argv):
    return case_script.main(argv, CASES, 2, __doc__, run)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
