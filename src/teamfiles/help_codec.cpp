// The help file.
#include "teamfiles/help_codec.h"

#include <algorithm>
#include <cstring>

// Turns the bytes of a help file into a header, whole pages and a tail, and back again. The size
// is checked before the header is subtracted from it, so a short file cannot wrap the page
// arithmetic. With a count of 3 and 1354 bytes, 1338 remain after the header, which gives 2 whole
// pages of 619 and PartialRecord.
FileProblem DecodeHelpHeader(const HelpFileHeader& header, uint64_t fileSize, int& pages) {
    pages = 0;
    if (fileSize < sizeof header || std::memcmp(header.Magic, HelpFileMagic, sizeof header.Magic) != 0 ||
        header.RecordSize != sizeof(HelpPageRecord) || header.PageCount > HelpMaxPages)
        return FileProblem::FieldOutOfRange;
    uint64_t whole = (fileSize - sizeof header) / sizeof(HelpPageRecord);
    pages = static_cast<int>(std::min<uint64_t>(header.PageCount, whole));
    bool exact = fileSize == sizeof header + static_cast<uint64_t>(header.PageCount) * sizeof(HelpPageRecord);
    return exact ? FileProblem::None : FileProblem::PartialRecord;
}

// Only the length byte changes, so a stored 200 becomes 40; DecodeHelpFile does not call this and
// keeps lengths as stored.
void ClampHelpPage(HelpPageRecord& page) {
    for (HelpText& line : page.Lines) line.Length = std::min<uint8_t>(line.Length, HelpLineWidth);
}

FileProblem DecodeHelpFile(const std::string& bytes, HelpFile& file) {
    file = HelpFile{};
    // Input shorter than a header leaves the remaining header bytes zero.
    std::memcpy(&file.Header, bytes.data(), std::min(bytes.size(), sizeof file.Header));
    int pages = 0;
    FileProblem problem = DecodeHelpHeader(file.Header, bytes.size(), pages);
    // When the header is refused, nothing counts as used and the whole input ends up in Tail.
    size_t used = problem == FileProblem::FieldOutOfRange ? 0 : sizeof file.Header;
    file.Pages.resize(static_cast<size_t>(pages));
    if (pages > 0) std::memcpy(static_cast<void*>(file.Pages.data()), bytes.data() + used, pages * sizeof(HelpPageRecord));
    used += static_cast<size_t>(pages) * sizeof(HelpPageRecord);
    file.Tail = bytes.substr(used);
    if (problem == FileProblem::FieldOutOfRange) file.Header = HelpFileHeader{};
    return problem;
}

std::string EncodeHelpFile(const HelpFile& file) {
    HelpFileHeader header = file.Header;
    // A header that already has the magic is written unchanged, page count included, so a
    // cut-short file encodes to its original bytes; whoever changes Pages must also set PageCount.
    if (std::memcmp(header.Magic, HelpFileMagic, sizeof header.Magic) != 0) {
        header = HelpFileHeader{};
        std::memcpy(header.Magic, HelpFileMagic, sizeof header.Magic);
        header.PageCount = static_cast<uint16_t>(file.Pages.size());
        header.RecordSize = sizeof(HelpPageRecord);
    }
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(file.Pages.data()), file.Pages.size() * sizeof(HelpPageRecord));
    return bytes + file.Tail;
}
