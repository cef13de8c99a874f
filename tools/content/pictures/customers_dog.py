"""The dog in its owner's bag: its own strip of cels, one pose each."""
from art import INK, RED, emoji
from pictures.customers_body import dark


# The dog's cels, as its animations show them: cel 1 barks (its anger and its greeting), cel 2
# sits calm, cels 3-10 look about, cels 11-15 wag and beam (its joy, also at the end of its idle).
DOG_POSES = ["bark", "calm", "look_left", "look_left", "calm", "look_right", "look_right", "tongue", "calm",
             "blink", "happy", "wag", "happy", "wag", "happy"]


def draw_dog(c, pose, w, h, heads_only=False):
    """The dog peeking out of its owner's bag, the bag's top near the cel's top; heads_only
    draws its head and face (ears, muzzle, eyes, mouth) and nothing else."""
    bag = (170, 60, 120, 255)
    fur = (235, 200, 150, 255)
    ink = INK
    # The dog keeps to the bag's left, clear of the thought bubble the game draws at its
    # owner's right.
    cx, top = 26, 4 if pose not in ("happy", "wag") else 2
    if not heads_only:
        c.rectangle((3, 30, 52, h + 10), fill=bag, outline=ink, width=2, radius=8)
    # Head: ears, face and muzzle.
    tilt = {"look_left": -3, "look_right": 3}.get(pose, 0)
    for sx in (-1, 1):
        ex = cx + sx * 15 + tilt
        c.ellipse((ex - 7, top + 6 + (0 if pose != "wag" else -2), ex + 7, top + 30), fill=(150, 100, 60, 255),
                  outline=ink, width=1.5)
    c.ellipse((cx - 15 + tilt, top + 2, cx + 15 + tilt, top + 32), fill=fur, outline=ink, width=2)
    c.ellipse((cx - 9 + tilt, top + 16, cx + 9 + tilt, top + 30), fill=(250, 235, 210, 255), outline=ink, width=1.2)
    c.ellipse((cx - 3.5 + tilt, top + 16, cx + 3.5 + tilt, top + 21), fill=ink)
    look = {"look_left": -1.5, "look_right": 1.5}.get(pose, 0)
    for sx in (-1, 1):
        x = cx + sx * 6 + tilt
        if pose in ("blink", "happy", "wag"):
            c.line([(x - 3, top + 13), (x, top + 10), (x + 3, top + 13)], fill=ink, width=1.8)
        elif pose == "bark":
            c.line([(x - 3, top + 9 + (sx > 0) * 1), (x + 3, top + 11 - (sx > 0) * 3)], fill=ink, width=1.8)
            c.ellipse((x - 2, top + 11, x + 2, top + 15), fill=ink)
        else:
            c.ellipse((x - 2.2 + look, top + 10, x + 2.2 + look, top + 15), fill=ink)
    if pose == "bark":
        c.ellipse((cx - 6 + tilt, top + 23, cx + 6 + tilt, top + 33), fill=(120, 20, 30, 255), outline=ink, width=1.2)
        for k in range(0 if heads_only else 3):
            x = cx + 20 + k * 4
            c.line([(x, top + 10 + k * 3), (x + 5, top + 6 + k * 3)], fill=RED, width=2)
    elif pose in ("tongue", "happy", "wag"):
        c.rectangle((cx - 3 + tilt, top + 25, cx + 3 + tilt, top + 34), fill=(240, 100, 120, 255), outline=ink,
                    width=1, radius=3)
    if heads_only:
        return
    # Paws over the bag's edge.
    for sx in (-1, 1):
        x = cx + sx * 10
        c.ellipse((x - 6, 28, x + 6, 37), fill=fur, outline=ink, width=1.5)
    c.line([(3, 32), (52, 32)], fill=dark(bag, 0.6), width=2)
    if pose == "wag":
        c.line([(50, 26), (58, 16)], fill=ink, width=5)
        c.line([(50, 26), (58, 16)], fill=(150, 100, 60, 255), width=3)
    if pose == "happy":
        c.paste(emoji("\u2764\uFE0F", 10, 10), (46, 1))


DOG_SIZE = (62, 90)
