// The installer's tables.
#include "install/install_tables.h"

#include <string_view>

// Fixed lists that drive an installation, walked from first to last. Order matters here: the
// FirstDocFile entry raises the question whose answer also decides the FurtherDocFile entries, so
// these must follow it.
constexpr DistributionEntry DistributionFile[DistributionCount] = {
    {"README.BAT", ProgramFile},   {"DAROVOV.EXE", ProgramFile}, {"DAROVOV.SOS", ProgramFile},
    {"DAROVOV.OVR", ProgramFile},  {"INITIAL.EXE", ProgramFile}, {"YTD.GX1", DataFile},
    {"LIFE.GX1", DataFile},        {"SETUP.GX1", DataFile},      {"PRT.VDF", ProgramFile},
    {"PRT.MDF", ProgramFile},      {"PRT.FDF", DataFile},        {"DAROVOV.ICO", ProgramFile},
    {"ORDER.FRM", ProgramFile},    {"BUG.FRM", ProgramFile},     {"DAROVOV.DOC", FirstDocFile},
    {"CATALOG.DOC", FurtherDocFile},
};

// Applied before the copies: a SETUP.V01 turned into SETUP.GX1 is then found in place, and the
// DataFile entry of that name leaves it alone.
constexpr UpgradeEntry UpgradeRule[UpgradeRuleCount] = {
    {"*.V01", ".GX1"}, {"", ""}, {"", ""}, {"", ""}, {"", ""},
    {"", ""},          {"", ""}, {"", ""}, {"", ""}, {"", ""},
};

// Erased after the conversions, so a pattern matching a current data file would delete the team's
// data.
constexpr const char* ObsoletePattern[ObsoletePatternCount] = {"SK1.*", "", "", "", "", "", "", "", "", ""};

namespace {

// Evaluated by the compiler, so an overlong name stops the build.
constexpr bool NamesFit() {
    for (const DistributionEntry& e : DistributionFile)
        if (std::string_view(e.DistName).size() > DistNameMax) return false;
    for (const UpgradeEntry& e : UpgradeRule)
        if (std::string_view(e.OldPattern).size() > DistNameMax ||
            std::string_view(e.NewExtension).size() > DistNameMax)
            return false;
    for (const char* pattern : ObsoletePattern)
        if (std::string_view(pattern).size() > DistNameMax) return false;
    return true;
}

}  // namespace

static_assert(NamesFit(), "a file name of the tables holds at most 12 characters");
