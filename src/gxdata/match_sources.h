// The three forms in which matches come into the team, read line by line:
//
// - matches.csv of EXPORT CSV: one row per match of a roster wrestler, every
//   column it writes (a text cell the export guarded against spreadsheet
//   formulas with a leading "'" reads back as typed);
// - a results sheet: CSV with the columns weight, winner, winner_school,
//   loser, loser_school, win_type, result and, optionally, round and date;
// - result lines as tournament software prints them, one bout a line:
//   "Quarterfinals - Tyler Brennan (Lincoln) over Seth Weber (Union) (Fall 3:34)",
//   with a heading line ("106", "106 lbs", "Weight: 113", "HWT") before the
//   bouts of each weight class; "... received a bye" lines are byes.
//
// Sheets are read as IMPORT ROSTER reads them (UTF-8 or Windows-1252,
// commas or semicolons, quoted fields). Nothing here knows the roster or
// the team's files: a line that cannot be read is a problem named with its
// number, and the bouts read are handed on as they stand.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "teamfiles/wrestler_codec.h"

enum class MatchSource { ExportedMatches, ResultSheet, ResultLines };

// A match as matches.csv holds it: the wrestler by his ID number and name,
// the match as his file keeps it (texts in code page 437; the season only
// when the row names one).
struct ExportedMatch {
    int Line = 0;
    std::string IdNumber, Wrestler;  // UTF-8, as the row has them
    bool SeasonGiven = false;
    MatchRecord Match{};
};

// One side of a bout: a wrestler's name and school, UTF-8, as the results
// spell them.
struct BoutSide {
    std::string Name, School;
};

// A bout as a results sheet or a result line gives it, the winner first.
struct ResultBout {
    int Line = 0;
    std::string Weight, Round;
    std::string Date;  // "MM/DD/YY", "" when the line gives none
    BoutSide Winner, Loser;
    uint8_t Decision = 0;  // a DecisionKind; a draw has no winner
    uint8_t WinnerPoints = 0, LoserPoints = 0;
    int16_t FallTime = 0;
};

struct MatchSourceRead {
    MatchSource Source = MatchSource::ResultLines;
    std::vector<ExportedMatch> Matches;  // of matches.csv
    std::vector<ResultBout> Bouts;       // of a results sheet or result lines
    int Byes = 0;                        // result lines that are byes
    std::vector<std::string> Problems;   // "line 4: ..."
};

// Read a file of one of the three forms (told apart by its first line).
MatchSourceRead ReadMatchSource(const std::string& bytes);

// A date as a file or a command line gives it ("2027-01-17", "01/17/27",
// "1/17/2027") as the stored "MM/DD/YY"; "" when it is not a valid date.
std::string StoredDateOf(const std::string& text);
// How a bout was won, by its code or long form ("Dec", "MD", "TF", "F",
// "FF", "MFF", "Def", "DQ", "SV", "TB", "UTB", "Fall", "Major Decision",
// "Sudden Victory", ...; the data sheet's names too): a DecisionKind, 0 when
// the text names none.
uint8_t DecisionOfWinType(const std::string& text);
