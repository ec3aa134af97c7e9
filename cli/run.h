#pragma once

// One run of the program: the command line, then one case from the
// operands or, with --batch, one case per line of the input.

namespace dorvanta::cli {

// Exit statuses.
inline constexpr int kExitOk = 0;
// A move left the window's range, or a year's holidays are not known.
inline constexpr int kExitRefused = 1;
inline constexpr int kExitBadInput = 2;
// Standard output could not be written (a full disk, a closed pipe): not the
// input's fault, so a script can tell it apart.
inline constexpr int kExitOutput = 3;

int Run(int argc, const char* const* argv, int inFd, int outFd, int errFd);

// Closes standard output after a run, where a file system may report a
// write that failed late: `status`, or kExitOutput with the message when
// the close fails.
int CloseOutput(int status, int outFd, int errFd);

}  // namespace dorvanta::cli
