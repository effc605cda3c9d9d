// A hand-made team for the meets and opponents tests, as the bytes of its
// files (ID.GX1 and one file per wrestler), for any current season s:
//
//   12/05 (year s) Central, 8 bouts: won 26-11 on the team score (5-2-1).
//   12/12 (year s) Lakeview, 7 bouts: tied 14-14 (four decisions against two
//         falls, a draw), won on most bouts won (4-2-1).
//   01/09 (year s+1) a tournament day: Central 1 bout (lost), Valley 2 bouts
//         (both won), Northside 1 bout (lost).
//   01/15 (year s) of the season before: one bout at Central.
//
// Dan Reyes (number 1) meets John Smith of Central three times under two
// spellings ("John Smith" last season and on 12/05, "SMITH, JOHN" of
// "CENTRAL" on 01/09): won, won, lost.
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace meets_team {

struct HandBout {
    int Wrestler;  // 1..8
    const char* School;
    const char* Opponent;
    const char* Date;  // "MM/DD/" without the year
    bool NextYear;     // the date's year is s + 1 (else s)
    uint8_t Result, Decision, Scored, Allowed;
    int16_t FallTime;
    bool LastSeason;
};

inline const char* const Names[8] = {"Dan Reyes", "Eli Park",  "Finn Cole", "Gabe Ruiz",
                                     "Hank Moor", "Ian Webb",  "Jack Lyle", "Kurt Dahl"};
inline const char* const Weights[8] = {"103", "112", "119", "125", "130", "135", "140", "145"};

// Result: 1 won, 2 lost, 3 tied. Decision: 1 decision, 2 major, 3 tech fall,
// 4 draw, 5 fall, 6 forfeit.
inline const HandBout Bouts[] = {
    {1, "Central", "John Smith", "01/15/", false, 1, 1, 4, 2, 0, true},
    {1, "Central", "John Smith", "12/05/", false, 1, 5, 0, 0, 135, false},
    {2, "Central", "Mike Lane", "12/05/", false, 1, 1, 7, 3, 0, false},
    {3, "Central", "Tom Hart", "12/05/", false, 1, 2, 12, 2, 0, false},
    {4, "Central", "Rick Vance", "12/05/", false, 2, 1, 2, 5, 0, false},
    {5, "Central", "Sam Ortiz", "12/05/", false, 1, 3, 0, 0, 410, false},
    {6, "Central", "Ben Kim", "12/05/", false, 2, 5, 0, 0, 302, false},
    {7, "Central", "Joe Park", "12/05/", false, 3, 4, 4, 4, 0, false},
    {8, "Central", "Lou Diaz", "12/05/", false, 1, 6, 0, 0, 0, false},
    {1, "Lakeview", "Pete Moss", "12/12/", false, 1, 1, 6, 4, 0, false},
    {2, "Lakeview", "Carl Fox", "12/12/", false, 1, 1, 5, 1, 0, false},
    {3, "Lakeview", "Ed Stone", "12/12/", false, 1, 1, 3, 2, 0, false},
    {4, "Lakeview", "Gus Hall", "12/12/", false, 1, 1, 8, 6, 0, false},
    {5, "Lakeview", "Ray Cole", "12/12/", false, 2, 5, 0, 0, 215, false},
    {6, "Lakeview", "Art Bell", "12/12/", false, 2, 5, 0, 0, 110, false},
    {7, "Lakeview", "Vic Ross", "12/12/", false, 3, 4, 3, 3, 0, false},
    {1, "CENTRAL", "SMITH, JOHN", "01/09/", true, 2, 1, 3, 4, 0, false},
    {1, "Valley", "Al Grant", "01/09/", true, 1, 2, 10, 1, 0, false},
    {2, "Valley", "Don West", "01/09/", true, 1, 5, 0, 0, 45, false},
    {3, "Northside", "Kyle Roth", "01/09/", true, 2, 1, 1, 3, 0, false},
};

inline std::string Counted(const std::string& text, size_t width) {
    std::string field(width + 1, '\0');
    field[0] = static_cast<char>(text.size());
    std::memcpy(&field[1], text.data(), text.size());
    return field;
}

inline std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

// The 102 bytes of a match record.
inline std::string MatchBytes(const HandBout& b, int season) {
    int matchSeason = b.LastSeason ? (season + 99) % 100 : season;
    int year = b.NextYear || b.LastSeason ? (matchSeason + 1) % 100 : matchSeason;
    std::string r = Counted(b.School, 15) + Counted(b.Opponent, 15) + Counted(b.Date + TwoDigits(year), 8) +
                    Counted(Weights[b.Wrestler - 1], 3);
    std::string counts(18, '\0');
    counts[10] = static_cast<char>(b.Scored);
    counts[11] = static_cast<char>(b.Allowed);
    counts[12] = static_cast<char>(b.Result);
    counts[13] = static_cast<char>(b.Decision);
    r += counts;
    r += std::string(reinterpret_cast<const char*>(&b.FallTime), 2);
    r += std::string(1, static_cast<char>(matchSeason));
    return r + Counted("", 35);
}

// The files of the team: name -> bytes.
inline std::map<std::string, std::string> Files(int season) {
    std::map<std::string, std::string> files;
    std::string roster;
    for (int w = 1; w <= 8; ++w) {
        std::string id = std::to_string(w);
        roster += Counted(id, 4) + Counted(Names[w - 1], 25) + std::string(1, '\1');
        std::string first(102, '\0');
        first.replace(41, 4, Counted(Weights[w - 1], 3));
        std::string& file = files[id + ".GX1"];
        file = first;
        for (const HandBout& b : Bouts)
            if (b.Wrestler == w) file += MatchBytes(b, season);
    }
    files["ID.GX1"] = roster;
    return files;
}

}  // namespace meets_team
