// deadline and leave through the real binary: each output form of worked
// cases, the batch stream, the user's list, and bad input for each argument
// with its status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_process.h"

namespace clitest {
namespace {

struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string out;
};
void PrintTo(const Case& row, std::ostream* os) { *os << row.name; }

class LegalAnswers : public ::testing::TestWithParam<Case> {};

TEST_P(LegalAnswers, print_exactly_this_and_succeed) {
    const Outcome o = RunCli(GetParam().args);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, GetParam().out);
}

const Case kCases[] = {
    {"MonthEndPlain",
     {"deadline", "2025-01-31", "1", "ay"},
     "Son gün:            28 Şubat 2025 Cuma\n"
     "Süre biter:         elektronik ortamda (UYAP) son günün 23.59'una kadar (HMK md. 445/4), "
     "kalemde mesai saati bitimine kadar (HMK md. 92/1)\n"
     "Adımlar (HMK):\n"
     "  31.01.2025  Başlangıç günü (tebliğ, tefhim ya da sözleşme günü) süreye sayılmaz [HMK md. "
     "92/1]\n"
     "  28.02.2025  1 ay: son ayda başlangıç gününe sayıyla karşılık gelen gün [HMK md. 92/2]\n"
     "  28.02.2025  Son ayda karşılık gelen gün yok: süre ayın son günü biter [HMK md. 92/2]\n"},
    {"RecessTsv",
     {"deadline", "30.07.2026", "2", "week", "--tsv"},
     "2026-09-07\t\t2026-07-30 Başlangıç günü (tebliğ, tefhim ya da sözleşme günü) süreye "
     "sayılmaz (HMK md. 92/1); 2026-08-13 2 hafta: son haftada başlangıç gününe adıyla karşılık "
     "gelen gün (HMK md. 92/2); 2026-09-07 Son gün (13.08.2026) adli tatilde (20 Temmuz - 31 "
     "Ağustos): süre tatilin bittiği 31 Ağustos'tan itibaren bir hafta uzar (HMK md. 102, 104; "
     "Yargıtay 15. HD 2018/2122)\n"},
    {"FirstSeptemberIsNotExtended",
     {"deadline", "2025-08-18", "2", "hafta", "--tsv"},
     "2025-09-01\t\t2025-08-18 Başlangıç günü (tebliğ, tefhim ya da sözleşme günü) süreye "
     "sayılmaz (HMK md. 92/1); 2025-09-01 2 hafta: son haftada başlangıç gününe adıyla karşılık "
     "gelen gün (HMK md. 92/2)\n"},
    {"HalfDayJson",
     {"deadline", "2025-10-18", "10", "gün", "--json"},
     "{\"last\":\"2025-10-28\",\"alternative\":\"2025-10-30\",\"steps\":["
     "{\"date\":\"2025-10-18\",\"rule\":\"Başlangıç günü (tebliğ, tefhim ya da sözleşme günü) "
     "süreye sayılmaz\",\"article\":\"HMK md. 92/1\"},"
     "{\"date\":\"2025-10-28\",\"rule\":\"10 gün sayıldı (aradaki tatil günleri süreye "
     "dahildir)\",\"article\":\"HMK md. 92/1\"},"
     "{\"date\":\"2025-10-28\",\"rule\":\"Son gün yarım gün (Cumhuriyet Bayramı arifesi, "
     "13.00'ten sonra tatil): sabahı iş günü olduğundan süre bu gün biter\",\"article\":\"2429 "
     "sayılı Kanun md. 1, 2\"},"
     "{\"date\":\"2025-10-30\",\"rule\":\"Yarım günü tatil sayan görüşe göre süre bu gün biter "
     "(içtihat yerleşik değil)\",\"article\":\"2429 sayılı Kanun md. 1, 2\"}],"
     "\"ends\":\"elektronik ortamda (UYAP) son günün 23.59'una kadar (HMK md. 445/4), kalemde "
     "mesai saati bitimine kadar (HMK md. 92/1)\",\"law\":\"hmk\"}\n"},
    {"HalfDayPlainShowsBothReadings",
     {"deadline", "2025-10-18", "10", "gün"},
     "Son gün:            28 Ekim 2025 Salı\n"
     "Diğer görüşe göre:  30 Ekim 2025 Perşembe (yarım günü tatil sayan görüş)\n"
     "Süre biter:         elektronik ortamda (UYAP) son günün 23.59'una kadar (HMK md. 445/4), "
     "kalemde mesai saati bitimine kadar (HMK md. 92/1)\n"
     "Adımlar (HMK):\n"
     "  18.10.2025  Başlangıç günü (tebliğ, tefhim ya da sözleşme günü) süreye sayılmaz [HMK md. "
     "92/1]\n"
     "  28.10.2025  10 gün sayıldı (aradaki tatil günleri süreye dahildir) [HMK md. 92/1]\n"
     "  28.10.2025  Son gün yarım gün (Cumhuriyet Bayramı arifesi, 13.00'ten sonra tatil): "
     "sabahı iş günü olduğundan süre bu gün biter [2429 sayılı Kanun md. 1, 2]\n"
     "  30.10.2025  Yarım günü tatil sayan görüşe göre süre bu gün biter (içtihat yerleşik "
     "değil) [2429 sayılı Kanun md. 1, 2]\n"},
    {"CmkServedInTheRecessTsvHasTheLastDay",
     {"deadline", "2027-08-12", "10", "day", "--law", "cmk", "--tsv"},
     "2027-09-10\t\t2027-08-12 Başlangıç günü (tebliğ, tefhim ya da sözleşme günü) süreye "
     "sayılmaz (CMK md. 39/1); 2027-08-31 Tebliğ (12.08.2027) adli tatil içinde: süre tatilin "
     "bittiği 31 Ağustos'tan sonra işlemeye başlar (CMK md. 331/4; Yargıtay CGK 2007/8-78 E., "
     "2007/85 K.); 2027-09-10 10 gün sayıldı (aradaki tatil günleri süreye dahildir) (CMK md. "
     "39/1)\n"},
    {"LeaveWorkedExample",
     {"leave", "2025-02-03", "14", "--week", "mon-fri"},
     "Son izin günü:      20 Şubat 2025 Perşembe\n"
     "İşe dönüş:          21 Şubat 2025 Cuma\n"
     "Kullanılan izin:    14 gün\n"},
    {"LeaveHalfLeftOver",
     {"leave", "2026-03-16", "5", "--week", "pzt-cum"},
     "Son izin günü:      23 Mart 2026 Pazartesi\n"
     "İşe dönüş:          24 Mart 2026 Salı\n"
     "Kullanılan izin:    4,5 gün\n"
     "Artan:              0,5 gün (bir tam gün bu kadarla karşılanamıyor)\n"},
    {"LeaveTsvEachHalfDayCost",
     {"leave", "2026-03-16", "5", "--week", "mon-fri", "--half-day", "0", "--tsv"},
     "2026-03-24\t2026-03-25\t5\n"},
    {"LeaveMondayToSaturdayIsTheDefault",
     {"leave", "2025-02-03", "6", "--tsv"},
     "2025-02-08\t2025-02-10\t6\n"},
    {"LeaveHalfDaysAndJson",
     {"leave", "2026-03-16", "4,5", "--week", "mon-fri", "--json"},
     "{\"first\":\"2026-03-16\",\"days\":4.5,\"last\":\"2026-03-23\",\"return\":\"2026-03-24\","
     "\"charged\":4.5,\"left_over\":0}\n"},
    {"CivilServantWeekendHolidaysFree",
     {"leave", "2025-06-02", "10", "--civil-servant", "--weekend-holidays-free", "--half-day", "1",
      "--tsv"},
     "2025-06-15\t2025-06-16\t10\n"},
    {"CivilServantsWeekIsMondayToFriday",
     {"leave", "2025-02-03", "5", "--civil-servant", "--tsv"},
     "2025-02-07\t2025-02-10\t5\n"},
    {"RangeTsv",
     {"leave", "--range", "2026-03-16", "2026-03-24", "--week", "mon-fri", "--tsv"},
     "5.5\n"},
};
INSTANTIATE_TEST_SUITE_P(Cases, LegalAnswers, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadRow {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* says;
};
void PrintTo(const BadRow& row, std::ostream* os) { *os << row.name; }

class LegalBadInput : public ::testing::TestWithParam<BadRow> {};

TEST_P(LegalBadInput, one_clear_line_and_its_status) {
    const BadRow& row = GetParam();
    const Outcome o = RunCli(row.args);
    EXPECT_EQ(o.signal, 0);
    EXPECT_EQ(o.status, row.status);
    EXPECT_EQ(o.out, "");
    ASSERT_EQ(Lines(o.err).size(), 1u) << o.err;
    EXPECT_NE(o.err.find(row.says), std::string::npos) << o.err;
}

const BadRow kBadRows[] = {
    {"DeadlineNoSuchDay", {"deadline", "2025-02-29", "1", "ay"}, 2, "tarih: '2025-02-29'"},
    {"DeadlineAmountNotANumber",
     {"deadline", "2025-02-03", "on", "gün"},
     2,
     "miktar: 'on' bir sayı değil"},
    {"DeadlineNegativeAmount", {"deadline", "2025-02-03", "-3", "gün"}, 2, "miktar"},
    {"DeadlineZeroAmount", {"deadline", "2025-02-03", "0", "gün"}, 2, "en az 1"},
    {"DeadlineAmountTooLarge", {"deadline", "2025-02-03", "100001", "gün"}, 2, "çok büyük"},
    {"DeadlineQuarterFraction",
     {"deadline", "2025-02-03", "1,25", "ay", "--law", "tbk"},
     2,
     "yalnızca ,5"},
    {"DeadlineHalfOutsideTbkMonths",
     {"deadline", "2025-02-03", "1.5", "gün", "--law", "tbk"},
     2,
     "yalnızca --law tbk ile ay"},
    {"DeadlineHalfMonthUnderHmk", {"deadline", "2025-02-03", "1,5", "ay"}, 2, "yalnızca --law tbk"},
    {"DeadlineBadUnit",
     {"deadline", "2025-02-03", "3", "fortnight"},
     2,
     "birim: 'fortnight' bir birim değil"},
    {"DeadlineMissingUnit", {"deadline", "2025-02-03", "3"}, 2, "birim eksik"},
    {"DeadlineExtraArgument", {"deadline", "2025-02-03", "3", "gün", "x"}, 2, "fazla argüman 'x'"},
    {"DeadlineUnknownLaw",
     {"deadline", "2025-02-03", "3", "gün", "--law", "bk"},
     2,
     "--law: 'bk' bilinmiyor"},
    {"DeadlineBothSaturdays",
     {"deadline", "2025-02-03", "3", "gün", "--saturday-off", "--saturday-workday"},
     2,
     "birlikte kullanılamaz"},
    {"DeadlineTakesNoSkip",
     {"deadline", "2025-02-03", "3", "gün", "--skip", "sat"},
     2,
     "--skip deadline komutuyla kullanılmaz"},
    {"DeadlineBeforeHmk", {"deadline", "2011-09-30", "10", "gün"}, 1, "1 Ekim 2011"},
    {"DeadlineTbkBeforeItsLaw",
     {"deadline", "2012-06-30", "10", "gün", "--law", "tbk"},
     1,
     "1 Temmuz 2012"},
    {"DeadlineBeyondKnownYears",
     {"deadline", "2032-12-20", "1", "ay"},
     1,
     "yalnızca 1936 ile 2032"},
    {"DeadlineOptionOnDiff",
     {"diff", "2025-02-03", "2025-02-04", "--law", "cmk"},
     2,
     "--law yalnızca deadline"},
    {"LeaveNoSuchDay", {"leave", "2025-13-01", "3"}, 2, "tarih"},
    {"LeaveDaysNotANumber", {"leave", "2025-02-03", "üç"}, 2, "gün: 'üç' bir sayı değil"},
    {"LeaveLessThanADay", {"leave", "2025-02-03", "0,5"}, 2, "en az 1 gün"},
    {"LeaveTooLong", {"leave", "2025-02-03", "1001"}, 2, "çok büyük"},
    {"LeaveBadWeek", {"leave", "2025-02-03", "3", "--week", "mon-thu"}, 2, "--week"},
    {"LeaveBadHalfDay",
     {"leave", "2025-02-03", "3", "--half-day", "2"},
     2,
     "--half-day: '2' olamaz"},
    {"LeaveWeekendOptionAlone",
     {"leave", "2025-02-03", "3", "--weekend-holidays-free"},
     2,
     "--civil-servant ile"},
    {"LeaveTakesNoHolidays", {"leave", "2025-02-03", "3", "--holidays"}, 2, "--mine"},
    {"LeaveRangeBackwards", {"leave", "--range", "2025-02-10", "2025-02-03"}, 2, "ilk günden önce"},
    {"LeaveRangeMissingLast", {"leave", "--range", "2025-02-10"}, 2, "son gün eksik"},
    {"LeaveBeyondKnownYears", {"leave", "2032-12-27", "10"}, 1, "yalnızca 1936 ile 2032"},
    {"LeaveOptionOnDeadline",
     {"deadline", "2025-02-03", "3", "gün", "--civil-servant"},
     2,
     "--civil-servant yalnızca leave"},
};
INSTANTIATE_TEST_SUITE_P(Rows, LegalBadInput, ::testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LegalBatch, one_line_out_per_line_in_with_bad_lines_named) {
    const std::string input =
        "2025-01-31 1 ay\n"
        "2025-02-30 1 ay\n"
        "2011-01-01 10 gün\n"
        "2026-07-30 2 hafta\n";
    const Outcome o = RunCli({"deadline", "--batch", "--json"}, input);
    EXPECT_EQ(o.status, 2);  // a bad line outranks a refused one
    const std::vector<std::string> out = Lines(o.out);
    ASSERT_EQ(out.size(), 4u) << o.out;
    EXPECT_TRUE(out[0].starts_with("{\"last\":\"2025-02-28\",\"alternative\":null,")) << out[0];
    EXPECT_TRUE(out[1].starts_with("{\"line\":2,\"error\":\"tarih: '2025-02-30'")) << out[1];
    EXPECT_TRUE(out[2].starts_with("{\"line\":3,\"error\":\"Süreler HMK'nın")) << out[2];
    EXPECT_TRUE(out[3].starts_with("{\"last\":\"2026-09-07\",")) << out[3];
    const std::vector<std::string> err = Lines(o.err);
    ASSERT_EQ(err.size(), 2u) << o.err;
    EXPECT_TRUE(err[0].starts_with("dorvanta-cli: satır 2: tarih:")) << err[0];
    EXPECT_TRUE(err[1].starts_with("dorvanta-cli: satır 3: Süreler")) << err[1];

    const Outcome refused = RunCli({"leave", "--batch", "--week", "mon-fri"},
                                   "2025-02-03 14\n2032-12-27 10\n2026-03-16 5\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "2025-02-20\t2025-02-21\t14\n\n2026-03-23\t2026-03-24\t4.5\n");

    const Outcome ranges =
        RunCli({"leave", "--range", "--batch", "--tsv"}, "2025-02-03 2025-02-09\n");
    EXPECT_EQ(ranges.status, 0);
    EXPECT_EQ(ranges.out, "6\n");
}

TEST(LegalUserList, company_days_are_not_charged_and_never_move_a_period) {
    ConfigHome home;
    home.WriteList("2025-02-05 Şirket tatili\n2025-03-17 Köprü\n");
    const Outcome leave =
        RunCliWith(home, {"leave", "2025-02-03", "14", "--week", "mon-fri", "--mine", "--tsv"});
    EXPECT_EQ(leave.out, "2025-02-21\t2025-02-24\t14\n");
    const Outcome without =
        RunCliWith(home, {"leave", "2025-02-03", "14", "--week", "mon-fri", "--tsv"});
    EXPECT_EQ(without.out, "2025-02-20\t2025-02-21\t14\n");

    // 15 March 2025 is a Saturday; the bridge day on Monday does not move it.
    const Outcome period =
        RunCliWith(home, {"deadline", "2025-03-05", "10", "gün", "--mine", "--tsv"});
    EXPECT_EQ(period.status, 0);
    EXPECT_TRUE(period.out.starts_with("2025-03-17\t\t")) << period.out;
    EXPECT_NE(period.out.find("Kendi tatil listeniz yasal süreyi değiştirmez"), std::string::npos);
    EXPECT_NE(period.out.find("(Yargıtay 7. HD 2021/454)"), std::string::npos);
}

TEST(LegalHelp, names_the_new_commands_and_the_note) {
    const Outcome o = RunCli({"--help"});
    for (const char* part :
         {"dorvanta-cli deadline TARİH MİKTAR BİRİM", "--law KANUN", "dorvanta-cli leave TARİH GÜN",
          "--civil-servant", "--range", "hukuki görüş değildir"})
        EXPECT_NE(o.out.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace clitest
