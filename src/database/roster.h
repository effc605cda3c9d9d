// The roster: the wrestlers' ID numbers, names and active marks, kept in
// "ID.GX1" and, while needed, in a table of 150 entries. Its order is the
// order of every report. The View Roster window, with its reorder mode, and
// the Add and Delete Wrestler operations of the Database menu.
#pragma once
#include <cstdint>
#include <string>
#include "database/data_files.h"
#include "teamfiles/roster_codec.h"


// The roster table: entries 1..150 (Roster[1] is the first wrestler; index 0
// is unused), nullptr while no roster is loaded.
extern RosterEntry* Roster;
extern uint16_t RosterCount;
extern uint16_t CurrentWrestler;   // 1-based entry being worked on; 0 = none

// (Re)load the table from "ID.GX1"; a missing file gives an empty roster.
// Entries of the file beyond the table's 150 are kept aside as they were.
void LoadRoster();
// The table from a roster file read already (ID.GX1 as the team snapshot
// holds it), as LoadRoster fills it.
void FillRoster(const RosterFile& file);
void FreeRoster();
// The roster loaded for a report or viewer that needs a wrestler: when it
// holds none, "There are no wrestlers on the roster" is shown (a key
// closes it), the roster freed, and false returned.
bool LoadRosterOfWrestlers();
// The bytes of "ID.GX1" for the roster in memory: entries 1..RosterCount,
// then the entries beyond the table that LoadRoster kept aside, so that a
// rewrite drops nothing it did not load.
std::string RosterFileBytes();
// A new wrestler at the end of the table (ID number and name cut to their
// fields); false, and the table as it was, when it holds 150 already.
bool AppendRosterEntry(const std::string& idNumber, const std::string& name, bool active);
// The last count entries leave the table again (a failed save takes back
// what it added).
void DropLastRosterEntries(int count);
// IdNumber of entry CurrentWrestler ("" when none).
void CurrentNumber(std::string& number);
std::string CurrentNumber();
// The entry with this ID number (1..RosterCount), or 0.
int FindRosterEntry(const std::string& idNumber);

// The roster window: caption "   " (three blanks) selects the reorder mode;
// any other caption (at most 3 characters) the view mode, shown after the
// title.
void ShowRoster(const std::string& caption);
// The roster window for choosing a wrestler: Enter picks the entry under the
// bar. Returns its number, or 0 after Esc.
int PickRosterEntry(const std::string& caption);
// A list line of entry i: blank, name, blank, dots to 25, blank, number,
// " *" when de-activated, two blanks otherwise.
std::string RosterLine(int entry);

// What is wrong with the ID number of a new wrestler, or "" when it can be
// used: it must be typed, hold only characters of a DOS file name, name no
// file of the system, stand on the roster nowhere yet and name no file that
// is already there. The message says so in the user's words.
std::string NewIdNumberProblem(const std::string& id);

// The Database menu's roster operations.
void ViewRoster();                 // LoadRoster, ShowRoster("   "), FreeRoster
void AddWrestlerToRoster();
void DeleteWrestlerFromRoster();
// The help page of the roster window.
constexpr int RosterHelpPage = 27;
