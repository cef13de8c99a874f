"""What the adventure map's pictures share: the places of the pips, buildings and billboard
in the window and the map's palette."""
import math

from art import Pen

SS = Pen.SCALE  # supersampling of the window-space pictures

# Top-left corners of the pips of stage s, level l at index (s - 1) * 15 + l - 1: the road winds
# twice round the lake in the middle of the map, outside first, and ends near the billboard. A
# pip is 14 pixels square, so its centre is 7 pixels further; the last level's pip is the big
# one, 24 pixels square.
PIP_CORNERS = [
    (234, 162), (252, 157), (270, 153), (298, 149), (317, 149), (336, 149), (364, 153), (382, 157),
    (400, 161), (428, 155), (446, 153), (465, 153), (493, 154), (512, 157), (530, 160),
    (557, 169), (575, 176), (591, 184), (615, 200), (628, 213), (641, 227), (656, 251), (663, 268),
    (668, 286), (670, 314), (667, 333), (662, 351), (650, 376), (639, 391), (626, 405),
    (604, 422), (588, 432), (571, 440), (544, 449), (526, 453), (507, 456), (479, 457), (460, 456),
    (441, 454), (414, 449), (396, 444), (378, 448), (350, 452), (331, 453), (312, 452),
    (284, 449), (266, 445), (248, 439), (222, 428), (206, 419), (190, 408), (170, 389), (159, 374),
    (150, 357), (142, 330), (140, 312), (142, 293), (150, 266), (159, 250), (171, 235),
    (192, 216), (207, 205), (224, 197), (250, 187), (268, 182), (287, 179), (315, 177), (334, 177),
    (352, 180), (380, 185), (398, 191), (416, 187), (444, 183), (463, 182), (481, 182),
    (509, 185), (528, 189), (546, 195), (571, 206), (587, 216), (602, 228), (621, 248), (631, 264),
    (638, 282), (642, 310), (639, 328), (634, 346), (619, 370), (607, 384), (592, 396),
    (568, 410), (550, 417), (532, 423), (505, 428), (486, 429), (467, 429), (439, 425), (421, 421),
    (403, 415), (376, 419), (357, 422), (339, 424), (310, 423), (292, 421), (273, 417),
    (247, 408), (230, 400), (214, 390), (193, 371), (182, 356), (174, 339), (169, 312), (171, 293),
    (177, 275), (193, 252), (207, 239), (222, 229), (248, 217), (266, 211), (279, 202),
]
PIP_CENTRES = [(x + 7, y + 7) for x, y in PIP_CORNERS[:-1]] + [(PIP_CORNERS[-1][0] + 12, PIP_CORNERS[-1][1] + 12)]

# Where the map screen stands its level dialog (MapScreen.cpp), each stage at one of them: the
# lake lies under them, so the dialog never stands on a pip or a building, and the pale tail
# from the dialog to a pip crosses only the road and the lake.
DIALOG_PLACES = [(200, 232), (350, 232)]
DIALOG_SIZE = (260, 170)

# Where the map draws each building (restored; ruin), in window pixels, and the clickable
# rectangle of its button, inside which the building stands, all round the outside of the road.
# Each building's drawing is made about a place of its own and moved by its shift to where the
# map stands it.
BUILDINGS = {
    "DINER": ((232, 83), None, (267, 80, 135, 73)),
    "BOARDWALK": ((686, 140), (686, 151), (686, 140, 104, 124)),
    "SALOON": ((418, 500), (418, 510), (418, 500, 129, 90)),
    "CITY": ((5, 250), (5, 260), (10, 250, 130, 152)),
    "CIRCUS": ((405, 37), (405, 37), (405, 47, 164, 98)),
    "SPORTSBAR": ((554, 24), (550, 51), (554, 24, 142, 121)),
    "BEACHHUT": ((581, 470), (582, 475), (581, 470, 125, 105)),
    "PAGODA": ((12, 401), (12, 401), (12, 401, 124, 122)),
}
BUILDING_SHIFTS = {"DINER": (-141, 15), "BOARDWALK": (46, -94), "SALOON": (40, 354), "CITY": (-238, 79),
                   "CIRCUS": (96, -251), "SPORTSBAR": (367, -315), "BEACHHUT": (-92, 70), "PAGODA": (-228, -50)}
BILLBOARD_AT = (11, 26)


def _lake(grow=4.0, steps=180):
    """The outline of the ground under the dialog's places grown by `grow` pixels: the union of
    their ovals, walked round once."""
    ovals = [(x + DIALOG_SIZE[0] / 2.0, y + DIALOG_SIZE[1] / 2.0, DIALOG_SIZE[0] / 2.0 + grow,
              DIALOG_SIZE[1] / 2.0 + grow) for x, y in DIALOG_PLACES]
    cx = sum(o[0] for o in ovals) / len(ovals)
    cy = sum(o[1] for o in ovals) / len(ovals)
    outline = []
    for k in range(steps):
        angle = 2 * math.pi * k / steps
        dx, dy = math.cos(angle), math.sin(angle)
        # The farthest point along the ray that lies in any oval.
        lo, hi = 0.0, 800.0
        for _ in range(40):
            mid = (lo + hi) / 2
            px, py = cx + dx * mid, cy + dy * mid
            if any(((px - ox) / a) ** 2 + ((py - oy) / b) ** 2 <= 1 for ox, oy, a, b in ovals):
                lo = mid
            else:
                hi = mid
        outline.append((cx + dx * lo, cy + dy * lo))
    return outline


# Water, in window pixels: the lake in the middle, the sea along the right edge under the
# boardwalk, and the pagoda's pond.
WATER = [
    _lake(),
    [(800, 190), (700, 196), (694, 232), (712, 262), (712, 300), (716, 360), (706, 420), (716, 480), (736, 540),
     (744, 600), (800, 600)],
    [(22, 520), (58, 508), (112, 512), (140, 532), (134, 566), (92, 582), (40, 578), (20, 556)],
]
BEACHES = [
    [(800, 186), (694, 190), (688, 236), (700, 262), (698, 320), (700, 400), (690, 450), (700, 500), (716, 560),
     (720, 600), (800, 600)],
]

SKY_TOP = (120, 190, 235)
SKY_LOW = (200, 232, 245)
HORIZON = 74
GRASS = (120, 185, 85)
GRASS_DARK = (92, 155, 70)
ROAD = (236, 214, 160)
ROAD_EDGE = (180, 150, 100)
SAND = (240, 222, 170)
WATER_COLOUR = (70, 165, 205)
WATER_LIGHT = (140, 210, 235)


def rgba(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)

