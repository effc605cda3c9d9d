// Database > Enter Match Statistics: what the sources of the match-entry
// loop share (the loop, the sheet's keys, saving). Callers use
// reports/match_entry.h.
#pragma once
#include <cstdint>
#include <string>

#include "database/match_records.h"
#include "platform/dos_files.h"

namespace match_entry {

// The loop's state.
extern MatchRecord ShownCopy;  // the slot on the sheet as it was when it was shown
extern ExtraNearFalls ShownExtras;  // and its extra values
extern bool Typing;            // a character has been typed into the current field
extern bool FieldFull;         // ... up to its last position
extern bool Leaving;           // Esc was answered: back to the menu
// Slot MatchCount + 1 holds a new match that the next save is to write too.
extern bool AppendNewMatch;
// The field a failed check names, where the cursor goes once its error box
// is closed (NoCorrection: none pending). Nothing of the sheet is drawn while
// the box shows: the box holds its message alone.
constexpr int NoCorrection = -2;
extern int FieldToCorrect;
// The sheet shows one bout for another screen (EditMatchOnSheet): F3 takes
// the match back after its check without writing it, and the keys that go
// to other matches or wrestlers are refused.
extern bool BoutOnly;

// The match on the sheet: slot CurrentMatch of the match table.
MatchRecord& Current();
ExtraNearFalls& CurrentExtras();
bool IsDigit(uint8_t c);
bool IsPrintable(uint8_t c);
bool IsIdChar(uint8_t c);

// The loop (match_entry.cpp).
bool MatchChanged();
void DiscardChanges();
void ShowHeader();
void ResetTyping();
void ShowSlot(int slot);
// The "Press any key" of an error box: the key is taken and the box closed.
void CloseErrorBox();
// A character typed into the current field, and an arrow, Enter or Backspace.
void TypeChar(uint8_t ch);
void MoveKey(uint8_t key);
// The key loop, until Leaving.
void RunSheet();

// The sheet's keys (match_entry_keys.cpp).
void FunctionKey(uint8_t scan);
void PlainKey(uint8_t ch);

// Saving (match_entry_save.cpp).
// A new match after the last one; a full file shows its last match instead.
void BeginNewMatch(bool tellWhenFull);
// The wrestler's file opened, or an error box shown (closed by the next key).
bool OpenWrestlerFile(int entry, DosFile& file);
// The wrestler's file is open in file: it becomes the current one.
void TakeWrestler(int entry, DosFile&& file);
bool EnsureWrestlerFileOpen();
// His old places leave both books, then his current marks are offered.
void UpdateRecordBooks();
// One save of the wrestler's file and both record books.
bool SaveSheetAndBooks();
// After a failed check: the cursor goes to the field the message names.
void GoToFieldToCorrect(int field);
// Before the sheet goes to another match: a changed match is offered for
// saving. False when the user stays (Esc, or a save that failed).
bool ConfirmLeaving();

}  // namespace match_entry
