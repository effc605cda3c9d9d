// The form editor: the screen of a form, the keys between fields, the
// screens of a tall page and the pages of a form, and its failure stops.
#include "forms/form_editor.h"

#include <cstring>

#include "forms_fixture.h"

using namespace forms_test;

namespace {

// A value takes a length byte and up to 10 characters, 11 bytes in all, so the offsets 16 apart
// used below never overlap.
const int TextSize = 10;

FieldDef TextField(uint16_t marker, const std::string& label, uint16_t offset, uint16_t page, uint16_t line,
                   uint8_t flags = 0) {
    return FieldDef{marker, label, offset, FieldTypes::Text, TextSize, page, line, 0, flags};
}
// A caption has no value: its offset and size are 0, and the editor draws its label but never
// stops on it.
FieldDef Caption(const std::string& label, uint16_t page, uint16_t line) {
    return FieldDef{0, label, 0, FieldTypes::Caption, 0, page, line, 0, 0};
}

// The form is set up with raw pointers into Fields, Pages and Values, so they are members that
// outlive the run and must not be resized between Form and Run.
struct EditorTest : FormsTest {
    std::vector<FieldDef> Fields;
    std::vector<PageDef> Pages;
    uint8_t Values[2048];

    // All zeros makes each value an empty string, since its first byte is its length.
    void SetUp() override {
        FormsTest::SetUp();
        std::memset(Values, 0, sizeof Values);
    }

    // Fields in page order; pages as (first screen, screen count).
    void Form(std::vector<FieldDef> fields, std::vector<std::pair<int, int>> screens, int screenTotal) {
        Fields = fields;
        // The vector may move when it grows, so this has to come before its address is taken for
        // the form.
        Fields.resize(Fields.size() + 3);  // the entries after the last field are empty
        Pages.clear();
        FormSetup form;
        // Titles count from 1 like the pages, so there is one slot more than there are pages and
        // slot 0 stays unused.
        form.PageTitles.assign(screens.size() + 1, "");
        for (size_t p = 0; p < screens.size(); ++p) {
            Pages.push_back(PageDef{"", static_cast<uint8_t>(screens[p].first),
                                    static_cast<uint8_t>(screens[p].second), 999, 0});
            form.PageTitles[p + 1] = "Page Title " + std::to_string(p + 1);
        }
        form.Fields = Fields.data();
        // The count comes from the parameter, not from the member, which now has three empty
        // entries more.
        form.FieldCount = static_cast<int>(fields.size());
        // The address is taken after the last push_back, which could have moved the table.
        form.Pages = Pages.data();
        form.PageCount = static_cast<int>(screens.size());
        form.ScreenTotal = screenTotal;
        form.Values = Values;
        form.ValueSize = sizeof Values;
        form.ValueColumn = 33;
        SetUpForm(form);
    }

    // Fields 1..n on one page, one per line, each a text of 10 at offset 16 * i.
    static std::vector<FieldDef> Column(int n, uint16_t page = 1, int firstLine = 1, int firstIndex = 1) {
        std::vector<FieldDef> f;
        for (int i = 0; i < n; ++i)
            f.push_back(TextField(1, "Field " + std::to_string(firstIndex + i),
                                  static_cast<uint16_t>(16 * (firstIndex + i)), page,
                                  static_cast<uint16_t>(firstLine + i)));
        return f;
    }

    // Run the form afresh on page `page` with these keys; the editor is
    // stopped where it waits for one more key (the field being edited is
    // then under the cursor).
    HaltResult Run(const std::string& keys = "", int page = 1) {
        // An earlier run may have stopped in mid-edit with its windows open, so the windows, the
        // tones, the insert mode and the place in the form are all reset. Values is not cleared,
        // so text typed in one run is still there in the next.
        InitWindows();
        HeadlessTones().clear();
        InsertMode = false;
        CurrentPage = page;
        ScreenStart = 1;
        ScreenOffset = 0;
        FieldOffset = 0;
        Type(keys);
        // An empty Message in the result means that EditForm returned. A filled one means that it
        // ran out of keys and was still waiting.
        return RunUntilHalt([&] { EditForm(Values, Fields.data()); });
    }
    // Each dot comes with a blank, so n dots fill 2n columns.
    static std::string Dots(int n) {
        std::string d;
        for (int i = 0; i < n; ++i) d += ". ";
        return d;
    }
    // The byte at the offset is the length and the characters follow it, without a terminator.
    std::string Value(int offset) const {
        return std::string(reinterpret_cast<const char*>(Values + offset + 1), Values[offset]);
    }
};

// ---- the screen ------------------------------------------------------------------------

TEST_F(EditorTest, TheScreenOfAOnePageForm) {
    Form({TextField(1, "Your School Name", 25, 1, 1), TextField(2, "Use 43/50 Line Display", 100, 1, 2),
          TextField(3, "Beep on Errors", 120, 1, 3), TextField(4, "Use Monochrome Display", 140, 1, 4),
          TextField(5, "Backup Directory", 160, 1, 5)},
         {{1, 1}}, 1);
    // Form has already put "Page Title 1" here, so the title is replaced after that call.
    PageTitles[1] = "Configuration Options";
    // The hex escape is the length 10, and 11 bytes are copied to leave out the terminator. The
    // escape ends at the "R" because that is no hex digit; a text starting with a to f would be
    // read as part of the number.
    std::memcpy(Values + 25, "\x0aRidge High", 11);
    HaltResult r = Run();
    ASSERT_FALSE(r.Message.empty());  // waiting in the first field
    // header
    EXPECT_EQ(Text(1, 1, 80), "    Configuration Options" + std::string(39, ' ') + "Page  1 of  1" + "   ");
    // Columns 57 to 62 are where the header shows "Insert", and they keep their own colour even
    // while they are blank.
    for (int x = 1; x <= 80; ++x) {
        if (x < 57 || x > 62) {
            EXPECT_EQ(AttrAt(x, 1), Body) << x;
        }
    }
    for (int x = 57; x <= 62; ++x) EXPECT_EQ(AttrAt(x, 1), KeyLabel) << x;
    // field lines: marker, label, dot leader, value at column 33
    EXPECT_EQ(Text(1, 4, 42), "    Your School Name  . . . . . Ridge High");
    EXPECT_EQ(Text(1, 5, 32), "    Use 43/50 Line Display  . . ");
    EXPECT_EQ(Text(1, 6, 32), "    Beep on Errors  . . . . . . ");
    EXPECT_EQ(AttrAt(5, 4), Desktop);
    EXPECT_EQ(AttrAt(23, 4), Desktop);
    EXPECT_EQ(AttrAt(33, 5), Desktop);
    EXPECT_EQ(AttrAt(33, 4), Body);  // the field being edited
    // key bar, prompt, no PgUp or PgDn
    EXPECT_EQ(Text(1, 25, 80), "    Esc=Exit  F1=Help" + std::string(18, ' ') + "Text" + std::string(37, ' '));
    EXPECT_EQ(AttrAt(5, 25), Body);
    EXPECT_EQ(AttrAt(40, 25), KeyLabel);
    EXPECT_EQ(AttrAt(68, 25), Body);
    // the cursor on the first value
    EXPECT_EQ(CursorScreenX(), 33);
    EXPECT_EQ(CursorScreenY(), 4);
    // Six of the 25 rows are not for fields, which leaves rows 4 to 22.
    EXPECT_EQ(BodyLines, 19);
}

TEST_F(EditorTest, MarkersAndFormName) {
    std::vector<FieldDef> f = {TextField(0, "Plain", 0, 1, 1), TextField(998, "Also plain", 16, 1, 2),
                               TextField(999, "Indented", 32, 1, 3), TextField(7, "Marked", 48, 1, 4, FieldMarked),
                               TextField(7, "  Trimmed\t", 64, 1, 5)};
    Form(f, {{1, 1}}, 1);
    FormName = "ROSTER";
    PageTitles[1] = std::string(50, 'T');
    Run();
    // The dots stand in odd columns whatever the label's length, so they line up from row to row.
    // "Plain" ends in column 5 and needs one blank before the dot in column 7; "Also plain" ends
    // in column 10 and needs two before column 13.
    EXPECT_EQ(Text(1, 4, 32), "Plain " + Dots(13));
    EXPECT_EQ(Text(1, 5, 32), "Also plain  " + Dots(10));
    // Marker 999 moves the label in by five columns, 0 and 998 by none, and an ordinary marker by
    // four, with the star of a marked field in the fourth.
    EXPECT_EQ(Text(1, 6, 32), "     Indented " + Dots(9));
    EXPECT_EQ(Text(1, 7, 32), "   *Marked  " + Dots(10));
    EXPECT_EQ(Text(1, 8, 32), "    Trimmed " + Dots(10));
    // Name and title share 43 columns: "ROSTER - " takes 9, so 34 of the 50 letters fit and column
    // 48 stays blank.
    EXPECT_EQ(Text(5, 1, 44), "ROSTER - " + std::string(34, 'T') + " ");
}

TEST_F(EditorTest, ALabelReachingTheValueColumnGetsNoLeader) {
    Form({TextField(0, std::string(40, 'L'), 0, 1, 1)}, {{1, 1}}, 1);
    // This comes after Form, which sets the column to 33. The label of 40 characters now runs past
    // the value, whose blank covers it from column 20 on.
    ValueColumn = 20;
    Run();
    EXPECT_EQ(Text(1, 4, 20), std::string(19, 'L') + " ");  // the value is drawn over the label's end
}

// ---- keys between fields ----------------------------------------------------------------

TEST_F(EditorTest, DownWrapsToTheFirstFieldAndUpToTheLast) {
    Form(Column(5), {{1, 1}}, 1);
    Run("{Down}{Down}{Down}{Down}");
    EXPECT_EQ(CursorScreenY(), 8);  // field 5
    // Each Run starts again on field 1, so the keys do not add up over the calls. Four Downs reach
    // field 5 and the fifth wraps.
    Run("{Down}{Down}{Down}{Down}{Down}");
    EXPECT_EQ(CursorScreenY(), 4);  // back on field 1
    Run("{Up}");
    EXPECT_EQ(CursorScreenY(), 8);
    // Enter moves on like Down: two of them lead from field 1 to field 3 on row 6.
    Run("{Enter}{Enter}");
    EXPECT_EQ(CursorScreenY(), 6);
}

TEST_F(EditorTest, PgUpAndPgDnOnASinglePageBeepAndEscReturns) {
    Form(Column(5), {{1, 1}}, 1);
    // The screen is filled with a character that the form does not draw, so the check after Esc
    // can tell that the old screen came back.
    FillScreenMemory(176, 0x1F);
    HaltResult r = Run("{PgUp}{PgDn}{Esc}");
    EXPECT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(Tones(), std::vector<int>({800, 800}));
    EXPECT_EQ(Text(1, 1, 3), "\xB0\xB0\xB0");  // the screen is as it was
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(EditorTest, EditsLandInTheBufferAsFieldsAreLeft) {
    Form(Column(3), {{1, 1}}, 1);
    DataChanged = false;
    EXPECT_TRUE(Run("abc{Down}xy{Tab}z{Esc}").Message.empty());
    EXPECT_EQ(Value(16), "abc");
    // Tab stores "xy" and starts the same field again with the cursor at its beginning. Insert
    // mode is off, so "z" replaces the "x", and Esc stores the result as well.
    EXPECT_EQ(Value(32), "zy");  // Tab edits the same field again
    EXPECT_TRUE(DataChanged);
}

TEST_F(EditorTest, OtherKeysEditTheSameFieldAgainInPagedMode) {
    Form(Column(3), {{1, 1}}, 1);
    Run("{F2}{F5}{F10}{ShiftTab}");
    // Still on row 4 and without a beep: these keys neither move nor count as errors while paged
    // mode is on.
    EXPECT_EQ(CursorScreenY(), 4);
    EXPECT_TRUE(Tones().empty());
}

TEST_F(EditorTest, CaptionsAreSkipped) {
    Form({Caption("Heading", 1, 1), TextField(1, "First", 16, 1, 2), Caption("Middle", 1, 3),
          TextField(1, "Second", 32, 1, 4)},
         {{1, 1}}, 1);
    Run();
    EXPECT_EQ(CursorScreenY(), 5);  // the field on line 2
    EXPECT_EQ(Text(1, 4, 33), "Heading" + std::string(26, ' '));  // a caption has no leader
    // Up from the first real field meets the heading and returns to the same field; it does not
    // wrap to the last one.
    Run("{Up}");
    EXPECT_EQ(CursorScreenY(), 5);  // Up onto the caption comes back
    Run("{Down}");
    EXPECT_EQ(CursorScreenY(), 7);  // over the caption to line 4
}

TEST_F(EditorTest, InsOnAReadOnlyFieldUpdatesTheHeader) {
    Form({TextField(1, "Fixed", 16, 1, 1, FieldReadOnly), TextField(1, "Free", 32, 1, 2)}, {{1, 1}}, 1);
    // The field takes no text, but it still reads keys, so the insert mode changes and the header
    // must follow it.
    Run("{Ins}");
    EXPECT_TRUE(InsertMode);
    EXPECT_EQ(Text(57, 1, 6), "Insert");
    EXPECT_EQ(AttrAt(57, 1), KeyLabel);
    EXPECT_EQ(Text(40, 25, 15), "Read-Only Field");
    // Run turns insert mode off first, so two presses end with it off and the word wiped from the
    // header.
    Run("{Ins}{Ins}");
    EXPECT_FALSE(InsertMode);
    EXPECT_EQ(Text(57, 1, 6), "      ");
}

TEST_F(EditorTest, ViewOnlyReadsKeysWithoutEditing) {
    EditingEnabled = false;
    Form(Column(2), {{1, 1}}, 1);
    EXPECT_TRUE(Run("abc{Down}xyz{Esc}").Message.empty());
    // The byte at the offset is the length, so 0 means that no typed letter reached the value.
    EXPECT_EQ(Values[16], 0);
    EXPECT_EQ(Values[32], 0);
}

// ---- pages and screens ----------------------------------------------------------------

TEST_F(EditorTest, PgDnAndPgUpMoveBetweenPages) {
    std::vector<FieldDef> f = Column(2, 1);
    for (const FieldDef& d : Column(3, 2, 1, 3)) f.push_back(d);
    for (const FieldDef& d : Column(1, 3, 7, 6)) f.push_back(d);
    Form(f, {{1, 1}, {2, 1}, {3, 1}}, 3);
    Run("{PgDn}");
    EXPECT_EQ(Text(5, 1, 12), "Page Title 2");
    EXPECT_EQ(Text(65, 1, 13), "Page  2 of  3");
    EXPECT_EQ(Text(68, 25, 4), "PgUp");
    EXPECT_EQ(Text(74, 25, 4), "PgDn");
    EXPECT_EQ(Text(5, 4, 7), "Field 3");
    EXPECT_EQ(Text(5, 6, 7), "Field 5");
    EXPECT_EQ(CursorScreenY(), 4);
    Run("{PgDn}{PgDn}");
    EXPECT_EQ(Text(65, 1, 13), "Page  3 of  3");
    EXPECT_EQ(Text(74, 25, 4), "    ");
    EXPECT_EQ(CursorScreenY(), 10);  // line 7
    EXPECT_EQ(Line(4), "");          // page 2's lines are gone
    // Two PgDn reach the last page and only the third beeps.
    Run("{PgDn}{PgDn}{PgDn}");
    EXPECT_EQ(Tones(), std::vector<int>({800}));
    Run("{PgDn}{PgDn}{PgUp}{PgUp}");
    EXPECT_EQ(Text(65, 1, 13), "Page  1 of  3");
    EXPECT_EQ(Text(68, 25, 4), "    ");
    EXPECT_EQ(CursorScreenY(), 4);
    EXPECT_TRUE(Tones().empty());
    Run("{PgUp}");
    EXPECT_EQ(Tones(), std::vector<int>({800}));
}

struct TallPageTest : EditorTest {
    void SetUp() override {
        EditorTest::SetUp();
        // Page 1: 25 lines in two screens; page 2: two fields.
        std::vector<FieldDef> f = Column(25, 1);
        for (const FieldDef& d : Column(2, 2, 1, 26)) f.push_back(d);
        // Page 1 starts at screen 1 and has two screens, so page 2 starts at screen 3. The header
        // counts screens, not pages: "Page  2 of  3" is the second half of page 1.
        Form(f, {{1, 2}, {3, 1}}, 3);
    }
};

TEST_F(TallPageTest, TheFirstScreenShowsNineteenLines) {
    Run();
    EXPECT_EQ(Text(65, 1, 13), "Page  1 of  3");
    EXPECT_EQ(Text(5, 22, 8), "Field 19");
    EXPECT_EQ(Line(23), "");
    EXPECT_EQ(Text(68, 25, 4), "    ");
    EXPECT_EQ(Text(74, 25, 4), "PgDn");
}

// Moving with Down stays within the screen: after field 19 comes field 1, and field 20 is reached
// with PgDn only.
TEST_F(TallPageTest, DownFromTheLastFieldOfAScreenWrapsOnThatScreen) {
    std::string keys;
    for (int i = 0; i < 18; ++i) keys += "{Down}";
    Run(keys);
    EXPECT_EQ(CursorScreenY(), 22);  // field 19
    Run(keys + "{Down}");
    EXPECT_EQ(CursorScreenY(), 4);  // field 1, not field 20
    EXPECT_EQ(Text(5, 4, 8), "Field 1 ");
}

TEST_F(TallPageTest, PgDnShowsTheSecondScreenThenTheNextPage) {
    Run("{PgDn}");
    EXPECT_EQ(Text(65, 1, 13), "Page  2 of  3");
    // The 25 lines split into 19 and 6, so fields 20 to 25 stand on rows 4 to 9.
    EXPECT_EQ(Text(5, 4, 8), "Field 20");
    EXPECT_EQ(Text(5, 9, 8), "Field 25");
    EXPECT_EQ(Line(10), "");
    EXPECT_EQ(Text(68, 25, 4), "PgUp");
    EXPECT_EQ(Text(74, 25, 4), "PgDn");
    EXPECT_EQ(CursorScreenY(), 4);
    Run("{PgDn}{Up}");
    EXPECT_EQ(CursorScreenY(), 9);  // the last field of this screen
    // PgDn leaves the screen from whichever field is current, here the last one after Up has
    // wrapped.
    Run("{PgDn}{Up}{PgDn}");
    EXPECT_EQ(Text(65, 1, 13), "Page  3 of  3");
    EXPECT_EQ(Text(5, 4, 8), "Field 26");
}

// Going back from page 2 leads to the second screen of page 1, the one just before it, and to that
// screen's first field. A further PgUp is needed for the first screen.
TEST_F(TallPageTest, PgUpFromTheNextPageReturnsToTheLastScreen) {
    Run("{PgDn}{PgDn}{PgUp}");
    EXPECT_EQ(Text(65, 1, 13), "Page  2 of  3");
    EXPECT_EQ(Text(5, 4, 8), "Field 20");
    EXPECT_EQ(CursorScreenY(), 4);
    Run("{PgDn}{PgDn}{PgUp}{PgUp}");
    EXPECT_EQ(Text(65, 1, 13), "Page  1 of  3");
    EXPECT_EQ(Text(5, 4, 8), "Field 1 ");
    EXPECT_EQ(Text(68, 25, 4), "    ");
}

TEST_F(EditorTest, FiftyRowsGiveFortyFourLinesAScreen) {
    // The row count and the display are changed together, before the windows and the form are set
    // up, since the lines on a screen depend on them. 50 rows less 6 leave 44 lines, the last on
    // row 47, and the key bar moves to row 50.
    ScreenRows = 50;
    SetDisplayRows(50);
    InitWindows();
    Form(Column(50), {{1, 2}}, 2);
    Run();
    EXPECT_EQ(BodyLines, 44);
    EXPECT_EQ(Text(5, 47, 8), "Field 44");
    EXPECT_EQ(Text(5, 50, 17), "Esc=Exit  F1=Help");
    Run("{PgDn}");
    EXPECT_EQ(Text(5, 4, 8), "Field 45");
    EXPECT_EQ(Text(5, 9, 8), "Field 50");
    EXPECT_EQ(Text(65, 1, 13), "Page  2 of  2");
}

TEST_F(EditorTest, FortyThreeRowsGiveThirtySevenLines) {
    ScreenRows = 43;
    SetDisplayRows(43);
    InitWindows();
    Form(Column(40), {{1, 2}}, 2);
    Run();
    // 43 rows less 6 leave 37 lines, so the last field shown is on row 40 and row 41 is blank.
    EXPECT_EQ(BodyLines, 37);
    EXPECT_EQ(Text(5, 40, 8), "Field 37");
    EXPECT_EQ(Line(41), "");
}

// ---- paged mode off ---------------------------------------------------------------------

struct UnpagedCase {
    const char* Keys;
    // For an extended key this is its scan code, for a plain key its character. F2 gives 60 with
    // Extended true, and Esc gives 27 with Extended false.
    uint8_t Code;
    bool Extended;
};

class UnpagedEnds : public EditorTest, public ::testing::WithParamInterface<UnpagedCase> {};

TEST_P(UnpagedEnds, KeysThatLeaveThePageEndTheEditor) {
    Form(Column(3), {{1, 1}}, 1);
    // The test opens the window itself because it calls RunFormEditor directly and not through
    // EditForm.
    OpenFramedWindow(1, 1, 80, 25, FrameBlank);
    Type(GetParam().Keys);
    HaltResult r = RunUntilHalt([&] { RunFormEditor(Values, Fields.data(), false); });
    EXPECT_TRUE(r.Message.empty()) << GetParam().Keys << ": " << r.Message;
    // KeyCode and ExtendedKey keep the key that ended the editor, so the caller can tell what to
    // do next.
    EXPECT_EQ(KeyCode, GetParam().Code);
    EXPECT_EQ(ExtendedKey, GetParam().Extended);
    EXPECT_EQ(Line(1), "");  // no header without paged mode
    EXPECT_TRUE(Tones().empty());
}

INSTANTIATE_TEST_SUITE_P(
    NonPaged, UnpagedEnds,
    ::testing::Values(UnpagedCase{"{F2}", 60, true}, UnpagedCase{"{F4}", 62, true}, UnpagedCase{"{F6}", 64, true},
                      UnpagedCase{"{F10}", 68, true}, UnpagedCase{"{PgDn}", 81, true},
                      UnpagedCase{"{PgUp}", 73, true}, UnpagedCase{"{Esc}", 27, false}));

// Ctrl-Y and Ctrl-R reach the editor from a read-only field (an input
// routine refuses them).
TEST_F(EditorTest, CtrlYAndCtrlREndTheEditorOnlyUnpaged) {
    Form({TextField(1, "Fixed", 16, 1, 1, FieldReadOnly)}, {{1, 1}}, 1);
    OpenFramedWindow(1, 1, 80, 25, FrameBlank);
    for (const char* key : {"{CtrlY}", "{CtrlR}"}) {
        Type(key);
        HaltResult r = RunUntilHalt([&] { RunFormEditor(Values, Fields.data(), false); });
        EXPECT_TRUE(r.Message.empty()) << key;
    }
    // In paged mode both keys are taken without ending the form, so the run stops at the wait for
    // a third key.
    EXPECT_FALSE(Run("{CtrlY}{CtrlR}").Message.empty());  // paged: the field is read again
    EXPECT_TRUE(Tones().empty());
}

TEST_F(EditorTest, F5DoesNotEndTheEditorEvenUnpaged) {
    Form(Column(3), {{1, 1}}, 1);
    OpenFramedWindow(1, 1, 80, 25, FrameBlank);
    Type("{F5}");
    HaltResult r = RunUntilHalt([&] { RunFormEditor(Values, Fields.data(), false); });
    EXPECT_FALSE(r.Message.empty());  // still editing
}

// ---- failure stops -----------------------------------------------------------------------

TEST_F(EditorTest, APageWithoutFieldsIsNotFoundAndThenOnlyText) {
    // The page table lists page 2, but no field belongs to it.
    Form(Column(2), {{1, 1}, {2, 1}}, 2);
    HaltResult r = Run("", 2);
    EXPECT_FALSE(r.Message.empty());
    EXPECT_EQ(Text(25, 6, 16), "Page 2 not found") << ScreenDump();
    // Each key closes one box: the first leads from "not found" to "Only Text", and the second
    // lets the editor return. The run therefore needs both keys to end normally.
    Run("x", 2);
    EXPECT_EQ(Text(25, 6, 23), "Only Text Found on Page") << ScreenDump();
    EXPECT_TRUE(Run("xx", 2).Message.empty());
}

TEST_F(EditorTest, APageOfCaptionsOnlySaysOnlyText) {
    Form({Caption("One", 1, 1), Caption("Two", 1, 2)}, {{1, 1}}, 1);
    Run();
    EXPECT_EQ(Text(25, 6, 23), "Only Text Found on Page");
    EXPECT_EQ(Text(1, 4, 3), "One");
    EXPECT_TRUE(Run("x").Message.empty());
}

TEST_F(EditorTest, APageTableClaimingAnotherScreenStopsWithItsReport) {
    Form(Column(3), {{1, 2}}, 2);  // three lines, but two screens claimed
    Run();
    // The key bar offers PgDn because it goes by the page table. That no field exists for the
    // second screen is noticed only when the key is pressed.
    EXPECT_EQ(Text(74, 25, 4), "PgDn");
    Run("{PgDn}");  // the message box waits for its key
    EXPECT_EQ(Text(1, 1, 25), "CurRec: 1 Entry:3 ROmin:3");
    EXPECT_EQ(Text(25, 6, 24), "Error locating next page");
    // The key closes the message box and then the program halts with code 0. Halted tells this
    // stop apart from a mere wait for a key.
    HaltResult r = Run("{PgDn}x");
    EXPECT_TRUE(r.Halted);
    EXPECT_EQ(r.Code, 0);
}

TEST_F(EditorTest, APageTableDenyingTheSecondScreenNeverShowsIt) {
    // The table's screen count decides here, not the number of lines, so PgDn beeps and fields 20
    // to 25 cannot be reached.
    Form(Column(25), {{1, 1}}, 1);  // 25 lines, one screen claimed
    Run("{PgDn}");
    EXPECT_EQ(Tones(), std::vector<int>({800}));
    EXPECT_EQ(Text(5, 22, 8), "Field 19");
    EXPECT_EQ(Line(23), "");
}

TEST_F(EditorTest, ARowNeverLeavesTheBodyForAFieldOnLineZero) {
    // By the usual rule of line + 3 this field would stand on row 3, above the body. The row has
    // to be held within 4 to 22 so that the header is not written over.
    Form({TextField(1, "Zero", 16, 1, 0)}, {{1, 1}}, 1);
    Run();
    EXPECT_EQ(Line(1).substr(0, 4), "    ");
    EXPECT_EQ(Text(5, 1, 4), "Page");
    int row = CursorScreenY();
    EXPECT_GE(row, 4);
    EXPECT_LE(row, 22);
}

}  // namespace
