#pragma once

// Runs the real dorvanta-cli binary: arguments and standard input in,
// standard output, standard error and the exit status out.

#include <string>
#include <string_view>
#include <vector>

namespace clitest {

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;  // exit status; -1 when the process did not exit normally
    int signal = 0;   // the signal that ended it, if any
};

// The dorvanta-cli this build made, found beside the test program, so that
// no build folder is written into the tests' code.
const std::string& CliPath();

// XDG_CONFIG_HOME points where no folder can be, so that --holidays reads no
// user list unless a test gives one: never the developer's own.
Outcome RunCli(const std::vector<std::string>& args, std::string_view input = {});

// RunCli with standard input and output on the given descriptors; -1 keeps
// the usual file (with `input` for standard input), kClosedFd starts the
// program with that descriptor closed. What goes to a given descriptor is
// not read back.
inline constexpr int kClosedFd = -2;
Outcome RunCliOnFds(const std::vector<std::string>& args, std::string_view input, int inFd,
                    int outFd);

// Runs any program with the same plumbing. `env` entries "NAME=value" set a
// variable in place of any inherited one; a bare "NAME" removes it.
Outcome RunProgram(const std::string& path, const std::vector<std::string>& args,
                   std::string_view input, const std::vector<std::string>& env = {});

// RunProgram with standard input and output as in RunCliOnFds.
Outcome RunProgramOnFds(const std::string& path, const std::vector<std::string>& args,
                        std::string_view input, const std::vector<std::string>& env, int inFd,
                        int outFd);

// Writes a file whole, making the folders above it.
void WriteFile(const std::string& path, std::string_view text);

// A temporary folder that stands for the user's configuration folder, with
// the holiday list the window and --holidays read from it; removed with
// everything in it when the object goes.
class ConfigHome {
   public:
    ConfigHome();
    ~ConfigHome();
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    const std::string& Path() const { return m_path; }
    // Where the list goes under this folder: dorvanta/tatiller.txt.
    std::string ListPath() const { return m_path + "/dorvanta/tatiller.txt"; }
    void WriteList(std::string_view text) const;

   private:
    std::string m_path;
};

// RunCli with XDG_CONFIG_HOME at `home`.
Outcome RunCliWith(const ConfigHome& home, const std::vector<std::string>& args,
                   std::string_view input = {});

// The lines of a text, without their newlines; a last line without a
// newline counts too.
std::vector<std::string> Lines(std::string_view text);

}  // namespace clitest
