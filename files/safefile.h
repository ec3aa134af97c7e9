#pragma once

// Reading and writing the program's own files (tarih.dat, tatiller.txt, a
// calendar file) so that nothing the user saved can be lost and no other
// user can steer the program to a file of theirs.
//
// Writing: the new content goes to a temporary file that replaces the old
// one only once it is complete and on disk, and only a regular file is ever
// replaced (or a new one made), never a folder, a pipe or a device, also
// behind a link. Reading: only a regular file is read, so that a pipe, a
// device or a huge file of that name can neither stall nor slow the program.
//
// Both follow links as the kernel's fs.protected_symlinks rule would,
// whatever that setting says: a link in a sticky world-writable folder
// (/tmp, a shared folder) only when the user or the folder's owner made it,
// so that another user cannot plant tarih.dat or tatiller.txt there as a
// link to a file they may not read or write themselves. A link that leads
// nowhere is never followed to make a file. The file is opened through a
// descriptor of its resolved folder, without following a link at its name,
// so that a link put in its place after these checks is not followed either.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "files/fault.h"

namespace dorvanta::files {

// What stood at a name when it was read: enough to tell later whether
// anything changed it.
struct FileStamp {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;  // the modification time, in nanoseconds
    std::string content;          // as read, up to the reader's limit
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct ReadResult {
    enum class Outcome : std::uint8_t {
        missing,     // no file at the name (or on the way to it), a link to nothing
        read,        // file.content holds the bytes
        unreadable,  // `fault` says why
    };
    Outcome outcome = Outcome::missing;
    FileFault fault;
    // Unreadable after the file was open: reading it failed.
    bool opened = false;
    FileStamp file;
};

// Reads at most `limit` bytes of the regular file at `path`. With
// `refuseLarger` a larger file is not read but refused as too large;
// without it the bytes after the limit are left unread.
ReadResult ReadFileSafely(const std::string& path, std::size_t limit, bool refuseLarger);

// Writes `content` as the file at `path`; no fault when it is in place,
// and otherwise the file is as it was. With `expected`, what the caller
// read from the name earlier, the file is written only while it is still
// that (size, time and content), and FileFault::Kind::changed says it is
// not.
FileFault WriteFileSafely(const std::string& path, std::string_view content,
                          const FileStamp* expected = nullptr);

// Makes the folders of `path`, the file's name aside, that do not exist yet.
FileFault MakeFoldersFor(const std::string& path);

// For tests: called once WriteFileSafely has checked what stands at the
// name and before it writes anything, so that a test can change the folder
// in that gap. Empty by default.
void SetSafeWriteCheckedHook(std::function<void()> hook);

}  // namespace dorvanta::files
