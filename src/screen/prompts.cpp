// Prompts, messages and banners, and the low-level writing helpers.
#include "screen/prompts.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/exit_steps.h"
#include "platform/key_input.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"

bool ClockEnabled = false;

namespace {

constexpr size_t MaxBoxText = 80, MaxNoticeText = 76, MaxBannerText = 80;

std::string Cut(const std::string& text, size_t max) { return text.substr(0, std::min(text.size(), max)); }

int Length(const std::string& text) { return static_cast<int>(text.size()); }

// Half the length, halves rounded away from zero.
int HalfRounded(int length) { return (length + 1) / 2; }

// What of a text fits between column 4 of the current window and its right
// frame (all of it, but for a box that had to be cut at the screen's edge).
std::string FitInWindow(const std::string& text) {
    const WindowSlot& w = WindowTable[CurrentWindow];
    int room = std::max(w.Right - w.Left - 3, 0);
    return Cut(text, static_cast<size_t>(room));
}

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// A name as people spell it: letters (the accented ones of the code page
// too), blanks, apostrophes, hyphens, commas and points.
bool IsNameChar(uint8_t c) {
    return c == ' ' || c == '\'' || c == '-' || c == ',' || c == '.' || IsLetterChar(c);
}

uint8_t AsciiUpper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; }

void Buzz() { SoundSweep(50, 150, 500, 2, 20, 0); }

// Wait for the banner: until a key comes or the clock's hundredths have
// changed 100 times (about 5.5 s of the PC's clock). It sleeps from tick to
// tick, waking once a tick (a millisecond past it, so that the tick has come)
// or at the key.
void WaitForKeyOrTicks() {
    int last = GetDateTime().Hundredths;
    int changes = 0;
    while (changes < 100) {
        if (BiosKeyWaitingFor(MsToNextTimerTick() + 1)) {
            ReadKeyEx();
            return;
        }
        int now = GetDateTime().Hundredths;
        if (now != last) {
            ++changes;
            last = now;
        }
    }
}

// Wait for a key by polling, keeping the clock line up to date.
void PollForKey() {
    while (!KeyCheck())
        if (ClockEnabled) ShowClock();
}

}  // namespace

// ---- boxes ----------------------------------------------------------------

void PressAnyKey(const std::string& text) {
    std::string shown = Cut(text, MaxBoxText);
    TextAttr = MessageAttr;
    if (Length(shown) < 28) {
        OpenFramedWindow(22, 5, 57, 9, FrameSingle);
    } else {
        int h = HalfRounded(Length(shown));
        OpenFramedWindow(36 - h, 6, 43 + h, 10, FrameSingle);
    }
    HideCursor();
    WriteAt(4, 2, FitInWindow(shown));
    WriteAt(4, 4, "Press any key to continue...");
    Beep(800);
    ReadKeyEx();
    CloseWindow();
}

void AskYesNo(const std::string& text) {
    std::string question = Cut(text + " (Y/N)? ", MaxBoxText);
    CursorShape before = CurrentCursorShape();
    TextAttr = DialogAttr();
    if (Length(question) < 31) {
        OpenFramedWindow(20, 10, 59, 14, FrameDouble);
    } else {
        int h = HalfRounded(Length(question));
        OpenFramedWindow(36 - h, 10, 43 + h, 14, FrameDouble);
    }
    WriteAt(4, 4, "Press \"Y\" or \"N\" to continue...");
    WriteAt(4, 2, FitInWindow(question));
    ShowCursor();  // left just after the question
    for (;;) {
        ReadKeyEx();
        if (!ExtendedKey && (KeyChar == 'Y' || KeyChar == 'y' || KeyChar == 'N' || KeyChar == 'n' ||
                             KeyChar == KeyEsc))
            break;
        WrongKeyBeep();
    }
    KeyChar = KeyCode = AsciiUpper(KeyChar);
    CloseWindow();
    SetCursorShape(before);
}

void ShowNotice(int row, const std::string& text, int style) {
    std::string shown = Cut(text, MaxNoticeText);
    int half = Length(shown) / 2;
    int pad = Length(shown) % 2 == 1 ? 4 : 3;
    OpenFramedWindow(40 - half - pad, row - 1, 40 + half + 4, row + 1, style);
    WriteText(FitInWindow(shown));
}

void FlashNotice(const std::string& text, uint8_t attr) {
    TextAttr = attr;
    ShowNotice(13, text, FrameSingle);
    HideCursor();
    Delay(500);
}

void DrawTitleBar(const std::string& /*notice*/, const std::string& title, const std::string& version) {
    FillDesktop(DesktopAttr(), 176);
    TextAttr = DesktopAttr();
    ClearArea(1, 1, ScreenCols, 1);
    WriteCentred(1, title);
    WriteAt(79 - Length(version), 1, "v" + version);
}

// The banner box (rows of the box; base is 4 without a subtitle, 5 with one,
// so the box is 9 or 10 rows high):
//   row 2         the title, centred
//   row 3         the subtitle, centred (when there is one)
//   row base      "Version " and the version, centred
//   row base + 1  the edition line of a test version (when the version is marked)
//   row base + 2  the notice, centred
//   rows base + 3 and base + 4 blank; the box's last row (base + 5) is its frame
void DrawBanner(const std::string& title, const std::string& subtitle, const std::string& notice,
                const std::string& version) {
    std::string t = Cut(title, MaxBannerText), s = Cut(subtitle, MaxBannerText);
    std::string n = Cut(notice, MaxBannerText), v = Cut(version, MaxBannerText);
    int base = s.empty() ? 4 : 5;
    int mid = ScreenRows / 2;
    int half = (Length(n) > Length(t) ? Length(n) : Length(t)) / 2 + 3;

    SetRegion(1, 1, ScreenCols, ScreenRows);
    FillDesktop(DesktopAttr(), 176);
    HideCursor();
    TextAttr = MenuAttr();
    OpenFramedWindow(40 - half, mid - 4, 40 + half, mid + base, FrameBlank);

    WriteCentred(2, t);
    if (!s.empty()) WriteCentred(3, s);
    WriteCentred(base, "Version " + v);
    if (v.find('\xE1') != std::string::npos)
        WriteCentred(base + 1, "Limited BETA Release");
    else if (v.find('\xE0') != std::string::npos)
        WriteCentred(base + 1, "ALPHA Development Version");
    WriteCentred(base + 2, n);
}

void ShowBanner(bool wait, const std::string& title, const std::string& subtitle,
                const std::string& notice, const std::string& version) {
    DrawBanner(title, subtitle, notice, version);
    if (wait) WaitForKeyOrTicks();
    ShowCursor();
    GotoXY(1, ScreenRows - 1);
    CloseWindow();
}

namespace {
std::string FatalText;
}  // namespace

const std::string& LastFatalError() { return FatalText; }

[[noreturn]] void FatalError(const std::string& text) {
    FatalText = text;
    SetRegion(1, 1, ScreenCols, ScreenRows);
    TextAttr = 0x1F;
    WriteAt(1, ScreenRows - 3, "\x07" "FATAL ERROR: " + text);
    WriteAt(1, ScreenRows - 2, "Program Aborted");
    GotoXY(1, ScreenRows - 1);
    ShowCursor();
    Halt(0);
}

// ---- entry routines ---------------------------------------------------------

int ReadBoundedNumber(int maxDigits, int maximum, bool needDigit, bool buzz) {
    auto refuse = [buzz] {
        if (buzz)
            Buzz();
        else
            WrongKeyBeep();
    };
    int count = 0, value = 0;
    ShowCursor();
    for (;;) {
        ReadKeyEx();
        if (EscapePressed) {
            value = -1;
            break;
        }
        bool plain = !ExtendedKey;
        if (plain && KeyCode == KeyEnter && (count > 0 || !needDigit) && value <= maximum) {
            break;
        } else if (plain && IsDigit(KeyCode) && count < maxDigits) {
            WriteChar(KeyCode);
            ++count;
            value = value * 10 + (KeyCode - '0');
        } else if (plain && KeyCode == KeyBackspace && count > 0) {
            CursorBack(1);
            WriteChar(' ');
            CursorBack(1);
            value /= 10;
            --count;
        } else {
            refuse();
        }
    }
    HideCursor();
    return value;
}

int ReadNumber(int maxDigits) {
    maxDigits = std::clamp(maxDigits, 0, 5);
    int maximum = 1;
    for (int i = 0; i < maxDigits; ++i) maximum *= 10;
    return ReadBoundedNumber(maxDigits, std::min(maximum - 1, 32767), false, true);
}

// With length 4 the entry is a number: untyped places are filled with
// leading zeros, so "12" comes back as "0012".
void ReadPlainText(std::string& text, int length) {
    length = std::clamp(length, 0, 255);
    int pos = 1;
    text.assign(static_cast<size_t>(length), ' ');
    uint8_t saved = TextAttr;
    TextAttr = BodyAttr();
    ShowCursor();
    bool escape = false, enter = false;
    while (!escape && !enter && pos <= length) {
        PollForKey();
        if (ClockEnabled) TextAttr = BodyAttr();
        if (ExtendedKey) {
            if (KeyCode == ScanForeignChar) WrongKeyBeep();
            continue;
        }
        uint8_t c = KeyChar;
        if (c == KeyEsc) {
            escape = true;
        } else if (c == KeyEnter) {
            enter = true;
        } else if (length == 4 ? IsDigit(c) : IsNameChar(c)) {
            WriteChar(c);
            text[pos - 1] = static_cast<char>(c);
            ++pos;
        } else if (c == KeyBackspace && pos > 1) {
            CursorBack(1);
            WriteChar(' ');
            CursorBack(1);
            --pos;
            text[pos - 1] = ' ';
        } else if (c != KeyBackspace) {
            WrongKeyBeep();
        }
    }
    int typed = pos - 1;
    if (length == 4 && !escape && typed < 4) text = std::string(4 - typed, '0') + text.substr(0, typed);
    HideCursor();
    TextAttr = saved;
}

// ---- writing helpers --------------------------------------------------------

void WriteAt(int x, int y, const std::string& text) {
    GotoXY(x, y);
    WriteText(text);
}

void WriteAtColour(int x, int y, const std::string& text, uint8_t attr) {
    TextAttr = attr;
    WriteAt(x, y, text);
}

void WriteCentred(int row, const std::string& text) {
    int h = RegionWidth() / 2 + 1;
    if (h % 2 == 1) ++h;
    WriteAt(std::max(h - Length(text) / 2, 1), row, text);
}

void WriteCentredOffset(int row, const std::string& text, int offset) {
    WriteAt(std::max(RegionWidth() / 2 - Length(text) / 2 + offset, 1), row, text);
}

// Straight into screen memory, running on into the next row as the memory
// does; the cursor stays where it is and nothing scrolls.
void WriteDirect(int x, int y, const std::string& text) {
    if (x < 1 || x > ScreenCols || y < 1 || y > MaxScreenRows) return;
    int n = std::min(Length(text), ScreenCols);
    for (int i = 0; i < n; ++i) {
        Cell& cell = ScreenCell(x, y);
        cell.Char = static_cast<uint8_t>(text[i]);
        cell.Attr = TextAttr;
        if (++x > ScreenCols) {
            x = 1;
            if (++y > MaxScreenRows) return;
        }
    }
}

void ClearArea(int left, int top, int right, int bottom) {
    SetRegion(left, top, right, bottom);
    ClearRegion();
    SetRegion(1, 1, ScreenCols, ScreenRows);
}

void FillDesktop(uint8_t attr, uint8_t ch) {
    if (!ColourDisplay) {
        ch = 177;
        attr = 0x0F;
    }
    FillScreenMemory(ch, attr);
}

namespace {

// One box character at a position of the region; the region's last cell is
// put straight into screen memory so that the box does not scroll it.
void BoxCell(int x, int y, uint8_t ch) {
    if (x == RegionWidth() && y == RegionHeight()) {
        Region r = CurrentRegion();
        WriteDirect(r.Left + x - 1, r.Top + y - 1, std::string(1, static_cast<char>(ch)));
        return;
    }
    WriteAt(x, y, std::string(1, static_cast<char>(ch)));
}

}  // namespace

void DrawBox(int left, int right, int top, int bottom, int style) {
    struct BoxChars {
        uint8_t H, V, TL, TR, BL, BR;
    };
    static const BoxChars Styles[2] = {{205, 186, 201, 187, 200, 188}, {196, 179, 218, 191, 192, 217}};
    if (style != 0 && style != 1) return;
    const BoxChars& b = Styles[style];
    for (int x = left + 1; x <= right - 1; ++x) {
        BoxCell(x, top, b.H);
        BoxCell(x, bottom, b.H);
    }
    for (int y = top + 1; y <= bottom - 1; ++y) {
        BoxCell(left, y, b.V);
        BoxCell(right, y, b.V);
    }
    BoxCell(left, top, b.TL);
    BoxCell(right, top, b.TR);
    BoxCell(left, bottom, b.BL);
    BoxCell(right, bottom, b.BR);
}

void ClearField(int n) {
    uint8_t saved = TextAttr;
    TextAttr = BodyAttr();
    WriteText(std::string(static_cast<size_t>(std::clamp(n, 0, 255)), ' '));
    TextAttr = saved;
}

void ClearFieldAt(int x, int y, int n) {
    GotoXY(x, y);
    ClearField(n);
    GotoXY(x, y);
}

void SetAttrByte(uint8_t attr) {
    SetTextColor(attr & 15);
    SetTextBackground((attr / 16) & 15);
}

void CursorBack(int n) { GotoXY(std::max(WhereX() - n, 1), WhereY()); }

void ScrollListLine(uint8_t key, int& counter) {
    if (key == ScanUp) {
        --counter;
        GotoXY(1, 1);
        InsertLine();
    } else {
        ++counter;
        GotoXY(1, 1);
        DeleteLine();
    }
}

bool ReadTypedAnswer(int column, int row, int length, bool (*accepts)(uint8_t), std::string& answer,
                     bool beepOnEmptyBackspace) {
    answer.clear();
    WriteAtColour(column, row, std::string(static_cast<size_t>(std::max(length, 0)), ' '), BodyAttr());
    GotoXY(column, row);
    ShowCursor();
    for (;;) {
        ReadKeyEx();
        if (EscapePressed) break;
        if (!ExtendedKey && KeyChar == KeyEnter) return true;
        if (!ExtendedKey && KeyChar == KeyBackspace && (!answer.empty() || !beepOnEmptyBackspace)) {
            if (answer.empty()) continue;
            answer.pop_back();
            CursorBack(1);
            WriteChar(' ');
            CursorBack(1);
        } else if (!ExtendedKey && accepts(KeyChar) && answer.size() < static_cast<size_t>(length)) {
            answer += static_cast<char>(KeyChar);
            WriteChar(KeyChar);
        } else {
            WrongKeyBeep();
        }
    }
    answer.clear();
    return false;
}
