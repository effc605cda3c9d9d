// The About pages (main menu > About...) and the closing screen, and the
// maker's texts that they, the banner, the crash screen and the printed
// footer show.
//
// The maker's texts are build settings: each can be replaced when the program
// is built (cmake -DGX_MAKER_NOTICE="..." and so on, see src/programs.cmake).
#pragma once
#include <cstdint>
#include <string>

#ifndef GX_MAKER_NOTICE
#define GX_MAKER_NOTICE "A statistics manager for school wrestling teams"
#endif
#ifndef GX_MAKER_CONTACT
#define GX_MAKER_CONTACT "whoever keeps Grapplex for your team, or fix the"
#endif
#ifndef GX_MAKER_HELPLINE
#define GX_MAKER_HELPLINE "On Linux, Grapplex runs well without this file."
#endif
#ifndef GX_MAKER_RIGHTS
#define GX_MAKER_RIGHTS "Your team's data stays yours, in its own directory."
#endif

// The product texts the shell hands to the banner, the About pages and the
// closing screen.
inline const char* const ProductTitle = " Grapplex";  // at most 40 characters
inline const char* const ProductSubtitle = "";        // at most 40
inline const char* const ProductVersion = "4.0";      // at most 8
// The notice line (at most 50 characters): banner, program page, closing screen, footer.
inline const char* const MakerNotice = GX_MAKER_NOTICE;
// The crash screen's line between "Please jot down the following numbers and
// call" and "problem yourself." (at most 48 characters).
inline const char* const MakerContactLine = GX_MAKER_CONTACT;
// The help line under the CONFIG.SYS explanation (shown in 52 columns).
inline const char* const MakerHelpLine = GX_MAKER_HELPLINE;
// The rights line of the program page.
inline const char* const MakerRightsLine = GX_MAKER_RIGHTS;

// The "ABOUT THE..." menu, opened as a sub-menu of the current menu; Esc
// returns to it.
void ShowAboutMenu(const std::string& title, const std::string& subtitle,
                   const std::string& notice, const std::string& version);
// The ring-binder sheet the three pages are drawn on (a saved window over the
// whole screen; the current attribute is left at KeyLabelAttr).
void DrawAboutSheet();
void ShowConceptPage();
void ShowAuthorPage();
void ShowProgramPage(const std::string& title, const std::string& subtitle,
                     const std::string& notice, const std::string& version);

// The screen left behind when the program ends, drawn in attr.
void ShowExitScreen(const std::string& title, const std::string& subtitle,
                    const std::string& notice, const std::string& version, uint8_t attr);
