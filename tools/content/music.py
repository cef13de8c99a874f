"""Short chip-style songs from a seeded walk over a pentatonic scale, encoded as Ogg
Vorbis with a fixed stream serial so the bytes are the same on every run."""
import math
import os
import random
import subprocess
import tempfile

from sounds import RATE, write_wav

PENTATONIC = [0, 2, 4, 7, 9, 12, 14, 16]
# At most six playlist songs: the names of songs seven and up would collide with other texts.
SONGS = [("loading", 8.0)] + [("music%d" % i, 16.0) for i in range(1, 7)]
SERIAL = 20261214


def melody(seed, seconds):
    rng = random.Random(seed)
    root = 220.0 * 2 ** (rng.randrange(0, 7) / 12.0)
    beat = 60.0 / rng.choice([100, 112, 124, 136])
    samples = []
    step = 0
    while len(samples) < seconds * RATE:
        step = max(0, min(len(PENTATONIC) - 1, step + rng.choice([-2, -1, 0, 1, 1, 2])))
        freq = root * 2 ** (PENTATONIC[step] / 12.0)
        n = int(beat / 2 * RATE)
        for i in range(n):
            env = min(1.0, i / 200.0) * math.exp(-3.0 * i / n)
            lead = 1.0 if math.sin(2 * math.pi * freq * i / RATE) >= 0 else -1.0
            bass = math.sin(2 * math.pi * root / 2 * (len(samples)) / RATE)
            samples.append(0.22 * lead * env + 0.15 * bass)
    return samples[:int(seconds * RATE)]


def write_music(out_dir, oggenc="oggenc"):
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for index, (name, seconds) in enumerate(SONGS):
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, melody(1000 + index, seconds))
            subprocess.run([oggenc, "-Q", "-q", "0", "-s", str(SERIAL + index),
                            "-o", os.path.join(out_dir, name + ".ogg"), wav], check=True)
