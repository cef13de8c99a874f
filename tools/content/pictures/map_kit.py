"""What the adventure map's pictures share: the places of the pips, buildings and billboard
in the window, the map's palette, and the pen that draws in window coordinates."""

from PIL import Image, ImageDraw, ImageFont

from art import CLEAR, INK
from drawing import SANS_BOLD

SS = 3  # supersampling of the window-space pictures

# Top-left corners of the pips of stage s, level l at index (s - 1) * 15 + l - 1; the pip is
# 14 pixels square, so its centre is 7 pixels further.
PIP_CORNERS = [
    (481, 123), (503, 120), (525, 119), (558, 120), (580, 121), (602, 122), (636, 128), (656, 135),
    (674, 143), (699, 162), (708, 176), (714, 190), (719, 216), (718, 231), (716, 246),
    (635, 314), (613, 314), (596, 305), (592, 277), (595, 262), (600, 247), (610, 221), (613, 206),
    (610, 191), (584, 175), (562, 177), (544, 186), (515, 204), (495, 211), (473, 212),
    (378, 169), (363, 158), (348, 147), (322, 132), (304, 124), (283, 120), (252, 120), (232, 126),
    (216, 136), (198, 157), (192, 172), (191, 187), (199, 217), (211, 230), (227, 241),
    (374, 269), (396, 268), (418, 265), (449, 257), (471, 254), (493, 253), (523, 259), (539, 269),
    (548, 282), (551, 306), (546, 320), (534, 332), (508, 346), (488, 352), (466, 355),
    (304, 336), (288, 327), (273, 317), (250, 300), (236, 289), (222, 278), (192, 263), (170, 262),
    (151, 269), (138, 291), (137, 306), (141, 321), (160, 344), (175, 355), (190, 366),
    (296, 425), (316, 431), (338, 435), (378, 438), (400, 439), (422, 440), (458, 441), (480, 441),
    (502, 441), (538, 437), (560, 434), (582, 431), (620, 426), (642, 424), (664, 423),
    (686, 487), (670, 496), (651, 504), (620, 514), (599, 520), (577, 524), (548, 529), (526, 532),
    (504, 535), (473, 537), (451, 538), (429, 538), (391, 537), (369, 536), (347, 534),
    (229, 504), (211, 495), (194, 485), (160, 463), (146, 452), (133, 440), (111, 411), (103, 397),
    (97, 382), (91, 350), (89, 335), (89, 320), (90, 284), (91, 269), (85, 242)]
PIP_CENTRES = [(x + 7, y + 7) for x, y in PIP_CORNERS]

# Where the map draws each building (restored; ruin), in window pixels, and the clickable
# rectangle of its button, inside which the building stands.
BUILDINGS = {
    "DINER": ((373, 68), None, (408, 65, 135, 73)),
    "BOARDWALK": ((640, 234), (640, 245), (640, 234, 108, 124)),
    "SALOON": ((378, 146), (378, 156), (378, 146, 129, 99)),
    "CITY": ((243, 171), (243, 181), (243, 171, 135, 152)),
    "CIRCUS": ((309, 288), (309, 288), (309, 298, 164, 98)),
    "SPORTSBAR": ((187, 339), (183, 366), (187, 339, 142, 121)),
    "BEACHHUT": ((673, 400), (674, 405), (673, 400, 125, 105)),
    "PAGODA": ((240, 451), (240, 451), (240, 451, 124, 122)),
}
BILLBOARD_AT = (11, 26)

# Water, in window pixels: the sea along the right edge, the lake by the sports bar, the
# lagoon between the lakeside road and the beach road, and the pagoda's pond.
WATER = [
    [(800, 262), (760, 268), (735, 290), (728, 330), (712, 370), (706, 392), (740, 390), (800, 384)],
    [(462, 384), (492, 371), (560, 368), (618, 376), (640, 396), (610, 414), (540, 418), (480, 414),
     (452, 402)],
    [(372, 468), (420, 456), (520, 458), (600, 452), (660, 462), (700, 476), (690, 492), (640, 496),
     (590, 506), (520, 516), (440, 520), (392, 512), (366, 492)],
    [(238, 548), (268, 538), (320, 536), (352, 552), (356, 600), (232, 600)],
]
BEACHES = [
    [(800, 376), (730, 384), (690, 398), (664, 430), (668, 470), (700, 520), (800, 530)],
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


class Pen:
    """Draws in window coordinates onto a picture whose top-left corner is at `origin`,
    supersampled SS times for smooth edges."""

    def __init__(self, origin, size):
        self.ox, self.oy = origin
        self.size = size
        self.image = Image.new("RGBA", (size[0] * SS, size[1] * SS), CLEAR)
        self.draw = ImageDraw.Draw(self.image)

    def p(self, x, y):
        return ((x - self.ox) * SS, (y - self.oy) * SS)

    def box(self, b):
        x0, y0 = self.p(b[0], b[1])
        x1, y1 = self.p(b[2], b[3])
        return (x0, y0, x1, y1)

    def poly(self, points, fill=None, outline=INK, width=1.2):
        pts = [self.p(x, y) for x, y in points]
        if fill is not None:
            self.draw.polygon(pts, fill=fill)
        if outline is not None and width > 0:
            self.draw.line(pts + [pts[0]], fill=outline, width=max(1, round(width * SS)), joint="curve")

    def rect(self, b, fill=None, outline=INK, width=1.2, radius=0):
        self.draw.rounded_rectangle(self.box(b), radius=radius * SS, fill=fill,
                                    outline=outline if width > 0 else None,
                                    width=max(1, round(width * SS)) if outline is not None else 0)

    def ellipse(self, b, fill=None, outline=INK, width=1.2):
        self.draw.ellipse(self.box(b), fill=fill, outline=outline if width > 0 else None,
                          width=max(1, round(width * SS)))

    def line(self, points, fill=INK, width=1.2):
        self.draw.line([self.p(x, y) for x, y in points], fill=fill, width=max(1, round(width * SS)),
                       joint="curve")

    def paste(self, picture, xy):
        big = picture.resize((picture.width * SS, picture.height * SS), Image.LANCZOS)
        self.image.alpha_composite(big, self.p(*xy))

    def text(self, xy, text, size, fill, bold=True, font_file=None, anchor="la"):
        fnt = ImageFont.truetype(font_file or SANS_BOLD, round(size * SS))
        self.draw.text(self.p(*xy), text, font=fnt, fill=fill, anchor=anchor)

    def result(self):
        return self.image.resize(self.size, Image.LANCZOS)

