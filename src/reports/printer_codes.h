// The printer control strings of the printer definition file PRT.FDF.
//
// PRT.FDF is exactly 48 bytes: six groups of 8, one per control string, in
// the order TitleOn, TitleOff, BoldOn, BoldOff, NormalPrint, SmallPrint. Each
// byte is one character of its string; the value 254 marks an empty position
// and is skipped wherever it stands, so eight 254 bytes make an empty string.
#pragma once
#include <cstdint>
#include <string>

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

extern PrinterCodeSet PrinterCodes;

// Start-up: read PRT.FDF into PrinterCodes. A missing, unreadable or short
// file is reported ("PRT.FDF corrupted, setting to generic printer..."),
// written anew for the generic printer and all six codes are empty.
void LoadPrinterCodes();

// The six codes of a 48-byte printer definition.
PrinterCodeSet DecodePrinterCodes(const uint8_t (&bytes)[PrinterFileSize]);

// Write the generic printer's definition (48 bytes of 254) as PRT.FDF,
// replacing the old file in one step. Returns a DOS result code.
int WriteGenericPrinterFile();
