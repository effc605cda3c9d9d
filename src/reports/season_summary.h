// Team season statistics and the season summary.
//
// The season summary lists every wrestler of the roster, in roster order,
// with his totals for the current season (ActiveSeason): two lines each, the
// scored counts beside his name, then his won-lost-tied record and the
// allowed counts. Season totals of the whole team follow the last wrestler.
// Print Reports > Season Summary prints straight to the printer channel and
// adds a second page, the team's statistics block; View Reports > Season
// Summary writes the table into the work file "Output.XXX" and shows it in
// the report viewer.
//
// Every roster entry gets its two lines, also a wrestler without matches in
// the season and a de-activated one. A roster entry whose file is missing ends
// the program ("FATAL ERROR: 12.GX1 not found").
#pragma once
#include <cstdint>
#include <string>

#include "database/match_records.h"

// Season totals: the 23 counters of a MatchStats vector (numbered 1..23),
// summed in 32 bits, so that the totals of a big team cannot wrap round to
// negative numbers.
struct SeasonTotals {
    int32_t Counters[MatchCounterCount];
    int32_t& operator[](int counter) { return Counters[counter - 1]; }
    int32_t operator[](int counter) const { return Counters[counter - 1]; }
};

void ClearSeasonTotals(SeasonTotals& totals);
// One match's vector into a total, counted as AddMatchStats counts: counters
// 1..3 add 1 only when they are exactly 1, counters 4..23 add their value.
void AddSeasonTotals(const MatchStats& stats, SeasonTotals& totals);
// A wrestler's totals into the team's: every counter added.
void AddSeasonTotals(const SeasonTotals& wrestler, SeasonTotals& team);
// The matches of the wrestler loaded last (MatchTable slots 1..MatchCount)
// whose Season is ActiveSeason, summed.
void SumSeasonMatches(SeasonTotals& totals);
// The team totals as the statistics block takes them: a counter beyond the
// block's 16-bit range stands at its limit.
MatchStats StatsBlockFigures(const SeasonTotals& totals);

// The two versions of the table differ only in the blanks around the record.
enum SummaryLayout : uint8_t { PrintedSummary, ViewedSummary };

// Line 1 of a wrestler: his name and blanks to 25 columns, then counters
// 4..13 (TD Rev Esc NF2 NF3 Fall TF PPts Pts RT) in width 5.
std::string SummaryScoredLine(const std::string& name, const SeasonTotals& totals);
// Line 2: the record "(7-2-1)" with one pad blank for each of its numbers
// below 10, then counters 14..23 in width 5 from column 26.
std::string SummaryAllowedLine(const SeasonTotals& totals, SummaryLayout layout);
// The team's two lines: "Season Totals" and the scored counts; the record,
// padded for numbers below 100 and below 10, and the allowed counts.
std::string SummaryTeamScoredLine(const SeasonTotals& team);
std::string SummaryTeamAllowedLine(const SeasonTotals& team, SummaryLayout layout);

// The two fixed heading lines of the viewed summary.
extern const char* const SummaryViewHeadings[2];

// The page heading of the printed summary: the school's title and the column
// headings, in the printer's codes.
void PrintSummaryHeader();
// Print Reports > Season Summary: straight to the printer channel, a new
// page with the heading whenever a page holds more than 53 lines, the footer,
// then the "Season Statistics (Team)" page. Esc while printing stops it with
// the abort trailer at the next wrestler.
void PrintSeasonSummary();
// View Reports > Season Summary: the table written into "Output.XXX" and
// shown in the report viewer (on 43 or 50 rows when that option is on); the
// work file is deleted when the viewer closes.
void ViewSeasonSummary();
