#include "core/oledatetime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "core/calendar.h"

namespace {

constexpr auto kMinDay = static_cast<long long>(COleDateTime::kMinDate);  // 1 January 100
constexpr auto kMaxDay = static_cast<long long>(COleDateTime::kMaxDate);  // 31 December 9999

COleDateTime::Clock& ClockHook() {
    static COleDateTime::Clock hook;
    return hook;
}

// A serial split into its calendar day and the second of that day, rounded to
// the nearest second as the fields are shown. False when out of range.
struct Split {
    long long day = 0;
    int second = 0;
};

// Rounds half away from zero, as llround does, without the C maths library
// (one library less to load for the command-line program). Exact for
// |v| < 2^52, where truncation and the subtraction lose nothing.
long long RoundHalfAway(double v) noexcept {
    const auto whole = static_cast<long long>(v);
    const double fraction = v - static_cast<double>(whole);
    return whole + (fraction >= 0.5 ? 1 : fraction <= -0.5 ? -1 : 0);
}

bool SplitSerial(double serial, Split& out) noexcept {
    if (!std::isfinite(serial)) return false;
    const double linear = COleDateTime::ToLinear(serial);
    // Reject far values before converting, so the conversion cannot overflow.
    if (linear < kMinDay - 2.0 || linear > kMaxDay + 2.0) return false;
    const long long secs = RoundHalfAway(linear * 86400.0);
    long long day = secs / 86400;
    long long rem = secs % 86400;
    if (rem < 0) {
        rem += 86400;
        --day;
    }
    if (day < kMinDay || day > kMaxDay) return false;
    out.day = day;
    out.second = static_cast<int>(rem);
    return true;
}

using dorvanta::CivilOfDayNumber;

COleDateTime SystemNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // A leap second (tm_sec 60) would make an invalid date; hold it at :59.
    return COleDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec > 59 ? 59 : tm.tm_sec);
}

}  // namespace

double COleDateTime::ToLinear(double serial) noexcept {
    if (serial >= 0) return serial;
    const double whole = std::ceil(serial);
    return whole - (serial - whole);
}

double COleDateTime::FromLinear(double linear) noexcept {
    if (linear >= 0) return linear;
    const double whole = std::floor(linear);
    return whole + (whole - linear);
}

bool COleDateTime::InRange(double serial) noexcept {
    Split s;
    return SplitSerial(serial, s);
}

COleDateTime COleDateTime::GetCurrentTime() {
    const Clock& hook = ClockHook();
    return hook ? hook() : SystemNow();
}

void COleDateTime::SetClock(Clock clock) { ClockHook() = std::move(clock); }

bool COleDateTime::GetDayNumber(long long& day) const noexcept {
    Split s;
    if (!SplitSerial(m_dt, s)) return false;
    day = s.day;
    return true;
}

int COleDateTime::GetYear() const noexcept {
    Split s;
    if (m_status != valid || !SplitSerial(m_dt, s)) return -1;
    return static_cast<int>(CivilOfDayNumber(s.day).year());
}

int COleDateTime::GetMonth() const noexcept {
    Split s;
    if (m_status != valid || !SplitSerial(m_dt, s)) return -1;
    return static_cast<int>(static_cast<unsigned>(CivilOfDayNumber(s.day).month()));
}

int COleDateTime::GetDay() const noexcept {
    Split s;
    if (m_status != valid || !SplitSerial(m_dt, s)) return -1;
    return static_cast<int>(static_cast<unsigned>(CivilOfDayNumber(s.day).day()));
}

int COleDateTime::GetHour() const noexcept {
    Split s;
    if (m_status != valid || !SplitSerial(m_dt, s)) return -1;
    return s.second / 3600;
}

int COleDateTime::GetMinute() const noexcept {
    Split s;
    if (m_status != valid || !SplitSerial(m_dt, s)) return -1;
    return s.second / 60 % 60;
}

int COleDateTime::GetSecond() const noexcept {
    Split s;
    if (m_status != valid || !SplitSerial(m_dt, s)) return -1;
    return s.second % 60;
}

int COleDateTime::GetDayOfWeek() const noexcept {
    Split s;
    if (m_status != valid || !SplitSerial(m_dt, s)) return -1;
    return dorvanta::DayOfWeek(dorvanta::DayFromNumber(s.day));
}

int COleDateTime::GetDayOfYear() const noexcept {
    Split s;
    if (!SplitSerial(m_dt, s)) return -1;
    return dorvanta::DayOfYear(dorvanta::DayFromNumber(s.day));
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay) noexcept {
    return SetDateTime(nYear, nMonth, nDay, 0, 0, 0);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin,
                              int nSec) noexcept {
    // The fields travel as 16-bit words, so larger values are cut first.
    const int y = static_cast<std::uint16_t>(nYear);
    const int m = static_cast<std::uint16_t>(nMonth);
    const int d = static_cast<std::uint16_t>(nDay);
    const int h = static_cast<std::uint16_t>(nHour);
    const int mi = static_cast<std::uint16_t>(nMin);
    const int s = static_cast<std::uint16_t>(nSec);
    if (y < dorvanta::kFirstDateYear || y > dorvanta::kLastDateYear || m < 1 || m > 12 || d < 1 ||
        d > dorvanta::MonthLength(y, m) || h > 23 || mi > 59 || s > 59) {
        m_dt = 0.0;
        m_status = invalid;
        return m_status;
    }
    using namespace std::chrono;
    const double whole = static_cast<double>(dorvanta::DayNumberOf(
        year{y} / month{static_cast<unsigned>(m)} / std::chrono::day{static_cast<unsigned>(d)}));
    const double fraction = (h * 3600 + mi * 60 + s) / 86400.0;
    m_dt = FromLinear(whole + fraction);
    m_status = valid;
    return m_status;
}

bool COleDateTime::operator==(const COleDateTime& other) const noexcept {
    if (m_status != other.m_status) return false;
    if (m_status == null) return true;
    if (m_status == invalid) return false;
    return m_dt == other.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& other) const noexcept {
    if (m_status != valid || other.m_status != valid) return false;
    return ToLinear(m_dt) < ToLinear(other.m_dt);
}

bool COleDateTime::operator>(const COleDateTime& other) const noexcept {
    if (m_status != valid || other.m_status != valid) return false;
    return ToLinear(m_dt) > ToLinear(other.m_dt);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const noexcept {
    COleDateTimeSpan span(ToLinear(m_dt) - ToLinear(other.m_dt));
    if (!(std::fabs(span.m_span) <= COleDateTimeSpan::kMaxSpan))
        span.SetStatus(COleDateTimeSpan::invalid);
    return span;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const noexcept {
    return COleDateTime(FromLinear(ToLinear(m_dt) - span.m_span));
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const noexcept {
    return COleDateTime(FromLinear(ToLinear(m_dt) + span.m_span));
}

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span) noexcept {
    m_dt = FromLinear(ToLinear(m_dt) + span.m_span);
    return *this;
}

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span) noexcept {
    m_dt = FromLinear(ToLinear(m_dt) - span.m_span);
    return *this;
}

void COleDateTimeSpan::SetDateTimeSpan(long lDays, int nHours, int nMins, int nSecs) noexcept {
    m_span = static_cast<double>(lDays) + nHours / 24.0 + nMins / 1440.0 + nSecs / 86400.0;
    m_status = std::fabs(m_span) <= kMaxSpan ? valid : invalid;
}

int COleDateTimeSpan::GetDays() const noexcept {
    constexpr double kHalfSecond = 1.0 / 172800.0;
    if (std::isnan(m_span)) return 0;
    const double moved = m_span + (m_span >= 0 ? kHalfSecond : -kHalfSecond);
    const double whole = std::trunc(moved);
    if (whole >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

namespace dorvanta {

std::chrono::sys_days DayOfDate(const COleDateTime& dt) noexcept {
    Split s;
    if (!SplitSerial(dt.m_dt, s)) return kSerialEpoch;
    return DayFromNumber(s.day);
}

std::chrono::sys_seconds MomentOfDate(const COleDateTime& dt) noexcept {
    Split s;
    if (!SplitSerial(dt.m_dt, s)) return kSerialEpoch;
    return DayFromNumber(s.day) + std::chrono::seconds{s.second};
}

COleDateTime AtMidnight(std::chrono::sys_days day) noexcept {
    const std::chrono::year_month_day ymd{day};
    COleDateTime out;
    out.SetDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day())));
    return out;
}

}  // namespace dorvanta
