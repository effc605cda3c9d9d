// The setup file SETUP.GX1.
#include "teamfiles/setup_codec.h"

#include <algorithm>
#include <cstring>

#include "teamfiles/counted_string.h"

namespace {

// The counted string of a field of width max + 1, its length kept within max.
std::string FieldText(const uint8_t* field, int max) {
    // The length byte can say up to 255; without the limit a bad one would read on into the fields
    // behind.
    int n = std::min<int>(field[0], max);
    return std::string(reinterpret_cast<const char*>(field + 1), static_cast<size_t>(n));
}

// Tests plain ASCII letters, independent of the locale.
bool IsLetter(char c) {
    char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return u >= 'A' && u <= 'Z';
}

}  // namespace

FileProblem DecodeSetupFile(const std::string& bytes, SetupFile& setup) {
    // Starts from zeros so that a short file does not leave bytes of an earlier block behind.
    setup = SetupFile{};
    // EncodeSetupFile writes back only this many bytes: a file of 600 bytes is a PartialRecord and
    // is written as 600 again, without the zeros that fill the block.
    setup.Stored = std::min<size_t>(bytes.size(), SetupSize);
    std::memcpy(&setup.Block, bytes.data(), setup.Stored);
    setup.Tail = bytes.substr(setup.Stored);
    if (bytes.size() % SetupSize != 0) return FileProblem::PartialRecord;
    if (bytes.size() > static_cast<size_t>(SetupSize)) return FileProblem::OverLimit;
    const SetupRecord& b = setup.Block;
    // An empty file passes the size tests and has palette 0, so it is excused from the 1..11
    // check.
    bool inRange = b.CurrentSeason <= SeasonCodeMax && b.SchoolName[0] <= SchoolNameMax &&
                   b.BackupDirectory[0] <= BackupDirectoryMax &&
                   (bytes.empty() || (b.PaletteNumber >= 1 && b.PaletteNumber <= SetupPaletteCount));
    return inRange ? FileProblem::None : FileProblem::FieldOutOfRange;
}

std::string EncodeSetupFile(const SetupFile& setup) {
    // A change to the block beyond Stored does not reach the file.
    size_t stored = std::min<size_t>(setup.Stored, SetupSize);
    return std::string(reinterpret_cast<const char*>(&setup.Block), stored) + setup.Tail;
}

std::string SchoolNameOf(const SetupRecord& block) {
    return TrimmedField(FieldText(block.SchoolName, SchoolNameMax));
}

std::string BackupDirectoryOf(const SetupRecord& block) {
    std::string text = FieldText(block.BackupDirectory, BackupDirectoryMax);
    // A directory begins with a drive letter, or here with "/" or "~".
    if (text.empty() || !(IsLetter(text[0]) || text[0] == '/' || text[0] == '~')) return "";
    // The field may hold a NUL within its counted length; the text ends there.
    size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return text;
}
