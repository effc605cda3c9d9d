// The table writer: every column's key whole, whatever its length, values
// in their columns, and a value beyond the columns refused; what a reader of
// the JSON or CSV gets back.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gxdata/table_output.h"

namespace {

const std::string LongKey = "the_number_of_takedowns_scored_in_the_third_period_of_overtime_" + std::string(40, 'x');

Table Layout() { return Table{"long_keys", "long-keys.csv", {"id", LongKey, "na\xC3\xAFve \"quoted\" key", "n"}}; }

void WriteRows(TableOutput& out) {
    out.BeginRow();
    out.Integer(-7);
    out.Stored("  Jos\x82 \x01X\t", 10);
    out.Text("a,\"b\"");
    out.Count(255);
    out.EndRow();
    out.BeginRow();
    out.Empty();
    out.Boolean(true);
    out.Decimal("66.7");
    out.Counts({0});
    out.EndRow();
}

std::string Bytes(const TableOutput& out) { return std::string(out.Bytes(0), out.ByteCount(0)); }

TEST(TableOutput, JsonKeysAreWholeWhateverTheirLength) {
    TableOutput out(OutputFormat::Json, {Layout()});
    WriteRows(out);
    nlohmann::json rows = nlohmann::json::parse("[" + Bytes(out) + "]");
    ASSERT_EQ(rows.size(), 2u);
    nlohmann::json first = {{"id", -7}, {LongKey, "Jos\xC3\xA9  X"}, {"na\xC3\xAFve \"quoted\" key", "a,\"b\""}, {"n", 255}};
    nlohmann::json second = {{"id", nullptr}, {LongKey, true}, {"na\xC3\xAFve \"quoted\" key", 66.7}, {"n", 0}};
    EXPECT_EQ(rows[0], first) << Bytes(out);
    EXPECT_EQ(rows[1], second) << Bytes(out);
}

TEST(TableOutput, CsvHeaderAndFieldsAreWhole) {
    TableOutput out(OutputFormat::Csv, {Layout()});
    WriteRows(out);
    EXPECT_EQ(Bytes(out), "id," + LongKey +
                              ",\"na\xC3\xAFve \"\"quoted\"\" key\",n\r\n"
                              "-7,Jos\xC3\xA9  X,\"a,\"\"b\"\"\",255\r\n"
                              ",true,66.7,0\r\n");
}

// A text a spreadsheet would run as a formula gets a leading ' in every way
// a text reaches a CSV cell (typed, stored in code page 437, prepared once);
// numbers, however negative, are numbers, and the JSON keeps every text as
// it is.
TEST(TableOutput, ACsvTextThatReadsAsAFormulaIsGuarded) {
    const std::pair<std::string, std::string> table[] = {
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""}, {"+1", "'+1"}, {"-2+3", "'-2+3"}, {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"}, {"\rx", "\"'\rx\""}, {"'=x", "''=x"}, {"'plain", "'plain"}, {"a=b", "a=b"}, {"", ""},
        {"=a,b", "\"'=a,b\""}};
    for (const auto& [text, field] : table) {
        SCOPED_TRACE(text);
        Table layout{"t", "t.csv", {"text", "stored", "prepared", "n"}};
        TableOutput out(OutputFormat::Csv, {layout});
        PreparedValue prepared = out.Prepare(text, false);
        out.BeginRow();
        out.Text(text);
        out.Stored(text.data(), text.size());
        out.Prepared(prepared);
        out.Integer(-7);
        out.EndRow();
        // Stored blanks are trimmed and a stored control byte is a blank.
        std::string stored = text[0] == '\t' ? "x" : text[0] == '\r' ? " x" : field;
        EXPECT_EQ(Bytes(out), "text,stored,prepared,n\r\n" + field + "," + stored + "," + field + ",-7\r\n");
        TableOutput json(OutputFormat::Json, {layout});
        json.BeginRow();
        json.Text(text);
        json.EndRow();
        if (!text.empty()) {
            EXPECT_EQ(nlohmann::json::parse("[" + Bytes(json) + "]")[0]["text"], text);
        }
    }
}

// A value beyond a table's columns would have no key (or a key twice) and
// no header: it is refused in every format, naming the table.
TEST(TableOutput, AValueBeyondTheColumnsIsRefused) {
    for (OutputFormat format : {OutputFormat::Csv, OutputFormat::Json, OutputFormat::Cells}) {
        SCOPED_TRACE(static_cast<int>(format));
        TableOutput out(format, {Table{"pairs", "pairs.csv", {"a", "b"}}});
        out.BeginRow();
        out.Count(1);
        out.Text("two");
        try {
            out.Count(3);
            ADD_FAILURE() << "a third value was taken";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), "table pairs: a value beyond its 2 columns");
        }
    }
}

// The cells handed to a sink keep their types and places.
TEST(TableOutput, CellsKeepTheirTypesAndPlaces) {
    struct Kept : CellSink {
        std::vector<std::string> Cells;
        void Cell(size_t table, size_t row, size_t column, const CellValue& v) override {
            std::string shown = v.Type == TableValue::Integer || v.Type == TableValue::Boolean ? std::to_string(v.Number)
                                                                                              : std::string(v.Chars);
            Cells.push_back(std::to_string(table) + ":" + std::to_string(row) + ":" + std::to_string(column) + " " +
                            std::to_string(static_cast<int>(v.Type)) + " " + shown);
        }
    } kept;
    TableOutput out(OutputFormat::Cells, {Layout()}, &kept);
    WriteRows(out);
    EXPECT_EQ(kept.Cells, (std::vector<std::string>{"0:0:0 1 -7", "0:0:1 0 Jos\xC3\xA9  X", "0:0:2 0 a,\"b\"",
                                                    "0:0:3 1 255", "0:1:0 4 ", "0:1:1 3 1", "0:1:2 2 66.7",
                                                    "0:1:3 1 0"}));
}

}  // namespace
