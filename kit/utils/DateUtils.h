/*
 * Declares two small value types over a tick count and a static class that converts between them,
 * Unix time and text. Both types share one tick unit, so dates and spans can be combined by plain
 * integer arithmetic. Time-of-day parts come straight from the ticks by division and remainder,
 * while year, month and day need the calendar conversion. Calls that ask for the current UTC or
 * local time go through the replaceable Clock member, so one replacement moves them together.
 */
#pragma once
// The time toolbox: the current UTC time, conversions between dates, Unix seconds and day
// numbers (epoch 1970-01-01 00:00:00 UTC, 64-bit seconds throughout), span texts and calendar
// helpers. Dates are 100-nanosecond ticks since 0001-01-01 with a kind.
#include <cstdint>
#include <string>

#include "kit/core/seams/Seam.h"
#include "kit/utils/UtcClock.h"

namespace Dask::Utils {

// A label only: the arithmetic here carries it along but does not convert between zones.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A signed duration. Days, Hours, Minutes and Seconds are the parts of a clock reading, while the
// Total methods give the entire span in one unit: 90 minutes has Hours 1 and Minutes 30, but
// TotalHours 1.5.
struct TimeSpan {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    int64_t Ticks = 0;

    // Cuts anything finer than a tick instead of rounding.
    static TimeSpan FromSeconds(double seconds) { return {static_cast<int64_t>(seconds * TicksPerSecond)}; }
    static TimeSpan FromParts(int64_t days, int hours, int minutes, int seconds);
    int Days() const { return static_cast<int>(Ticks / (TicksPerSecond * 86400)); }
    // Whole days are removed by the remainder: 26 hours gives 2 here and 1 from Days.
    int Hours() const { return static_cast<int>(Ticks / (TicksPerSecond * 3600) % 24); }
    int Minutes() const { return static_cast<int>(Ticks / (TicksPerSecond * 60) % 60); }
    int Seconds() const { return static_cast<int>(Ticks / TicksPerSecond % 60); }
    double TotalDays() const { return static_cast<double>(Ticks) / (TicksPerSecond * 86400.0); }
    double TotalHours() const { return static_cast<double>(Ticks) / (TicksPerSecond * 3600.0); }
    double TotalMinutes() const { return static_cast<double>(Ticks) / (TicksPerSecond * 60.0); }
    double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }
};

// A point in time without a zone offset; Kind only says how the ticks are meant. Values are not
// changed in place: AddDays, AddTicks and Date return new ones with the same kind.
struct DateTime {
    static constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86400;
    // Exactly 719162 days, so dividing it by TicksPerDay loses nothing. The Unix conversions add
    // or subtract it.
    static constexpr int64_t EpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    int64_t Ticks = 0;  // default: 0001-01-01 00:00:00
    DateTimeKind Kind = DateTimeKind::Unspecified;

    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(Ticks / (TicksPerSecond * 3600) % 24); }
    int Minute() const { return static_cast<int>(Ticks / (TicksPerSecond * 60) % 60); }
    int Second() const { return static_cast<int>(Ticks / TicksPerSecond % 60); }
    int DayOfWeek() const;  // Sunday 0 ... Saturday 6
    int DayOfYear() const;  // 1-based
    DateTime AddDays(double days) const;
    DateTime AddTicks(int64_t ticks) const { return {Ticks + ticks, Kind}; }
    // Midnight of the same day, found by removing the ticks past the last whole day.
    DateTime Date() const { return {Ticks - Ticks % TicksPerDay, Kind}; }
    // Compares ticks only, so a Utc and a Local date with equal ticks are equal even though they
    // may mean different moments.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.Ticks == b.Ticks; }
    // Custom format with the tokens yyyy, MM, dd, HH, mm, ss; other characters are literal.
    std::string ToString(const std::string& format) const;
};

class DateUtils {
public:
    static constexpr const char* DaySymbol = "d";
    static constexpr const char* HourSymbol = "h";
    static constexpr int TotalSecondsPerDay = 86400;
    static constexpr int TotalSecondsPerHour = 3600;

    static int64_t UtcSecondNow();
    static int64_t UtcMilisecondNow();
    static DateTime UTCNow();
    static int UtcDayNow();
    static int64_t ElapsedTime();
    static int DayUtcNowFromMiliseconds();

    static DateTime MilisecondToUtcDate(int64_t milliseconds);
    static DateTime SecondToUtcDate(int64_t seconds);
    static DateTime DayToUtcDate(int days);
    static DateTime HourToUtcDate(int hours);
    static int64_t DateToUtcSecond(const DateTime& date);
    // Integer division, so a day number changes at midnight UTC: 86399 gives 0 and 86400 gives 1.
    static int64_t SecondsToUtcDay(int64_t seconds) { return seconds / 86400; }
    static int ParseSecondToMinute(int seconds) { return seconds / 60; }
    static int64_t ParseSecondToHour(int64_t seconds) { return seconds / 3600; }
    // The default date (year 1, January 1) when the text does not match the format exactly.
    static DateTime ParseStringToDate(const std::string& text, const std::string& format);

    static std::string ParseTimeSpanToHHMMSS(const TimeSpan& span);
    static std::string ParseTimeSpanToMMSS(const TimeSpan& span);
    static std::string ParseTimeSpanToString(const TimeSpan& span);
    static std::string DateToString(const DateTime& date, bool checkNow,
                                    const std::string& customedFormat = "");

    static int ToIso8601Weeknumber(const DateTime& date);
    static DateTime StartOfWeek();
    static double GetSecondTillTomorrow(const DateTime& now);

    // The device's local time now.
    static DateTime LocalNow();

    // What "now" is; the system's clock unless a test scripts it.
    static inline Dask::Core::Seam<IUtcClock> Clock{"DateUtils::Clock",
                                                    [] { return std::make_shared<SystemUtcClock>(); }};

private:
    // Turns a Sunday-first weekday into days since Monday: Monday 1 becomes 7 % 7 = 0 and Sunday 0
    // becomes 6. ToIso8601Weeknumber relies on this to keep Sunday at the end of its week.
    static int DayOffset(int weekday) { return (weekday + 6) % 7; }
};

}  // namespace Dask::Utils
