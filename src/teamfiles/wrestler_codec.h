// A wrestler's match file: a run of 102-byte match records. Record 0 is the
// file's first record (not a match; its Weight is the weight his first match
// starts with), records 1..n are his matches; at most 175 records, that is
// 174 matches.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "teamfiles/counted_string.h"
#include "teamfiles/record_file.h"

#pragma pack(push, 1)
struct MatchRecord {
    CountedString<15> School;     // opponent's school
    CountedString<15> Opponent;   // opponent's name
    CountedString<8> MatchDate;   // "MM/DD/YY"
    CountedString<3> Weight;      // weight class, free text
    uint8_t TakedownsScored;
    uint8_t ReversalsScored;
    uint8_t EscapesScored;
    uint8_t NearFall2Scored;
    uint8_t PenaltyScored;
    uint8_t TakedownsAllowed;
    uint8_t ReversalsAllowed;
    uint8_t EscapesAllowed;
    uint8_t NearFall2Allowed;
    uint8_t PenaltyAllowed;
    uint8_t PointsScored;         // the wrestler's final score
    uint8_t PointsAllowed;        // the opponent's final score
    uint8_t Result;               // MatchResult
    uint8_t Decision;             // DecisionKind
    uint8_t NearFall3Scored;
    uint8_t NearFall3Allowed;
    uint8_t RidingScored;         // riding-time point: 0 or 1
    uint8_t RidingAllowed;
    int16_t FallTime;             // minutes * 100 + seconds; 0 when not applicable
    uint8_t Season;               // SeasonCode 0..99
    CountedString<35> Comment;
};
#pragma pack(pop)
static_assert(sizeof(MatchRecord) == 102);
static_assert(offsetof(MatchRecord, Opponent) == 16);
static_assert(offsetof(MatchRecord, MatchDate) == 32);
static_assert(offsetof(MatchRecord, Weight) == 41);
static_assert(offsetof(MatchRecord, TakedownsScored) == 45);
static_assert(offsetof(MatchRecord, PointsScored) == 55);
static_assert(offsetof(MatchRecord, Result) == 57);
static_assert(offsetof(MatchRecord, NearFall3Scored) == 59);
static_assert(offsetof(MatchRecord, FallTime) == 63);
static_assert(offsetof(MatchRecord, Season) == 65);
static_assert(offsetof(MatchRecord, Comment) == 66);

// The limits of a wrestler file.
constexpr int WrestlerFileMaxRecords = 175;
constexpr int MaxMatches = WrestlerFileMaxRecords - 1;

using WrestlerRecords = RecordRun<MatchRecord>;

// The records of a wrestler file (at most 175; the rest and a partial record
// are the tail). A file of 0 bytes holds no record at all. Problems:
// PartialRecord, OverLimit, FieldOutOfRange (a length byte above its field;
// the record is kept as stored).
FileProblem DecodeWrestlerFile(const std::string& bytes, WrestlerRecords& file);
std::string EncodeWrestlerFile(const WrestlerRecords& file);
// The counted strings of a record cut to their fields.
void ClampMatchLengths(MatchRecord& m);
