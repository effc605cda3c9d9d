// Configuration > Printer Selections: choose the printer on LPT1 from the
// printer lists, which writes its six control strings into PRT.FDF.
//
// The printer lists PRT.VDF and PRT.MDF (their form: teamfiles/printer_list_codec.h)
// give the makers and their models.
//
// PRT.FDF is read at start-up, so the printer chosen is used from the next
// start of the program.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "reports/printer_codes.h"
#include "teamfiles/printer_list_codec.h"

// Read both lists; false, after a message, when one cannot be read or they
// hold no printer.
bool ReadPrinterLists(PrinterLists& lists);
// Write the 48 bytes as PRT.FDF through a temporary file that replaces the
// old one only when it was written completely. Returns 0 or a DOS code.
int SavePrinterDefinition(const uint8_t (&bytes)[PrinterFileSize]);

// The menu operation: the makers' menu "PRINTER SELECTIONS", then the models
// of the maker chosen; Enter on a model saves it, Esc goes back. Both menus
// open on the printer PRT.FDF holds now.
void PrinterSelections();
