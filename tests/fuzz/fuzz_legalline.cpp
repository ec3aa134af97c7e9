// Arbitrary bytes as one --batch line of dorvanta-cli's deadline or leave,
// run in-process by the program's own Run(). The first byte chooses the
// command and its options; the rest, up to a newline, is the line. Whatever
// the line holds, the program answers it with one output line and status 0,
// or names it on standard error with status 1 or 2 and an empty line (an
// error object under --json) in its place; an answer's first field is a
// date of the known years, no earlier than the line's own date.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/run.h"
#include "cli_run.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view line, int status, const std::string& out,
                       const std::string& err) {
    std::fprintf(stderr, "mismatch: %s\nline:", what);
    for (unsigned char c : line) std::fprintf(stderr, " %02x", c);
    std::fprintf(stderr, "\nstatus %d\nstdout: %s\nstderr: %s\n", status, out.c_str(), err.c_str());
    std::abort();
}

bool IsIsoDate(std::string_view s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    return s >= "1936-01-01" && s <= "2032-12-31";
}

}  // namespace

// Byte 0: bit 0 leave (else deadline), bit 1 --json, bits 2-3 the law
// (deadline) or --week mon-fri and --range (leave), bit 4 --e-tebligat or
// --civil-servant, bit 5 --no-recess or --half-day 0, bit 6 --saturday-off.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const unsigned a = data[0];
    std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
    line = line.substr(0, line.find('\n'));
    const bool leave = (a & 1u) != 0, json = (a & 2u) != 0;
    static constexpr const char* kLaws[] = {"hmk", "cmk", "iyuk", "tbk"};
    std::vector<const char*> argv = {"dorvanta-cli", leave ? "leave" : "deadline", "--batch"};
    if (json) argv.push_back("--json");
    if (!leave) {
        argv.push_back("--law");
        argv.push_back(kLaws[a >> 2 & 3u]);
        if ((a & 16u) != 0) argv.push_back("--e-tebligat");
        if ((a & 32u) != 0) argv.push_back("--no-recess");
        if ((a & 64u) != 0) argv.push_back("--saturday-off");
    } else {
        if ((a & 4u) != 0) argv.insert(argv.end(), {"--week", "mon-fri"});
        if ((a & 8u) != 0) argv.push_back("--range");
        if ((a & 16u) != 0) argv.push_back("--civil-servant");
        if ((a & 32u) != 0) argv.insert(argv.end(), {"--half-day", "0"});
    }
    argv.push_back(nullptr);

    std::string out, err;
    const int status = fuzzcli::Run(argv, std::string(line) + '\n', out, err);

    if (out.empty() || out.back() != '\n' || out.find('\n') != out.size() - 1)
        Fail("not one output line", line, status, out, err);
    switch (status) {
        case dorvanta::cli::kExitOk: {
            if (!err.empty()) Fail("a message with an answer", line, status, out, err);
            const std::string_view first =
                json ? std::string_view(out).substr(out.find(':') + 2, 10)
                     : std::string_view(out).substr(0, out.find_first_of("\t\n"));
            // A range's answer is the days it charges, no date.
            if (leave && (a & 8u) != 0) break;
            if (!IsIsoDate(first)) Fail("an answer without a known date", line, status, out, err);
            const std::string_view typed = line.substr(0, line.find_first_of(" \t"));
            if (IsIsoDate(typed) && first < typed)
                Fail("an end before its start", line, status, out, err);
            break;
        }
        case dorvanta::cli::kExitRefused:
        case dorvanta::cli::kExitBadInput:
            if (err.empty() || err.find('\n') != err.size() - 1)
                Fail("not one message line", line, status, out, err);
            if (json ? !out.starts_with("{\"line\":1,\"error\":") : out != "\n")
                Fail("no empty place for the line", line, status, out, err);
            break;
        default:
            Fail("an exit status of its own", line, status, out, err);
    }
    return 0;
}
