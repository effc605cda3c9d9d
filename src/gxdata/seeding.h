// GXDATA SEED: the seeds of one weight class from the exports of a
// district's teams.
//
// Who is in the class: every roster wrestler whose latest match of the
// season (by date, then by its place in his file) is at the weight. His
// record is all his matches of the season with a result.
//
// Who is who: a wrestler is his export's school and his name. An opponent in
// any team's matches is linked to him when the school is the same and the
// name is the same by the opponent-name key (case ignored, accents kept,
// runs of blanks, "Last, First" = "First Last"); failing that, when the
// school is the same and his last name is the only one of that roster to
// match. A match's school holds 15 characters, so an opponent's school is
// also the school of the one export whose first 15 characters it is (a blank
// at their end not written). The aliases come first: an alias names the
// wrestler (or, of a school without an export, the outside opponent) that an
// opponent is.
//
// A wrestler with no counted matches stands below every wrestler with them.
// Otherwise a pair is decided by the first of: head-to-head (more wins in
// the season's matches between them), common opponents (the better record
// against the opponents both have met, as win fraction), win percentage
// (draws as half; a wrestler under the minimum of matches loses it to one
// who has it). A pair none of them decides is a tie. The seeds follow the
// pairs (seed_ranking.h): where head-to-head goes round in a cycle (A over B
// over C over A), the next criteria decide within it. Places that nothing
// puts in order say that the meeting decides them, naming the places.
#pragma once
#include <string>
#include <vector>

#include "gxdata/seed_input.h"

enum class ForfeitRule { Count, Skip };  // Skip leaves forfeit wins out of every record

struct SeedOptions {
    std::string Weight;   // as the matches write it ("119"), case and blanks around it ignored
    std::string Season;   // "26-27"
    int MinMatches = 0;
    ForfeitRule Forfeits = ForfeitRule::Count;
};

struct SeedPlace {
    std::string Name, School;  // UTF-8, as the export writes them
    int Wins = 0, Losses = 0, Draws = 0, Matches = 0;
    std::string WinPct;        // "0.850"
    std::string DecidedBy;     // why he stands above the next one; "" for the last
};

struct SeedPair {
    std::string NameA, SchoolA, NameB, SchoolB;  // A the higher seed
    std::string Criterion;  // "head-to-head", "common opponents", "win %" or "tie"
    std::string Result;     // A's figure first: "1-2", "4-1 vs 3-2", "0.850 vs 0.800"; "" for a tie
    std::string Winner;     // the winner's name, "" for a tie
};

struct Seeding {
    std::vector<SeedPlace> Seeds;
    std::vector<SeedPair> Pairs;        // every pair, in the order of the seeds
    std::vector<std::string> Warnings;  // opponents of a team's school that link to no wrestler, ...
};

// The season the teams' exports are of: their current season, when they all
// have the same. Returns "" or the file that differs.
std::string CommonSeason(const std::vector<SeedTeam>& teams, std::string& season);

// The weight class seeded. Returns "" or what is wrong with the input: a
// team without a school name, two exports of one school, an alias that
// names no wrestler of his school's export (each naming its file).
std::string SeedWeightClass(const std::vector<SeedTeam>& teams, const std::vector<SeedAlias>& aliases,
                            const std::string& aliasesFile, const SeedOptions& options, Seeding& seeding);

// The seeds as CSV (UTF-8, RFC 4180, a header row): seed, name, school, wins,
// losses, draws, win_pct, matches, decided_by.
std::string SeedsCsv(const Seeding& seeding);
// The pairs as CSV: name_a, school_a, name_b, school_b, criterion, result, winner.
std::string PairsCsv(const Seeding& seeding);
