// Database > Enter Dual Meet: a whole dual meet on one screen.
//
// A box asks for the date and the opponent school (F10 lists the duals on
// file); the meet opens stored, found in the wrestlers' files, or new. Each
// row is one weight in bout order: our wrestler's roster number (F10 picks
// him from the roster), the opponent's name (the school's wrestlers met
// before are offered as it is typed; Tab takes the name offered), the
// result code and the score or time. The team score at the top is counted
// again after every change. F3 checks every bout as the data sheet does and
// saves the meet; F4 deletes it; F5 shows the bout on the full data sheet;
// F6 takes team points off; F7 makes the row's weight the first bout.
#pragma once

void EnterDualMeet();
