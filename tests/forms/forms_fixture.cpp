// The fixture of the form tests.
#include "forms_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "forms/form_editor.h"
#include "forms/help_file.h"
#include "support/system_state.h"

namespace forms_test {

namespace {

// How many of the recorded tones NewTones has already handed out. It outlives a single test, so
// SetUp sets it back to zero.
size_t ToneMark = 0;

const std::map<std::string, std::pair<uint8_t, uint8_t>> NamedKeys = {
    // name: character, scan code (character 0 = extended)
    {"Home", {0, 71}},  {"End", {0, 79}},     {"Left", {0, 75}}, {"Right", {0, 77}},
    {"Up", {0, 72}},    {"Down", {0, 80}},    {"PgUp", {0, 73}}, {"PgDn", {0, 81}},
    {"Ins", {0, 82}},   {"Del", {0, 83}},     {"F1", {0, 59}},   {"F2", {0, 60}},
    {"F3", {0, 61}},    {"F4", {0, 62}},      {"F5", {0, 63}},   {"F6", {0, 64}},
    {"F7", {0, 65}},    {"F8", {0, 66}},      {"F9", {0, 67}},   {"F10", {0, 68}},
    {"ShiftTab", {0, 15}}, {"AltR", {0, 19}}, {"Enter", {13, 0}}, {"Esc", {27, 0}},
    {"Bksp", {8, 0}},   {"Tab", {9, 0}},      {"Space", {32, 0}}, {"CtrlL", {12, 0}},
    {"CtrlT", {20, 0}}, {"CtrlU", {21, 0}},   {"CtrlY", {25, 0}}, {"CtrlR", {18, 0}},
};

}  // namespace

// Only queues keys; the code under test reads them later. "{Home}25{Enter}" queues extended key
// 71, then '2', '5' and character 13. Each opening brace starts a key name and needs its closing
// one.
void Type(const std::string& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == '{') {
            size_t close = keys.find('}', i);
            std::string name = keys.substr(i + 1, close - i - 1);
            auto it = NamedKeys.find(name);
            if (it == NamedKeys.end()) {
                // Marks the test as failed but does not stop it: the keys after the unknown name
                // are still queued.
                ADD_FAILURE() << "unknown key name " << name;
            } else if (it->second.first == 0) {
                HeadlessQueueExtended(it->second.second);
            } else {
                HeadlessQueueKey(it->second.first, 0);
            }
            // Moves to the closing brace; the loop's own increment then steps past it.
            i = close;
        } else {
            // The cast keeps characters above 127 from turning negative where char is signed.
            HeadlessQueueKey(static_cast<uint8_t>(keys[i]), 0);
        }
    }
}

std::vector<int> Tones() {
    std::vector<int> hz;
    for (const ToneRecord& t : HeadlessTones()) hz.push_back(t.Hz);
    return hz;
}

// Returns the tones since the previous call and moves the mark to the end. With five recorded and
// the mark at 3 it gives the last two, and a second call gives none. The min keeps the start
// inside the list if the record is shorter than the mark.
std::vector<int> NewTones() {
    std::vector<int> all = Tones();
    std::vector<int> fresh(all.begin() + static_cast<long>(std::min(ToneMark, all.size())), all.end());
    ToneMark = all.size();
    return fresh;
}

std::string Text(int x, int y, int len) { return ScreenText(x, y, len); }

// Trailing blanks and NULs are dropped, so an unused row compares equal to "".
std::string Line(int y) {
    std::string row = ScreenRow(y);
    while (!row.empty() && (row.back() == ' ' || row.back() == '\0')) row.pop_back();
    return row;
}

HelpPageRecord HelpPage(const std::string& title, const std::vector<std::string>& body, uint16_t previous,
                        uint16_t continues) {
    HelpPageRecord page;
    // The record is later written to disk byte by byte, so everything not set below must be zero.
    std::memset(&page, 0, sizeof page);
    SetHelpLine(page, 1, title);
    SetHelpLine(page, 2, title);
    for (size_t i = 0; i < body.size(); ++i) SetHelpLine(page, static_cast<int>(i) + 3, body[i]);
    page.PreviousPage = previous;
    page.Continues = continues;
    return page;
}

// A page's number decides its place in the file, so gaps are filled with zeroed records: pages 1
// and 3 give a count of 3 and an empty page 2. With no pages only the header is written.
void WriteHelpFile(const std::string& name, const std::map<int, HelpPageRecord>& pages) {
    // The map is sorted by page number, so its last key is the highest.
    int highest = pages.empty() ? 0 : pages.rbegin()->first;
    HelpFileHeader header;
    std::memset(&header, 0, sizeof header);
    std::memcpy(header.Magic, HelpFileMagic, sizeof header.Magic);
    header.PageCount = static_cast<uint16_t>(highest);
    header.RecordSize = sizeof(HelpPageRecord);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    for (int n = 1; n <= highest; ++n) {
        HelpPageRecord page;
        std::memset(&page, 0, sizeof page);
        auto it = pages.find(n);
        if (it != pages.end()) page = it->second;
        out.write(reinterpret_cast<const char*>(&page), sizeof page);
    }
}

// Returns false when the build names no help file, so the caller can tell that there is nothing to
// read. A failed copy throws instead.
bool CopyRealHelpFile() {
#ifdef GX_HELP_FILE
    std::filesystem::copy_file(GX_HELP_FILE, "DAROVOV.SOS", std::filesystem::copy_options::overwrite_existing);
    return true;
#else
    return false;
#endif
}

// Puts the screen row by row into one list, so two moments can be compared with a single check.
// The character is the low byte and the attribute the high one: 'A' in attribute 0x1E is 0x1E41.
std::vector<uint16_t> Snapshot() {
    std::vector<uint16_t> cells;
    for (int y = 1; y <= MaxScreenRows; ++y)
        for (int x = 1; x <= ScreenCols; ++x) {
            const Cell& c = ScreenCell(x, y);
            cells.push_back(static_cast<uint16_t>(c.Char | (c.Attr << 8)));
        }
    return cells;
}

// The headless base comes first and the forms state is reset on top of it. TextAttr is set last,
// so each test starts writing in the desktop colour.
void FormsTest::SetUp() {
    HeadlessTest::SetUp();
    ToneMark = 0;
    ResetFormsState();
    TextAttr = DesktopAttr();
}

}  // namespace forms_test
