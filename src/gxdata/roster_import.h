// GXDATA IMPORT ROSTER: new wrestlers from a sheet.
//
// The sheet is CSV as a spreadsheet exports it (UTF-8 with or without a byte
// order mark, or Windows-1252; commas, or semicolons where the header row
// has no comma; quoted fields; CR LF or LF). Its header row names the
// columns "id" (or "id_number"), "name" and, optionally, "active" and
// "weight" (the weight his first match starts with, up to 3 digits), in any
// case and order; other columns are passed over, empty rows too. "active"
// reads yes/no, y/n, true/false, 1/0, x or empty (active).
//
// Every row is checked before anything is written, by the rules of Add
// Wrestler: an ID number of at most 4 characters valid in a file name, no
// name of the system's own files, not on the roster nor given twice in the
// sheet, no file of that name already there; a name of 1 to 25 characters
// that code page 437 can hold; at most 150 wrestlers on the roster. One bad
// row and nothing is written. Otherwise each wrestler's match file (its first
// record, as Add Wrestler makes it) and the roster are saved as one team
// batch (teamfiles/team_batch.h): when the disk has not the room (counted in
// its blocks) or a file cannot be written, nothing is; a kill or a fault while
// the files are put in place is finished by the next program that takes the
// team's lock. Nothing waits for a key.
#pragma once
#include <string>
#include <vector>

#include "platform/cp437_text.h"

struct SheetRow {
    int Line = 0;  // the line of the file the row starts on
    std::vector<std::string> Fields;
};

// The separator of a sheet: a comma, or a semicolon when its first line has
// a semicolon and no comma.
char SheetSeparator(const std::string& text);
// The records of a CSV text; false with the reason (an unclosed quote) in error.
bool ParseCsv(const std::string& text, char separator, std::vector<SheetRow>& rows, std::string& error);
// The sheet's text as UTF-8: a byte order mark dropped; a text that is not
// UTF-8 at all is read as Windows-1252. (A text with the shape of UTF-8 and a
// forbidden form, overlong or a surrogate, is refused by CheckRosterSheet.)
// Names go into the roster through Utf8ToCp437 (platform/cp437_text.h).
std::string SheetToUtf8(const std::string& bytes);

struct NewWrestler {
    int Line = 0;
    std::string IdNumber, Name;  // code page 437
    bool Active = true;
    std::string Weight = "   ";
};

struct ImportCheck {
    std::vector<NewWrestler> Wrestlers;  // the rows that pass
    std::vector<std::string> Problems;   // "line 4: ...", and problems of the sheet as a whole
};

// Check a sheet against the roster now loaded (LoadRoster).
ImportCheck CheckRosterSheet(const std::string& bytes);
// Add the checked wrestlers: their files and the roster in one batch.
// Returns "" or what went wrong, in a line that says whether nothing was
// written or the import is recorded for the next program to finish.
std::string AddRosterWrestlers(const std::vector<NewWrestler>& wrestlers);
