#include "files/savedate.h"

#include <bit>
#include <cerrno>

#include "files/safefile.h"

namespace dorvanta {

FileError FileErrorFromErrno(int err) noexcept {
    switch (err) {
        case ENOENT:
            return FileError::fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return FileError::badPath;
        case EMFILE:
        case ENFILE:
            return FileError::tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            return FileError::accessDenied;
        case EIO:
            return FileError::hardIO;
        case EBUSY:
        case ETXTBSY:
            return FileError::sharingViolation;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileError::diskFull;
        default:
            return FileError::generic;
    }
}

FileError FileErrorOf(const files::FileFault& fault) noexcept {
    switch (fault.kind) {
        case files::FileFault::Kind::none:
            return FileError::none;
        case files::FileFault::Kind::system:
            return FileErrorFromErrno(fault.error);
        default:
            return FileError::accessDenied;
    }
}

std::string FileErrorText(FileError cause, std::string_view path) {
    std::string_view text;
    switch (cause) {
        case FileError::none:
        case FileError::generic:
            text = "An unknown error occurred while accessing %1.";
            break;
        case FileError::fileNotFound:
            text = "%1 was not found.";
            break;
        case FileError::badPath:
            text = "%1 contains an invalid path.";
            break;
        case FileError::tooManyOpenFiles:
            text = "Too many open files while accessing %1.";
            break;
        case FileError::accessDenied:
            text = "Access to %1 was denied.";
            break;
        case FileError::hardIO:
            text = "A hardware I/O error was reported while accessing %1.";
            break;
        case FileError::sharingViolation:
            text = "A sharing violation occurred while accessing %1.";
            break;
        case FileError::diskFull:
            text = "Disk full while accessing %1.";
            break;
        case FileError::endOfFile:
            // The archive that meets the end knows no file name.
            text = "An attempt was made to access %1 past its end.";
            path = "an unnamed file";
            break;
        case FileError::badFormat:
            return "Unexpected file format.";
    }
    std::string out(text);
    if (const auto at = out.find("%1"); at != std::string::npos) out.replace(at, 2, path);
    return out;
}

}  // namespace dorvanta

using dorvanta::FileError;

void CArchive::SetError(FileError error) noexcept {
    if (m_error == FileError::none) m_error = error;
}

void CArchive::Put(std::uint64_t bits, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        m_pOut->push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

bool CArchive::Take(std::size_t count, std::uint64_t& bits) noexcept {
    if (m_error != FileError::none || IsStoring()) return false;
    if (m_in.size() - m_pos < count) {
        SetError(FileError::endOfFile);
        return false;
    }
    bits = 0;
    for (std::size_t i = 0; i < count; ++i) bits |= std::uint64_t{m_in[m_pos + i]} << (8 * i);
    m_pos += count;
    return true;
}

CArchive& CArchive::operator<<(std::int32_t value) {
    Put(static_cast<std::uint32_t>(value), 4);
    return *this;
}

CArchive& CArchive::operator<<(double value) {
    Put(std::bit_cast<std::uint64_t>(value), 8);
    return *this;
}

CArchive& CArchive::operator>>(std::int32_t& value) noexcept {
    std::uint64_t bits = 0;
    if (Take(4, bits)) value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
    return *this;
}

CArchive& CArchive::operator>>(double& value) noexcept {
    std::uint64_t bits = 0;
    if (Take(8, bits)) value = std::bit_cast<double>(bits);
    return *this;
}

CArchive& operator<<(CArchive& ar, const COleDateTime& dt) {
    return ar << static_cast<std::int32_t>(dt.GetStatus()) << static_cast<double>(dt.m_dt);
}

CArchive& operator>>(CArchive& ar, COleDateTime& dt) noexcept {
    std::int32_t status = 0;
    double serial = 0.0;
    ar >> status >> serial;
    if (ar.GetError() != FileError::none) return ar;
    if (status < COleDateTime::valid || status > COleDateTime::null ||
        !COleDateTime::InRange(serial)) {
        ar.SetError(FileError::badFormat);
        return ar;
    }
    dt.m_dt = serial;
    dt.SetStatus(static_cast<COleDateTime::DateTimeStatus>(status));
    return ar;
}

void CSaveDate::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring())
        ar << m_dtDate1 << m_dtDate2;
    else
        ar >> m_dtDate1 >> m_dtDate2;
}

namespace dorvanta {

namespace {
// The day that stands for "today" in the file.
constexpr int kSentinelYear = 1752, kSentinelMonth = 9, kSentinelDay = 14;
}  // namespace

COleDateTime TodaySentinel() noexcept {
    COleDateTime dt;
    dt.SetDate(kSentinelYear, kSentinelMonth, kSentinelDay);
    return dt;
}

bool IsTodaySentinel(const COleDateTime& dt) noexcept {
    return dt.GetYear() == kSentinelYear && dt.GetMonth() == kSentinelMonth &&
           dt.GetDay() == kSentinelDay;
}

std::vector<std::uint8_t> SavedDatesBytes(const COleDateTime& date1, const COleDateTime& date2,
                                          const COleDateTime& today) {
    CSaveDate save;
    save.m_dtDate1 = date1 == today ? TodaySentinel() : date1;
    save.m_dtDate2 = date2 == today ? TodaySentinel() : date2;
    std::vector<std::uint8_t> bytes;
    CArchive sakla(bytes);
    save.Serialize(sakla);
    return bytes;
}

FileError ReadSavedDates(std::span<const std::uint8_t> bytes, CSaveDate& out) noexcept {
    CArchive load(bytes);
    CSaveDate get;
    get.Serialize(load);
    if (load.GetError() != FileError::none) return load.GetError();
    // The program only ever writes valid dates; a date marked invalid or
    // null cannot be shown and would give results that belong to no date.
    if (get.m_dtDate1.GetStatus() != COleDateTime::valid ||
        get.m_dtDate2.GetStatus() != COleDateTime::valid)
        return FileError::badFormat;
    out = get;
    return FileError::none;
}

SavedDatesLoad LoadSavedDates(const std::string& path) {
    SavedDatesLoad load;
    const files::ReadResult read = files::ReadFileSafely(path, CSaveDate::kFileSize, false);
    if (read.outcome == files::ReadResult::Outcome::missing ||
        (read.outcome == files::ReadResult::Outcome::unreadable && !read.opened))
        return load;
    load.outcome = SavedDatesLoad::Outcome::failed;
    if (read.outcome == files::ReadResult::Outcome::unreadable) {
        // A read that failed without saying why is the hardware's error.
        load.error = read.fault.error != 0 ? FileErrorOf(read.fault) : FileError::hardIO;
        return load;
    }
    const std::string& bytes = read.file.content;
    load.error = ReadSavedDates(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), load.dates);
    if (load.error == FileError::none) load.outcome = SavedDatesLoad::Outcome::loaded;
    return load;
}

FileError SaveSavedDates(const std::string& path, const COleDateTime& date1,
                         const COleDateTime& date2, const COleDateTime& today) {
    const std::vector<std::uint8_t> bytes = SavedDatesBytes(date1, date2, today);
    return FileErrorOf(files::WriteFileSafely(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

}  // namespace dorvanta
