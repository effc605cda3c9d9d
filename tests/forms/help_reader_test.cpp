// The field help reader: the topics of a form page counted and paged through,
// its header, links picked and followed, and its error stops.
#include "forms/help_reader.h"

#include "forms/form_editor.h"
#include "forms_fixture.h"

using namespace forms_test;

namespace {

// The help window (29,2)-(76,21) in screen coordinates.
const int HeaderRow = 3, TitleRow = 5, KeyRow = 20, TextCol = 33;
int BodyRow(int line) { return line + 3; }
const uint8_t LinkColour = 0x3F;

// The fields refer to the help pages in falling order, 48 for the first down to 44 for the fifth.
// "Page 3 of 5" therefore counts topics in field order and says nothing about page numbers in the
// file.
const std::vector<FieldDef> OptionsFields = {
    {1, "Your School Name", 25, FieldTypes::Text, 30, 1, 1, 48, 0},
    {2, "Use 43/50 Line Display", 3, FieldTypes::YesNo, 3, 1, 2, 47, 0},
    {3, "Beep on Errors", 3, FieldTypes::YesNo, 4, 1, 3, 46, 0},
    {4, "Use Monochrome Display", 3, FieldTypes::YesNo, 0, 1, 4, 45, 0},
    {5, "Backup Directory", 57, FieldTypes::FilePath, 40, 1, 5, 44, 0},
};

// Makes a field from the values these tests vary; the rest is the same for each. A help page of 0
// means the field has none.
FieldDef Field(const std::string& label, uint16_t page, uint16_t line, uint16_t help,
               uint16_t type = FieldTypes::Text) {
    return FieldDef{1, label, 0, type, 10, page, line, help, 0};
}

// Fills with blanks to the 40 columns of the header: "Help" and "Page 3 of 5" get 40 - 4 - 11 =
// 25. The two parts must not be longer than 40 together, because the subtraction is unsigned and
// would wrap round.
std::string Header(const std::string& start, const std::string& count) {
    return start + std::string(40 - start.size() - count.size(), ' ') + count;
}

struct ReaderTest : FormsTest {
    std::vector<FieldDef> Fields;

    // The temporary directory becomes the current one, so there is no DAROVOV.SOS until a test
    // writes or copies it.
    void SetUp() override {
        FormsTest::SetUp();
        TempDir();
    }
    // FieldTable points into the member Fields, which lives as long as the test. The vector gets
    // two blank records behind the real ones, and it must grow before data() is taken, since
    // growing can move it. FieldCount comes from the parameter, which still has the true size.
    void Use(std::vector<FieldDef> fields) {
        Fields = fields;
        Fields.resize(Fields.size() + 2);
        FieldTable = Fields.data();
        FieldCount = static_cast<int>(fields.size());
    }
    // The reader afresh with the cursor on field `cursor` of page `page`;
    // it is stopped where it waits for one more key.
    HaltResult Run(int cursor, const std::string& keys = "", int fieldIndex = 0, int page = 1) {
        InitWindows();
        // Tones are cleared for each run, so a test with several runs sees only those of the
        // latest one.
        HeadlessTones().clear();
        CurrentPage = page;
        ScreenStart = 1;
        // The cursor's field is ScreenStart + FieldOffset; with ScreenStart at 1, cursor 3 needs
        // an offset of 2.
        FieldOffset = cursor - 1;
        Type(keys);
        // A fieldIndex of 0 asks for all topics of the form page, any other value for the topic of
        // that field alone.
        return RunUntilHalt([&] { ShowFieldHelp(Fields.data(), fieldIndex); });
    }
    std::string HeaderText() { return Text(TextCol, HeaderRow, 40); }
    // On a field's topic the title row shows the label of the field, not the title in the help
    // file; on a page reached by a link it shows the page's own title.
    std::string Title(int len) { return Text(TextCol, TitleRow, len); }
};

// A help file with a three-page topic at 10, a one-page topic with a link at
// 20, the link's target at 49 and a page of many links at 30.
void WriteTestHelp() {
    std::vector<std::string> many;
    // Six lines of six links make 36, six more than are recorded for a page.
    for (int line = 0; line < 6; ++line) many.push_back("[a|20][b|20][c|20][d|20][e|20][f|20]");
    WriteHelpFile("DAROVOV.SOS", {{10, HelpPage("T", {"page one"}, 0, 11)},
                                  {11, HelpPage("T", {"page two"}, 10, 12)},
                                  {12, HelpPage("T", {"page three"}, 11, 0)},
                                  {20, HelpPage("T", {"See [Printing|49] for details"})},
                                  {30, HelpPage("T", many)},
                                  {49, HelpPage("PRINTING", {"How to print"})}});
}

// ---- the Options form with the system's help file --------------------------------------

struct OptionsHelpTest : ReaderTest {
    // The fields are set last because GTEST_SKIP returns at once; without the help file they are
    // not needed.
    void SetUp() override {
        ReaderTest::SetUp();
        if (!CopyRealHelpFile()) GTEST_SKIP() << "the build did not name the help file";
        Use(OptionsFields);
    }
};

TEST_F(OptionsHelpTest, TheCursorOnBeepOnErrorsShowsPageThreeOfFive) {
    // The clock is read before the run because the please-wait notice holds for half a second,
    // which is the only trace it leaves once the help window is up.
    uint64_t before = HeadlessElapsedMs();
    Run(3);
    EXPECT_GE(HeadlessElapsedMs() - before, 500u);  // "Reading help, please wait..." was shown
    EXPECT_EQ(HeaderText(), Header("Help", "Page 3 of 5"));
    EXPECT_EQ(Title(40), "Beep on Errors" + std::string(26, ' '));
    EXPECT_EQ(Text(TextCol, BodyRow(3), 36), "YES lets Grapplex sound a short beep");
    EXPECT_EQ(Text(TextCol, KeyRow, 8), "Esc=Exit");
    EXPECT_EQ(Text(65, KeyRow, 10), "PgUp  PgDn");
    EXPECT_EQ(AttrAt(TextCol, HeaderRow), Help);
    EXPECT_EQ(CharAt(29, 2), 201);
}

TEST_F(OptionsHelpTest, PgDnAndPgUpGoThroughTheFieldsOfThePage) {
    Run(3, "{PgDn}");
    EXPECT_EQ(HeaderText(), Header("Help", "Page 4 of 5"));
    EXPECT_EQ(Title(22), "Use Monochrome Display");
    Run(3, "{PgUp}");
    EXPECT_EQ(HeaderText(), Header("Help", "Page 2 of 5"));
    EXPECT_EQ(Title(22), "Use 43/50 Line Display");
    Run(3, "{PgUp}{PgUp}");
    EXPECT_EQ(HeaderText(), Header("Help", "Page 1 of 5"));
    EXPECT_EQ(Title(16), "Your School Name");
    EXPECT_EQ(Text(65, KeyRow, 10), "      PgDn");
    EXPECT_TRUE(Tones().empty());
    // The run starts on page 3, so two PgUp reach page 1 and the third has nowhere to go and
    // beeps. Going down it is the same: two steps to page 5, then a beep.
    Run(3, "{PgUp}{PgUp}{PgUp}");
    EXPECT_EQ(Tones(), std::vector<int>({800}));
    Run(3, "{PgDn}{PgDn}{PgDn}");
    EXPECT_EQ(HeaderText(), Header("Help", "Page 5 of 5"));
    EXPECT_EQ(Title(16), "Backup Directory");
    EXPECT_EQ(Tones(), std::vector<int>({800}));
    EXPECT_EQ(Text(65, KeyRow, 10), "PgUp      ");
}

TEST_F(OptionsHelpTest, OneFieldsTopicAlone) {
    // The cursor is on field 1, but the index 3 decides. The topic has one page, so PgDn and PgUp
    // each sound 800 Hz.
    Run(1, "{PgDn}{PgUp}", 3);
    EXPECT_EQ(HeaderText(), Header("Help", "Page 1 of 1"));
    EXPECT_EQ(Title(14), "Beep on Errors");
    EXPECT_EQ(Tones(), std::vector<int>({800, 800}));
}

TEST_F(OptionsHelpTest, OtherKeysBeepAndEscLeavesTheScreenAsItWas) {
    FillScreenMemory(176, 0x1F);
    InitWindows();
    CurrentPage = 1;
    ScreenStart = 1;
    FieldOffset = 0;
    const std::vector<uint16_t> before = Snapshot();
    // Enter is refused like "x" because this topic has no link to follow. Esc then ends the
    // reader, so no RunUntilHalt is needed.
    Type("x{Enter}{Esc}");
    ShowFieldHelp(Fields.data(), 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Tones(), std::vector<int>({1000, 1000}));
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Normal);
    EXPECT_FALSE(HelpFileOpen);
}

TEST_F(OptionsHelpTest, F1InTheFormEditorOpensTheReaderAndEscComesBack) {
    uint8_t values[1024] = {};
    FieldTable = Fields.data();
    PageDef page{"CONFIGURATION OPTIONS", 1, 1, 999, 0};
    PageTable = &page;
    PageCount = 1;
    ScreenTotal = 1;
    PageTitles = {"", "Configuration Options"};
    ValueColumn = 33;
    ValueBuffer = values;
    ValueBufferSize = sizeof values;
    CurrentPage = 1;
    ScreenStart = 1;
    ScreenOffset = 0;
    FieldOffset = 0;
    // Two Down keys put the cursor on the third field, and F1 has to start the reader at that
    // field's topic. The run stops inside the reader, at its first wait.
    Type("{Down}{Down}{F1}");
    RunUntilHalt([&] { EditForm(values, Fields.data()); });
    EXPECT_EQ(HeaderText(), Header("Help", "Page 3 of 5"));

    InitWindows();
    FieldOffset = 0;
    // With Esc added the run stops in the form editor instead, which shows that the editor goes on
    // after the reader has closed and still has its cursor on the third field.
    Type("{Down}{Down}{F1}{Esc}");
    RunUntilHalt([&] { EditForm(values, Fields.data()); });
    EXPECT_EQ(Text(5, 6, 14), "Beep on Errors");  // the form is back
    EXPECT_EQ(Text(TextCol, HeaderRow, 20), std::string(20, ' '));
    EXPECT_EQ(CursorScreenY(), 6);
    EXPECT_EQ(AttrAt(5, 6), Desktop);
}

// ---- topics of several pages, links -----------------------------------------------------

TEST_F(ReaderTest, AThreePageTopicSaysMoreAndContinued) {
    WriteTestHelp();
    Use({Field("Long", 1, 1, 10)});
    Run(1);
    EXPECT_EQ(HeaderText(), Header("Help   (more \x19)", "Page 1 of 3"));
    EXPECT_EQ(Text(TextCol, BodyRow(3), 8), "page one");
    Run(1, "{PgDn}");
    // A page in the middle of a topic says "(continued)" even though more follows; "(more)" is
    // only for the first page.
    EXPECT_EQ(HeaderText(), Header("Help   (continued)", "Page 2 of 3"));
    EXPECT_EQ(Text(65, KeyRow, 10), "PgUp  PgDn");
    Run(1, "{PgDn}{PgDn}");
    EXPECT_EQ(HeaderText(), Header("Help   (continued)", "Page 3 of 3"));
    EXPECT_EQ(Text(TextCol, BodyRow(3), 10), "page three");
    Run(1, "{PgDn}{PgDn}{PgDn}{PgUp}");
    EXPECT_EQ(Tones(), std::vector<int>({800}));
    EXPECT_EQ(HeaderText(), Header("Help   (continued)", "Page 2 of 3"));
}

TEST_F(ReaderTest, ALinkIsShownAsItsTextAndPickedAtItsColumn) {
    WriteTestHelp();
    Use({Field("Linked", 1, 1, 20)});
    Run(1);
    EXPECT_EQ(Text(TextCol, BodyRow(3), 40), "See Printing for details" + std::string(16, ' '));
    // "See " takes four columns, so the eight letters of the link lie at offsets 4 to 11. The
    // checks at 3 and 12 catch a highlight that is one column off on either side.
    EXPECT_EQ(AttrAt(TextCol + 4, BodyRow(3)), Notice);  // window column 9
    EXPECT_EQ(AttrAt(TextCol + 11, BodyRow(3)), Notice);
    EXPECT_EQ(AttrAt(TextCol + 12, BodyRow(3)), Help);
    EXPECT_EQ(AttrAt(TextCol + 3, BodyRow(3)), Help);
}

TEST_F(ReaderTest, EnterShowsTheLinkedPageAndEscOrBackspaceComesBack) {
    WriteTestHelp();
    Use({Field("Linked", 1, 1, 20)});
    Run(1, "{Enter}");
    EXPECT_EQ(Title(8), "PRINTING");
    EXPECT_EQ(Text(TextCol, BodyRow(3), 12), "How to print");
    // Esc here goes back to the field's topic, and the key line says so, whereas in the general
    // viewer Esc on a linked page leaves help.
    EXPECT_EQ(Text(TextCol, KeyRow, 19), "Esc=Back  Bksp=Back");
    for (const char* back : {"{Esc}", "{Bksp}"}) {
        Run(1, std::string("{Enter}") + back);
        EXPECT_EQ(Title(6), "Linked") << back;
        EXPECT_EQ(Text(TextCol, BodyRow(3), 12), "See Printing") << back;
        EXPECT_EQ(AttrAt(TextCol + 4, BodyRow(3)), Notice) << back;
    }
    // The first Esc returns from the link and the second leaves the reader. An empty Message means
    // that ShowFieldHelp returned and was not stopped waiting for a key.
    EXPECT_TRUE(Run(1, "{Enter}{Esc}{Esc}").Message.empty());
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(ReaderTest, OnlyThirtyLinksOfAPageArePicked) {
    WriteTestHelp();
    Use({Field("Many", 1, 1, 30)});
    Run(1, "{End}");
    EXPECT_EQ(AttrAt(TextCol + 5, BodyRow(7)), Notice);   // link 30: line 7, sixth
    EXPECT_EQ(AttrAt(TextCol, BodyRow(8)), Help);         // link 31 is plain text
    EXPECT_EQ(Text(TextCol, BodyRow(8), 6), "abcdef");
    EXPECT_EQ(AttrAt(TextCol, BodyRow(3)), LinkColour);
    Run(1, "{End}{Down}");
    EXPECT_EQ(AttrAt(TextCol, BodyRow(3)), Notice);  // round to link 1
}

// ---- where the reader starts ----------------------------------------------------------

TEST_F(ReaderTest, AFieldWithoutHelpStartsAtTheNearestFieldAboveWithHelp) {
    WriteTestHelp();
    // The first topic has three pages and the third field's has one, so the count is 4. The field
    // between adds nothing and is stepped over in both directions: PgUp from page 4 lands on page
    // 3, the last page of the first topic.
    Use({Field("First", 1, 1, 10), Field("No help", 1, 2, 0), Field("Third", 1, 3, 20)});
    Run(2);
    EXPECT_EQ(Title(5), "First");
    EXPECT_EQ(HeaderText(), Header("Help   (more \x19)", "Page 1 of 4"));
    Run(2, "{PgDn}{PgDn}{PgDn}");
    EXPECT_EQ(Title(5), "Third");  // over the field without help
    EXPECT_EQ(HeaderText(), Header("Help", "Page 4 of 4"));
    Run(2, "{PgDn}{PgDn}{PgDn}{PgUp}");
    EXPECT_EQ(Title(5), "First");
    EXPECT_EQ(HeaderText(), Header("Help   (continued)", "Page 3 of 4"));
}

TEST_F(ReaderTest, ACursorAboveEveryFieldWithHelpStartsAtTheFirstOne) {
    WriteTestHelp();
    // There is no field with help above the cursor, so the search falls back to the first one
    // below it.
    Use({Field("No help", 1, 1, 0), Field("Linked", 1, 2, 20)});
    Run(1);
    EXPECT_EQ(Title(6), "Linked");
    EXPECT_EQ(HeaderText(), Header("Help", "Page 1 of 1"));
}

TEST_F(ReaderTest, CaptionsAndOtherPagesAreLeftOut) {
    WriteTestHelp();
    // The heading and the field of page 2 both name the three-page topic 10. Had either been
    // counted, the header would say 4 pages or more and not 1.
    Use({Field("Heading", 1, 1, 10, FieldTypes::Caption), Field("Linked", 1, 2, 20),
         Field("Elsewhere", 2, 1, 10)});
    Run(2);
    EXPECT_EQ(HeaderText(), Header("Help", "Page 1 of 1"));
}

TEST_F(ReaderTest, APageWithoutHelpShowsNothing) {
    WriteTestHelp();
    Use({Field("One", 1, 1, 0), Field("Two", 1, 2, 0)});
    FillScreenMemory(176, 0x1F);
    const std::vector<uint16_t> before = Snapshot();
    EXPECT_TRUE(Run(1).Message.empty());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(HelpFileOpen);
}

TEST_F(ReaderTest, WithoutAHelpFileNothingHappens) {
    Use(OptionsFields);
    FillScreenMemory(176, 0x1F);
    const std::vector<uint16_t> before = Snapshot();
    uint64_t start = HeadlessElapsedMs();
    // The queued key must stay unread, and the clock must not reach the half second of the notice:
    // the missing file is noticed before anything is shown.
    EXPECT_TRUE(Run(3, "x").Message.empty());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(HeadlessPendingKeys(), 1u);
    EXPECT_LT(HeadlessElapsedMs() - start, 500u);  // not even the please-wait notice
}

// ---- failures -------------------------------------------------------------------------------

TEST_F(ReaderTest, APageThatCannotBeReadEndsTheReader) {
    // Page 10 says it continues on 11, which is not in the file. The reader follows the chain
    // while it counts the pages, so the error comes up at the start, without any PgDn.
    WriteHelpFile("DAROVOV.SOS", {{10, HelpPage("T", {"one"}, 0, 11)}});  // page 11 is missing
    Use({Field("Broken", 1, 1, 10)});
    FillScreenMemory(176, 0x1F);
    const std::vector<uint16_t> before = Snapshot();
    HaltResult r = Run(1);
    EXPECT_FALSE(r.Message.empty());
    EXPECT_NE(ScreenDump().find("Help page 11 not found"), std::string::npos) << ScreenDump();
    // The stopped first run left its box on the screen, so the background is filled again to match
    // the snapshot.
    FillScreenMemory(176, 0x1F);
    EXPECT_TRUE(Run(1, "x").Message.empty());
    EXPECT_EQ(Snapshot(), before);  // the notice is closed, no help window is left
    EXPECT_EQ(CurrentWindow, 0);
}

// The fields of one form page must stand together in the table. The count passes over the stray
// field, so the reader opens on page 4 of 4, but a step to the neighbouring topic meets it and
// fails.
TEST_F(ReaderTest, AFieldTableOutOfPageOrderStopsWithErrorInHelpSystem) {
    WriteTestHelp();
    Use({Field("First", 1, 1, 10), Field("Other page", 2, 1, 20), Field("Third", 1, 2, 20)});
    Run(3);
    EXPECT_EQ(HeaderText(), Header("Help", "Page 4 of 4"));
    Run(3, "{PgUp}");
    EXPECT_NE(ScreenDump().find("Error in help system"), std::string::npos) << ScreenDump();
    HaltResult r = Run(3, "{PgUp}x");
    // Halted tells a real end of the program from a run merely stopped for want of a key: once "x"
    // has answered the message, the program ends with code 0 and does not return to the form.
    EXPECT_TRUE(r.Halted);
    EXPECT_EQ(r.Code, 0);
    // The same going down: two PgDn stay within the three-page topic, and the third steps onto the
    // stray field.
    r = Run(1, "{PgDn}{PgDn}{PgDn}x");
    EXPECT_TRUE(r.Halted);
    EXPECT_EQ(r.Code, 0);
}

}  // namespace
