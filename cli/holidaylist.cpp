#include "cli/holidaylist.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/text.h"

namespace dorvanta::cli {

namespace {

// A path is shown whole, but on one line.
std::string Shown(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

HolidayList Unreadable(const std::string& path, std::string_view why) {
    HolidayList out;
    out.warning = UnreadableHolidayListWarning(Shown(path), why);
    return out;
}

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string HolidayListPath() {
    std::string base = Env("XDG_CONFIG_HOME");
    if (base.empty()) {
        // The window's toolkit falls back to the root folder when HOME is
        // empty too.
        base = Env("HOME");
        if (!base.empty() && base.back() == '/') base.pop_back();
        base += "/.config";
    }
    if (base.back() != '/') base += '/';
    return base + "dorvanta/tatiller.txt";
}

HolidayList ReadHolidayList(const std::string& path) {
    // Non-blocking, so that opening a pipe returns at once; the type is then
    // checked on the open file, not on a name that could change meanwhile.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return Unreadable(path, SystemErrorText(errno));
    }
    struct stat info = {};
    if (::fstat(file.fd, &info) != 0) return Unreadable(path, SystemErrorText(errno));
    if (!S_ISREG(info.st_mode)) return Unreadable(path, "normal bir dosya değil");
    if (static_cast<std::size_t>(info.st_size) > kMaxHolidayListBytes)
        return Unreadable(path, TooLargeHolidayListReason());

    std::string text;
    char block[65536];
    while (true) {
        const ssize_t n = ::read(file.fd, block, sizeof block);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Unreadable(path, SystemErrorText(errno));
        }
        if (n == 0) break;
        text.append(block, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (text.size() > kMaxHolidayListBytes)
            return Unreadable(path, TooLargeHolidayListReason());
    }

    HolidayList out;
    out.user = ParseHolidayFile(text);
    if (!out.user.errors.empty()) {
        // The window's warning, on one line.
        const HolidayLineError& first = out.user.errors.front();
        out.warning = Shown(path) + " dosyasının " + std::to_string(first.line) +
                      ". satırı okunamadı: " + first.fault;
        if (out.user.errors.size() > 1)
            out.warning += " (" + std::to_string(out.user.errors.size()) + " hatalı satır)";
        out.warning += "; dosyanın geçerli satırları kullanılıyor";
    }
    return out;
}

}  // namespace dorvanta::cli
