#include "files/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

namespace dorvanta::files {

namespace {

std::function<void()>& CheckedHook() {
    static std::function<void()> hook;
    return hook;
}

FileFault Errno(int err) { return FileFault::System(err); }

// A file descriptor, closed when it goes out of scope.
class Fd {
   public:
    explicit Fd(int fd = -1) noexcept : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            Close();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }

    int get() const noexcept { return m_fd; }
    bool valid() const noexcept { return m_fd >= 0; }
    // Closes now: the errno of a failed close (a late write error on some
    // file systems), 0 otherwise.
    int Close() noexcept {
        int err = 0;
        if (m_fd >= 0 && ::close(m_fd) != 0) err = errno;
        m_fd = -1;
        return err;
    }

   private:
    int m_fd;
};

// A folder to walk through; O_NOFOLLOW, so a link that took a folder's place
// since it was looked at is not entered.
Fd OpenFolder(int at, const char* name) {
    return Fd(::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The kernel's fs.protected_symlinks rule: in a sticky world-writable folder
// a link is followed only when its owner is the one following it or the
// folder's owner; anyone may plant a link there, but not in someone's name.
bool MayFollow(const struct stat& folder, const struct stat& link) noexcept {
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
    return link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

// Adds the names of a path to `names`, whose last element is taken first. A
// path that ends in a slash names a folder and ends in ".".
void PushNames(std::string_view path, std::vector<std::string>& names) {
    std::vector<std::string> forward;
    std::size_t i = 0;
    while (i < path.size()) {
        const std::size_t slash = path.find('/', i);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > i) forward.emplace_back(path.substr(i, end - i));
        i = end + 1;
    }
    if (!path.empty() && path.back() == '/') forward.emplace_back(".");
    names.insert(names.end(), forward.rbegin(), forward.rend());
}

bool ReadLink(int folder, const std::string& name, std::string& target) {
    std::vector<char> buffer(256);
    while (true) {
        const ssize_t n = ::readlinkat(folder, name.c_str(), buffer.data(), buffer.size());
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(n));
            return true;
        }
        if (buffer.size() >= 65536) {
            errno = ENAMETOOLONG;
            return false;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Where a file name leads: the folder that holds the file, open, and the
// file's name in it, with what stands there now.
struct Place {
    Fd folder;
    std::string name;
    bool exists = false;
    bool fromLink = false;  // the file's own name came out of a link
    struct stat st = {};
};

// Follows the path one name at a time, each link by the rule above; the
// last name is looked at but not opened. A link the rule refuses is refused
// as the kernel refuses it, with EACCES.
FileFault Resolve(std::string_view path, Place& out) {
    constexpr int kMaxLinks = 40;  // as the kernel allows
    std::vector<std::string> names;
    PushNames(path, names);
    Fd folder = OpenFolder(AT_FDCWD, !path.empty() && path.front() == '/' ? "/" : ".");
    if (!folder.valid()) return Errno(errno);
    int links = 0;
    bool lastFromLink = false;
    while (!names.empty()) {
        std::string name = std::move(names.back());
        names.pop_back();
        const bool last = names.empty();
        if (name == "." || name == "..") {
            if (last) return Errno(EISDIR);
            if (name == "..") folder = OpenFolder(folder.get(), "..");
            if (!folder.valid()) return Errno(errno);
            continue;
        }
        struct stat st = {};
        if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            const int err = errno;
            if (err != ENOENT || !last) return Errno(err);
            out.folder = std::move(folder);
            out.name = std::move(name);
            out.exists = false;
            out.fromLink = lastFromLink;
            return {};
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat holder = {};
            if (::fstat(folder.get(), &holder) != 0) return Errno(errno);
            if (!MayFollow(holder, st)) return Errno(EACCES);
            if (++links > kMaxLinks) return Errno(ELOOP);
            std::string target;
            if (!ReadLink(folder.get(), name, target)) return Errno(errno);
            if (!target.empty() && target.front() == '/') {
                folder = OpenFolder(AT_FDCWD, "/");
                if (!folder.valid()) return Errno(errno);
            }
            lastFromLink = lastFromLink || last;
            PushNames(target, names);
            if (names.empty()) return Errno(EACCES);  // an empty link
            continue;
        }
        if (last) {
            out.folder = std::move(folder);
            out.name = std::move(name);
            out.exists = true;
            out.fromLink = lastFromLink;
            out.st = st;
            return {};
        }
        if (!S_ISDIR(st.st_mode)) return Errno(ENOTDIR);
        Fd next = OpenFolder(folder.get(), name.c_str());
        if (!next.valid()) return Errno(errno == ELOOP || errno == ENOTDIR ? EACCES : errno);
        folder = std::move(next);
    }
    return Errno(EISDIR);  // the path names a folder
}

std::int64_t ModifiedNs(const struct stat& st) noexcept {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Reads from an open file until its end or past `limit` bytes; 0 or the
// errno of the failed read.
int ReadUpTo(int fd, std::size_t limit, std::string& out) {
    out.clear();
    char block[65536];
    while (out.size() <= limit) {
        const std::size_t want = std::min(sizeof block, limit + 1 - out.size());
        const ssize_t n = ::read(fd, block, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        out.append(block, static_cast<std::size_t>(n));
    }
    return 0;
}

// Opens the regular file at a resolved place for reading, never through a
// link that took its name since it was looked at, never waiting on a pipe.
FileFault OpenToRead(const Place& place, Fd& file, struct stat& st) {
    if (!S_ISREG(place.st.st_mode)) return FileFault::Of(FileFault::Kind::notRegular);
    file = Fd(::openat(place.folder.get(), place.name.c_str(),
                       O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) return Errno(errno == ELOOP ? EACCES : errno);
    if (::fstat(file.get(), &st) != 0) return Errno(errno);
    if (!S_ISREG(st.st_mode)) return FileFault::Of(FileFault::Kind::notRegular);
    return {};
}

// Whether the existing file at a place is still what the caller read.
bool StillAsRead(const Place& place, const FileStamp& expected) {
    if (!place.exists || !expected.exists) return place.exists == expected.exists;
    Fd file;
    struct stat st = {};
    if (OpenToRead(place, file, st)) return false;
    if (static_cast<std::uint64_t>(st.st_size) != expected.size ||
        ModifiedNs(st) != expected.modifiedNs)
        return false;
    std::string content;
    return ReadUpTo(file.get(), expected.content.size(), content) == 0 &&
           content == expected.content;
}

// A hidden name beside the file's, for the new content until it is whole.
std::string TempName(const std::string& name) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    // Short enough to stay a valid name whatever the file's is.
    std::string temp = "." + name.substr(0, 200) + ".";
    for (int i = 0; i < 8; ++i) temp += kLetters[pick(random)];
    return temp;
}

FileFault WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return Errno(errno);
        }
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

// Puts the finished temporary file in the name's place, as long as the name
// still holds what was checked; a rename never follows a link at the name.
// With `strict`, a file changed in place since then (appended to, say)
// counts as another file too.
FileFault Replace(const Place& place, const std::string& temp, bool strict) {
    const int dir = place.folder.get();
    const FileFault other = strict ? FileFault::Of(FileFault::Kind::changed) : Errno(EACCES);
    if (!place.exists) {
        if (::renameat2(dir, temp.c_str(), dir, place.name.c_str(), RENAME_NOREPLACE) == 0)
            return {};
        if (errno == EEXIST) return other;
        // A file system without that flag gets the look below, which is
        // all it allows.
        if (errno != EINVAL && errno != ENOSYS) return Errno(errno);
    }
    struct stat now = {};
    const bool found = ::fstatat(dir, place.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    // The type too: a link made at once may take the freed inode's number.
    bool same = place.exists
                    ? found && now.st_dev == place.st.st_dev && now.st_ino == place.st.st_ino &&
                          (now.st_mode & S_IFMT) == (place.st.st_mode & S_IFMT)
                    : !found && errno == ENOENT;
    if (same && strict && place.exists)
        same = now.st_size == place.st.st_size && ModifiedNs(now) == ModifiedNs(place.st);
    if (!same) return other;
    if (::renameat(dir, temp.c_str(), dir, place.name.c_str()) != 0) return Errno(errno);
    return {};
}

}  // namespace

ReadResult ReadFileSafely(const std::string& path, std::size_t limit, bool refuseLarger) {
    ReadResult out;
    const auto refuse = [&out](FileFault fault) {
        // Nothing on the way to the name, or a link to nothing: no file.
        const bool none = fault.kind == FileFault::Kind::system &&
                          (fault.error == ENOENT || fault.error == ENOTDIR);
        out.outcome = none ? ReadResult::Outcome::missing : ReadResult::Outcome::unreadable;
        out.fault = none ? FileFault{} : fault;
        return out;
    };
    Place place;
    if (const FileFault fault = Resolve(path, place)) return refuse(fault);
    if (!place.exists) return out;
    Fd file;
    struct stat st = {};
    if (const FileFault fault = OpenToRead(place, file, st)) return refuse(fault);
    const auto tooLarge = [&] {
        out.outcome = ReadResult::Outcome::unreadable;
        out.fault = FileFault::Of(FileFault::Kind::tooLarge);
        return out;
    };
    if (refuseLarger && static_cast<std::uint64_t>(st.st_size) > limit) return tooLarge();
    if (const int err = ReadUpTo(file.get(), limit, out.file.content); err != 0) {
        out.outcome = ReadResult::Outcome::unreadable;
        out.fault = Errno(err);
        out.opened = true;
        return out;
    }
    // A file that grows while it is read is held to the same limit.
    if (out.file.content.size() > limit) {
        if (refuseLarger) return tooLarge();
        out.file.content.resize(limit);
    }
    out.outcome = ReadResult::Outcome::read;
    out.file.exists = true;
    out.file.size = static_cast<std::uint64_t>(st.st_size);
    out.file.modifiedNs = ModifiedNs(st);
    return out;
}

FileFault WriteFileSafely(const std::string& path, std::string_view content,
                          const FileStamp* expected) {
    Place place;
    if (const FileFault fault = Resolve(path, place)) return fault;
    // Nothing there yet makes a new file, but not where a link points:
    // whoever made the link chose that place, not the user.
    if (!place.exists && place.fromLink) return Errno(EACCES);
    if (place.exists) {
        // A pipe would block the open, a device would be replaced by a file.
        if (!S_ISREG(place.st.st_mode))
            return S_ISDIR(place.st.st_mode) ? Errno(EISDIR)
                                             : FileFault::Of(FileFault::Kind::notRegular);
        // A read-only file stays, although its folder would let a new file
        // take its place.
        if (::faccessat(place.folder.get(), place.name.c_str(), W_OK,
                        AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
            return Errno(errno);
    }
    if (expected != nullptr && !StillAsRead(place, *expected))
        return FileFault::Of(FileFault::Kind::changed);
    if (CheckedHook()) CheckedHook()();

    std::string temp;
    Fd file;
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
        temp = TempName(place.name);
        // 0666 less the umask, as any new file; a file replaced gets its own
        // permissions back below and stays private until then.
        file = Fd(::openat(place.folder.get(), temp.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           place.exists ? 0600 : 0666));
        if (!file.valid() && errno != EEXIST) return Errno(errno);
    }
    if (!file.valid()) return Errno(EEXIST);
    const auto fail = [&](FileFault fault) {
        file.Close();
        ::unlinkat(place.folder.get(), temp.c_str(), 0);
        return fault;
    };
    // The permission bits only: a set-user-ID bit planted on the old file
    // must not come back on a file this user owns. Where they cannot be set,
    // the new file stays private, which loses nothing.
    if (place.exists) ::fchmod(file.get(), place.st.st_mode & 0777);
    if (const FileFault fault = WriteAll(file.get(), content)) return fail(fault);
    if (::fsync(file.get()) != 0) return fail(Errno(errno));
    if (const int err = file.Close(); err != 0) return fail(Errno(err));
    if (const FileFault fault = Replace(place, temp, expected != nullptr)) return fail(fault);
    // The new name lasts a crash only once the folder is on disk too.
    if (Fd dir(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.valid())
        ::fsync(dir.get());
    return {};
}

FileFault MakeFoldersFor(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return {};
    std::string folder;
    std::size_t i = 0;
    while (i < slash) {
        const std::size_t next = std::min(path.find('/', i + 1), slash);
        folder = path.substr(0, next);
        i = next;
        if (folder.empty() || folder.back() == '/') continue;
        // 0777 less the umask, as any new folder.
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return Errno(errno);
    }
    return {};
}

void SetSafeWriteCheckedHook(std::function<void()> hook) { CheckedHook() = std::move(hook); }

}  // namespace dorvanta::files
