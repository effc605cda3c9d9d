// GXPDF.OVR, the module of the printer port's PDF destinations: the PDF
// renderer with cairo and FreeType, which DAROVOV loads only when a report
// is first printed to a pdf: destination. Everything else it calls is
// DAROVOV's own, found in the program when the module is loaded.
#include "platform/pdf_renderer.h"

// Print jobs to pdf: made by this module from now on, laid out with the
// codes codes() gives at each job.
extern "C" void GxPdfModuleStart(PdfPrinterCodes (*codes)()) { UsePdfForPrintJobs(codes); }
