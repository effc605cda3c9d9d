// Configuration > Scoring Rules: the rules that score one season.
#pragma once

// The season is chosen from the season list, then its rules from a menu
// (the rules in force for it highlighted, the default marked). A new choice
// is kept in the meet store and the record books are built again, so that
// their near falls are counted by it. Esc at either step changes nothing.
void ChooseScoringRules();
