// Configuration > Printer Selections.
#include "reports/printer_selections.h"

#include <algorithm>
#include <cstring>

#include "database/data_files.h"
#include "forms/help_file.h"
#include "platform/dos_files.h"
#include "reports/output.h"
#include "screen/formatting.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

// Offers the makers and then the models of the printer lists as two cascading menus and writes the
// definition of the model chosen to disk. PrinterSelections loads the lists and the definition now
// on disk once, then loops over the makers' menu; ChooseModel opens the second menu above it and
// tells whether the loop may end. Both menus find their starting bar by comparing the models'
// bytes with the definition read. Nothing here changes the control strings already in memory.
constexpr int PrinterSelectionsHelpPage = 17;
const char* const MenuFooterText = "Enter  Esc=Exit  F1=Help";
const char* const PrinterTempName = "PRT.XXX";

// The PRT.FDF on disk, or 48 bytes of 254 when it cannot be read.
void CurrentDefinition(uint8_t (&bytes)[PrinterFileSize]) {
    // Filled before the file is opened, so each early way out leaves a complete definition. The
    // file is read into a second buffer and copied over only at full length; a short file
    // therefore cannot mix its bytes with the 254s.
    std::fill(std::begin(bytes), std::end(bytes), PrinterCodeEmpty);
    DosFile file;
    if (DosReset(file, PrinterFileName, 1, false) != 0) return;
    uint8_t read[PrinterFileSize];
    size_t done = 0;
    if (DosBlockRead(file, read, sizeof read, &done) == 0 && done == sizeof read)
        std::memcpy(bytes, read, sizeof bytes);
    DosClose(file);
}

bool SameDefinition(const PrinterModel& model, const uint8_t (&bytes)[PrinterFileSize]) {
    return std::memcmp(model.Definition, bytes, PrinterFileSize) == 0;
}

// Open a menu of names cascading from the current window, its bar on item
// `selected`.
void OpenListMenu(MenuDef& menu, int selected) {
    PlaceSubMenu(menu);
    SetMenu(menu, MenuAttr(), FrameDoubleSingle);
    ShowMenuChoice(std::max(selected, 1));
}

// Select in the current menu until an item or Esc; F1 shows the help.
int SelectWithHelp() {
    for (;;) {
        int choice = MenuSelect();
        if (choice != MenuHelpChoice) return choice;
        ShowHelpPage(PrinterSelectionsHelpPage);
    }
}

void SaveChosenPrinter(const PrinterModel& model) {
    if (SavePrinterDefinition(model.Definition) == 0)
        PressAnyKey("Printer saved, in use from next start");
    else
        PressAnyKey("Error writing PRT.FDF");
}

// The models of one maker; true when one was chosen and saved.
bool ChooseModel(const PrinterLists& lists, const PrinterMaker& maker,
                 const uint8_t (&current)[PrinterFileSize]) {
    // Menu items and models run in the same order, which is what lets a menu choice serve as an
    // index below.
    std::vector<const PrinterModel*> models = MakerModels(lists, maker.Key);
    MenuDef menu{0, 0, 0, 0, UpperCase(maker.Name), MenuFooterText, {}};
    int selected = 1;
    for (const PrinterModel* m : models) {
        menu.Items.push_back(m->Name);
        // The size just after push_back is the 1-based number of this item. When several models
        // hold the same bytes, the last of them gets the bar.
        if (SameDefinition(*m, current)) selected = static_cast<int>(menu.Items.size());
    }
    OpenListMenu(menu, selected);
    int choice = SelectWithHelp();
    // Choices count from 1 and the vector from 0: with three models, choice 3 takes models[2], and
    // a result outside 1..3 saves nothing.
    bool chosen = choice >= 1 && choice <= static_cast<int>(models.size());
    if (chosen) SaveChosenPrinter(*models[static_cast<size_t>(choice - 1)]);
    CloseWindow();
    // True even when the save failed and its error was shown, so the makers' menu closes in that
    // case too.
    return chosen;
}

}  // namespace

bool ReadPrinterLists(PrinterLists& lists) {
    // Emptied first, so a list file that cannot be read leaves nothing of an earlier call in the
    // caller's lists.
    lists = PrinterLists{};
    std::vector<std::string> makerLines, modelLines;
    if (!ReadReportLines(MakerListName, makerLines)) {
        PressAnyKey(std::string("Cannot read the printer list ") + MakerListName);
        return false;
    }
    if (!ReadReportLines(ModelListName, modelLines)) {
        PressAnyKey(std::string("Cannot read the printer list ") + ModelListName);
        return false;
    }
    if (!DecodePrinterLists(makerLines, modelLines, lists)) {
        PressAnyKey("The printer lists hold no printer");
        return false;
    }
    return true;
}

int SavePrinterDefinition(const uint8_t (&bytes)[PrinterFileSize]) {
    return SafeReplaceFile(PrinterFileName, PrinterTempName, bytes, PrinterFileSize);
}

void PrinterSelections() {
    PrinterLists lists;
    if (!ReadPrinterLists(lists)) return;
    uint8_t current[PrinterFileSize];
    CurrentDefinition(current);
    MenuDef menu{0, 0, 0, 0, "PRINTER SELECTIONS", MenuFooterText, {}};
    int selected = 1;
    for (const PrinterMaker& maker : lists.Makers) {
        menu.Items.push_back(maker.Name);
        for (const PrinterModel* m : MakerModels(lists, maker.Key))
            if (SameDefinition(*m, current)) selected = static_cast<int>(menu.Items.size());
    }
    OpenListMenu(menu, selected);
    // Leaving the models' menu without a choice comes back to the makers' menu, which is still
    // open. As a choice ends the loop, the definition read above needs no second reading.
    for (;;) {
        int choice = SelectWithHelp();
        if (choice < 1 || choice > static_cast<int>(lists.Makers.size())) break;
        if (ChooseModel(lists, lists.Makers[static_cast<size_t>(choice - 1)], current)) break;
    }
    CloseWindow();
}
