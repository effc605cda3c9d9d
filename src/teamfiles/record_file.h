// The files that are runs of fixed records (ID.GX1, a wrestler's file): the
// whole records up to the table's limit, and every byte after them kept as
// the tail, so that writing the records and the tail back gives the file
// exactly as it was.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "teamfiles/team_file.h"

template <typename Record>
struct RecordRun {
    std::vector<Record> Records;  // at most the table's limit
    std::string Tail;             // the bytes after them: records beyond the limit, a partial record
};

// Split bytes into records and tail; the problem is PartialRecord when the
// size is not whole records, OverLimit when there are more than limit.
template <typename Record>
FileProblem SplitRecords(const std::string& bytes, size_t limit, RecordRun<Record>& run) {
    size_t whole = bytes.size() / sizeof(Record);
    size_t taken = whole < limit ? whole : limit;
    run.Records.resize(taken);
    if (taken > 0) std::memcpy(static_cast<void*>(run.Records.data()), bytes.data(), taken * sizeof(Record));
    run.Tail = bytes.substr(taken * sizeof(Record));
    if (bytes.size() % sizeof(Record) != 0) return FileProblem::PartialRecord;
    return whole > limit ? FileProblem::OverLimit : FileProblem::None;
}

template <typename Record>
std::string JoinRecords(const RecordRun<Record>& run) {
    std::string bytes(reinterpret_cast<const char*>(run.Records.data()), run.Records.size() * sizeof(Record));
    return bytes + run.Tail;
}
