#!/usr/bin/env python3
"""Reads GXDATA's CSV files and its JSON document with Python's own csv and
json modules, checks that both hold the same rows, and prints every row as
one line "table|column=value|..." (the CSV's text of each value)."""
import csv
import json
import sys

TABLES = [("roster", "roster.csv"), ("matches", "matches.csv"), ("season_stats", "season-stats.csv"),
          ("meets", "meets.csv"), ("record_books", "record-books.csv"), ("dual_meets", "dual-meets.csv"),
          ("opponents", "opponents.csv")]


def as_csv_text(value):
    if value is None:
        return ""
    if value is True:
        return "true"
    if value is False:
        return "false"
    if isinstance(value, float):
        return "%.1f" % value
    return str(value)


def main(csv_dir, json_file):
    with open(json_file, encoding="utf-8") as f:
        doc = json.load(f)
    if doc.get("format") != "grapplex-team" or doc.get("version") not in (2, 3):
        sys.exit("unexpected format %r version %r" % (doc.get("format"), doc.get("version")))
    out = []
    for name, file_name in TABLES:
        with open(csv_dir + "/" + file_name, encoding="utf-8", newline="") as f:
            rows = list(csv.DictReader(f))
        objects = doc[name]
        if len(rows) != len(objects):
            sys.exit("%s: %d CSV rows, %d JSON objects" % (name, len(rows), len(objects)))
        for number, (row, obj) in enumerate(zip(rows, objects), 1):
            if list(row.keys()) != list(obj.keys()):
                sys.exit("%s row %d: columns %r and keys %r" % (name, number, list(row), list(obj)))
            for key, text in row.items():
                if as_csv_text(obj[key]) != text:
                    sys.exit("%s row %d %s: CSV %r, JSON %r" % (name, number, key, text, obj[key]))
            out.append(name + "|" + "|".join(k + "=" + v for k, v in row.items()))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
