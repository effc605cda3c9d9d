// The workbook export, through libxlsxwriter.
#include "gxdata/xlsx_export.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "gxdata/output_files.h"
#include "gxdata/readable_dates.h"
#include "gxdata/workbook_check.h"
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
    size_t width = table.Columns.size();
    for (const std::string& column : table.Columns) {
        ColumnPlan plan{KindOf(column), width, width};
        if (plan.Kind == ColumnKind::Percentage) {
            std::string stem = column.substr(0, column.size() - 4);
            plan.Part = ColumnOf(table, stem + "s");
            if (plan.Part == width) plan.Part = ColumnOf(table, stem + "es");
            plan.Whole = ColumnOf(table, "matches");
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

// The characters of a UTF-8 text (its bytes that do not continue one).
size_t CharacterCount(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// The characters a value shows in its cell.
size_t ShownWidth(const TableValue& v, ColumnKind kind) {
    switch (v.Type) {
    case TableValue::Text: return CharacterCount(v.Chars);
    case TableValue::Integer: return std::to_string(v.Number).size();
    case TableValue::Decimal: return v.Chars.size() + (kind == ColumnKind::Percentage ? 1 : 0);
    case TableValue::Boolean: return v.Number ? 4 : 5;
    case TableValue::Empty: return 0;
    }
    return 0;
}

// A stored ISO date "YYYY-MM-DD" as the workbook's date; false when it is
// not one.
bool DateOf(const std::string& iso, lxw_datetime& date) {
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (iso[i] < '0' || iso[i] > '9') return false;
    date = lxw_datetime{std::atoi(iso.substr(0, 4).c_str()), std::atoi(iso.substr(5, 2).c_str()),
                        std::atoi(iso.substr(8, 2).c_str()), 0, 0, 0};
    return true;
}

// A time "m:ss" (a fall's) as the workbook's time: the part of a day;
// false when the text is not one.
bool TimeOf(const std::string& text, double& days) {
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 3 || text.size() != colon + 3) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i != colon && (text[i] < '0' || text[i] > '9')) return false;
    int seconds = std::atoi(text.substr(colon + 1).c_str());
    if (seconds > 59) return false;
    days = (std::atoi(text.substr(0, colon).c_str()) * 60 + seconds) / 86400.0;
    return true;
}

// A share of a row: its part over its whole where the row has both, else
// the figure written (a percentage of one decimal) as a fraction.
double ShareOf(const std::vector<TableValue>& row, const ColumnPlan& plan, const std::string& figure) {
    if (plan.Part < row.size() && plan.Whole < row.size() && row[plan.Whole].Type == TableValue::Integer &&
        row[plan.Part].Type == TableValue::Integer && row[plan.Whole].Number > 0)
        return static_cast<double>(row[plan.Part].Number) / static_cast<double>(row[plan.Whole].Number);
    return static_cast<double>(std::llround(std::strtod(figure.c_str(), nullptr) * 10)) / 1000.0;
}

lxw_error WriteCell(lxw_worksheet* sheet, lxw_row_t r, lxw_col_t col, const std::vector<TableValue>& row,
                    const ColumnPlan& plan, const Formats& formats) {
    const TableValue& v = row[col];
    switch (v.Type) {
    case TableValue::Text: {
        lxw_datetime date;
        double days = 0;
        if (plan.Kind == ColumnKind::Date && DateOf(v.Chars, date))
            return worksheet_write_datetime(sheet, r, col, &date, formats.Date);
        if ((plan.Kind == ColumnKind::Time || plan.Kind == ColumnKind::NumberOrTime) && TimeOf(v.Chars, days))
            return worksheet_write_number(sheet, r, col, days, formats.Time);
        if (v.Chars.empty()) return LXW_NO_ERROR;
        return worksheet_write_string(sheet, r, col, v.Chars.c_str(), nullptr);
    }
    case TableValue::Integer: return worksheet_write_number(sheet, r, col, static_cast<double>(v.Number), nullptr);
    case TableValue::Decimal: {
        if (plan.Kind == ColumnKind::Percentage)
            return worksheet_write_number(sheet, r, col, ShareOf(row, plan, v.Chars), formats.Percentage);
        return worksheet_write_number(sheet, r, col, std::strtod(v.Chars.c_str(), nullptr), formats.Decimal);
    }
    case TableValue::Boolean: return worksheet_write_boolean(sheet, r, col, v.Number != 0, nullptr);
    case TableValue::Empty: return LXW_NO_ERROR;
    }
    return LXW_NO_ERROR;
}

lxw_error WriteSheet(lxw_workbook* book, const Table& table, const Formats& formats) {
    lxw_worksheet* sheet = workbook_add_worksheet(book, SheetTitle(table.Name).c_str());
    if (!sheet) return LXW_ERROR_MEMORY_MALLOC_FAILED;
    std::vector<ColumnPlan> plans = PlanColumns(table);
    std::vector<size_t> widths;
    for (const std::string& column : table.Columns) widths.push_back(column.size());
    for (size_t c = 0; c < plans.size(); ++c)
        if (plans[c].Kind == ColumnKind::Date) widths[c] = std::max<size_t>(widths[c], 10);
    for (const auto& row : table.Rows)
        for (size_t c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], ShownWidth(row[c], plans[c].Kind));
    for (size_t c = 0; c < widths.size(); ++c) {
        // Two characters more for the filter's button beside the header.
        double width = std::min(MaxColumnWidth, static_cast<double>(widths[c]) + 2);
        lxw_col_t col = static_cast<lxw_col_t>(c);
        worksheet_set_column(sheet, col, col, width, nullptr);
    }
    for (size_t c = 0; c < table.Columns.size(); ++c)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), table.Columns[c].c_str(), formats.Header);
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        const auto& row = table.Rows[r];
        for (size_t c = 0; c < row.size() && c < plans.size(); ++c)
            if (lxw_error e = WriteCell(sheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c), row,
                                        plans[c], formats);
                e != LXW_NO_ERROR)
                return e;
    }
    worksheet_freeze_panes(sheet, 1, 0);
    if (!table.Columns.empty())
        worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(table.Rows.size()),
                             static_cast<lxw_col_t>(table.Columns.size() - 1));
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

// The season of each dual meet, from the meet of its date and school.
std::vector<std::string> DualMeetSeasons(const TeamTables& team, const Table& duals) {
    std::vector<std::string> seasons(duals.Rows.size());
    const Table* meets = TableNamed(team, "meets");
    if (!meets) return seasons;
    size_t date = ColumnOf(*meets, "date"), school = ColumnOf(*meets, "school"), season = ColumnOf(*meets, "season");
    size_t dualDate = ColumnOf(duals, "date"), dualSchool = ColumnOf(duals, "school");
    std::map<std::pair<std::string_view, std::string_view>, std::string_view> seasonOf;
    for (const auto& row : meets->Rows) seasonOf[{TextAt(row, date), TextAt(row, school)}] = TextAt(row, season);
    for (size_t r = 0; r < duals.Rows.size(); ++r) {
        const auto& row = duals.Rows[r];
        auto at = seasonOf.find({TextAt(row, dualDate), TextAt(row, dualSchool)});
        if (at != seasonOf.end()) seasons[r] = at->second;
    }
    return seasons;
}

// The rows of the chart's sheet: each dual meet of the current season (or,
// before its first dual meet, of the last season that had one), named by
// its date and school ("Dec 4 Central"). The dual meets stand in the order
// of their seasons, so a season's are rows next to each other.
Table ChartTable(const TeamTables& team, const Table& duals, std::string& season) {
    Table chart{"dual_meet_chart", "", {"dual_meet", "date", "school", "team_points", "opponent_team_points"}, {}};
    size_t date = ColumnOf(duals, "date"), school = ColumnOf(duals, "school"), ours = ColumnOf(duals, "team_points"),
           theirs = ColumnOf(duals, "opponent_team_points");
    std::vector<std::string> seasons = DualMeetSeasons(team, duals);
    bool current = std::find(seasons.begin(), seasons.end(), team.CurrentSeason) != seasons.end();
    season = current ? team.CurrentSeason : seasons.back();
    for (size_t r = 0; r < duals.Rows.size(); ++r) {
        if (seasons[r] != season) continue;
        const auto& row = duals.Rows[r];
        std::string day = ShortDate(std::string(TextAt(row, date)));
        std::string name = std::string(TextAt(row, school));
        chart.Rows.push_back({TextValue(day.empty() ? name : day + " " + name), TextValue(std::string(TextAt(row, date))),
                              TextValue(name), IntegerValue(NumberAt(row, ours)), IntegerValue(NumberAt(row, theirs))});
    }
    return chart;
}

// The chart of the dual meets' team scores, ours and the opponents', meet by
// meet, drawn from a sheet of its own that holds its rows and nothing else,
// so that its ranges cover every row of it. (The rows go out as they are
// written, so the chart keeps no copy of the cells: it is drawn from them
// when opened, and follows them when they are edited.)
lxw_error AddDualMeetChart(lxw_workbook* book, const TeamTables& team, const Formats& formats) {
    const Table* duals = TableNamed(team, "dual_meets");
    if (!duals || duals->Rows.empty()) return LXW_NO_ERROR;
    size_t width = duals->Columns.size();
    for (const char* column : {"date", "school", "team_points", "opponent_team_points"})
        if (ColumnOf(*duals, column) == width) return LXW_NO_ERROR;
    std::string season;
    Table rows = ChartTable(team, *duals, season);
    if (lxw_error e = WriteSheet(book, rows, formats); e != LXW_NO_ERROR) return e;

    lxw_chartsheet* sheet = workbook_add_chartsheet(book, DualMeetChartSheet);
    lxw_chart* chart = workbook_add_chart(book, LXW_CHART_COLUMN);
    if (!sheet || !chart) return LXW_ERROR_MEMORY_MALLOC_FAILED;
    size_t last = rows.Rows.size() - 1;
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
std::string WriteWorkbookAt(const TeamTables& team, const std::string& temp, const std::string& folder,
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
    for (const Table& table : team.Tables)
        if (e == LXW_NO_ERROR) e = WriteSheet(book, table, formats);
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
std::string WriteTeamWorkbook(const TeamTables& team, const std::string& path) {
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
