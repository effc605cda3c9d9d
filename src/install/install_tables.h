// The installer's tables: the sixteen files of the distribution with what
// becomes of each on an installation, the conversions of the data files of
// the older version, and the files that version left that are no longer used.
#pragma once
#include <cstdint>

// What an installation does with a distribution file.
enum InstallKind : uint8_t {
    ProgramFile = 1,    // always replaced
    DataFile = 2,       // copied only when the destination has none
    FirstDocFile = 3,   // documentation; the question is asked before it
    FurtherDocFile = 4  // further documentation
};

// A file name of the tables holds at most 12 characters (8.3).
constexpr int DistNameMax = 12;

struct DistributionEntry {
    const char* DistName;
    uint8_t InstallCategory;
};
constexpr int DistributionCount = 16;
extern const DistributionEntry DistributionFile[DistributionCount];

// Files matching OldPattern are renamed to their name less its last four
// characters followed by NewExtension ("12.V01" becomes "12.GX1"). Empty
// entries are skipped.
struct UpgradeEntry {
    const char* OldPattern;
    const char* NewExtension;
};
constexpr int UpgradeRuleCount = 10;
extern const UpgradeEntry UpgradeRule[UpgradeRuleCount];

// Files of the older version that an installation erases. Empty entries are
// skipped.
constexpr int ObsoletePatternCount = 10;
extern const char* const ObsoletePattern[ObsoletePatternCount];
