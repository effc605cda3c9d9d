// Print Reports > Roster, Year-to-Date Records and Lifetime Records: what
// reaches the printer and the screen.
#include "reports/print_lists.h"

#include <algorithm>
#include <cstring>

#include "database/data_files.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "platform/headless.h"
#include "report_fixture.h"
#include "reports/output.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/windows.h"
#include "shell/sub_menus.h"

namespace {

using PrintListsTest = ReportTest;

// The field holds a length byte followed by the characters, without a closing zero. Bytes after
// the new length keep their old content, and the name has to fit the field.
void SetSchool(const std::string& name) {
    SetupBuffer.SchoolName[0] = static_cast<uint8_t>(name.size());
    std::memcpy(SetupBuffer.SchoolName + 1, name.data(), name.size());
}

// The device menu's answer: the printer.
void ToThePrinter() {
    // Unlike a call to the menu itself, this just queues the answer: the report under test opens
    // the menu when it runs, so this must come before it.
    Key(ScanDown);
    PressEnter();
}

// Splits at the form feeds and leaves them out. Text after the last one is not returned, so
// "a\fb\f" gives two pages but "a\fb" gives one. Printouts that end with the footer's form feed
// are returned complete.
std::vector<std::string> Pages(const std::string& text) {
    std::vector<std::string> pages;
    size_t start = 0, end;
    while ((end = text.find('\f', start)) != std::string::npos) {
        pages.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pages;
}

// Counts line ends, so a last line without one is not included. The search goes on 2 characters
// after each find, past the pair just counted.
size_t CountLines(const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
    return n;
}

// ---- the roster ----

TEST_F(PrintListsTest, TheRosterIsPrintedInItsOrderWithTheDeactivatedMarked) {
    // "Central High Roster" has 19 characters, so it starts after 40 - 9 = 31 blanks; the bold and
    // title codes take no columns and are left out of that sum. The name set here replaces "Team"
    // in the heading.
    SetSchool("Central High");
    WriteRoster({Entry("12", "Adams, Tom"), Entry("7", "Baker, Al", 0), Entry("A1", "Cole, Jim")});
    ToThePrinter();
    HaltResult r = RunReport(PrintRoster);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    std::string expected = NormalCode + Blanks(31) + BoldOnCode + TitleOnCode + "Central High Roster" + TitleOffCode +
                           BoldOffCode + "\r\n" +
                           Lines({"", "", Bold(Blanks(6) + "No.    Name"), Blanks(6) + "----   " + std::string(25, '-'),
                                  "      12     Adams, Tom", "      7      Baker, Al *", "      A1     Cole, Jim", "",
                                  "      Wrestlers on the roster: 3", "      * de-activated"});
    // The 11 lines are the heading, two empty lines, two lines of column heads, three names, an
    // empty line, the total and the note. The de-activated wrestler is included in the total of 3.
    EXPECT_EQ(Printed(), expected + ExpectedFooter(11));
    EXPECT_FALSE(FileThere("OUTPUT.PRN"));
    EXPECT_EQ(Roster, nullptr);
    EXPECT_EQ(CurrentWindow, 0);
}

// Each page spends 5 lines on the heading, which leaves 53 - 5 = 48 names, so number 49 opens the
// second page. The report's own page break falls where the printing would turn the page anyway,
// and the two must not give a third page.
TEST_F(PrintListsTest, ALongRosterGetsItsHeadingOnEveryPage) {
    std::vector<RosterEntry> team;
    for (int i = 1; i <= 60; ++i) team.push_back(Entry(std::to_string(i), "Wrestler " + std::to_string(i)));
    WriteRoster(team);
    ToThePrinter();
    HaltResult r = RunReport(PrintRoster);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    std::vector<std::string> pages = Pages(Printed());
    ASSERT_EQ(pages.size(), 2u);  // the second ends with the footer
    EXPECT_EQ(CountLines(pages[0]), 53u);
    EXPECT_NE(pages[0].find("      48     Wrestler 48\r\n"), std::string::npos);
    EXPECT_EQ(pages[0].find("Wrestler 49"), std::string::npos);
    std::string heading = NormalCode + Blanks(35) + BoldOnCode + TitleOnCode + "Team Roster";
    EXPECT_EQ(pages[0].find(heading), 0u);
    EXPECT_EQ(pages[1].find(heading), 0u);
    EXPECT_NE(pages[1].find("      49     Wrestler 49\r\n"), std::string::npos);
    EXPECT_NE(pages[1].find("Wrestlers on the roster: 60"), std::string::npos);
    // Nobody in this team is de-activated, so the note that explains the asterisk has to be left
    // out.
    EXPECT_EQ(pages[1].find("de-activated"), std::string::npos);
}

TEST_F(PrintListsTest, TheRosterOnTheScreenIsShownInTheViewer) {
    WriteRoster({Entry("12", "Adams, Tom")});
    PressEnter();  // Screen
    HaltResult r = RunReport(PrintRoster);
    ASSERT_FALSE(r.Message.empty());
    EXPECT_EQ(ScreenText(36, 2, 11), "Team Roster") << ScreenDump();
    EXPECT_EQ(ScreenText(1, 5, 17), "      No.    Name");
    EXPECT_EQ(ScreenText(1, 7, 23), "      12     Adams, Tom");
    EXPECT_EQ(Printed(), "");
}

TEST_F(PrintListsTest, AnEmptyRosterIsNotPrinted) {
    PressEnter();
    HaltResult r = RunReport(PrintRoster);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    // The single Enter is used up and the run still ends by itself, so an empty roster asks for
    // one key and no more.
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
    EXPECT_EQ(Printed(), "");
    EXPECT_FALSE(FileThere("OUTPUT.PRN"));
}

TEST_F(PrintListsTest, EscAtTheDeviceMenuPrintsNoRoster) {
    WriteRoster({Entry("12", "Adams, Tom")});
    PressEsc();
    HaltResult r = RunReport(PrintRoster);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(Printed(), "");
    EXPECT_FALSE(FileThere("OUTPUT.PRN"));
    // The table must be released on this way out too, not just after a finished printout.
    EXPECT_EQ(Roster, nullptr);
}

// ---- the record books ----

void WriteBook(const RecordBook& book) {
    // The file is the book's bytes exactly as held in memory, under the name that belongs to its
    // kind, so a test can fill a book and have the report read it back.
    WriteFile(BookFileName(book.Kind),
              std::string(reinterpret_cast<const char*>(book.Bytes.data()), book.Bytes.size()));
}

// The default season is a blank one of the same five characters as "90-91". It serves the marks
// whose season does not matter to the test.
RecordEntry Mark(const std::string& id, const std::string& name, int value, const std::string& season = "  -  ") {
    return RecordEntry{id, name, static_cast<int16_t>(value), season};
}

// A category is its bold title, an empty line, its entries and a closing empty line, so it takes 3
// lines plus one for each entry. The page sums in the tests below rest on this.
std::string Category(int number, const std::string& title, const std::vector<std::string>& lines = {}) {
    std::string text = Bold(Blanks(13) + "  (" + std::to_string(number) + ")  -  " + title) + "\r\n\r\n";
    for (const std::string& line : lines) text += Blanks(13) + line + "\r\n";
    return text + "\r\n";
}

TEST_F(PrintListsTest, TheYearToDateBookListsEveryCategoryWithItsStandings) {
    RecordBook book;
    InitRecordBook(book, YtdBookKind);
    // Two equal marks in places 2 and 3 test the numbering of ties: the second 7 is printed
    // without a number, and the next mark is number 4, not 3. Adams also stands twice, so one
    // wrestler may hold several places in a category.
    SetRecordEntry(book, 3, 1, Mark("12", "Adams, Tom", 9));
    SetRecordEntry(book, 3, 2, Mark("7", "Baker, Al", 7));
    SetRecordEntry(book, 3, 3, Mark("3", "Cole, Jim", 7));
    SetRecordEntry(book, 3, 4, Mark("12", "Adams, Tom", 5));
    // A value in this category is printed as a time, here 1:05 for the stored 895, where the other
    // categories print the number itself.
    SetRecordEntry(book, 11, 1, Mark("7", "Baker, Al", 895));
    WriteBook(book);
    ToThePrinter();
    HaltResult r = RunReport(PrintYtdRecords);
    ASSERT_TRUE(r.Message.empty()) << r.Message;

    std::string expected = NormalCode + Blanks(30) + Bold(TitleOnCode + "YEAR-TO-DATE RECORDS" + TitleOffCode) + "\r\n" +
                           Blanks(34) + "Season 92-93\r\n\r\n" + std::string(80, '=') + "\r\n\r\n";
    const char* titles[] = {"Most Wins", "Most Takedowns", "Most Takedowns in a match", "Most Reversals",
                            "Most Reversals in a match", "Most Escapes", "Most Escapes in a match",
                            "Most Near Falls", "Most Near Falls in a match", "Most Falls", "Quickest Falls",
                            "Most Points", "Most Points in a match"};
    for (int c = 1; c <= 13; ++c) {
        // Name, blank and dots together fill 29 columns, so the values line up: "Adams, Tom "
        // takes 11 and gets 18 dots, "Baker, Al " takes 10 and gets 19.
        if (c == 3)
            expected += Category(c, titles[c - 1],
                                 {"   1.  Adams, Tom " + std::string(18, '.') + "    9",
                                  "   2.  Baker, Al " + std::string(19, '.') + "    7",
                                  "       Cole, Jim " + std::string(19, '.') + "    7",
                                  "   4.  Adams, Tom " + std::string(18, '.') + "    5"});
        else if (c == 11)
            expected += Category(c, titles[c - 1], {"   1.  Baker, Al " + std::string(19, '.') + " 1:05"});
        else
            expected += Category(c, titles[c - 1]);
    }
    // The 49 lines are 5 of heading, 13 categories of 3 lines each, which is 39, and 5 entries.
    // That is under 53, so the whole book fits on one page.
    EXPECT_EQ(Printed(), expected + ExpectedFooter(49));
    EXPECT_EQ(CurrentWindow, 0);
}

// Both marks carry a season, but it is printed just for the category whose title ends in SEASON.
// The text expected for category 1 has its line end right after the 40, so a season printed there
// would make the search fail.
TEST_F(PrintListsTest, TheLifetimeBookShowsTheSeasonsOfItsSingleSeasonCategories) {
    SetSchool("Central");
    RecordBook book;
    InitRecordBook(book, LifeBookKind);
    SetRecordEntry(book, 1, 1, Mark("12", "Adams, Tom", 40, "90-91"));
    SetRecordEntry(book, 2, 1, Mark("12", "Adams, Tom", 18, "91-92"));
    WriteBook(book);
    ToThePrinter();
    HaltResult r = RunReport(PrintLifeRecords);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    std::string text = Printed();
    // The second heading line holds the school's name here, where the year-to-date book has its
    // season.
    std::string heading = NormalCode + Blanks(32) + Bold(TitleOnCode + "LIFETIME RECORDS" + TitleOffCode) + "\r\n" +
                          Blanks(37) + "Central\r\n\r\n" + std::string(80, '=') + "\r\n\r\n";
    EXPECT_EQ(text.find(heading), 0u);
    EXPECT_NE(text.find(Category(1, "Most Wins", {"   1.  Adams, Tom " + std::string(18, '.') + "   40"})),
              std::string::npos);
    EXPECT_NE(text.find(Category(2, "Most Wins - SEASON",
                                 {"   1.  Adams, Tom " + std::string(18, '.') + "   18     91-92"})),
              std::string::npos);
    EXPECT_NE(text.find(Bold(Blanks(13) + "  (20)  -  Most Points - SEASON")), std::string::npos);
}

TEST_F(PrintListsTest, AFullBookIsPrintedWithoutSplittingACategory) {
    RecordBook book;
    InitRecordBook(book, LifeBookKind);
    // Every category gets 15 marks, more than the ten that are printed, and the values 99 down to
    // 85 are all different, so no place number is left blank by a tie.
    for (int c = 1; c <= LifeCategories; ++c)
        for (int p = 1; p <= 15; ++p) SetRecordEntry(book, c, p, Mark(std::to_string(p), "Name", 100 - p, "90-91"));
    WriteBook(book);
    ToThePrinter();
    HaltResult r = RunReport(PrintLifeRecords);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    std::vector<std::string> pages = Pages(Printed());
    // 4 heading lines, then categories of 13 lines: 3 to a page, 7 pages.
    ASSERT_EQ(pages.size(), 7u);
    // A fourth category would bring a page to 4 + 4 * 13 = 56 lines, over the 53 allowed, so it
    // moves to the next page whole. The last page is left out of the loop because the footer's
    // fill adds to its line count.
    for (size_t i = 0; i + 1 < pages.size(); ++i) {
        EXPECT_EQ(pages[i].find(NormalCode + Blanks(32)), 0u) << "page " << i + 1;
        EXPECT_LE(CountLines(pages[i]), 53u) << "page " << i + 1;
        EXPECT_EQ(CountLines(pages[i]), 4u + 3 * 13) << "page " << i + 1;
    }
    EXPECT_NE(pages[6].find("(19)  -  Most Points in a match"), std::string::npos);
    EXPECT_NE(pages[6].find("(20)  -  Most Points - SEASON"), std::string::npos);
    EXPECT_EQ(pages[6].find("  11.  "), std::string::npos);  // ten places shown
}

TEST_F(PrintListsTest, EscAtTheDeviceMenuPrintsNoBook) {
    // The book has to exist, or the run would end with the missing file error before Esc could be
    // tested.
    WriteEmptyRecordBook(YtdBookKind);
    PressEsc();
    HaltResult r = RunReport(PrintYtdRecords);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(Printed(), "");
    EXPECT_FALSE(FileThere("OUTPUT.PRN"));
}

TEST_F(PrintListsTest, AMissingBookEndsTheProgramAsTheViewerDoes) {
    // No key is queued, yet the fatal error appears instead of a stop at the device menu. The book
    // is therefore looked for before the device is asked, and no report file is opened.
    HaltResult r = RunReport(PrintLifeRecords);
    EXPECT_TRUE(r.Halted);
    EXPECT_TRUE(ScreenShows("FATAL ERROR: File LIFE.GX1 not found")) << ScreenDump();
    EXPECT_FALSE(FileThere("OUTPUT.PRN"));
}

// ---- the Print Reports menu ----

TEST_F(PrintListsTest, ThePrintReportsMenuRunsTheListsAndComesBackToTheItem) {
    WriteRoster({Entry("12", "Adams, Tom")});
    WriteEmptyRecordBook(YtdBookKind);
    // A key typed while the printer works is taken by the printer channel, so
    // the run ends at the menu after printing, waiting for its next key.
    Keys("y");  // Year-to-Date Records
    ToThePrinter();
    HaltResult r = RunUntilHalt([] { RunSubMenu(PrintSubMenu); });
    ASSERT_FALSE(r.Message.empty());
    EXPECT_EQ(Printed().find(NormalCode + Blanks(30) + BoldOnCode + TitleOnCode + "YEAR-TO-DATE RECORDS"), 0u);
    EXPECT_EQ(Pages(Printed()).size(), 1u);
    // One window is still open, the menu itself, and its selection stands on the item that was
    // run. The status window has been closed by then.
    EXPECT_EQ(CurrentWindow, 1);
    EXPECT_EQ(WindowTable[1].Menu.Selected, 1);
    Forget();

    Keys("r");     // Roster
    PressEnter();  // Screen
    PressEsc();    // the viewer
    PressEsc();    // the menu
    r = RunUntilHalt([] { RunSubMenu(PrintSubMenu); });
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    // The page count is still 1, that of the first run: a roster sent to the screen adds nothing
    // to the printer. The second Esc then leaves the menu, so the choice is 0 and no window
    // remains.
    EXPECT_EQ(Pages(Printed()).size(), 1u);
    EXPECT_FALSE(FileThere("TEMP.PRN"));
    EXPECT_EQ(LastMenuChoice, 0);
    EXPECT_EQ(CurrentWindow, 0);
}

}  // namespace
