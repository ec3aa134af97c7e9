#pragma once

// Why a file could not be read or written, and its Turkish text: the one
// wording of every system error that the window and the command line show.

#include <cstdint>
#include <string>

namespace dorvanta::files {

struct FileFault {
    enum class Kind : std::uint8_t {
        none,
        system,      // `error` holds the errno value
        notRegular,  // a folder, a pipe, a device or a socket stands at the name
        tooLarge,    // above the reader's limit
        wideText,    // UTF-16 or UTF-32, by its byte order mark
        changed,     // not what the caller read from it any more
    };
    Kind kind = Kind::none;
    int error = 0;

    static FileFault System(int err) noexcept { return {Kind::system, err}; }
    static FileFault Of(Kind kind) noexcept { return {kind, 0}; }
    explicit operator bool() const noexcept { return kind != Kind::none; }
    friend bool operator==(const FileFault&, const FileFault&) = default;
};

// The Turkish text of an errno value, for every value: the errors a user
// meets with files and streams in words of their own, any other as a
// numbered system error. Never the C library's English.
std::string SystemErrorText(int error);

// The Turkish text of a fault ("erişim izni yok", "normal bir dosya değil",
// "1 MiB'tan büyük", ...). A size limit is named by `limit`, in bytes.
std::string FaultText(const FileFault& fault, std::size_t limit = 0);

}  // namespace dorvanta::files
