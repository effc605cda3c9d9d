// The meets on the team's page, and a page of its own for each dual meet
// with its bouts weight by weight.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gxdata/html_site.h"
#include "gxdata/team_model.h"

namespace html {

// A meet of the season as the team's page lists it.
struct MeetLine {
    std::string Date;               // YYYY-MM-DD, "" for none
    std::string_view School;
    std::string_view Event;      // an event's name, or the schools met
    bool Inferred = false;       // from the bouts alone: no meet stored
    int Matches = 0, Wins = 0, Losses = 0, Draws = 0;
    // A dual meet: its page, its team score, its result ('W', 'L' or 'T')
    // and what decided it ("team score", a tie-break criterion, or "").
    bool Dual = false;
    std::string File;
    int TeamPoints = 0, OpponentPoints = 0;
    char Result = 'T';
    std::string_view DecidedBy;
    // A stored dual's weights that no match of ours stands for (forfeits,
    // weights not wrestled); null for an inferred one.
    const std::vector<UnheldWeight>* Unheld = nullptr;
};

// The meets of a season, in date order.
std::vector<MeetLine> SeasonMeets(const TeamModel& team, const std::string& season);
// The dual meets (each with a link to its page) and the other meets.
void PutMeets(std::string& out, const std::vector<MeetLine>& meets);
// The page of a dual meet: its result and every bout of it, by weight.
std::string DualMeetHtml(const MeetLine& meet, const Site& site);

}  // namespace html
