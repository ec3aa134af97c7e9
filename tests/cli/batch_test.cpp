// --batch: one output line per input line, in order, an empty line and a
// message naming the line for a bad one, the exit status of the worst line,
// lines longer than any read block, and answers given while the input is
// still open.
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "cli_process.h"
#include "core/daycount.h"
#include "expect.h"

namespace clitest {
namespace {

std::string OneCall(const std::vector<std::string>& args) {
    const Outcome o = RunCli(args);
    EXPECT_EQ(o.status, 0) << o.err;
    return o.out.substr(0, o.out.find('\n'));
}

TEST(Batch, bad_lines_in_the_middle_leave_empty_lines_and_status_two) {
    const std::string input =
        "2006-03-20 2007-03-10\n"
        "2023-02-29 2023-03-01\n"
        "2007-01-31 2007-03-01\n"
        "2007-01-31 2007-03-01 extra\n"
        "2006-03-20\n"
        "20.03.2006 10.03.2007\n";
    const Outcome o = RunCli({"diff", "--batch", "--tsv"}, input);
    EXPECT_EQ(o.status, 2);
    const std::string first = OneCall({"diff", "2006-03-20", "2007-03-10", "--tsv"});
    const std::string third = OneCall({"diff", "2007-01-31", "2007-03-01", "--tsv"});
    EXPECT_EQ(Lines(o.out), (std::vector<std::string>{first, "", third, "", "", first}));
    EXPECT_EQ(
        Lines(o.err),
        (std::vector<std::string>{
            "dorvanta-cli: satır 2: 1. tarih: '2023-02-29' diye bir gün yok (Şubat 2023 28 gün)",
            "dorvanta-cli: satır 4: fazla alan 'extra'",
            "dorvanta-cli: satır 5: 2. tarih eksik",
        }));
}

// The message a single bad line gets, after "dorvanta-cli: satır 1: ".
struct LineRow {
    const char* name;
    const char* command;
    std::string line;
    std::string says;
};
void PrintTo(const LineRow& row, std::ostream* os) { *os << row.name; }

class BadLineMessages : public ::testing::TestWithParam<LineRow> {};

TEST_P(BadLineMessages, name_what_is_wrong) {
    const LineRow& row = GetParam();
    const Outcome o = RunCli({row.command, "--batch"}, row.line + "\n");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "dorvanta-cli: satır 1: " + row.says + "\n");
}

using namespace std::string_literals;
const LineRow kLineRows[] = {
    {"OneWordThatIsNoDate", "diff", "bad",
     "1. tarih: 'bad' bir tarih değil; YYYY-AA-GG, GG.AA.YYYY ya da bugün yazın"},
    {"OneWordThatIsNoDateForAMove", "next", "bad",
     "tarih: 'bad' bir tarih değil; YYYY-AA-GG, GG.AA.YYYY ya da bugün yazın"},
    {"OneDateAloneLacksTheSecond", "diff", "2006-03-20", "2. tarih eksik"},
    {"DatesJoinedByANul", "diff", "2006-03-20\0002007-03-10"s,
     "1. tarih: '2006-03-20\\x002007-03-10' bir tarih değil; YYYY-AA-GG, GG.AA.YYYY ya da bugün "
     "yazın"},
    {"DatesJoinedByAVerticalTab", "diff", "2006-03-20\v2007-03-10",
     "1. tarih: '2006-03-20\\x0b2007-03-10' bir tarih değil; YYYY-AA-GG, GG.AA.YYYY ya da bugün "
     "yazın"},
};

INSTANTIATE_TEST_SUITE_P(Cli, BadLineMessages, ::testing::ValuesIn(kLineRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Batch, refused_move_leaves_an_empty_line_and_status_one) {
    const Outcome o = RunCli({"next", "--batch"}, "9999-12-31 1 day\n2006-03-20 10 day\n");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(Lines(o.out), (std::vector<std::string>{"", "2006-03-30"}));
    EXPECT_EQ(o.err, "dorvanta-cli: satır 1: Tarih 1752 ile 9999 arasında değil.\n");

    // A bad line outranks a refused one.
    const Outcome both = RunCli({"prev", "--batch"}, "1752-10-01 1 day\n2006-03-20 x day\n");
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(Lines(both.out), (std::vector<std::string>{"", ""}));
    EXPECT_NE(both.err.find("satır 2: miktar: 'x'"), std::string::npos) << both.err;
}

TEST(Batch, blanks_line_ends_and_a_last_line_without_newline) {
    const std::string expected = OneCall({"diff", "2006-03-20", "2007-03-10", "--tsv"});
    const Outcome o = RunCli({"diff", "--batch"},
                             "2006-03-20 2007-03-10\r\n"
                             "  \t2006-03-20\t\t 2007-03-10  \n"
                             "\n"
                             "2006-03-20 2007-03-10");
    EXPECT_EQ(o.status, 2);  // the empty line
    EXPECT_EQ(Lines(o.out), (std::vector<std::string>{expected, expected, "", expected}));
    EXPECT_EQ(o.err, "dorvanta-cli: satır 3: 1. tarih eksik\n");
}

TEST(Batch, json_lines_match_one_call_each) {
    const Outcome o = RunCli({"prev", "--batch", "--json", "--count", "isgunleri"},
                             "2006-03-20 10 day\n2024-03-31 1 month\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(
        Lines(o.out),
        (std::vector<std::string>{
            OneCall({"prev", "2006-03-20", "10", "day", "--count", "isgunleri", "--json"}),
            OneCall({"prev", "2024-03-31", "1", "month", "--count", "isgunleri", "--json"})}));
}

// Every input line has its JSON Lines record, a bad, blank or refused line
// one with its number and the message, so that a JSON Lines reader never
// meets an empty line.
TEST(Batch, json_lines_have_an_object_for_every_line) {
    const Outcome o = RunCli({"next", "--batch", "--json"},
                             "2006-03-20 1\n"
                             "\n"
                             "9999-12-31 1 day\n"
                             "\"x\\y\x01 1\n");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(Lines(o.out), (std::vector<std::string>{
                                OneCall({"next", "2006-03-20", "1", "--json"}),
                                R"({"line":2,"error":"tarih eksik"})",
                                R"({"line":3,"error":"Tarih 1752 ile 9999 arasında değil."})",
                                R"({"line":4,"error":"tarih: '\"x\\\\y\\x01' bir tarih değil; )"
                                R"(YYYY-AA-GG, GG.AA.YYYY ya da bugün yazın"})",
                            }));
    // The messages still go to standard error too, with the status.
    EXPECT_EQ(Lines(o.err).size(), 3u) << o.err;
}

// Files saved on Windows start with a byte-order mark; only the first line
// may carry it.
TEST(Batch, byte_order_mark_of_the_first_line_is_skipped) {
    const std::string expected = OneCall({"diff", "2006-03-20", "2007-03-10", "--tsv"});
    const Outcome o = RunCli({"diff", "--batch"},
                             "\xEF\xBB\xBF"
                             "2006-03-20 2007-03-10\r\n"
                             "\xEF\xBB\xBF"
                             "2006-03-20 2007-03-10\r\n");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(Lines(o.out), (std::vector<std::string>{expected, ""}));
    EXPECT_EQ(o.err,
              "dorvanta-cli: satır 2: 1. tarih: '\\xef\\xbb\\xbf2006-03-20' bir tarih değil; "
              "YYYY-AA-GG, GG.AA.YYYY ya da bugün yazın\n");
}

TEST(Batch, overlong_line_is_one_bad_line) {
    const std::string expected = OneCall({"diff", "2006-03-20", "2007-03-10", "--tsv"});
    const std::string input =
        "2006-03-20 2007-03-10\n" + std::string(3'000'000, 'x') + "\n2006-03-20 2007-03-10\n";
    const Outcome o = RunCli({"diff", "--batch", "--tsv"}, input);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(Lines(o.out), (std::vector<std::string>{expected, "", expected}));
    EXPECT_NE(o.err.find("satır 2: satır çok uzun"), std::string::npos) << o.err;
}

// Several megabytes, so lines straddle the program's read blocks; the
// spacing varies so the straddling falls everywhere in a line.
TEST(Batch, long_stream_answers_every_line_in_order) {
    std::mt19937_64 rng(547610);
    std::uniform_int_distribution<long long> day(NumberOf(DayOf(100, 1, 1)),
                                                 NumberOf(DayOf(9999, 12, 31)));
    std::uniform_int_distribution<int> pad(1, 9);
    const dorvanta::WeekdaySet skip{chr::Saturday, chr::Sunday};
    std::string input;
    std::vector<std::string> expected;
    for (int i = 0; i < 200'000; ++i) {
        const sys_days a = DayOfNumber(day(rng)), b = DayOfNumber(day(rng));
        input += Iso(a) + std::string(static_cast<std::size_t>(pad(rng)), ' ') + Iso(b) + "\n";
        expected.push_back(TsvLine(dorvanta::Diff(a, b, skip)));
    }
    const Outcome o = RunCli({"diff", "--batch", "--tsv", "--skip", "sat,sun"}, input);
    EXPECT_EQ(o.status, 0) << o.err;
    const auto lines = Lines(o.out);
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

// A program that writes a line and waits for its answer before writing the
// next must get it: answers may not wait for the end of the input. The poll
// limit only keeps a broken program from hanging the test.
TEST(Batch, answers_while_the_input_is_still_open) {
    int toChild[2], fromChild[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    const char* argv[] = {CliPath().c_str(), "next", "--batch", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(
        posix_spawn(&pid, CliPath().c_str(), &actions, nullptr, const_cast<char**>(argv), environ),
        0);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);

    auto ask = [&](const std::string& line) {
        EXPECT_EQ(write(toChild[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        std::string answer;
        char c = 0;
        while (answer.empty() || answer.back() != '\n') {
            pollfd p{fromChild[0], POLLIN, 0};
            if (poll(&p, 1, 60'000) != 1 || read(fromChild[0], &c, 1) != 1)
                return std::string("<no answer>");
            answer += c;
        }
        return answer;
    };
    EXPECT_EQ(ask("2006-03-20 10 day\n"), "2006-03-30\n");
    EXPECT_EQ(ask("2023-01-31 1 month\n"), "2023-02-28\n");
    close(toChild[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fromChild[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace clitest
