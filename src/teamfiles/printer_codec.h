// The printer definition file PRT.FDF: the printer's six control strings.
//
// PRT.FDF is exactly 48 bytes: six groups of 8, one per control string, in
// the order TitleOn, TitleOff, BoldOn, BoldOff, NormalPrint, SmallPrint. Each
// byte is one character of its string; the value 254 marks an empty position
// and is skipped wherever it stands, so eight 254 bytes make an empty string.
#pragma once
#include <cstdint>
#include <string>

#include "teamfiles/team_file.h"

constexpr int PrinterCodeCount = 6;
constexpr int PrinterCodeLength = 8;
constexpr int PrinterFileSize = PrinterCodeCount * PrinterCodeLength;  // 48
constexpr uint8_t PrinterCodeEmpty = 254;
inline const char* const PrinterFileName = "PRT.FDF";

// Six counted strings of at most 8 characters.
struct PrinterCodeSet {
    std::string TitleOn;      // before a report title
    std::string TitleOff;     // after a report title
    std::string BoldOn;       // before labels and column headings
    std::string BoldOff;      // after labels and column headings
    std::string NormalPrint;  // report headings, after the footer, before the abort trailer
    std::string SmallPrint;   // before the footer; not empty: the footer is centred for 132 columns
};

// The six codes of a 48-byte printer definition.
PrinterCodeSet DecodePrinterCodes(const uint8_t (&bytes)[PrinterFileSize]);
// The codes of a file's bytes: PartialRecord when it is shorter than 48
// bytes (no codes), OverLimit when longer (the first 48 count).
FileProblem DecodePrinterFile(const std::string& bytes, PrinterCodeSet& codes);
// The 48 bytes of a set of codes (each cut to 8 characters, the rest 254).
std::string EncodePrinterFile(const PrinterCodeSet& codes);
