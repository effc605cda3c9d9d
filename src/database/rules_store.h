// The scoring rules of each season and the extra values of the matches (the
// 4- and 5-point near falls) as the meet store keeps them.
//
// A season's rules are stored by the rule set's name with the points it
// gives; a match's extra values by their names ("nearfall4_scored" = "1")
// beside the reference to the match (wrestler ID and fingerprint). DAROVOV
// reads both once when it has taken the team's lock (no other program can
// change the store while it runs) and again after each save that changed
// them.
#pragma once
#include <string>
#include <vector>

#include "database/scoring_rules.h"
#include "teamfiles/meet_store.h"
#include "teamfiles/team_batch.h"
#include "teamfiles/team_snapshot.h"

// ---- between the store's records and the rules' values --------------------------

// The choices of rules that the store's seasons hold (a rule set whose name
// is not one of ours counts as no choice).
SeasonRuleChoices ChoicesOf(const std::vector<StoredRules>& stored);
// A season's choice as the store keeps it.
StoredRules StoredRulesOf(int season, RuleSet rules);
// The near falls of a match's stored values (a value that is no number 0..255
// counts as 0), and the values to store for them (none when all are 0).
ExtraNearFalls NearFallsOf(const std::vector<NamedValue>& values);
std::vector<NamedValue> ValuesOf(const ExtraNearFalls& extras);
// The stored extra values found among the snapshot's matches, by wrestler
// and match number; a value whose match is gone is left out.
TeamExtraValues ResolveExtras(const TeamSnapshot& team, const std::vector<StoredExtras>& stored);

// ---- DAROVOV's copy -------------------------------------------------------------

// Read the store's rules into TeamRuleChoices and keep its extra values; a
// store that is missing or cannot be read gives the defaults and none.
void LoadStoreRules();
// The kept extra values of the current table's wrestler into
// MatchTableExtras (slots 1..MatchCount), found by fingerprint.
void FillSlotExtras(const std::string& wrestlerId);
// What a save of the wrestler's matches (matches[0..count) as they will be
// written, their extras MatchTableExtras[1..count]) must put into the store:
// the values of every match that has some, none for a match whose values
// were kept before and are all 0 now, and none for a match of his whose
// values are kept but that is no longer among them as it was (deleted or
// changed). Nothing when he has none and had none: the save stays a plain one.
void AddExtrasChanges(StoreChanges& changes, const std::string& wrestlerId, const MatchRecord* matches,
                      int count);
// The kept extra values of one match of a wrestler, found by its
// fingerprint (none kept: all 0).
ExtraNearFalls KeptExtrasOfMatch(const std::string& wrestlerId, const MatchRecord& match);
// The kept extra values of one wrestler's matches[0..count), found by
// fingerprint (none for a match without any).
std::vector<ExtraNearFalls> KeptExtrasOf(const std::string& wrestlerId, const MatchRecord* matches, size_t count);
// The kept extra values found among the snapshot's matches.
TeamExtraValues KeptExtrasOf(const TeamSnapshot& team);
// A batch that changed the store has been run: keep its new contents.
void ReloadStoreRules();
// Save the choice of rules for a season through a team batch; false (with
// the reason in `problem`) when it could not be saved.
bool SaveSeasonRules(int season, RuleSet rules, std::string& problem);
