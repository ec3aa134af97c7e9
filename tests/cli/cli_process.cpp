#include "cli_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <tuple>

extern char** environ;

namespace clitest {

namespace {

// Files rather than pipes: the child can write any amount without the test
// having to read concurrently.
struct TempFile {
    std::FILE* file = std::tmpfile();
    TempFile() {
        if (!file) throw std::runtime_error("tmpfile failed");
    }
    ~TempFile() { std::fclose(file); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    int fd() const { return fileno(file); }

    void Write(std::string_view text) const {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fd(), text.data() + done, text.size() - done);
            if (n <= 0) throw std::runtime_error("write failed");
            done += static_cast<std::size_t>(n);
        }
        ::lseek(fd(), 0, SEEK_SET);
    }
    std::string ReadAll() const {
        ::lseek(fd(), 0, SEEK_SET);
        std::string text;
        char buf[65536];
        ssize_t n = 0;
        while ((n = ::read(fd(), buf, sizeof buf)) > 0)
            text.append(buf, static_cast<std::size_t>(n));
        return text;
    }
};

// The name of an environment entry: up to the '=', or all of a bare name.
std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

namespace {

Outcome Spawn(const std::string& path, const std::vector<std::string>& args, std::string_view input,
              const std::vector<std::string>& env, int inFd, int outFd) {
    TempFile in, out, err;
    in.Write(input);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The C library takes the first entry of a name, so an inherited one
    // must go rather than sit before the test's.
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& mine : env) replaced = replaced || NameOf(*e) == NameOf(mine);
        if (!replaced) envp.push_back(*e);
    }
    for (const std::string& e : env)
        if (e.find('=') != std::string::npos) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const auto& [given, usual, target] :
         {std::tuple{inFd, in.fd(), 0}, {outFd, out.fd(), 1}}) {
        if (given == kClosedFd)
            posix_spawn_file_actions_addclose(&actions, target);
        else
            posix_spawn_file_actions_adddup2(&actions, given >= 0 ? given : usual, target);
    }
    posix_spawn_file_actions_adddup2(&actions, err.fd(), 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("posix_spawn failed for " + path);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }

    Outcome o;
    o.out = out.ReadAll();
    o.err = err.ReadAll();
    if (WIFEXITED(wstatus)) o.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) o.signal = WTERMSIG(wstatus);
    return o;
}

}  // namespace

Outcome RunProgram(const std::string& path, const std::vector<std::string>& args,
                   std::string_view input, const std::vector<std::string>& env) {
    return Spawn(path, args, input, env, -1, -1);
}

Outcome RunProgramOnFds(const std::string& path, const std::vector<std::string>& args,
                        std::string_view input, const std::vector<std::string>& env, int inFd,
                        int outFd) {
    return Spawn(path, args, input, env, inFd, outFd);
}

const std::string& CliPath() {
    static const std::string path =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / DORVANTA_CLI_FROM_TESTS)
            .lexically_normal()
            .string();
    return path;
}

Outcome RunCliOnFds(const std::vector<std::string>& args, std::string_view input, int inFd,
                    int outFd) {
    return Spawn(CliPath(), args, input, {"XDG_CONFIG_HOME=/dev/null"}, inFd, outFd);
}

Outcome RunCli(const std::vector<std::string>& args, std::string_view input) {
    // dorvanta/tatiller.txt under a file is never there (ENOTDIR).
    return RunProgram(CliPath(), args, input, {"XDG_CONFIG_HOME=/dev/null"});
}

ConfigHome::ConfigHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dorvanta-cli-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

ConfigHome::~ConfigHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void WriteFile(const std::string& path, std::string_view text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

void ConfigHome::WriteList(std::string_view text) const { WriteFile(ListPath(), text); }

Outcome RunCliWith(const ConfigHome& home, const std::vector<std::string>& args,
                   std::string_view input) {
    return RunProgram(CliPath(), args, input, {"XDG_CONFIG_HOME=" + home.Path()});
}

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        lines.emplace_back(text.substr(0, nl));
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return lines;
}

}  // namespace clitest
