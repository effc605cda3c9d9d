// Configuration > Set Current Season.
#include "database/season.h"

#include "database/dialogs.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/setup_file.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

// A season typed after the prompt: up to three digits, so that one beyond
// the last season (99) is seen whole and refused with the buzz.
constexpr int SeasonDigits = 3, LastSeason = 99;

}  // namespace

void SetCurrentSeason() {
    OpenDialog(SeasonChooserDialog);
    TextAttr = PromptAttr();
    WriteAt(46, WindowTable[CurrentWindow].Height - 1, "");
    int season = ReadBoundedNumber(SeasonDigits, LastSeason, true, true);
    CloseWindow();
    if (season < 0) return;
    bool changed = season != CurrentSeason;
    CurrentSeason = static_cast<uint8_t>(season);
    ActiveSeason = CurrentSeason;
    SaveSetup();
    if (!changed) return;
    // The year-to-date book is always the season it is headed with.
    FlashNotice("Building the " + SeasonLabel(season) + " Year-To-Date Records ...", NoticeAttr());
    RebuildRecordBooks(season, true, false);
    CloseWindow();
}
