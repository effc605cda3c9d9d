// Configuration > Set Current Season.
#include "database/season.h"

#include "database/dialogs.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/setup_file.h"
#include "platform/screen_memory.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

constexpr int SeasonDigits = 2;

// The season number typed after the prompt: up to two digits, Backspace
// takes one back, Enter takes the number once a digit was typed, Esc gives
// -1. Other keys buzz.
int ReadSeasonNumber() {
    int count = 0, value = 0;
    ShowCursor();
    for (;;) {
        ReadKeyEx();
        if (EscapePressed) {
            value = -1;
            break;
        }
        if (!ExtendedKey && KeyCode >= '0' && KeyCode <= '9' && count < SeasonDigits) {
            WriteChar(KeyCode);
            value = value * 10 + (KeyCode - '0');
            ++count;
        } else if (!ExtendedKey && KeyCode == KeyBackspace && count > 0) {
            CursorBack(1);
            WriteText(" ");
            CursorBack(1);
            value /= 10;
            --count;
        } else if (!ExtendedKey && KeyCode == KeyEnter && count > 0) {
            break;
        } else {
            SoundSweep(50, 150, 500, 2, 20, 0);
        }
    }
    HideCursor();
    return value;
}

}  // namespace

void SetCurrentSeason() {
    OpenDialog(SeasonChooserDialog);
    TextAttr = PromptAttr();
    WriteAt(46, WindowTable[CurrentWindow].Height - 1, "");
    int season = ReadSeasonNumber();
    CloseWindow();
    if (season < 0) return;
    bool changed = season != CurrentSeason;
    CurrentSeason = static_cast<uint8_t>(season);
    ActiveSeason = CurrentSeason;
    SaveSetup();
    if (!changed) return;
    AskYesNo("Start a new Year-to-Date record book");
    if (KeyChar == 'Y') ResetYtdBook();
}
