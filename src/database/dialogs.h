// Pop-up dialog boxes and the paged list viewer of the database screens.
//
// The boxes show a few lines of one of three constant text tables under a
// fixed title and stay open: the caller reads the answer inside the box and
// closes it with CloseWindow. The paged list shows long pre-formatted text:
// fixed heading lines, a body that scrolls and moves sideways, a page counter,
// and a pick mode in which the user chooses one body line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The text tables. ValidationMessages: lines 0..16 (at most 49 characters);
// SheetKeyHelp: lines 0..13 (at most 67); DialogPrompts: lines 1..10 (at most
// 43; entry 0 is unused).
constexpr int ValidationMessageCount = 17;
constexpr int SheetKeyHelpCount = 14;
constexpr int DialogPromptCount = 11;
extern const char* const ValidationMessages[ValidationMessageCount];
extern const char* const SheetKeyHelp[SheetKeyHelpCount];
extern const char* const DialogPrompts[DialogPromptCount];

// Box types of ShowDialogBox.
enum DialogBoxType : int {
    ErrorBox = 1, HelpBox = 2, PromptBox = 3, VerifyBox = 4, KeyDefinitionsBox = 5
};

// The prompt box in use: 0 change match, 1 verify, 2 change name, 3 change
// season, 4 find, 5 delete match, 6 season chooser (as 3).
enum DialogKinds : uint8_t {
    ChangeMatchDialog = 0, VerifyDialog = 1, ChangeNameDialog = 2, ChangeSeasonDialog = 3,
    FindDialog = 4, DeleteMatchDialog = 5, SeasonChooserDialog = 6
};
extern uint8_t DialogKind;

// Draw a box with the lines first..last of the type's table; column places
// the title of a verify box (40 is the centre). The box stays open.
void ShowDialogBox(int first, int last, int type, int column);
// Set DialogKind and open the prompt box of that kind (3 and 6: the season
// chooser). Clears EscapePressed. The box stays open.
void OpenDialog(int kind);

// The paged list, set up through SetUpPagedList before ShowPagedList runs.
constexpr int ListLineMax = 140;   // characters of a heading or body line
constexpr int MaxHeaderLines = 3;
constexpr int ListColumnLimit = 121;
extern uint8_t HeaderLines;                 // 0..3 fixed heading lines
extern std::string ListHeader[MaxHeaderLines];
// The body lines; body line n (numbered from 1) is ListLines[n - 1]. A line
// beyond the vector's end shows as empty.
extern std::vector<std::string> ListLines;
extern int ListTop;      // body line shown first (the selected line in pick mode)
extern int ListColumn;   // first character shown: 1, 9, 17, ... 121

// A list for the viewer: its fixed heading lines (the first three are shown)
// and its body lines.
struct PagedListSetup {
    std::vector<std::string> Headings;
    std::vector<std::string> Lines;
};
// The first `headings` of lines as the fixed headings, the rest as the body.
PagedListSetup SplitHeadings(std::vector<std::string> lines, size_t headings);
// The viewer set up for list, from its first body line and first column.
void SetUpPagedList(PagedListSetup list);
// The body line n (from 1), or "" outside the body.
std::string ListLineAt(int n);
// The viewer's lines given back: no headings, no body.
void ReleasePagedList();

// Draw the headings and one page of the body in the text region (rows 2 to
// the last row but one); with highlight the line ListTop blinks.
void DrawListPage(int pageSize, int total, uint8_t colour, bool highlight);
// "Page  n of  m" on the last screen row.
void ShowPageNumber(int top, int total, int pageSize);
// The viewer. pickMode true on entry allows Ctrl-B (choose a line); on return
// it is true only when the user picked a line, which is then ListTop.
void ShowPagedList(int pageSize, int total, uint8_t colour, bool& pickMode);
