// Dates as people read them.
#include "gxdata/readable_dates.h"

#include <chrono>

namespace {

const char* const MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const DayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The length, dashes and digits are checked first, so std::stoi only ever sees digits and cannot
// throw. The calendar check comes last and refuses dates such as 2026-02-30.
bool DateOf(const std::string& iso, std::chrono::year_month_day& date) {
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (iso[i] < '0' || iso[i] > '9') return false;
    int year = std::stoi(iso.substr(0, 4));
    unsigned month = static_cast<unsigned>(std::stoi(iso.substr(5, 2)));
    unsigned day = static_cast<unsigned>(std::stoi(iso.substr(8, 2)));
    date = std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    return date.ok();
}

// The date must have passed DateOf, since the month less one indexes the table: 12 gives entry 11,
// "Dec". The day loses its leading zero.
std::string MonthDay(const std::chrono::year_month_day& date) {
    return std::string(MonthNames[static_cast<unsigned>(date.month()) - 1]) + " " +
           std::to_string(static_cast<unsigned>(date.day()));
}

}  // namespace

std::string ReadableDate(const std::string& iso) {
    std::chrono::year_month_day date;
    if (!DateOf(iso, date)) return "";
    // A weekday needs a count of days, hence sys_days. Its C encoding starts with 0 for Sunday,
    // the order DayNames must keep.
    std::chrono::weekday weekday{std::chrono::sys_days{date}};
    return std::string(DayNames[weekday.c_encoding()]) + " " + MonthDay(date) + ", " +
           std::to_string(static_cast<int>(date.year()));
}

std::string ShortDate(const std::string& iso) {
    std::chrono::year_month_day date;
    return DateOf(iso, date) ? MonthDay(date) : "";
}
