#!/usr/bin/env python3
"""Reads a CSV file of GXDATA SEED with Python's csv module (UTF-8, RFC 4180)
and prints its header and each row as one line, the fields joined by "|".
Fails when a line does not end in CR LF or a row has another number of
fields than the header."""
import csv
import io
import sys


def main(path):
    with open(path, "rb") as f:
        raw = f.read()
    text = raw.decode("utf-8")
    if not text.endswith("\r\n") or text.count("\n") != text.count("\r\n"):
        sys.exit("%s: a line does not end in CR LF" % path)
    rows = list(csv.reader(io.StringIO(text, newline=""), strict=True))
    for number, row in enumerate(rows, 1):
        if len(row) != len(rows[0]):
            sys.exit("%s row %d: %d fields, the header has %d" % (path, number, len(row), len(rows[0])))
    sys.stdout.write("".join("|".join(row) + "\n" for row in rows))


if __name__ == "__main__":
    main(sys.argv[1])
