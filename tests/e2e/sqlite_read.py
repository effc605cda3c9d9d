#!/usr/bin/env python3
"""Read GXDATA's SQLite export with Python's sqlite3 and compare it with the
CSV export of the same team: each view and table row by row, every column of
the CSV file. Prints one line per table ("season_stats: 27 rows equal") and
the foreign-key check; exits 1 at the first difference, naming it.

Usage: sqlite_read.py TEAM.db CSVDIR
"""
import csv
import sqlite3
import sys


def csv_rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def same(db_value, csv_value):
    if db_value is None:
        return csv_value == ""
    if isinstance(db_value, float):
        return csv_value != "" and float(csv_value) == db_value
    return str(db_value) == csv_value


def compare(name, db_rows, csv_file, key):
    expected = csv_rows(csv_file)
    if len(db_rows) != len(expected):
        sys.exit(f"{name}: {len(db_rows)} rows in the database, {len(expected)} in {csv_file}")
    by_key = {tuple(str(r[k]) if r[k] is not None else "" for k in key): r for r in db_rows}
    for row in expected:
        found = by_key.get(tuple(row[k] for k in key))
        if found is None:
            sys.exit(f"{name}: no row for {[row[k] for k in key]}")
        for column, value in row.items():
            if column not in found.keys():
                sys.exit(f"{name}: no column {column}")
            if not same(found[column], value):
                sys.exit(f"{name} {[row[k] for k in key]}: {column} is {found[column]!r}, the CSV has {value!r}")
    print(f"{name}: {len(expected)} rows equal")


def main():
    db = sqlite3.connect(sys.argv[1])
    db.row_factory = sqlite3.Row
    out = sys.argv[2]
    query = lambda sql: db.execute(sql).fetchall()
    compare("season_stats", query("SELECT * FROM season_stats"), f"{out}/season-stats.csv", ("id_number", "season"))
    compare("dual_meets", query("SELECT * FROM dual_meets"), f"{out}/dual-meets.csv", ("date", "school"))
    compare("opponents", query("SELECT * FROM opponents"), f"{out}/opponents.csv",
            ("id_number", "school", "opponent"))
    compare("matches", query("SELECT w.id_number, w.name AS wrestler, m.* FROM matches m "
                             "JOIN wrestlers w USING (roster_number)"),
            f"{out}/matches.csv", ("roster_number", "match_number"))
    compare("meets", query("SELECT * FROM meets"), f"{out}/meets.csv", ("date", "school", "kind", "event"))
    compare("record_books", query("SELECT *, coalesce(count, fall_time) AS value FROM record_books"),
            f"{out}/record-books.csv", ("book", "category", "place"))
    types = query("SELECT DISTINCT typeof(date), typeof(points_scored), typeof(fall_seconds) FROM matches "
                  "WHERE fall_time IS NOT NULL")
    if [tuple(t) for t in types] != [("text", "integer", "integer")]:
        sys.exit(f"matches: column types {[tuple(t) for t in types]}")
    broken = query("PRAGMA foreign_key_check")
    print("foreign keys: " + ("none broken" if not broken else f"{len(broken)} broken"))


main()
