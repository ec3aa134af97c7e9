#pragma once

// The saved-dates file tarih.dat: its record and byte format, two dates, each
// as a signed 32-bit status and a binary64 serial, little-endian, 24 bytes
// with no header; and its load and save through the safe reader and writer.
// No Qt, so the format can be read and written without a window and fed
// arbitrary bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/oledatetime.h"
#include "files/fault.h"

namespace dorvanta {

// Why a file operation failed. Each cause has one box text.
enum class FileError {
    none,
    generic,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    hardIO,
    sharingViolation,
    diskFull,
    endOfFile,  // the data ended inside a field
    badFormat,  // a field holds a value no saved date can have
};

// The cause an operating-system error number stands for; generic for 0 and
// for numbers without a cause of their own.
FileError FileErrorFromErrno(int err) noexcept;

// The cause a fault of the safe reader or writer stands for: a file that is
// not regular, or a link the link rule refuses, is access denied.
FileError FileErrorOf(const files::FileFault& fault) noexcept;

// The error box text of a cause with the file's full path in place of %1.
// The end-of-file text names "an unnamed file", the format text no file.
std::string FileErrorText(FileError cause, std::string_view path);

}  // namespace dorvanta

// A byte archive: a storing one appends to a byte vector, a loading one reads
// a byte span from the front. A load that runs out of bytes or meets a bad
// value records the first failure; reads after it leave their targets alone.
class CArchive {
   public:
    explicit CArchive(std::vector<std::uint8_t>& out) noexcept : m_pOut(&out) {}
    explicit CArchive(std::span<const std::uint8_t> in) noexcept : m_in(in) {}

    bool IsStoring() const noexcept { return m_pOut != nullptr; }

    CArchive& operator<<(std::int32_t value);
    CArchive& operator<<(double value);
    CArchive& operator>>(std::int32_t& value) noexcept;
    CArchive& operator>>(double& value) noexcept;

    dorvanta::FileError GetError() const noexcept { return m_error; }
    // Keeps the first failure only.
    void SetError(dorvanta::FileError error) noexcept;
    // Bytes read so far by a loading archive.
    std::size_t GetPosition() const noexcept { return m_pos; }

   private:
    bool Take(std::size_t count, std::uint64_t& bits) noexcept;
    void Put(std::uint64_t bits, std::size_t count);

    std::vector<std::uint8_t>* m_pOut = nullptr;
    std::span<const std::uint8_t> m_in;
    std::size_t m_pos = 0;
    dorvanta::FileError m_error = dorvanta::FileError::none;
};

// A date as its status and then its serial. A loaded status outside 0..2 or
// a serial that is not a finite day between 1 January 100 and 31 December
// 9999 is a format error: the calculations walk day by day between the dates
// and must never meet such a value.
CArchive& operator<<(CArchive& ar, const COleDateTime& dt);
CArchive& operator>>(CArchive& ar, COleDateTime& dt) noexcept;

class CObject {
   public:
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& /*ar*/) {}
};

// The two calendars' dates as the saved-dates file holds them.
class CSaveDate : public CObject {
   public:
    static constexpr std::size_t kFileSize = 24;

    void Serialize(CArchive& ar) override;

    COleDateTime m_dtDate1;
    COleDateTime m_dtDate2;
};

namespace dorvanta {

// A calendar left at today's midnight is saved as 14 September 1752, so that
// it comes back at the day on which it is loaded; any time of that day reads
// as the sentinel.
COleDateTime TodaySentinel() noexcept;
bool IsTodaySentinel(const COleDateTime& dt) noexcept;

// The 24 bytes that save the two dates; a date equal to today (midnight of
// the day of saving) is written as the sentinel.
std::vector<std::uint8_t> SavedDatesBytes(const COleDateTime& date1, const COleDateTime& date2,
                                          const COleDateTime& today);

// Reads the record from a file's bytes (bytes after the 24th are ignored);
// FileError::none when both dates can be applied, badFormat also for a date
// whose status is not valid.
FileError ReadSavedDates(std::span<const std::uint8_t> bytes, CSaveDate& out) noexcept;

// The load of the file at `path`: nothing when it cannot be opened (it is
// missing, not a regular file, refused by the link rule), the two dates when
// they can be applied, and otherwise the cause of the error box.
struct SavedDatesLoad {
    enum class Outcome : std::uint8_t { notOpened, loaded, failed };
    Outcome outcome = Outcome::notOpened;
    CSaveDate dates;
    FileError error = FileError::none;
};
SavedDatesLoad LoadSavedDates(const std::string& path);

// Writes the 24 bytes of SavedDatesBytes to `path` safely; FileError::none
// when they are in place, and otherwise the file is as it was.
FileError SaveSavedDates(const std::string& path, const COleDateTime& date1,
                         const COleDateTime& date2, const COleDateTime& today);

}  // namespace dorvanta
