"""The help dialog's ten pages: one topic a page, a title, a few short paragraphs and small
pictures that show what the words say. The dialog centres a page under its title and frames
it; the page is an opaque card so the frame shows it as one piece.

Text is set in the game's own DejaVu faces, the titles in its display face. In a paragraph,
*words between stars* are set in bold. The people and the robot are the game's own customers
and serving robot."""
import math
import re

from PIL import Image, ImageDraw, ImageFont

from art import CHROME, CHROME_DARK, INK, MUSTARD, RED, RED_DARK, TEAL, TEAL_DARK, WHITE, WOOD, Pen, emoji
from catalogue import Layout
from drawing import DISPLAY, SANS, SANS_BOLD
from pictures import board_bar
from pictures.customers import portrait
from pictures.machines_belt import robot_image
from pictures.robot import robot_picture
from pictures.styles import draw_in_style
from pictures.worldmap import draw_pip

NAMES = re.compile(r"IMAGE_HELP_.*")

SS = Pen.SCALE
TEXT = (60, 50, 48, 255)
PAPER = (255, 250, 236, 255)
_fonts = {}


def _font(size, bold, face=None):
    key = (size, bold, face)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(face or (SANS_BOLD if bold else SANS), round(size * SS))
    return _fonts[key]


class Page(Pen):
    """A help page drawn at SCALE times its size; coordinates are page pixels, strokes 1 px
    unless given, and its words set in the page's own faces."""
    WIDTH = 1.0

    def __init__(self, w, h):
        super().__init__((0, 0), (w, h), PAPER)
        self.w, self.h = w, h
        # Each run of words set on the page with the box its letters fill, in page pixels:
        # the fit check reads the words of the page this way, as the game cannot tell them.
        self.texts = []

    def arrow(self, a, b, fill=RED, width=2.2):
        self.line([a, b], fill=fill, width=width)
        ang = math.atan2(b[1] - a[1], b[0] - a[0])
        head = 6 + width
        left = (b[0] - head * math.cos(ang - 0.45), b[1] - head * math.sin(ang - 0.45))
        right = (b[0] - head * math.cos(ang + 0.45), b[1] - head * math.sin(ang + 0.45))
        self.poly([b, left, right], fill=fill, outline=None)

    def glyph(self, text, box):
        """An emoji glyph fitted into box (x, y, w, h)."""
        x, y, w, h = box
        img = emoji(text, round(w * SS), round(h * SS))
        self.image.alpha_composite(img, (round(x * SS), round(y * SS)))

    def drawn(self, draw, box):
        """A picture drawn by draw(w, h) at the page's fine scale, into box (x, y, w, h)."""
        x, y, w, h = box
        self.image.alpha_composite(draw(round(w * SS), round(h * SS)), (round(x * SS), round(y * SS)))

    def customer(self, kind, box, pose=("smile", "down", 0)):
        """A customer's head and shoulders, as the counter shows them."""
        self.drawn(lambda w, h: portrait(kind, w, h, pose), box)

    def picture(self, img, xy):
        big = img.resize((img.width * SS, img.height * SS), Image.LANCZOS)
        self.image.alpha_composite(big, (round(xy[0] * SS), round(xy[1] * SS)))

    def text(self, xy, text, size=12, bold=False, fill=TEXT, anchor="la", face=None):
        at, font = (xy[0] * SS, xy[1] * SS), _font(size, bold, face)
        self.draw.text(at, text, font=font, fill=fill, anchor=anchor)
        left, top, right, bottom = self.draw.textbbox(at, text, font=font, anchor=anchor)
        self.texts.append((text, (left / SS, top / SS, (right - left) / SS, (bottom - top) / SS)))

    def paragraphs(self, box, paras, size=12.0, gap=5, bullet=True):
        """Sets paragraphs word-wrapped into box (x, y, w, h), each with a bullet; *stars*
        mark bold words. Returns the y below the last line."""
        x0, y, w, _ = box
        line_h = size * 1.32
        for para in paras:
            # Words as (text, bold, glued): a word glued to the one before it (a bold word
            # followed by its comma) is never parted from it by a line break or a space.
            words = []
            bold = False
            spaced = True
            for chunk in re.split(r"(\*)", para):
                if chunk == "*":
                    bold = not bold
                    continue
                for k, word in enumerate(chunk.split(" ")):
                    if word:
                        words.append([word, bold, k == 0 and not spaced])
                if chunk:
                    spaced = chunk.endswith(" ")
            indent = 11 if bullet else 0
            if bullet:
                self.ellipse((x0 + 2, y + size * 0.42, x0 + 6, y + size * 0.42 + 4), fill=TEAL, width=0)
            x = x0 + indent
            space = _font(size, False).getlength(" ") / SS
            first = True
            for i, (word, is_bold, glued) in enumerate(words):
                width = _font(size, is_bold).getlength(word) / SS
                run = width
                for nxt, nxt_bold, nxt_glued in words[i + 1:]:
                    if not nxt_glued:
                        break
                    run += _font(size, nxt_bold).getlength(nxt) / SS
                if not first and not glued and x + space + run > x0 + w:
                    y += line_h
                    x = x0 + indent
                elif not first and not glued:
                    x += space
                self.text((x, y), word, size, is_bold)
                x += width
                first = False
            y += line_h + gap
        return y


def _frame(page, title, number):
    """The card: a title with a rule under it and the page's number badge."""
    w, h = page.w, page.h
    page.rect((0.5, 0.5, w - 0.5, h - 0.5), fill=None, outline=TEAL_DARK, width=1.5, radius=6)
    page.rect((12, 31, w - 12, 33), fill=RED, width=0)
    page.text((14, 7), title, 17, True, RED_DARK, face=DISPLAY)
    page.ellipse((w - 38, 6, w - 14, 30), fill=MUSTARD, outline=INK, width=1)
    page.text((w - 26, 18.5), str(number), 12 if number < 10 else 10, True, INK, anchor="mm")


def _mouse(page, x, y, button, scale=1.0):
    """A mouse seen from above with the left or right button pressed."""
    s = scale
    page.rect((x, y, x + 34 * s, y + 50 * s), fill=WHITE, outline=INK, width=1.2, radius=16 * s)
    page.line([(x + 17 * s, y), (x + 17 * s, y + 20 * s)], fill=INK, width=1)
    page.line([(x, y + 20 * s), (x + 34 * s, y + 20 * s)], fill=INK, width=1)
    if button == "left":
        page.poly([(x + 3 * s, y + 19 * s), (x + 3 * s, y + 11 * s), (x + 8 * s, y + 3 * s), (x + 16 * s, y + 1 * s),
                   (x + 16 * s, y + 19 * s)], fill=RED, outline=None)
    else:
        page.poly([(x + 31 * s, y + 19 * s), (x + 31 * s, y + 11 * s), (x + 26 * s, y + 3 * s), (x + 18 * s, y + 1 * s),
                   (x + 18 * s, y + 19 * s)], fill=RED, outline=None)
    page.line([(x + 17 * s, y), (x + 17 * s, y - 8 * s), (x + 24 * s, y - 14 * s)], fill=INK, width=1)


def _key(page, x, y, label, width=None):
    w = width or max(24, len(label) * 8 + 12)
    page.rect((x, y + 2, x + w, y + 24), fill=CHROME_DARK, outline=INK, width=1, radius=4)
    page.rect((x, y, x + w, y + 20), fill=WHITE, outline=INK, width=1, radius=4)
    page.text((x + w / 2.0, y + 10), label, 11, True, INK, anchor="mm")
    return w


def _stars(page, x, y, n, size=12, gap=13):
    for k in range(n):
        cx, cy, r = x + k * gap + size / 2.0, y + size / 2.0, size / 2.0
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r if i % 2 == 0 else r * 0.45
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        page.poly(pts, fill=MUSTARD, outline=(150, 90, 0, 255), width=0.8)


def _bubble(page, box, items):
    """A customer's order bubble holding the given emoji."""
    x0, y0, x1, y1 = box
    page.rect(box, fill=WHITE, outline=INK, width=1.2, radius=8)
    page.poly([(x0 + 12, y1 - 0.5), (x0 + 22, y1 - 0.5), (x0 + 8, y1 + 10)], fill=WHITE, outline=None)
    page.line([(x0 + 12, y1), (x0 + 8, y1 + 10), (x0 + 22, y1)], fill=INK, width=1.2)
    n = len(items)
    size = min((x1 - x0 - 8) / max(1, n), y1 - y0 - 8)
    for k, item in enumerate(items):
        page.glyph(item, (x0 + 4 + k * (x1 - x0 - 8) / n + ((x1 - x0 - 8) / n - size) / 2, y0 + 4, size, size))


def _plate(page, x, y, w=44, items=()):
    page.ellipse((x, y, x + w, y + w * 0.42), fill=WHITE, outline=INK, width=1)
    page.ellipse((x + w * 0.14, y + w * 0.06, x + w * 0.86, y + w * 0.36), fill=(240, 240, 235, 255), outline=None)
    for k, item in enumerate(items):
        page.glyph(item, (x + w * 0.1 + k * w * 0.38, y - w * 0.14, w * 0.42, w * 0.42))


_layout_rules = []


def game_picture(name, cel=0):
    """One cel of the game's own picture of that name, drawn by the generator function that
    draws it for the game, at the size the image layout table gives it."""
    import pictures  # the family dispatch imports this module
    from catalogue import layout_for, load_layout_rules
    if not _layout_rules:
        _layout_rules.extend(load_layout_rules())
    layout = layout_for(name, _layout_rules)
    img = pictures.draw_image(name, layout)
    if layout.cels > 1:
        w, h = layout.cel_width, layout.cel_height
        x, y = (0, cel * h) if layout.rows > 1 else (cel * w, 0)
        img = img.crop((x, y, x + w, y + h))
    return img


def _fit(page, img, box, align="bottom"):
    """A picture scaled to fit box (x, y, w, h), centred across and standing on its bottom (or
    centred both ways)."""
    x, y, w, h = box
    scale = min(w / img.width, h / img.height)
    sw, sh = max(1, round(img.width * scale * SS)), max(1, round(img.height * scale * SS))
    big = img.resize((sw, sh), Image.LANCZOS)
    left = round((x + w / 2.0) * SS - sw / 2.0)
    top = round((y + h) * SS - sh) if align == "bottom" else round((y + h / 2.0) * SS - sh / 2.0)
    page.image.alpha_composite(big, (left, top))


def _dish(page, parts, box):
    """The game's food pictures laid on one another, first at the bottom, as a dish shows them
    (a plate with its food, a sandwich's layers)."""
    x, y, w, h = box
    for name, dx, dy, scale in parts:
        pw, ph = w * scale, h * scale
        _fit(page, game_picture("IMAGE_FOOD_" + name), (x + dx + (w - pw) / 2, y + dy + (h - ph) / 2, pw, ph), "centre")


# ---------------------------------------------------------------------------------------------
# The pages


def _bar_panel():
    """The bar's left panel of a normal day, with $18 earned, 6 customers to come and a goal
    of $25, its texts where the game writes them."""
    panel = board_bar.draw_left("NORMAL", 140, 48)
    x, y, w, h = board_bar.PROGRESS
    fill = board_bar.draw_progress(w, h).crop((0, 0, round(w * 18 / 25), h))
    panel.alpha_composite(fill, (x, y))
    draw = ImageDraw.Draw(panel)
    bold = ImageFont.truetype(SANS_BOLD, 12)
    # The money sign sits whole in its well (0..16): its top would be cut at the panel's edge
    # from a higher baseline. "Goal" fits between the rim's face (x 8) and the trough (x 30).
    draw.text((21, 14), "$", font=ImageFont.truetype(SANS_BOLD, 11), fill=TEXT, anchor="ms")
    draw.text((75, 17), "18", font=bold, fill=TEXT, anchor="rs")
    draw.text((124, 17), "6", font=bold, fill=TEXT, anchor="rs")
    draw.text((29, 37), "Goal", font=ImageFont.truetype(SANS, 9), fill=TEXT, anchor="rs")
    draw.text((x + w / 2, 38), "$25", font=bold, fill=TEXT, anchor="ms")
    return panel


def page_welcome(p):
    _frame(p, "Your diner", 1)
    # A customer at the counter with an order, under the bar's left panel as the board shows
    # it, a little smaller.
    panel = _bar_panel()
    p.picture(panel.resize((round(panel.width * 0.7), round(panel.height * 0.7)), Image.LANCZOS), (18, 37))
    p.customer("BIZDUDE", (72, 116, 60, 72))
    _bubble(p, (96, 75, 188, 114), ["\U0001F373", "\U0001F953"])
    p.rect((18, 186, 196, 198), fill=RED, outline=INK, width=1)
    p.rect((18, 198, 196, 248), fill=WOOD, outline=INK, width=1)
    _stars(p, 66, 206, 5, 11, 13)
    p.paragraphs((214, 46, 292, 210), [
        "Customers come to your counter. The bubble over each one shows the *order*: serve all of it.",
        "Make it from the food on the *conveyor belt* and the machines of your kitchen.",
        "Every order pays its price and a *tip*. The bar at the top left shows your money, the "
        "*customers* still to serve (at the counter and still to come) and the day's *goal*: earn it "
        "before the last one has gone to win the level.",
        "A customer who waits too long *leaves* without paying."])


def page_take(p):
    _frame(p, "Take and put down", 2)
    _mouse(p, 26, 70, "left")
    p.text((43, 132), "click", 11, True, RED_DARK, anchor="mm")
    _dish(p, [("PlateEntreeSmall", 0, 0, 1.0), ("EggFried", -9, -5, 0.55), ("Bacon", 9, -3, 0.55)], (84, 72, 50, 36))
    p.arrow((134, 96), (172, 96))
    p.glyph("\U0001F446", (168, 84, 24, 24))
    _dish(p, [("PlateEntreeSmall", 0, 0, 1.0), ("EggFried", -9, -5, 0.55), ("Bacon", 9, -3, 0.55)], (84, 160, 50, 36))
    p.arrow((100, 160), (100, 138), fill=TEAL)
    p.text((110, 222), "click again to put it down", 10, False, TEXT, anchor="mm")
    # A shelf of mugs under its red button, as the counter shows one.
    button = game_picture("IMAGE_MACHINE_BUTTON_UP")
    _fit(p, button.crop(button.getchannel("A").getbbox()), (164, 120, 24, 20))
    p.text((160, 133), "refill", 10, True, RED_DARK, anchor="rm")
    for x in (144, 176):
        _fit(p, game_picture("IMAGE_FOOD_CoffeeMug"), (x, 144, 30, 28))
    p.rect((140, 172, 210, 176), fill=CHROME, outline=INK, width=1, radius=1)
    p.text((175, 188), "a shelf", 10, False, TEXT, anchor="mm")
    p.paragraphs((214, 40, 292, 216), [
        "*Click* a thing to take it: it follows your pointer. You hold *one thing at a time*.",
        "*Click again* where it should go: on a customer's *order bubble*, a machine, the *work table*, "
        "a free place on the *belt*, or the *trash can*.",
        "If that place cannot take it, nothing moves: the thing stays in your hand, and you can click "
        "another place. Changed your mind? Put it back where it came from. Anything nobody wants goes "
        "in the trash.",
        "Plates, cups and bowls wait on *shelves*; the belt brings only what they lack. A shelf's *red "
        "button* refills it: the shelf empties, and a moment later it is full."], size=11.2, gap=3)


def page_dishes(p):
    _frame(p, "Making dishes", 3)
    # A plate, an egg and bacon from the belt make a breakfast plate.
    _fit(p, game_picture("IMAGE_FOOD_PlateEntreeSmall"), (10, 46, 44, 32), "centre")
    p.text((56, 62), "+", 16, True, TEXT, anchor="mm")
    _fit(p, game_picture("IMAGE_FOOD_EggFried"), (62, 46, 40, 32), "centre")
    p.text((106, 62), "+", 16, True, TEXT, anchor="mm")
    _fit(p, game_picture("IMAGE_FOOD_Bacon"), (110, 46, 40, 32), "centre")
    p.text((156, 62), "=", 16, True, TEXT, anchor="mm")
    _dish(p, [("PlateEntreeSmall", 0, 0, 1.0), ("EggFried", -9, -5, 0.55), ("Bacon", 9, -3, 0.55)], (160, 44, 50, 36))
    # A sandwich built in layers from the bottom up: bun, chicken, top bun.
    layers = [("BottomBun", "1 bottom bun"), ("ChickenPatty", "2 chicken"), ("TopBun", "3 top bun")]
    for k, (name, label) in enumerate(layers):
        y = 164 - k * 34
        _fit(p, game_picture("IMAGE_FOOD_" + name), (14, y, 50, 30), "centre")
        p.text((68, y + 15), label, 10, True, TEXT, anchor="lm")
    p.arrow((128, 132), (150, 132), fill=TEAL)
    _dish(p, [("BottomBun", 0, 10, 1.0), ("ChickenPatty", 0, 2, 1.0), ("TopBun", 0, -10, 1.0)], (152, 110, 56, 40))
    # The work table.
    _fit(p, game_picture("IMAGE_CONVEYOR_WORKTABLE"), (24, 200, 90, 52))
    p.text((122, 232), "work table", 10, True, TEXT, anchor="lm")
    p.paragraphs((214, 46, 292, 210), [
        "Put one thing *on* another to join them: a plate onto the eggs on the belt, or the bacon "
        "onto the plate. The dish comes to your hand.",
        "Sandwiches are built from the bottom up: the *bottom bun*, what goes inside, the *top bun* "
        "last. Each new dish you pick says how it is built.",
        "The *work table* holds one thing. Put a second on it: the two are joined and come back to "
        "your hand, or, if they do not join, change places.",
        "A dish must hold *exactly* what was ordered. A plate never takes a second plate or two "
        "bacon."], size=11.4, gap=4)


def page_serve(p):
    _frame(p, "Serving fast", 4)
    _mouse(p, 22, 52, "right")
    p.text((39, 114), "right click", 10, True, RED_DARK, anchor="mm")
    _fit(p, game_picture("IMAGE_FOOD_LargeCola"), (76, 52, 30, 40), "centre")
    p.arrow((110, 75), (140, 75))
    p.customer("SPORTSFAN", (142, 48, 52, 52))
    w = _key(p, 20, 134, "Space", 64)
    p.text((20 + w + 8, 144), "= right click", 11, True, TEXT, anchor="lm")
    _key(p, 20, 172, "P", 26)
    p.text((54, 182), "pause", 11, True, TEXT, anchor="lm")
    p.text((20, 214), "Serve by hand:", 10, True, TEXT)
    p.text((20, 228), "click the order bubble", 10, False, TEXT)
    p.text((20, 240), "while you hold the dish.", 10, False, TEXT)
    p.paragraphs((214, 46, 292, 210), [
        "Holding a dish? *Right-click* and it goes to the customer who ordered it.",
        "Right-click a finished thing on the belt or in a machine: it goes straight to the customer "
        "who has waited longest for it, or to the one machine that takes it.",
        "The *space bar* does the same as a right click where your pointer is.",
        "Press *P* to pause; click the kitchen to go on."])


def page_patience(p):
    _frame(p, "Patience and tips", 5)
    rows = [(5, "50%"), (4, "35%"), (3, "20%"), (2, "10%"), (1, "no tip")]
    for k, (n, tip) in enumerate(rows):
        y = 46 + k * 24
        _stars(p, 20, y, n, 14, 16)
        p.text((110, y + 7), tip, 12, True, TEXT, anchor="lm")
    p.customer("HIPPY", (158, 36, 38, 38), ("joy", "down", 0))
    p.customer("HIPPY", (158, 136, 38, 38), ("angry", "down", 0))
    p.customer("BIZCHICK", (14, 172, 50, 50), ("cross", "crossed", 0))
    p.arrow((64, 200), (96, 200), fill=RED_DARK)
    p.text((104, 200), "leaves, unpaid", 11, True, RED_DARK, anchor="lm")
    p.paragraphs((214, 46, 292, 210), [
        "The *stars* under a customer show how patient they still are. They fall while the customer "
        "waits.",
        "When the order is complete, the stars left decide the tip: five stars pay *half the price* "
        "again, and hearts fly.",
        "Every part of the order you hand over makes the wait a little shorter.",
        "With no stars left the customer *leaves* angry and pays nothing. Serve the ones who have "
        "waited longest first."], size=11.6)


def cooking_robot(w, h):
    """The kitchen's cooking robot as the belt corner shows it: its head and body."""
    body = robot_image().crop((0, 0, 130, 138))
    scale = min(w / body.width, h / body.height)
    body = body.resize((round(body.width * scale), round(body.height * scale)), Image.LANCZOS)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    img.alpha_composite(body, ((w - body.width) // 2, h - body.height))
    return img


def page_robot(p):
    _frame(p, "Tip meter and serving robot", 6)
    # The meter filling with coins, the robot rising out of it.
    p.rect((30, 80, 70, 240), fill=WHITE, outline=INK, width=1.2, radius=8)
    p.rect((34, 150, 66, 236), fill=(90, 200, 110, 255), outline=None, radius=6)
    for y in (170, 195, 220):
        p.glyph("\U0001FA99", (40, y - 10, 20, 20))
    p.drawn(robot_picture, (26, 34, 48, 56))
    p.arrow((80, 60), (138, 100))
    p.customer("COWGIRL", (130, 88, 58, 58))
    p.text((96, 170), "click the robot,", 10, True, TEXT)
    p.text((96, 184), "then a customer", 10, True, TEXT)
    p.paragraphs((214, 46, 292, 210), [
        "Once your diner has a *Tip Meter*, every tip fills it. It slowly drains while it is not full.",
        "When it is full the *serving robot* rises out of it. Click the robot, then click a "
        "customer: it brings everything of the order that is ready in the kitchen.",
        "Serve the rest yourself. With the *Big Tip Meter* the robot can serve everybody waiting at "
        "the press of its button."], size=11.6)


def page_machines(p):
    _frame(p, "The kitchen's machines", 7)
    # The machines as the kitchen shows them: each picture is one of the game's own.
    cells = [(("IMAGE_COLA_MACHINE",), "drinks"), (("IMAGE_FRENCHFRY_MACHINE",), "fryer"), (("IMAGE_OVEN",), "oven"),
             (("IMAGE_TOASTER",), "toaster"), (("IMAGE_BOILINGPOT",), "pot"), (("IMAGE_RECYCLER_RIGHT",), "trash")]
    for k, (names, label) in enumerate(cells):
        x, y = 16 + (k % 3) * 64, 40 + (k // 3) * 72
        p.rect((x, y, x + 58, y + 66), fill=WHITE, outline=TEAL_DARK, width=1, radius=6)
        for name in names:
            _fit(p, game_picture(name), (x + 6, y + 4, 46, 46))
        p.text((x + 29, y + 58), label, 10, True, TEXT, anchor="mm")
    p.drawn(cooking_robot, (10, 188, 46, 46))
    p.rect((58, 222, 200, 234), fill=(90, 90, 100, 255), outline=INK, width=1, radius=5)
    for x in range(62, 198, 10):
        p.line([(x, 224), (x + 4, 232)], fill=(150, 150, 160, 255), width=1)
    _fit(p, game_picture("IMAGE_FOOD_EggFried"), (84, 204, 30, 20))
    _fit(p, game_picture("IMAGE_FOOD_Bacon"), (130, 204, 30, 20))
    p.paragraphs((214, 40, 296, 216), [
        "The *cooking robot* puts what your customers need on the *belt*. A *full belt* stops it: "
        "nothing new comes until you take something off or throw it away.",
        "A machine holds *one* cup or box at a time and fills it while you do other things. Put the "
        "next one in and the finished one comes to your hand.",
        "Raw meat goes in the *oven*; it keeps there as long as you like. The *toaster* takes two "
        "slices, the *pot* boils pasta and vegetables.",
        "The *trash can* takes what nobody needs, but the cooking robot hates waste."], size=11.0, gap=3)


def page_powerups(p):
    _frame(p, "Power-ups", 8)
    rows = [("COOKIE", "Cookie Treat", "treats for the tray: hand them to impatient customers"),
            ("ALLHAPPY", "Happy Crowd", "nobody loses patience for a while"),
            ("MONEY", "Money Bag", "extra money at once"),
            ("SPEED", "Speed Boost", "every machine works faster for a while"),
            ("CLOSESLOT", "Closed Seat", "one counter seat closes, fewer customers at once"),
            ("HAPPYGAS", "Happy Gas", "the customer you serve is fully patient again")]
    for k, (key, name, what) in enumerate(rows):
        y = 42 + k * 26
        # The badge that rides on a belt item, as the game draws it.
        _fit(p, game_picture("IMAGE_POWERUP_" + key), (16, y, 22, 22))
        p.text((44, y + 2), name, 11.5, True, TEXT)
        p.text((140, y + 4), what, 10.5, False, TEXT)
    p.paragraphs((16, 204, 490, 60), [
        "Now and then an item on the belt carries a power-up: its badge rides with it. Serve that "
        "item to a customer and the power-up starts. You win new power-ups by picking them before a level."],
        size=11.3, bullet=False)


def page_map(p):
    _frame(p, "The map and the modes", 9)
    pips = [("IMAGE_MAP_PIP", "played"), ("IMAGE_MAP_PIP_EXPERT", "expert"),
            ("IMAGE_MAP_PIP_PERFECT", "five stars")]
    for k, (name, label) in enumerate(pips):
        img = draw_pip(name, Layout(24, 24, 3, 1, "pip")).crop((0, 48, 24, 72))
        y = 48 + k * 28
        p.picture(img, (18, y))
        p.text((48, y + 12), label, 11, True, TEXT, anchor="lm")
    p.glyph("\u23F1", (18, 136, 26, 26))
    p.text((50, 149), "Challenge", 12, True, RED_DARK, anchor="lm")
    p.glyph("\U0001F334", (18, 170, 26, 26))
    p.text((50, 183), "Relax", 12, True, TEAL_DARK, anchor="lm")
    p.glyph("\U0001F5FA", (18, 206, 26, 26))
    p.text((50, 219), "Adventure", 12, True, TEXT, anchor="lm")
    p.paragraphs((160, 44, 346, 212), [
        "*Adventure*: pick a reached level by its dot on the map and press *Play*. Before a level you "
        "choose one new thing for the menu from those offered. Win a level to open the next; a diner "
        "you reach tells the next part of the story (click it to see it again).",
        "A dot turns teal when you served the level as an *expert* (four stars or more, nobody lost), "
        "gold when every customer gave five stars.",
        "*Challenge*: every round is faster; one lost customer ends the run. Score for medals.",
        "*Relax*: rounds of 20 customers who never leave. Challenge and Relax open once the first "
        "diner's story is done."], size=11.1, gap=3)


def page_trophies(p):
    _frame(p, "Stars and trophies", 10)
    p.glyph("\U0001F3C6", (24, 44, 70, 70))
    p.glyph("\U0001F947", (104, 52, 30, 30))
    p.glyph("\U0001F948", (136, 60, 26, 26))
    p.glyph("\U0001F949", (164, 66, 24, 24))
    _stars(p, 22, 128, 4, 14, 16)
    p.text((92, 135), "service", 10.5, True, TEXT, anchor="lm")
    p.glyph("\U0001F396", (22, 150, 22, 22))
    p.text((50, 161), "expert: 4 stars, nobody lost", 10.5, False, TEXT, anchor="lm")
    p.glyph("\U0001F31F", (22, 176, 22, 22))
    p.text((50, 187), "perfect: five stars from all", 10.5, False, TEXT, anchor="lm")
    p.glyph("\U0001F4D6", (22, 206, 34, 34))
    p.text((62, 223), "recipe book", 10.5, True, TEXT, anchor="lm")
    p.paragraphs((214, 46, 292, 210), [
        "After each day the results add up your money and tips and rate your *service* in stars. "
        "Great service wins a badge with bonus money.",
        "*Trophies* are won for customers served, perfect service, expert goals, money earned and "
        "more. See them, your story and your statistics in the *Hall of Fame*.",
        "The *recipe book* in the options shows how each dish with a recipe is made; the ones you "
        "have picked are ticked in its index."], size=11.4)


PAGES = [page_welcome, page_take, page_dishes, page_serve, page_patience, page_robot, page_machines,
         page_powerups, page_map, page_trophies]


def draw_help_page(name, layout):
    number = int(name[len("IMAGE_HELP_PAGE"):])
    page = Page(layout.width, layout.height)
    PAGES[(number - 1) % len(PAGES)](page)
    return page.result()


STYLES = {"help_page": draw_help_page}


def draw(name, layout):
    return draw_in_style(name, layout, STYLES)
