// DAROVOV's printing to a pdf: destination through the module GXPDF.OVR.
#include "shell/pdf_printing.h"

#include "platform/module_loader.h"
#include "screen/prompts.h"

namespace {

PdfPrinterCodes (*JobCodes)() = nullptr;
bool Started = false;

// The module loaded and started: it puts its own maker in place of this
// one. False, after a box that says so, when it cannot be loaded.
bool StartPdfModule() {
    if (Started) return true;
    void* start = OwnModuleOperation(ProgramDirectory() + PdfModuleName, "GxPdfModuleStart");
    if (!start) {
        PressAnyKey(std::string("Cannot load ") + PdfModuleName + " for PDF printing");
        return false;
    }
    reinterpret_cast<void (*)(PdfPrinterCodes (*)())>(start)(JobCodes);
    Started = true;
    return true;
}

bool Ready() { return StartPdfModule() && PrintJobPdfReady(); }

bool Make(const std::string& job, const std::string& title, std::string& pdf, std::string& name) {
    return StartPdfModule() && MakePrintJobPdf(job, title, pdf, name);
}

}  // namespace

void UsePdfModuleForPrintJobs(PdfPrinterCodes (*codes)()) {
    JobCodes = codes;
    SetPrintJobPdfMaker(PrintJobPdfMaker{&Ready, &Make});
}
