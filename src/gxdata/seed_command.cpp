// GXDATA SEED: the command line, the files read, the seeds written.
#include "gxdata/seed_command.h"

#include <cstdio>
#include <map>

#include "gxdata/output_files.h"
#include "gxdata/seeding.h"

namespace {



// "YY-YY" of two seasons that follow each other ("99-00" too).
bool SeasonLabel(const std::string& text) {
    // Indexes without a bounds check, so the size test below has to stay ahead of every call.
    auto digit = [&](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() != 5 || text[2] != '-' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return false;
    int first = (text[0] - '0') * 10 + (text[1] - '0'), second = (text[3] - '0') * 10 + (text[4] - '0');
    // The remainder carries the century over: 99 + 1 = 100 gives 0, which matches "00".
    return second == (first + 1) % 100;
}

// Digits only, so a sign or a space is refused. Six digits at most keep n within 999999, which an
// int holds. On a refusal n may already be changed: "12x" leaves 12 in it.
bool Count(const std::string& text, int& n) {
    if (text.empty() || text.size() > 6) return false;
    n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return true;
}

// The teams' exports and the file of aliases ("" for none) read; "" or what
// went wrong.
std::string ReadSeedFiles(const std::vector<std::string>& files, const std::string& aliasFile,
                          std::vector<SeedTeam>& teams, std::vector<SeedAlias>& aliases) {
    // One team for each file, in the order of the command line; whatever the vector held before is
    // dropped.
    teams.assign(files.size(), SeedTeam{});
    std::string bytes, problem;
    for (size_t f = 0; f < files.size(); ++f) {
        teams[f].File = files[f];
        if (!ReadWholeFile(files[f], bytes, problem)) return problem;
        // The file's name is put in front here so that the user can tell which of several exports
        // is at fault. The first failure ends the reading.
        if (problem = ReadSeedTeam(bytes, teams[f]); !problem.empty()) return files[f] + ": " + problem;
    }
    if (aliasFile.empty()) return "";
    if (!ReadWholeFile(aliasFile, bytes, problem)) return problem;
    if (problem = ReadSeedAliases(bytes, aliases); !problem.empty()) return aliasFile + ": " + problem;
    return "";
}

}  // namespace

// The whole command line is checked before a file is opened, and reading and seeding are finished
// before anything is written, so a bad word or a bad export leaves no output behind.
int SeedCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) return RefuseWords("SEED needs a weight and at least one team's export");
    SeedOptions options;
    options.Weight = args[0];
    std::vector<std::string> files;
    std::map<std::string, std::string> given;  // option to value
    // Starts after the weight; team files and options may be mixed in any order.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word.rfind("--", 0) != 0) {
            files.push_back(word);
            continue;
        }
        if (word != "--season" && word != "--aliases" && word != "--min-matches" && word != "--forfeits" &&
            word != "--pairs" && word != "--out")
            return RefuseWords("SEED has no option " + word);
        if (i + 1 >= args.size()) return RefuseWords(word + " needs a value");
        // Takes the next word as the value whatever it looks like, so "--season --out" makes
        // "--out" the season, which is refused further down. emplace keeps the first value and
        // reports a repeat through second.
        if (!given.emplace(word, args[++i]).second) return RefuseWords(word + " is given twice");
    }
    if (files.empty()) return RefuseWords("SEED needs at least one team's export");
    if (given.count("--season")) {
        options.Season = given["--season"];
        if (!SeasonLabel(options.Season)) return RefuseWords("--season takes a season as YY-YY, such as 26-27");
    }
    // Count writes straight into the options; without the option MinMatches keeps its default.
    if (given.count("--min-matches") && !Count(given["--min-matches"], options.MinMatches))
        return RefuseWords("--min-matches takes a number of matches");
    if (given.count("--forfeits")) {
        const std::string& rule = given["--forfeits"];
        if (rule != "count" && rule != "skip") return RefuseWords("--forfeits takes count or skip");
        options.Forfeits = rule == "skip" ? ForfeitRule::Skip : ForfeitRule::Count;
    }
    std::string out = given.count("--out") ? given["--out"] : "-";
    std::string pairs = given.count("--pairs") ? given["--pairs"] : "";
    if (pairs == "-" && out == "-") return RefuseWords("--pairs - needs --out FILE: the seeds go to the standard output");
    if (pairs == out) return RefuseWords("--pairs and --out name the same file");

    std::vector<SeedTeam> teams;
    std::vector<SeedAlias> aliases;
    std::string aliasFile = given.count("--aliases") ? given["--aliases"] : "";
    std::string problem = ReadSeedFiles(files, aliasFile, teams, aliases);
    if (!problem.empty()) return FailWork(problem);
    // Only when no season was given is it taken from the teams; an explicit --season skips this
    // step and its possible failure.
    if (options.Season.empty() && !(problem = CommonSeason(teams, options.Season)).empty()) return FailWork(problem);

    Seeding seeding;
    if (problem = SeedWeightClass(teams, aliases, aliasFile, options, seeding); !problem.empty()) return FailWork(problem);
    for (const std::string& warning : seeding.Warnings) Tell("warning: " + warning);
    // An empty class is a warning, not a failure: the output is still written and the exit code
    // stays 0.
    if (seeding.Seeds.empty())
        Tell("warning: no wrestler's latest match of " + options.Season + " is at " + options.Weight);
    // The pairs go first, so a failure here returns before the seeds are written.
    if (!pairs.empty() && !(problem = WriteWholeFile(pairs, PairsCsv(seeding))).empty()) return FailWork(problem);
    if (problem = WriteWholeFile(out, SeedsCsv(seeding)); !problem.empty()) return FailWork(problem);
    // With "-" the standard output carries the CSV itself, and this line would end up inside it.
    if (out != "-")
        std::printf("%s at %s seeded into %s\n", CountText(seeding.Seeds.size(), "wrestler", "wrestlers").c_str(),
                    options.Weight.c_str(), out.c_str());
    return 0;
}
