#pragma once

// Text the program reads from files and the system, and the system's error
// texts in the user's language.

#include <string>
#include <string_view>

namespace dorvanta {

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing above U+10FFFF.
bool IsUtf8(std::string_view s) noexcept;

// The text of an errno value: Turkish for the errors a user meets with files
// (no such file, permission denied, is a directory, disk full, a closed
// pipe, and a few more), the system's own text for any other.
std::string SystemErrorText(int error);

}  // namespace dorvanta
