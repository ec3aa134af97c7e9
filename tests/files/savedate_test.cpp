// The saved-dates byte format without a window: exact bytes, round trips and
// every way a damaged file must stop the load.
#include "files/savedate.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using dorvanta::FileError;

COleDateTime WithStatus(COleDateTime dt, COleDateTime::DateTimeStatus status) {
    dt.SetStatus(status);
    return dt;
}

Bytes Store(const COleDateTime& first, const COleDateTime& second) {
    CSaveDate rec;
    rec.m_dtDate1 = first;
    rec.m_dtDate2 = second;
    Bytes out;
    CArchive ar(out);
    rec.Serialize(ar);
    return out;
}

// One date's 12 bytes, written out by hand: status, then the serial's bits.
Bytes Field(std::int32_t status, double serial) {
    Bytes out;
    const auto s = static_cast<std::uint32_t>(status);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s >> (8 * i)));
    const auto bits = std::bit_cast<std::uint64_t>(serial);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return out;
}

Bytes File(std::int32_t status1, double serial1, std::int32_t status2, double serial2) {
    Bytes out = Field(status1, serial1);
    const Bytes second = Field(status2, serial2);
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

constexpr double kSentinel = -53797.0;  // 14 September 1752
constexpr double kMay1st2024 = 45413.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SaveDateFormat, stores_exact_bytes) {
    const Bytes sentinel = {0, 0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x44, 0xEA, 0xC0};
    const Bytes midnight = {0, 0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x2C, 0xE6, 0x40};
    const Bytes afternoon = {0, 0, 0, 0, 0x55, 0x55, 0x55, 0x55, 0xB3, 0x2C, 0xE6, 0x40};
    auto join = [](Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* name;
        COleDateTime first, second;
        Bytes want;
    };
    const Case cases[] = {
        {"sentinel, 1 May 2024 00:00", COleDateTime(1752, 9, 14, 0, 0, 0),
         COleDateTime(2024, 5, 1, 0, 0, 0), join(sentinel, midnight)},
        {"1 May 2024 14:30, sentinel", COleDateTime(2024, 5, 1, 14, 30, 0),
         COleDateTime(1752, 9, 14, 0, 0, 0), join(afternoon, sentinel)},
        {"status invalid, status null",
         WithStatus(COleDateTime(2024, 5, 1, 0, 0, 0), COleDateTime::invalid),
         WithStatus(COleDateTime(1752, 9, 14, 0, 0, 0), COleDateTime::null),
         join(Bytes{1, 0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x2C, 0xE6, 0x40},
              Bytes{2, 0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x44, 0xEA, 0xC0})},
    };
    for (const Case& c : cases) EXPECT_EQ(Store(c.first, c.second), c.want) << c.name;
}

TEST(SaveDateFormat, load_gives_back_every_stored_date_bit_for_bit) {
    const COleDateTime dates[] = {
        COleDateTime(1752, 9, 14, 6, 0, 0),  // before 1899 with a time of day: -53797.25
        COleDateTime(100, 1, 1, 0, 0, 0),
        COleDateTime(100, 1, 1, 12, 0, 0),
        COleDateTime(9999, 12, 31, 23, 59, 59),
        COleDateTime(2026, 12, 15, 10, 30, 15),
        COleDateTime(1899, 12, 29, 18, 0, 0),
        WithStatus(COleDateTime(2024, 5, 1, 0, 0, 0), COleDateTime::invalid),
        WithStatus(COleDateTime(0.0), COleDateTime::null),
    };
    for (const COleDateTime& first : dates) {
        for (const COleDateTime& second : dates) {
            const Bytes bytes = Store(first, second);
            ASSERT_EQ(bytes.size(), CSaveDate::kFileSize);
            CArchive ar{std::span<const std::uint8_t>(bytes)};
            CSaveDate got;
            got.Serialize(ar);
            ASSERT_EQ(ar.GetError(), FileError::none) << first.m_dt << " " << second.m_dt;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got.m_dtDate1.m_dt),
                      std::bit_cast<std::uint64_t>(first.m_dt));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got.m_dtDate2.m_dt),
                      std::bit_cast<std::uint64_t>(second.m_dt));
            EXPECT_EQ(got.m_dtDate1.GetStatus(), first.GetStatus());
            EXPECT_EQ(got.m_dtDate2.GetStatus(), second.GetStatus());
        }
    }
}

TEST(SaveDateFormat, only_the_first_24_bytes_are_read) {
    Bytes bytes = File(0, kMay1st2024, 1, kSentinel);
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});  // 30 bytes, a NaN-like tail
    CArchive ar{std::span<const std::uint8_t>(bytes)};
    CSaveDate got;
    got.Serialize(ar);
    EXPECT_EQ(ar.GetError(), FileError::none);
    EXPECT_EQ(ar.GetPosition(), 24u);
    EXPECT_EQ(got.m_dtDate1.m_dt, kMay1st2024);
    EXPECT_EQ(got.m_dtDate2.m_dt, kSentinel);
    EXPECT_EQ(got.m_dtDate2.GetStatus(), COleDateTime::invalid);
}

TEST(SaveDateFormat, damaged_files_stop_at_the_first_fault) {
    const Bytes good = File(0, kMay1st2024, 0, kSentinel);
    auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + n); };
    struct Case {
        const char* name;
        Bytes bytes;
        FileError want;
    };
    const Case cases[] = {
        {"empty", {}, FileError::endOfFile},
        {"3 bytes", cut(3), FileError::endOfFile},
        {"status only", cut(4), FileError::endOfFile},
        {"first serial cut", cut(11), FileError::endOfFile},
        {"first date only", cut(12), FileError::endOfFile},
        {"20 bytes", cut(20), FileError::endOfFile},
        {"23 bytes", cut(23), FileError::endOfFile},
        {"NaN first", File(0, kNaN, 0, kMay1st2024), FileError::badFormat},
        {"NaN second", File(0, kMay1st2024, 0, kNaN), FileError::badFormat},
        {"NaN with status invalid", File(1, kNaN, 0, kMay1st2024), FileError::badFormat},
        {"+infinity", File(0, kInf, 0, kMay1st2024), FileError::badFormat},
        {"-infinity", File(0, kMay1st2024, 0, -kInf), FileError::badFormat},
        {"1 January 10000", File(0, 2958466.0, 0, kMay1st2024), FileError::badFormat},
        {"31 December 99", File(0, kMay1st2024, 0, -657435.0), FileError::badFormat},
        {"largest double", File(0, std::numeric_limits<double>::max(), 0, 0.0),
         FileError::badFormat},
        {"lowest double", File(0, 0.0, 0, std::numeric_limits<double>::lowest()),
         FileError::badFormat},
        {"status 3", File(3, kMay1st2024, 0, kMay1st2024), FileError::badFormat},
        {"status -1", File(0, kMay1st2024, -1, kMay1st2024), FileError::badFormat},
        {"bad first date, short file", Field(0, kNaN), FileError::badFormat},
        {"last second of 9999", File(0, 2958465.0 + 86399.0 / 86400.0, 0, 0.0), FileError::none},
        {"noon of 1 January 100", File(0, -657434.5, 2, 0.0), FileError::none},
        {"smallest subnormal", File(0, std::numeric_limits<double>::denorm_min(), 0, -0.0),
         FileError::none},
    };
    for (const Case& c : cases) {
        CArchive ar{std::span<const std::uint8_t>(c.bytes)};
        CSaveDate got;
        got.Serialize(ar);
        EXPECT_EQ(ar.GetError(), c.want) << c.name;
        if (c.want != FileError::none) {
            // A date that failed is never half-taken.
            EXPECT_EQ(got.m_dtDate2.m_dt, 0.0) << c.name;
            EXPECT_EQ(got.m_dtDate2.GetStatus(), COleDateTime::valid) << c.name;
        }
    }
}

// Today's date, when a calendar shows it at midnight, is saved as the
// sentinel so that the file brings back the day it is loaded on.
TEST(SavedDates, today_at_midnight_is_written_as_the_sentinel) {
    const COleDateTime today(2026, 12, 15, 0, 0, 0);
    const double todaySerial = today.m_dt;
    const double todayAfternoon = COleDateTime(2026, 12, 15, 14, 30, 0).m_dt;
    Bytes sentinelFirst = {0, 0, 0, 0, 0x00, 0x00, 0x00, 0x00, 0xA0, 0x44, 0xEA, 0xC0};
    const Bytes may1st = Field(0, kMay1st2024);
    sentinelFirst.insert(sentinelFirst.end(), may1st.begin(), may1st.end());
    struct Case {
        const char* name;
        COleDateTime first, second;
        Bytes want;
    };
    const Case cases[] = {
        {"first date today", today, COleDateTime(kMay1st2024), sentinelFirst},
        {"second date today", COleDateTime(kMay1st2024), today, File(0, kMay1st2024, 0, kSentinel)},
        {"both dates today", today, today, File(0, kSentinel, 0, kSentinel)},
        {"today with a time of day is written as it is", COleDateTime(todayAfternoon), today,
         File(0, todayAfternoon, 0, kSentinel)},
        {"neither date today", COleDateTime(kMay1st2024), COleDateTime(todaySerial + 1.0),
         File(0, kMay1st2024, 0, todaySerial + 1.0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dorvanta::SavedDatesBytes(c.first, c.second, today), c.want) << c.name;
}

TEST(SavedDates, reading_applies_both_dates_or_neither) {
    const COleDateTime today(2026, 12, 15, 0, 0, 0);
    const COleDateTime evening(2031, 7, 4, 21, 15, 30);
    const COleDateTime marker(1999, 9, 9, 9, 9, 9);
    Bytes thirty = File(0, kMay1st2024, 0, evening.m_dt);
    thirty.insert(thirty.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    const Bytes saved = dorvanta::SavedDatesBytes(evening, today, today);
    struct Case {
        const char* name;
        Bytes bytes;
        FileError want;
        double first, second;  // the serials read when the load succeeds
    };
    const Case cases[] = {
        {"round trip, today comes back as the sentinel", saved, FileError::none, evening.m_dt,
         kSentinel},
        {"bytes after the 24th are ignored", thirty, FileError::none, kMay1st2024, evening.m_dt},
        {"23 bytes end inside the second date", Bytes(saved.begin(), saved.end() - 1),
         FileError::endOfFile, 0, 0},
        {"a bad second date", File(0, kMay1st2024, 0, kNaN), FileError::badFormat, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSaveDate got;
        got.m_dtDate1 = marker;
        got.m_dtDate2 = marker;
        EXPECT_EQ(dorvanta::ReadSavedDates(c.bytes, got), c.want);
        if (c.want == FileError::none) {
            EXPECT_EQ(got.m_dtDate1.m_dt, c.first);
            EXPECT_EQ(got.m_dtDate2.m_dt, c.second);
        } else {
            // A failed load applies neither date, not even a good first one.
            EXPECT_EQ(got.m_dtDate1, marker);
            EXPECT_EQ(got.m_dtDate2, marker);
        }
    }
}

TEST(SavedDates, any_time_of_14_september_1752_is_the_sentinel) {
    struct Case {
        const char* name;
        COleDateTime dt;
        bool sentinel;
    };
    const Case cases[] = {
        {"midnight", dorvanta::TodaySentinel(), true},
        {"noon", COleDateTime(1752, 9, 14, 12, 0, 0), true},
        {"last second of the day", COleDateTime(1752, 9, 14, 23, 59, 59), true},
        {"the day before, late", COleDateTime(1752, 9, 13, 23, 59, 59), false},
        {"the day after", COleDateTime(1752, 9, 15, 0, 0, 0), false},
        {"the same day of another year", COleDateTime(1753, 9, 14, 0, 0, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(dorvanta::IsTodaySentinel(c.dt), c.sentinel) << c.name;
    EXPECT_EQ(dorvanta::TodaySentinel().m_dt, kSentinel);
}

TEST(SaveDateFormat, error_texts_name_the_file_or_not) {
    const std::string path = "/home/ayşe/belgeler/tarih.dat";
    struct Case {
        int err;
        FileError cause;
        const char* want;
    };
    const Case cases[] = {
        {EACCES, FileError::accessDenied, "Access to /home/ayşe/belgeler/tarih.dat was denied."},
        {EISDIR, FileError::accessDenied, "Access to /home/ayşe/belgeler/tarih.dat was denied."},
        {ENOSPC, FileError::diskFull, "Disk full while accessing /home/ayşe/belgeler/tarih.dat."},
        {EFBIG, FileError::diskFull, "Disk full while accessing /home/ayşe/belgeler/tarih.dat."},
        {ENOENT, FileError::fileNotFound, "/home/ayşe/belgeler/tarih.dat was not found."},
        {EIO, FileError::hardIO,
         "A hardware I/O error was reported while accessing /home/ayşe/belgeler/tarih.dat."},
        {EBUSY, FileError::sharingViolation,
         "A sharing violation occurred while accessing /home/ayşe/belgeler/tarih.dat."},
        {0, FileError::generic,
         "An unknown error occurred while accessing /home/ayşe/belgeler/tarih.dat."},
        {EDOM, FileError::generic,
         "An unknown error occurred while accessing /home/ayşe/belgeler/tarih.dat."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dorvanta::FileErrorFromErrno(c.err), c.cause) << c.err;
        EXPECT_EQ(dorvanta::FileErrorText(c.cause, path), c.want) << c.err;
    }
    EXPECT_EQ(dorvanta::FileErrorText(FileError::endOfFile, path),
              "An attempt was made to access an unnamed file past its end.");
    EXPECT_EQ(dorvanta::FileErrorText(FileError::badFormat, path), "Unexpected file format.");
    // A path that itself holds "%1" is put in once, not expanded again.
    EXPECT_EQ(dorvanta::FileErrorText(FileError::accessDenied, "/tmp/%1/tarih.dat"),
              "Access to /tmp/%1/tarih.dat was denied.");
}

}  // namespace
