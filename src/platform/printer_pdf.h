// The printer port's PDF destinations: GRAPPLEX_LPT1=pdf:DIR makes each print
// job a new PDF file DIR/<report>-<date>-<time>.pdf; pdf:|PROGRAM args...
// pipes each job's PDF to a program (pdf:|lp prints it on any CUPS printer).
// The job's bytes are collected as the report prints and handed, when the
// job ends, to the PDF maker that the program installs (the renderer lives
// in a library of its own).
#pragma once
#include <string>

#include "platform/clock.h"

// The printer's six control strings (empty: the printer has none).
struct PdfPrinterCodes {
    std::string TitleOn, TitleOff, BoldOn, BoldOff, NormalPrint, SmallPrint;
};

struct PrintJobPdfMaker {
    // whether jobs can be made now (the fonts are there)
    bool (*Ready)() = nullptr;
    // a job's printer bytes as a PDF titled title (empty: after the job's
    // first printed line), and a short name of the report for its file
    // ("season-summary"); false when it cannot be made
    bool (*Make)(const std::string& job, const std::string& title, std::string& pdf, std::string& name) = nullptr;
};

void SetPrintJobPdfMaker(const PrintJobPdfMaker& maker);
bool PrintJobPdfReady();
bool MakePrintJobPdf(const std::string& job, const std::string& title, std::string& pdf, std::string& name);

// "pdf:DIR" or "pdf:|PROGRAM args".
bool IsPdfDestination(const std::string& target);

// The file of a job in dir: dir/<name>-YYYY-MM-DD-HHMMSS.pdf, with "-2",
// "-3", ... before ".pdf" while that name is taken.
std::string PdfJobFileName(const std::string& dir, const std::string& name, const DosDateTime& when);
// Whether dir is (or can be made) a directory to write jobs into (a leading
// "~/" is the home directory, here and in SavePdfJob).
bool PdfDirectoryReady(const std::string& dir);
// Make the job's PDF and write it as a new file in dir. When no PDF can be
// made (a report too long for one) the job's bytes are kept beside, as
// <name>-<date>-<time>.prn, so that nothing printed is lost, and the job
// counts as not printed. False when no PDF was written. The file is named
// after title (the report's), or after the job's first printed line.
bool SavePdfJob(const std::string& dir, const std::string& job, const std::string& title = "");
