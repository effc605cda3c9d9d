// Configuration > Set Current Season.
#pragma once

// The season chooser: the number typed at "Enter Season Number:" becomes the
// current season (CurrentSeason and ActiveSeason) and the setup file is
// saved; Esc changes nothing. When the season changed, the year-to-date
// record book is built again from the new season's matches on file.
void SetCurrentSeason();
