#include "core/legaltext.h"

#include <array>
#include <chrono>

namespace dorvanta {

namespace {

constexpr std::string_view kArticles[] = {
    "HMK md. 92/1",
    "HMK md. 92/2",
    "HMK md. 93",
    "HMK md. 102, 104; Yargıtay 15. HD 2018/2122",
    "HMK md. 103",
    "CMK md. 39/1",
    "CMK md. 39/2",
    "CMK md. 39/3",
    "CMK md. 39/4",
    "CMK md. 331/1, 331/4",
    "CMK md. 331/4; Yargıtay CGK 2007/8-78 E., 2007/85 K.",
    "CMK md. 331/2, 331/3",
    "İYUK md. 8/1",
    "İYUK md. 31; HMK md. 92/2",
    "İYUK md. 8/2",
    "İYUK md. 8/3, 61",
    "İYUK md. 61",
    "TBK md. 92/1",
    "TBK md. 92/2",
    "TBK md. 92/3",
    "TBK md. 92/4",
    "TBK md. 93",
    "Tebligat Kanunu md. 7/a",
    "2429 sayılı Kanun md. 1, 2",
    "Yargıtay 7. HD 2021/454",
};
static_assert(std::size(kArticles) == static_cast<std::size_t>(Article::AdministrativeLeave) + 1);

// No text holds a semicolon or a tab: the command line joins steps with
// "; " in tab-separated lines.
constexpr std::string_view kSteps[] = {
    "E-tebligat {d} günü elektronik adrese ulaştı, izleyen beşinci günün sonunda tebliğ "
    "edilmiş sayılır (bu tarih tatille kaymaz)",
    "Başlangıç günü (tebliğ, tefhim ya da sözleşme günü) süreye sayılmaz",
    "Tebliğ ({d}) adli tatil içinde: süre tatilin bittiği 31 Ağustos'tan sonra işlemeye başlar",
    "{n} gün sayıldı (aradaki tatil günleri süreye dahildir)",
    "{n} hafta: son haftada başlangıç gününe adıyla karşılık gelen gün",
    "{n} ay: son ayda başlangıç gününe sayıyla karşılık gelen gün",
    "{n} yıl: son yılda başlangıç gününe karşılık gelen gün",
    "Son ayda karşılık gelen gün yok: süre ayın son günü biter",
    "Yarım ay: son aya 15 gün eklenir",
    "Son gün ({d}) {r}: süre izleyen ilk iş günü biter",
    "Son gün ({d}) adli tatilde (20 Temmuz - 31 Ağustos): süre tatilin bittiği 31 Ağustos'tan "
    "itibaren bir hafta uzar",
    "Son gün ({d}) adli tatilde (20 Temmuz - 31 Ağustos): süre tatilin bittiği 31 Ağustos'tan "
    "itibaren üç gün uzar",
    "Son gün adli tatilde, ama iş adli tatilde de görülür: süre uzamaz",
    "Son gün yarım gün ({h}, 13.00'ten sonra tatil): sabahı iş günü olduğundan süre bu gün "
    "biter",
    "Yarım günü tatil sayan görüşe göre süre bu gün biter (içtihat yerleşik değil)",
    "Kendi tatil listeniz yasal süreyi değiştirmez: idari izin ve şirket tatilleri süreler "
    "bakımından iş günüdür",
};
static_assert(std::size(kSteps) == kStepKinds);

constexpr std::string_view kEnds[] = {
    "elektronik ortamda (UYAP) son günün 23.59'una kadar (HMK md. 445/4), kalemde mesai saati "
    "bitimine kadar (HMK md. 92/1)",
    "elektronik ortamda (UYAP) son günün 23.59'una kadar, kalemde mesai saati bitimine kadar "
    "(CMK md. 39/2, 39/3)",
    "elektronik ortamda (UYAP) son günün 23.59'una kadar, kalemde çalışma saati bitimine kadar "
    "(İYUK md. 8/2)",
    "son gün içinde (TBK md. 92)",
};

constexpr std::string_view kLawNames[] = {"HMK", "CMK", "İYUK", "TBK"};

}  // namespace

std::string_view ArticleText(Article article) noexcept {
    return kArticles[static_cast<std::size_t>(article)];
}

std::string_view StepTemplate(StepKind kind) noexcept {
    return kSteps[static_cast<std::size_t>(kind)];
}

std::string_view PeriodEndsText(Law law) noexcept { return kEnds[static_cast<std::size_t>(law)]; }

std::string_view LawName(Law law) noexcept { return kLawNames[static_cast<std::size_t>(law)]; }

std::string PeriodRefusal(PeriodStatus status, Law law) {
    switch (status) {
        case PeriodStatus::Ok:
            return {};
        case PeriodStatus::BeforeRules:
            return law == Law::Tbk
                       ? "Süreler TBK'nın yürürlüğe girdiği 1 Temmuz 2012'den önceki başlangıçlar "
                         "için hesaplanmıyor."
                       : "Süreler HMK'nın yürürlüğe girdiği 1 Ekim 2011'den önceki tebliğler için "
                         "hesaplanmıyor.";
        case PeriodStatus::UnknownYears:
            break;
    }
    return KnownHolidayYearsNote();
}

std::string LeaveRefusal() { return KnownHolidayYearsNote(); }

void FormatDotDate(std::chrono::sys_days day, char (&out)[10]) noexcept {
    const std::chrono::year_month_day ymd{day};
    const auto d = static_cast<unsigned>(ymd.day());
    const auto m = static_cast<unsigned>(ymd.month());
    const auto y = static_cast<unsigned>(static_cast<int>(ymd.year()));
    out[0] = static_cast<char>('0' + d / 10);
    out[1] = static_cast<char>('0' + d % 10);
    out[2] = '.';
    out[3] = static_cast<char>('0' + m / 10);
    out[4] = static_cast<char>('0' + m % 10);
    out[5] = '.';
    out[6] = static_cast<char>('0' + y / 1000 % 10);
    out[7] = static_cast<char>('0' + y / 100 % 10);
    out[8] = static_cast<char>('0' + y / 10 % 10);
    out[9] = static_cast<char>('0' + y % 10);
}

std::string HalvesText(long long halves, bool point) {
    std::string s = std::to_string(halves / 2);
    if (halves % 2 != 0) s += point ? ".5" : ",5";
    return s;
}

std::string StepText(const PeriodStep& step, const LegalCalendar& calendar) {
    struct StringSink {
        std::string& s;
        void Put(std::string_view t) { s.append(t); }
    };
    std::string text;
    StringSink sink{text};
    WriteStepText(step, sink, calendar);
    return text;
}

}  // namespace dorvanta
