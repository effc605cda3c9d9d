#!/usr/bin/env python3
"""Writes a full team into DIR: 150 wrestlers of 174 matches each over two seasons.

    scripts/full_team.py DIR INITIAL

DIR must hold no team yet. INITIAL (the program) writes the fresh files first;
this script then writes the roster and every wrestler's file, sets the season
and school in SETUP.GX1, and has INITIAL /R rebuild both record books from the
matches. The matches are drawn from a fixed seed, so the team is the same on
every run: every result and decision, forfeits, falls with times, dual meets
of many bouts and meets of a few, dates that are no date, names in code page
437 and a wrestler who is not active.
"""
import os
import random
import struct
import subprocess
import sys

WRESTLERS = 150
MATCHES = 174
SCHOOLS = [b"Central", b"Lincoln", b"Ste-Ad\x8ale", b"Union, North", b"Bay City", b"=Formula", b"Mt. Hope"]
WEIGHTS = [b"106", b"113", b"120", b"126", b"132", b"138", b"145", b"152", b"160", b"170", b"182", b"195"]
# (result, decision) pairs: won by points, major, technical fall, fall,
# forfeit, default, disqualification, superior decision; lost the same ways;
# drawn; nothing entered.
OUTCOMES = [(1, 1), (1, 2), (1, 3), (1, 5), (1, 6), (1, 7), (1, 8), (1, 9),
            (2, 1), (2, 2), (2, 3), (2, 5), (2, 6), (2, 9), (3, 4), (0, 0)]


def counted(text, size):
    text = text[:size]
    return bytes([len(text)]) + text + b"\0" * (size - len(text))


def match(rng, meet, result, decision, season):
    school, date = meet
    scored, allowed = rng.randint(0, 19), rng.randint(0, 19)
    if result == 1 and scored <= allowed:
        scored, allowed = allowed + 1 + (8 if decision == 2 else 0), allowed
    if result == 2 and scored >= allowed:
        scored, allowed = allowed, scored + 1
    if result == 3:
        allowed = scored
    fall = rng.choice([45, 105, 159, 230, 301]) if decision in (3, 5) else 0
    moves = [rng.randint(0, 6) for _ in range(10)]
    comment = rng.choice([b"", b"Dual meet, \"home\"", b"Tournament \x81ber", b"<b>away</b> & back"])
    return (counted(school, 15) + counted(b"Opponent %d" % rng.randint(1, 400), 15) + counted(date, 8) +
            counted(rng.choice(WEIGHTS), 3) + bytes(moves[:5] + moves[5:]) +
            bytes([min(scored, 255), min(allowed, 255), result, decision, rng.randint(0, 3), rng.randint(0, 3),
                   rng.randint(0, 1), rng.randint(0, 1)]) +
            struct.pack("<h", fall) + bytes([season]) + counted(comment, 35))


def meets(rng):
    """174 meets: (school, date); the team's season runs December to February."""
    out = []
    for i in range(MATCHES):
        season = 23 if i < MATCHES // 2 else 24
        month = [12, 1, 2][i % 3]
        year = season if month == 12 else season + 1
        date = b"%02d/%02d/%02d" % (month, 1 + (i * 7) % 28, year)
        if i % 41 == 7:
            date = b"13/45/24"
        if i % 53 == 9:
            date = b""
        out.append((SCHOOLS[i % len(SCHOOLS)], date, season))
    return out


def main():
    folder, initial = sys.argv[1], os.path.abspath(sys.argv[2])
    os.makedirs(folder, exist_ok=True)
    subprocess.run([initial, "/Q"], cwd=folder, check=True)
    rng = random.Random(27)
    schedule = meets(rng)
    roster = b""
    for w in range(1, WRESTLERS + 1):
        name = b"Wrestler N\xa3\xa4ez %d" % w if w % 10 else b"O'Brien & \"Sons\" %d" % w
        roster += counted(b"%d" % w, 4) + counted(name, 25) + bytes([0 if w == 17 else 1])
        records = [b"\0" * 41 + counted(b"120", 3) + b"\0" * 57]
        for school, date, season in schedule:
            result, decision = rng.choice(OUTCOMES)
            records.append(match(rng, (school, date), result, decision, season))
        with open(os.path.join(folder, "%d.GX1" % w), "wb") as f:
            f.write(b"".join(records))
    with open(os.path.join(folder, "ID.GX1"), "wb") as f:
        f.write(roster)
    with open(os.path.join(folder, "SETUP.GX1"), "r+b") as f:
        setup = bytearray(f.read())
        school = b"Grapplex High"
        setup[1] = 24
        setup[25:26 + len(school)] = bytes([len(school)]) + school
        f.seek(0)
        f.write(setup)
    subprocess.run([initial, "/R", "/Q"], cwd=folder, check=True)


if __name__ == "__main__":
    main()
