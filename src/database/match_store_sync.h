// A wrestler file's save and the meet store: the bouts and extra values that
// name his matches follow them. A save that changes a match the store names
// renews its fingerprint; one that deletes it marks its bouts gone (its
// extra values go with it). The matches a deletion renumbers keep their
// fingerprints: only the slot hints are behind, and a hint is only where
// the search begins. A save that changes no match the store names changes
// nothing there.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "teamfiles/team_batch.h"

// What the store must be told when one wrestler's matches go from before to
// after (his records after the first), as the data sheet changes them: one
// match corrected (the same count), one deleted (one fewer) or one added. A
// change the store does not name is left out (storeNames says whether it
// names a fingerprint); so is a match that another one just like it stays
// in place of, which its bouts then find.
StoreChanges MatchStoreChanges(const std::string& wrestlerId, const std::vector<MatchRecord>& before,
                               const std::vector<MatchRecord>& after,
                               const std::function<bool(uint64_t fingerprint)>& storeNames);
