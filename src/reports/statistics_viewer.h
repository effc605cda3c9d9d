// View Reports > Individual Statistics: one wrestler at a time on a full
// screen split into two halves, "Year-to-Date Statistics" (his matches of
// the current season) on the left and "Lifetime Statistics" (all his
// matches) on the right. Each half lists wins, losses and draws with
// percentages and the scored / allowed / difference table of the ten scoring
// counters. The key line offers F2 Find (by wrestler number), F5 Next (round
// the roster), F9 History (his wide match history, from which Ctrl-B and
// Enter on a match make the box score of that meet), F10 Roster (pick a
// wrestler) and Esc Quit.
//
// The screen uses 43 or 50 rows when that option is on: the separator and
// the key line then stand on the last rows but two and one, while the labels
// stay on rows 7..22.
#pragma once
#include "database/match_records.h"

// The value columns of the two halves; their labels stand 8 columns left.
constexpr int YearToDateColumn = 12;
constexpr int LifetimeColumn = 50;

// The frame, the two titles, the dividing lines and the key line.
void DrawStatsViewer();
// DrawStatsViewer and the labels of both halves.
void DrawStatsLabels();
// One half's values, in the attribute in force: the record with percentages
// and each scoring counter scored, allowed and the difference ("+", "-" or
// "  E"). count is the number of matches; column is 12 or 50.
void ShowStatsColumn(const MatchStats& stats, int count, int column);

// View Reports > Individual Statistics.
void ViewIndividualStatistics();
