// The team tables of dual meets and opponents.
#include "gxdata/meet_tables.h"

// PutDualMeetRows writes its 13 cells by position, so a change of order or number here must be
// made there too.
std::vector<std::string> DualMeetColumns() {
    return {"date", "school", "matches", "wins", "losses", "draws", "team_points", "opponent_team_points",
            "result", "decided_by", "source", "team_points_deducted", "opponent_team_points_deducted"};
}

const char* MeetSourceText(MeetSource source) { return source == MeetSource::Stored ? "stored" : "inferred"; }

const char* MeetKindText(MeetKind kind) {
    switch (kind) {
        case MeetKind::Dual: return "dual";
        case MeetKind::Tournament: return "tournament";
        case MeetKind::Other: return "other";
    }
    // Answers a value outside the listed kinds, so a pointer to text is returned in every case.
    return "other";
}

// The same order as the cells of PutOpponentRows: id, name, school, opponent, then the four
// counts.
std::vector<std::string> OpponentColumns() {
    return {"id_number", "wrestler", "school", "opponent", "bouts", "wins", "losses", "draws"};
}

void PutDualMeetRows(TableOutput& out, size_t table, const std::vector<TeamMeet>& meets) {
    out.Select(table);
    for (const TeamMeet& m : meets) {
        // Tournaments and other meets have no row in this table.
        if (!m.Dual) continue;
        const Meet& meet = m.Counts;
        out.BeginRow();
        if (m.Date.Valid()) out.Text(IsoText(m.Date));
        else out.Empty();
        if (m.School.empty()) out.Empty();
        else out.Text(m.School);
        // The order follows the columns from matches to opponent_team_points; our losses are the
        // opponents' wins.
        for (int n : {meet.Matches, meet.Team.MatchesWon, meet.Opponents.MatchesWon, meet.Draws,
                      meet.Team.TeamPoints, meet.Opponents.TeamPoints})
            out.Integer(n);
        out.Text(std::string(1, m.Score.Result));
        std::string decidedBy = TieBreakText(m.Score.DecidedBy);
        // A missing value still takes its cell, or the later ones would slide under the wrong
        // headings.
        if (decidedBy.empty()) out.Empty();
        else out.Text(decidedBy);
        out.Text(MeetSourceText(meet.Source));
        // Both kinds of deduction are summed: 1 for conduct and 2 for other reasons give 3.
        out.Integer(meet.Team.ConductDeducted + meet.Team.OtherDeducted);
        out.Integer(meet.Opponents.ConductDeducted + meet.Opponents.OtherDeducted);
        out.EndRow();
    }
}

// The id and name come prepared from the caller, since they repeat unchanged on every row of this
// wrestler.
void PutOpponentRows(TableOutput& out, size_t table, const PreparedValue& id, const PreparedValue& name,
                     const std::vector<TeamOpponent>& opponents) {
    out.Select(table);
    for (const TeamOpponent& o : opponents) {
        out.BeginRow();
        out.Prepared(id);
        out.Prepared(name);
        for (const std::string* text : {&o.School, &o.Name}) {
            if (text->empty()) out.Empty();
            else out.Text(*text);
        }
        for (int n : {o.Bouts, o.Wins, o.Losses, o.Draws}) out.Integer(n);
        out.EndRow();
    }
}
