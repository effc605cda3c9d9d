// GXDATA IMPORT MATCHES FILE [--event NAME] [--date MM/DD/YY]
//     [--kind tournament|dual|other] [--school OURS] [--season YY-YY]
//     [--aliases FILE.csv] [--dry-run]
//
// Matches from matches.csv, a results sheet or result lines into the
// wrestlers' files (gxdata/match_import.h). Every problem is named with its
// line on the standard error and nothing is written; otherwise each match
// added is listed, the files and (with --kind) the meet are written as one
// team batch, the record books rebuilt in it, and one line of totals ends it.
// --dry-run lists and counts without writing.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Run the command with the words after IMPORT MATCHES; lockTeam takes the
// team lock (false when another program has the team) and, when settle is
// true (not for a dry run), finishes a save a kill cut short. Returns the
// exit code: 0 done, 1 nothing written, 2 a command line it does not take.
int ImportMatchesCommand(const std::vector<std::string>& args, const std::function<bool(bool settle)>& lockTeam);
