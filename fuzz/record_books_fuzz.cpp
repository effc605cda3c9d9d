// Fuzz target: record books of any length and content are loaded, ranked,
// listed and pruned without reading or writing outside their blocks.
//
// The first 6,435 bytes of the input (or fewer) become YTD.GX1, the rest
// LIFE.GX1. A file of the wrong length ends the load with its message (a
// halt), which is an accepted outcome. The target works in a directory of
// its own process's, so several can run at once; a corpus directory must be
// given by its absolute path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "database/data_files.h"
#include "database/record_books.h"
#include "errors/io_errors.h"
#include "fuzz_support.h"
#include "platform/dos_files.h"
#include "platform/exit_steps.h"
#include "platform/headless.h"

namespace {

void WriteFile(const std::string& name, const uint8_t* data, size_t size) {
    DosFile f;
    if (DosRewrite(f, name, 1) != 0) return;
    if (size > 0) DosBlockWrite(f, data, size);
    DosClose(f);
}


void Exercise() {
    LoadRecordBooks();
    for (int kind : {YtdBookKind, LifeBookKind}) {
        RecordBook& book = kind == YtdBookKind ? YtdBook : LifeBook;
        for (int c = 1; c <= BookCategories(kind); ++c) {
            RecordCategoryLines(book, c);
            RecordEntry e = GetRecordEntry(book, c, 1);
            RemoveWrestlerRecords(book, e.IdNumber);
        }
    }
    for (int c = 1; c <= YtdCategories; ++c) OfferYtdRecord(c, 7, "12", "Name");
    for (int c = 1; c <= LifeCategories; ++c) OfferLifeRecord(c, 7, "12", "Name", "91-92");
    CloseRecordBooks();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();  // a scratch directory of this process's own
    IoPromptEnabled = false;
    size_t half = size < YtdBookBytes ? size : YtdBookBytes;
    // The codec gives back a book of whole size byte for byte, whatever it holds.
    for (int kind : {YtdBookKind, LifeBookKind}) {
        std::string bytes = kind == YtdBookKind ? std::string(reinterpret_cast<const char*>(data), half)
                                                : std::string(reinterpret_cast<const char*>(data) + half, size - half);
        RecordBook book;
        if (DecodeRecordBook(kind, bytes, book) != FileProblem::PartialRecord && EncodeRecordBook(book) != bytes)
            __builtin_trap();
    }
    WriteFile("YTD.GX1", data, half);
    WriteFile("LIFE.GX1", data + half, size - half);
    try {
        Exercise();
    } catch (const HaltSignal&) {
        CloseRecordBooks();
    } catch (const HeadlessOutOfKeys&) {
        CloseRecordBooks();
    }
    return 0;
}
