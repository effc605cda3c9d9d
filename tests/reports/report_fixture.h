// A fixture for the report tests: a clean headless platform in a fresh
// directory, the output layer reset, printer codes that show where they are
// sent, and helpers to write a small team and read what the reports leave.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "database/match_records.h"
#include "database/roster.h"
#include "support/team_records.h"
#include "support/test_support.h"

// The codes of the test printer: each one a short, distinct control string.
extern const std::string TitleOnCode, TitleOffCode, BoldOnCode, BoldOffCode, NormalCode;
// The bytes the printer has received.
inline std::string& Printed() { return HeadlessPrinterBytes(); }
// How often part stands in text (overlapping places counted).
inline size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
// Text between the test printer's bold codes.
inline std::string Bold(const std::string& text) { return BoldOnCode + text + BoldOffCode; }

struct ReportTest : HeadlessTest {
    void SetUp() override;
    void TearDown() override;
    // Close what a run left open when it stopped for want of keys.
    static void Forget();
};

bool FileThere(const std::string& name);
std::string Pad(const std::string& text, size_t width);
std::string Blanks(size_t n);
// n lines of text joined with CR LF (each line ends with CR LF).
std::string Lines(const std::vector<std::string>& lines);

MatchRecord BlankMatch();
// A match of season 92 at Central on 01/10/93, weight 119.
MatchRecord Bout(const std::string& opponent, uint8_t result, uint8_t decision, int scored, int allowed);
// The match m with the time of its fall (or technical fall), in seconds.
MatchRecord Timed(MatchRecord m, int16_t fallTime);
void WriteRoster(const std::vector<RosterEntry>& entries);
void WriteMatches(const std::string& id, const std::vector<MatchRecord>& matches);
// SETUP.GX1 with a school name (code page 437) and current season, and both
// record books empty: with a roster and its wrestlers' files, a team that
// reads whole.
void WriteSetupAndBooks(const std::string& school, uint8_t season);

// The printed footer after a page of `pageLines` lines, with the test
// printer's codes and no small print: filler lines to 58, the product line
// and the notice centred on column 40, the normal print and a form feed.
std::string ExpectedFooter(int pageLines);

// A help file whose page `page` (a topic of one page) holds title.
void WriteHelpFile(int page, const std::string& title);

// Run body until it returns, halts or wants a key that is not queued.
HaltResult RunReport(void (*body)());
