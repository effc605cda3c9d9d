// GXDATA IMPORT MATCHES: matches into the wrestlers' files from matches.csv,
// a results sheet or result lines (gxdata/match_sources.h).
//
// A bout of a sheet or of result lines belongs to the team when one side's
// school is ours (--school, else the setup's school name, compared as the
// opponents' schools are) and that wrestler is on the roster: found by his
// name as the roster spells it or as "Last, First", or by an alias. A row of
// matches.csv names its wrestler by ID number (his name when the number is
// not on the roster). Each bout of ours becomes a match of that wrestler:
// opponent, school, date, weight, result, decision, score or time; the
// moves empty, the round (after the event's name) as the comment. A match's
// season is the one its row names, else the current season when the date
// lies in it, else --season.
//
// All or nothing: every line is read and checked first (the data sheet's
// consistency check, a name not on the roster or one that two wrestlers
// have, a file that would hold more than 174 matches, a text the records
// cannot hold), and one problem means nothing is written. A match that the
// wrestler's file already holds (same date, opponent and school) is passed
// over and counted; bouts of other teams are counted and left out.
#pragma once
#include <string>
#include <vector>

#include "gxdata/match_sources.h"
#include "teamfiles/team_snapshot.h"

struct MatchImportOptions {
    std::string Event;   // the tournament's name
    std::string Date;    // "MM/DD/YY" for lines without a date of their own; "" when none
    std::string Kind;    // "tournament", "dual", "other" or "" (none named)
    std::string School;  // ours; "" for the setup's school name
    std::string Season;  // "YY-YY" for dates outside the current season; "" when none
    bool DryRun = false;
};

// An alias: the name as results spell it is the roster wrestler of this ID number.
struct MatchAlias {
    int Line = 0;
    std::string Name;      // UTF-8
    std::string IdNumber;  // UTF-8; "" when the line gives the roster's spelling
    std::string SameName;  // the roster's spelling, UTF-8
};
// The aliases file: CSV with a header naming the columns name and id (or
// id_number), or name and same_name (the roster's spelling, as GXDATA SEED's
// aliases file has it). Returns "" or the reason ("line 4: ...").
std::string ReadMatchAliases(const std::string& bytes, std::vector<MatchAlias>& aliases);

// One match to be added: the line it comes from, the wrestler (his index in
// the snapshot's Wrestlers) and the record as it will be stored.
struct ImportedMatch {
    int Line = 0;
    size_t Wrestler = 0;
    MatchRecord Match{};
};

struct MatchImportPlan {
    std::vector<ImportedMatch> Added;  // in the order of the lines
    std::vector<std::string> Problems; // "line 4: ...": then nothing may be written
    int AlreadyThere = 0;              // matches the files hold already
    int OtherTeams = 0;                // bouts of no wrestler of ours
    int Byes = 0;
    int Shortened = 0;                 // names and schools cut to the 15 characters a match keeps
};

// What the lines read come to for the team: every problem, or the matches to add.
MatchImportPlan PlanMatchImport(const TeamSnapshot& team, const MatchSourceRead& read,
                                const std::vector<MatchAlias>& aliases, const MatchImportOptions& options);

// The plan's matches added to the team's records (each after the last
// match of his file), and the files that then change: each wrestler file
// that gains matches and both record books, rebuilt from every match as
// INITIAL /R rebuilds them (the current season's into the year-to-date book).
struct ImportFile {
    std::string Name;   // "12.GX1", "YTD.GX1"
    std::string Bytes;
};
std::vector<ImportFile> ImportedFiles(TeamSnapshot& team, const MatchImportPlan& plan);

// Write the plan's files and, when options name a kind of meet, the meet of
// its bouts (MeetLine), as one team batch in the current directory. "" or what went
// wrong (then nothing was changed).
std::string WriteImport(TeamSnapshot& team, const MatchImportPlan& plan, const MatchImportOptions& options);

// The meet the import stores (options name a kind and matches are added):
// "meet: tournament \"County\" of 01/16/27, 5 bouts"; "" when none. A
// stored meet of that date, kind and school (a dual) or event gains the
// bouts ("..., 2 bouts added to it").
std::string MeetLine(const TeamSnapshot& team, const MatchImportPlan& plan, const MatchImportOptions& options);

// The season of a match that names none: the current one when its date
// lies in it, else season ("YY-YY"); false when neither holds.
bool SeasonOfImportedMatch(MatchRecord& m, int currentSeason, const std::string& season);

// One line of what is added: "line 12: 3 Tyler Brennan  W Fall 3:34  Seth Weber (Union)  01/18/27  106".
std::string AddedLine(const TeamSnapshot& team, const ImportedMatch& added);
// The totals: "12 matches for 2 wrestlers, 1 already there, 28 bouts of other teams left out".
std::string ImportTotals(const MatchImportPlan& plan);
