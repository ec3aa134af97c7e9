#include "window/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialog/dialog.h"

namespace {

using dorvanta::FileError;

std::function<void()>& CheckedHook() {
    static std::function<void()> hook;
    return hook;
}

FileError Cause(int err) { return dorvanta::FileErrorFromErrno(err); }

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
    struct stat st = {};
};

// Follows the path one name at a time, each link by the rule above; the
// last name is looked at but not opened.
FileError Resolve(std::string_view path, Place& out) {
    constexpr int kMaxLinks = 40;  // as the kernel allows
    std::vector<std::string> names;
    PushNames(path, names);
    Fd folder = OpenFolder(AT_FDCWD, !path.empty() && path.front() == '/' ? "/" : ".");
    if (!folder.valid()) return Cause(errno);
    int links = 0;
    bool lastFromLink = false;  // the file's own name came out of a link
    while (!names.empty()) {
        std::string name = std::move(names.back());
        names.pop_back();
        const bool last = names.empty();
        if (name == "." || name == "..") {
            if (last) return FileError::accessDenied;  // a folder
            if (name == "..") folder = OpenFolder(folder.get(), "..");
            if (!folder.valid()) return Cause(errno);
            continue;
        }
        struct stat st = {};
        if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            const int err = errno;
            if (err != ENOENT || !last) return Cause(err);
            // Nothing there yet makes a new file, but not where a link points:
            // whoever made the link chose that place, not the user.
            if (lastFromLink) return FileError::accessDenied;
            out.folder = std::move(folder);
            out.name = std::move(name);
            out.exists = false;
            return FileError::none;
        }
        if (S_ISLNK(st.st_mode)) {
            struct stat holder = {};
            if (::fstat(folder.get(), &holder) != 0) return Cause(errno);
            if (!MayFollow(holder, st)) return FileError::accessDenied;
            if (++links > kMaxLinks) return Cause(ELOOP);
            std::string target;
            if (!ReadLink(folder.get(), name, target)) return Cause(errno);
            if (!target.empty() && target.front() == '/') {
                folder = OpenFolder(AT_FDCWD, "/");
                if (!folder.valid()) return Cause(errno);
            }
            lastFromLink = lastFromLink || last;
            PushNames(target, names);
            if (names.empty()) return FileError::accessDenied;
            continue;
        }
        if (last) {
            out.folder = std::move(folder);
            out.name = std::move(name);
            out.exists = true;
            out.st = st;
            return FileError::none;
        }
        if (!S_ISDIR(st.st_mode)) return Cause(ENOTDIR);
        Fd next = OpenFolder(folder.get(), name.c_str());
        if (!next.valid())
            return errno == ELOOP || errno == ENOTDIR ? FileError::accessDenied : Cause(errno);
        folder = std::move(next);
    }
    return FileError::accessDenied;  // the path names a folder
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

FileError WriteAll(int fd, const QByteArray& content) {
    const char* p = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<std::size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return Cause(errno);
        }
        p += n;
        left -= n;
    }
    return FileError::none;
}

// Puts the finished temporary file in the name's place, as long as the name
// still holds what was checked; a rename never follows a link at the name.
FileError Replace(const Place& place, const std::string& temp) {
    const int dir = place.folder.get();
    if (!place.exists) {
        if (::renameat2(dir, temp.c_str(), dir, place.name.c_str(), RENAME_NOREPLACE) == 0)
            return FileError::none;
        if (errno == EEXIST) return FileError::accessDenied;
        // A file system without that flag gets the look below, which is
        // all it allows.
        if (errno != EINVAL && errno != ENOSYS) return Cause(errno);
    }
    struct stat now = {};
    const bool found = ::fstatat(dir, place.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    // The type too: a link made at once may take the freed inode's number.
    const bool same = place.exists ? found && now.st_dev == place.st.st_dev &&
                                         now.st_ino == place.st.st_ino &&
                                         (now.st_mode & S_IFMT) == (place.st.st_mode & S_IFMT)
                                   : !found && errno == ENOENT;
    if (!same) return FileError::accessDenied;
    if (::renameat(dir, temp.c_str(), dir, place.name.c_str()) != 0) return Cause(errno);
    return FileError::none;
}

}  // namespace

FileError WriteFileSafely(const QString& fileName, const QByteArray& content) {
    const QByteArray native = QFile::encodeName(fileName);
    Place place;
    if (const FileError e = Resolve(std::string_view(native.constData(), native.size()), place);
        e != FileError::none)
        return e;
    if (place.exists) {
        // A pipe would block the open, a device would be replaced by a file.
        if (!S_ISREG(place.st.st_mode)) return FileError::accessDenied;
        // A read-only file stays, although its folder would let a new file
        // take its place.
        if (::faccessat(place.folder.get(), place.name.c_str(), W_OK,
                        AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
            return Cause(errno);
    }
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
        if (!file.valid() && errno != EEXIST) return Cause(errno);
    }
    if (!file.valid()) return FileError::generic;
    const auto fail = [&](FileError cause) {
        file.Close();
        ::unlinkat(place.folder.get(), temp.c_str(), 0);
        return cause;
    };
    // The permission bits only: a set-user-ID bit planted on the old file
    // must not come back on a file this user owns. Where they cannot be set,
    // the new file stays private, which loses nothing.
    if (place.exists) ::fchmod(file.get(), place.st.st_mode & 0777);
    if (const FileError e = WriteAll(file.get(), content); e != FileError::none) return fail(e);
    if (::fsync(file.get()) != 0) return fail(Cause(errno));
    if (const int err = file.Close(); err != 0) return fail(Cause(err));
    if (const FileError e = Replace(place, temp); e != FileError::none) return fail(e);
    // The new name lasts a crash only once the folder is on disk too.
    if (Fd dir(::openat(place.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.valid())
        ::fsync(dir.get());
    return FileError::none;
}

void ReportFileError(FileError cause, const QString& fileName) {
    const std::string path = QFileInfo(fileName).absoluteFilePath().toStdString();
    AfxMessageBox(QString::fromStdString(dorvanta::FileErrorText(cause, path)),
                  MB_OK | MB_ICONSTOP);
}

void SetSafeWriteCheckedHook(std::function<void()> hook) { CheckedHook() = std::move(hook); }
