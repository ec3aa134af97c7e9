#pragma once

// dorvanta-cli run in-process on one input, its three standard streams
// files in memory, with an empty folder as XDG_CONFIG_HOME so that no list
// of the user's is found. For the fuzz targets that feed the program lines.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli/run.h"

namespace fuzzcli {

struct Io {
    int in = -1, out = -1, err = -1;
};

inline const Io& Streams() {
    static const Io io = [] {
        static const std::filesystem::path config = std::filesystem::temp_directory_path() /
                                                    ("dorvanta-fuzz." + std::to_string(::getpid()));
        std::filesystem::create_directories(config);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(config, ignored);
        });
        return Io{memfd_create("stdin", MFD_CLOEXEC), memfd_create("stdout", MFD_CLOEXEC),
                  memfd_create("stderr", MFD_CLOEXEC)};
    }();
    if (io.in < 0 || io.out < 0 || io.err < 0) std::abort();
    return io;
}

inline void Reset(int fd) {
    if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) std::abort();
}

inline std::string ReadBack(int fd) {
    struct stat st = {};
    if (fstat(fd, &st) != 0) std::abort();
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    if (pread(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) std::abort();
    return text;
}

// Runs the program with `argv` (ending in nullptr) on `input` as standard
// input; returns its exit status.
inline int Run(std::vector<const char*> argv, std::string_view input, std::string& out,
               std::string& err) {
    const Io& io = Streams();
    Reset(io.in);
    Reset(io.out);
    Reset(io.err);
    if (write(io.in, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        std::abort();
    if (lseek(io.in, 0, SEEK_SET) != 0) std::abort();
    const int status =
        dorvanta::cli::Run(static_cast<int>(argv.size() - 1), argv.data(), io.in, io.out, io.err);
    out = ReadBack(io.out);
    err = ReadBack(io.err);
    return status;
}

}  // namespace fuzzcli
