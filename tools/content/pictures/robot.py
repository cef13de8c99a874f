"""The serving robot, the one robot the player meets everywhere outside the kitchen's own
machine: a round white shell with a teal band, a dark visor with two cyan eyes, a red-tipped
antenna and a small thruster under it. The kitchen draws it flying out of the tip jar
(machines_belt.serving_bot, whose shape and colours these match at its radius of 22 px); the
story, the help pages, the dialogs' title, the results' tip and the plane's cockpit draw it
here at any size.

Sizes follow the radius r: the shapes scale with it, the ink lines less, so a large robot in a
story panel keeps lines of the panel's weight and a small icon keeps visible ones."""
import math

from art import CHROME_DARK, INK, RED, TEAL, Canvas

SHELL = (235, 240, 245, 255)
BAND = TEAL
VISOR_GLASS = (30, 60, 75, 255)
EYES = (90, 230, 255, 255)
EYES_DARK = (40, 50, 60, 255)
BASE_R = 22.0


def draw_robot(c, cx, cy, r, look=0.0, face="calm", thruster=True):
    """The robot with its shell's centre at (cx, cy) and radius r on a Canvas. look turns the
    head: 0 faces the player, -1 looks left, 1 right. face: "calm", "happy" (eyes shut in
    smiles), "asleep" (eyes as lines), "dark" (eyes off)."""
    u = r / BASE_R
    lw = u ** 0.6      # ink widths grow slower than the shapes

    def w(width):
        return width * lw

    if thruster:
        c.ellipse((cx - 9 * u, cy + r - 6 * u, cx + 9 * u, cy + r + 4 * u), fill=CHROME_DARK, outline=INK,
                  width=w(1))
    c.ellipse((cx - r, cy - r, cx + r, cy + r), fill=SHELL, outline=INK, width=w(1.5))
    c.pieslice((cx - r, cy - r, cx + r, cy + r), 20, 160, fill=BAND, outline=INK, width=w(1.2))
    c.ellipse((cx - r + 5 * u, cy - r + 4 * u, cx - r + 13 * u, cy - r + 12 * u), fill=(255, 255, 255, 200))
    c.line([(cx, cy - r), (cx + 2 * u, cy - r - 5 * u)], fill=INK, width=w(1.5))
    c.ellipse((cx, cy - r - 8 * u, cx + 5 * u, cy - r - 3 * u), fill=RED, outline=INK, width=w(0.8))
    side = max(-1.0, min(1.0, look))
    facing = math.sqrt(max(0.0, 1 - side * side))
    vis = max(0.0, min(1.0, (facing + 0.4) / 1.0))
    vw = (12 + 8 * vis) * u
    vx = cx + 11 * u * side
    vy = cy - 3 * u + 3 * u * facing
    c.rectangle((vx - vw, vy - 7 * u, vx + vw, vy + 7 * u), fill=VISOR_GLASS, outline=INK, width=w(1.2),
                radius=6 * u)
    for ex in (-0.45, 0.45):
        x = vx + ex * vw
        if face == "asleep":
            c.line([(x - 3 * u, vy), (x + 3 * u, vy)], fill=EYES, width=w(1.5))
        elif face == "happy":
            c.line([(x - 3.2 * u, vy + 1.5 * u), (x, vy - 2.5 * u), (x + 3.2 * u, vy + 1.5 * u)], fill=EYES,
                   width=max(1.0, 1.8 * u))
        else:
            c.rectangle((x - 2.6 * u, vy - 4 * u, x + 2.6 * u, vy + 4 * u), fill=EYES_DARK if face == "dark" else EYES,
                        radius=2 * u)


def robot_extent(r, thruster=True):
    """(left, top, right, bottom) of the drawing about its centre, antenna and thruster in."""
    u = r / BASE_R
    return (-r - 1, -r - 8 * u - 1, r + 1, r + (4 * u if thruster else 0) + 1)


def robot_picture(w, h, look=0.0, face="calm", thruster=True):
    """The robot as large as fits a w x h picture, centred."""
    # The whole robot spans 2r across and about 2.6r down (antenna and thruster included).
    r = min((w - 2) / 2.0, (h - 2) / (2 + 12 / BASE_R))
    left, top, right, bottom = robot_extent(r, thruster)
    cx = w / 2.0
    cy = (h - (bottom - top)) / 2.0 - top
    c = Canvas(w, h)
    draw_robot(c, cx, cy, r, look, face, thruster)
    return c.result()


def robot_head_picture(w, h, look=0.0, face="calm"):
    """The robot without its thruster, for icons: the round head fills the picture."""
    return robot_picture(w, h, look, face, thruster=False)
