#include "cli/run.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "cli/fields.h"
#include "cli/holidaylist.h"
#include "cli/legal.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/yearholidays.h"
#include "core/daycount.h"
#include "core/stepping.h"
#include "files/fault.h"

namespace dorvanta::cli {

namespace {

constexpr std::string_view kProgram = "dorvanta-cli: ";

// The most fields a case has; one more is kept to name it in the message.
constexpr std::size_t kMaxFields = 3;
using Fields = std::array<std::string_view, kMaxFields + 1>;

enum class Verdict { Done, Bad, Refused };

constexpr std::string_view kDiffLabels[] = {"1. tarih", "2. tarih"};
constexpr std::string_view kMoveLabels[] = {"tarih", "miktar", "birim"};

class CaseRunner {
   public:
    // `extraWord` names a surplus operand: an argument on the command line,
    // a field in a line of input. `holidays` is null without --holidays and
    // must outlive the runner.
    CaseRunner(const Settings& settings, const HolidaySet* holidays, Output& out, Form form,
               std::string_view extraWord, LegalRunner* legal = nullptr)
        : m_legal(legal),
          m_settings(settings),
          m_holidays(holidays),
          m_filter(settings.skip, holidays),
          m_out(out),
          m_form(form),
          m_extraWord(extraWord) {}

    // `count` may exceed the fields kept; on Bad, `problem` says why.
    Verdict Run(const Fields& fields, std::size_t count, std::string& problem) {
        if (m_legal != nullptr) {
            switch (m_legal->Run(fields, count, m_extraWord, problem)) {
                case LegalVerdict::Done:
                    return Verdict::Done;
                case LegalVerdict::Bad:
                    return Verdict::Bad;
                case LegalVerdict::Refused:
                    return Verdict::Refused;
            }
        }
        return m_settings.command == Command::Diff ? RunDiff(fields, count, problem)
                                                   : RunMove(fields, count, problem);
    }

    // The usual diff line, two dates of ten characters and one space,
    // answered without splitting; false when the line is anything else, which
    // then takes the general way and gets its exact message there.
    bool RunPlainDiffLine(std::string_view line) {
        if (m_settings.command != Command::Diff || line.size() != 21 || line[10] != ' ')
            return false;
        Date first, second;
        if (ReadDate(line.substr(0, 10), first) != DateStatus::Ok ||
            ReadDate(line.substr(11), second) != DateStatus::Ok)
            return false;
        WriteDifference(m_out, m_form, first.ymd, second.ymd,
                        Diff(first.day, first.ymd, second.day, second.ymd, m_filter),
                        HolidaysLeftOut(first.day, second.day));
        return true;
    }

   private:
    // What the window's status line counts; the TSV line has no column for it.
    std::optional<long long> HolidaysLeftOut(std::chrono::sys_days a,
                                             std::chrono::sys_days b) const noexcept {
        if (m_holidays == nullptr || m_form == Form::Tsv) return std::nullopt;
        return m_holidays->CountIn(std::min(a, b), std::max(a, b), m_settings.skip);
    }

    bool CheckCount(const Fields& fields, std::size_t count, std::size_t least,
                    std::span<const std::string_view> labels, std::string& problem) const {
        if (count < least) {
            // A lone word that is no date is not a case missing its second
            // field: two dates joined by a byte that does not separate them
            // are one such word.
            Date first;
            if (count > 0 && !ReadDateField(labels[0], fields[0], first, problem)) return false;
            problem = std::string(labels[count]) + " eksik";
            return false;
        }
        if (count > labels.size()) {
            problem = std::string(m_extraWord) + Quoted(fields[labels.size()]);
            return false;
        }
        return true;
    }

    static bool ReadDateField(std::string_view label, std::string_view text, Date& date,
                              std::string& problem) {
        const DateStatus status = ReadDate(text, date);
        if (status == DateStatus::Ok) return true;
        problem = std::string(label) + ": " + DescribeDate(status, text);
        return false;
    }

    Verdict RunDiff(const Fields& fields, std::size_t count, std::string& problem) {
        Date first, second;
        if (!CheckCount(fields, count, 2, kDiffLabels, problem) ||
            !ReadDateField(kDiffLabels[0], fields[0], first, problem) ||
            !ReadDateField(kDiffLabels[1], fields[1], second, problem))
            return Verdict::Bad;
        WriteDifference(m_out, m_form, first.ymd, second.ymd,
                        Diff(first.day, first.ymd, second.day, second.ymd, m_filter),
                        HolidaysLeftOut(first.day, second.day));
        return Verdict::Done;
    }

    Verdict RunMove(const Fields& fields, std::size_t count, std::string& problem) {
        Move move;
        move.forward = m_settings.command == Command::Next;
        Date from;
        if (!CheckCount(fields, count, 2, kMoveLabels, problem) ||
            !ReadDateField(kMoveLabels[0], fields[0], from, problem))
            return Verdict::Bad;
        if (const AmountStatus s = ReadAmount(fields[1], move.amount); s != AmountStatus::Ok) {
            problem = std::string(kMoveLabels[1]) + ": " + DescribeAmount(s, fields[1]);
            return Verdict::Bad;
        }
        if (count > 2 && !ReadUnit(fields[2], move.unit)) {
            problem = std::string(kMoveLabels[2]) + ": " + DescribeUnit(fields[2]);
            return Verdict::Bad;
        }
        // The window's step field takes a signed amount, but on the command
        // line the command names the direction: a negative amount would go
        // the other way by days and not at all by months.
        if (move.amount < 0) {
            problem = std::string(kMoveLabels[1]) + ": " + Quoted(fields[1]) + " eksi olamaz; " +
                      (move.forward ? "geri gitmek için next yerine prev kullanın"
                                    : "ileri gitmek için prev yerine next kullanın");
            return Verdict::Bad;
        }
        if (move.unit == StepUnit::Day && m_settings.skip.SkipsAll()) {
            problem = "hiçbir gün sayılmıyor; gün adımı için en az bir gün atlanmamalı";
            return Verdict::Bad;
        }
        move.from = from.ymd;

        // The window's command with one date at midnight: the range check
        // from that date, then the step.
        const StepDirection direction = move.forward ? StepDirection::Forward : StepDirection::Back;
        if (!StepFitsRange(from.day, move.amount, direction, m_settings.skip))
            return Verdict::Refused;
        const std::optional<std::chrono::sys_days> reached =
            Step(from.day, move.amount, move.unit, direction, m_filter);
        if (!reached) return Verdict::Refused;
        WriteMoved(m_out, m_form, move, *reached);
        return Verdict::Done;
    }

    LegalRunner* m_legal;  // deadline and leave; null for the other commands
    const Settings& m_settings;
    const HolidaySet* m_holidays;
    DayFilter m_filter;
    Output& m_out;
    Form m_form;
    std::string_view m_extraWord;
};

void Say(int fd, std::string_view a, std::string_view b = {}, std::string_view c = {}) {
    std::string line;
    line.reserve(kProgram.size() + a.size() + b.size() + c.size() + 1);
    line.append(kProgram).append(a).append(b).append(c).push_back('\n');
    WriteAll(fd, line);
}

int ReportWriteFailure(const Output& out, int errFd) {
    Say(errFd, "standart çıktıya yazılamadı: ", files::SystemErrorText(out.Error()));
    return kExitOutput;
}

// Lines longer than this are bad whatever they hold: no case needs them, and
// the bound keeps memory constant however long a line is.
constexpr std::size_t kLongestLine = 4096;
constexpr std::size_t kReadBlock = std::size_t{1} << 20;

constexpr bool IsBlank(char c) noexcept { return c == ' ' || c == '\t'; }

// The blank-separated words of a line; returns how many there are, of which
// the first fields.size() are kept.
std::size_t Split(std::string_view line, Fields& fields) noexcept {
    std::size_t count = 0;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (count < fields.size()) fields[count] = line.substr(start, i - start);
        ++count;
    }
    return count;
}

class Batch {
   public:
    Batch(CaseRunner& runner, Output& out, Form form, int errFd)
        : m_runner(runner), m_out(out), m_form(form), m_errFd(errFd) {}

    // Returns the exit status.
    int Run(int inFd) {
        std::unique_ptr<char[]> buffer(new char[kReadBlock]);
        char* const base = buffer.get();
        std::size_t kept = 0;           // a partial line carried to the next block
        bool skippingLongLine = false;  // inside a line longer than kLongestLine
        while (true) {
            const ssize_t n = ::read(inFd, base + kept, kReadBlock - kept);
            if (n < 0) {
                if (errno == EINTR) continue;
                Say(m_errFd, "standart girdi okunamadı: ", files::SystemErrorText(errno));
                m_out.Flush();
                return kExitBadInput;
            }
            if (n == 0) break;
            const char* p = base;
            const char* const end = base + kept + static_cast<std::size_t>(n);
            while (const char* nl = static_cast<const char*>(std::memchr(p, '\n', end - p))) {
                if (skippingLongLine) {
                    LongLine();
                    skippingLongLine = false;
                } else {
                    Line(std::string_view(p, static_cast<std::size_t>(nl - p)));
                }
                p = nl + 1;
            }
            kept = static_cast<std::size_t>(end - p);
            if (skippingLongLine || kept > kLongestLine) {
                skippingLongLine = true;
                kept = 0;
            } else {
                std::memmove(base, p, kept);
            }
            // What has been read is answered before waiting for more input,
            // so a program feeding lines one by one gets its answers.
            if (!m_out.Flush()) return ReportWriteFailure(m_out, m_errFd);
        }
        if (skippingLongLine)
            LongLine();
        else if (kept > 0)
            Line(std::string_view(base, kept));
        if (!m_out.Flush()) return ReportWriteFailure(m_out, m_errFd);
        return m_anyBad ? kExitBadInput : m_anyRefused ? kExitRefused : kExitOk;
    }

   private:
    void Line(std::string_view line) {
        // The same bound whether or not the line happened to fit one block.
        if (line.size() > kLongestLine) return LongLine();
        ++m_lineNumber;
        // Editors on Windows start a UTF-8 file with a byte-order mark.
        if (m_lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (m_runner.RunPlainDiffLine(line)) return;
        Fields fields;
        const std::size_t count = Split(line, fields);
        m_problem.clear();
        switch (m_runner.Run(fields, count, m_problem)) {
            case Verdict::Done:
                return;
            case Verdict::Bad:
                m_anyBad = true;
                Complain(m_problem);
                return;
            case Verdict::Refused:
                m_anyRefused = true;
                Complain(m_problem.empty() ? RangeWarning() : m_problem);
                return;
        }
    }

    void LongLine() {
        ++m_lineNumber;
        m_anyBad = true;
        Complain("satır çok uzun (en çok " + std::to_string(kLongestLine) + " bayt)");
    }

    // The message goes after the answers to the lines before it, and an
    // output line of its own keeps the output in step with the input.
    void Complain(std::string_view problem) {
        m_out.Flush();
        const std::string where = "satır " + std::to_string(m_lineNumber) + ": ";
        Say(m_errFd, where, problem);
        WriteProblem(m_out, m_form, m_lineNumber, problem);
    }

    CaseRunner& m_runner;
    Output& m_out;
    Form m_form;
    int m_errFd;
    unsigned long long m_lineNumber = 0;
    bool m_anyBad = false;
    bool m_anyRefused = false;
    std::string m_problem;
};

}  // namespace

int Run(int argc, const char* const* argv, int inFd, int outFd, int errFd) {
    const Invocation inv = ReadCommandLine(argc, argv);
    Output out(outFd);
    switch (inv.action) {
        case Invocation::Action::Fail:
            Say(errFd, inv.error);
            return kExitBadInput;
        case Invocation::Action::Help:
            out.Put(HelpText());
            return out.Flush() ? kExitOk : ReportWriteFailure(out, errFd);
        case Invocation::Action::Version:
            out.Put("dorvanta-cli " DORVANTA_VERSION "\n");
            return out.Flush() ? kExitOk : ReportWriteFailure(out, errFd);
        case Invocation::Action::Run:
            break;
    }

    if (inv.settings.command == Command::Holidays) return RunHolidayYears(inv, out, errFd);

    const Settings& settings = inv.settings;
    // Read once, before the first case, and only when asked for: without
    // --holidays no file is touched.
    HolidaySet holidays;
    const bool legal = settings.command == Command::Deadline || settings.command == Command::Leave;
    HolidayList list;
    if (settings.holidays || (legal && settings.mine)) {
        list = ReadHolidayList();
        if (!list.warning.empty()) Say(errFd, list.warning);
        if (settings.holidays) holidays = HolidaySet(list.user, settings.halfDays);
    }
    // A stream answers one line per case; the Turkish block takes several.
    const Form form = settings.batch && settings.form == Form::Text ? Form::Tsv : settings.form;
    std::optional<LegalRunner> legalRunner;
    if (legal) legalRunner.emplace(settings, out, form, settings.mine ? &list.user : nullptr);
    CaseRunner runner(settings, settings.holidays ? &holidays : nullptr, out, form,
                      settings.batch ? "fazla alan " : "fazla argüman ",
                      legalRunner ? &*legalRunner : nullptr);
    if (settings.batch) {
        Batch batch(runner, out, form, errFd);
        return batch.Run(inFd);
    }

    Fields fields;
    const std::size_t count = inv.operands.size();
    for (std::size_t i = 0; i < count && i < fields.size(); ++i) fields[i] = inv.operands[i];
    std::string problem;
    switch (runner.Run(fields, count, problem)) {
        case Verdict::Done:
            break;
        case Verdict::Bad:
            Say(errFd, problem);
            return kExitBadInput;
        case Verdict::Refused:
            WriteAll(errFd, (problem.empty() ? RangeWarning() : problem) + "\n");
            return kExitRefused;
    }
    return out.Flush() ? kExitOk : ReportWriteFailure(out, errFd);
}

int CloseOutput(int status, int outFd, int errFd) {
    // Linux closes the descriptor even when close is interrupted.
    if (::close(outFd) == 0 || errno == EINTR) return status;
    // A write already refused with EBADF has been reported.
    if (status == kExitOutput) return status;
    Say(errFd, "standart çıktıya yazılamadı: ", files::SystemErrorText(errno));
    return kExitOutput;
}

}  // namespace dorvanta::cli
