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

// Lets the user pick a printer by maker and then by model, and writes the model's 48 bytes as
// PRT.FDF. ReadPrinterLists parses the two text files into PrinterLists, PrinterSelections runs
// the makers' menu over them, and ChooseModel runs the models' menu on top of it and saves. The
// definition on disk is read once and compared byte for byte with the models to place both menu
// bars. The models' menu works with pointers into the lists, which therefore must stay unchanged
// while it is open.
constexpr int PrinterSelectionsHelpPage = 17;
const char* const MenuFooterText = "Enter  Esc=Exit  F1=Help";
const char* const PrinterTempName = "PRT.XXX";

// The fields of a line between "|" marks.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t bar = line.find('|', start);
        // Empty fields are kept, also at the end of the line: "A||" gives "A" and two empty
        // fields. The parsers count on this, because an empty control string still needs its
        // place.
        fields.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

bool IsNote(const std::string& line) {
    std::string text = TrimText(line);
    return text.empty() || text[0] == ';';
}

// A key: 1 to 8 characters, none of them a control byte or a blank.
bool ValidKey(const std::string& key) {
    if (key.empty() || key.size() > static_cast<size_t>(PrinterKeyLength)) return false;
    // The cast keeps characters above 127 valid; where char is signed they would be negative and
    // count as control bytes.
    return std::none_of(key.begin(), key.end(), [](char c) { return static_cast<uint8_t>(c) <= ' '; });
}

// A name as a menu shows it: control bytes as blanks, at most 30 characters.
std::string ShownName(const std::string& text) {
    std::string name = TrimText(PrintableText(text));
    if (name.size() > static_cast<size_t>(PrinterNameLength)) name.resize(PrinterNameLength);
    return name;
}

// The PRT.FDF on disk, or 48 bytes of 254 when it cannot be read.
void CurrentDefinition(uint8_t (&bytes)[PrinterFileSize]) {
    std::fill(std::begin(bytes), std::end(bytes), PrinterCodeEmpty);
    DosFile file;
    if (DosReset(file, PrinterFileName, 1, false) != 0) return;
    uint8_t read[PrinterFileSize];
    size_t done = 0;
    // The bytes go into a buffer of their own first, so a short or failed read leaves the result
    // at 254 throughout, never half filled.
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
    // One menu item is added for each pointer, in the same order, so item n of the menu is
    // models[n - 1].
    std::vector<const PrinterModel*> models = MakerModels(lists, maker.Key);
    MenuDef menu{0, 0, 0, 0, UpperCase(maker.Name), MenuFooterText, {}};
    int selected = 1;
    for (const PrinterModel* m : models) {
        menu.Items.push_back(m->Name);
        // After the push, the item count is the number of this item, counted from 1. When several
        // models share the same 48 bytes the last one wins: matches at 2 and 5 open the menu on 5.
        if (SameDefinition(*m, current)) selected = static_cast<int>(menu.Items.size());
    }
    OpenListMenu(menu, selected);
    int choice = SelectWithHelp();
    bool chosen = choice >= 1 && choice <= static_cast<int>(models.size());
    // The result stays true when the save fails: the user has seen the error message by then, and
    // both menus close.
    if (chosen) SaveChosenPrinter(*models[static_cast<size_t>(choice - 1)]);
    CloseWindow();
    return chosen;
}

}  // namespace

bool EncodePrinterCode(const std::string& field, uint8_t* group) {
    // Filling first leaves the unused positions at 254: "27 69" becomes 27, 69 and six 254s, and
    // an empty field eight 254s. After a false return the group may be partly written, so the
    // caller must drop it.
    std::fill(group, group + PrinterCodeLength, PrinterCodeEmpty);
    int count = 0;
    size_t p = 0;
    while (p < field.size()) {
        if (field[p] == ' ' || field[p] == '\t') {
            ++p;
            continue;
        }
        int value = 0, digits = 0;
        while (p < field.size() && field[p] >= '0' && field[p] <= '9') {
            value = value * 10 + (field[p] - '0');
            // Stopping at the fourth digit keeps value far below the int limit however long the
            // run of digits is. Leading zeros count too: "027" is 27, "0027" is refused.
            if (++digits > 3) return false;
            ++p;
        }
        // No digits means some other character stands here, such as a minus sign. The count test
        // refuses a ninth number before it could be stored past the end of the group.
        if (digits == 0 || value > 255 || value == PrinterCodeEmpty || count == PrinterCodeLength) return false;
        // A number must end at a blank, a tab or the end of the field, so "27,69" is refused at
        // the comma.
        if (p < field.size() && field[p] != ' ' && field[p] != '\t') return false;
        group[count++] = static_cast<uint8_t>(value);
    }
    return true;
}

bool ParseMakerLine(const std::string& line, PrinterMaker& maker) {
    if (IsNote(line)) return false;
    std::vector<std::string> fields = SplitFields(line);
    if (fields.size() != 2) return false;
    maker.Key = TrimText(fields[0]);
    maker.Name = ShownName(fields[1]);
    return ValidKey(maker.Key) && !maker.Name.empty();
}

bool ParseModelLine(const std::string& line, PrinterModel& model) {
    if (IsNote(line)) return false;
    std::vector<std::string> fields = SplitFields(line);
    // Eight fields mean exactly seven bars, even when the last control strings are empty.
    if (fields.size() != 2 + PrinterCodeCount) return false;
    model.Maker = TrimText(fields[0]);
    model.Name = ShownName(fields[1]);
    if (!ValidKey(model.Maker) || model.Name.empty()) return false;
    for (int i = 0; i < PrinterCodeCount; ++i)
        if (!EncodePrinterCode(fields[2 + i], model.Definition + i * PrinterCodeLength)) return false;
    return true;
}

std::vector<const PrinterModel*> MakerModels(const PrinterLists& lists, const std::string& key) {
    std::vector<const PrinterModel*> models;
    // The pointers refer to elements of lists.Models, so they hold only until that vector is
    // changed or destroyed. ReadPrinterLists calls this only after its last model is added.
    for (const PrinterModel& m : lists.Models)
        if (m.Maker == key && models.size() < static_cast<size_t>(PrinterListMax)) models.push_back(&m);
    return models;
}

bool ReadPrinterLists(PrinterLists& lists) {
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
    std::vector<PrinterMaker> makers;
    for (const std::string& line : makerLines) {
        PrinterMaker maker;
        // The first maker line with a key wins; later lines with the same key are dropped, so a
        // key never stands for two menu items.
        if (ParseMakerLine(line, maker) &&
            std::none_of(makers.begin(), makers.end(), [&](const PrinterMaker& m) { return m.Key == maker.Key; }))
            makers.push_back(maker);
    }
    for (const std::string& line : modelLines) {
        PrinterModel model;
        if (ParseModelLine(line, model) &&
            std::any_of(makers.begin(), makers.end(), [&](const PrinterMaker& m) { return m.Key == model.Maker; }))
            lists.Models.push_back(model);
    }
    // The limit of 36 is applied after makers without a model are left out, so these do not use up
    // places in the menu. Models of a maker past the limit stay in lists.Models but cannot be
    // reached.
    for (const PrinterMaker& maker : makers)
        if (lists.Makers.size() < static_cast<size_t>(PrinterListMax) && !MakerModels(lists, maker.Key).empty())
            lists.Makers.push_back(maker);
    if (lists.Makers.empty()) {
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
        // MakerModels applies the same limit here as in the models' menu, so a maker is marked
        // only for a model its menu can show. If models of several makers match, the last maker
        // wins.
        for (const PrinterModel* m : MakerModels(lists, maker.Key))
            if (SameDefinition(*m, current)) selected = static_cast<int>(menu.Items.size());
    }
    OpenListMenu(menu, selected);
    for (;;) {
        int choice = SelectWithHelp();
        if (choice < 1 || choice > static_cast<int>(lists.Makers.size())) break;
        // Esc in the models' menu returns false and the makers' menu takes the next choice. A
        // chosen model ends the loop, so current is not used again after PRT.FDF has been
        // rewritten.
        if (ChooseModel(lists, lists.Makers[static_cast<size_t>(choice - 1)], current)) break;
    }
    CloseWindow();
}
