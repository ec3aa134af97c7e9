// Bad input on the command line: one line on standard error that names what
// was wrong, nothing on standard output, status 2, never a signal. Also
// --help, --version and what the program links.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <tuple>

#include "cli_process.h"
#include "files/text.h"

namespace clitest {
namespace {

struct BadRow {
    const char* name;
    std::vector<std::string> args;
    const char* says;  // a part of the message that names the fault
};
void PrintTo(const BadRow& row, std::ostream* os) { *os << row.name; }

class BadInput : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadInput, one_clear_line_and_status_two) {
    const Outcome o = RunCli(GetParam().args);
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    ASSERT_EQ(Lines(o.err).size(), 1u) << o.err;
    EXPECT_TRUE(o.err.starts_with("dorvanta-cli: ")) << o.err;
    EXPECT_TRUE(o.err.ends_with("\n"));
    EXPECT_NE(o.err.find(GetParam().says), std::string::npos) << o.err;
}

const BadRow kBadRows[] = {
    {"NoSuchDayInFebruary",
     {"diff", "2023-02-29", "2023-03-01"},
     "'2023-02-29' diye bir gün yok (Şubat 2023 28 gün)"},
    {"NoSuchDayInTheSecondDate", {"diff", "2023-03-01", "31.04.2023"}, "2. tarih: '31.04.2023'"},
    {"DayZero", {"diff", "2023-03-00", "2023-03-01"}, "'2023-03-00' diye bir gün yok"},
    {"YearBeforeTheCalendars", {"diff", "0099-12-31", "2000-01-01"}, "yıl 100 ile 9999 arasında"},
    {"YearAfterTheCalendars", {"next", "10000-01-01", "1"}, "yıl 100 ile 9999 arasında"},
    {"MonthThirteen", {"diff", "2023-13-01", "2000-01-01"}, "ay 1 ile 12 arasında"},
    {"SlashesAreNotADateForm",
     {"diff", "2006/03/20", "2000-01-01"},
     "'2006/03/20' bir tarih değil"},
    {"TrailingTextAfterADate",
     {"diff", "2006-03-20x", "2000-01-01"},
     "'2006-03-20x' bir tarih değil"},
    {"ThreeDigitDay", {"diff", "020.03.2006", "2000-01-01"}, "bir tarih değil"},
    // Two digits name no century: both readings are offered, neither taken.
    {"TwoDigitYearTurkish",
     {"diff", "20.03.06", "2000-01-01"},
     "1. tarih: '20.03.06': yıl dört basamakla yazılmalı (örneğin 1906 ya da 2006)"},
    {"TwoDigitYearIso",
     {"diff", "2000-01-01", "24-1-5"},
     "2. tarih: '24-1-5': yıl dört basamakla yazılmalı (örneğin 1924 ya da 2024)"},
    {"OneDigitYear", {"next", "1.1.7", "1"}, "(örneğin 1907 ya da 2007)"},
    // Ten bytes, the length of yyyy-mm-dd, each one byte away from it.
    {"LetterForADigit", {"diff", "2006-03-2a", "2000-01-01"}, "'2006-03-2a' bir tarih değil"},
    {"ColonForADash", {"diff", "2006-03:20", "2000-01-01"}, "'2006-03:20' bir tarih değil"},
    {"SlashForADigit", {"diff", "2006-0/-20", "2000-01-01"}, "'2006-0/-20' bir tarih değil"},
    {"DashForADigit", {"diff", "2006--3-20", "2000-01-01"}, "'2006--3-20' bir tarih değil"},
    {"ByteAboveAscii", {"diff", "2006-0\xb3-20", "2000-01-01"}, "bir tarih değil"},
    {"AmountJustPast32Bits",
     {"next", "2006-03-20", "2147483648"},
     "'2147483648': 32 bite sığmıyor"},
    {"AmountJustBelow32Bits", {"next", "2006-03-20", "-2147483649"}, "32 bite sığmıyor"},
    {"AmountWithTrailingText", {"next", "2006-03-20", "12abc"}, "'12abc' bir tam sayı değil"},
    // The command names the direction; a negative amount is refused
    // whatever the unit, and the message names the other command.
    {"NegativeDayStepForward",
     {"next", "2006-03-20", "-5"},
     "miktar: '-5' eksi olamaz; geri gitmek için next yerine prev kullanın"},
    {"NegativeMonthStepForward", {"next", "2006-03-20", "-5", "month"}, "next yerine prev"},
    {"NegativeFilteredStepForward",
     {"next", "2006-03-20", "-5", "--skip", "sat,sun"},
     "next yerine prev"},
    {"NegativeDayStepBack", {"prev", "2006-03-20", "-5"}, "ileri gitmek için prev yerine next"},
    {"SmallestAmountBack", {"prev", "2006-03-20", "-2147483648", "month"}, "prev yerine next"},
    // With every weekday skipped no day can be reached, either way.
    {"DayStepForwardWithEveryDaySkipped",
     {"next", "2006-03-20", "1", "--skip", "pzt,sal,car,per,cum,cmt,paz"},
     "hiçbir gün sayılmıyor"},
    {"DayStepBackWithEveryDaySkipped",
     {"prev", "2006-03-20", "1", "--count", "haftasonu", "--skip", "cmt,paz"},
     "hiçbir gün sayılmıyor"},
    {"AmountNotANumber", {"prev", "2006-03-20", "ten"}, "miktar: 'ten' bir tam sayı değil"},
    {"UnknownUnit", {"next", "2006-03-20", "1", "fortnight"}, "'fortnight' bilinmeyen birim"},
    {"UnknownWeekday",
     {"diff", "2006-03-20", "2007-03-10", "--skip", "cmt,xyz"},
     "'xyz' bilinmeyen gün adı"},
    // Read as English, "--skip weekend" would skip the weekend; the presets
    // name what is counted and are refused after --skip.
    {"SkipWeekendPointsToCount",
     {"diff", "2024-01-01", "2024-02-01", "--skip", "weekend"},
     "'weekend' bir gün adı değil; --skip yalnızca atlanacak günlerin adlarını alır, sayılacak "
     "günler için --count weekend yazın"},
    {"SkipWorkdaysPointsToCount",
     {"next", "2024-01-05", "1", "--skip", "workdays"},
     "--count workdays"},
    {"SkipTurkishPresetPointsToCount",
     {"diff", "2024-01-01", "2024-02-01", "--skip", "İşgünleri"},
     "--count isgunleri"},
    {"SkipPresetInsideAList",
     {"diff", "2024-01-01", "2024-02-01", "--skip", "cuma,haftasonu"},
     "--count haftasonu"},
    {"SkipAllPointsToCount", {"diff", "2024-01-01", "2024-02-01", "--skip=hepsi"}, "--count hepsi"},
    {"UnknownCountPreset",
     {"diff", "2024-01-01", "2024-02-01", "--count", "sat,sun"},
     "--count: 'sat,sun' bilinmeyen seçim"},
    {"EmptyWeekdayInTheList", {"diff", "2006-03-20", "2007-03-10", "--skip", "cmt,,paz"}, "boş ad"},
    {"SkipWithoutItsValue",
     {"diff", "2006-03-20", "2007-03-10", "--skip"},
     "--skip bir değer ister"},
    {"MissingSecondDate", {"diff", "2006-03-20"}, "2. tarih eksik"},
    {"LoneWordIsNoDate", {"diff", "bad"}, "1. tarih: 'bad' bir tarih değil"},
    {"LoneWordIsNoDateToMove", {"prev", "bad"}, "tarih: 'bad' bir tarih değil"},
    {"MissingAmount", {"next", "2006-03-20"}, "miktar eksik"},
    {"MissingEverything", {"prev"}, "tarih eksik"},
    {"ExtraArgument",
     {"diff", "2006-03-20", "2007-03-10", "2008-01-01"},
     "fazla argüman '2008-01-01'"},
    {"UnknownOption",
     {"diff", "2006-03-20", "2007-03-10", "--hepsi"},
     "bilinmeyen seçenek '--hepsi'"},
    {"ValueForAFlag", {"diff", "2006-03-20", "2007-03-10", "--tsv=yes"}, "--tsv değer almaz"},
    {"TwoOutputForms",
     {"diff", "2006-03-20", "2007-03-10", "--tsv", "--json"},
     "birlikte kullanılamaz"},
    // Half days count only while holidays are left out, as in the window.
    {"HalfDaysWithoutHolidays",
     {"diff", "2024-01-01", "2025-01-01", "--half-days"},
     "--half-days ancak --holidays ile"},
    {"ValueForHolidays", {"next", "2024-04-08", "10", "--holidays=evet"}, "--holidays değer almaz"},
    {"UnknownCommand", {"add", "2006-03-20", "1"}, "bilinmeyen komut 'add'"},
    {"NoCommand", {}, "komut eksik"},
    {"OperandsWithBatch", {"diff", "--batch", "2006-03-20"}, "fazla argüman '2006-03-20'"},
    {"ControlCharactersAreNotEchoed",
     {"diff", "2006-03-20\n2007", "2000-01-01"},
     "'2006-03-20\\x0a2007'"},
};

INSTANTIATE_TEST_SUITE_P(Cli, BadInput, ::testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Bytes of the input that would act on a terminal or are not UTF-8 are
// shown escaped; Turkish letters are shown as they are.
struct EscapeRow {
    const char* name;
    std::string typed;
    const char* shown;
};
void PrintTo(const EscapeRow& row, std::ostream* os) { *os << row.name; }

class EscapedInput : public ::testing::TestWithParam<EscapeRow> {};

TEST_P(EscapedInput, shows_the_bytes_as_escapes) {
    const Outcome o = RunCli({"diff", GetParam().typed, "2020-01-01"});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, std::string("dorvanta-cli: 1. tarih: ") + GetParam().shown +
                         " bir tarih değil; YYYY-AA-GG, GG.AA.YYYY ya da bugün yazın\n");
    EXPECT_TRUE(dorvanta::files::IsUtf8(o.err)) << o.err;
    for (std::size_t i = 0; i + 1 < o.err.size(); ++i)
        EXPECT_GE(static_cast<unsigned char>(o.err[i]), 0x20u) << i;
}

const EscapeRow kEscapeRows[] = {
    {"C1ControlByte",
     "\x9b"
     "31m",
     "'\\x9b31m'"},
    {"C1ControlAsUtf8",
     "\xc2\x9b"
     "31m",
     "'\\xc2\\x9b31m'"},
    {"EscapeCharacter", "\x1b[31m", "'\\x1b[31m'"},
    {"Delete", "a\x7f", "'a\\x7f'"},
    {"Tab", "a\tb", "'a\\x09b'"},
    {"LoneLeadByte", "a\xc3", "'a\\xc3'"},
    {"OverlongSlash", "\xc0\xaf", "'\\xc0\\xaf'"},
    {"Surrogate", "\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
    {"Backslash", "a\\x41", "'a\\\\x41'"},
    // Characters that print nothing hide or reorder what was typed.
    {"LineSeparator", "a\u2028b", "'a\\xe2\\x80\\xa8b'"},
    {"RightToLeftOverride", "\u202e02-03-2006", "'\\xe2\\x80\\xae02-03-2006'"},
    {"ZeroWidthSpace", "2006\u200b-03-20", "'2006\\xe2\\x80\\x8b-03-20'"},
    {"TurkishLettersStay", "Çarşamba", "'Çarşamba'"},
    {"FourByteCharacterStays", "\xf0\x9f\x93\x85", "'\xf0\x9f\x93\x85'"},
};

INSTANTIATE_TEST_SUITE_P(Cli, EscapedInput, ::testing::ValuesIn(kEscapeRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Input that cannot be read and output that cannot be written: the
// system's error in Turkish.
struct SystemRow {
    const char* name;
    std::vector<std::string> args;
    const char* in;   // opened as standard input; nullptr for a line of input
    const char* out;  // opened as standard output; nullptr for none
    int status;
    const char* says;
};
void PrintTo(const SystemRow& row, std::ostream* os) { *os << row.name; }

class SystemErrors : public ::testing::TestWithParam<SystemRow> {};

// Standing for the write end of a pipe whose reader has gone.
constexpr const char* kClosedPipe = "closed pipe";

TEST_P(SystemErrors, are_said_in_turkish_with_their_own_status) {
    const SystemRow& row = GetParam();
    const int in = row.in ? open(row.in, O_RDONLY | O_CLOEXEC) : -1;
    int out = -1;
    const bool pipeOut = row.out != nullptr && std::string_view(row.out) == kClosedPipe;
    if (pipeOut) {
        int ends[2];
        ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
        close(ends[0]);
        out = ends[1];
    } else if (row.out) {
        out = open(row.out, O_WRONLY | O_CLOEXEC);
    }
    ASSERT_TRUE((!row.in || in >= 0) && (!row.out || out >= 0));
    // An ignored signal stays ignored in the child.
    void (*const before)(int) = pipeOut ? signal(SIGPIPE, SIG_IGN) : SIG_DFL;
    const Outcome o = RunCliOnFds(row.args, "2006-03-20 1\n", in, out);
    if (pipeOut) signal(SIGPIPE, before);
    if (in >= 0) close(in);
    if (out >= 0) close(out);
    EXPECT_EQ(o.status, row.status);
    EXPECT_EQ(o.err, std::string("dorvanta-cli: ") + row.says + "\n");
}

const SystemRow kSystemRows[] = {
    {"DiffToAFullDisk",
     {"diff", "2006-03-20", "2007-03-10"},
     nullptr,
     "/dev/full",
     3,
     "standart çıktıya yazılamadı: diskte yer kalmadı"},
    {"HolidaysToAFullDisk",
     {"holidays", "2024"},
     nullptr,
     "/dev/full",
     3,
     "standart çıktıya yazılamadı: diskte yer kalmadı"},
    {"BatchToAFullDisk",
     {"next", "--batch"},
     nullptr,
     "/dev/full",
     3,
     "standart çıktıya yazılamadı: diskte yer kalmadı"},
    // A closed pipe, with SIGPIPE ignored as a caller may leave it.
    {"ToAClosedPipe",
     {"diff", "2006-03-20", "2007-03-10"},
     nullptr,
     kClosedPipe,
     3,
     "standart çıktıya yazılamadı: okuyan taraf kapandı"},
    {"BatchFromAFolder",
     {"diff", "--batch"},
     "/",
     nullptr,
     2,
     "standart girdi okunamadı: bir klasör"},
};

INSTANTIATE_TEST_SUITE_P(Cli, SystemErrors, ::testing::ValuesIn(kSystemRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Output larger than the program's 64 KiB buffer, in every form, into
// every place that takes only part of it or none: nothing is reported as
// done that was not written.
struct LargeOutputRow {
    const char* name;
    std::vector<std::string> args;
    bool batch;  // fed many lines of input
};

const LargeOutputRow kLargeOutputs[] = {
    {"IcsOfTwentyYears", {"holidays", "1936", "1955", "--ics"}, false},
    {"IcsOfEveryKnownYear", {"holidays", "1936", "2032", "--ics"}, false},
    {"TextOfEveryKnownYear", {"holidays", "1936", "2032"}, false},
    {"TsvOfEveryKnownYear", {"holidays", "1936", "2032", "--tsv"}, false},
    {"JsonOfEveryKnownYear", {"holidays", "1936", "2032", "--json"}, false},
    {"BatchTsv", {"diff", "--batch"}, true},
    {"BatchJson", {"next", "--batch", "--json"}, true},
};

// What stands at standard output.
enum class Sink {
    FullDisk,      // /dev/full: every write fails
    ClosedPipe,    // the reader has gone, SIGPIPE ignored as a caller may leave it
    ClosedOutput,  // started with ">&-"
    SmallFile,     // a file that may grow to 8 KiB, then no more
};

struct SinkRow {
    const char* name;
    Sink sink;
    const char* says;
};

const SinkRow kSinks[] = {
    {"FullDisk", Sink::FullDisk, "diskte yer kalmadı"},
    {"ClosedPipe", Sink::ClosedPipe, "okuyan taraf kapandı"},
    {"ClosedOutput", Sink::ClosedOutput, "dosya tanımlayıcısı kapalı ya da bu iş için açılmamış"},
    {"SmallFile", Sink::SmallFile, "dosya, dosya sisteminin izin verdiğinden büyük"},
};

void PrintTo(const LargeOutputRow& row, std::ostream* os) { *os << row.name; }
void PrintTo(const SinkRow& row, std::ostream* os) { *os << row.name; }

class LargeOutput : public ::testing::TestWithParam<std::tuple<LargeOutputRow, SinkRow>> {};

TEST_P(LargeOutput, that_cannot_all_be_written_exits_3_with_the_reason) {
    const auto& [row, sink] = GetParam();
    std::string input;
    if (row.batch)
        for (int i = 0; i < 5000; ++i)
            input += row.args[0] == "diff" ? "2006-03-20 2007-03-10\n" : "2006-03-20 1\n";
    // A fixed stamp: both runs must write the same calendar bytes, even when
    // they fall in different seconds.
    const std::vector<std::string> env = {"XDG_CONFIG_HOME=/dev/null",
                                          "SOURCE_DATE_EPOCH=1735689600"};
    const Outcome whole = RunProgram(CliPath(), row.args, input, env);
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_GT(whole.out.size(), std::size_t{1} << 16);

    constexpr std::size_t kLimit = 8192;
    std::string program = CliPath();
    std::vector<std::string> args = row.args;
    int out = kClosedFd;
    char small[] = "/tmp/dorvanta-out-XXXXXX";
    switch (sink.sink) {
        case Sink::FullDisk:
            out = open("/dev/full", O_WRONLY | O_CLOEXEC);
            break;
        case Sink::ClosedPipe: {
            int ends[2];
            ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
            close(ends[0]);
            out = ends[1];
            break;
        }
        case Sink::ClosedOutput:
            break;
        case Sink::SmallFile:
            // The limit the shell's "ulimit -f" sets, in the child alone.
            program = "/usr/bin/prlimit";
            if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "no prlimit";
            args.insert(args.begin(), {"--fsize=" + std::to_string(kLimit), "--", CliPath()});
            out = mkstemp(small);
            break;
    }
    ASSERT_TRUE(out >= 0 || out == kClosedFd);
    // Ignored signals stay ignored in the child: a write then fails with
    // EPIPE or EFBIG instead of ending the program.
    void (*const pipeBefore)(int) = signal(SIGPIPE, SIG_IGN);
    void (*const sizeBefore)(int) = signal(SIGXFSZ, SIG_IGN);
    const Outcome o = RunProgramOnFds(program, args, input, env, -1, out);
    signal(SIGPIPE, pipeBefore);
    signal(SIGXFSZ, sizeBefore);
    if (out >= 0) close(out);

    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.status, 3);
    EXPECT_EQ(o.err, std::string("dorvanta-cli: standart çıktıya yazılamadı: ") + sink.says + "\n");
    if (sink.sink == Sink::SmallFile) {
        // What did go out is the start of the output, whole up to the limit.
        std::ifstream f(small, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(f)), {});
        unlink(small);
        EXPECT_EQ(written, whole.out.substr(0, kLimit));
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, LargeOutput,
                         ::testing::Combine(::testing::ValuesIn(kLargeOutputs),
                                            ::testing::ValuesIn(kSinks)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "To" +
                                    std::get<1>(info.param).name;
                         });

TEST(HelpAndVersion, answer_on_standard_output_with_status_zero) {
    const Outcome help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* word : {"diff", "next", "prev", "--skip", "--tsv", "--json", "--batch",
                             "--holidays", "--half-days", "tatiller.txt"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    // --help wins over what would otherwise be an error after it.
    EXPECT_EQ(RunCli({"diff", "-h", "not-a-date"}).out, help.out);

    const Outcome version = RunCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "dorvanta-cli " DORVANTA_VERSION "\n");
}

// The loader lists what the program maps at start-up: the core only, so no
// Qt library may appear.
TEST(Linking, loads_no_qt_library) {
    const Outcome o = RunProgram(CliPath(), {}, {}, {"LD_TRACE_LOADED_OBJECTS=1"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("libc.so"), std::string::npos) << o.out;  // the list is really there
    EXPECT_EQ(o.out.find("Qt"), std::string::npos) << o.out;
}

}  // namespace
}  // namespace clitest
