// dorvanta-cli: the window's differences and moves for scripts and streams,
// computed by the same core the window uses.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "cli/run.h"

namespace {

// A standard descriptor closed when the program starts (">&-") is taken by
// /dev/null, opened the other way round: no file the run opens (the holiday
// list) can land on it, and a write to a closed standard output still
// fails, with EBADF, as on the closed descriptor itself.
void HoldClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor: this one, as the ones below are open.
        const int held =
            ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    HoldClosedStandardDescriptors();
    const int status = dorvanta::cli::Run(argc, argv, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
    return dorvanta::cli::CloseOutput(status, STDOUT_FILENO, STDERR_FILENO);
}
