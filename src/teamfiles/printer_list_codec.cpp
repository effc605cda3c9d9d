// The printer lists PRT.VDF and PRT.MDF.
#include "teamfiles/printer_list_codec.h"

#include <algorithm>

#include "teamfiles/counted_string.h"

namespace {

// The fields of a line between "|" marks.
std::vector<std::string> SplitFields(const std::string& line) {
    // Empty fields are kept, so each field holds its place: "a||b" gives "a", "" and "b". A line
    // with n bars gives n + 1 fields.
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t bar = line.find('|', start);
        fields.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

// A blank line is a note too, and a semicolon counts after leading blanks.
bool IsNote(const std::string& line) {
    std::string text = TrimmedField(line);
    return text.empty() || text[0] == ';';
}

// A key: 1 to 8 characters, none of them a control byte or a blank.
bool ValidKey(const std::string& key) {
    if (key.empty() || key.size() > static_cast<size_t>(PrinterKeyLength)) return false;
    // The cast matters where char is signed: bytes from 128 up would be negative there and be
    // refused as control bytes.
    return std::none_of(key.begin(), key.end(), [](char c) { return static_cast<uint8_t>(c) <= ' '; });
}

// A name as a menu shows it: control bytes as blanks, at most 30 characters.
std::string ShownName(const std::string& text) {
    // Control bytes turn into blanks before the trim, so one at either end goes away with it. The
    // cut to length comes last, so outer blanks do not use up the 30 characters.
    std::string shown = text;
    for (char& c : shown)
        if (static_cast<uint8_t>(c) < 32) c = ' ';
    std::string name = TrimmedField(shown);
    if (name.size() > static_cast<size_t>(PrinterNameLength)) name.resize(PrinterNameLength);
    return name;
}

}  // namespace

// Reads decimal numbers parted by blanks or tabs: "27 69" gives 27, 69 and six 254s, and an empty
// field gives eight 254s. On false the group may hold the numbers read so far.
bool EncodePrinterCode(const std::string& field, uint8_t* group) {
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
            // The limit on digits also keeps value from overflowing. Leading zeros count, so "027"
            // is taken and "0027" is not.
            if (++digits > 3) return false;
            ++p;
        }
        // No digits means some other character stood here. The number 254 is refused because it
        // would read back as an empty position, and a ninth number has no room.
        if (digits == 0 || value > 255 || value == PrinterCodeEmpty || count == PrinterCodeLength) return false;
        // A number must end at a blank, a tab or the end of the field, so "27,69" is refused.
        if (p < field.size() && field[p] != ' ' && field[p] != '\t') return false;
        group[count++] = static_cast<uint8_t>(value);
    }
    return true;
}

// False covers notes as well as malformed lines, and maker may already be changed by then.
bool ParseMakerLine(const std::string& line, PrinterMaker& maker) {
    if (IsNote(line)) return false;
    std::vector<std::string> fields = SplitFields(line);
    if (fields.size() != 2) return false;
    maker.Key = TrimmedField(fields[0]);
    maker.Name = ShownName(fields[1]);
    return ValidKey(maker.Key) && !maker.Name.empty();
}

bool ParseModelLine(const std::string& line, PrinterModel& model) {
    if (IsNote(line)) return false;
    std::vector<std::string> fields = SplitFields(line);
    // A maker key, a name and six codes: 8 fields, so 7 bars. A printer without some code still
    // needs its empty field.
    if (fields.size() != 2 + PrinterCodeCount) return false;
    model.Maker = TrimmedField(fields[0]);
    model.Name = ShownName(fields[1]);
    if (!ValidKey(model.Maker) || model.Name.empty()) return false;
    // Code i goes to byte i * 8, the layout of PRT.FDF.
    for (int i = 0; i < PrinterCodeCount; ++i)
        if (!EncodePrinterCode(fields[2 + i], model.Definition + i * PrinterCodeLength)) return false;
    return true;
}

// Lines that do not parse are skipped. The makers come first because a model is kept only when its
// maker is known; of makers with the same key the first stays.
bool DecodePrinterLists(const std::vector<std::string>& makerLines, const std::vector<std::string>& modelLines,
                        PrinterLists& lists) {
    lists = PrinterLists{};
    std::vector<PrinterMaker> makers;
    for (const std::string& line : makerLines) {
        PrinterMaker maker;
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
    // Makers without a model are left out and take no place in the count towards PrinterListMax.
    // This needs the models to be complete already.
    for (const PrinterMaker& maker : makers)
        if (lists.Makers.size() < static_cast<size_t>(PrinterListMax) && !MakerModels(lists, maker.Key).empty())
            lists.Makers.push_back(maker);
    return !lists.Makers.empty();
}

// The pointers go into lists.Models, so they hold only while lists lives and its models are not
// changed. Models keep the order of their lines, and those past PrinterListMax are left out.
std::vector<const PrinterModel*> MakerModels(const PrinterLists& lists, const std::string& key) {
    std::vector<const PrinterModel*> models;
    for (const PrinterModel& m : lists.Models)
        if (m.Maker == key && models.size() < static_cast<size_t>(PrinterListMax)) models.push_back(&m);
    return models;
}
