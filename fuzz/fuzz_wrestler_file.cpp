// Fuzz target: a wrestler's match file of any content, loaded, turned into
// statistics, shown as fall times, and saved back; its codec gives back the
// file's bytes exactly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WrestlerRecords decoded;
    DecodeWrestlerFile(bytes, decoded);
    if (EncodeWrestlerFile(decoded) != bytes || decoded.Records.size() > WrestlerFileMaxRecords) __builtin_trap();
    // The explicit length 11 keeps the embedded zeros, and 21 more fill the record to 32 bytes.
    // "\x01" stands apart from "7" because a hex escape would otherwise take in the digit.
    FuzzWriteFile("ID.GX1", std::string("\x01" "7" "\0\0\0" "\x05" "Tommy", 11) + std::string(21, '\0'));
    FuzzWriteFile("7.GX1", std::string(reinterpret_cast<const char*>(data), size));
    FuzzRun([size] {
        LoadRoster();
        CurrentWrestler = 1;
        if (DosReset(WrestlerFile, "7.GX1", 1, true) != 0) return;
        uint16_t count = 0;
        LoadWrestlerFile(count);
        if (count > MaxMatches || count != MatchCount) __builtin_trap();
        MatchStats totals, one;
        ClearMatchStats(totals);
        // Walks the whole table, not just the count matches loaded, so slots the file did not fill
        // are exercised too.
        for (int slot = 0; slot < MatchTableSlots; ++slot) {
            BuildMatchStats(slot, one);
            AddMatchStats(one, totals);
            (void)FallTimeText(MatchTable[slot].FallTime);
            (void)MatchTable[slot].Comment.Text();
            (void)GetMatchResult(slot);
            (void)GetMatchDecision(slot);
        }
        InitMatchRecord(count + 1);
        // The low bit of size varies the length passed: with count 3, an even size saves with 4
        // and an odd one with 5.
        SaveWrestlerFile(MatchTable, count + 1 + static_cast<int>(size & 1));
    });
    // Outside FuzzRun, so the tables are released even when a halt cut the body short.
    FreeRoster();
    FreeMatchTable();
    return 0;
}
