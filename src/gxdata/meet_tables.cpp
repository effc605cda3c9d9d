// The team tables of dual meets and opponents.
#include "gxdata/meet_tables.h"

#include "gxdata/team_tables.h"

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
    return "other";
}

std::vector<std::string> OpponentColumns() {
    return {"id_number", "wrestler", "school", "opponent", "bouts", "wins", "losses", "draws"};
}

void PutDualMeetRows(TableOutput& out, size_t table, const std::vector<Meet>& meets) {
    out.Select(table);
    for (const Meet& meet : meets) {
        if (!IsDualMeet(meet)) continue;
        DualMeetScore score = ScoreDualMeet(meet);
        out.BeginRow();
        std::string iso = IsoDate(meet.Date);
        if (iso.empty()) out.Empty();
        else out.Text(iso);
        out.Stored(meet.School.data(), meet.School.size());
        for (int n : {meet.Matches, meet.Team.MatchesWon, meet.Opponents.MatchesWon, meet.Draws,
                      meet.Team.TeamPoints, meet.Opponents.TeamPoints})
            out.Integer(n);
        out.Text(std::string(1, score.Result));
        std::string decidedBy = TieBreakText(score.DecidedBy);
        if (decidedBy.empty()) out.Empty();
        else out.Text(decidedBy);
        out.Text(MeetSourceText(meet.Source));
        out.Integer(meet.Team.ConductDeducted + meet.Team.OtherDeducted);
        out.Integer(meet.Opponents.ConductDeducted + meet.Opponents.OtherDeducted);
        out.EndRow();
    }
}

void PutOpponentRows(TableOutput& out, size_t table, const PreparedValue& id, const PreparedValue& name,
                     const MatchRecord* matches, size_t count, OpponentGroups& groups) {
    GroupOpponents(groups, matches, count);
    out.Select(table);
    for (const OpponentGroup& g : groups.Groups) {
        const MatchRecord& first = matches[groups.Matches[g.Begin].At];
        std::string_view school = OpponentSchoolOf(first), opponent = OpponentNameOf(first);
        out.BeginRow();
        out.Prepared(id);
        out.Prepared(name);
        out.Stored(school.data(), school.size());
        out.Stored(opponent.data(), opponent.size());
        for (size_t n : {g.End - g.Begin, size_t(g.Wins), size_t(g.Losses), size_t(g.Draws)})
            out.Integer(static_cast<int64_t>(n));
        out.EndRow();
    }
}
