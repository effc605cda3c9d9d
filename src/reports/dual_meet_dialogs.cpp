// The boxes of the Enter Dual Meet screen.
#include "reports/dual_meet_dialogs.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "forms/help_file.h"
#include "platform/dos_files.h"
#include "platform/screen_memory.h"
#include "reports/dual_meet_team.h"
#include "reports/match_check.h"
#include "reports/match_entry.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

// How a field was left: ReadBoxField only reports the key, and the caller decides what it means.
// List (F10) opens the known duals in AskDualMeet; EditDeductions gives it no meaning and reads
// the same field again.
enum class BoxKey { Enter, Esc, Up, Down, List };

bool DateChar(uint8_t c) { return c >= '0' && c <= '9'; }
bool TextChar(uint8_t c) { return IsPrintableChar(c); }

// Digits as a date: "0115" shows as "01/15".
std::string DateShown(const std::string& digits) {
    // A slash is added only once the digit after it exists: "01" stays "01", "011" becomes "01/1"
    // and "011599" becomes "01/15/99". Backspace therefore never has to remove a slash.
    std::string shown;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i == 2 || i == 4) shown += '/';
        shown += digits[i];
    }
    return shown;
}

// Undoes DateShown so that a stored date can be edited as bare digits. EditDeductions also uses it
// as a test: a text equal to its own digits holds nothing else.
std::string DigitsOf(const std::string& date) {
    std::string digits;
    for (char c : date)
        if (DateChar(static_cast<uint8_t>(c))) digits += c;
    return digits;
}

// One field of a box at (x, y): the first character typed replaces its
// text, Backspace takes one back; Enter, Esc, Up, Down and F10 end it (F1
// shows the screen's help), text then holding what the field shows. A date
// field takes six digits and shows them with their slashes.
BoxKey ReadBoxField(int x, int y, int width, bool isDate, std::string& text) {
    // False until the first accepted character or Backspace. While it is false the cursor stands
    // at the start and the old text is still whole.
    bool typing = false;
    std::string typed = isDate ? DigitsOf(text) : text;
    const size_t limit = isDate ? 6 : static_cast<size_t>(width);
    for (;;) {
        std::string shown = isDate ? DateShown(typed) : typed;
        // The caller's text is updated on every pass, before the key is read, so it holds what is
        // shown whichever key ends the field. Esc does not restore the earlier text; a caller that
        // needs it must keep a copy.
        text = shown;
        WriteAtColour(x, y, PadRight(shown, width), BodyAttr());
        // A full field would put the cursor one past its end: 8 characters of a date in a width of
        // 8 are held at offset 7.
        GotoXY(x + std::min(static_cast<int>(typing ? shown.size() : 0), width - 1), y);
        ShowCursor();
        ReadKeyEx();
        if (ExtendedKey) {
            if (KeyCode == ScanF1) ShowHelpPage(DualMeetScreenHelp);
            if (KeyCode == ScanUp) return BoxKey::Up;
            if (KeyCode == ScanDown) return BoxKey::Down;
            if (KeyCode == ScanF10) return BoxKey::List;
            // Other extended keys are ignored without a beep; after F1 the field is drawn again
            // and goes on with its text unchanged.
            continue;
        }
        if (KeyChar == KeyEsc) return BoxKey::Esc;
        if (KeyChar == KeyEnter) return BoxKey::Enter;
        if (KeyChar == KeyBackspace) {
            if (!typed.empty()) typed.pop_back();
            // Backspace as the first key keeps the rest of the old text, and what is typed next is
            // appended instead of replacing it.
            typing = true;
        } else if ((isDate ? DateChar(KeyChar) : TextChar(KeyChar)) && (!typing || typed.size() < limit)) {
            // The length limit is not tested for this first character, because the old text, even
            // a full one, is dropped here.
            if (!typing) typed.clear();
            typing = true;
            typed += static_cast<char>(KeyChar);
        } else {
            WrongKeyBeep();
        }
    }
}

// The season a new bout of this date belongs to: the current one when the
// date lies in it, else the season the date falls in (from July on, the
// season that starts that year).
uint8_t SeasonOfDate(const std::string& date) {
    int year = ParseNumberField(date, 7, 2), month = ParseNumberField(date, 1, 2);
    if (year == ActiveSeason || year == (ActiveSeason + 1) % 100) return ActiveSeason;
    // Seasons are two-digit starting years. 11/20/96 gives 96, while 02/10/97 gives (97 + 99) %
    // 100 = 96. Adding 99 instead of subtracting 1 takes year 00 to 99 and not below zero.
    return static_cast<uint8_t>(month >= 7 ? year : (year + 99) % 100);
}

// F10 of the box: the duals on file, newest first; false after Esc.
bool PickKnownDual(DualHeader& header) {
    std::vector<KnownDual> duals = KnownDualMeets();
    if (duals.empty()) {
        PressAnyKey("No dual meet is on file yet");
        return false;
    }
    // The menu offers at most 36 entries; the ones past that are cut from the end of the list.
    if (duals.size() > 36) duals.resize(36);
    MenuDef menu{12, 6, 0, 0, "DUAL MEETS", "Enter  Esc=Back", {}};
    for (const KnownDual& d : duals)
        menu.Items.push_back(d.Date + "  " + PadRight(d.School, 15) + (d.Stored ? "  stored" : "  in the files"));
    SetMenu(menu, MenuAttr(), FrameDoubleSingle);
    int choice = 0;
    // The help choice is not a pick, so the menu is asked again.
    do choice = MenuSelect();
    while (choice == MenuHelpChoice);
    CloseWindow();
    // Menu choices count from 1, the vector from 0. Anything outside the list leaves header
    // untouched.
    if (choice < 1 || choice > static_cast<int>(duals.size())) return false;
    header.Date = duals[static_cast<size_t>(choice) - 1].Date;
    header.School = duals[static_cast<size_t>(choice) - 1].School;
    return true;
}

bool RosterReady() {
    if (!FileExists("ID" + DataExt)) {
        ShowSheetError(0);
        ReadKeyEx();
        CloseWindow();
        // The error box is closed here by hand, so its flag has to be cleared with it.
        ErrorBoxShown = false;
        return false;
    }
    if (RosterCount == 0) {
        PressAnyKey("There are no wrestlers on the roster: add one first");
        return false;
    }
    return true;
}

// The date field's Enter: a real date, or the message and false.
bool DateTaken(const std::string& date) {
    std::string problem = MatchDateProblem(date);
    if (problem.empty()) return true;
    PressAnyKey(problem);
    return false;
}

}  // namespace

bool AskDualMeet(DualHeader& header) {
    if (!RosterReady()) return false;
    TextAttr = DialogAttr();
    OpenFramedWindow(17, 8, 64, 15, FrameDouble);
    WriteAt(3, 1, " Enter Dual Meet ");
    WriteAt(4, 3, "Date of the meet");
    WriteAt(4, 4, "Opponent school");
    WriteAt(4, 6, "F10 the dual meets on file   Esc back");
    // The default date is offered only if it would pass the same check as a typed one; otherwise
    // the field starts empty.
    std::string date = MatchDateProblem(DefaultDate).empty() ? DefaultDate : "", school;
    int field = 0;
    bool chosen = false;
    for (;;) {
        BoxKey key = ReadBoxField(22, field == 0 ? 3 : 4, field == 0 ? 8 : 15, field == 0, field == 0 ? date : school);
        if (key == BoxKey::Esc) break;
        if (key == BoxKey::List) {
            // Leaving the list without a pick returns to this box, with the date and school typed
            // so far still in place.
            if ((chosen = PickKnownDual(header))) break;
        } else if (key == BoxKey::Up || key == BoxKey::Down) {
            field = 1 - field;
        } else if (field == 0) {
            if (DateTaken(date)) field = 1;
        } else if (!TrimText(school).empty()) {
            // Up and Down leave the date field without a check, so the date is tested again before
            // it is accepted; a bad one sends the cursor back to it.
            if (!DateTaken(date)) {
                field = 0;
                continue;
            }
            header.Date = date;
            header.School = TrimText(school);
            chosen = true;
            break;
        }
    }
    HideCursor();
    CloseWindow();
    // Done once here for both ways out, typed or picked from the list, since neither sets the
    // season itself.
    if (chosen) header.Season = SeasonOfDate(header.Date);
    return chosen;
}

// ---- deductions -----------------------------------------------------------------

namespace {

// Six lines are two sides times the three kinds. KindLabels and Kinds run in parallel, so their
// order must be changed together.
constexpr int DeductionLines = 6, PointsAt = 36, ReasonAt = 41, ReasonWidth = 20;
const char* const KindLabels[3] = {"flagrant/unsportsmanlike", "other", "unsportsmanlike match pts"};
const DeductionKind Kinds[3] = {DeductionKind::Conduct, DeductionKind::Other, DeductionKind::ConductMatchPoints};

struct DeductionLine {
    bool Ours;
    DeductionKind Kind;
    std::string Points, Reason;
};

// Always gives six lines, ours first, in the order of Kinds, which DrawDeductionBox and the cell
// arithmetic rely on. Deductions of the same side and kind share a line: 1 and 2 points show as
// "3", with the first reason that is not empty.
std::vector<DeductionLine> LinesOf(const std::vector<Deduction>& deductions) {
    std::vector<DeductionLine> lines;
    for (bool ours : {true, false})
        for (DeductionKind kind : Kinds) {
            DeductionLine line{ours, kind, "", ""};
            int points = 0;
            for (const Deduction& d : deductions)
                if (d.Ours == ours && d.Kind == kind) {
                    points += d.Points;
                    if (line.Reason.empty()) line.Reason = d.Reason;
                }
            if (points > 0) line.Points = std::to_string(points);
            lines.push_back(line);
        }
    return lines;
}

std::vector<Deduction> DeductionsOf(const std::vector<DeductionLine>& lines) {
    std::vector<Deduction> deductions;
    for (const DeductionLine& line : lines) {
        // A line without points above 0 yields no deduction, even if a reason was typed.
        int points = StrToInt(line.Points);
        if (points > 0) deductions.push_back({line.Ours, line.Kind, points, TrimText(line.Reason)});
    }
    return deductions;
}

void DrawDeductionBox(const std::vector<DeductionLine>& lines) {
    TextAttr = DialogAttr();
    OpenFramedWindow(9, 7, 72, 17, FrameDouble);
    WriteAt(3, 1, " Team Points Deducted ");
    WriteAt(PointsAt - 2, 2, "Points  Reason");
    for (int i = 0; i < DeductionLines; ++i) {
        const DeductionLine& line = lines[static_cast<size_t>(i)];
        // The side is named only on the first line of its three, 0 and 3.
        WriteAtColour(3, 3 + i, i == 0 ? "Us" : i == 3 ? "Them" : "", DialogAttr());
        WriteAtColour(9, 3 + i, KindLabels[i % 3], DialogAttr());
        WriteAtColour(PointsAt, 3 + i, PadRight(line.Points, 2), BodyAttr());
        WriteAtColour(ReasonAt, 3 + i, PadRight(line.Reason, ReasonWidth), BodyAttr());
    }
    WriteAtColour(3, 10, "Enter next   Esc done", DialogAttr());
}

}  // namespace

bool EditDeductions(std::vector<Deduction>& deductions) {
    std::vector<DeductionLine> lines = LinesOf(deductions);
    DrawDeductionBox(lines);
    int cell = 0;  // line * 2, + 1 for the reason
    for (;;) {
        DeductionLine& line = lines[static_cast<size_t>(cell / 2)];
        bool reason = cell % 2 == 1;
        std::string& text = reason ? line.Reason : line.Points;
        std::string before = text;
        BoxKey key = ReadBoxField(reason ? ReasonAt : PointsAt, 3 + cell / 2, reason ? ReasonWidth : 2, false, text);
        // On Enter, points such as "1x" differ from their digits "1", so the text the field had on
        // entry is put back. An empty field is allowed and means no deduction.
        if (!reason && key == BoxKey::Enter && !text.empty() && DigitsOf(text) != text) {
            WrongKeyBeep();
            text = before;
            continue;
        }
        if (key == BoxKey::Esc) break;
        if (key == BoxKey::Up) cell = (cell + 2 * DeductionLines - 2) % (2 * DeductionLines);
        if (key == BoxKey::Down) cell = (cell + 2) % (2 * DeductionLines);
        if (key == BoxKey::Enter) cell = (cell + 1) % (2 * DeductionLines);
    }
    HideCursor();
    CloseWindow();
    std::vector<Deduction> after = DeductionsOf(lines);
    // The converted lists are compared, not the typed lines, so a reason added to a line without
    // points is no change.
    if (after == deductions) return false;
    deductions = after;
    return true;
}

// ---- deleting -------------------------------------------------------------------

bool AskDeleteMeet(const DualMeet& meet) {
    AskYesNo("Delete the dual meet of " + meet.Header.Date + " against " + meet.Header.School);
    if (KeyChar != 'Y') return false;
    AskYesNo("Delete its matches from the wrestlers' files too");
    // Here N is an answer: the meet goes and the matches stay. Any other key gives up with nothing
    // deleted.
    if (KeyChar != 'Y' && KeyChar != 'N') return false;
    // Kept in a local because KeyChar is shared and the answer is needed again for the notice.
    bool deleteMatches = KeyChar == 'Y';
    if (!DeleteDualMeet(meet, deleteMatches)) return false;
    FlashNotice(deleteMatches ? "Dual meet and its matches deleted" : "Dual meet deleted; its matches are kept",
                NoticeAttr());
    CloseWindow();
    return true;
}

// ---- the full data sheet ----------------------------------------------------------

bool ShowBoutOnSheet(DualMeet& meet, size_t i) {
    // The sheet works on copies of the match and its extras; the row is written only at the end,
    // so giving up or changing nothing leaves it as it was.
    DualRow& row = meet.Rows[i];
    int entry = FindRosterEntry(row.Number);
    if (entry == 0) return false;
    MatchRecord match = RowMatch(row, meet.Header);
    // The origin slot belongs to the wrestler the bout came from. If the row now has another
    // number, slot 0 is passed instead.
    bool sameWrestler = row.HasOrigin && UpperCase(row.OriginNumber) == UpperCase(row.Number);
    MatchRecord before = match;
    ExtraNearFalls extras = row.Extras;
    if (!EditMatchOnSheet(entry, sameWrestler ? row.OriginSlot : 0, match, extras)) return false;
    // The bout stays in its meet: its school and date are the meet's.
    if (!SameMeetSchool(match.School.Text(), before.School.Text()) || match.MatchDate.Text() != before.MatchDate.Text()) {
        // A change to either one puts both back. A school spelling that SameMeetSchool accepts
        // stays as typed when the date is unchanged.
        match.School = before.School;
        match.MatchDate = before.MatchDate;
        PressAnyKey("The school and date of a bout are the meet's: they stay " + TrimText(before.School.Text()) + ", " +
                    before.MatchDate.Text());
    }
    // Compared after the school and date are put back, so an edit of those alone does not mark the
    // row as edited.
    if (std::memcmp(&before, &match, sizeof match) == 0 && extras == row.Extras) return false;
    row.Extras = extras;
    row.Edited = true;
    row.Sheet = match;
    // The row's own texts are derived again from the edited match, so that they agree with the
    // sheet.
    row.Opponent = TrimText(match.Opponent.Text());
    row.Code = BoutCodeText(match.Result, match.Decision);
    row.Score = ScoreTextOf(match);
    return true;
}
