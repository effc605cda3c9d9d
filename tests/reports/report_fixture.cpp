// The report tests' fixture.
#include "report_fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "database/data_files.h"
#include "database/dialogs.h"
#include "database/record_books.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "errors/printer_channel.h"
#include "forms/help_file.h"
#include "platform/screen_memory.h"
#include "reports/about_pages.h"
#include "reports/output.h"
#include "reports/printer_codes.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"

// Builds the world a report test runs in and the bytes it compares with. SetUp gives the shared
// globals known values, the Write helpers put data files in the test's directory, and RunReport
// then runs a report against both. A run that halts leaves windows, files and tables behind, so
// Forget clears them between runs as well as at both ends of a test. The bold codes are split
// literals because E and F are hex digits and would otherwise be read as part of \x1B.
const std::string TitleOnCode = "\x1BW1", TitleOffCode = "\x1BW0", BoldOnCode = "\x1B" "E",
                  BoldOffCode = "\x1B" "F", NormalCode = "\x12";

void ReportTest::SetUp() {
    HeadlessTest::SetUp();
    ResetReportsState();
    // Each entry gets its own value, so an attribute read back from the screen tells which palette
    // entry drew it.
    for (int i = 0; i < PaletteSize; ++i) Palette[i] = static_cast<uint8_t>(0x21 + i);
    BeepEnabled = false;
    IoPromptEnabled = false;
    SetupLoaded = true;
    // The same season that Bout gives its matches, so they count as matches of the active season.
    ActiveSeason = 92;
    CurrentSeason = 92;
    TempDir();
    PrinterCodes = PrinterCodeSet{TitleOnCode, TitleOffCode, BoldOnCode, BoldOffCode, NormalCode, ""};
    Forget();
}

void ReportTest::TearDown() {
    Forget();
    PrinterCodes = PrinterCodeSet{};
    PrintAborted = PrinterFailed = false;
    OutputToFile = false;
    HeadlessTest::TearDown();
}

void ReportTest::Forget() {
    while (CurrentWindow > 0) CloseWindow();
    ReportFile = DosFile{};  // each closed when still open
    WrestlerFile = DosFile{};
    FreeRoster();
    FreeMatchTable();
    ListLines.clear();
    HeaderLines = 0;
}

// A link is not followed, so a dangling one counts as there. So does a name whose status can't be
// read, since only not_found gives false.
bool FileThere(const std::string& name) {
    std::error_code ec;
    return std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found;
}

std::string Pad(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string Blanks(size_t n) { return std::string(n, ' '); }

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Clearing the raw bytes also zeroes any padding, so the records that WriteMatches copies out byte
// for byte have no random content.
MatchRecord BlankMatch() {
    MatchRecord m;
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    return m;
}

MatchRecord Bout(const std::string& opponent, uint8_t result, uint8_t decision, int scored, int allowed) {
    MatchRecord m = BlankMatch();
    m.School.Set(Pad("Central", 15));
    m.Opponent.Set(Pad(opponent, 15));
    m.MatchDate.Set("01/10/93");
    m.Weight.Set("119");
    m.PointsScored = static_cast<uint8_t>(scored);
    m.PointsAllowed = static_cast<uint8_t>(allowed);
    m.Result = result;
    m.Decision = decision;
    m.Season = 92;
    m.Comment.Set(Blanks(35));
    return m;
}

MatchRecord Timed(MatchRecord m, int16_t fallTime) {
    m.FallTime = fallTime;
    return m;
}

void WriteRoster(const std::vector<RosterEntry>& entries) {
    WriteFile("ID.GX1", std::string(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(RosterEntry)));
}

// One record holding just the weight goes ahead of the matches, so an empty list still makes a
// file of one record.
void WriteMatches(const std::string& id, const std::vector<MatchRecord>& matches) {
    MatchRecord first = BlankMatch();
    first.Weight.Set("119");
    std::string bytes(reinterpret_cast<const char*>(&first), sizeof first);
    for (const MatchRecord& m : matches) bytes.append(reinterpret_cast<const char*>(&m), sizeof m);
    WriteFile(id + ".GX1", bytes);
}

void WriteSetupAndBooks(const std::string& school, uint8_t season) {
    SetupRecord setup{};
    setup.CurrentSeason = season;
    setup.SchoolName[0] = static_cast<uint8_t>(school.size());
    std::memcpy(&setup.SchoolName[1], school.data(), std::min<size_t>(school.size(), SchoolNameMax));
    WriteFile("SETUP.GX1", std::string(reinterpret_cast<const char*>(&setup), sizeof setup));
    WriteEmptyRecordBook(YtdBookKind);
    WriteEmptyRecordBook(LifeBookKind);
}

// A page of 50 lines gets 8 filler lines, one of 58 or more none. A notice of 30 characters would
// start after 40 - 15 = 25 blanks.
std::string ExpectedFooter(int pageLines) {
    std::string footer;
    for (int i = pageLines; i < 58; ++i) footer += "\r\n";
    std::string notice = MakerNotice;
    footer += Blanks(33) + " Grapplex v4.0\r\n";
    footer += Blanks(40 - notice.size() / 2) + notice + "\r\n";
    return footer + NormalCode + "\f";
}

void WriteHelpFile(int page, const std::string& title) {
    HelpFileHeader header{};
    std::memcpy(header.Magic, HelpFileMagic, sizeof header.Magic);
    header.PageCount = static_cast<uint16_t>(page);
    header.RecordSize = sizeof(HelpPageRecord);
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    // The earlier pages hold another title, so help opened at the wrong page can be told from the
    // right one.
    for (int n = 1; n <= page; ++n) {
        HelpPageRecord record;
        std::memset(&record, 0, sizeof record);
        SetHelpLine(record, 2, n == page ? title : "OTHER TOPIC");
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    WriteFile("DAROVOV.SOS", bytes);
}

// Keys that body is to read must be queued before the call.
HaltResult RunReport(void (*body)()) { return RunUntilHalt([body] { body(); }); }
