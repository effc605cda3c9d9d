// Reading and writing the store's SQLite file (first landing: the reads
// give an empty store until the SQLite layer lands).
#include "teamfiles/meet_store.h"
#include "teamfiles/team_batch.h"

FileStatus ReadMeetStore(const std::string&, MeetStoreContents& contents) {
    contents = MeetStoreContents{};
    contents.WeightClasses = DefaultWeightClasses();
    FileStatus status;
    status.Name = MeetStoreName;
    status.Problem = FileProblem::Missing;
    return status;
}
std::vector<std::string> ReadWeightClasses(const std::string&) { return DefaultWeightClasses(); }
std::optional<SeasonRules> ReadSeasonRules(const std::string&, int) { return std::nullopt; }
bool StoreNamesMatches(const std::string&, const std::string&, const std::vector<uint64_t>&) { return false; }

bool StoreChanges::Empty() const {
    return DeleteMeets.empty() && PutMeets.empty() && Renew.empty() && Gone.empty() && PutExtras.empty() &&
           PutRules.empty() && !WeightClasses;
}
void (*BatchStepHook)(BatchStep step) = nullptr;
BatchResult RunTeamBatch(const std::string&, const TeamBatch&) { return {BatchFault::Store, "", "not yet", {}}; }
std::string FinishPendingBatch(const std::string&) { return ""; }
