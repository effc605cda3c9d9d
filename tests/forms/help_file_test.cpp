// The help file: its pages, the links inside them, the compiled help file of
// the system, and the general help viewer.
#include "forms/help_file.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "forms_fixture.h"

using namespace forms_test;

namespace {

// The help window (29,2)-(76,21) in screen coordinates.
const int HeaderRow = 3, TitleRow = 5, KeyRow = 20, TextCol = 33;
int BodyRow(int line) { return line + 3; }
const uint8_t LinkColour = 0x3F;  // white on cyan

struct HelpFileTest : FormsTest {};

// ---- links -------------------------------------------------------------------------------

TEST_F(HelpFileTest, ALinkShowsOnlyItsText) {
    // The caller owns the array and the count. TakeHelpLinks appends at links[count] and raises
    // count, so count has to be set to 0 before the first line of a page.
    HelpLink links[HelpMaxLinks];
    int count = 0;
    EXPECT_EQ(TakeHelpLinks("See [Printing|49] for details", 5, 7, links, count), "See Printing for details");
    ASSERT_EQ(count, 1);
    // Columns count the shown text, not the raw line: the line starts at column 5 and "See " takes
    // four, so the link is at 5 + 4 = 9. The row is handed through unchanged.
    EXPECT_EQ(links[0].Column, 9);
    EXPECT_EQ(links[0].Row, 7);
    EXPECT_EQ(links[0].Text, "Printing");
    EXPECT_EQ(links[0].Target, 49);
}

TEST_F(HelpFileTest, AtMostThirtyLinksAreRecorded) {
    std::string line;
    // Builds "[x|1][x|2]..." up to 35 groups, five more than can be recorded. The groups over the
    // limit still lose their brackets, which is why all 35 x come back while count stops at 30.
    for (int i = 0; i < 35; ++i) line += "[x|" + std::to_string(i + 1) + "]";
    HelpLink links[HelpMaxLinks];
    int count = 0;
    EXPECT_EQ(TakeHelpLinks(line, 5, 4, links, count), std::string(35, 'x'));
    EXPECT_EQ(count, 30);
    EXPECT_EQ(links[29].Target, 30);
    // The 30th link stands at 5 + 29 = 34, because each earlier group takes only its one shown
    // character.
    EXPECT_EQ(links[29].Column, 34);
}

// A group needs the bracket, the bar and the closing bracket. The first text has no bar, the
// second no closing bracket, and in the third only "[one|2]" is complete, so a stray "[" behind it
// stays in the text.
TEST_F(HelpFileTest, TextThatIsNoLinkGroupIsShownAsItStands) {
    HelpLink links[HelpMaxLinks];
    int count = 0;
    EXPECT_EQ(TakeHelpLinks("a [b] c", 5, 4, links, count), "a [b] c");
    EXPECT_EQ(TakeHelpLinks("see [x|3", 5, 4, links, count), "see [x|3");
    EXPECT_EQ(TakeHelpLinks("[one|2] and [", 5, 4, links, count), "one and [");
    EXPECT_EQ(count, 1);
    // The count was not reset, so this link becomes the second record, links[1]. All 25 characters
    // are shown, although the record keeps 20.
    EXPECT_EQ(TakeHelpLinks("[" + std::string(25, 'L') + "|7]", 5, 4, links, count), std::string(25, 'L'));
    EXPECT_EQ(links[1].Text, std::string(20, 'L'));  // the link's own text keeps 20
}

// The blanks between the two parts fill the header to 40: 4 + 25 + 11, then 15 + 14 + 11, then 18
// + 9 + 13. A longer page number therefore takes blanks away and the right edge stays put.
TEST_F(HelpFileTest, TheHeaderEndsAtTheFortiethCharacter) {
    EXPECT_EQ(HelpHeader(false, false, 3, 5), "Help" + std::string(25, ' ') + "Page 3 of 5");
    EXPECT_EQ(HelpHeader(true, false, 1, 3), "Help   (more \x19)" + std::string(14, ' ') + "Page 1 of 3");
    EXPECT_EQ(HelpHeader(false, true, 12, 14), "Help   (continued)" + std::string(9, ' ') + "Page 12 of 14");
}

// ---- the file ----------------------------------------------------------------------------

TEST_F(HelpFileTest, PagesAreReadByNumber) {
    TempDir();
    // Page 2 is left out of the map but lies below the highest number, so the file holds an empty
    // record for it. That differs from a page past the end, which is an error.
    WriteHelpFile("TEST.SOS", {{1, HelpPage("ONE", {"first"})}, {3, HelpPage("THREE", {"third"}, 2, 4)}});
    OpenHelpFile("test.sos");  // names are found without regard to case
    ASSERT_TRUE(HelpFileOpen);
    HelpPageRecord page;
    ReadHelpPage(page, 3, "test.sos");
    EXPECT_EQ(HelpError, 0);
    EXPECT_EQ(HelpLineText(page, 1), "THREE");
    EXPECT_EQ(HelpLineText(page, 3), "third");
    // The braces make an int temporary, so EXPECT_EQ, which takes its arguments by reference, is
    // not bound to the field of the record itself.
    EXPECT_EQ(int{page.PreviousPage}, 2);
    EXPECT_EQ(int{page.Continues}, 4);
    ReadHelpPage(page, 2, "test.sos");  // a page no topic uses is empty
    EXPECT_EQ(HelpError, 0);
    EXPECT_EQ(HelpLineText(page, 1), "");
    CloseHelpFile();
    EXPECT_FALSE(HelpFileOpen);
    ReadHelpPage(page, 1, "TEST.SOS");  // a read without OpenHelpFile
    EXPECT_EQ(HelpError, 0);
    EXPECT_EQ(HelpLineText(page, 3), "first");
}

TEST_F(HelpFileTest, AMissingPageIsAnErrorThatIsReported) {
    TempDir();
    WriteHelpFile("TEST.SOS", {{1, HelpPage("ONE", {"first"})}});
    OpenHelpFile("TEST.SOS");
    HelpPageRecord page;
    // No key is queued, so the read is stopped while its error box waits. That leaves the box on
    // the screen for the dump below; a non-empty Message tells that the call was stopped and did
    // not return.
    HaltResult r = RunUntilHalt([&] { ReadHelpPage(page, 9, "TEST.SOS"); });
    EXPECT_FALSE(r.Message.empty());  // the box waits for its key
    EXPECT_EQ(HelpError, 2);
    EXPECT_NE(ScreenDump().find("Help page 9 not found in TEST.SOS"), std::string::npos) << ScreenDump();
    // A failed read leaves an empty page behind, not the contents of an earlier one.
    EXPECT_EQ(HelpLineText(page, 1), "");
    // The key answers the error box of the next read, which is called without RunUntilHalt. Page
    // numbers start at 1, so 0 fails too.
    Type("x");
    ReadHelpPage(page, 0, "TEST.SOS");
    EXPECT_NE(HelpError, 0);
}

TEST_F(HelpFileTest, AMissingOrForeignFileCannotBeOpened) {
    TempDir();
    OpenHelpFile("NONE.SOS");
    EXPECT_FALSE(HelpFileOpen);
    // The stream is a temporary that is destroyed at the end of the statement, so the text is
    // written and the file closed before OpenHelpFile looks at it.
    std::ofstream("FOREIGN.SOS") << "This is not a help file at all, just some text.";
    OpenHelpFile("FOREIGN.SOS");
    EXPECT_FALSE(HelpFileOpen);
    OpenHelpFile("");
    EXPECT_FALSE(HelpFileOpen);
}

TEST_F(HelpFileTest, HostileLengthsAndShortFilesStayInsideTheirRecords) {
    TempDir();
    HelpPageRecord page = HelpPage("T", {"x"});
    page.Lines[2].Length = 200;
    WriteHelpFile("BAD.SOS", {{1, page}, {2, page}});
    // The header promises more pages than the file holds, and the last record is cut.
    std::fstream f("BAD.SOS", std::ios::in | std::ios::out | std::ios::binary);
    uint16_t many = 900;
    // The page count stands at byte 8 of the header. The file is opened for reading and writing
    // together, which keeps the contents; opening it for writing alone would have emptied it.
    f.seekp(8);
    f.write(reinterpret_cast<const char*>(&many), 2);
    // Closing writes out the buffered count. It has to come before the resize, or a late write
    // would meet a file already cut.
    f.close();
    // Keeps the header, the whole first record and 100 bytes of the second, so page 1 can be read
    // and page 2 cannot, whatever the header says.
    std::filesystem::resize_file("BAD.SOS", sizeof(HelpFileHeader) + sizeof(HelpPageRecord) + 100);
    OpenHelpFile("BAD.SOS");
    ASSERT_TRUE(HelpFileOpen);
    HelpPageRecord read;
    ReadHelpPage(read, 1, "BAD.SOS");
    EXPECT_EQ(HelpError, 0);
    // The length is cut to 40 in the record as it is read, so later users of the page need no
    // check of their own.
    EXPECT_EQ(read.Lines[2].Length, 40);
    EXPECT_EQ(HelpLineText(read, 3).size(), 40u);
    Type("x");
    ReadHelpPage(read, 2, "BAD.SOS");  // cut short: not there
    EXPECT_NE(HelpError, 0);
}

// ---- the system's help file ----------------------------------------------------------------

struct RealHelpTest : HelpFileTest {
    // The order matters: the base starts the screen, TempDir changes the current directory, and
    // only then is the help file copied there. A skip here also keeps the test body from running.
    void SetUp() override {
        HelpFileTest::SetUp();
        TempDir();
        if (!CopyRealHelpFile()) GTEST_SKIP() << "the build did not name the help file";
    }
    // Reads one page and checks it on the way. ASSERT_ cannot be used in a function that returns a
    // value, so a failed read is recorded and the test goes on with an empty page.
    HelpPageRecord Page(int n) {
        HelpPageRecord page;
        ReadHelpPage(page, n, "DAROVOV.SOS");
        EXPECT_EQ(HelpError, 0) << "page " << n;
        return page;
    }
};

TEST_F(RealHelpTest, EveryPageTheSystemNamesStartsATopic) {
    // A PreviousPage of 0 marks the first page of a topic. Starting help on any other page would
    // drop the reader into the middle of a text.
    for (int n : {1, 4, 7, 10, 13, 27, 44, 45, 46, 47, 48, 49}) {
        HelpPageRecord page = Page(n);
        EXPECT_FALSE(HelpLineText(page, 1).empty()) << n;
        EXPECT_FALSE(HelpLineText(page, 3).empty()) << n;
        EXPECT_EQ(int{page.PreviousPage}, 0) << n;
    }
}

TEST_F(RealHelpTest, TheOptionsTopicsAreOnePageEach) {
    const char* titles[] = {"BACKUP DIRECTORY", "USE MONOCHROME DISPLAY", "BEEP ON ERRORS", "USE 43/50 LINE DISPLAY",
                            "YOUR SCHOOL NAME"};
    // The titles are indexed from page 44: titles[0] belongs to page 44 and titles[4] to page 48.
    // A Continues of 0 says the topic ends on the page it starts on.
    for (int n = 44; n <= 48; ++n) {
        HelpPageRecord page = Page(n);
        EXPECT_EQ(HelpLineText(page, 1), titles[n - 44]);
        EXPECT_EQ(int{page.Continues}, 0) << n;
    }
}

TEST_F(RealHelpTest, EveryLinkLeadsToTheFirstPageOfATopic) {
    // The file is read raw, as a header followed by PageCount records, so this check does not rest
    // on ReadHelpPage and cannot stop at an error box. A file shorter than its header claims fails
    // the ASSERT_TRUE below.
    std::ifstream in("DAROVOV.SOS", std::ios::binary);
    HelpFileHeader header;
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    std::vector<HelpPageRecord> pages(header.PageCount);
    in.read(reinterpret_cast<char*>(pages.data()), static_cast<std::streamsize>(pages.size() * sizeof(HelpPageRecord)));
    ASSERT_TRUE(in);
    int links = 0;
    for (size_t n = 0; n < pages.size(); ++n)
        for (int line = 3; line <= HelpPageLines; ++line) {
            // Array and count are new for each line, so the limit of 30 applies to a line here,
            // not to the page, and links late on a crowded page are checked as well.
            HelpLink found[HelpMaxLinks];
            int count = 0;
            TakeHelpLinks(HelpLineText(pages[n], line), 5, line, found, count);
            for (int i = 0; i < count; ++i, ++links) {
                int target = found[i].Target;
                // This one is an ASSERT because the target is used as an index straight after.
                // Targets count from 1, hence the subtraction.
                ASSERT_TRUE(target >= 1 && target <= static_cast<int>(pages.size())) << "page " << n + 1;
                const HelpPageRecord& t = pages[static_cast<size_t>(target - 1)];
                EXPECT_EQ(int{t.PreviousPage}, 0) << "page " << n + 1 << " links into a topic at " << target;
                EXPECT_FALSE(HelpLineText(t, 3).empty()) << "page " << n + 1 << " links to empty " << target;
            }
        }
    // Without this the test would also pass if no link at all had been recognised.
    EXPECT_GT(links, 0);
}

// ---- the viewer --------------------------------------------------------------------------

TEST_F(RealHelpTest, TheViewerShowsTheMainMenuTopic) {
    HelpPageNo = 1;
    // ShowHelp starts at HelpPageNo. With no key queued it is stopped at its first wait, and the
    // window it drew is still there to be looked at.
    HaltResult r = RunUntilHalt([] { ShowHelp(); });
    ASSERT_FALSE(r.Message.empty());
    EXPECT_EQ(CharAt(29, 2), 201);
    EXPECT_EQ(CharAt(76, 21), 188);
    EXPECT_EQ(CharAt(29, 4), 199);  // the dividers under the header and above the keys
    EXPECT_EQ(CharAt(29, 19), 199);
    EXPECT_EQ(Text(TextCol, HeaderRow, 40), "Help   (more \x19)" + std::string(14, ' ') + "Page 1 of 2");
    EXPECT_EQ(Text(TextCol, TitleRow, 9), "MAIN MENU");
    EXPECT_EQ(Text(TextCol, BodyRow(3), 37), "Grapplex keeps the statistics of your");
    EXPECT_EQ(Text(TextCol, BodyRow(11), 32), "  Database: roster and matches  ");
    EXPECT_EQ(AttrAt(TextCol, BodyRow(3)), Help);
    EXPECT_EQ(AttrAt(TextCol + 2, BodyRow(11)), Notice);      // the selected link
    EXPECT_EQ(AttrAt(TextCol + 2, BodyRow(12)), LinkColour);  // the next one
    EXPECT_EQ(AttrAt(TextCol + 10, BodyRow(11)), Help);       // after the link text
    EXPECT_EQ(Text(TextCol, KeyRow, 8), "Esc=Exit");
    EXPECT_EQ(Text(65, KeyRow, 10), "      PgDn");
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Hidden);
}

TEST_F(RealHelpTest, PgDnAndPgUpTurnThePagesOfATopic) {
    HelpPageNo = 1;
    Type("{PgDn}");
    RunUntilHalt([] { ShowHelp(); });
    EXPECT_EQ(Text(TextCol, HeaderRow, 40), "Help   (continued)" + std::string(11, ' ') + "Page 2 of 2");
    EXPECT_EQ(Text(TextCol, BodyRow(3), 39), "Esc on the main menu ends Grapplex. The");
    EXPECT_EQ(Text(65, KeyRow, 10), "PgUp      ");

    // The viewer was stopped with its window still open, so the windows are started over before
    // the next run.
    InitWindows();
    HelpPageNo = 1;
    // The topic has two pages: the second PgDn finds no further page and sounds 800 Hz, the viewer
    // stays on page 2, and PgUp then returns to page 1.
    Type("{PgDn}{PgDn}{PgUp}");
    RunUntilHalt([] { ShowHelp(); });
    EXPECT_EQ(Tones(), std::vector<int>({800}));
    EXPECT_EQ(Text(TextCol, HeaderRow + 0, 4), "Help");
    EXPECT_EQ(Text(TextCol, BodyRow(3), 37), "Grapplex keeps the statistics of your");
}

TEST_F(RealHelpTest, EnterFollowsALinkAndBackspaceComesBack) {
    HelpPageNo = 1;
    Type("{Down}{Enter}");
    RunUntilHalt([] { ShowHelp(); });
    EXPECT_EQ(Text(TextCol, TitleRow, 12), "VIEW REPORTS");
    // "Bksp=Back" is offered only after a link has been followed. Back on the first page the same
    // columns must hold blanks, which the padded comparison in the second run checks.
    EXPECT_EQ(Text(TextCol, KeyRow, 19), "Esc=Exit  Bksp=Back");

    InitWindows();
    HelpPageNo = 1;
    Type("{Down}{Enter}{Bksp}");
    RunUntilHalt([] { ShowHelp(); });
    EXPECT_EQ(Text(TextCol, TitleRow, 9), "MAIN MENU");
    EXPECT_EQ(AttrAt(TextCol + 2, BodyRow(11)), Notice);  // selection starts again at link 1
    EXPECT_EQ(Text(TextCol, KeyRow, 19), "Esc=Exit           ");

    InitWindows();
    HelpPageNo = 1;
    Type("{Bksp}");
    RunUntilHalt([] { ShowHelp(); });
    // Refused keys sound 1000 Hz, in contrast to the 800 Hz at either end of a topic.
    EXPECT_EQ(Tones(), std::vector<int>({1000}));  // nothing to go back to
}

TEST_F(RealHelpTest, TheCursorKeysPickTheLinks) {
    HelpPageNo = 1;
    Type("{End}");
    RunUntilHalt([] { ShowHelp(); });
    EXPECT_EQ(AttrAt(TextCol + 2, BodyRow(14)), Notice);  // Configuration, the last link
    EXPECT_EQ(AttrAt(TextCol + 2, BodyRow(11)), LinkColour);
    InitWindows();
    HelpPageNo = 1;
    Type("{End}{Right}");
    RunUntilHalt([] { ShowHelp(); });
    EXPECT_EQ(AttrAt(TextCol + 2, BodyRow(11)), Notice);  // round to the first
    InitWindows();
    HelpPageNo = 1;
    Type("{Up}");
    RunUntilHalt([] { ShowHelp(); });
    EXPECT_EQ(AttrAt(TextCol + 2, BodyRow(14)), Notice);  // from the first to the last
    InitWindows();
    HelpPageNo = 1;
    Type("{Space}{Space}{Home}{Left}{Left}");
    RunUntilHalt([] { ShowHelp(); });
    EXPECT_EQ(AttrAt(TextCol + 2, BodyRow(13)), Notice);
}

TEST_F(RealHelpTest, EscLeavesTheScreenAndTheWindowsAsTheyWere) {
    // Everything the viewer has to put back gets a value unlike its own first: the background, the
    // colour, an open window and a visible cursor. The snapshot is taken only after all of them
    // are set.
    FillScreenMemory(176, 0x1F);
    TextAttr = 0x4E;
    OpenFramedWindow(3, 3, 32, 13, FrameDoubleSingle);
    const int window = CurrentWindow;
    SetCursorShape(CursorShape::Normal);
    const std::vector<uint16_t> before = Snapshot();
    HelpPageNo = 13;
    Type("{PgDn}{Enter}{Esc}");
    ShowHelp();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(CurrentWindow, window);
    EXPECT_EQ(TextAttr, 0x4E);
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Normal);
    EXPECT_TRUE(EscapePressed);
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
}

TEST_F(HelpFileTest, WithoutAHelpFileF1ShowsNothing) {
    TempDir();
    FillScreenMemory(176, 0x1F);
    const std::vector<uint16_t> before = Snapshot();
    HelpPageNo = 1;
    // The key is bait: it must still be queued afterwards, which shows that ShowHelp returned
    // without waiting.
    Type("x");
    ShowHelp();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_TRUE(Tones().empty());
    EXPECT_EQ(HeadlessPendingKeys(), 1u);  // no key was read
}

TEST_F(HelpFileTest, ALinkToAMissingPageSaysSoAndStays) {
    TempDir();
    WriteHelpFile("DAROVOV.SOS", {{1, HelpPage("START", {"Go [there|60] now"})}});
    HelpPageNo = 1;
    Type("{Enter}");
    // The first run has no key for the error box and so shows the message. The second adds an "x"
    // for the box and shows that the viewer then waits on the page it came from.
    HaltResult r = RunUntilHalt([] { ShowHelp(); });
    EXPECT_FALSE(r.Message.empty());
    EXPECT_NE(ScreenDump().find("Help page 60 not found"), std::string::npos) << ScreenDump();
    InitWindows();
    HelpPageNo = 1;
    Type("{Enter}x");
    RunUntilHalt([] { ShowHelp(); });
    EXPECT_EQ(Text(TextCol, TitleRow, 5), "START");
    EXPECT_EQ(Text(TextCol, BodyRow(3), 11), "Go there no");
}

TEST_F(HelpFileTest, AStartPageBeyondTheFileIsReportedAndNothingElseIsShown) {
    TempDir();
    WriteHelpFile("DAROVOV.SOS", {{1, HelpPage("START", {"text"})}});
    HelpPageNo = 5;
    // The key is for the error box. ShowHelp then returns by itself, having opened no help window
    // and closed the file again.
    Type("x");
    ShowHelp();
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(HeadlessPendingKeys(), 0u);  // the error box took the key
    EXPECT_FALSE(HelpFileOpen);
}

}  // namespace
