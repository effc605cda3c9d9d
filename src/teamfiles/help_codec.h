// The help file "Darovov.SOS": a 16-byte header (HelpFileMagic, the page
// count, the record size) followed by one fixed HelpPageRecord per page,
// page 1 first, so reading a page is one seek and one read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "teamfiles/team_file.h"

constexpr int HelpPageLines = 15;
constexpr int HelpLineWidth = 40;

#pragma pack(push, 1)
// A counted string of at most 40 characters.
struct HelpText {
    uint8_t Length;
    char Chars[HelpLineWidth];
};

// One help page: 15 text lines, then the previous-page word (nonzero when a
// previous page of the same topic exists) and the continuation word (nonzero
// when the topic continues on the next page).
struct HelpPageRecord {
    HelpText Lines[HelpPageLines];
    uint16_t PreviousPage;
    uint16_t Continues;
};

struct HelpFileHeader {
    char Magic[8];
    uint16_t PageCount;
    uint16_t RecordSize;
    uint8_t Reserved[4];
};
#pragma pack(pop)
static_assert(sizeof(HelpText) == 41);
static_assert(sizeof(HelpPageRecord) == 619);
static_assert(sizeof(HelpFileHeader) == 16);

constexpr char HelpFileMagic[8] = {'G', 'X', 'H', 'E', 'L', 'P', '\r', '\x1A'};
// The highest page number a help file may hold.
constexpr int HelpMaxPages = 999;

// What a help file's header says, given the file's size: pages is the pages
// it holds whole (the header's count, or fewer when the file is cut short).
// Problems: FieldOutOfRange (not a help file: no header, another magic or
// record size, more than 999 pages), PartialRecord (fewer whole pages than
// the header counts, or bytes of a page past them).
FileProblem DecodeHelpHeader(const HelpFileHeader& header, uint64_t fileSize, int& pages);
// A page as it is shown: line lengths above 40 cut to 40.
void ClampHelpPage(HelpPageRecord& page);

// A whole help file: its header, every whole page and the bytes after them.
struct HelpFile {
    HelpFileHeader Header{};
    std::vector<HelpPageRecord> Pages;
    std::string Tail;
};
FileProblem DecodeHelpFile(const std::string& bytes, HelpFile& file);
// The bytes of a help file; a file made anew (Pages given, Header left
// zero) gets the magic, the page count and the record size.
std::string EncodeHelpFile(const HelpFile& file);
