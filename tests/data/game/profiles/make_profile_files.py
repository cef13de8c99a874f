#!/usr/bin/env python3
"""Writes the player detail files and high-score files the profile tests read.

The bytes are laid out here from the file formats themselves (little-endian Longs, Shorts
and Floats; bits packed from the least significant bit, a partly filled byte emitted at the
end of a bit run; a vector is a Long count, the Long 0x56454354 after counts above 50, then
the elements), never by the game's own writer. Run it from anywhere; it writes beside itself.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
MARKER = 0x56454354


def long(v):
    return struct.pack('<i', v)


def short(v):
    return struct.pack('<h', v)


def byte(v):
    return struct.pack('<B', v)


def flt(v):
    return struct.pack('<f', v)


def string(text):
    data = text.encode('utf-8')
    return struct.pack('<H', len(data)) + data


def count(n, marker=MARKER):
    return long(n) + (long(marker) if n > 50 else b'')


def bits(flags):
    out = bytearray()
    for i in range(0, len(flags), 8):
        value = 0
        for j, flag in enumerate(flags[i:i + 8]):
            if flag:
                value |= 1 << j
        out.append(value)
    return bytes(out)


def vec_long(values):
    return count(len(values)) + b''.join(long(v) for v in values)


def vec_float(values):
    return count(len(values)) + b''.join(flt(v) for v in values)


def vec_byte(values):
    return count(len(values)) + bytes(values)


def vec_bits(flags):
    return count(len(flags)) + bits(flags)


# The player every detail file describes, whatever its version keeps of it.
STORIES = [
    dict(id=2, max=15, cur=12, money=3000, maxmoney=3500, tip=7, levelmoney=[50] * 60,
         service=[3.5, 4.0], completed=False, show=True, expert=[True, False, True]),
    dict(id=1, max=121, cur=120, money=800, maxmoney=900, tip=-1, levelmoney=[300, 500],
         service=[], completed=True, show=False, expert=[]),
]
# flags in file order: modes note, expert note, right-click tutorial, robot hint A (331),
# robot hint B (329), Relax check option, shuffle songs, static background
FLAGS = [True, False, True, False, True, True, False, True]


def story(version, s, levelmoney_count=None, marker=MARKER):
    n = len(s['levelmoney']) if levelmoney_count is None else levelmoney_count
    out = long(s['id']) + long(s['max']) + long(s['cur']) + long(s['money'])
    out += short(s['tip'])
    out += count(n, marker) + b''.join(long(v) for v in s['levelmoney'])
    out += vec_float(s['service'])
    out += bits([s['completed'], s['show']])
    out += vec_bits(s['expert'])
    if version >= 104:
        out += long(s['maxmoney'])
    return out


def detail(version, levelmoney_count=None, marker=MARKER):
    out = long(version)
    out += story(version, STORIES[0], levelmoney_count, marker)
    out += story(version, STORIES[1])
    for i in range(8):
        # best Challenge, Relax customers, Relax money, Relax time, Relax rounds
        out += long(1000 + i) + long(10 + i) + long(500 + i) + long(9000 + i) + long(3 + i)
    out += vec_byte([4, 7, 250])
    out += bits(FLAGS)
    out += vec_bits([True, False, True])  # no longer used; read and forgotten
    out += long(77)
    old = version < 107
    items = [0] * (200 if old else 264)
    items[5] = 9
    items[199] = 3
    out += vec_long(items)
    out += vec_long([k + 1 for k in range(18 if old else 21)])
    if old:
        out += vec_long([500 + k for k in range(18)])  # five stars only
    else:
        for stars in range(6):
            out += vec_long([stars * 100 + k for k in range(21)])
    if version >= 109:
        out += vec_long([900 + k for k in range(21)])
    out += long(513) + long(4)  # tutorial mask, no-robot count
    if version == 102:
        return out
    if version >= 105:
        out += vec_long([3, 11])
    if version >= 106:
        out += struct.pack('>i', 2) + byte(5)  # Relax option big-endian, restaurant
    if version >= 108:
        out += long(13)
    return out


def entry(name, score, expert=False, profile_id=-1, key=-1, customers=-1, time=-1, level=-1, service=None):
    present = [profile_id != -1, key != -1, customers != -1, time != -1, level != -1, service is not None, expert]
    out = bits(present) + string(name) + long(score)
    for value, there in zip([profile_id, key, customers, time, level], present):
        if there:
            out += long(value)
    if service is not None:
        out += flt(service)
    return out


def score_list(entries, ref=-1):
    return count(len(entries)) + b''.join(long(ref) + e for e in entries)


def highscores(version, story_entries, ref=-1):
    out = long(version) + score_list(story_entries, ref)
    out += score_list([entry('Rex', 777, customers=50, time=9000)])
    for stage in range(8):
        out += score_list([entry('Cy', 2000 + stage, profile_id=3, customers=40, level=9)] if stage == 2 else [])
    return out


FOUR_STORY = [
    entry('Ann', 60000, profile_id=1, key=0, level=120, service=4.5),
    entry('Bob', 42000, expert=True, profile_id=2, key=1, level=100, service=3.0),
    entry('Ann', 33000, profile_id=1, key=1, level=80, service=3.25),
    entry('Dee', 100, level=3, service=1.0),
]


def write(name, data):
    with open(os.path.join(HERE, name), 'wb') as out:
        out.write(data)


def main():
    for version in (101, 102, 103, 106, 108, 109, 110):
        write('user-v%d.dat' % version, detail(version))
    write('user-truncated.dat', detail(109)[:600])
    write('user-huge-count.dat', detail(109, levelmoney_count=0x7FFFFFFF))
    write('user-bad-marker.dat', detail(109, marker=0x12345678))

    write('highscores-v6.dat', highscores(6, FOUR_STORY))
    write('highscores-v5.dat', highscores(5, FOUR_STORY))
    write('highscores-v7.dat', highscores(7, FOUR_STORY))
    write('highscores-truncated.dat', highscores(6, FOUR_STORY)[:40])
    # Damage in the first bytes: a version no release of the game could have reached.
    write('highscores-no-release.dat', highscores(0x0BADC0DE, FOUR_STORY))
    # An object reference to an id no entry was read under.
    write('highscores-unknown-id.dat', highscores(6, FOUR_STORY, ref=7))
    # An empty reference where an entry should be.
    write('highscores-null-entry.dat', long(6) + long(1) + long(-2) + long(0) * 9)


if __name__ == '__main__':
    main()
