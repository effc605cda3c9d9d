// Configuration > Set Current Season.
#pragma once

// The season chooser: the number typed at "Enter Season Number:" becomes the
// current season (CurrentSeason and ActiveSeason) and the setup file is
// saved; Esc changes nothing. When the season changed, the user is asked
// whether to start a new year-to-date record book.
void SetCurrentSeason();
