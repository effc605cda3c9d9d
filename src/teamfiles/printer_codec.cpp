// The printer definition file PRT.FDF.
#include "teamfiles/printer_codec.h"

#include <cstring>

namespace {

// An empty position is skipped, not taken as the end: 27, 254, 69 and five more 254s give the two
// characters 27 and 69.
std::string DecodeGroup(const uint8_t* group) {
    std::string code;
    for (int i = 0; i < PrinterCodeLength; ++i)
        if (group[i] != PrinterCodeEmpty) code += static_cast<char>(group[i]);
    return code;
}

}  // namespace

// The groups start at bytes 0, 8, 16, 24, 32 and 40. Their order must stay the one
// EncodePrinterFile writes.
PrinterCodeSet DecodePrinterCodes(const uint8_t (&bytes)[PrinterFileSize]) {
    PrinterCodeSet codes;
    codes.TitleOn = DecodeGroup(bytes + 0 * PrinterCodeLength);
    codes.TitleOff = DecodeGroup(bytes + 1 * PrinterCodeLength);
    codes.BoldOn = DecodeGroup(bytes + 2 * PrinterCodeLength);
    codes.BoldOff = DecodeGroup(bytes + 3 * PrinterCodeLength);
    codes.NormalPrint = DecodeGroup(bytes + 4 * PrinterCodeLength);
    codes.SmallPrint = DecodeGroup(bytes + 5 * PrinterCodeLength);
    return codes;
}

// Codes are cleared first, so a short file leaves six empty strings. OverLimit still comes with
// codes filled in.
FileProblem DecodePrinterFile(const std::string& bytes, PrinterCodeSet& codes) {
    codes = PrinterCodeSet{};
    if (bytes.size() < static_cast<size_t>(PrinterFileSize)) return FileProblem::PartialRecord;
    uint8_t definition[PrinterFileSize];
    std::memcpy(definition, bytes.data(), sizeof definition);
    codes = DecodePrinterCodes(definition);
    return bytes.size() > sizeof definition ? FileProblem::OverLimit : FileProblem::None;
}

std::string EncodePrinterFile(const PrinterCodeSet& codes) {
    std::string bytes;
    for (const std::string* code : {&codes.TitleOn, &codes.TitleOff, &codes.BoldOn, &codes.BoldOff,
                                    &codes.NormalPrint, &codes.SmallPrint}) {
        std::string group = code->substr(0, PrinterCodeLength);
        // Pads the group to its full width, so the next one starts at the right byte: a code of 3
        // characters gets five 254s.
        group.resize(PrinterCodeLength, static_cast<char>(PrinterCodeEmpty));
        bytes += group;
    }
    return bytes;
}
