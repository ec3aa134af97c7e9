#include "cli/output.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "cli/fields.h"
#include "cli/names.h"
#include "core/calendar.h"
#include "core/holidays.h"

namespace dorvanta::cli {

Output::Output(int fd, std::size_t capacity)
    : m_fd(fd), m_buffer(new char[capacity]), m_capacity(capacity) {}

void Output::Put(std::string_view text) noexcept {
    if (text.size() > m_capacity - m_used) {
        Flush();
        if (text.size() > m_capacity) {
            // A calendar file of many years goes out in one piece, and its
            // writes are checked like the buffer's.
            if (m_failed) return;
            if (const int err = WriteAll(m_fd, text); err != 0) {
                m_failed = true;
                m_errno = err;
            }
            return;
        }
    }
    std::copy(text.begin(), text.end(), m_buffer.get() + m_used);
    m_used += text.size();
}

void Output::Put(char c) noexcept {
    MakeRoom(1);
    m_buffer[m_used++] = c;
}

void Output::PutInt(long long value) noexcept {
    MakeRoom(24);
    char* const begin = m_buffer.get() + m_used;
    m_used += static_cast<std::size_t>(std::to_chars(begin, begin + 24, value).ptr - begin);
}

void Output::PutIsoDate(std::chrono::year_month_day ymd) noexcept {
    MakeRoom(10);
    char* p = m_buffer.get() + m_used;
    const int y = static_cast<int>(ymd.year());
    const unsigned m = static_cast<unsigned>(ymd.month());
    const unsigned d = static_cast<unsigned>(ymd.day());
    p[0] = static_cast<char>('0' + y / 1000);
    p[1] = static_cast<char>('0' + y / 100 % 10);
    p[2] = static_cast<char>('0' + y / 10 % 10);
    p[3] = static_cast<char>('0' + y % 10);
    p[4] = '-';
    p[5] = static_cast<char>('0' + m / 10);
    p[6] = static_cast<char>('0' + m % 10);
    p[7] = '-';
    p[8] = static_cast<char>('0' + d / 10);
    p[9] = static_cast<char>('0' + d % 10);
    m_used += 10;
}

bool Output::Flush() noexcept {
    std::size_t done = 0;
    while (done < m_used && !m_failed) {
        const ssize_t n = ::write(m_fd, m_buffer.get() + done, m_used - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            m_failed = true;
            m_errno = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // After a failure the rest is dropped: the run ends with an error anyway.
    m_used = 0;
    return !m_failed;
}

int WriteAll(int fd, std::string_view text) noexcept {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

namespace {

// The numbers of a result are made without a branch on their size, which
// varies from line to line: up to eight digits at once, the two halves of
// four digits side by side in one word, split into hundreds and then tens
// lane by lane, the leading zero bytes telling the length. The writers put
// down their whole width (eight, four or two bytes) whatever the length, so
// `p` needs that much room.
// The bytes of a word go out lowest first, as on every little-endian machine.
constexpr bool kLowByteFirst = std::endian::native == std::endian::little;

[[gnu::always_inline]] inline char* PutNumber(char* p, int value) noexcept {
    if (!kLowByteFirst || static_cast<unsigned>(value) >= 100000000u)
        return std::to_chars(p, p + 11, value).ptr;
    const auto v = static_cast<std::uint64_t>(value);
    std::uint64_t x = v / 10000 | (v % 10000) << 32;                        // 4 + 4 digits
    const std::uint64_t hundreds = (x * 5243 >> 19) & 0x0000007F0000007Fu;  // lane / 100
    x = hundreds | (x - hundreds * 100) << 16;                              // 2 + 2 + 2 + 2
    const std::uint64_t tens = (x * 103 >> 10) & 0x000F000F000F000Fu;       // lane / 10
    x = tens | (x - tens * 10) << 8;                                        // a digit a byte
    // Leading zeros are the low zero bytes; a zero keeps one digit.
    const int zeros = std::countr_zero(x | std::uint64_t{1} << 56) / 8;
    x = (x | 0x3030303030303030u) >> (8 * zeros);
    std::memcpy(p, &x, 8);
    return p + (8 - zeros);
}

// The same in one 32-bit word, for numbers below 10,000.
[[gnu::always_inline]] inline char* PutFourDigits(char* p, int value) noexcept {
    if (!kLowByteFirst || static_cast<unsigned>(value) >= 10000u) return PutNumber(p, value);
    auto x = static_cast<std::uint32_t>(value);
    const std::uint32_t hundreds = x * 5243 >> 19;
    x = hundreds | (x - hundreds * 100) << 16;
    const std::uint32_t tens = (x * 103 >> 10) & 0x000F000Fu;
    x = tens | (x - tens * 10) << 8;
    const int zeros = std::countr_zero(x | std::uint32_t{1} << 24) / 8;
    x = (x | 0x30303030u) >> (8 * zeros);
    std::memcpy(p, &x, 4);
    return p + (4 - zeros);
}

// Below 100: a pair from the table, from its second digit for one digit.
[[gnu::always_inline]] inline char* PutTwoDigits(char* p, int value) noexcept {
    if (static_cast<unsigned>(value) >= 100u) return PutNumber(p, value);
    const auto v = static_cast<unsigned>(value);
    const unsigned one = v < 10 ? 1 : 0;
    std::memcpy(p, &kDigitPairs[2 * v + one], 2);
    return p + 2 - one;
}

void PutLongDate(Output& out, std::chrono::year_month_day ymd) {
    out.PutInt(static_cast<unsigned>(ymd.day()));
    out.Put(' ');
    out.Put(MonthName(ymd.month()));
    out.Put(' ');
    out.PutInt(static_cast<int>(ymd.year()));
    out.Put(' ');
    out.Put(WeekdayName(std::chrono::weekday{std::chrono::sys_days{ymd}}));
}

// The window's status line after a count with holidays left out.
void PutHolidayNote(Output& out, long long count, std::chrono::year_month_day first,
                    std::chrono::year_month_day second) {
    const std::chrono::sys_days a{first}, b{second};
    out.Put(HolidayStatusLine(count, std::min(a, b), std::max(a, b)));
    out.Put('\n');
}

}  // namespace

void WriteDifference(Output& out, Form form, std::chrono::year_month_day first,
                     std::chrono::year_month_day second, const Difference& d,
                     std::optional<long long> holidays) noexcept {
    const DayRows& r = d.rows;
    const Breakdown& b = d.breakdown;
    switch (form) {
        case Form::Tsv: {
            // The hot path of a stream: ten numbers straight into the
            // buffer, each of at most eleven bytes and a tab, and the eight
            // bytes the last one may write. The weeks row's days, the months
            // and the days are below 100 for any two dates, the years and
            // the days of the year below 10,000.
            char* p = out.Reserve(10 * 12 + 8);
            p = PutNumber(p, r.totalDays);
            *p++ = '\t';
            p = PutNumber(p, r.weeks);
            *p++ = '\t';
            p = PutTwoDigits(p, r.weekRest);
            *p++ = '\t';
            p = PutNumber(p, b.TotalMonths());
            *p++ = '\t';
            p = PutTwoDigits(p, b.days);
            *p++ = '\t';
            p = PutFourDigits(p, b.years);
            *p++ = '\t';
            p = PutTwoDigits(p, b.months);
            *p++ = '\t';
            p = PutTwoDigits(p, b.days);
            *p++ = '\t';
            p = PutFourDigits(p, d.dayOfYear1);
            *p++ = '\t';
            p = PutFourDigits(p, d.dayOfYear2);
            *p++ = '\n';
            out.Commit(p);
            break;
        }
        case Form::Json:
            out.Put("{\"date1\":\"");
            out.PutIsoDate(first);
            out.Put("\",\"date2\":\"");
            out.PutIsoDate(second);
            out.Put("\",\"total_days\":");
            out.PutInt(r.totalDays);
            out.Put(",\"weeks\":");
            out.PutInt(r.weeks);
            out.Put(",\"week_days\":");
            out.PutInt(r.weekRest);
            out.Put(",\"total_months\":");
            out.PutInt(b.TotalMonths());
            out.Put(",\"month_days\":");
            out.PutInt(b.days);
            out.Put(",\"years\":");
            out.PutInt(b.years);
            out.Put(",\"months\":");
            out.PutInt(b.months);
            out.Put(",\"days\":");
            out.PutInt(b.days);
            out.Put(",\"day_of_year1\":");
            out.PutInt(d.dayOfYear1);
            out.Put(",\"day_of_year2\":");
            out.PutInt(d.dayOfYear2);
            if (holidays) {
                out.Put(",\"holidays\":");
                out.PutInt(*holidays);
            }
            out.Put("}\n");
            break;
        case Form::Text:
            out.Put("Gün Farkı:     ");
            out.PutInt(r.totalDays);
            out.Put(" gün\nHafta Farkı:   ");
            out.PutInt(r.weeks);
            out.Put(" hafta ");
            out.PutInt(r.weekRest);
            out.Put(" gün\nAy Farkı:      ");
            out.PutInt(b.TotalMonths());
            out.Put(" ay ");
            out.PutInt(b.days);
            out.Put(" gün\nYıl Farkı:     ");
            out.PutInt(b.years);
            out.Put(" yıl ");
            out.PutInt(b.months);
            out.Put(" ay ");
            out.PutInt(b.days);
            out.Put(" gün\nSenenin Günü:  ");
            out.PutInt(d.dayOfYear1);
            out.Put(" (1. Takvim), ");
            out.PutInt(d.dayOfYear2);
            out.Put(" (2. Takvim)\n");
            if (holidays) PutHolidayNote(out, *holidays, first, second);
            break;
    }
}

void WriteMoved(Output& out, Form form, const Move& move, std::chrono::sys_days reached) noexcept {
    const std::chrono::year_month_day to{reached};
    switch (form) {
        case Form::Tsv:
            out.PutIsoDate(to);
            out.Put('\n');
            break;
        case Form::Json:
            out.Put("{\"date\":\"");
            out.PutIsoDate(move.from);
            out.Put(move.forward ? "\",\"direction\":\"next\",\"amount\":"
                                 : "\",\"direction\":\"prev\",\"amount\":");
            out.PutInt(move.amount);
            out.Put(",\"unit\":\"");
            out.Put(UnitName(move.unit));
            out.Put("\",\"result\":\"");
            out.PutIsoDate(to);
            out.Put("\",\"day_of_year\":");
            out.PutInt(DayOfYear(reached));
            out.Put("}\n");
            break;
        case Form::Text:
            out.Put("Tarih:         ");
            PutLongDate(out, to);
            out.Put("\nSenenin Günü:  ");
            out.PutInt(DayOfYear(reached));
            out.Put('\n');
            break;
    }
}

void PutJsonString(Output& out, std::string_view text) noexcept {
    out.Put('"');
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.Put('\\');
            out.Put(c);
        } else if (c == '\t') {
            out.Put("\\t");
        } else if (u < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out.Put("\\u00");
            out.Put(kHex[u >> 4]);
            out.Put(kHex[u & 0xFu]);
        } else {
            out.Put(c);
        }
    }
    out.Put('"');
}

void WriteProblem(Output& out, Form form, unsigned long long line,
                  std::string_view problem) noexcept {
    if (form != Form::Json) {
        out.Put('\n');
        return;
    }
    out.Put("{\"line\":");
    out.PutInt(static_cast<long long>(line));
    out.Put(",\"error\":");
    PutJsonString(out, problem);
    out.Put("}\n");
}

}  // namespace dorvanta::cli
