// The team as typed records, built once from the team snapshot for every
// reader that is not DAROVOV's screens: the roster, each wrestler's matches
// with their codes and dates, his figures per season and his opponents, the
// meets with their scores, and the places of both record books.
//
// Building it is pure: it reads the snapshot and returns values; it touches
// no global of DAROVOV and calls no screen or form. The writers either
// flatten it into the tables they write (CSV, JSON, the workbook: see
// gxdata/team_tables.h) or read it by field (the web pages, the career
// report).
//
// Texts are UTF-8 (the files hold code page 437, every control byte a blank)
// with the blanks, NULs and TABs around them removed; a text with no
// character left is "". The ID number is the exception: it stands as stored.
// A date is a date of the calendar, or none when the stored one is not a
// valid MM/DD/YY (a year 70..99 is of the 1900s, 00..69 of the 2000s).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "database/match_records.h"
#include "reports/meets.h"
#include "teamfiles/team_snapshot.h"

// A day of the calendar; Year 0 when there is none.
struct CalendarDate {
    int Year = 0, Month = 0, Day = 0;
    bool Valid() const { return Year != 0; }
};
// A stored "MM/DD/YY" (n of its bytes) as a date; none when it is not a
// valid date.
CalendarDate DateOfStored(const char* stored, size_t n);
// "2026-01-17", or "" for no date.
std::string IsoText(const CalendarDate& date);

// The moves of one side of a match, as stored; the near falls of 4 and 5
// points are the match's extra values of the meet store that its season's
// rules score (0 in a season of the original rules).
struct MatchMoves {
    uint8_t Takedowns = 0, Reversals = 0, Escapes = 0, NearFalls2 = 0, NearFalls3 = 0, Penalty = 0, Riding = 0;
    uint8_t NearFalls4 = 0, NearFalls5 = 0;
};

// One stored match of a wrestler.
struct TeamMatch {
    int Number = 0;          // its slot in his file, from 1
    uint8_t Season = 0;      // the season code ("26-27" is 26)
    CalendarDate Date;
    std::string School, Opponent, Weight, Comment;
    uint8_t Result = ResultNone;      // MatchResult; a byte out of range as stored
    uint8_t Decision = DecisionNone;  // DecisionKind; likewise
    uint8_t Scored = 0, Allowed = 0;  // the final score
    int16_t FallTime = 0;             // minutes * 100 + seconds; 0 for none
    MatchMoves Ours, Theirs;          // his moves and his opponent's
};

// A wrestler's figures of one season: the 23 counters of his matches added
// up (NearFalls3 the 3-point near falls alone), his near falls of 4 and 5
// points, and the name of the rules the season is scored by.
struct SeasonFigures {
    uint8_t Season = 0;
    MatchStats Totals{};
    int NearFalls4 = 0, NearFalls4Against = 0, NearFalls5 = 0, NearFalls5Against = 0;
    std::string Rules;
    int Matches() const { return Totals[Wins] + Totals[Losses] + Totals[Ties]; }
};

// One opponent of a wrestler (meets' sense of the same opponent), over every
// season.
struct TeamOpponent {
    std::string School, Name;
    int Bouts = 0, Wins = 0, Losses = 0, Draws = 0;
};

struct TeamWrestler {
    int RosterNumber = 0;  // his place on the roster, from 1
    std::string IdNumber;  // as stored, UTF-8
    std::string Name;
    bool Active = false;
    std::vector<TeamMatch> Matches;        // in the order of his file
    std::vector<SeasonFigures> Seasons;    // in the order his matches first reach them
    std::vector<TeamOpponent> Opponents;   // by school, then name (their keys)
};

// A weight of a stored meet that no match of ours stands for: forfeited by
// us, won by forfeit with no match on file, a double forfeit, not wrestled.
struct UnheldWeight {
    std::string Weight;   // as the team's setting writes it ("285")
    BoutOutcome Outcome = BoutOutcome::ForfeitedByUs;
};

// A meet of the team (gxdata takes them from reports/meets.h), in date order.
struct TeamMeet {
    Meet Counts;              // the meets module's tally (texts of code page 437)
    CalendarDate Date;
    std::string School;       // as first met
    std::string Event;        // an event's name, or an inferred event's schools met ("" for a dual)
    bool Dual = false;        // IsDualMeet
    DualMeetScore Score;      // ScoreDualMeet, for a dual meet
    std::string Rules;        // the name of the rules its season is scored by
    std::vector<UnheldWeight> Unheld;  // a stored meet's weights without a match, in bout order
};

enum class BookKind : uint8_t { YearToDate, Lifetime };

// One shown place of a record book, with the standing the viewer gives it
// (equal values share a standing).
struct BookPlace {
    BookKind Book = BookKind::YearToDate;
    int Category = 0;     // from 1
    std::string Title;    // the category's title, " - SEASON" after a single-season one
    int Place = 0;        // from 1, in the category
    int Standing = 0;
    std::string IdNumber, Name;
    bool IsTime = false;  // a fall time: Value is "minutes * 100 + seconds"
    int Value = 0;
    std::string Season;   // of a single-season mark, else ""
};

struct TeamModel {
    std::string School;          // of the setup file, "" when none
    std::string CurrentSeason;   // its label, "26-27"; "" when the setup could not be read
    std::vector<TeamWrestler> Wrestlers;  // in roster order
    std::vector<TeamMeet> Meets;
    std::vector<BookPlace> Books;  // the year-to-date book, then the lifetime one
    std::vector<std::string> Warnings;  // what is left out, and why
    // A data file that is there but cannot be read, named with the reason
    // ("ID.GX1 is a FIFO, not a plain file"): then the model holds nothing
    // else and nothing may be written from it.
    std::string Stop;
};

// Every roster wrestler's matches as his file holds them, in roster order
// (none for one whose file was not read), for the meets module's TeamMeets:
// a meet's Held names the wrestler by his place on the roster.
std::vector<MatchesOfWrestler> SnapshotMatchesOf(const TeamSnapshot& snapshot);

// The team of a snapshot, and of the current directory (read once).
TeamModel BuildTeamModel(const TeamSnapshot& team);
TeamModel ReadTeamModel();

// The stored matches of every wrestler of the team.
size_t MatchCountOf(const TeamModel& team);

// The label of a season code ("92-93"), its number when it is beyond 99.
const std::string& SeasonText(int season);
