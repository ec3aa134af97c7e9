#pragma once

// Results written into one large buffer that goes out with write(2) when it
// fills or when asked, and the three forms a result takes: the Turkish block
// with the window's labels, one tab-separated line, one JSON object.

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "cli/options.h"
#include "core/daycount.h"
#include "core/stepping.h"

namespace dorvanta::cli {

// "00" to "99", two characters a number: the streams write dates and counts
// a pair of digits at a time.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char>('0' + i / 10);
        t[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

class Output {
   public:
    explicit Output(int fd, std::size_t capacity = std::size_t{1} << 16);

    void Put(std::string_view text) noexcept;
    void Put(char c) noexcept;
    void PutInt(long long value) noexcept;
    // yyyy-mm-dd, the year with four digits.
    void PutIsoDate(std::chrono::year_month_day ymd) noexcept;

    // Room for `n` more bytes (n at most the capacity): write them from the
    // pointer returned and hand the end to Commit.
    char* Reserve(std::size_t n) noexcept {
        MakeRoom(n);
        return m_buffer.get() + m_used;
    }
    void Commit(char* end) noexcept { m_used = static_cast<std::size_t>(end - m_buffer.get()); }

    // Writes out what is buffered; false once any write has failed.
    bool Flush() noexcept;
    int Error() const noexcept { return m_errno; }

   private:
    void MakeRoom(std::size_t n) noexcept {
        if (m_capacity - m_used < n) Flush();
    }

    int m_fd;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity;
    std::size_t m_used = 0;
    bool m_failed = false;
    int m_errno = 0;
};

// Writes all of `text` to a file descriptor, unbuffered; 0, or the errno
// of the write that failed.
int WriteAll(int fd, std::string_view text) noexcept;

// `holidays`, given with --holidays, is the number of holidays the count
// left out: the JSON object and the Turkish block say it, the TSV line keeps
// its columns.
void WriteDifference(Output& out, Form form, std::chrono::year_month_day first,
                     std::chrono::year_month_day second, const Difference& d,
                     std::optional<long long> holidays = std::nullopt) noexcept;

struct Move {
    std::chrono::year_month_day from;
    int amount = 0;
    StepUnit unit = StepUnit::Day;
    bool forward = true;
};
void WriteMoved(Output& out, Form form, const Move& move, std::chrono::sys_days reached) noexcept;

// A JSON string: quotes, backslashes and control characters escaped.
void PutJsonString(Output& out, std::string_view text) noexcept;

// The output line of a --batch line that has no result: empty in TSV, an
// object with the line number and the message in JSON, so that every input
// line has its JSON Lines record.
void WriteProblem(Output& out, Form form, unsigned long long line,
                  std::string_view problem) noexcept;

}  // namespace dorvanta::cli
