#!/usr/bin/env python3
"""Writes the seed corpora of the team-file fuzz targets into fuzz/corpus/TARGET/.

    scripts/fuzz_corpus.py DIST_DIR

Every seed is a real file of a team, in the form its target reads its input:
the sample team that INITIAL /S writes (run here in a scratch directory) and
the distribution's help file and printer lists, with a few hand-made cases
beside them (an empty file, a partial record, printer codes of a real model).
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "fuzz", "corpus")


# The targets whose seeds this script writes; others keep seeds of their own.
TARGETS = ["fuzz_wrestler_file", "fuzz_report_matches", "fuzz_roster_file", "fuzz_setup_file",
           "record_books_fuzz", "help_file_fuzz", "fuzz_field_help", "fuzz_printer_codes",
           "fuzz_printer_lists", "fuzz_install_upgrade", "fuzz_restore", "fuzz_team_snapshot"]


def write(target, name, data):
    assert target in TARGETS
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def placed(files):
    """The file list of the placing targets: name, byte 0, bytes, byte 0xFF."""
    return b"".join(name.encode() + b"\0" + data + b"\xff" for name, data in files)


def help_pages(sos, pages):
    """The help file cut to its first pages, its header saying so."""
    magic, _, size, reserved = struct.unpack_from("<8sHH4s", sos)
    return struct.pack("<8sHH4s", magic, pages, size, reserved) + sos[16:16 + pages * size]


def setup_with(setup, school, backup):
    block = bytearray(setup)
    block[25] = len(school)
    block[26:26 + len(school)] = school
    block[57] = len(backup)
    block[58:58 + len(backup)] = backup
    return bytes(block)


def main():
    dist = os.path.abspath(sys.argv[1])
    read = lambda folder, name: open(os.path.join(folder, name), "rb").read()
    team = tempfile.mkdtemp(prefix="grapplex-corpus-")
    try:
        subprocess.run([os.path.join(dist, "INITIAL.EXE"), "/Q", "/S"], cwd=team, check=True)
        t = lambda name: read(team, name)
        for target in TARGETS:
            shutil.rmtree(os.path.join(OUT, target), ignore_errors=True)
        roster, setup, ytd, life = t("ID.GX1"), t("SETUP.GX1"), t("YTD.GX1"), t("LIFE.GX1")
        wrestlers = sorted((n for n in os.listdir(team) if n[0].isdigit()), key=lambda n: int(n.split(".")[0]))
        for name in (wrestlers[0], wrestlers[6], wrestlers[-1]):
            write("fuzz_wrestler_file", name, t(name))
            write("fuzz_report_matches", name, t(name))
        write("fuzz_wrestler_file", "empty", b"")
        write("fuzz_wrestler_file", "partial-record", t(wrestlers[0]) + b"\x05Extra")
        write("fuzz_roster_file", "sample-keys", b"\x00\x01\x02\x03\x04\xff" + roster)
        write("fuzz_roster_file", "sample", b"\xff" + roster)
        write("fuzz_setup_file", "sample", setup)
        write("fuzz_setup_file", "school-and-backup", setup_with(setup, b"Central High", b"/srv/backup"))
        write("record_books_fuzz", "sample", ytd + life)
        write("record_books_fuzz", "fresh", read(dist, "YTD.GX1") + read(dist, "LIFE.GX1"))
        sos = read(dist, "DAROVOV.SOS")
        for pages in (12, 30):
            write("help_file_fuzz", "pages-%d" % pages, b"\x01\x00\x05\x07\x0a" + help_pages(sos, pages))
            write("fuzz_field_help", "pages-%d" % pages, b"\x02\x00\x01\x02\x03" + help_pages(sos, pages))
        write("fuzz_printer_codes", "generic", read(dist, "PRT.FDF"))
        write("fuzz_printer_codes", "escape-codes", b"\x1bE" + b"\xfe" * 6 + b"\x1bF" + b"\xfe" * 6 +
              b"\x1bG" + b"\xfe" * 6 + b"\x1bH" + b"\xfe" * 6 + b"\x12" + b"\xfe" * 7 + b"\x0f" + b"\xfe" * 7)
        write("fuzz_printer_lists", "dist", read(dist, "PRT.VDF") + b"\xff" + read(dist, "PRT.MDF"))
        small = [("ID.GX1", roster[:32 * 3])] + [(n, t(n)[:102 * 8]) for n in wrestlers[:3]]
        write("fuzz_install_upgrade", "older-files",
              placed([(n.replace(".GX1", ".V01"), d) for n, d in small] + [("SETUP.GX1", setup[:64])]))
        write("fuzz_restore", "backup", placed(small + [("SETUP.GX1", setup)]))
        write("fuzz_team_snapshot", "sample", placed([("ID.GX1", roster), ("SETUP.GX1", setup)] +
                                                     [(n, t(n)) for n in wrestlers[:2]] + [("YTD.GX1", ytd)]))
        write("fuzz_team_snapshot", "books", placed([("ID.GX1", roster[:64]), ("LIFE.GX1", life)]))
    finally:
        shutil.rmtree(team, ignore_errors=True)


if __name__ == "__main__":
    main()
