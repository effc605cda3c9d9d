// DAROVOV's printing to a pdf: destination. The PDF renderer, with cairo and
// the fonts, is the module GXPDF.OVR, loaded when the first job to a pdf:
// destination asks for it, so that the program starts without them. It
// ships beside DAROVOV.EXE (start.sh puts it there, as GXDATA.EXE: it is not
// on INSTALL's list of files).
#pragma once
#include "platform/printer_pdf.h"

inline const char* const PdfModuleName = "GXPDF.OVR";

// The print jobs to pdf: made through the module, laid out with the codes
// codes() gives at each job. A module that cannot be loaded is said in a box
// when a job asks for it, and the job is not printed (the printer error box
// follows, as for any printer that cannot print).
void UsePdfModuleForPrintJobs(PdfPrinterCodes (*codes)());
