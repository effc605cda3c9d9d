// The help file: pages of help text read one at a time, and the general help
// viewer that the menus, the roster window and the output-device menu show
// with F1.
//
// The help file "Darovov.SOS" is built from the text source in help/; its
// layout is teamfiles/help_codec.h.
#pragma once
#include <cstdint>
#include <string>

#include "teamfiles/help_codec.h"

constexpr int HelpNameLength = 12;

// Name of the help file, without directory (at most 12 characters); "Help.SOS"
// until start-up sets "Darovov.SOS".
extern std::string HelpFileName;
// The page ShowHelp starts at and the page ReadHelpPage was last asked for.
extern int HelpPageNo;
// Set by OpenHelpFile: true when the help file can be read.
extern bool HelpFileOpen;
// Set by ReadHelpPage: nonzero when the read failed.
extern int HelpError;

// Text of line 1..15 of a page (a stored length above 40 reads as 40).
std::string HelpLineText(const HelpPageRecord& page, int line);
// Put text (cut to 40 characters) into line 1..15 of a page.
void SetHelpLine(HelpPageRecord& page, int line, const std::string& text);

// A link inside a help line, written "[" text "|" target page "]".
struct HelpLink {
    uint8_t Column;     // window column of the link text
    uint8_t Row;        // window row of the link text
    std::string Text;   // at most 20 characters
    uint16_t Target;    // help-file page number
};
constexpr int HelpMaxLinks = 30;
constexpr int HelpLinkTextLength = 20;

// Take the link groups out of a line: every "[" text "|" page "]" becomes its
// text. Each link found is appended to links (while fewer than HelpMaxLinks
// are there) with column = firstColumn + its position - 1 and the given row.
std::string TakeHelpLinks(const std::string& line, int firstColumn, int row,
                          HelpLink* links, int& linkCount);

// Open the help file name (looked up in the current directory, without
// regard to case); sets HelpFileOpen.
void OpenHelpFile(const std::string& name);
// Fill record with page pageNo of the help file name; HelpPageNo becomes
// pageNo. Sets HelpError nonzero (and says so in a box) when the page cannot
// be read.
void ReadHelpPage(HelpPageRecord& record, int pageNo, const std::string& name);
// End the use begun by OpenHelpFile.
void CloseHelpFile();

// The help viewer: shows the topic that starts at HelpPageNo of the help file
// (HelpFileName, or name) in a framed window, pages through it with PgUp and
// PgDn, follows links with the cursor keys and Enter, goes back with
// Backspace, and returns on Esc with the screen and the window stack as they
// were. Without a readable help file it shows nothing.
void ShowHelp();
void ShowHelp(const std::string& name);
// The help viewer at the topic that starts at page: HelpPageNo := page, then
// ShowHelp.
void ShowHelpPage(int page);

// ---- the viewer's pieces, shared with the field help reader ------------------

// Line 1 of a shown page: "Help", then "  (more " + down arrow + ")" when more
// is set, "  (continued)" when continued is set, then " Page n of m" moved
// to end at the 40th character.
std::string HelpHeader(bool more, bool continued, int page, int total);
// Draw a page in the current help window: header on row 2, title in place of
// line 2 on row 4, lines 3..15 on rows 5..17, all from column 5 and padded to
// 40; the link groups are taken out into links (room for HelpMaxLinks).
// Returns the number of links.
int DrawHelpPage(const HelpPageRecord& page, const std::string& header, const std::string& title,
                 HelpLink* links);
// The key line on the window's second-last row: left from column 5, then
// "PgUp" and "PgDn" (or blanks) from column width - 12.
void DrawHelpKeys(const std::string& left, bool up, bool down);
// Read keys until one ends link selection. Without links: one key. With
// links: the selected one (index into links, in and out) in NoticeAttr, the
// others in the link colour; Home, End, the arrow keys and Space move the
// selection; PgUp, PgDn, F1, Esc and Enter end it (Backspace too when
// backspaceEnds). The key stays in KeyCode and ExtendedKey.
void SelectHelpLink(HelpLink* links, int count, int& selected, bool backspaceEnds);
// Page through help from page start inside the open help window: PgUp and
// PgDn within the topic, Enter follows a link, Backspace goes back; Esc
// returns (and so does Backspace on the first page when linkView is set: the
// caller's own page comes back).
void BrowseHelp(const std::string& name, int start, bool linkView);
// The help window: (29,2)-(76,21), divided, double outer frame, in HelpAttr,
// cursor hidden.
void OpenHelpWindow();
