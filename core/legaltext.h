#pragma once

// The Turkish words of legal periods and leave: one table for the steps,
// the articles and the labels, so that the window and the command line say
// the same thing. A step's text is written into any sink with
// Put(std::string_view), without building strings on the way.

#include <charconv>
#include <chrono>
#include <string>
#include <string_view>

#include "core/deadline.h"
#include "core/leave.h"

namespace dorvanta {

// "HMK md. 92/1".
std::string_view ArticleText(Article article) noexcept;

// The text of a kind of step, with its placeholders: {n} the step's number,
// {d} the other day it names (dd.mm.yyyy), {r} why that day is not a
// working day ("pazar", "resmî tatil (Zafer Bayramı)"), {h} the name of the
// step's own day.
std::string_view StepTemplate(StepKind kind) noexcept;

// Until when the last day runs: electronic filing to its end, filing at the
// registry to the end of office hours.
std::string_view PeriodEndsText(Law law) noexcept;

// Why a period or a leave was not computed.
std::string PeriodRefusal(PeriodStatus status, Law law);
std::string LeaveRefusal();

// The law's short name: "HMK", "CMK", "İYUK", "TBK".
std::string_view LawName(Law law) noexcept;

// The labels of a result, shared by the window and the command line.
inline constexpr std::string_view kLastDayLabel = "Son gün";
inline constexpr std::string_view kAlternativeLabel = "Diğer görüşe göre";
inline constexpr std::string_view kEndsLabel = "Süre biter";
inline constexpr std::string_view kLastLeaveDayLabel = "Son izin günü";
inline constexpr std::string_view kReturnLabel = "İşe dönüş";
inline constexpr std::string_view kChargedLabel = "Kullanılan izin";
inline constexpr std::string_view kLeftOverLabel = "Artan";
inline constexpr std::string_view kNotAdviceNote =
    "Bu bir hesaplamadır, hukuki görüş değildir: sonucu gösterilen adımlar ve maddelerle "
    "karşılaştırın.";

// dd.mm.yyyy, ten characters.
void FormatDotDate(std::chrono::sys_days day, char (&out)[10]) noexcept;

// Half days as the user reads them: 27 is "13,5", 28 is "14"; with
// `point`, "13.5" for machines.
std::string HalvesText(long long halves, bool point = false);

template <class Sink>
void WriteStepText(const PeriodStep& step, Sink& sink,
                   const LegalCalendar& calendar = LegalCalendar::Official()) {
    std::string_view t = StepTemplate(step.kind);
    while (!t.empty()) {
        const std::size_t open = t.find('{');
        if (open == std::string_view::npos || open + 2 >= t.size()) {
            sink.Put(t);
            return;
        }
        sink.Put(t.substr(0, open));
        switch (t[open + 1]) {
            case 'n': {
                char number[24];
                const auto end = std::to_chars(number, number + sizeof number, step.number).ptr;
                sink.Put(std::string_view(number, static_cast<std::size_t>(end - number)));
                break;
            }
            case 'd': {
                char date[10];
                FormatDotDate(step.other, date);
                sink.Put(std::string_view(date, sizeof date));
                break;
            }
            case 'r': {
                const std::chrono::weekday wd = WeekdayOf(step.other);
                const bool weekend = wd == std::chrono::Saturday || wd == std::chrono::Sunday;
                if (weekend) sink.Put(wd == std::chrono::Saturday ? "cumartesi" : "pazar");
                if (calendar.IsWholeHoliday(step.other) || calendar.IsHalfDay(step.other)) {
                    sink.Put(weekend ? ", resmî tatil (" : "resmî tatil (");
                    sink.Put(calendar.HolidayName(step.other));
                    sink.Put(")");
                }
                break;
            }
            case 'h':
                sink.Put(calendar.HolidayName(step.day));
                break;
        }
        t.remove_prefix(open + 3);
    }
}

// The same into a string.
std::string StepText(const PeriodStep& step,
                     const LegalCalendar& calendar = LegalCalendar::Official());

}  // namespace dorvanta
