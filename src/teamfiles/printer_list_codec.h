// The printer lists of the distribution, text files of one entry a line,
// notes on lines that begin with ";":
//   PRT.VDF, the makers:  KEY|Name shown
//   PRT.MDF, the models:  KEY|Name shown|TitleOn|TitleOff|BoldOn|BoldOff|NormalPrint|SmallPrint
// KEY (up to 8 characters) ties a model to its maker; a name is shown with at
// most 30 characters. A control string is up to 8 character codes written as
// decimal numbers 0..255 separated by blanks (254 cannot be one: it marks an
// empty position in PRT.FDF); an empty field is an empty string. A line that
// does not follow this form is passed over, and so is a model whose maker is
// not listed. A menu shows at most 36 entries.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "teamfiles/printer_codec.h"

inline const char* const MakerListName = "PRT.VDF";
inline const char* const ModelListName = "PRT.MDF";
constexpr int PrinterNameLength = 30;
constexpr int PrinterKeyLength = 8;
constexpr int PrinterListMax = 36;

struct PrinterMaker {
    std::string Key;
    std::string Name;
};

struct PrinterModel {
    std::string Maker;   // the key of its maker
    std::string Name;
    uint8_t Definition[PrinterFileSize];  // the 48 bytes of PRT.FDF
};

struct PrinterLists {
    std::vector<PrinterMaker> Makers;   // those with at least one model
    std::vector<PrinterModel> Models;
};

// One control string of a model line as its 8 bytes of PRT.FDF (unused
// positions 254); false when it is not up to 8 numbers 0..255 other than 254.
bool EncodePrinterCode(const std::string& field, uint8_t* group);
// A line of PRT.VDF or PRT.MDF; false for a note, an empty or a malformed line.
bool ParseMakerLine(const std::string& line, PrinterMaker& maker);
bool ParseModelLine(const std::string& line, PrinterModel& model);
// The makers (each key once, at most 36, only those with a model) and their
// models from the lines of both lists; false when they hold no printer.
bool DecodePrinterLists(const std::vector<std::string>& makerLines, const std::vector<std::string>& modelLines,
                        PrinterLists& lists);
// The models of a maker, in the order of PRT.MDF.
std::vector<const PrinterModel*> MakerModels(const PrinterLists& lists, const std::string& key);
