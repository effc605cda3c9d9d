// One bout on the full data sheet for another screen: the sheet's own loop,
// its fields and its check, with nothing written.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "platform/screen_memory.h"
#include "reports/data_sheet.h"
#include "reports/match_check.h"
#include "reports/match_entry.h"
#include "reports/match_entry_shared.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

const KeyBarKey BoutKeys[] = {{1, "F1    ", "Help  "}, {15, "F3    ", "Done  "}, {58, "F9      ", "Key Def "}};

// The key bar of the keys a bout takes, over the desktop pattern.
void DrawBoutKeyBar() {
    for (int row : {ScreenRows - 1, ScreenRows}) WriteAtColour(1, row, std::string(74, '\xB0'), DesktopAttr());
    DrawKeyBar(BoutKeys, std::size(BoutKeys));
}

// The wrestler's file read into the match table (and closed again).
bool LoadWrestler(int entry) {
    DosFile file;
    if (!match_entry::OpenWrestlerFile(entry, file)) {
        match_entry::CloseErrorBox();
        return false;
    }
    WrestlerFile = std::move(file);
    CurrentWrestler = static_cast<uint16_t>(entry);
    uint16_t count = 0;
    LoadWrestlerFile(count);
    CheckedClose(WrestlerFile);
    return true;
}

}  // namespace

bool EditMatchOnSheet(int rosterEntry, int slot, MatchRecord& match, ExtraNearFalls& extras) {
    using namespace match_entry;
    FieldToCorrect = NoCorrection;
    DrawDataSheet();
    DrawBoutKeyBar();
    bool taken = false;
    if (LoadWrestler(rosterEntry)) {
        int at = slot > 0 && slot <= MatchCount ? slot : std::min(MatchCount + 1, MatchTableSlots - 1);
        MatchTable[at] = match;
        MatchTableExtras[at] = extras;
        BoutOnly = true;
        AppendNewMatch = false;
        ShowSlot(at);
        RunSheet();
        taken = std::memcmp(&ShownCopy, &match, sizeof match) != 0 || ShownExtras != extras;
        if (taken) {
            match = ShownCopy;
            extras = ShownExtras;
        }
        BoutOnly = false;
    }
    CurrentMatch = 0;
    HideCursor();
    CloseWindow();
    return taken;
}
