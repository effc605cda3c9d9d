// The printer control strings of the printer definition file PRT.FDF.
//
// PRT.FDF is exactly 48 bytes: six groups of 8, one per control string, in
// the order TitleOn, TitleOff, BoldOn, BoldOff, NormalPrint, SmallPrint. Each
// byte is one character of its string; the value 254 marks an empty position
// and is skipped wherever it stands, so eight 254 bytes make an empty string.
#pragma once
#include <cstdint>
#include <string>

#include "teamfiles/printer_codec.h"

extern PrinterCodeSet PrinterCodes;

// Start-up: read PRT.FDF into PrinterCodes. A missing, unreadable or short
// file is reported ("PRT.FDF corrupted, setting to generic printer..."),
// written anew for the generic printer and all six codes are empty.
void LoadPrinterCodes();

// Write the generic printer's definition (48 bytes of 254) as PRT.FDF,
// replacing the old file in one step. Returns a DOS result code.
int WriteGenericPrinterFile();
