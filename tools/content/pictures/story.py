"""The story's panels, the pictures under images/story/ that the story screen shows.

Where the story screen draws over a picture decides what the picture leaves free: captions are
written at its top or bottom (each panel lays a dark band under the captions the story gives it,
story_captions), the speech bubbles stand where the story file puts them with their pointers aimed
at a speaker drawn there, and the office's wall clock has no hands (the screen turns its own about
STORY_CLOCK_CENTRE of the picture). The credits show crops of some panels (the rectangles in the
string table), which each panel fills with something."""
import json
import os

from PIL import Image

from art import CHROME, CHROME_DARK, INK, MUSTARD, RED, TEAL, WOOD, Canvas, vertical_gradient
from pictures.board_room import diner_name
from pictures.story_captions import caption_bands, story_captions
from pictures.story_kit import (H, HELLO, W, clouds, counter, customer, diner_front, hedge, layer, put, railing, robot,
                                sign_text, sky, wall_clock, window_faces, window_wall)

STORY_CLOCK_CENTRE = (324, 43)


# ---- the panels

def panel_diner_morning():
    c = Canvas(W, H, (250, 236, 205, 255))
    # The sunrise through the windows: sky, a low sun at the left, the town's roofs.
    c.image.paste(vertical_gradient(W * 4, 110 * 4, (255, 170, 120, 255), (255, 236, 190, 255)), (0, 40 * 4))
    c.ellipse((55, 62, 125, 132), fill=(255, 220, 110, 255))
    for x, h in ((10, 20), (60, 30), (120, 16), (165, 26), (215, 34), (270, 18), (320, 28), (380, 22), (430, 32)):
        c.rectangle((x, 150 - h, x + 44, 150), fill=(205, 140, 130, 255))
    c.rectangle((0, 0, W, 35), fill=(250, 236, 205, 255))
    c.rectangle((0, 155, W, 205), fill=(250, 236, 205, 255))
    for x0, x1 in ((0, 5), (155, 165), (310, 320), (465, W)):
        c.rectangle((x0, 35, x1, 155), fill=(250, 236, 205, 255))
    for x in (5, 160, 315):
        c.rectangle((x, 35, x + 155, 155), outline=CHROME, width=5)
        c.rectangle((x - 1, 34, x + 156, 156), outline=INK, width=1.5)
        c.line([(x + 77, 35), (x + 77, 155)], fill=CHROME, width=3)
    c.rectangle((0, 160, W, 170), fill=TEAL, outline=INK, width=1)
    counter(c, 205)
    img = c.result()
    # The serving robot flying in front of the windows, clear of both bubbles: the first
    # one speaks for it from its right, the second stands under it.
    robot(img, 198, 64, 26, look=0.4)
    put(img, "\u2615", 330, 206, 34)
    put(img, "\u2615", 365, 206, 26)
    put(img, "\U0001F95E", 420, 207, 30)
    put(img, "\U0001F373", 290, 207, 24)
    # The first customers in front of the counter, as the kitchen sees them; the one in a
    # hurry speaks from under the bubble.
    customer(img, "COWGIRL", 58, 176, 150, pose=("smile", "hips", 0))
    customer(img, "BIZDUDE", 128, 166, 160, pose=("talk", "finger", 0))
    return img


def panel_diner_street(stage):
    img = Image.new("RGBA", (W, H))
    sky(img, (120, 190, 240), (215, 240, 255))
    c = Canvas(W, H)
    clouds(c, [(70, 70, 22), (210, 45, 16), (400, 80, 20)])
    # Street: pavement, road.
    c.rectangle((0, 250, W, 275), fill=(205, 200, 190, 255), outline=INK, width=1)
    c.rectangle((0, 275, W, H), fill=(70, 70, 80, 255))
    for x in range(10, W, 60):
        c.rectangle((x, 294, x + 30, 298), fill=(240, 230, 200, 255))
    # The diner on the right, its sign below the bubble that asks for a table.
    sign, windows = diner_front(c, 190, 160, 270, 92)
    c.ellipse((20, 140, 90, 215), fill=(80, 160, 80, 255), outline=INK, width=1.5)
    c.rectangle((50, 205, 60, 252), fill=WOOD, outline=INK, width=1)
    img.alpha_composite(c.result())
    sign_text(img, sign, diner_name(stage))
    window_faces(img, windows, ["ROBOT", "OLDCHAP", "SCHOOLGIRLS", "COWBOY", "BIZCHICK"])
    # Regulars bringing their friends along the pavement, behind the planters.
    for kind, x, pose in (("HIPPY", 30, ("smile", "wave", 0)), ("SURFER", 78, ("grin", "down", 0)),
                          ("SPORTSCHICK", 124, ("smile", "down", 0)), ("SKATER", 168, ("smile", "down", 0))):
        customer(img, kind, x, 194, 104, pose=pose, cut=256)
    front = layer()
    hedge(front, -4, 260, 232, 266)
    img.alpha_composite(front.result())
    # The one asking for the big table, close by at the right.
    customer(img, "SPORTSFAN", 450, 112, 196, pose=("talk", "finger", 0), flip=True)
    return img


def panel_diner_lunch():
    c = Canvas(W, H, (255, 244, 220, 255))
    for x in range(0, W, 24):
        c.rectangle((x, 120, x + 12, 190), fill=(245, 225, 190, 255))
    c.rectangle((0, 110, W, 120), fill=RED, outline=INK, width=1)
    window_wall(c, 44, 100, (150, 205, 245, 255), frames=(20, 175), width=130)
    wall_clock(c, 400, 70, 30, with_hands=(12, 0))
    # A menu board with pictures of the dishes.
    c.rectangle((330, 122, 460, 190), fill=(45, 45, 50, 255), outline=CHROME_DARK, width=3, radius=4)
    counter(c, 200, colour=TEAL)
    img = c.result()
    for k, glyph in enumerate(["\U0001F354", "\U0001F35F", "\U0001F964"]):
        put(img, glyph, 355 + k * 42, 182, 30)
    put(img, "\U0001F354", 60, 202, 28)
    put(img, "\U0001F35F", 110, 202, 28)
    put(img, "\U0001F964", 160, 202, 26)
    put(img, "\U0001F355", 210, 203, 26)
    # The lunch crowd along the counter, two of them talking under the bubble.
    crowd = [("BIZCHICK", 36, ("smile", "down", 0)), ("PUNK", 98, ("neutral", "down", 0)),
             ("RED", 160, ("smile", "hips", 0)), ("CLOWN", 218, ("grin", "down", 0)),
             ("SKATER", 282, ("talk", "finger", 0)), ("COWBOY", 360, ("grin", "clap", 0)),
             ("NINJA", 436, ("neutral", "down", 0))]
    for kind, x, pose in crowd:
        customer(img, kind, x, 228 if x in (282, 360) else 236, 116, pose=pose)
    return img


def panel_diner_harbour(stage):
    img = Image.new("RGBA", (W, H))
    sky(img, (250, 140, 110), (255, 215, 150))
    c = Canvas(W, H)
    c.ellipse((330, 150, 410, 230), fill=(255, 230, 120, 255))
    c.rectangle((0, 190, W, H), fill=(40, 110, 150, 255))
    for y in range(198, H, 12):
        for x in range((y * 7) % 40, W, 40):
            c.line([(x, y), (x + 18, y)], fill=(120, 180, 210, 255), width=1.2)
    # The pier and the diner on it.
    c.rectangle((0, 232, 250, 246), fill=WOOD, outline=INK, width=1.5)
    for x in range(10, 250, 30):
        c.rectangle((x, 246, x + 7, H), fill=(120, 75, 40, 255), outline=INK, width=1)
    sign, windows = diner_front(c, 10, 130, 210, 102)
    c.line([(236, 150), (236, 232)], fill=CHROME_DARK, width=3)
    c.ellipse((229, 140, 243, 154), fill=(255, 240, 170, 255), outline=INK, width=1)
    img.alpha_composite(c.result())
    sign_text(img, sign, diner_name(stage))
    window_faces(img, windows, ["OLDCHAP", "BIZDUDE", "HIPPY", "SUMO", "MIMIC"])
    put(img, "\u26F5", 300, 222, 58)
    put(img, "\u26F5", 430, 210, 38)
    put(img, "\U0001F6E5", 360, 262, 40)
    put(img, "\U0001F54A", 300, 90, 20)
    put(img, "\U0001F54A", 340, 70, 16)
    # A surfer at the pier's rail, back from the sea.
    customer(img, "SURFER", 178, 128, 112, pose=("grin", "wave", 0), cut=228)
    front = layer()
    railing(front, 140, 250, 206, 232)
    img.alpha_composite(front.result())
    return img


def panel_office():
    c = Canvas(W, H, (205, 215, 225, 255))
    for x in range(0, W, 32):
        c.line([(x, 0), (x, 220)], fill=(190, 200, 212, 255), width=1)
    c.rectangle((0, 220, W, H), fill=(150, 120, 95, 255))
    for y in range(232, H, 16):
        c.line([(0, y), (W, y)], fill=(130, 100, 80, 255), width=1)
    wall_clock(c, STORY_CLOCK_CENTRE[0], STORY_CLOCK_CENTRE[1], 30)
    # The robot's blueprint pinned at the left, a desk with the new menus.
    c.rectangle((30, 60, 140, 140), fill=(60, 110, 190, 255), outline=INK, width=1.5)
    for k in range(4):
        c.line([(40, 75 + k * 16), (130, 75 + k * 16)], fill=(170, 200, 240, 255), width=0.8)
    blue = (220, 235, 255, 255)
    c.ellipse((66, 78, 104, 116), outline=blue, width=1.5)
    c.rectangle((70, 88, 100, 100), outline=blue, width=1.2, radius=4)
    c.line([(85, 78), (87, 72)], fill=blue, width=1.2)
    c.line([(66, 122), (104, 122)], fill=blue, width=0.8)
    c.rectangle((390, 80, 460, 190), fill=(240, 235, 225, 255), outline=INK, width=1.5, radius=2)
    for k in range(6):
        c.line([(398, 96 + k * 14), (452, 96 + k * 14)], fill=(170, 160, 150, 255), width=1.5)
    c.rectangle((12, 205, 190, 220), fill=WOOD, outline=INK, width=1.5)
    c.rectangle((24, 220, 34, 300), fill=(120, 75, 40, 255), outline=INK, width=1)
    c.rectangle((168, 220, 178, 300), fill=(120, 75, 40, 255), outline=INK, width=1)
    # The robot on its polishing stand.
    c.ellipse((220, 270, 370, 300), fill=CHROME_DARK, outline=INK, width=1.5)
    c.rectangle((235, 262, 355, 282), fill=CHROME, outline=INK, width=1.5, radius=4)
    img = c.result()
    robot(img, 295, 184, 62, face="happy")
    put(img, "\U0001F4CB", 70, 206, 30)
    put(img, "\u2615", 140, 206, 24)
    put(img, "\u2728", 372, 150, 28)
    put(img, "\u2728", 228, 206, 20)
    put(img, "\U0001F9F9", 410, 300, 60)
    return img


def panel_diner_town(stage):
    img = Image.new("RGBA", (W, H))
    sky(img, (130, 195, 240), (225, 240, 250))
    c = Canvas(W, H)
    clouds(c, [(380, 40, 18), (90, 60, 14)])
    # A row of shops, the diner with the critic's window in the middle.
    for x, w, h, col in ((0, 90, 150, (230, 170, 120, 255)), (300, 80, 170, (150, 190, 170, 255)),
                         (385, 90, 140, (210, 150, 170, 255))):
        c.rectangle((x, 230 - h, x + w, 230), fill=col, outline=INK, width=1.5)
        for wy in range(int(240 - h), 200, 34):
            for wx in range(x + 12, x + w - 20, 30):
                c.rectangle((wx, wy, wx + 16, wy + 20), fill=(200, 225, 240, 255), outline=INK, width=1)
    sign, windows = diner_front(c, 95, 128, 200, 102)
    c.rectangle((0, 230, W, 250), fill=(205, 200, 190, 255), outline=INK, width=1)
    c.rectangle((0, 250, W, H), fill=(75, 75, 85, 255))
    for x in range(0, W, 60):
        c.rectangle((x, 282, x + 30, 286), fill=(240, 230, 200, 255))
    for x in (20, 455):
        c.rectangle((x - 2, 150, x + 2, 232), fill=INK)
        c.ellipse((x - 8, 140, x + 8, 154), fill=MUSTARD, outline=INK, width=1)
    img.alpha_composite(c.result())
    sign_text(img, sign, diner_name(stage))
    # The critic (the gentleman with the monocle) at the first window.
    window_faces(img, windows, ["OLDCHAP", "COWGIRL", "BIZDUDE", "SCHOOLGIRLS", "RED"])
    put(img, "\U0001F333", 250, 240, 60)
    # Passers-by behind the planters; the robot rolls down the street.
    for kind, x, pose in (("PUNK", 36, ("neutral", "down", 0)), ("MOMANDKID", 412, ("smile", "down", 0))):
        customer(img, kind, x, 172, 92, pose=pose, cut=230)
    front = layer()
    hedge(front, -4, 80, 206, 236)
    hedge(front, 372, W + 4, 206, 236)
    img.alpha_composite(front.result())
    robot(img, 330, 248, 24, look=0.5)
    return img


def panel_diner_queue(stage):
    img = Image.new("RGBA", (W, H))
    sky(img, (110, 180, 240), (210, 235, 250))
    c = Canvas(W, H)
    clouds(c, [(150, 40, 16)])
    sign, windows = diner_front(c, 300, 95, 170, 95)
    c.rectangle((0, 190, W, 210), fill=(205, 200, 190, 255), outline=INK, width=1)
    c.rectangle((0, 210, W, 235), fill=(75, 75, 85, 255))
    c.rectangle((0, 235, W, H), fill=(215, 210, 200, 255), outline=INK, width=1)
    for x in range(0, W, 40):
        c.line([(x, 235), (x - 20, H)], fill=(190, 185, 175, 255), width=1)
    img.alpha_composite(c.result())
    sign_text(img, sign, diner_name(stage))
    window_faces(img, windows, ["BIZCHICK", "ALIEN", "HIPPY", "CLOWN", "ROBOT"])
    # The queue from the door along the street, behind the planters, and round the corner in
    # front of them.
    back = ["BIZDUDE", "COWGIRL", "SUMO", "SKATER", "RED", "SPORTSFAN", "MIMIC", "SURFER", "BIZCHICK", "OLDCHAP",
            "HIPPY", "NINJA"]
    for k, x in enumerate(range(378, 10, -34)):
        kind = back[k % len(back)]
        customer(img, kind, x, 136 + (k % 2) * 3, 70, pose=("look_left", "down", 0) if k % 3 else HELLO, cut=196)
    front = layer()
    hedge(front, -4, W - 170, 176, 200)
    img.alpha_composite(front.result())
    for kind, x in (("SCHOOLGIRLS", 40), ("COWBOY", 120), ("CLOWN", 236), ("DOGBAG", 320)):
        customer(img, kind, x, 236 if kind != "CLOWN" else 230, 120,
                 pose=("talk", "finger", 0) if kind == "CLOWN" else ("smile", "down", 0))
    return img


def panel_diner_night(stage, visit=None):
    """The last diner at night. The visitors' arrival is told over two panels: visit "light"
    shows a light in the sky that the late customer looks up at, visit "landing" the saucer
    coming down behind the diner with its beam on the roof; without a visit the night is calm."""
    img = Image.new("RGBA", (W, H))
    sky(img, (15, 15, 50), (60, 40, 100))
    c = Canvas(W, H)
    for k in range(40):
        x, y = (k * 97) % W, 50 + (k * 53) % 120
        r = 0.8 + (k % 3) * 0.5
        c.ellipse((x - r, y - r, x + r, y + r), fill=(255, 255, 230, 255))
    c.ellipse((395, 55, 445, 105), fill=(250, 245, 210, 255))
    c.ellipse((408, 50, 456, 98), fill=(25, 20, 60, 255))
    if visit == "light":
        # A glow that is no star, under the caption's box: rings of pale green round a white
        # core.
        for r, alpha in ((30, 40), (21, 70), (13, 120)):
            c.ellipse((70 - r, 92 - r * 0.6, 70 + r, 92 + r * 0.6), fill=(200, 255, 220, alpha))
        c.ellipse((58, 85, 82, 99), fill=(240, 255, 240, 255))
    elif visit == "landing":
        # The saucer low over the roof, under the caption's box, its beam reaching down behind
        # the diner (the diner, drawn next, hides where it touches down).
        c.polygon([(226, 84), (294, 84), (380, 190), (140, 190)], fill=(200, 255, 220, 120))
        c.ellipse((200, 60, 320, 92), fill=CHROME, outline=INK, width=2)
        c.ellipse((230, 48, 290, 76), fill=(150, 230, 200, 255), outline=INK, width=1.5)
        for k, x in enumerate(range(214, 320, 18)):
            c.ellipse((x - 4, 74, x + 4, 82), fill=[(255, 90, 90, 255), (255, 220, 90, 255)][k % 2], outline=INK,
                      width=0.8)
    sign, windows = diner_front(c, 70, 150, 330, 110, night=True)
    c.rectangle((0, 262, W, H), fill=(45, 45, 60, 255))
    for x in range(0, W, 60):
        c.rectangle((x, 292, x + 30, 296), fill=(200, 190, 150, 255))
    c.polygon([(290, 262), (340, 262), (380, H), (270, H)], fill=(110, 95, 60, 150))
    img.alpha_composite(c.result())
    sign_text(img, sign, diner_name(stage), colour=(255, 240, 250, 255), outline=(200, 30, 90, 255),
              glow=(255, 60, 150, 255))
    window_faces(img, windows, ["OLDCHAP", "COWGIRL", "SUMO", "ROBOT", "ANNOYING"])
    # A late customer on the way home, who sees the visit coming.
    face = "smile" if visit is None else "surprised"
    customer(img, "SPORTSCHICK", 425, 214, 130, pose=(face, "half", 0), flip=True)
    return img


def panel_night_feast():
    """Inside the last diner at night: the last customer at the counter, every dish of the menu
    lined up before him, and the robot bringing more."""
    c = Canvas(W, H, (245, 232, 200, 255))
    # The night through the windows, dark blue with a few stars.
    for x in (5, 160, 315):
        c.rectangle((x, 35, x + 155, 155), fill=(25, 25, 70, 255))
        for k in range(5):
            sx, sy = x + 15 + (k * 37) % 130, 45 + (k * 23) % 90
            c.ellipse((sx - 1.2, sy - 1.2, sx + 1.2, sy + 1.2), fill=(255, 255, 230, 255))
        c.rectangle((x, 35, x + 155, 155), outline=CHROME, width=5)
        c.rectangle((x - 1, 34, x + 156, 156), outline=INK, width=1.5)
        c.line([(x + 77, 35), (x + 77, 155)], fill=CHROME, width=3)
    c.rectangle((0, 160, W, 170), fill=TEAL, outline=INK, width=1)
    counter(c, 205)
    img = c.result()
    # The customer in front of the counter, as the kitchen sees him, every dish along it.
    customer(img, "BIZDUDE", 405, 150, 170, pose=("talk", "finger", 0))
    for k, dish in enumerate(("\U0001F354", "\U0001F35F", "\U0001F355", "\U0001F32D", "\U0001F96A", "\U0001F957",
                              "\U0001F35D", "\U0001F372", "\U0001F95E", "\U0001F370", "\U0001F368")):
        put(img, dish, 30 + k * 31, 200 - (k % 2) * 6, 26)
    robot(img, 250, 110, 24, look=0.6)
    put(img, "\U0001F366", 282, 112, 24)
    return img


# Each panel that shows a diner's front, with the stage of the diner whose sign it carries:
# the diner the chapter leads to (the last diner for the closing scene).
SIGNS = {"diner_harbour.png": 2, "diner_street.png": 3, "diner_town.png": 5, "diner_critic.png": 6,
         "diner_queue.png": 7, "diner_night.png": 8, "diner_night_light.png": 8, "diner_landing.png": 8}
PANELS = {"diner_morning.png": panel_diner_morning, "diner_street.png": lambda: panel_diner_street(3),
          "diner_lunch.png": panel_diner_lunch, "diner_harbour.png": lambda: panel_diner_harbour(2),
          "frittobot_office.png": panel_office, "diner_town.png": lambda: panel_diner_town(5),
          "diner_critic.png": lambda: panel_diner_town(6), "diner_queue.png": lambda: panel_diner_queue(7),
          "diner_night.png": lambda: panel_diner_night(8), "night_feast.png": panel_night_feast,
          "diner_night_light.png": lambda: panel_diner_night(8, "light"),
          "diner_landing.png": lambda: panel_diner_night(8, "landing")}
STORY_PICTURES = list(PANELS)


def story_picture(name, captions=None):
    """A panel with the bands under the captions the story writes over it."""
    if captions is None:
        captions = story_captions()
    return caption_bands(PANELS[name](), captions.get(name, []))


def write_story_pictures(out_dir, names=STORY_PICTURES):
    """Writes the panels, and beside them signs.json: the name each diner front's sign reads,
    by picture, which the checks read instead of the pictures' pixels."""
    folder = os.path.join(out_dir, "images", "story")
    os.makedirs(folder, exist_ok=True)
    captions = story_captions()
    for name in names:
        story_picture(name, captions).convert("RGB").save(os.path.join(folder, name), optimize=False)
    signs = {name: diner_name(stage) for name, stage in sorted(SIGNS.items()) if name in names}
    with open(os.path.join(folder, "signs.json"), "w", encoding="utf-8") as f:
        json.dump(signs, f, indent=1, sort_keys=True)
        f.write("\n")
