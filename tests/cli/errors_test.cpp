// Bad input on the command line: one line on standard error that names what
// was wrong, nothing on standard output, status 2, never a signal. Also
// --help, --version and what the program links.
#include <gtest/gtest.h>

#include "cli_process.h"

namespace clitest {
namespace {

struct BadRow {
    const char* name;
    std::vector<std::string> args;
    const char* says;  // a part of the message that names the fault
};
void PrintTo(const BadRow& row, std::ostream* os) { *os << row.name; }

class BadInput : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadInput, OneClearLineAndStatusTwo) {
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
    {"AmountNotANumber", {"prev", "2006-03-20", "ten"}, "miktar: 'ten' bir tam sayı değil"},
    {"UnknownUnit", {"next", "2006-03-20", "1", "fortnight"}, "'fortnight' bilinmeyen birim"},
    {"UnknownWeekday",
     {"diff", "2006-03-20", "2007-03-10", "--skip", "cmt,xyz"},
     "'xyz' bilinmeyen gün adı"},
    {"EmptyWeekdayInTheList", {"diff", "2006-03-20", "2007-03-10", "--skip", "cmt,,paz"}, "boş ad"},
    {"SkipWithoutItsValue",
     {"diff", "2006-03-20", "2007-03-10", "--skip"},
     "--skip bir değer ister"},
    {"MissingSecondDate", {"diff", "2006-03-20"}, "2. tarih eksik"},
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
     "'2006-03-20?2007'"},
};

INSTANTIATE_TEST_SUITE_P(Cli, BadInput, ::testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HelpAndVersion, AnswerOnStandardOutputWithStatusZero) {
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
TEST(Linking, LoadsNoQtLibrary) {
    const Outcome o = RunProgram(DORVANTA_CLI_PATH, {}, {}, {"LD_TRACE_LOADED_OBJECTS=1"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find("libc.so"), std::string::npos) << o.out;  // the list is really there
    EXPECT_EQ(o.out.find("Qt"), std::string::npos) << o.out;
}

}  // namespace
}  // namespace clitest
