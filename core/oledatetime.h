#pragma once

// Date and span values of the calculator: a serial day number counted from
// 30 December 1899 with the time of day as its fraction, plus a status.
// Before that day the whole part is negative while the fraction still counts
// forward (29 December 1899 06:00 is -1.25), so arithmetic goes through the
// "linear" value, which is an ordinary time line.

#include <chrono>
#include <cstdint>
#include <functional>

using DATE = double;

class COleDateTimeSpan;

class COleDateTime {
   public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // Serials of 1 January 100 and 31 December 9999.
    static constexpr double kMinDate = -657434.0;
    static constexpr double kMaxDate = 2958465.0;

    COleDateTime() noexcept = default;
    COleDateTime(DATE dt) noexcept : m_dt(dt), m_status(valid) {}  // NOLINT: implicit like DATE
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept {
        SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
    }

    // Local date and time now, to the second. Reads the clock installed with
    // SetClock, so tests can pin "now".
    static COleDateTime GetCurrentTime();
    using Clock = std::function<COleDateTime()>;
    // An empty function restores the system clock.
    static void SetClock(Clock clock);

    DateTimeStatus GetStatus() const noexcept { return m_status; }
    void SetStatus(DateTimeStatus status) noexcept { m_status = status; }

    // Fields; -1 when the status is not valid or the serial is out of range.
    int GetYear() const noexcept;
    int GetMonth() const noexcept;
    int GetDay() const noexcept;
    int GetHour() const noexcept;
    int GetMinute() const noexcept;
    int GetSecond() const noexcept;
    int GetDayOfWeek() const noexcept;  // 1 Sunday .. 7 Saturday
    // From the serial whatever the status; -1 only out of range.
    int GetDayOfYear() const noexcept;

    // Calendar day number of the serial (0 = 30 December 1899) when it lies in
    // range, whatever the status; false otherwise.
    bool GetDayNumber(long long& day) const noexcept;

    int SetDate(int nYear, int nMonth, int nDay) noexcept;
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) noexcept;

    operator DATE() const noexcept { return m_dt; }  // NOLINT: the serial, as DATE
    COleDateTime& operator=(DATE dt) noexcept {
        m_dt = dt;
        m_status = valid;
        return *this;
    }

    bool operator==(const COleDateTime& other) const noexcept;
    bool operator!=(const COleDateTime& other) const noexcept { return !(*this == other); }
    bool operator<(const COleDateTime& other) const noexcept;
    bool operator>(const COleDateTime& other) const noexcept;
    bool operator<=(const COleDateTime& other) const noexcept {
        return *this < other || *this == other;
    }
    bool operator>=(const COleDateTime& other) const noexcept {
        return *this > other || *this == other;
    }

    COleDateTimeSpan operator-(const COleDateTime& other) const noexcept;
    COleDateTime operator-(const COleDateTimeSpan& span) const noexcept;
    COleDateTime operator+(const COleDateTimeSpan& span) const noexcept;
    COleDateTime& operator+=(const COleDateTimeSpan& span) noexcept;
    COleDateTime& operator-=(const COleDateTimeSpan& span) noexcept;

    static double ToLinear(double serial) noexcept;
    static double FromLinear(double linear) noexcept;
    // True when the serial names a day between 1 January 100 and 31 December 9999.
    static bool InRange(double serial) noexcept;

    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

class COleDateTimeSpan {
   public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };
    static constexpr double kMaxSpan = 3615897.0;

    COleDateTimeSpan() noexcept = default;
    COleDateTimeSpan(double days) noexcept : m_span(days), m_status(valid) {}  // NOLINT
    COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs) noexcept {
        SetDateTimeSpan(lDays, nHours, nMins, nSecs);
    }

    void SetDateTimeSpan(long lDays, int nHours, int nMins, int nSecs) noexcept;
    DateTimeSpanStatus GetStatus() const noexcept { return m_status; }
    void SetStatus(DateTimeSpanStatus status) noexcept { m_status = status; }

    // Whole days, rounded half a second away from zero, then truncated.
    // Saturates at the 32-bit limits instead of overflowing.
    int GetDays() const noexcept;
    double GetTotalDays() const noexcept { return m_span; }
    operator double() const noexcept { return m_span; }  // NOLINT

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;
};

namespace dorvanta {

// The one way between date values and the core's days: the day a value falls
// on (30 December 1899 when it is out of range) and the moment it stands for,
// both rounded to the second as its fields show it and whatever its status;
// and a day at midnight.
std::chrono::sys_days DayOfDate(const COleDateTime& dt) noexcept;
std::chrono::sys_seconds MomentOfDate(const COleDateTime& dt) noexcept;
COleDateTime AtMidnight(std::chrono::sys_days day) noexcept;

}  // namespace dorvanta
