// INITIAL: a fresh set of data files.
#include "initial/initial_files.h"

#include "database/data_files.h"
#include "database/record_books.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "platform/dos_files.h"
#include "reports/printer_codes.h"

namespace {

const int SeasonFirstMonth = 7;  // July
const uint8_t FreshPalette = 1;

// Write bytes as the file name through a temporary file that replaces it in one step.
int WriteWholeFile(const std::string& name, const void* bytes, size_t count) {
    // The temporary name is the part before the first dot plus TempExt; a name without a dot is
    // used whole.
    return SafeReplaceFile(name, name.substr(0, name.find('.')) + TempExt, bytes, count);
}

// An empty roster is a file of zero bytes, so there is no buffer to pass.
int WriteEmptyRoster() { return WriteWholeFile("ID" + DataExt, nullptr, 0); }

int WriteEmptyBook(int kind, const std::string& name, uint32_t size) {
    // Success is judged by the file itself: it must exist with exactly the expected size. The 101
    // ensures a failure without a recorded I/O error is not returned as 0.
    WriteEmptyRecordBook(kind);
    if (FileExists(name) && FileSizeOf(name) == size) return 0;
    return LastIoError != 0 ? LastIoError : 101;
}

using FileWriter = int (*)();

struct InitialFile {
    std::string Name;
    FileWriter Write;
};

}  // namespace

int SeasonForDate(const DosDateTime& when) {
    // March 2025 counts as 2024, code 24; January 2000 counts as 1999, code 99.
    int year = when.Month >= SeasonFirstMonth ? when.Year : when.Year - 1;
    return ((year % 100) + 100) % 100;
}

int WriteFreshSetupFile(int season) {
    // Zero-initialised, so fields not set below do not reach the file as stray memory.
    SetupRecord setup{};
    setup.CurrentSeason = static_cast<uint8_t>(season);
    setup.PaletteNumber = FreshPalette;
    setup.Options = OptionBeep;
    return WriteWholeFile("SETUP" + DataExt, &setup, sizeof setup);
}

std::vector<InitialFileResult> WriteInitialFiles() {
    SetDataNames();
    // Captureless lambdas convert to the plain function pointer FileWriter.
    const InitialFile files[] = {
        {"SETUP" + DataExt, [] { return WriteFreshSetupFile(SeasonForDate(GetDateTime())); }},
        {"YTD" + DataExt, [] { return WriteEmptyBook(YtdBookKind, "YTD" + DataExt, YtdBookBytes); }},
        {"LIFE" + DataExt, [] { return WriteEmptyBook(LifeBookKind, "LIFE" + DataExt, LifeBookBytes); }},
        {"ID" + DataExt, &WriteEmptyRoster},
        {PrinterFileName, &WriteGenericPrinterFile},
    };
    std::vector<InitialFileResult> results;
    for (const InitialFile& file : files) {
        // Only existence counts; size and contents are not checked.
        if (FileExists(file.Name)) {
            results.push_back({file.Name, InitialOutcome::Kept, 0});
            continue;
        }
        // A failure is recorded and the loop goes on to the remaining files.
        int rc = file.Write();
        results.push_back({file.Name, rc == 0 ? InitialOutcome::Written : InitialOutcome::Failed, rc});
    }
    return results;
}
