// The database files: names, loading and safely saving a wrestler's match
// file and the roster, the disk-space and memory checks, the fatal stop.
#include "database/data_files.h"

#include <algorithm>
#include <cctype>

#include "database/match_records.h"
#include "database/match_store_sync.h"
#include "database/roster.h"
#include "database/rules_store.h"
#include "errors/error_texts.h"
#include "errors/io_errors.h"
#include "platform/exit_steps.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"
#include "teamfiles/team_batch.h"
#include "teamfiles/team_file.h"

std::string DataExt;
std::string MatchNoun;
const char* const TempExt = ".XXX";
std::string WrestlerName;
DosFile WrestlerFile;
uint32_t HeapBudget = 0x7FFFFFFF;

namespace {

constexpr uint32_t MatchRecordSize = sizeof(MatchRecord);


// The name without its extension.
std::string BaseName(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Write the temporary file of target completely and flush it to the disk; on
// failure it is erased again. A target that may not be replaced (one the user
// made read-only, a directory) is refused before anything is written, as a
// directory that takes no new file is.
int WriteTempFile(const std::string& target, const std::string& temp, const void* data, size_t size) {
    if (int code = DosReplaceable(target)) return code;
    DosFile f;
    int code = DosRewrite(f, temp, 1, target);
    if (code != 0) return code;
    if (size > 0) code = DosBlockWrite(f, data, size);
    if (code == 0) code = DosFlush(f);
    int closed = DosClose(f);
    if (code == 0) code = closed;
    if (code != 0) DosErase(temp);
    return code;
}

std::string CurrentWrestlerName() {
    if (!Roster || CurrentWrestler < 1 || CurrentWrestler > RosterCount) return "";
    return Roster[CurrentWrestler].Name.Text();
}

// The file a save of the current wrestler replaces: his own ("" when his
// number names none), or the file loaded when no wrestler is current.
std::string SaveTarget() {
    if (Roster && CurrentWrestler >= 1 && CurrentWrestler <= RosterCount) return CurrentWrestlerFileName();
    return WrestlerFile.Name;
}

// The records of the wrestler file loaded last beyond the 175 the table
// holds, as they were in the file, and that file: a save of it keeps them.
std::string LoadedTail;
std::string LoadedTailPath;

// What a save of target keeps beyond the records it is given.
const std::string& TailOf(const std::string& target) {
    static const std::string none;
    if (LoadedTail.empty() || DosResolveName(target, false) != LoadedTailPath) return none;
    return LoadedTail;
}

std::string SaveErrorText(int code) {
    std::string text = FileErrorText(code);
    return text.empty() ? "error " + std::to_string(code) : text;
}

}  // namespace

void SetDataNames() {
    DataExt = ".GX1";
    MatchNoun = "Match";
}

std::string WrestlerFileName(const std::string& idNumber) {
    // A number read from a damaged or crafted roster names no file when it
    // could not have been typed: it must not reach the roster, the record
    // books or a file outside the data directory.
    if (!ValidIdNumber(idNumber)) return "";
    return idNumber + DataExt;
}

std::string UnusableNumberText(const std::string& idNumber) {
    return "Wrestler number " + idNumber + " cannot name a file: his file is not used";
}

std::string CurrentWrestlerFileName() {
    std::string number = CurrentNumber();
    if (number.empty()) return "";
    return WrestlerFileName(number);
}


void LoadWrestlerFile(uint16_t& count) {
    AllocateMatchTable();
    std::memset(static_cast<void*>(MatchTable), 0, sizeof(MatchRecord) * MatchTableSlots);
    std::string bytes;
    int code = DosSeek(WrestlerFile, 0);
    if (code == 0) code = DosReadToEnd(WrestlerFile, bytes);
    if (code != 0) RunError(code);
    WrestlerRecords file;
    DecodeWrestlerFile(bytes, file);
    std::copy(file.Records.begin(), file.Records.end(), MatchTable);
    size_t records = std::max<size_t>(file.Records.size(), 1);  // a file of 0 bytes: a first record of zeros
    for (size_t i = 0; i < records; ++i) ClampMatchLengths(MatchTable[i]);
    // Records beyond the 175 the table holds are kept for the next save.
    LoadedTail.clear();
    LoadedTailPath.clear();
    if (bytes.size() > static_cast<size_t>(WrestlerFileMaxRecords) * MatchRecordSize) {
        LoadedTail = file.Tail;
        LoadedTailPath = WrestlerFile.Path;
    }
    MatchCount = static_cast<uint16_t>(records - 1);
    count = MatchCount;
    WrestlerName = CurrentWrestlerName();
    // The extra values the meet store keeps for his matches.
    ClearMatchTableExtras();
    if (Roster && CurrentWrestler >= 1 && CurrentWrestler <= RosterCount)
        FillSlotExtras(Roster[CurrentWrestler].IdNumber.Text());
}

void LoadWrestlerFile(int& count) {
    uint16_t n = 0;
    LoadWrestlerFile(n);
    count = n;
}

namespace {

// What the meet store must be told of a save of target (the current
// wrestler's file) that writes records 1..count-1: nothing, unless the save
// changes or deletes a match that a bout or an extra value names. Only
// reads: a save of a match of no meet costs no flush more than before.
StoreChanges StoreChangesOfSave(const std::string& target, const MatchRecord* records, int count) {
    if (!Roster || CurrentWrestler < 1 || CurrentWrestler > RosterCount) return {};
    std::string bytes;
    WrestlerRecords old;
    if (!WasRead(ReadTeamFile(target, bytes)) || DecodeWrestlerFile(bytes, old) == FileProblem::PartialRecord ||
        old.Records.size() < 2)
        return {};
    std::string id = Roster[CurrentWrestler].IdNumber.Text();
    std::vector<MatchRecord> before(old.Records.begin() + 1, old.Records.end());
    std::vector<MatchRecord> after(records + 1, records + std::max(count, 1));
    std::vector<uint64_t> asked;
    for (const MatchRecord& m : before) asked.push_back(MatchFingerprint(m));
    if (!StoreNamesMatches("", id, asked)) return {};
    return MatchStoreChanges(id, before, after, [&](uint64_t print) { return StoreNamesMatches("", id, {print}); });
}

// The file and the store's changes in one team batch; a batch that could
// not be written is named in a box and nothing changed.
bool SaveWithStore(const std::string& target, std::string file, StoreChanges changes) {
    TeamBatch batch;
    batch.Files.push_back({target, std::move(file)});
    batch.Store = std::move(changes);
    batch.What = UpperCase(target);
    BatchResult saved = RunTeamBatch("", batch);
    ReloadStoreRules();
    if (saved.Ok()) return true;
    PressAnyKey(UpperCase(saved.FailedFile) + " was not saved: " + saved.Detail);
    return saved.Fault == BatchFault::PutInPlace;
}

}  // namespace

SaveOutcome SaveWrestlerFile(const MatchRecord* records, int count, uint32_t alsoNeeded, const StoreChanges* extras) {
    int code = DosClose(WrestlerFile);
    if (code != 0) RunError(code);
    count = std::clamp(count, 1, WrestlerFileMaxRecords);
    std::string target = SaveTarget();
    if (target.empty()) RunError(DosFileNotAssigned);
    const std::string& tail = TailOf(target);
    size_t bytes = MatchRecordSize * static_cast<size_t>(count);
    if (!CheckDiskSpace(static_cast<uint32_t>(bytes + tail.size()) + alsoNeeded)) return SaveOutcome::NotSaved;

    std::string file(reinterpret_cast<const char*>(records), bytes);
    file += tail;
    StoreChanges changes = StoreChangesOfSave(target, records, count);
    if (extras != nullptr)
        changes.PutExtras.insert(changes.PutExtras.end(), extras->PutExtras.begin(), extras->PutExtras.end());
    if (!changes.Empty()) {
        if (!SaveWithStore(target, std::move(file), std::move(changes))) return SaveOutcome::NotSaved;
        return count == WrestlerFileMaxRecords ? SaveOutcome::FileFull : SaveOutcome::Saved;
    }
    std::string temp = BaseName(target) + TempExt;
    code = WriteTempFile(target, temp, file.data(), file.size());
    if (code != 0) FatalFileError(code);
    code = DosReplaceFile(temp, target);
    if (code != 0) RunError(code);
    return count == WrestlerFileMaxRecords ? SaveOutcome::FileFull : SaveOutcome::Saved;
}

bool SaveRoster() {
    std::string bytes = RosterFileBytes();
    if (!CheckDiskSpace(static_cast<uint32_t>(bytes.size()))) return false;
    int code = WriteTempFile("ID" + DataExt, std::string("ID") + TempExt, bytes.data(), bytes.size());
    if (code != 0) FatalFileError(code);
    code = DosReplaceFile(std::string("ID") + TempExt, "ID" + DataExt);
    if (code != 0) RunError(code);
    return true;
}

bool SaveWholeFile(const std::string& target, const std::string& temp, const void* data, size_t size) {
    if (!CheckDiskSpace(static_cast<uint32_t>(size))) return false;
    int code = SafeReplaceFile(target, temp, data, size);
    if (code == 0) return true;
    LastIoError = static_cast<uint16_t>(code);
    PressAnyKey(UpperCase(target) + " was not saved: " + SaveErrorText(code));
    return false;
}

int CreateWrestlerFile(const std::string& idNumber, const std::string& weight) {
    if (!CheckDiskSpace(MatchRecordSize)) return 1;
    return WriteNewWrestlerFile(idNumber, weight);
}

uint64_t DiskRoomFor(const std::vector<uint64_t>& fileSizes) {
    uint64_t block = static_cast<uint64_t>(DosDiskBlockSize("."));
    uint64_t blocks = 1;
    for (uint64_t size : fileSizes) blocks += std::max<uint64_t>(1, (size + block - 1) / block);
    return blocks * block;
}

std::string NewWrestlerFileBytes(const std::string& weight) {
    MatchRecord first;
    std::memset(static_cast<void*>(&first), 0, sizeof first);
    first.Weight.Set(weight.empty() ? std::string("   ") : weight);
    return std::string(reinterpret_cast<const char*>(&first), sizeof first);
}

int WriteNewWrestlerFile(const std::string& idNumber, const std::string& weight) {
    std::string bytes = NewWrestlerFileBytes(weight);
    std::string target = WrestlerFileName(idNumber);
    if (target.empty()) return DosFileNotAssigned;
    return SafeReplaceFile(target, BaseName(target) + TempExt, bytes.data(), bytes.size());
}

void RemoveStaleTempFiles(const std::string& dir) {
    std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    DosEraseMatching(prefix + "*" + TempExt);
}

std::string SettleTeamDirectory(const std::string& dir) {
    std::string line = FinishPendingBatch(dir);
    RemoveStaleTempFiles(dir);
    return line;
}

int SafeReplaceFile(const std::string& target, const std::string& temp, const void* data, size_t size) {
    int code = WriteTempFile(target, temp, data, size);
    if (code != 0) return code;
    code = DosReplaceFile(temp, target);
    if (code != 0) DosErase(temp);
    return code;
}

bool CheckDiskSpace(uint32_t bytes) {
    int64_t free = DosDiskFree(".");
    if (free >= static_cast<int64_t>(bytes)) return true;
    if (free == -1) FatalFileError(DosDriveNotReady);
    FlashNotice("Disk Full!  Cannot save data, press a key", NoticeAttr());
    Beep(1200);
    ReadKeyEx();
    CloseWindow();
    LastIoError = 1;
    return false;
}

bool EnoughMemory(uint32_t bytes) {
    int64_t room = static_cast<int64_t>(HeapBudget) - 1024;
    if (room < static_cast<int64_t>(bytes)) {
        PressAnyKey("Not enough memory...press any key");
        return false;
    }
    return true;
}

std::string FileErrorText(int code) { return ErrorCodeText(code, ErrorTextScreen::FatalFileStop); }

void FatalFileError(int code) {
    std::string text = FileErrorText(code);
    if (!text.empty()) PressAnyKey(text);
    Halt(0);
}
