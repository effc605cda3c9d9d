// A wrestler's match file.
#include "teamfiles/wrestler_codec.h"

#include <algorithm>

namespace {

// True when all five counted strings have a length byte within their field; the numeric fields are
// not looked at. DecodeWrestlerFile asks this only after the split succeeded, so a split problem
// is reported ahead of a bad length.
bool InRange(const MatchRecord& m) {
    return m.School.InRange() && m.Opponent.InRange() && m.MatchDate.InRange() && m.Weight.InRange() &&
           m.Comment.InRange();
}

}  // namespace

FileProblem DecodeWrestlerFile(const std::string& bytes, WrestlerRecords& file) {
    FileProblem problem = SplitRecords(bytes, WrestlerFileMaxRecords, file);
    if (problem != FileProblem::None) return problem;
    // A file without records passes, as all_of is true for an empty run.
    return std::all_of(file.Records.begin(), file.Records.end(), InRange) ? FileProblem::None
                                                                           : FileProblem::FieldOutOfRange;
}

std::string EncodeWrestlerFile(const WrestlerRecords& file) { return JoinRecords(file); }

void ClampMatchLengths(MatchRecord& m) {
    m.School.Clamp();
    m.Opponent.Clamp();
    m.MatchDate.Clamp();
    m.Weight.Clamp();
    m.Comment.Clamp();
}
