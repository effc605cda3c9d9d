// The printer port's PDF destinations.
#include "platform/printer_pdf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/dos_files.h"
#include "platform/file_calls.h"
#include "platform/file_replace.h"

namespace {

// Turns a finished print job into a new PDF file in a directory, leaving the rendering to the
// function pointers held here. Until SetPrintJobPdfMaker installs them, Make is null, so
// PrintJobPdfReady is false and SavePdfJob can only try to keep the raw bytes.
PrintJobPdfMaker Maker;

std::string Two(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n % 100);
    return text;
}

// Write bytes as a new file (never over another one), complete when it
// appears under its name; false when it cannot.
bool WriteNewFile(const std::string& path, const std::string& bytes) {
    ReplaceOptions options;
    options.Temp = path + ".part";
    options.NewOnly = true;
    return ReplaceFile(path, {bytes}, options).Ok();
}

std::string Stamp(const DosDateTime& t) {
    return std::to_string(t.Year) + "-" + Two(t.Month) + "-" + Two(t.Day) + "-" + Two(t.Hour) + Two(t.Minute) +
           Two(t.Second);
}

std::string FreeName(const std::string& base, const std::string& ext) {
    std::string name = base + ext;
    struct stat st{};
    // Lstat also counts a dangling link as taken. With x.pdf and x-2.pdf present the result is
    // x-3.pdf; the name is not reserved, so WriteNewFile still insists on a new file.
    for (int n = 2; sys::Lstat(name.c_str(), &st) == 0; ++n) name = base + "-" + std::to_string(n) + ext;
    return name;
}

}  // namespace

void SetPrintJobPdfMaker(const PrintJobPdfMaker& maker) { Maker = maker; }

// A maker without a Ready check counts as ready.
bool PrintJobPdfReady() { return Maker.Make && (!Maker.Ready || Maker.Ready()); }

bool MakePrintJobPdf(const std::string& job, const std::string& title, std::string& pdf, std::string& name) {
    return Maker.Make && Maker.Make(job, title, pdf, name);
}

bool IsPdfDestination(const std::string& target) { return target.rfind("pdf:", 0) == 0; }

std::string PdfJobFileName(const std::string& dir, const std::string& name, const DosDateTime& when) {
    return FreeName(dir + "/" + name + "-" + Stamp(when), ".pdf");
}

bool PdfDirectoryReady(const std::string& given) {
    std::string dir = DosExpandPath(given);
    struct stat st{};
    if (sys::Stat(dir.c_str(), &st) != 0 && sys::MakeDir(dir.c_str(), 0777) != 0) return false;
    // Looked up again because the directory may only just have been made; a plain file of that
    // name passes the line above and is refused here.
    return sys::Stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && sys::Access(dir.c_str(), W_OK | X_OK) == 0;
}

bool SavePdfJob(const std::string& given, const std::string& job, const std::string& title) {
    std::string dir = DosExpandPath(given);
    if (!PdfDirectoryReady(dir)) return false;
    // "report" names the .prn file if Make fails without setting a name.
    std::string pdf, name = "report";
    DosDateTime now = GetDateTime();
    if (MakePrintJobPdf(job, title, pdf, name)) return WriteNewFile(PdfJobFileName(dir, name, now), pdf);
    WriteNewFile(FreeName(dir + "/" + name + "-" + Stamp(now), ".prn"), job);
    return false;
}
