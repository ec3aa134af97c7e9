// Date and span values checked against std::chrono's civil calendar and
// against serials worked out by hand from the serial layout: whole days from
// 30 December 1899, and before that day a negative whole part with the time
// of day still counting forward (29 December 1899 06:00 is -1.25).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <sstream>
#include <string>

#include "core/oledatetime.h"

namespace {

namespace chr = std::chrono;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kSecond = 1.0 / 86400.0;
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

constexpr auto kValid = COleDateTime::valid;
constexpr auto kInvalid = COleDateTime::invalid;
constexpr auto kNull = COleDateTime::null;

// Day 0 of the serial.
constexpr chr::sys_days kDayZero{chr::year{1899} / chr::December / 30};

long long DayNumber(chr::sys_days d) { return (d - kDayZero).count(); }

long long DayNumber(int y, int m, int d) {
    return DayNumber(chr::sys_days{chr::year{y} / chr::month{static_cast<unsigned>(m)} /
                                   chr::day{static_cast<unsigned>(d)}});
}

// Serial of day n at the given fraction of the day, written out by hand.
double SerialOf(long long n, double fraction) {
    return n >= 0 ? static_cast<double>(n) + fraction : static_cast<double>(n) - fraction;
}

int Weekday(int y, int m, int d) {
    const chr::sys_days sd{chr::year{y} / chr::month{static_cast<unsigned>(m)} /
                           chr::day{static_cast<unsigned>(d)}};
    return static_cast<int>(chr::weekday{sd}.c_encoding()) + 1;
}

int DayOfYear(int y, int m, int d) {
    return static_cast<int>(DayNumber(y, m, d) - DayNumber(y, 1, 1)) + 1;
}

COleDateTime WithStatus(double serial, COleDateTime::DateTimeStatus status) {
    COleDateTime date(serial);
    date.SetStatus(status);
    return date;
}

// Every day of the range in one pass. Mismatches are counted rather than
// asserted one by one so the 3.6 million days stay fast; the first one is
// reported.
TEST(DateWalk, every_day_of_the_range_matches_the_civil_calendar) {
    const chr::sys_days first{chr::year{100} / chr::January / 1};
    const chr::sys_days last{chr::year{9999} / chr::December / 31};
    ASSERT_EQ(DayNumber(first), COleDateTime::kMinDate);
    ASSERT_EQ(DayNumber(last), COleDateTime::kMaxDate);

    long long walked = 0;
    long long mismatches = 0;
    std::string firstMismatch;
    auto mismatch = [&](int y, int m, int d, const char* what) {
        if (mismatches++ > 0) return;
        std::ostringstream os;
        os << y << '-' << m << '-' << d << ": " << what;
        firstMismatch = os.str();
    };

    chr::sys_days janFirst = first;
    for (chr::sys_days sd = first; sd <= last; sd += chr::days{1}, ++walked) {
        const chr::year_month_day ymd{sd};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        if (m == 1 && d == 1) janFirst = sd;
        const long long n = DayNumber(sd);

        COleDateTime date;
        if (date.SetDate(y, m, d) != kValid || date.GetStatus() != kValid) {
            mismatch(y, m, d, "SetDate status");
            continue;
        }
        if (date.m_dt != static_cast<double>(n)) mismatch(y, m, d, "serial");
        if (date.GetYear() != y || date.GetMonth() != m || date.GetDay() != d)
            mismatch(y, m, d, "year/month/day read back");
        if (date.GetHour() != 0 || date.GetMinute() != 0 || date.GetSecond() != 0)
            mismatch(y, m, d, "time of day not 00:00:00");
        if (date.GetDayOfWeek() != static_cast<int>(chr::weekday{sd}.c_encoding()) + 1)
            mismatch(y, m, d, "GetDayOfWeek");
        if (date.GetDayOfYear() != (sd - janFirst).count() + 1) mismatch(y, m, d, "GetDayOfYear");
        if ((date + COleDateTimeSpan(1.0)).m_dt != static_cast<double>(n + 1))
            mismatch(y, m, d, "+1 day");
        // 18:00 puts the fraction on the far side of the whole part before day 0.
        const COleDateTime evening(y, m, d, 18, 0, 0);
        if (evening.m_dt != SerialOf(n, 0.75) || evening.GetDay() != d || evening.GetHour() != 18)
            mismatch(y, m, d, "18:00 of the day");
    }
    EXPECT_EQ(walked, COleDateTime::kMaxDate - COleDateTime::kMinDate + 1);
    EXPECT_EQ(mismatches, 0) << "first mismatch: " << firstMismatch;
}

TEST(DateDefaults, default_date_is_valid_day_zero_and_spans_hold_their_number) {
    const COleDateTime date;
    EXPECT_EQ(date.m_dt, 0.0);
    EXPECT_EQ(date.GetStatus(), kValid);
    EXPECT_EQ(date.GetYear(), 1899);
    EXPECT_EQ(date.GetMonth(), 12);
    EXPECT_EQ(date.GetDay(), 30);

    const COleDateTimeSpan zero;
    EXPECT_EQ(zero.m_span, 0.0);
    EXPECT_EQ(zero.GetStatus(), COleDateTimeSpan::valid);
    // A span made from a number is valid even past the limit that the other
    // ways of making one enforce.
    const COleDateTimeSpan huge(5e6);
    EXPECT_EQ(huge.GetTotalDays(), 5e6);
    EXPECT_EQ(huge.GetStatus(), COleDateTimeSpan::valid);
}

TEST(SetDate, status_and_serial_for_real_and_impossible_dates) {
    struct Row {
        const char* name;
        int year, month, day;
        bool valid;
        int y = 0, m = 0, d = 0;  // the date it must name when valid
    };
    const Row rows[] = {
        {"30 April", 2023, 4, 30, true, 2023, 4, 30},
        {"31 April does not exist", 2023, 4, 31, false},
        {"century leap 1900 has no 29 February", 1900, 2, 29, false},
        {"29 February 2000, divisible by 400", 2000, 2, 29, true, 2000, 2, 29},
        {"century 2100 has no 29 February", 2100, 2, 29, false},
        {"29 February 2024", 2024, 2, 29, true, 2024, 2, 29},
        {"29 February 2023", 2023, 2, 29, false},
        {"year 99 is before the range", 99, 12, 31, false},
        {"first day of year 100", 100, 1, 1, true, 100, 1, 1},
        {"last day of year 9999", 9999, 12, 31, true, 9999, 12, 31},
        {"year 10000 is past the range", 10000, 1, 1, false},
        {"year cut to 16 bits", 65536 + 2024, 3, 1, true, 2024, 3, 1},
        {"negative year wraps into the range", 2024 - 65536, 6, 15, true, 2024, 6, 15},
        {"year -1 wraps to 65535", -1, 1, 1, false},
        {"month cut to 16 bits", 2024, 65536 + 2, 29, true, 2024, 2, 29},
        {"month cut to 0", 2024, 65536, 1, false},
        {"day cut to 16 bits", 2024, 1, 65536 + 31, true, 2024, 1, 31},
        {"month 0", 2024, 0, 1, false},
        {"month 13", 2024, 13, 1, false},
        {"day 0", 2024, 1, 0, false},
        {"32 January", 2024, 1, 32, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Start from a different valid date so stale state would show.
        COleDateTime date(12345.5);
        const int status = date.SetDate(row.year, row.month, row.day);
        EXPECT_EQ(status, date.GetStatus());
        if (!row.valid) {
            EXPECT_EQ(date.GetStatus(), kInvalid);
            EXPECT_EQ(date.GetYear(), -1);
            continue;
        }
        ASSERT_EQ(date.GetStatus(), kValid);
        EXPECT_EQ(date.m_dt, static_cast<double>(DayNumber(row.y, row.m, row.d)));
        EXPECT_EQ(date.GetYear(), row.y);
        EXPECT_EQ(date.GetMonth(), row.m);
        EXPECT_EQ(date.GetDay(), row.d);
        EXPECT_EQ(date.GetHour(), 0);
        EXPECT_EQ(date.GetMinute(), 0);
        EXPECT_EQ(date.GetSecond(), 0);
    }
}

TEST(SerialFields, time_of_day_on_both_sides_of_day_zero_and_second_rounding) {
    struct Row {
        const char* name;
        double serial;
        int y, m, d, hour, minute, second;
    };
    const Row rows[] = {
        {"-1.25 is 29 Dec 1899 06:00", -1.25, 1899, 12, 29, 6, 0, 0},
        {"-1.75 is 29 Dec 1899 18:00", -1.75, 1899, 12, 29, 18, 0, 0},
        {"-0.5 is noon of 30 Dec 1899", -0.5, 1899, 12, 30, 12, 0, 0},
        {"0.5 is noon of 30 Dec 1899", 0.5, 1899, 12, 30, 12, 0, 0},
        {"2 is 1 Jan 1900", 2.0, 1900, 1, 1, 0, 0, 0},
        {"28 Dec 1899 08:30:15", -2.0 - (8 * 3600 + 30 * 60 + 15) * kSecond, 1899, 12, 28, 8, 30,
         15},
        {"1 Jan 100 at 18:00", COleDateTime::kMinDate - 0.75, 100, 1, 1, 18, 0, 0},
        {"last second of 31 Dec 9999", COleDateTime::kMaxDate + 86399 * kSecond, 9999, 12, 31, 23,
         59, 59},
        {"0.4 s past noon rounds down", 0.5 + 0.4 * kSecond, 1899, 12, 30, 12, 0, 0},
        {"0.6 s past noon rounds up", 0.5 + 0.6 * kSecond, 1899, 12, 30, 12, 0, 1},
        {"0.2 s before midnight rounds into the next day", 1.0 - 0.2 * kSecond, 1899, 12, 31, 0, 0,
         0},
        {"0.2 s before midnight of 29 Dec rounds into 30 Dec", -1.0 - (1.0 - 0.2 * kSecond), 1899,
         12, 30, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const COleDateTime date(row.serial);
        EXPECT_EQ(date.GetYear(), row.y);
        EXPECT_EQ(date.GetMonth(), row.m);
        EXPECT_EQ(date.GetDay(), row.d);
        EXPECT_EQ(date.GetHour(), row.hour);
        EXPECT_EQ(date.GetMinute(), row.minute);
        EXPECT_EQ(date.GetSecond(), row.second);
        EXPECT_EQ(date.GetDayOfWeek(), Weekday(row.y, row.m, row.d));
        EXPECT_EQ(date.GetDayOfYear(), DayOfYear(row.y, row.m, row.d));
        // The core's day and moment of the value, rounded as its fields are.
        const chr::sys_days day{chr::year{row.y} / chr::month{static_cast<unsigned>(row.m)} /
                                chr::day{static_cast<unsigned>(row.d)}};
        EXPECT_EQ(dorvanta::DayOfDate(date), day);
        EXPECT_EQ(dorvanta::MomentOfDate(date),
                  day + chr::hours{row.hour} + chr::minutes{row.minute} + chr::seconds{row.second});
    }
}

TEST(SerialFields, fields_need_a_valid_status_but_day_of_year_reads_the_serial) {
    const double firstOfMarch2024 = static_cast<double>(DayNumber(2024, 3, 1));
    for (auto status : {kInvalid, kNull}) {
        SCOPED_TRACE(status == kInvalid ? "invalid" : "null");
        const COleDateTime date = WithStatus(firstOfMarch2024 + 0.5, status);
        EXPECT_EQ(date.GetYear(), -1);
        EXPECT_EQ(date.GetMonth(), -1);
        EXPECT_EQ(date.GetDay(), -1);
        EXPECT_EQ(date.GetHour(), -1);
        EXPECT_EQ(date.GetMinute(), -1);
        EXPECT_EQ(date.GetSecond(), -1);
        EXPECT_EQ(date.GetDayOfWeek(), -1);
        EXPECT_EQ(date.GetDayOfYear(), 31 + 29 + 1);
        long long day = 0;
        EXPECT_TRUE(date.GetDayNumber(day));
        EXPECT_EQ(day, DayNumber(2024, 3, 1));
        EXPECT_EQ(dorvanta::DayOfDate(date), chr::sys_days{chr::year{2024} / 3 / 1});
    }
}

TEST(SerialFields, serials_outside_the_range_or_not_finite_give_minus_one) {
    struct Row {
        const char* name;
        double serial;
    };
    const Row rows[] = {
        {"day before 1 Jan 100", COleDateTime::kMinDate - 1},
        {"day after 31 Dec 9999", COleDateTime::kMaxDate + 1},
        {"far future", 1e300},
        {"far past", -1e300},
        {"NaN", kNaN},
        {"plus infinity", kInf},
        {"minus infinity", -kInf},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const COleDateTime date(row.serial);
        EXPECT_EQ(date.GetYear(), -1);
        EXPECT_EQ(date.GetMonth(), -1);
        EXPECT_EQ(date.GetDay(), -1);
        EXPECT_EQ(date.GetHour(), -1);
        EXPECT_EQ(date.GetMinute(), -1);
        EXPECT_EQ(date.GetSecond(), -1);
        EXPECT_EQ(date.GetDayOfWeek(), -1);
        EXPECT_EQ(date.GetDayOfYear(), -1);
        long long day = 0;
        EXPECT_FALSE(date.GetDayNumber(day));
        EXPECT_FALSE(COleDateTime::InRange(row.serial));
        // The core is given day 0 instead, as it always was.
        EXPECT_EQ(dorvanta::DayOfDate(date), kDayZero);
        EXPECT_EQ(dorvanta::MomentOfDate(date), kDayZero);
    }
    // The edges themselves, including the late hours of the first day, which
    // lie below kMinDate as serials.
    EXPECT_TRUE(COleDateTime::InRange(COleDateTime::kMinDate));
    EXPECT_TRUE(COleDateTime::InRange(COleDateTime::kMinDate - 0.9));
    EXPECT_TRUE(COleDateTime::InRange(COleDateTime::kMaxDate + 0.5));
}

TEST(LinearValue, converts_both_ways_around_day_zero) {
    struct Row {
        const char* name;
        double serial, linear;
    };
    const Row rows[] = {
        {"positive serial is its own linear value", 2.75, 2.75},
        {"29 Dec 1899 06:00", -1.25, -0.75},
        {"29 Dec 1899 18:00", -1.75, -0.25},
        {"whole negative day", -3.0, -3.0},
        {"28 Dec 1899 12:00", -2.5, -1.5},
        {"first day of the range at 18:00", COleDateTime::kMinDate - 0.75,
         COleDateTime::kMinDate + 0.75},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(COleDateTime::ToLinear(row.serial), row.linear);
        EXPECT_DOUBLE_EQ(COleDateTime::FromLinear(row.linear), row.serial);
    }
    // Serials between -1 and 0 name the same moments as their positive
    // counterparts on day 0; the way back gives the positive serial.
    EXPECT_EQ(COleDateTime::ToLinear(-0.5), 0.5);
    EXPECT_EQ(COleDateTime::FromLinear(0.5), 0.5);
}

TEST(DateComparison, statuses_and_linear_order) {
    struct Row {
        const char* name;
        COleDateTime left, right;
        bool eq, lt, gt, le, ge;
    };
    const Row rows[] = {
        {"same valid serial", 1.5, 1.5, true, false, false, true, true},
        {"earlier valid date", 1.0, 2.0, false, true, false, true, false},
        {"later valid date", 2.0, 1.0, false, false, true, false, true},
        {"29 Dec 06:00 is before 18:00 though its serial is larger", -1.25, -1.75, false, true,
         false, true, false},
        {"29 Dec 1899 is before 30 Dec 1899", -1.75, 0.25, false, true, false, true, false},
        {"-0.5 and 0.5 are the same moment but different serials", -0.5, 0.5, false, false, false,
         false, false},
        {"two null dates", WithStatus(1.0, kNull), WithStatus(1.0, kNull), true, false, false, true,
         true},
        {"null dates with different serials", WithStatus(1.0, kNull), WithStatus(5.0, kNull), true,
         false, false, true, true},
        {"two invalid dates with the same serial", WithStatus(1.0, kInvalid),
         WithStatus(1.0, kInvalid), false, false, false, false, false},
        {"invalid before valid by serial", WithStatus(1.0, kInvalid), 2.0, false, false, false,
         false, false},
        {"valid after null by serial", 2.0, WithStatus(1.0, kNull), false, false, false, false,
         false},
        {"invalid against null", WithStatus(1.0, kInvalid), WithStatus(1.0, kNull), false, false,
         false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.left == row.right, row.eq);
        EXPECT_EQ(row.left != row.right, !row.eq);
        EXPECT_EQ(row.left < row.right, row.lt);
        EXPECT_EQ(row.left > row.right, row.gt);
        EXPECT_EQ(row.left <= row.right, row.le);
        EXPECT_EQ(row.left >= row.right, row.ge);
    }
}

TEST(DateDifference, linear_difference_and_its_limit) {
    constexpr double kMax = COleDateTime::kMaxDate;
    struct Row {
        const char* name;
        double left, right, span;
        bool valid;
    };
    const Row rows[] = {
        {"one day later", 2.0, 1.0, 1.0, true},
        {"30 Dec 06:00 minus 29 Dec 06:00", 0.25, -1.25, 1.0, true},
        {"29 Dec 18:00 minus 29 Dec 06:00", -1.75, -1.25, 0.5, true},
        {"earlier minus later is negative", -1.25, 0.25, -1.0, true},
        {"-0.5 minus 0.5 is the same moment", -0.5, 0.5, 0.0, true},
        {"exactly the positive limit", kMax, kMax - 3615897, 3615897, true},
        {"one day past the positive limit", kMax, kMax - 3615898, 3615898, false},
        {"half a day past the positive limit", kMax + 0.5, kMax - 3615897, 3615897.5, false},
        {"exactly the negative limit", kMax - 3615897, kMax, -3615897, true},
        {"one day past the negative limit", kMax - 3615898, kMax, -3615898, false},
        {"first to last day of the range is past the limit", kMax, COleDateTime::kMinDate, 3615899,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const COleDateTimeSpan span = COleDateTime(row.left) - COleDateTime(row.right);
        EXPECT_DOUBLE_EQ(span.GetTotalDays(), row.span);
        EXPECT_EQ(span.GetStatus(),
                  row.valid ? COleDateTimeSpan::valid : COleDateTimeSpan::invalid);
    }
}

TEST(DateSpanArithmetic, moves_on_the_linear_line_and_keeps_or_resets_status) {
    constexpr double kMax = COleDateTime::kMaxDate;
    struct Row {
        const char* name;
        double serial, span;
        double plus, minus;  // serials of date + span and date - span
    };
    const Row rows[] = {
        {"30 Dec 06:00 and one day", 0.25, 1.0, 1.25, -1.25},
        {"29 Dec 06:00 and one day", -1.25, 1.0, 0.25, -2.25},
        {"29 Dec 06:00 and half a day", -1.25, 0.5, -1.75, -2.75},
        {"negative span", 2.5, -3.0, -1.5, 5.5},
        {"-0.5 and one day", -0.5, 1.0, 1.5, -1.5},
        {"past the last day: no range check", kMax, 10.0, kMax + 10, kMax - 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (auto status : {kValid, kInvalid, kNull}) {
            SCOPED_TRACE(status);
            const COleDateTime date = WithStatus(row.serial, status);
            const COleDateTimeSpan span(row.span);

            const COleDateTime plus = date + span;
            EXPECT_DOUBLE_EQ(plus.m_dt, row.plus);
            EXPECT_EQ(plus.GetStatus(), kValid);
            const COleDateTime minus = date - span;
            EXPECT_DOUBLE_EQ(minus.m_dt, row.minus);
            EXPECT_EQ(minus.GetStatus(), kValid);

            COleDateTime moved = date;
            moved += span;
            EXPECT_DOUBLE_EQ(moved.m_dt, row.plus);
            EXPECT_EQ(moved.GetStatus(), status);
            moved = date;
            moved -= span;
            EXPECT_DOUBLE_EQ(moved.m_dt, row.minus);
            EXPECT_EQ(moved.GetStatus(), status);
        }
    }
}

TEST(DateConversion, converts_to_its_serial_and_assigning_a_serial_makes_it_valid) {
    for (auto status : {kInvalid, kNull}) {
        SCOPED_TRACE(status);
        COleDateTime date = WithStatus(-1.25, status);
        const DATE raw = date;
        EXPECT_EQ(raw, -1.25);
        date = DATE{3.5};
        EXPECT_EQ(date.m_dt, 3.5);
        EXPECT_EQ(date.GetStatus(), kValid);
    }
}

TEST(SpanFromParts, sums_the_parts_and_limits_the_total) {
    struct Row {
        const char* name;
        long days;
        int hours, minutes, seconds;
        double total;
        bool valid;
    };
    const Row rows[] = {
        {"all four parts", 2, 6, 30, 45, (2 * 86400 + 6 * 3600 + 30 * 60 + 45) / 86400.0, true},
        {"negative hours", 1, -12, 0, 0, 0.5, true},
        {"a day of seconds", 0, 0, 0, 86400, 1.0, true},
        {"negative days", -3, 0, 0, 0, -3.0, true},
        {"exactly the limit", 3615897, 0, 0, 0, 3615897, true},
        {"one second past the limit", 3615897, 0, 0, 1, 3615897 + 1 / 86400.0, false},
        {"limit reached through hours", 3615896, 24, 0, 0, 3615897, true},
        {"limit passed through hours", 3615896, 25, 0, 0, 3615897 + 1 / 24.0, false},
        {"exactly the negative limit", -3615897, 0, 0, 0, -3615897, true},
        {"one second below the negative limit", -3615897, 0, 0, -1, -3615897 - 1 / 86400.0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Start invalid so a valid result shows the status was set.
        COleDateTimeSpan span(7.0);
        span.SetStatus(COleDateTimeSpan::invalid);
        span.SetDateTimeSpan(row.days, row.hours, row.minutes, row.seconds);
        EXPECT_DOUBLE_EQ(span.GetTotalDays(), row.total);
        EXPECT_EQ(span.GetStatus(),
                  row.valid ? COleDateTimeSpan::valid : COleDateTimeSpan::invalid);
        const COleDateTimeSpan built(row.days, row.hours, row.minutes, row.seconds);
        EXPECT_EQ(built.GetStatus(), span.GetStatus());
    }
}

TEST(SpanDays, rounds_half_a_second_away_from_zero_then_truncates) {
    struct Row {
        const char* name;
        double span;
        int days;
    };
    const Row rows[] = {
        {"just under half a day", 0.4999, 0},
        {"one and a half days", 1.5, 1},
        {"minus one and a half days", -1.5, -1},
        {"whole days", 3.0, 3},
        {"0.3 s short of a day rounds up", 1.0 - 0.3 * kSecond, 1},
        {"0.99999 is 0.86 s short of a day and stays 0", 0.99999, 0},
        {"0.3 s short of minus two days rounds down", -2.0 + 0.3 * kSecond, -2},
        {"-1.99999 is 0.86 s short of minus two days and stays -1", -1.99999, -1},
        {"huge positive saturates", 1e12, kIntMax},
        {"huge negative saturates", -1e12, kIntMin},
        {"plus infinity saturates", kInf, kIntMax},
        {"minus infinity saturates", -kInf, kIntMin},
        {"NaN gives 0", kNaN, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(COleDateTimeSpan(row.span).GetDays(), row.days);
    }
}

// The pinned clock must not leak into other tests, even when one fails.
class CurrentTime : public ::testing::Test {
   protected:
    void TearDown() override { COleDateTime::SetClock({}); }

    // Local time of t as a serial, built from the C library's breakdown.
    static double LocalSerial(std::time_t t) {
        std::tm tm{};
        localtime_r(&t, &tm);
        const long long day = DayNumber(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
        return SerialOf(day, (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) * kSecond);
    }
};

TEST_F(CurrentTime, pinned_clock_is_what_get_current_time_returns) {
    const COleDateTime pinned(2024, 2, 29, 13, 45, 10);
    int calls = 0;
    COleDateTime::SetClock([&] {
        ++calls;
        return pinned;
    });
    const COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(now.m_dt, pinned.m_dt);
    EXPECT_EQ(now.GetStatus(), kValid);
    EXPECT_EQ(now.GetYear(), 2024);
    EXPECT_EQ(now.GetSecond(), 10);
}

TEST_F(CurrentTime, empty_clock_restores_local_time_to_the_second) {
    COleDateTime::SetClock([] { return COleDateTime(2001, 1, 1, 0, 0, 0); });
    COleDateTime::SetClock({});
    const std::time_t before = std::time(nullptr);
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const std::time_t after = std::time(nullptr);

    EXPECT_EQ(now.GetStatus(), kValid);
    const double linear = COleDateTime::ToLinear(now.m_dt);
    EXPECT_GE(linear, LocalSerial(before) - 1e-9);
    EXPECT_LE(linear, LocalSerial(after) + 1e-9);
    const double seconds = linear * 86400.0;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3) << "not a whole second";
}

}  // namespace
