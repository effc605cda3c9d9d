// Configuration > Printer Selections: the printer lists, the two menus and
// the PRT.FDF they write.
#include "reports/printer_selections.h"

#include <filesystem>

#include "forms/help_file.h"
#include "platform/headless.h"
#include "report_fixture.h"
#include "reports/printer_codes.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"

namespace {

using PrinterSelectionsTest = ReportTest;

// Two directories above the one holding this source file, then dist. It comes from __FILE__, so it
// is only as absolute as the path the compiler was given; a relative one would be looked up from
// the directory that is current when the copy is made.
const std::filesystem::path DistDir = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "dist";

// Puts the real lists into the current directory under the names the reports open. copy_file with
// its default options throws when the target already exists, so call this once per directory and
// not after writing a PRT.VDF or PRT.MDF by hand.
void ShippedLists() {
    std::filesystem::copy_file(DistDir / "PRT.VDF", "PRT.VDF");
    std::filesystem::copy_file(DistDir / "PRT.MDF", "PRT.MDF");
}

// Builds the bytes of a printer definition: each group is filled up to eight bytes with FE and the
// groups are joined in order. {15} becomes 0F and seven FE; six groups give the 48 bytes compared
// throughout these tests.
std::string Definition(std::initializer_list<std::vector<int>> groups) {
    std::string bytes;
    for (const std::vector<int>& group : groups) {
        for (int b : group) bytes += static_cast<char>(b);
        // A group must hold at most eight codes: the sizes are unsigned, so a ninth would wrap the
        // subtraction to a huge count.
        bytes += std::string(8 - group.size(), '\xFE');
    }
    return bytes;
}

// Six groups of eight bytes with no code in them, the same as Definition with six empty groups.
const std::string Generic(48, '\xFE');
const std::string Epson = Definition({{27, 87, 1}, {27, 87, 0}, {27, 69}, {27, 70}, {27, 80, 18}, {15}});
const std::string Hp = Definition({{27, 40, 115, 53, 72}, {27, 40, 115, 49, 48, 72}, {27, 40, 115, 51, 66},
                                   {27, 40, 115, 48, 66}, {27, 38, 107, 48, 83}, {27, 38, 107, 50, 83}});
const std::string Proprinter = Definition({{27, 87, 1}, {27, 87, 0}, {27, 69}, {27, 70}, {18}, {15}});

// The screen position of a text, or (0, 0).
std::pair<int, int> Find(const std::string& text) {
    // Rows and columns count from 1, and the search runs from the top, so the first row that holds
    // the text wins.
    for (int y = 1; y <= 25; ++y) {
        size_t x = ScreenRow(y).find(text);
        if (x != std::string::npos) return {static_cast<int>(x) + 1, y};
    }
    // No screen cell has a coordinate 0, which lets a caller test y against 0 before using the
    // position.
    return {0, 0};
}

// ---- the lists ----

struct CodeCase {
    const char* Field;
    bool Valid;
    std::vector<int> Bytes;
};

TEST_F(PrinterSelectionsTest, AControlStringIsUpToEightCodesOtherThan254) {
    const CodeCase cases[] = {
        {"", true, {}},
        {"27 69", true, {27, 69}},
        {"  27\t69  ", true, {27, 69}},
        {"0 255", true, {0, 255}},
        {"1 2 3 4 5 6 7 8", true, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"1 2 3 4 5 6 7 8 9", false, {}},
        {"254", false, {}},
        {"256", false, {}},
        {"0027", false, {}},
        {"27,69", false, {}},
        {"ESC E", false, {}},
        {"-1", false, {}},
    };
    for (const CodeCase& c : cases) {
        // Left uninitialised on purpose of the check below: the encoder itself has to fill all
        // eight places, the unused ones included.
        uint8_t group[8];
        EXPECT_EQ(EncodePrinterCode(c.Field, group), c.Valid) << '"' << c.Field << '"';
        // A refused string promises nothing about the contents of group, so only the return value
        // is checked for it.
        if (!c.Valid) continue;
        std::vector<int> expected = c.Bytes;
        // 254 marks an unused place, so "27 69" must come out as 27, 69 and six times 254. A code
        // of 254 in the text could not be told from that filling, which is why it is refused.
        expected.resize(8, 254);
        EXPECT_EQ(std::vector<int>(group, group + 8), expected) << '"' << c.Field << '"';
    }
}

TEST_F(PrinterSelectionsTest, ModelLinesThatDoNotFollowTheFormAreNotPrinters) {
    PrinterModel model;
    EXPECT_TRUE(ParseModelLine("EPSON|Epson FX|27 87 1|27 87 0|27 69|27 70|27 80 18|15", model));
    EXPECT_EQ(model.Maker, "EPSON");
    EXPECT_EQ(model.Name, "Epson FX");
    // The definition is raw bytes without a terminator, so the length 48 has to be given.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(model.Definition), 48), Epson);
    const char* bad[] = {
        "; EPSON|note|||||",
        "",
        "EPSON|Epson FX|27|27|27|27|27",           // five codes
        "EPSON|Epson FX|27|27|27|27|27|27|27",     // seven
        "EPSON||27|27|27|27|27|27",                // no name
        "|Epson FX|27|27|27|27|27|27",             // no maker
        "EPSON CO|Epson FX||||||",                 // a blank in the key
        "EPSONLONG|Epson FX||||||",                // a key of nine characters
        "EPSON|Epson FX|27 254|||||",
    };
    for (const char* line : bad) EXPECT_FALSE(ParseModelLine(line, model)) << line;
    // The two control bytes, "Laser" and forty x make 47 characters. The blank made from the first
    // one is trimmed before the cut to 30, which leaves "Laser " (6) and 24 x; cutting first would
    // leave only 23.
    ASSERT_TRUE(ParseModelLine("HP|\x1B" "Laser\x07" + std::string(40, 'x') + "||||||", model));
    EXPECT_EQ(model.Name, "Laser " + std::string(24, 'x'));  // control bytes as blanks, trimmed, 30 kept
}

TEST_F(PrinterSelectionsTest, TheShippedListsHoldFourMakersAndTheirCodes) {
    ShippedLists();
    PrinterLists lists;
    ASSERT_TRUE(ReadPrinterLists(lists));
    ASSERT_EQ(lists.Makers.size(), 4u);
    EXPECT_EQ(lists.Makers[0].Name, "Generic Printer");
    EXPECT_EQ(lists.Makers[1].Name, "Epson");
    EXPECT_EQ(lists.Makers[2].Name, "Hewlett-Packard");
    EXPECT_EQ(lists.Makers[3].Name, "IBM");
    const std::string expected[] = {Generic, Epson, Hp, Proprinter};
    for (int i = 0; i < 4; ++i) {
        // The maker's key ties the two lists together. The size is asserted before models[0] is
        // read, and expected follows the order of the makers in PRT.VDF.
        std::vector<const PrinterModel*> models = MakerModels(lists, lists.Makers[i].Key);
        ASSERT_EQ(models.size(), 1u) << lists.Makers[i].Name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(models[0]->Definition), 48), expected[i])
            << lists.Makers[i].Name;
    }
}

TEST_F(PrinterSelectionsTest, OnlyMakersWithModelsAreOffered) {
    // Alpha, listed twice, has no model and drops out; the line without a separator is no maker.
    // Beta and Gamma stay in file order.
    WriteFile("PRT.VDF", Lines({"A|Alpha", "B|Beta", "A|Alpha again", "broken line", "C|Gamma"}));
    // The model with key Z has no maker and the last line has two codes instead of six, so two of
    // the four models remain.
    WriteFile("PRT.MDF", Lines({"B|Beta 1||||||", "Z|Nobody's||||||", "C|Gamma 1|1|2|3|4|5|6", "C|Gamma bad|1|2"}));
    PrinterLists lists;
    ASSERT_TRUE(ReadPrinterLists(lists));
    ASSERT_EQ(lists.Makers.size(), 2u);
    EXPECT_EQ(lists.Makers[0].Name, "Beta");
    EXPECT_EQ(lists.Makers[1].Name, "Gamma");
    EXPECT_EQ(lists.Models.size(), 2u);
}

struct ListFailureCase {
    const char* Name;
    const char* Makers;  // nullptr: no file
    const char* Models;
    const char* Message;
};

TEST_F(PrinterSelectionsTest, ListsThatCannotBeReadOrHoldNoPrinterAreSaidAndNothingIsWritten) {
    const ListFailureCase cases[] = {
        {"no maker list", nullptr, "A|One||||||\r\n", "Cannot read the printer list PRT.VDF"},
        {"no model list", "A|Alpha\r\n", nullptr, "Cannot read the printer list PRT.MDF"},
        {"no printer", "A|Alpha\r\n", "; nothing\r\nB|Other||||||\r\n", "The printer lists hold no printer"},
    };
    for (const ListFailureCase& c : cases) {
        // Each case needs its own directory: the second one wants PRT.MDF missing, and the first
        // has just written it.
        TempDir();
        WriteFile("PRT.FDF", Epson);
        if (c.Makers) WriteFile("PRT.VDF", c.Makers);
        if (c.Models) WriteFile("PRT.MDF", c.Models);
        // With no key queued the run stops while the message waits for one, so a non-empty Message
        // here means the report was still on the screen.
        HaltResult r = RunReport(PrinterSelections);
        ASSERT_FALSE(r.Message.empty()) << c.Name;
        EXPECT_TRUE(ScreenShows(c.Message)) << c.Name << "\n" << ScreenDump();
        // The stopped run never closed its windows; without this the second run would start on top
        // of them and CurrentWindow could not come back to 0.
        Forget();
        PressEnter();
        // The same case again, now with the Enter that answers the message, to see that the report
        // returns by itself and leaves PRT.FDF as it was.
        r = RunReport(PrinterSelections);
        ASSERT_TRUE(r.Message.empty()) << c.Name << ": " << r.Message;
        EXPECT_EQ(ReadFile("PRT.FDF"), Epson) << c.Name;
        EXPECT_EQ(CurrentWindow, 0) << c.Name;
    }
}

// ---- the screens ----

TEST_F(PrinterSelectionsTest, TheMakersMenuListsTheMakers) {
    ShippedLists();
    HaltResult r = RunReport(PrinterSelections);
    ASSERT_FALSE(r.Message.empty());
    EXPECT_TRUE(ScreenShows("PRINTER SELECTIONS")) << ScreenDump();
    for (const char* name : {"  Generic Printer", "  Epson", "  Hewlett-Packard", "  IBM"})
        EXPECT_TRUE(ScreenShows(name)) << name;
    EXPECT_TRUE(ScreenShows("Enter  Esc=Exit  F1=Help"));
}

TEST_F(PrinterSelectionsTest, ChoosingAPrinterWritesItsCodesIntoPrtFdf) {
    ShippedLists();
    // The makers' menu opens on the printer found in PRT.FDF, so this fixes where the bar starts
    // and what one ScanDown reaches.
    WriteFile("PRT.FDF", Generic);
    const PrinterCodeSet before = PrinterCodes;
    Key(ScanDown);
    PressEnter();  // Epson
    // Both keys are used up when the model menu appears, so the run stops there and its screen can
    // be read.
    HaltResult r = RunReport(PrinterSelections);
    ASSERT_FALSE(r.Message.empty());
    EXPECT_TRUE(ScreenShows("EPSON")) << ScreenDump();
    EXPECT_TRUE(ScreenShows("  Epson ESC/P (FX, LX, LQ)"));
    Forget();

    // A stopped run cannot be continued. The keys are queued again from the first menu, with one
    // more Enter to choose the model.
    Key(ScanDown);
    PressEnter();
    PressEnter();  // the model
    r = RunReport(PrinterSelections);
    ASSERT_FALSE(r.Message.empty());
    EXPECT_TRUE(ScreenShows("Printer saved, in use from next start")) << ScreenDump();
    // The run is still waiting at the message, so the file is written before the user answers it.
    EXPECT_EQ(ReadFile("PRT.FDF"), Epson);
    Forget();

    // Back to the generic printer before the third run. With the Epson codes still in the file the
    // bar would start on Epson, and two steps down would end on IBM instead of Hewlett-Packard.
    WriteFile("PRT.FDF", Generic);
    Key(ScanDown);
    Key(ScanDown);
    PressEnter();
    PressEnter();
    PressEnter();  // the message's key
    r = RunReport(PrinterSelections);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(ReadFile("PRT.FDF"), Hp);
    EXPECT_FALSE(FileThere("PRT.XXX"));
    EXPECT_EQ(CurrentWindow, 0);
    // Only the file changes; the codes in memory stay those of SetUp.
    EXPECT_EQ(PrinterCodes.BoldOn, before.BoldOn);  // in use from the next start
}

TEST_F(PrinterSelectionsTest, EscLeavesTheModelsForTheMakersAndTheMakersWithoutAChange) {
    ShippedLists();
    WriteFile("PRT.FDF", Proprinter);
    // The bar starts on IBM, the last maker, because PRT.FDF holds its codes.
    Key(ScanUp);
    PressEnter();  // Hewlett-Packard, above IBM
    PressEsc();    // back to the makers
    Key(ScanUp);
    PressEnter();  // Epson
    PressEsc();
    PressEsc();    // the makers' menu
    HaltResult r = RunReport(PrinterSelections);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(ReadFile("PRT.FDF"), Proprinter);
    // No key left over shows that each Esc closed one level: two returned from the models to the
    // makers, and the third left the report.
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(PrinterSelectionsTest, TheMenusOpenOnThePrinterInUse) {
    ShippedLists();
    WriteFile("PRT.FDF", Hp);
    HaltResult r = RunReport(PrinterSelections);
    ASSERT_FALSE(r.Message.empty());
    auto [x, y] = Find("Hewlett-Packard");
    ASSERT_NE(y, 0) << ScreenDump();
    // The attribute is read one cell inside the name. Hewlett-Packard must carry the bar and, on
    // the next line, Epson the plain menu colour, so a menu opening on another maker fails.
    EXPECT_EQ(AttrAt(x + 1, y), MenuBarAttr());
    EXPECT_EQ(AttrAt(Find("Epson").first + 1, Find("Epson").second), MenuAttr());
}

TEST_F(PrinterSelectionsTest, APrtFdfThatCannotBeWrittenIsSaidAndKept) {
    ShippedLists();
    WriteFile("PRT.FDF", Generic);
    // A directory of this name keeps a file PRT.XXX from being created. That stops the save before
    // PRT.FDF is touched, so the old codes survive.
    std::filesystem::create_directory("PRT.XXX");
    Key(ScanDown);
    PressEnter();
    PressEnter();
    HaltResult r = RunReport(PrinterSelections);
    ASSERT_FALSE(r.Message.empty());
    EXPECT_TRUE(ScreenShows("Error writing PRT.FDF")) << ScreenDump();
    EXPECT_EQ(ReadFile("PRT.FDF"), Generic);
}

TEST_F(PrinterSelectionsTest, F1ShowsThePrinterSelectionsHelp) {
    ShippedLists();
    // The title stands on page 17 alone and the pages before it say something else, so help opened
    // at a wrong page does not pass.
    WriteHelpFile(17, "PRINTER SELECTIONS HELP");
    KeyF(1);
    HaltResult r = RunReport(PrinterSelections);
    ASSERT_FALSE(r.Message.empty());
    EXPECT_TRUE(ScreenShows("PRINTER SELECTIONS HELP")) << ScreenDump();
    EXPECT_EQ(HelpPageNo, 17);
}

}  // namespace
