#!/usr/bin/python3
"""Reads a workbook with openpyxl and prints what a spreadsheet program would
find in it as one JSON document: each sheet with its frozen cell, its filter,
its column widths and every cell (value, openpyxl's data type, number format,
bold), and each chart with its kind and series (name, categories, values)."""
import datetime
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter


def cell_of(cell):
    value = cell.value
    if isinstance(value, datetime.datetime):
        value = value.date().isoformat()
    elif isinstance(value, datetime.time):
        value = value.isoformat()
    elif isinstance(value, datetime.timedelta):
        value = "%d s" % value.total_seconds()
    return {"v": value, "t": cell.data_type, "f": cell.number_format, "bold": bool(cell.font and cell.font.b),
            "date": cell.is_date}


def ref(source):
    if source is None:
        return None
    for kind in ("numRef", "strRef"):
        r = getattr(source, kind, None)
        if r is not None:
            return r.f
    return None


def series_of(s):
    name = s.tx.v if s.tx is not None and s.tx.v is not None else ref(s.tx)
    return {"name": name, "categories": ref(s.cat), "values": ref(s.val)}


def main(path):
    book = openpyxl.load_workbook(path)
    out = {"sheets": [], "charts": [], "order": book.sheetnames}
    for sheet in book.worksheets:
        widths = {}
        for column in range(1, sheet.max_column + 1):
            letter = get_column_letter(column)
            if letter in sheet.column_dimensions:
                widths[letter] = sheet.column_dimensions[letter].width
        rows = [[cell_of(c) for c in row] for row in sheet.iter_rows()]
        out["sheets"].append({"title": sheet.title, "freeze": sheet.freeze_panes, "filter": sheet.auto_filter.ref,
                              "widths": widths, "rows": rows})
    for sheet in book.chartsheets:
        for chart in sheet._charts:
            out["charts"].append({"sheet": sheet.title, "kind": chart.tagname, "direction": getattr(chart, "barDir", None),
                                  "series": [series_of(s) for s in chart.series]})
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
