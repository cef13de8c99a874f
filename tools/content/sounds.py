"""Short synthesised sounds: one motif per family, each sound of a family a semitone above the
one before it (in id order), so that no two sounds of a family are the same; the fill sounds
are seamless loops, each of its own noise."""
import math
import os
import random
import re
import struct
import wave

RATE = 22050

# (pattern, motif); the first match decides.
FAMILIES = [
    (r".*_(FILL|LOOP)|SOUND_MILKSHAKE|SOUND_BOILINGPOT|SOUND_SOUP|SOUND_CONVEYOR", "loop"),
    (r".*_(DONE|END|COMPLETE)|SOUND_TOASTER_DONE", "ding"),
    (r"SOUND_BUTTON_CLICK|SOUND_RIGHTCLICK.*|SOUND_POP|SOUND_PICKUP|SOUND_TOASTER_TICK|SOUND_SLOTBEEP", "click"),
    (r"SOUND_ITEM_DELIVERED|SOUND_NEW_CUSTOMER|SOUND_CONE_.*|SOUND_SHIRT_ON", "chirp"),
    (r"SOUND_CUSTOMER_FINISHED_.*|SOUND_EAT_COOKIE|SOUND_OLDCHAP_.*", "happy"),
    (r"SOUND_CUSTOMER_(ANGRY|LOST)|SOUND_.*_MAD", "angry"),
    (r"SOUND_FRITTOBOT_.*", "robot"),
    (r"SOUND_ERROR|SOUND_ZAPPY\d", "buzz"),
    (r"SOUND_.*POWERUP|SOUND_NEW_MACHINE|SOUND_TRANSITION_START|SOUND_KARVO_BOING", "sweep"),
    (r"SOUND_(LEVELCOMPLETE|PERFECT|GOAL|EXPERTBADGE)", "fanfare"),
    (r"SOUND_LEVELFAIL", "fail"),
    (r".*", "chirp"),
]


def family_of(name):
    for pattern, motif in FAMILIES:
        if re.fullmatch(pattern, name):
            return motif
    return "chirp"


def tone(freq, seconds, volume=0.5, decay=6.0, shape=math.sin):
    n = int(RATE * seconds)
    return [volume * shape(2 * math.pi * freq * i / RATE) * math.exp(-decay * i / n) for i in range(n)]


def square(phase):
    return 1.0 if math.sin(phase) >= 0 else -1.0


def seamless_noise_loop(rng, seconds, hue):
    """Filtered noise whose filter wraps around the end, so the loop has no click."""
    n = int(RATE * seconds)
    raw = [rng.uniform(-1, 1) for _ in range(n)]
    width = 4 + hue % 6
    out = []
    acc = sum(raw[-width:])
    for i in range(n):
        acc += raw[i] - raw[i - width]
        out.append(0.35 * acc / width)
    # A hum of a whole number of periods keeps the loop seamless too.
    periods = 60 + hue % 40
    return [s + 0.12 * math.sin(2 * math.pi * periods * i / n) for i, s in enumerate(out)]


def pitch_steps(resources):
    """name -> semitones above 330 Hz: the k-th sound of its family, in id order, k. (A step
    taken from the id alone, modulo an octave, gave two sounds of a family twelve ids apart
    the same samples.)"""
    steps = {}
    taken = {}
    for res in sorted(resources, key=lambda r: r.id):
        family = family_of(res.name)
        steps[res.name] = taken.get(family, 0)
        taken[family] = steps[res.name] + 1
    return steps


def motif(name, sound_id, step):
    """The samples of one sound: its family's motif at its pitch step; a loop's noise is
    seeded by its id."""
    rng = random.Random(sound_id * 7919)
    base = 330.0 * 2 ** (step / 12.0)
    kind = family_of(name)
    if kind == "loop":
        return seamless_noise_loop(rng, 1.0, sound_id)
    if kind == "ding":
        return tone(base * 2, 0.5, 0.5, 5.0)
    if kind == "click":
        return tone(base * 3, 0.05, 0.6, 8.0, square)
    if kind == "chirp":
        n = int(RATE * 0.18)
        return [0.5 * math.sin(2 * math.pi * (base + 600 * i / n) * i / RATE) * (1 - i / n) for i in range(n)]
    if kind == "happy":
        return tone(base, 0.12) + tone(base * 1.25, 0.12) + tone(base * 1.5, 0.2)
    if kind == "angry":
        return tone(base * 0.5, 0.15, 0.5, 3, square) + tone(base * 0.45, 0.25, 0.5, 3, square)
    if kind == "robot":
        return tone(base * 2, 0.07, 0.4, 1, square) + [0.0] * 400 + tone(base * 2.5, 0.07, 0.4, 1, square)
    if kind == "buzz":
        return tone(base * 0.4, 0.25, 0.45, 2, square)
    if kind == "sweep":
        n = int(RATE * 0.4)
        return [0.45 * math.sin(2 * math.pi * (base * (1 + 2 * i / n)) * i / RATE) * (1 - i / n) for i in range(n)]
    if kind == "fanfare":
        return sum((tone(base * r, 0.14) for r in (1, 1.25, 1.5, 2)), []) + tone(base * 2, 0.4, 0.5, 3)
    if kind == "fail":
        return sum((tone(base * r, 0.2) for r in (1.5, 1.25, 1.0, 0.75)), [])
    raise ValueError(kind)


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))


def write_sounds(resources, out_dir):
    """One WAV per sound; returns name -> manifest path (without extension)."""
    os.makedirs(out_dir, exist_ok=True)
    paths = {}
    steps = pitch_steps(resources)
    for res in resources:
        write_wav(os.path.join(out_dir, res.name + ".wav"), motif(res.name, res.id, steps[res.name]))
        # The loader adds ".wav" (then ".ogg") itself.
        paths[res.name] = "sounds/" + res.name
    return paths
