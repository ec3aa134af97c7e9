#include "cli/legal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#include "cli/fields.h"
#include "cli/names.h"
#include "core/legaltext.h"

namespace dorvanta::cli {

namespace {

constexpr std::string_view kDeadlineLabels[] = {"tarih", "miktar", "birim"};
constexpr std::string_view kLeaveLabels[] = {"tarih", "gün"};
constexpr std::string_view kRangeLabels[] = {"ilk gün", "son gün"};

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

enum class HalvesStatus { Ok, NotANumber, BadFraction, TooLarge };

// "14", "13.5" or "13,5" as half units; only a half may follow the point.
HalvesStatus ReadHalves(std::string_view text, long long limit, long long& halves) noexcept {
    // The usual amount, one or two digits, read at once.
    if (!text.empty() && text.size() <= 2 && IsDigit(text[0]) &&
        (text.size() == 1 || IsDigit(text[1]))) {
        const long long value =
            text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
        if (value > limit) return HalvesStatus::TooLarge;
        halves = 2 * value;
        return HalvesStatus::Ok;
    }
    const std::size_t point = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, point);
    if (whole.empty() || whole.size() > 9) {
        if (!whole.empty() && std::all_of(whole.begin(), whole.end(), IsDigit))
            return HalvesStatus::TooLarge;
        return HalvesStatus::NotANumber;
    }
    for (const char c : whole)
        if (!IsDigit(c)) return HalvesStatus::NotANumber;
    long long value = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), value);
    long long half = 0;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        if (fraction.empty()) return HalvesStatus::NotANumber;
        for (const char c : fraction)
            if (!IsDigit(c)) return HalvesStatus::NotANumber;
        if (fraction.find_first_not_of('0', 1) != std::string_view::npos ||
            (fraction[0] != '5' && fraction[0] != '0'))
            return HalvesStatus::BadFraction;
        half = fraction[0] == '5' ? 1 : 0;
    }
    if (value > limit) return HalvesStatus::TooLarge;
    halves = 2 * value + half;
    return HalvesStatus::Ok;
}

// An amount field in half units, or the message that names what is wrong
// with it; `half` names the half the field may hold, `unit` follows the
// limit in the message.
bool ReadHalvesField(std::string_view label, std::string_view field, long long limit,
                     std::string_view half, std::string_view unit, long long& halves,
                     std::string& problem) {
    // Made only for a message: a stream of good lines builds no strings.
    const auto start = [&] { return std::string(label) + ": " + Quoted(field); };
    switch (ReadHalves(field, limit, halves)) {
        case HalvesStatus::Ok:
            return true;
        case HalvesStatus::NotANumber:
            problem = start() + " bir sayı değil";
            break;
        case HalvesStatus::BadFraction:
            problem = start() + ": kesir olarak yalnızca ,5 (" + std::string(half) + ") alınır";
            break;
        case HalvesStatus::TooLarge:
            problem =
                start() + " çok büyük (en çok " + std::to_string(limit) + std::string(unit) + ")";
            break;
    }
    return false;
}

// The unit words as a stream most often spells them, matched byte for byte
// before the general reader folds case and letters.
bool QuickUnit(std::string_view text, StepUnit& unit) noexcept {
    struct Word {
        std::string_view text;
        StepUnit unit;
    };
    static constexpr Word kWords[] = {{"gün", StepUnit::Day},     {"hafta", StepUnit::Week},
                                      {"ay", StepUnit::Month},    {"yıl", StepUnit::Year},
                                      {"day", StepUnit::Day},     {"week", StepUnit::Week},
                                      {"month", StepUnit::Month}, {"year", StepUnit::Year}};
    for (const Word& w : kWords) {
        if (w.text == text) {
            unit = w.unit;
            return true;
        }
    }
    return false;
}

bool ReadDateField(std::string_view label, std::string_view text, Date& date,
                   std::string& problem) {
    const DateStatus status = ReadDate(text, date);
    if (status == DateStatus::Ok) return true;
    problem = std::string(label) + ": " + DescribeDate(status, text);
    return false;
}

PeriodUnit PeriodUnitOf(StepUnit unit) noexcept {
    switch (unit) {
        case StepUnit::Day:
            return PeriodUnit::Day;
        case StepUnit::Week:
            return PeriodUnit::Week;
        case StepUnit::Month:
            return PeriodUnit::Month;
        case StepUnit::Year:
            break;
    }
    return PeriodUnit::Year;
}

std::string_view LawWord(Law law) noexcept {
    constexpr std::string_view kWords[] = {"hmk", "cmk", "iyuk", "tbk"};
    return kWords[static_cast<int>(law)];
}

// yyyy-mm-dd of a day, straight into the buffer.
char* ConvertIso(char* p, std::chrono::sys_days day) noexcept {
    const std::chrono::year_month_day ymd{day};
    const auto y = static_cast<unsigned>(static_cast<int>(ymd.year())) % 10000;
    const auto m = static_cast<unsigned>(ymd.month());
    const auto d = static_cast<unsigned>(ymd.day());
    std::memcpy(p, &kDigitPairs[2 * (y / 100)], 2);
    std::memcpy(p + 2, &kDigitPairs[2 * (y % 100)], 2);
    p[4] = '-';
    std::memcpy(p + 5, &kDigitPairs[2 * m], 2);
    p[7] = '-';
    std::memcpy(p + 8, &kDigitPairs[2 * d], 2);
    return p + 10;
}

// The dates of the known years, made once for a stream, where each line
// writes four or five of them: a copy instead of a conversion each.
class IsoDates {
   public:
    void Make() {
        if (!m_text.empty()) return;
        m_text.resize(static_cast<std::size_t>(kDays) * 10);
        for (long long i = 0; i < kDays; ++i)
            ConvertIso(&m_text[static_cast<std::size_t>(i) * 10], kFirst + std::chrono::days{i});
    }
    char* Write(char* p, std::chrono::sys_days day) const noexcept {
        const long long i = (day - kFirst).count();
        if (m_text.empty() || i < 0 || i >= kDays) return ConvertIso(p, day);
        std::memcpy(p, &m_text[static_cast<std::size_t>(i) * 10], 10);
        return p + 10;
    }

   private:
    static constexpr std::chrono::sys_days kFirst = JanFirst(kFirstHolidayYear);
    static constexpr long long kDays = (JanFirst(kLastHolidayYear + 1) - kFirst).count();
    std::vector<char> m_text;
};
IsoDates gIsoDates;

char* WriteIso(char* p, std::chrono::sys_days day) noexcept { return gIsoDates.Write(p, day); }

void PutIso(Output& out, std::chrono::sys_days day) { out.Commit(WriteIso(out.Reserve(10), day)); }

void PutLongDate(Output& out, std::chrono::sys_days day) {
    const std::chrono::year_month_day ymd{day};
    out.PutInt(static_cast<unsigned>(ymd.day()));
    out.Put(' ');
    out.Put(MonthName(ymd.month()));
    out.Put(' ');
    out.PutInt(static_cast<int>(ymd.year()));
    out.Put(' ');
    out.Put(WeekdayName(WeekdayOf(day)));
}

// "Son gün:" and the blanks that line the values up.
void PutLabel(Output& out, std::string_view label) {
    out.Put(label);
    out.Put(':');
    // The labels' widths in letters, not bytes: the Turkish letters take two.
    std::size_t letters = 0;
    for (const char c : label)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++letters;
    for (std::size_t i = letters + 1; i < 20; ++i) out.Put(' ');
}

void PutHalves(Output& out, long long halves, bool point) { out.Put(HalvesText(halves, point)); }

}  // namespace

constexpr std::size_t kArticleCount = static_cast<std::size_t>(Article::AdministrativeLeave) + 1;

LegalRunner::LegalRunner(const Settings& settings, Output& out, Form form,
                         const UserHolidays* userList)
    : m_settings(settings), m_out(out), m_form(form) {
    // A single call would spend more on the table than it saves.
    if (settings.batch) gIsoDates.Make();
    m_parts.resize(kStepKinds * kArticleCount);
    for (std::size_t k = 0; k < kStepKinds; ++k) {
        const std::string_view text = StepTemplate(static_cast<StepKind>(k));
        const std::size_t open = text.find('{');
        const std::size_t second = open == std::string_view::npos ? open : text.find('{', open + 1);
        for (std::size_t a = 0; a < kArticleCount; ++a) {
            StepParts& parts = m_parts[k * kArticleCount + a];
            const std::string article =
                " (" + std::string(ArticleText(static_cast<Article>(a))) + ")";
            if (open == std::string_view::npos) {
                parts.head = std::string(text) + article;
            } else if (second != std::string_view::npos) {
                parts.slot = 'r';  // two blanks: written the general way
            } else {
                parts.head = std::string(text.substr(0, open));
                parts.slot = text[open + 1];
                parts.tail = std::string(text.substr(open + 3)) + article;
            }
        }
    }
    if (userList != nullptr) {
        m_listInUse = !userList->added.empty() || !userList->removed.empty();
        // Only the days the list adds are days off; an official day the
        // user works on is still not charged to a leave.
        UserHolidays added;
        added.added = userList->added;
        m_companyDays = HolidaySet(added, false);
    }
    // A worker's week is Monday to Saturday unless said otherwise; a civil
    // servant's is Monday to Friday (Devlet Memurları Kanunu md. 99).
    m_rules.restDays =
        settings.civilServant && !settings.weekGiven ? kWorkdaysOnly : settings.restDays;
    m_rules.halfDay = settings.halfDay;
    m_rules.civilServant = settings.civilServant;
    m_rules.weekendHolidaysFree = settings.weekendHolidaysFree;
    m_rules.companyDays = userList != nullptr ? &m_companyDays : nullptr;
}

LegalVerdict LegalRunner::Run(std::span<const std::string_view> fields, std::size_t count,
                              std::string_view extraWord, std::string& problem) {
    const bool deadline = m_settings.command == Command::Deadline;
    const std::span<const std::string_view> labels =
        deadline           ? std::span<const std::string_view>(kDeadlineLabels)
        : m_settings.range ? std::span<const std::string_view>(kRangeLabels)
                           : std::span<const std::string_view>(kLeaveLabels);
    if (count < labels.size()) {
        // A lone word that is no date is named as such, not as a case
        // missing its other fields.
        Date first;
        if (count > 0 && !ReadDateField(labels[0], fields[0], first, problem))
            return LegalVerdict::Bad;
        problem = std::string(labels[count]) + " eksik";
        return LegalVerdict::Bad;
    }
    if (count > labels.size()) {
        problem = std::string(extraWord) + Quoted(fields[labels.size()]);
        return LegalVerdict::Bad;
    }
    if (deadline) return RunDeadline(fields, problem);
    return m_settings.range ? RunRange(fields, problem) : RunLeave(fields, problem);
}

void LegalRunner::PutTsvStep(const PeriodStep& step, bool first) {
    const StepParts& parts = m_parts[static_cast<std::size_t>(step.kind) * kArticleCount +
                                     static_cast<std::size_t>(step.article)];
    Output& out = m_out;
    if (parts.slot == 'r') {
        if (!first) out.Put("; ");
        PutIso(out, step.day);
        out.Put(' ');
        WriteStepText(step, out);
        out.Put(" (");
        out.Put(ArticleText(step.article));
        out.Put(')');
        return;
    }
    const std::string_view name =
        parts.slot == 'h' ? LegalCalendar::Official().HolidayName(step.day) : std::string_view{};
    char* p = out.Reserve(13 + parts.head.size() + 24 + name.size() + parts.tail.size());
    if (!first) {
        *p++ = ';';
        *p++ = ' ';
    }
    p = WriteIso(p, step.day);
    *p++ = ' ';
    p = std::copy(parts.head.begin(), parts.head.end(), p);
    switch (parts.slot) {
        case 'n':
            p = std::to_chars(p, p + 24, step.number).ptr;
            break;
        case 'd': {
            char date[10];
            FormatDotDate(step.other, date);
            p = std::copy(std::begin(date), std::end(date), p);
            break;
        }
        case 'h':
            p = std::copy(name.begin(), name.end(), p);
            break;
    }
    p = std::copy(parts.tail.begin(), parts.tail.end(), p);
    out.Commit(p);
}

void LegalRunner::PutStep(const PeriodStep& step) {
    struct Sink {
        std::string& s;
        void Put(std::string_view t) { s.append(t); }
    };
    m_text.clear();
    Sink sink{m_text};
    WriteStepText(step, sink);
}

LegalVerdict LegalRunner::RunDeadline(std::span<const std::string_view> fields,
                                      std::string& problem) {
    Date served;
    if (!ReadDateField(kDeadlineLabels[0], fields[0], served, problem)) return LegalVerdict::Bad;
    StepUnit unit = StepUnit::Day;
    if (!QuickUnit(fields[2], unit) && !ReadUnit(fields[2], unit)) {
        problem = std::string(kDeadlineLabels[2]) + ": " + Quoted(fields[2]) +
                  " bir birim değil; gün, hafta, ay ya da yıl (day, week, month, year) yazın";
        return LegalVerdict::Bad;
    }
    long long halves = 0;
    if (!ReadHalvesField(kDeadlineLabels[1], fields[1], kMaxPeriodAmount, "yarım ay", "", halves,
                         problem))
        return LegalVerdict::Bad;
    const auto label = [] { return std::string(kDeadlineLabels[1]) + ": "; };
    const bool half = halves % 2 != 0;
    // TBK md. 92/4 knows the half month; no procedural law has half units.
    if (half && (m_settings.law != Law::Tbk || unit != StepUnit::Month)) {
        problem = label() + Quoted(fields[1]) +
                  ": kesirli süre yalnızca --law tbk ile ay biriminde olur (yarım ay)";
        return LegalVerdict::Bad;
    }
    if (halves == 0) {
        problem = label() + "süre en az 1 olmalı";
        return LegalVerdict::Bad;
    }

    PeriodRequest request;
    request.served = served.day;
    request.amount = static_cast<int>(halves / 2);
    request.halfMonth = half;
    request.unit = PeriodUnitOf(unit);
    request.law = m_settings.law;
    request.electronic = m_settings.electronic;
    request.recessExempt = m_settings.noRecess;
    request.saturday = m_settings.saturday;
    request.userListInUse = m_listInUse;
    const PeriodResult r = LegalPeriodEnd(request);
    if (r.status != PeriodStatus::Ok) {
        problem = PeriodRefusal(r.status, request.law);
        return LegalVerdict::Refused;
    }

    Output& out = m_out;
    switch (m_form) {
        case Form::Tsv: {
            char* p = out.Reserve(22);
            p = WriteIso(p, r.last);
            *p++ = '\t';
            if (r.alternative) p = WriteIso(p, *r.alternative);
            *p++ = '\t';
            out.Commit(p);
            bool first = true;
            for (const PeriodStep& step : r) {
                PutTsvStep(step, first);
                first = false;
            }
            out.Put('\n');
            break;
        }
        case Form::Json: {
            out.Put("{\"last\":\"");
            PutIso(out, r.last);
            out.Put("\",\"alternative\":");
            if (r.alternative) {
                out.Put('"');
                PutIso(out, *r.alternative);
                out.Put('"');
            } else {
                out.Put("null");
            }
            out.Put(",\"steps\":[");
            bool first = true;
            for (const PeriodStep& step : r) {
                if (!first) out.Put(',');
                first = false;
                out.Put("{\"date\":\"");
                PutIso(out, step.day);
                out.Put("\",\"rule\":");
                PutStep(step);
                PutJsonString(out, m_text);
                out.Put(",\"article\":");
                PutJsonString(out, ArticleText(step.article));
                out.Put('}');
            }
            out.Put("],\"ends\":");
            PutJsonString(out, PeriodEndsText(request.law));
            out.Put(",\"law\":\"");
            out.Put(LawWord(request.law));
            out.Put("\"}\n");
            break;
        }
        case Form::Text: {
            PutLabel(out, kLastDayLabel);
            PutLongDate(out, r.last);
            out.Put('\n');
            if (r.alternative) {
                PutLabel(out, kAlternativeLabel);
                PutLongDate(out, *r.alternative);
                out.Put(" (yarım günü tatil sayan görüş)\n");
            }
            PutLabel(out, kEndsLabel);
            out.Put(PeriodEndsText(request.law));
            out.Put('\n');
            out.Put("Adımlar (");
            out.Put(LawName(request.law));
            out.Put("):\n");
            for (const PeriodStep& step : r) {
                char date[10];
                FormatDotDate(step.day, date);
                out.Put("  ");
                out.Put(std::string_view(date, sizeof date));
                out.Put("  ");
                WriteStepText(step, out);
                out.Put(" [");
                out.Put(ArticleText(step.article));
                out.Put("]\n");
            }
            break;
        }
    }
    return LegalVerdict::Done;
}

LegalVerdict LegalRunner::RunLeave(std::span<const std::string_view> fields, std::string& problem) {
    Date first;
    if (!ReadDateField(kLeaveLabels[0], fields[0], first, problem)) return LegalVerdict::Bad;
    // Far more than any leave a year gives, and well inside the known years.
    constexpr long long kMaxLeaveDays = 1000;
    long long halves = 0;
    if (!ReadHalvesField(kLeaveLabels[1], fields[1], kMaxLeaveDays, "yarım gün", " gün", halves,
                         problem))
        return LegalVerdict::Bad;
    const auto label = [] { return std::string(kLeaveLabels[1]) + ": "; };
    if (halves < 2) {
        problem = label() + "izin en az 1 gün olmalı";
        return LegalVerdict::Bad;
    }
    if (m_rules.restDays.SkipsAll()) {
        problem = "--week: haftada en az bir iş günü olmalı";
        return LegalVerdict::Bad;
    }
    const LeaveResult r = LeaveEnd(first.day, halves, m_rules);
    if (r.status != LeaveStatus::Ok) {
        problem = LeaveRefusal();
        return LegalVerdict::Refused;
    }

    Output& out = m_out;
    switch (m_form) {
        case Form::Tsv:
            PutIso(out, r.last);
            out.Put('\t');
            PutIso(out, r.returnDay);
            out.Put('\t');
            PutHalves(out, r.chargedHalves, true);
            out.Put('\n');
            break;
        case Form::Json:
            out.Put("{\"first\":\"");
            PutIso(out, first.day);
            out.Put("\",\"days\":");
            PutHalves(out, halves, true);
            out.Put(",\"last\":\"");
            PutIso(out, r.last);
            out.Put("\",\"return\":\"");
            PutIso(out, r.returnDay);
            out.Put("\",\"charged\":");
            PutHalves(out, r.chargedHalves, true);
            out.Put(",\"left_over\":");
            PutHalves(out, r.leftOverHalves, true);
            out.Put("}\n");
            break;
        case Form::Text:
            PutLabel(out, kLastLeaveDayLabel);
            PutLongDate(out, r.last);
            out.Put('\n');
            PutLabel(out, kReturnLabel);
            PutLongDate(out, r.returnDay);
            out.Put('\n');
            PutLabel(out, kChargedLabel);
            PutHalves(out, r.chargedHalves, false);
            out.Put(" gün\n");
            if (r.leftOverHalves > 0) {
                PutLabel(out, kLeftOverLabel);
                PutHalves(out, r.leftOverHalves, false);
                out.Put(" gün (bir tam gün bu kadarla karşılanamıyor)\n");
            }
            break;
    }
    return LegalVerdict::Done;
}

LegalVerdict LegalRunner::RunRange(std::span<const std::string_view> fields, std::string& problem) {
    Date first, last;
    if (!ReadDateField(kRangeLabels[0], fields[0], first, problem) ||
        !ReadDateField(kRangeLabels[1], fields[1], last, problem))
        return LegalVerdict::Bad;
    if (last.day < first.day) {
        problem = std::string(kRangeLabels[1]) + ": " + Quoted(fields[1]) + " ilk günden önce";
        return LegalVerdict::Bad;
    }
    const LeaveCharge c = LeaveRangeCharge(first.day, last.day, m_rules);
    if (c.status != LeaveStatus::Ok) {
        problem = LeaveRefusal();
        return LegalVerdict::Refused;
    }
    Output& out = m_out;
    switch (m_form) {
        case Form::Tsv:
            PutHalves(out, c.chargedHalves, true);
            out.Put('\n');
            break;
        case Form::Json:
            out.Put("{\"first\":\"");
            PutIso(out, first.day);
            out.Put("\",\"last\":\"");
            PutIso(out, last.day);
            out.Put("\",\"charged\":");
            PutHalves(out, c.chargedHalves, true);
            out.Put("}\n");
            break;
        case Form::Text:
            PutLabel(out, kChargedLabel);
            PutHalves(out, c.chargedHalves, false);
            out.Put(" gün\n");
            break;
    }
    return LegalVerdict::Done;
}

}  // namespace dorvanta::cli
