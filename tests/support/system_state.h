// The system's state as a fresh start of the program leaves it, for tests:
// a fixture calls one reset instead of setting globals by hand, then sets
// only what its tests are about. Each layer's reset resets the layers under it
// first; a test program calls the reset of the layer it links (the functions
// are inline, so a program that does not call one needs none of its code).
#pragma once
#include <cstring>

#include "database/data_files.h"
#include "database/dialogs.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "errors/printer_channel.h"
#include "forms/form_editor.h"
#include "forms/form_fields.h"
#include "forms/help_file.h"
#include "forms/picture_input.h"
#include "platform/headless.h"
#include "platform/screen_memory.h"
#include "reports/output.h"
#include "reports/printer_codes.h"
#include "reports/sheet_near_falls.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/test_support.h"

// The screen toolkit: an 80 x 25 VGA colour display in colour mode (25 rows
// from the start), the Default palette with the colour message box, text
// attribute 0x07, no key read yet and none typed ahead, beeps on, the clock
// line not drawn yet, and the window toolkit started on the whole screen.
inline void ResetScreenState() {
    SetDisplayRows(25);
    ScreenRows = 25;
    StartMode = 25;
    VideoAdapter = 6;
    ColourDisplay = true;
    ColourMode = true;
    ExtendedLines = false;
    ClearOnExit = false;
    ApplyPalette(1);
    SetMessageAttr();
    KeyChar = KeyCode = 0;
    ExtendedKey = EscapePressed = false;
    TypeAhead.clear();
    BeepEnabled = true;
    LastMenuChoice = 0;
    MenuKeyWasPlain = false;
    ResetClock();
    TextAttr = 0x07;
    InitWindows();
}

// Every test of this fixture starts on a clean headless platform with the
// screen toolkit reset.
struct ToolkitTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        ResetScreenState();
    }
};

// The error handling: the abort/retry prompt on, no I/O error and no retry
// recorded, file sizes read quietly; the printer channel open, not failed and
// not aborted.
inline void ResetErrorsState() {
    ResetScreenState();
    IoPromptEnabled = true;
    FileSizeReportsError = false;
    LastIoError = 0;
    RetryRequested = false;
    PrintAborted = false;
    PrinterFailed = false;
    OpenPrinterDevice();
}

// The forms and help: no form set up, nothing changed, insert mode off,
// prompts on, the form on the whole screen with labels from column 1 and
// 19 lines of fields, and the help file "Darovov.SOS" at page 0.
inline void ResetFormsState() {
    ResetErrorsState();
    ReleaseForm();
    InsertMode = false;
    FieldChanged = false;
    DataChanged = false;
    RangeReset = false;
    PromptsOn = true;
    FormWindow = 0;
    BodyLines = 19;
    EditingEnabled = true;
    LabelColumn = 1;
    HelpFileName = "Darovov.SOS";
    HelpPageNo = 0;
}

// The database: the data-file names set, no roster, no match table, no
// paged list, no setup file loaded (an empty block), season 0, no default
// school or date, and memory for every table.
inline void ResetDatabaseState() {
    ResetFormsState();
    SetDataNames();
    FreeRoster();
    FreeMatchTable();
    ForgetMatches();
    ReleasePagedList();
    std::memset(static_cast<void*>(&SetupBuffer), 0, sizeof SetupBuffer);
    SetupLoaded = false;
    CurrentSeason = 0;
    ActiveSeason = 0;
    DefaultSchool.clear();
    DefaultDate.clear();
    TeamRuleChoices = {};
    ClearMatchTableExtras();
    HeapBudget = 0x7FFFFFFF;
}

// The reports: no output device chosen, no report file, no page begun, and
// no printer codes loaded.
inline void ResetReportsState() {
    ResetDatabaseState();
    OutputDevice = DeviceNone;
    PageLines = 0;
    OutputToFile = false;
    ReportFileName.clear();
    ReportWriteFailed = false;
    PrinterCodes = PrinterCodeSet{};
    ShownMovesLayout = MovesLayout::Original;
}
