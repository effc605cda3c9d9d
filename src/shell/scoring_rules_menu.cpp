// Configuration > Scoring Rules.
#include "shell/scoring_rules_menu.h"

#include <string>

#include "database/dialogs.h"
#include "database/match_records.h"
#include "database/record_book_rebuild.h"
#include "database/rules_store.h"
#include "forms/help_file.h"
#include "screen/formatting.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

// Asks for a season, then for its rule set, stores a changed choice and has the record books
// rebuilt. Each question closes its own window before it returns, so the next step starts from the
// screen the menu left. Leaving either question, or picking the rules already in force, ends
// before anything is saved.
constexpr int SeasonDigits = 3, LastSeason = 99;
constexpr int ScoringRulesHelp = 82;

int AskSeason() {
    OpenDialog(SeasonChooserDialog);
    TextAttr = PromptAttr();
    WriteAt(46, WindowTable[CurrentWindow].Height - 1, "");
    int season = ReadBoundedNumber(SeasonDigits, LastSeason, true, true);
    CloseWindow();
    return season;
}

// The rule set chosen for season, or 0 after Esc.
int AskRules(int season) {
    MenuDef menu{23, 8, 0, 0, "SCORING RULES " + SeasonLabel(season), "Enter  Esc=Exit  F1=Help", {}};
    for (const ScoringRules& r : RuleSets)
        menu.Items.push_back(std::string(r.Name) + (r.Code == DefaultRuleSet(season) ? " (default)" : ""));
    PlaceSubMenu(menu);
    SetMenu(menu, MenuAttr(), FrameDoubleSingle);
    // A rule set's code doubles as its 1-based item number, so RuleSets must stay in code order
    // from 1; otherwise the bar and the returned choice would name another set.
    ShowMenuChoice(static_cast<int>(RulesOfSeason(season).Code));
    int choice;
    while ((choice = MenuSelect()) == MenuHelpChoice) ShowHelpPage(ScoringRulesHelp);
    CloseWindow();
    return choice;
}

}  // namespace

void ChooseScoringRules() {
    int season = AskSeason();
    // Season 0 is a valid answer, so only a negative number means the question was left.
    if (season < 0) return;
    int choice = AskRules(season);
    if (choice < 1 || choice > RuleSetCount || choice == static_cast<int>(RulesOfSeason(season).Code)) return;
    std::string problem;
    if (!SaveSeasonRules(season, static_cast<RuleSet>(choice), problem)) {
        PressAnyKey("The rules could not be kept: " + problem);
        return;
    }
    FlashNotice("Counting the near falls of the record books again ...", NoticeAttr());
    // Comes after the save so that the near falls are counted by the new rules; the notice stays
    // up until the CloseWindow below.
    RebuildRecordBooks(ActiveSeason, true, true);
    CloseWindow();
}
