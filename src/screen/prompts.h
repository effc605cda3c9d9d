// Prompts, messages and banners, and the low-level writing helpers.
#pragma once
#include <cstdint>
#include <string>

extern bool ClockEnabled;

void PressAnyKey(const std::string& text);
void AskYesNo(const std::string& text);
void ShowNotice(int row, const std::string& text, int style);
void FlashNotice(const std::string& text, uint8_t attr);
void DrawTitleBar(const std::string& notice, const std::string& title, const std::string& version);
// The banner's box alone (ShowBanner without its wait): the window stays open.
void DrawBanner(const std::string& title, const std::string& subtitle, const std::string& notice,
                const std::string& version);
void ShowBanner(bool wait, const std::string& title, const std::string& subtitle,
                const std::string& notice, const std::string& version);
[[noreturn]] void FatalError(const std::string& text);
// The text of the last FatalError ("" when there was none), for a program
// whose screen nobody sees to say it on a line.
const std::string& LastFatalError();
// A number of at most maxDigits digits (a 16-bit integer), typed at the
// cursor; -1 after Esc. A digit beyond maxDigits buzzes and is not taken.
int ReadNumber(int maxDigits);
// A number from 0 to maximum of at most maxDigits digits, typed at the
// cursor: Backspace takes a digit back, Enter takes the number (with
// needDigit only once a digit was typed), Esc gives -1. A key it cannot take
// (a digit beyond maxDigits, Enter on a number above maximum) sounds the
// buzz (buzz) or the wrong-key beep and changes nothing of what was typed.
int ReadBoundedNumber(int maxDigits, int maximum, bool needDigit, bool buzz);
void ReadPlainText(std::string& text, int length);
// The answer typed into a prompt box's field at (column, row): the field of
// length blanks shown in BodyAttr with the cursor at its start; up to length
// characters that accepts takes, Backspace takes one back, Enter ends. A key
// it does not take sounds the wrong-key beep and changes nothing, and so does
// Backspace with nothing typed when beepOnEmptyBackspace. False, answer "",
// after Esc.
bool ReadTypedAnswer(int column, int row, int length, bool (*accepts)(uint8_t), std::string& answer,
                     bool beepOnEmptyBackspace);

void WriteAt(int x, int y, const std::string& text);
void WriteAtColour(int x, int y, const std::string& text, uint8_t attr);
void WriteCentred(int row, const std::string& text);
void WriteCentredOffset(int row, const std::string& text, int offset);
void WriteDirect(int x, int y, const std::string& text);
void ClearArea(int left, int top, int right, int bottom);
void FillDesktop(uint8_t attr, uint8_t ch);
void DrawBox(int left, int right, int top, int bottom, int style);
void ClearField(int n);
void ClearFieldAt(int x, int y, int n);
void SetAttrByte(uint8_t attr);
void CursorBack(int n);
void ScrollListLine(uint8_t key, int& counter);
