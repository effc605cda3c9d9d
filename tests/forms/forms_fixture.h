// The fixture of the form tests: a headless 80 x 25 colour screen in the
// Default palette with the window toolkit started, and key sequences written
// as text ("{Home}12{Enter}").
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "forms/form_fields.h"
#include "forms/help_file.h"
#include "forms/picture_input.h"
#include "platform/headless.h"
#include "platform/screen_memory.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"
#include "test_support.h"

// The key globals (screen/keyboard.h cannot be included beside the test
// helpers, whose key names it shares).
extern uint8_t KeyCode;
extern bool ExtendedKey;
extern bool EscapePressed;
extern bool BeepEnabled;

namespace forms_test {

// The Default palette.
constexpr uint8_t Desktop = 0x1F, Notice = 0x30, Help = 0x70, Body = 0x70, KeyLabel = 0x74;

// Queue keys: plain characters, and named keys in braces: {Home} {End}
// {Left} {Right} {Up} {Down} {PgUp} {PgDn} {Ins} {Del} {F1}..{F10}
// {ShiftTab} {AltR} {Enter} {Esc} {Bksp} {Tab} {Space} {CtrlL} {CtrlT}
// {CtrlU} {CtrlY} {CtrlR}.
void Type(const std::string& keys);

// The tones sounded since the test began (Hz only).
std::vector<int> Tones();
// The tones since the last call.
std::vector<int> NewTones();

// The text of a screen row from column x, len characters.
std::string Text(int x, int y, int len);
// Whole row, trailing blanks removed.
std::string Line(int y);

// A help page: title in lines 1 and 2, the body from line 3.
HelpPageRecord HelpPage(const std::string& title, const std::vector<std::string>& body, uint16_t previous = 0,
                        uint16_t continues = 0);
// Write a help file of pages 1..highest (missing pages empty) in the current
// directory.
void WriteHelpFile(const std::string& name, const std::map<int, HelpPageRecord>& pages);
// Copy the help file the build compiled into the current directory as
// DAROVOV.SOS; false when the build did not name it.
bool CopyRealHelpFile();

// All cells of the screen, to compare a screen before and after.
std::vector<uint16_t> Snapshot();

struct FormsTest : HeadlessTest {
    void SetUp() override;
};

}  // namespace forms_test
