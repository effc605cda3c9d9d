// Individual statistics and match histories: the report bodies that describe
// one wrestler, and Print Reports > Individual Statistics and Match Histories.
//
// The statistics block (won / lost / drawn with percentages, then every
// scoring move scored and allowed with the difference) and the match history
// (three lines per match) are written through the output layer with the
// report's printer codes, so they go unchanged to the screen, the printer or
// OUTPUT.PRN. The wide match history (one line per match, wider than the
// screen) is written straight into the report file for the scrolling viewer.
#pragma once
#include <string>

#include "database/match_records.h"

// The statistics block of a MatchStats total; count is the number of
// matches (Wins + Losses + Ties).
void PrintStatsBlock(const MatchStats& stats, int count);
// The match-history heading for the wrestler loaded last (WrestlerName).
void PrintHistoryHeader();
// The three lines of the match in MatchTable slot (the slot is its number).
void PrintHistoryLine(int slot);
// The wide match history: its three heading lines (HeaderLines becomes 3)
// and the one line of a match, written straight into ReportFile.
void WriteWideHistoryHeader();
void WriteWideHistoryLine(int slot);

// The outcome of a match as the histories show it, 8 characters: the score
// with the winner's points first and " MD" / " SD" for a major or superior
// decision, the time of a fall or technical fall, or the word of a
// disqualification, forfeit or default.
std::string MatchOutcome(const MatchRecord& match);

// The lines of one wrestler's page of Print Reports > Individual Statistics:
// his name, the current season's block and the block of his whole career
// (MatchTable holds his matches 1..MatchCount).
void PrintWrestlerStatistics();

// Print Reports > Individual Statistics: all wrestlers or one, each on a
// page of his own, to the output device chosen.
void PrintIndividualStatistics();
// Print Reports > Match Histories: the "PRINT HISTORY" menu (entire career or
// the current season only), all wrestlers or one, to the device chosen.
void PrintMatchHistories();

// The wrestlers a report is for: "All Wrestlers" (1) or "One Wrestler" (2,
// chosen on the roster), first..last the roster entries. Loads the roster;
// 0 after Esc or when the roster is empty (the roster is then released).
enum WrestlerScope { AllWrestlers = 1, OneWrestler = 2 };
int ChooseWrestlers(int helpPage, int& first, int& last);
// Load roster entry n's matches (CurrentWrestler := n); false, after a
// message, when his file cannot be opened.
bool LoadRosterWrestler(int n);
