/*
 * Turns calendar dates, Unix times and spans into 100-nanosecond ticks and back, and prints and
 * parses them. Calendar work goes through day counts: two helpers use the chrono calendar and
 * shift between the 1970 epoch and year 1, and the year, month and day accessors repeat that
 * conversion on every call. The current time comes from Clock in milliseconds, is floored to
 * seconds and feeds UTCNow and LocalNow, and through them StartOfWeek and DateToString.
 * ElapsedTime reads the boot clock instead.
 */
#include "kit/utils/DateUtils.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Dask::Utils {

namespace {

// Days since 0001-01-01 for a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int y, int m, int d) {
    using namespace std::chrono;
    const sys_days date =
        year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // chrono counts from 1970, so the distance between the epochs is added: EpochTicks /
    // TicksPerDay is exactly 719162, which is the result for 1970-01-01.
    return date.time_since_epoch().count() + DateTime::EpochTicks / DateTime::TicksPerDay;
}

std::chrono::year_month_day CivilFromTicks(int64_t ticks) {
    using namespace std::chrono;
    // The division drops the time of day, so every tick of one day gives the same date.
    const int64_t days = ticks / DateTime::TicksPerDay - DateTime::EpochTicks / DateTime::TicksPerDay;
    return year_month_day{sys_days{std::chrono::days{days}}};
}

std::string Two(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

// Parts are summed without range checks and may carry over: 90 minutes reads back as Hours 1 and
// Minutes 30. The int64_t operands keep the products out of 32-bit arithmetic.
TimeSpan TimeSpan::FromParts(int64_t days, int hours, int minutes, int seconds) {
    return {((days * 24 + hours) * 60 * 60 + int64_t{minutes} * 60 + seconds) * TicksPerSecond};
}

// Does not validate its parts; ParseStringToDate checks the ranges itself before it calls this.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    const int64_t days = DaysFromCivil(year, month, day);
    return {days * TicksPerDay + ((int64_t{hour} * 60 + minute) * 60 + second) * TicksPerSecond, kind};
}

int DateTime::Year() const {
    return static_cast<int>(CivilFromTicks(Ticks).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilFromTicks(Ticks).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilFromTicks(Ticks).day()));
}
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const {
    // Day 0 must give 1, because Sunday is 0 and Monday is 1; hence the + 1 before the remainder.
    return static_cast<int>((Ticks / TicksPerDay + 1) % 7);
}
int DateTime::DayOfYear() const {
    // Whole days since January 1 of the same year, plus one so that January 1 itself is 1.
    return static_cast<int>(Ticks / TicksPerDay - DaysFromCivil(Year(), 1, 1)) + 1;
}
DateTime DateTime::AddDays(double days) const {
    // Fractions work and are cut to a whole tick: 0.5 adds 12 hours. The kind is carried over.
    return {Ticks + static_cast<int64_t>(days * static_cast<double>(TicksPerDay)), Kind};
}

// Scans left to right, trying the tokens at each position. Case matters, as MM is the month and mm
// the minute, and a lone M or d is copied as a literal.
std::string DateTime::ToString(const std::string& format) const {
    std::string out;
    for (size_t i = 0; i < format.size();) {
        auto starts = [&](const char* token) {
            return format.compare(i, std::char_traits<char>::length(token), token) == 0;
        };
        if (starts("yyyy")) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%04d", Year());
            out += buf;
            i += 4;
        } else if (starts("MM")) {
            out += Two(Month()), i += 2;
        } else if (starts("dd")) {
            out += Two(Day()), i += 2;
        } else if (starts("HH")) {
            out += Two(Hour()), i += 2;
        } else if (starts("mm")) {
            out += Two(Minute()), i += 2;
        } else if (starts("ss")) {
            out += Two(Second()), i += 2;
        } else {
            out += format[i++];
        }
    }
    return out;
}

int64_t DateUtils::UtcMilisecondNow() {
    return Clock->UtcMilliseconds();
}

int64_t DateUtils::UtcSecondNow() {
    const int64_t ms = UtcMilisecondNow();
    // Rounds down for times before 1970 too, where plain division would round toward zero: -1 ms
    // gives -(1000 / 1000) = -1, and -1000 ms gives -(1999 / 1000) = -1.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

// Goes through whole seconds, so the result has no fraction of a second.
DateTime DateUtils::UTCNow() {
    return SecondToUtcDate(UtcSecondNow());
}
int DateUtils::UtcDayNow() {
    return static_cast<int32_t>(UtcSecondNow()) / 86400;
}

// Milliseconds since the device booted, time spent suspended included. Setting the wall clock does
// not move it, and neither does replacing Clock.
int64_t DateUtils::ElapsedTime() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1'000'000;
}

int DateUtils::DayUtcNowFromMiliseconds() {
    return static_cast<int>(DateToUtcSecond(MilisecondToUtcDate(ElapsedTime())) / 86400);
}

DateTime DateUtils::MilisecondToUtcDate(int64_t milliseconds) {
    // One millisecond is 10,000 ticks.
    return {DateTime::EpochTicks + milliseconds * 10'000, DateTimeKind::Utc};
}
DateTime DateUtils::SecondToUtcDate(int64_t seconds) {
    return {DateTime::EpochTicks + seconds * DateTime::TicksPerSecond, DateTimeKind::Utc};
}
DateTime DateUtils::DayToUtcDate(int days) {
    // Widened before multiplying, since one day in ticks already exceeds 32 bits. Day 1 is
    // 1970-01-02.
    return {DateTime::EpochTicks + int64_t{days} * DateTime::TicksPerDay, DateTimeKind::Utc};
}
DateTime DateUtils::HourToUtcDate(int hours) {
    return {DateTime::EpochTicks + int64_t{hours} * 3600 * DateTime::TicksPerSecond, DateTimeKind::Utc};
}
int64_t DateUtils::DateToUtcSecond(const DateTime& date) {
    return (date.Ticks - DateTime::EpochTicks) / DateTime::TicksPerSecond;  // truncates toward zero
}

// Walks text (t) and format (i) together. Each token takes a fixed number of digits and a literal
// must match itself; fields absent from the format keep their defaults of year 1, January 1,
// midnight. The result's kind is Unspecified.
DateTime DateUtils::ParseStringToDate(const std::string& text, const std::string& format) {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    size_t t = 0;
    // Reads exactly the given number of digits. On failure neither the target nor t changes.
    auto number = [&](size_t digits, int& into) {
        if (t + digits > text.size()) return false;
        int v = 0;
        for (size_t k = 0; k < digits; ++k) {
            const char c = text[t + k];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        into = v;
        t += digits;
        return true;
    };
    for (size_t i = 0; i < format.size();) {
        auto starts = [&](const char* token) {
            return format.compare(i, std::char_traits<char>::length(token), token) == 0;
        };
        bool ok;
        if (starts("yyyy"))
            ok = number(4, year), i += 4;
        else if (starts("MM"))
            ok = number(2, month), i += 2;
        else if (starts("dd"))
            ok = number(2, day), i += 2;
        else if (starts("HH"))
            ok = number(2, hour), i += 2;
        else if (starts("mm"))
            ok = number(2, minute), i += 2;
        else if (starts("ss"))
            ok = number(2, second), i += 2;
        else
            ok = t < text.size() && text[t] == format[i], ++t, ++i;
        if (!ok) return {};
    }
    // Leftover text is a mismatch as well: "2024-01-02x" fails against "yyyy-MM-dd".
    if (t != text.size()) return {};
    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // Digits alone do not make a date: ymd.ok() turns down month 13 or February 30. Negative
    // values cannot occur, so upper limits are enough for the time.
    if (!ymd.ok() || hour > 23 || minute > 59 || second > 59) return {};
    return DateTime::FromParts(year, month, day, hour, minute, second);
}

std::string DateUtils::ParseTimeSpanToHHMMSS(const TimeSpan& span) {
    // Total hours, not the hour of the day, so 26 hours print as "26:00:00".
    return Two(static_cast<int>(span.TotalHours())) + ":" + Two(span.Minutes()) + ":" + Two(span.Seconds());
}

std::string DateUtils::ParseTimeSpanToMMSS(const TimeSpan& span) {
    return Two(span.Minutes()) + ":" + Two(span.Seconds());
}

std::string DateUtils::ParseTimeSpanToString(const TimeSpan& span) {
    if (span.TotalDays() > 1) return Two(span.Days()) + DaySymbol + Two(span.Hours()) + HourSymbol;
    if (span.TotalHours() > 1)
        return Two(span.Hours()) + ":" + Two(span.Minutes()) + ":" + Two(span.Seconds());
    // Total minutes let a span of exactly one hour, which fails the test above, print as "60:00"
    // instead of "00:00".
    return Two(static_cast<int>(span.TotalMinutes())) + ":" + Two(span.Seconds());
}

DateTime DateUtils::LocalNow() {
    const std::time_t now = static_cast<std::time_t>(UtcSecondNow());
    std::tm local{};
    localtime_r(&now, &local);
    // The tm structure counts years from 1900 and months from 0.
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec, DateTimeKind::Local);
}

// With checkNow, a date that falls on today's local date prints only its time. The comparison
// ignores the kind, so the caller must pass local time for "today" to be right.
std::string DateUtils::DateToString(const DateTime& date, bool checkNow, const std::string& customedFormat) {
    if (checkNow) {
        const DateTime now = LocalNow();
        if (date.Day() == now.Day() && date.Month() == now.Month() && date.Year() == now.Year())
            return date.ToString("HH:mm");
    }
    return date.ToString(customedFormat.empty() ? "MM/dd/yyyy HH:mm" : customedFormat);
}

int DateUtils::ToIso8601Weeknumber(const DateTime& date) {
    // An ISO week belongs to the year that holds its Thursday, so the date moves to the Thursday
    // of its Monday-based week. Friday 2021-01-01 has offset 4 and moves by 3 - 4 = -1 to
    // 2020-12-31, day 366, which gives 365 / 7 + 1 = week 53.
    const DateTime thursday = date.AddDays(3 - DayOffset(date.DayOfWeek()));
    return (thursday.DayOfYear() - 1) / 7 + 1;
}

DateTime DateUtils::StartOfWeek() {
    const DateTime now = UTCNow();
    return now.AddDays(-now.DayOfWeek());
}

double DateUtils::GetSecondTillTomorrow(const DateTime& now) {
    // Midnight is that of the following day, so 18:00 gives 21600 and midnight itself gives 86400,
    // not 0.
    const DateTime midnight = now.AddDays(1).Date();
    return static_cast<double>(midnight.Ticks - now.Ticks) / DateTime::TicksPerSecond;
}

}  // namespace Dask::Utils
