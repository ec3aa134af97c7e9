#pragma once

// Text as the program's files hold it: UTF-8 checked strictly, the Turkish
// Windows code page (Windows-1254) in which a list typed on Windows arrives,
// and the characters that print nothing, which never go into a saved list
// or any output.

#include <optional>
#include <string>
#include <string_view>

namespace dorvanta::files {

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing above U+10FFFF.
bool IsUtf8(std::string_view s) noexcept;

// Bytes in Windows-1254 as UTF-8, by the code page's own table; false when
// they hold a byte the code page leaves undefined (0x81, 0x8D, 0x8E, 0x8F,
// 0x90, 0x9D, 0x9E), and `out` is then incomplete.
bool DecodeWindows1254(std::string_view bytes, std::string& out);

// Whether bytes hold a sequence shaped like UTF-8, a lead byte and its
// continuation bytes, that UTF-8 forbids: an overlong form, a surrogate, a
// code point above U+10FFFF. That is UTF-8 gone wrong, not Turkish text in
// Windows-1254, where such pairs ("À¯", "í ") do not occur.
bool HoldsBrokenUtf8(std::string_view bytes) noexcept;

// The first character of a UTF-8 text that prints nothing: a control
// character other than the tab (C0, DEL and C1, U+0085 among them), a line
// or paragraph separator (U+2028, U+2029), an invisible format character
// that hides or reorders text (a zero-width space, a bidirectional mark or
// override, a soft hyphen, a byte order mark) or a noncharacter. The
// zero-width joiners that emoji and some scripts need are not among them.
// Nothing when the text has none; the text must be UTF-8.
std::optional<char32_t> FirstHiddenCharacter(std::string_view utf8) noexcept;

// "U+2028": how a message names a character.
std::string CodePointName(char32_t c);

// What a line that cannot be read shows: the UTF-8 it holds, every byte
// that is not UTF-8 and every character that prints nothing as U+FFFD.
std::string ShownText(std::string_view bytes);

}  // namespace dorvanta::files
