"""A kind's whole figure in a pose: its main person placed at the kind's head offset, dressed
as DRESS tells, with the friend or child some kinds bring."""
from art import CHROME, CREAM, MUSTARD, RED, TEAL, WHITE
from pictures.customers_body import (SKIN, Person, draw_arms, draw_face, draw_head, draw_neck, draw_torso,
                                     mood_marks)
from pictures.customers_kinds import (alien_head, alien_torso, bizchick_head, bizchick_torso, bizdude_head,
                                      bizdude_torso, clown_head, clown_torso, cowboy_head, cowboy_torso,
                                      cowgirl_back, cowgirl_head, cowgirl_torso, hippy_back, hippy_head,
                                      hippy_torso, mom_head, mom_back, punk_head, punk_torso, red_head, red_torso,
                                      schoolgirl_head, schoolgirl_back, school_torso, sportschick_back,
                                      sportschick_head, sportschick_torso, sportsfan_head,
                                      sportsfan_torso, sumo_head, sumo_torso, surfer_back, surfer_head,
                                      surfer_torso)
from pictures.customers_kinds_later import (oldchap_head, oldchap_torso, mimic_head, mimic_torso, skater_back,
                                            skater_head, skater_torso, annoying_head, annoying_torso,
                                            annoying2_torso, ninja_head, ninja_back, ninja_torso, dogbag_head,
                                            dogbag_back, dogbag_torso)
from pictures.customers_poses import ANIMS
from pictures.customers_wear import Front, collar, girl_front, hair_long_back, hair_short


HEADROOM = {"ALIEN": 8, "BIZCHICK": 10, "BIZDUDE": 4, "CLOWN": 4, "RED": 6, "SURFER": 10, "OLDCHAP": 6,
            "SKATER": 10, "NINJA": 2, "MIMIC": 2}


def person_for(kind, lift):
    """The kind's main figure at its head offset; lift moves it up (negative) for a hop."""
    hx, hy = ANIMS[kind][0], ANIMS[kind][1]
    # Room above the head for what stands on it (antennae, hats, buns) and for a hop.
    top = hy + 3 + lift + HEADROOM.get(kind, 0)
    if kind == "ALIEN":
        return Person(hx, top + 6, r=22, sw=30, skin=(140, 215, 95, 255), shirt=CHROME, sleeve=CHROME)
    if kind == "BIZCHICK":
        return Person(52, top + 4, r=19, sw=28, skin=SKIN[1], shirt=(45, 55, 95, 255))
    if kind == "BIZDUDE":
        return Person(hx, top + 4, r=20, sw=32, skin=SKIN[0], shirt=(95, 100, 115, 255))
    if kind == "CLOWN":
        return Person(52, top + 8, r=20, sw=30, skin=WHITE, shirt=(250, 230, 80, 255), sleeve=(90, 170, 240, 255),
                      hand=WHITE)
    if kind == "COWBOY":
        return Person(hx, top + 12, r=20, sw=32, skin=SKIN[1], shirt=(200, 60, 55, 255))
    if kind == "COWGIRL":
        return Person(52, top + 10, r=19, sw=28, skin=SKIN[0], shirt=(90, 150, 210, 255))
    if kind == "HIPPY":
        return Person(hx + 2, top + 2, r=20, sw=30, skin=SKIN[1], shirt=(240, 150, 60, 255))
    if kind == "MOMANDKID":
        return Person(48, top + 2, r=19, sw=28, skin=SKIN[2], shirt=(220, 90, 140, 255))
    if kind == "PUNK":
        return Person(hx, top, r=20, sw=33, skin=SKIN[4], shirt=(45, 45, 50, 255))
    if kind == "RED":
        return Person(52, top + 6, r=20, sw=30, skin=SKIN[0], shirt=RED)
    if kind == "SCHOOLGIRLS":
        return Person(hx, top + 10, r=17, sw=24, skin=SKIN[0], shirt=(40, 60, 120, 255))
    if kind == "SPORTSCHICK":
        return Person(52, top + 6, r=19, sw=29, skin=SKIN[2], shirt=WHITE, sleeve=RED)
    if kind == "SPORTSFAN":
        return Person(hx, top + 4, r=21, sw=34, skin=SKIN[0], shirt=(30, 110, 60, 255))
    if kind == "SUMO":
        return Person(hx, top + 6, r=22, sw=56, skin=SKIN[1], shirt=SKIN[1])
    if kind == "SURFER":
        return Person(hx, top + 6, r=20, sw=31, skin=SKIN[2], shirt=(40, 170, 200, 255))
    if kind == "OLDCHAP":
        return Person(52, top + 10, r=19, sw=30, skin=SKIN[4], shirt=(120, 95, 70, 255))
    if kind == "MIMIC":
        return Person(52, top + 8, r=19, sw=27, skin=WHITE, shirt=WHITE, sleeve=WHITE, hand=WHITE)
    if kind == "SKATER":
        return Person(hx + 2, top + 8, r=19, sw=30, skin=SKIN[0], shirt=(120, 80, 170, 255))
    if kind in ("ANNOYING", "ANNOYING2"):
        shirt = SKIN[0] if kind == "ANNOYING" else RED
        return Person(hx, top, r=21, sw=36, skin=SKIN[0], shirt=shirt, sleeve=SKIN[0] if kind == "ANNOYING" else RED)
    if kind == "NINJA":
        return Person(hx, top + 4, r=20, sw=30, skin=(40, 40, 50, 255), shirt=(40, 40, 50, 255),
                      hand=(40, 40, 50, 255))
    if kind == "DOGBAG":
        return Person(50, top + 2, r=19, sw=28, skin=SKIN[0], shirt=(150, 90, 190, 255))
    raise ValueError(kind)


def draw_figure(c, kind, pose, heads_only=False):
    """One whole cel of a kind in a pose; heads_only draws each figure's head and face (with
    the hair, hat or mask over them) and nothing else."""
    face, arms, lift = pose
    p = person_for(kind, lift)
    back, front = DRESS.get(kind, (None, None))
    if kind == "SCHOOLGIRLS":
        # A friend at her left, one beat behind her in the same mood.
        friend = Person(48, p.top + 4 - lift // 2, r=17, sw=24, skin=SKIN[3], shirt=(40, 60, 120, 255))
        draw_standard(c, friend, face if face != "look_left" else "look_right", arms,
                      back=lambda c, q: hair_long_back(c, q, (35, 25, 20, 255), 0.6),
                      front=Front(lambda c, q, f: girl_front(c, q, (35, 25, 20, 255), bow=TEAL)),
                      heads_only=heads_only)
    if kind == "MOMANDKID":
        draw_standard(c, p, face, arms if arms not in ("up", "wave") else "clap", back=back, front=front,
                      heads_only=heads_only)
        kid_face = {"neutral": "look_left", "blink": "neutral", "look_left": "look_up"}.get(face, face)
        kid = Person(104, p.top + 52, r=15, sw=19, skin=SKIN[2], shirt=MUSTARD)
        draw_standard(c, kid, kid_face, "down" if arms in ("chin", "hips", "finger", "finger_low") else arms,
                      back=None, front=Front(lambda c, q, f: hair_short(c, q, (30, 20, 15, 255))), arm_width=7,
                      heads_only=heads_only)
        if not heads_only:
            mood_marks(c, p, face, arms)
        return
    draw_standard(c, p, face, arms, back=back, front=front, arm_width=16 if kind == "SUMO" else 10,
                  heads_only=heads_only)
    if not heads_only:
        mood_marks(c, p, face, arms)


def draw_standard(c, p, face, arms, back=None, front=None, arm_width=10, heads_only=False):
    if back and not heads_only:
        back(c, p)
    if not heads_only:
        draw_torso(c, p)
        draw_neck(c, p)
        if front:
            front.torso(c, p)
    draw_head(c, p)
    draw_face(c, p, face)
    if front:
        front(c, p, face)
    if not heads_only:
        draw_arms(c, p, arms, arm_width)


DRESS = {
    "ALIEN": (None, Front(alien_head, alien_torso)),
    "BIZCHICK": (None, Front(bizchick_head, bizchick_torso)),
    "BIZDUDE": (None, Front(bizdude_head, bizdude_torso)),
    "CLOWN": (None, Front(clown_head, clown_torso)),
    "COWBOY": (None, Front(cowboy_head, cowboy_torso)),
    "COWGIRL": (cowgirl_back, Front(cowgirl_head, cowgirl_torso)),
    "HIPPY": (hippy_back, Front(hippy_head, hippy_torso)),
    "MOMANDKID": (mom_back, Front(mom_head, lambda c, p: collar(c, p, CREAM))),
    "PUNK": (None, Front(punk_head, punk_torso)),
    "RED": (None, Front(red_head, red_torso)),
    "SCHOOLGIRLS": (schoolgirl_back, Front(schoolgirl_head, school_torso)),
    "SPORTSCHICK": (sportschick_back, Front(sportschick_head, sportschick_torso)),
    "SPORTSFAN": (None, Front(sportsfan_head, sportsfan_torso)),
    "SUMO": (None, Front(sumo_head, sumo_torso)),
    "SURFER": (surfer_back, Front(surfer_head, surfer_torso)),
    "OLDCHAP": (None, Front(oldchap_head, oldchap_torso)),
    "MIMIC": (None, Front(mimic_head, mimic_torso)),
    "SKATER": (skater_back, Front(skater_head, skater_torso)),
    "ANNOYING": (None, Front(annoying_head, annoying_torso)),
    "ANNOYING2": (None, Front(annoying_head, annoying2_torso)),
    "NINJA": (ninja_back, Front(ninja_head, ninja_torso)),
    "DOGBAG": (dogbag_back, Front(dogbag_head, dogbag_torso)),
}
