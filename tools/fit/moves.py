"""Moved boxes: one element of one scenario's boxes moved after the game drew them, so that one
rule's arithmetic must find it."""


def move(match, dx, dy):
    def apply(boxes):
        moved = [b for b in boxes if match(b)]
        if not moved:
            raise SystemExit("check_fit: the planted fault found nothing to move")
        for b in moved:
            b.rect = (b.rect[0] + dx, b.rect[1] + dy) + b.rect[2:]
            if b.seen:
                b.seen = (b.seen[0] + dx, b.seen[1] + dy) + b.seen[2:]
            b.clip = (-10000, -10000, 20000, 20000)
    return apply


def nth(match, n):
    """A match for the n-th box (from 1) that the match takes, and no other."""
    def apply(box, seen=[0]):
        return match(box) and (seen.__setitem__(0, seen[0] + 1) or seen[0] == n)
    return apply


LEVEL3 = "level 3 (3 seats)"
MOVES = {
    # The level's money panel text pushed up out of the window.
    "edge": ("level 2 (3 seats)", move(lambda b: b.kind == "text" and b.part("bar") and b.name == "Goal", 0, -33)),
    # The trash can raised onto the sign (which stands from x 150 to 378 at the top).
    "sign": (LEVEL3, move(lambda b: b.part("station") == "trash", -150, -20)),
    # The work table lowered onto the first wall picture (at (210, 165)).
    "wall": ("level 120 (4 seats)", move(lambda b: b.part("station") == "workstation", 0, 130)),
    # The trash can moved down onto the work table (which stands at (519, 318) there).
    "station": (LEVEL3, move(lambda b: b.part("station") == "trash", 150, 270)),
    # The robot's eyes raised into the bar's plate.
    "robot": (LEVEL3, move(lambda b: b.name == "IMAGE_FRITTOTRONEYES", 0, -20)),
    # The level number moved onto the customers' count.
    "text": (LEVEL3, move(lambda b: b.kind == "text" and b.part("bar") and b.name == "Level", -560, 0)),
    # The hall of fame's page line pushed 60 px right, under the Next arrow (as "Page 10/15" ran).
    "text.button": ("hall of fame, the trophies tab",
                    move(lambda b: b.kind == "text" and b.part("place") == "page line", 60, 0)),
    # The first seat's order pictures pushed 30 px up, over the bubble's top edge.
    "order": (LEVEL3, move(lambda b: (b.part("seat") or "") == "1:order" and "BUBBLE" not in b.name, 0, -30)),
    # The second of the four trophies moved 100 px to the left, its title over the first's.
    "made": ("trophy dialog with the four longest titles", move(nth(lambda b: b.name.startswith("(made"), 2), -100, 0)),
    # The curly fries' box on the Small Sides card pushed 60 px down, over the card's rim.
    "card": ("intro of level 78 with the longest choices", move(lambda b: b.name == "IMAGE_FOOD_SmallCurlyFries", 0, 60)),
    # The lesson box ("Click the waffle on the belt ...") raised onto the belt.
    "lesson": ("level 4 (the toaster's lesson)", move(lambda b: b.part("lesson") is not None, 0, -50)),
}
