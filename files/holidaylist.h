#pragma once

// The user's holiday list tatiller.txt, which the window and dorvanta-cli
// read alike: where it lies, how its bytes are decoded line by line, how
// each line is read, and how a bad line is named.
//
// One entry a line: "YYYY-MM-DD" or "DD.MM.YYYY" with an optional name after
// a blank, or either date after "-" (any text after it is a note) to remove
// an official day. "#" starts a comment, at the start of a line or after the
// date; blank lines and the blanks around an entry are ignored. A UTF-8 byte
// order mark and CRLF line ends are accepted.
//
// Each line is decoded on its own: a line that is UTF-8 is read as UTF-8,
// any other as Windows-1254 (the Turkish code page of a list typed on
// Windows) when it holds only bytes that code page defines, and otherwise it
// is a bad line that cannot be read. A line longer than 4 KiB, or one that
// holds a character that prints nothing (a control character, a line or
// paragraph separator, a bidirectional override), is a bad line too: it can
// neither be shown in the editor as it is nor be saved back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/holidays.h"
#include "files/fault.h"
#include "files/safefile.h"

namespace dorvanta::files {

// The largest list read, far above any real one (some thirty thousand named
// days fit): a bigger file is refused, not read, so that a mistake cannot
// make every start slow.
inline constexpr std::size_t kMaxHolidayListBytes = std::size_t{1} << 20;
// The longest line read; a longer one is a bad line.
inline constexpr std::size_t kMaxHolidayLineBytes = 4096;

// $XDG_CONFIG_HOME/dorvanta/tatiller.txt, where XDG_CONFIG_HOME is set to an
// absolute path (the XDG rules ignore a relative one), and otherwise
// $HOME/.config/dorvanta/tatiller.txt; with HOME unset or empty, the home
// folder of the user's account.
std::string HolidayListPath();

struct HolidayLineError {
    int line = 0;       // 1-based
    std::string fault;  // Turkish, names what is wrong
    friend bool operator==(const HolidayLineError&, const HolidayLineError&) = default;
};

struct HolidayList {
    enum class State : std::uint8_t {
        missing,     // no list: no days of the user's
        read,        // what follows holds the list
        unreadable,  // `fault` says why; no day of the list applies
    };
    State state = State::missing;
    FileFault fault;
    // The days of the good lines; every bad line is in `errors`, in order.
    UserHolidays days;
    std::vector<HolidayLineError> errors;
    // The lines read as Windows-1254.
    std::vector<int> converted;
    // The bad lines whose bytes the text below cannot hold as they are: not
    // text in either encoding, too long, or holding a character that prints
    // nothing. Saving the text would lose them.
    std::vector<int> unshown;
    // The list as UTF-8 with LF line ends and no byte order mark, a line of
    // the text for a line of the file; an unshown line holds U+FFFD where
    // its bytes could not be shown, and a long one is cut short.
    std::string text;
    // What was read, to tell later whether the file changed.
    FileStamp file;

    // Whether the text can be edited and saved without losing a byte of
    // the file: the list was read and none of its lines is unshown.
    bool Editable() const noexcept { return state != State::unreadable && unshown.empty(); }
};

// Decodes and reads the bytes of a list (the state is `read`; a UTF-16 or
// UTF-32 list, known by its byte order mark, is `unreadable`).
HolidayList ParseHolidayList(std::string_view bytes);

// Reads the list at `path`: a missing file is an empty list; only a
// regular file of at most kMaxHolidayListBytes is read, reached by the link
// rule of the safe reader.
HolidayList ReadHolidayList(const std::string& path);

// Why a list that is unreadable as a whole was not read, in Turkish.
std::string UnreadableReason(const HolidayList& list);

// The warning when the list exists but cannot be read: the path, why, and
// that only the official holidays apply.
std::string UnreadableHolidayListWarning(std::string_view path, std::string_view why);

// Saves the text of a list (UTF-8, LF line ends) at `path`, making its
// folders: every line ends with a newline, so that a line appended later
// with "echo ... >>" is a line of its own. With `expected`, what was read
// from `path`, the list is written only while the file is still that.
FileFault SaveHolidayList(const std::string& path, std::string_view text,
                          const FileStamp* expected);

}  // namespace dorvanta::files
