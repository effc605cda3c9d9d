// The sample team: fifteen wrestlers of a high-school team over two seasons
// (the season given and the one before), with every match typed in and the
// record books fed with their marks, so that every report has something to
// show from the first start. INITIAL writes it when asked to.
//
// The team is the same on every run: its matches come from a fixed
// pseudo-random sequence. Dual meets and tournaments run from November to
// March; wrestlers keep their weight class through a season and may move up
// one between seasons; matches are decisions, majors, technical falls, falls
// with their times, a few forfeits, defaults, disqualifications, superior
// decisions and draws, each with takedowns, reversals, escapes, near falls,
// penalty and riding-time points that add up to its score. Every match passes
// the data sheet's consistency check as it stands. Two seniors of last season
// and a wrestler who left the team in December are de-activated. The team's
// school is Hillsdale; its duals are stored meets of all 14 weights (a weight
// it has no wrestler for forfeited), its tournaments named events, and each
// dual school sends the same opponent against a wrestler every season.
#pragma once
#include <string>
#include <vector>

#include "database/match_records.h"
#include "database/roster.h"
#include "teamfiles/meet_store.h"

// One wrestler of the sample: his roster entry and his file's records
// (record 0 the file's first record, then his matches in date order).
struct SampleWrestler {
    RosterEntry Entry;
    std::vector<MatchRecord> Records;
};

// The sample team for season (0..99) and the season before it.
std::vector<SampleWrestler> BuildSampleTeam(int season);
// The meets of that team as the meet store keeps them: each dual of the 14
// weights in bout order from a drawn first weight, a weight with no wrestler
// of ours forfeited by us, a forfeit win as forfeited by them; each
// tournament one named event of every bout wrestled there.
std::vector<StoredMeet> BuildSampleMeets(const std::vector<SampleWrestler>& team, int season);

enum class SampleOutcome {
    Written,
    RosterInUse,  // the roster already holds a wrestler: nothing was written
    FileInUse,    // a wrestler file of the sample is already there: nothing was written
    Failed,       // a file could not be written (Error): nothing of the team stays
    Unreadable    // a data file is there but cannot be read (Name: the file and why): nothing was written
};

struct SampleResult {
    SampleOutcome Outcome = SampleOutcome::Written;
    std::string Name;   // the file refused or failed
    int Error = 0;      // DOS code when Failed
    int Wrestlers = 0;  // written
    int Matches = 0;
};

// Write the sample team for season into the data directory: the wrestler
// files, then the roster "ID.GX1", then the marks of every wrestler offered
// to the record books as a save of his matches would offer them (the books
// must be there; INITIAL writes them first), then the school name (when the
// setup names none) and the meets as one team batch. A roster that holds a wrestler,
// or a wrestler file of the sample that is already there, is never
// overwritten: the result says so and nothing is written.
SampleResult WriteSampleTeam(int season);
