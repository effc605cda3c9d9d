// The workbook export, through libxlsxwriter.
#include "gxdata/xlsx_export.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "gxdata/meet_tables.h"
#include "gxdata/output_files.h"
#include "gxdata/readable_dates.h"
#include "gxdata/workbook_check.h"
#include "platform/cp437_text.h"
#include "platform/plain_files.h"

namespace {

// How a column's cells are written: a "value" holds numbers, or times
// where its category is of times.
enum class ColumnKind { Plain, Date, Percentage, Time, NumberOrTime };

ColumnKind KindOf(const std::string& column) {
    if (column == "date") return ColumnKind::Date;
    if (column == "fall_time") return ColumnKind::Time;
    if (column == "value") return ColumnKind::NumberOrTime;
    if (column.size() > 4 && column.compare(column.size() - 4, 4, "_pct") == 0) return ColumnKind::Percentage;
    return ColumnKind::Plain;
}

// A column's kind, and for a share the columns of its part and its whole
// ("win_pct": "wins" of "matches"), the table's width when it has none.
struct ColumnPlan {
    ColumnKind Kind = ColumnKind::Plain;
    size_t Part = 0, Whole = 0;
};

std::vector<ColumnPlan> PlanColumns(const Table& table) {
    std::vector<ColumnPlan> plans;
    const std::vector<std::string>& columns = table.Columns;
    size_t width = columns.size();
    auto place = [&](const std::string& name) {
        return static_cast<size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
    };
    for (const std::string& column : columns) {
        ColumnPlan plan{KindOf(column), width, width};
        if (plan.Kind == ColumnKind::Percentage) {
            std::string stem = column.substr(0, column.size() - 4);
            plan.Part = place(stem + "s");
            if (plan.Part == width) plan.Part = place(stem + "es");
            plan.Whole = place("matches");
        }
        plans.push_back(plan);
    }
    return plans;
}

struct Formats {
    lxw_format* Header = nullptr;
    lxw_format* Date = nullptr;
    lxw_format* Percentage = nullptr;
    lxw_format* Decimal = nullptr;
    lxw_format* Time = nullptr;
};

Formats MakeFormats(lxw_workbook* book) {
    Formats f;
    f.Header = workbook_add_format(book);
    format_set_bold(f.Header);
    f.Date = workbook_add_format(book);
    format_set_num_format(f.Date, "yyyy-mm-dd");
    f.Percentage = workbook_add_format(book);
    format_set_num_format(f.Percentage, "0.0%");
    f.Decimal = workbook_add_format(book);
    format_set_num_format(f.Decimal, "0.0");
    f.Time = workbook_add_format(book);
    format_set_num_format(f.Time, "m:ss");
    return f;
}

// The characters a value shows in its cell.
size_t ShownWidth(const CellValue& v, ColumnKind kind) {
    switch (v.Type) {
    case TableValue::Text: return Utf8Width(v.Chars);
    case TableValue::Integer: return std::to_string(v.Number).size();
    case TableValue::Decimal: return v.Chars.size() + (kind == ColumnKind::Percentage ? 1 : 0);
    case TableValue::Boolean: return v.Number ? 4 : 5;
    case TableValue::Empty: return 0;
    }
    return 0;
}

// A stored ISO date "YYYY-MM-DD" as the workbook's date; false when it is
// not one.
// The number of n digits from at.
int DigitsAt(std::string_view text, size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
}

bool DateOf(std::string_view iso, lxw_datetime& date) {
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (iso[i] < '0' || iso[i] > '9') return false;
    date = lxw_datetime{DigitsAt(iso, 0, 4), DigitsAt(iso, 5, 2), DigitsAt(iso, 8, 2), 0, 0, 0};
    return true;
}

// A time "m:ss" (a fall's) as the workbook's time: the part of a day;
// false when the text is not one.
bool TimeOf(std::string_view text, double& days) {
    size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 3 || text.size() != colon + 3) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != colon && (text[i] < '0' || text[i] > '9')) return false;
    int seconds = DigitsAt(text, colon + 1, 2);
    if (seconds > 59) return false;
    days = (DigitsAt(text, 0, colon) * 60 + seconds) / 86400.0;
    return true;
}

// The whole numbers of the row being written, by column (-1 for a cell of
// another kind): the parts and wholes of its shares, which come before them.
using RowNumbers = std::vector<int64_t>;

// A share of a row: its part over its whole where the row has both, else
// the figure written (a percentage of one decimal) as a fraction.
double ShareOf(const RowNumbers& row, const ColumnPlan& plan, const std::string& figure) {
    if (plan.Part < row.size() && plan.Whole < row.size() && row[plan.Part] >= 0 && row[plan.Whole] > 0)
        return static_cast<double>(row[plan.Part]) / static_cast<double>(row[plan.Whole]);
    return static_cast<double>(std::llround(std::strtod(figure.c_str(), nullptr) * 10)) / 1000.0;
}

// text is room for a text's characters and their end.
lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t r, lxw_col_t col, const CellValue& v, const RowNumbers& row,
                    const ColumnPlan& plan, const Formats& formats, std::string& text) {
    text.assign(v.Chars);
    switch (v.Type) {
    case TableValue::Text: {
        lxw_datetime date;
        double days = 0;
        if (plan.Kind == ColumnKind::Date && DateOf(v.Chars, date))
            return worksheet_write_datetime(sheet, r, col, &date, formats.Date);
        if ((plan.Kind == ColumnKind::Time || plan.Kind == ColumnKind::NumberOrTime) && TimeOf(v.Chars, days))
            return worksheet_write_number(sheet, r, col, days, formats.Time);
        if (v.Chars.empty()) return LXW_NO_ERROR;
        return worksheet_write_string(sheet, r, col, text.c_str(), nullptr);
    }
    case TableValue::Integer: return worksheet_write_number(sheet, r, col, static_cast<double>(v.Number), nullptr);
    case TableValue::Decimal: {
        if (plan.Kind == ColumnKind::Percentage)
            return worksheet_write_number(sheet, r, col, ShareOf(row, plan, text), formats.Percentage);
        return worksheet_write_number(sheet, r, col, std::strtod(text.c_str(), nullptr), formats.Decimal);
    }
    case TableValue::Boolean: return worksheet_write_boolean(sheet, r, col, v.Number != 0, nullptr);
    case TableValue::Empty: return LXW_NO_ERROR;
    }
    return LXW_NO_ERROR;
}

// The first pass over the rows of some tables: how wide each column's cells
// are and how many rows each table has, for the sheets' columns and filters.
struct Measure : CellSink {
    std::vector<std::vector<ColumnPlan>> Plans;
    std::vector<std::vector<size_t>> Widths;
    std::vector<size_t> Rows;

    explicit Measure(const std::vector<Table>& layouts) {
        for (const Table& table : layouts) {
            Plans.push_back(PlanColumns(table));
            std::vector<size_t> widths;
            for (size_t c = 0; c < table.Columns.size(); ++c)
                widths.push_back(Plans.back()[c].Kind == ColumnKind::Date ? std::max<size_t>(table.Columns[c].size(), 10)
                                                                          : table.Columns[c].size());
            Widths.push_back(std::move(widths));
        }
        Rows.resize(layouts.size());
    }
    void Cell(size_t table, size_t row, size_t column, const CellValue& v) override {
        Widths[table][column] = std::max(Widths[table][column], ShownWidth(v, Plans[table][column].Kind));
        Rows[table] = std::max(Rows[table], row + 1);
    }
};

// The second pass: every cell into its sheet, below the header row.
struct SheetWriter : CellSink {
    const Measure& Measured;
    const Formats& Styles;
    std::vector<lxw_worksheet*> Sheets;
    lxw_error Error = LXW_NO_ERROR;
    RowNumbers Row;
    std::string Text;

    SheetWriter(const Measure& measured, const Formats& styles) : Measured(measured), Styles(styles) {}
    void Cell(size_t table, size_t row, size_t column, const CellValue& v) override {
        if (column == 0) Row.assign(Measured.Plans[table].size(), -1);
        if (v.Type == TableValue::Integer) Row[column] = v.Number;
        if (Error == LXW_NO_ERROR)
            Error = WriteCell(Sheets[table], static_cast<lxw_row_t>(row + 1), static_cast<lxw_col_t>(column), v, Row,
                              Measured.Plans[table][column], Styles, Text);
    }
};

// A table's sheet with its columns as wide as measured and its header row.
lxw_worksheet* BeginSheet(lxw_workbook* book, const Table& table, const std::vector<size_t>& widths,
                          const Formats& formats) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, SheetTitle(table.Name).c_str());
    if (!sheet) return nullptr;
    for (size_t c = 0; c < widths.size(); ++c) {
        // Two characters more for the filter's button beside the header.
        double width = std::min(MaxColumnWidth, static_cast<double>(widths[c]) + 2);
        lxw_col_t col = static_cast<lxw_col_t>(c);
        worksheet_set_column(sheet, col, col, width, nullptr);
    }
    for (size_t c = 0; c < table.Columns.size(); ++c)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), table.Columns[c].c_str(), formats.Header);
    return sheet;
}

void EndSheet(lxw_worksheet* sheet, const Table& table, size_t rows) {
    worksheet_freeze_panes(sheet, 1, 0);
    if (!table.Columns.empty())
        worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(rows), static_cast<lxw_col_t>(table.Columns.size() - 1));
}

// Sheets for the tables of layouts, whose rows write puts into a table
// output: the rows measured in a first pass, then written.
template <typename Rows>
lxw_error WriteSheets(lxw_workbook* book, const std::vector<Table>& layouts, const Formats& formats, Rows write) {
    Measure measured(layouts);
    TableOutput measuring(OutputFormat::Cells, layouts, &measured);
    write(measuring);
    SheetWriter writer(measured, formats);
    for (size_t t = 0; t < layouts.size(); ++t) {
        writer.Sheets.push_back(BeginSheet(book, layouts[t], measured.Widths[t], formats));
        if (!writer.Sheets.back()) return LXW_ERROR_MEMORY_MALLOC_FAILED;
    }
    TableOutput writing(OutputFormat::Cells, layouts, &writer);
    write(writing);
    if (writer.Error != LXW_NO_ERROR) return writer.Error;
    for (size_t t = 0; t < layouts.size(); ++t) EndSheet(writer.Sheets[t], layouts[t], measured.Rows[t]);
    return LXW_NO_ERROR;
}

// Rows first..last (0 for the first below the header) of one column of a
// table's sheet.
std::string ColumnRange(const Table& table, size_t column, size_t first, size_t last) {
    char cells[64];
    lxw_rowcol_to_range_abs(cells, static_cast<lxw_row_t>(first + 1), static_cast<lxw_col_t>(column),
                            static_cast<lxw_row_t>(last + 1), static_cast<lxw_col_t>(column));
    return "='" + SheetTitle(table.Name) + "'!" + cells;
}

// The dual meets the chart shows: those of the current season (or, before
// its first dual meet, of the last season that had one). The dual meets
// stand in the order of their seasons, so a season's are next to each other.
std::vector<const TeamMeet*> ChartMeets(const TeamModel& team, std::string& season) {
    std::vector<const TeamMeet*> duals;
    for (const TeamMeet& m : team.Meets)
        if (m.Dual) duals.push_back(&m);
    if (duals.empty()) return duals;
    bool current = std::any_of(duals.begin(), duals.end(),
                               [&](const TeamMeet* m) { return SeasonText(m->Counts.Season) == team.CurrentSeason; });
    season = current ? team.CurrentSeason : SeasonText(duals.back()->Counts.Season);
    std::erase_if(duals, [&](const TeamMeet* m) { return SeasonText(m->Counts.Season) != season; });
    return duals;
}

// The rows of the chart's sheet, each meet named by its date and school
// ("Dec 4 Central").
void PutChartRows(TableOutput& out, const std::vector<const TeamMeet*>& meets) {
    for (const TeamMeet* m : meets) {
        std::string date = IsoText(m->Date), day = ShortDate(date);
        out.BeginRow();
        out.Text(day.empty() ? m->School : day + " " + m->School);
        out.Text(date);
        out.Text(m->School);
        out.Integer(m->Counts.Team.TeamPoints);
        out.Integer(m->Counts.Opponents.TeamPoints);
        out.EndRow();
    }
}

// The chart of the dual meets' team scores, ours and the opponents', meet by
// meet, drawn from a sheet of its own that holds its rows and nothing else,
// so that its ranges cover every row of it. (The rows go out as they are
// written, so the chart keeps no copy of the cells: it is drawn from them
// when opened, and follows them when they are edited.)
lxw_error AddDualMeetChart(lxw_workbook* book, const TeamModel& team, const Formats& formats) {
    std::string season;
    std::vector<const TeamMeet*> meets = ChartMeets(team, season);
    if (meets.empty()) return LXW_NO_ERROR;
    const Table rows{"dual_meet_chart", "", {"dual_meet", "date", "school", "team_points", "opponent_team_points"}};
    lxw_error e = WriteSheets(book, {rows}, formats, [&](TableOutput& out) { PutChartRows(out, meets); });
    if (e != LXW_NO_ERROR) return e;

    lxw_chartsheet* sheet = workbook_add_chartsheet(book, DualMeetChartSheet);
    lxw_chart* chart = workbook_add_chart(book, LXW_CHART_COLUMN);
    if (!sheet || !chart) return LXW_ERROR_MEMORY_MALLOC_FAILED;
    size_t last = meets.size() - 1;
    std::string categories = ColumnRange(rows, 0, 0, last);
    std::string ourName = team.School.empty() ? "Our team" : team.School;
    for (auto [column, name] : {std::pair{size_t{3}, ourName}, std::pair{size_t{4}, std::string("Opponents")}}) {
        std::string values = ColumnRange(rows, column, 0, last);
        lxw_chart_series* series = chart_add_series(chart, categories.c_str(), values.c_str());
        if (!series) return LXW_ERROR_MEMORY_MALLOC_FAILED;
        chart_series_set_name(series, name.c_str());
    }
    std::string title = "Dual meet scores" + (season.empty() ? "" : ", " + season);
    chart_title_set_name(chart, title.c_str());
    chart_axis_set_name(chart->x_axis, "Dual meet");
    chart_axis_set_name(chart->y_axis, "Team points");
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    return chartsheet_set_chart(sheet, chart);
}

std::string WorkbookFailure(const std::string& path, lxw_error e) {
    return "cannot write " + path + ": " + lxw_strerror(e);
}

// The workbook written by the library as the file temp, its own temporary
// files in folder; every status it gives is looked at, and the file is read
// back whole (gxdata/workbook_check.h), since the library does not tell of
// a write to its own temporary files that failed.
std::string WriteWorkbookAt(const TeamModel& team, const std::string& temp, const std::string& folder,
                            const std::string& path) {
    // Rows go out as they are written, never all held at once: a sheet is
    // written top to bottom.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(folder.c_str());
    lxw_workbook* book = workbook_new_opt(temp.c_str(), &options);
    if (!book) return "cannot write " + path + ": the workbook could not be started";
    lxw_doc_properties properties{};
    std::string title = team.School.empty() ? std::string("Team data") : team.School + " team data";
    properties.title = const_cast<char*>(title.c_str());
    properties.author = const_cast<char*>("Grapplex");
    lxw_error e = workbook_set_properties(book, &properties);
    Formats formats = MakeFormats(book);
    if (e == LXW_NO_ERROR)
        e = WriteSheets(book, TeamTableLayouts(), formats, [&](TableOutput& out) { WriteTeamRows(team, out); });
    if (e == LXW_NO_ERROR) e = AddDualMeetChart(book, team, formats);
    lxw_error closed = workbook_close(book);
    if (e == LXW_NO_ERROR) e = closed;
    if (e != LXW_NO_ERROR) return WorkbookFailure(path, e);
    std::string bytes, problem;
    if (!ReadWholeFile(temp, bytes, problem)) return "cannot write " + path + ": " + problem;
    problem = WorkbookProblem(bytes);
    return problem.empty() ? "" : "cannot write " + path + ": " + problem;
}

}  // namespace

std::string SheetTitle(const std::string& tableName) {
    std::string title;
    bool wordStart = true;
    for (char c : tableName) {
        if (c == '_') {
            title += ' ';
            wordStart = true;
            continue;
        }
        title += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return title;
}

// The library writes the workbook and its own temporary files into a folder
// that only this user may enter, beside the workbook (or in the temporary
// directory for the standard output): no link can be put in their place.
// The workbook then takes its place through the one replace, or is copied
// to the standard output.
std::string WriteTeamWorkbook(const TeamModel& team, const std::string& path) {
    bool standardOutput = path == "-";
    const char* tmp = std::getenv("TMPDIR");
    std::string near = standardOutput ? std::string(tmp && *tmp ? tmp : "/tmp") + "/grapplex-workbook" : path;
    std::string folder = MakePrivateFolder(near);
    if (folder.empty()) return "cannot make a temporary folder for " + near + ": " + std::strerror(errno);
    std::string temp = folder + "/workbook.xlsx", problem;
    if (standardOutput) {
        problem = WriteWorkbookAt(team, temp, folder, "the workbook");
        std::string bytes;
        if (problem.empty() && ReadWholeFile(temp, bytes, problem)) problem = WriteWholeFile("-", bytes);
    } else {
        problem = WriteFileThrough(path, temp, [&](const std::string& t) { return WriteWorkbookAt(team, t, folder, path); });
    }
    RemovePrivateFolder(folder);
    return problem;
}
