// The team as tables, read through the database layer: the roster, every
// stored match, each wrestler's figures per season, the meets with their team
// scores and the places of both record books. The CSV and JSON exports write
// the same tables, so the two always hold the same data.
//
// Texts are UTF-8 (the files hold code page 437) with the blanks around them
// removed; dates are ISO 8601 ("2026-01-17"; a year 70..99 is of the 1900s,
// 00..69 of the 2000s; a date that is not a valid MM/DD/YY is empty).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One value of a table: a text, a whole number, a figure with one decimal
// (percentages), true/false, or nothing.
struct TableValue {
    enum Kind { Text, Integer, Decimal, Boolean, Empty };
    Kind Type = Empty;
    std::string Chars;   // Text: the text; Decimal: the figure as written ("66.7")
    int64_t Number = 0;  // Integer and Boolean
};

// A value as the CSV files write it: the text, the number, "true"/"false",
// nothing for Empty.
void AppendValueText(std::string& out, const TableValue& v);
std::string ValueText(const TableValue& v);

TableValue TextValue(const std::string& utf8);
TableValue IntegerValue(int64_t n);
TableValue DecimalValue(const std::string& figure);
TableValue BooleanValue(bool b);
TableValue EmptyValue();

struct Table {
    std::string Name;                  // "roster", "matches", "season_stats", ...
    std::string FileName;              // its CSV file: "roster.csv", "season-stats.csv", ...
    std::vector<std::string> Columns;  // snake_case
    std::vector<std::vector<TableValue>> Rows;
};

struct TeamTables {
    std::string School;        // the school name of the setup file
    std::string CurrentSeason; // its label, "26-27"
    std::vector<Table> Tables; // roster, matches, season_stats, meets, record_books
    std::vector<std::string> Warnings;  // files that could not be read
};

// Read the team of the current directory. Files that are missing or damaged
// are named in Warnings and read as empty (a wrestler without matches, a book
// without places).
TeamTables ReadTeamTables();

// Code page 437 text as UTF-8, every byte its glyph.
std::string Cp437ToUtf8(const std::string& text);
// A stored "MM/DD/YY" as "YYYY-MM-DD", or "" when it is not a valid date.
std::string IsoDate(const std::string& matchDate);
