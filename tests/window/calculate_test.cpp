// The day count, the weeks row and the years/months/days breakdown, computed
// by the real window from two dates and a weekday filter.
#include <QFile>
#include <QProgressBar>
#include <chrono>
#include <functional>
#include <map>
#include <random>

#include "core/calendar.h"
#include "files/savedate.h"
#include "support/dlg_fixture.h"
#include "window/dorvantaapp.h"
#include "window/mainmenu.h"

namespace {

struct Results {
    int totalDays, weeks, weekRest, years, months, days, totalMonths, monthRestDays;
};

// Skip masks by day of week, 1 Sunday .. 7 Saturday.
struct Skip {
    bool sun = false, mon = false, tue = false, wed = false, thu = false, fri = false, sat = false;
};
constexpr Skip kNoSkip{};
constexpr Skip kWeekend{.sun = true, .sat = true};
constexpr Skip kSundays{.sun = true};
constexpr Skip kSaturdays{.sat = true};
constexpr Skip kMondays{.mon = true};
constexpr Skip kEveryDay{true, true, true, true, true, true, true};

class CalculateTest : public DlgTest {
   protected:
    // Ticks the weekday boxes with automatic calculation off, as a user would
    // before pressing "Hesapla".
    void setFilter(const Skip& s) {
        const std::pair<int, bool> boxes[] = {
            {IDC_SKIP_MONDAY, s.mon},   {IDC_SKIP_TUESDAY, s.tue}, {IDC_SKIP_WEDNESDAY, s.wed},
            {IDC_SKIP_THURSDAY, s.thu}, {IDC_SKIP_FRIDAY, s.fri},  {IDC_SKIP_SATURDAY, s.sat},
            {IDC_SKIP_SUNDAY, s.sun},
        };
        if (checked(IDC_AUTOCALC)) click(IDC_AUTOCALC);
        for (auto [id, on] : boxes)
            if (item<QCheckBox>(id)->isChecked() != on) click(id);
    }

    Results calculate(const COleDateTime& first, const COleDateTime& second, const Skip& s) {
        setFilter(s);
        setDates(first, second);
        click(IDC_CALCULATE);
        return shown();
    }

    // What the result fields show.
    Results shown() {
        auto n = [this](int id) { return text(id).toInt(); };
        return {n(IDC_TOTALDAYS), n(IDC_WEEKS), n(IDC_WEEKREST),    n(IDC_YEARS),
                n(IDC_MONTHS),    n(IDC_DAYS),  n(IDC_TOTALMONTHS), n(IDC_MONTHRESTDAYS)};
    }
};

void ExpectResults(const Results& got, const Results& want, const std::string& name) {
    EXPECT_EQ(got.totalDays, want.totalDays) << name;
    EXPECT_EQ(got.weeks, want.weeks) << name;
    EXPECT_EQ(got.weekRest, want.weekRest) << name;
    EXPECT_EQ(got.years, want.years) << name;
    EXPECT_EQ(got.months, want.months) << name;
    EXPECT_EQ(got.days, want.days) << name;
    EXPECT_EQ(got.totalMonths, want.totalMonths) << name;
    EXPECT_EQ(got.monthRestDays, want.monthRestDays) << name;
}

COleDateTime At(int y, int m, int d, int h = 0, int mi = 0) {
    return COleDateTime(y, m, d, h, mi, 0);
}

struct SpanCase {
    const char* name;
    COleDateTime first, second;
    Skip skip;
    Results want;
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

const SpanCase kSpans[] = {
    {"equal_dates", At(2024, 5, 1), At(2024, 5, 1), kNoSkip, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"equal_dates_filtered", At(2024, 5, 1), At(2024, 5, 1), kWeekend, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"leap_year_2000", At(2000, 1, 1), At(2001, 1, 1), kNoSkip, {366, 52, 2, 1, 0, 0, 12, 0}},
    {"century_common_year_1900",
     At(1900, 1, 1),
     At(1901, 1, 1),
     kNoSkip,
     {365, 52, 1, 1, 0, 0, 12, 0}},
    {"across_two_year_ends",
     At(1999, 12, 31),
     At(2001, 1, 1),
     kNoSkip,
     {367, 52, 3, 1, 0, 1, 12, 1}},
    {"january_31_to_march_1", At(2007, 1, 31), At(2007, 3, 1), kNoSkip, {29, 4, 1, 0, 1, 1, 1, 1}},
    {"borrow_from_the_earlier_month",
     At(2006, 3, 20),
     At(2007, 3, 10),
     kNoSkip,
     {355, 50, 5, 0, 11, 21, 11, 21}},
    {"whole_years_and_months",
     At(2007, 1, 15),
     At(2009, 3, 15),
     kNoSkip,
     {790, 112, 6, 2, 2, 0, 26, 0}},
    {"february_2007", At(2007, 2, 15), At(2007, 3, 10), kNoSkip, {23, 3, 2, 0, 0, 23, 0, 23}},
    {"february_2000", At(2000, 2, 15), At(2000, 3, 10), kNoSkip, {24, 3, 3, 0, 0, 24, 0, 24}},
    {"february_1900", At(1900, 2, 15), At(1900, 3, 10), kNoSkip, {23, 3, 2, 0, 0, 23, 0, 23}},
    // 1 January 2024 was a Monday.
    {"weekend_skipped_monday_to_monday",
     At(2024, 1, 1),
     At(2024, 1, 8),
     kWeekend,
     {5, 1, 0, 0, 0, 5, 0, 5}},
    {"weekend_skipped_counter_wraps_at_five",
     At(2024, 1, 1),
     At(2024, 1, 6),
     kWeekend,
     {5, 0, 0, 0, 0, 5, 0, 5}},
    {"sundays_skipped_monday_to_thursday",
     At(2024, 1, 1),
     At(2024, 1, 4),
     kSundays,
     {3, 0, 3, 0, 0, 3, 0, 3}},
    {"saturday_counts_when_sundays_are_skipped",
     At(2024, 1, 6),
     At(2024, 1, 7),
     kSundays,
     {1, 0, 1, 0, 0, 1, 0, 1}},
    {"saturday_skipped", At(2024, 1, 6), At(2024, 1, 7), kSaturdays, {0, 0, 0, 0, 0, 0, 0, 0}},
    {"every_weekday_skipped",
     At(2024, 1, 1),
     At(2024, 3, 20),
     kEveryDay,
     {0, 11, 0, 0, 2, 0, 2, 0}},
    {"weekend_skipped_remaining_days_after_the_months",
     At(2007, 1, 10),
     At(2007, 3, 15),
     kWeekend,
     {46, 9, 1, 0, 2, 3, 2, 3}},
    {"weekend_skipped_remaining_days_of_a_borrowed_month",
     At(2007, 1, 30),
     At(2007, 3, 3),
     kWeekend,
     {24, 4, 4, 0, 1, 2, 1, 2}},
};

class KnownSpan : public CalculateTest, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(KnownSpan, gives_its_results_in_either_order) {
    const SpanCase& c = GetParam();
    ExpectResults(calculate(c.first, c.second, c.skip), c.want, "in order");
    ExpectResults(calculate(c.second, c.first, c.skip), c.want, "swapped");
}

INSTANTIATE_TEST_SUITE_P(Spans, KnownSpan, ::testing::ValuesIn(kSpans), RowName());

// A moving date with a time of day used to stay on 30 December 1899 for two
// steps and count that day twice; each calendar day counts once.
TEST_F(CalculateTest, days_around_30_december_1899_count_once) {
    // 28 December 1899 was a Thursday; with Mondays skipped, 28 to 31
    // December count and 1 January 1900 does not.
    Results r = calculate(At(1899, 12, 28), At(1900, 1, 2, 12, 0), kMondays);
    EXPECT_EQ(r.totalDays, 4);
    EXPECT_EQ(r.weekRest, 4);

    // The remaining days of a borrowed month are 29 and 30 December 1899
    // (a Friday and a Saturday), both counted.
    r = calculate(At(1899, 12, 31, 12, 0), At(1900, 1, 2), kMondays);
    EXPECT_EQ(r.years, 0);
    EXPECT_EQ(r.months, 0);
    EXPECT_EQ(r.days, 2);
    EXPECT_EQ(r.monthRestDays, 2);
}

// An independent reading of the rules, from day numbers and civil fields.
Results Expected(long long a, long long b, const int skip[8]) {
    using namespace std::chrono;
    const long long e = std::min(a, b), l = std::max(a, b);
    const int n = static_cast<int>(l - e);
    int perWeek = 0;
    for (int d = 1; d <= 7; ++d) perWeek += skip[d] ? 0 : 1;
    // 1 Sunday .. 7 Saturday, as the skip flags are indexed.
    auto dayOfWeek = [](long long n) {
        return static_cast<int>(weekday{sys_days{days{n - 25569}}}.c_encoding()) + 1;
    };
    int filtered = 0;
    for (long long d = e; d < l; ++d)
        if (!skip[dayOfWeek(d)]) ++filtered;
    auto civil = [](long long n) { return year_month_day{sys_days{days{n - 25569}}}; };
    const year_month_day E = civil(e), L = civil(l);
    int years = int(L.year()) - int(E.year());
    int months = int(unsigned(L.month())) - int(unsigned(E.month()));
    const int de = int(unsigned(E.day())), dl = int(unsigned(L.day()));
    if (months < 0) months += 12, --years;
    int rest;
    long long anchor = 0;
    if (dl < de) {
        rest = dorvanta::MonthLength(int(E.year()), int(unsigned(E.month()))) - de + dl;
        if (--months == -1) months = 11, --years;
        anchor = e;
    } else {
        rest = dl - de;
        anchor = l;
    }
    if (perWeek < 7 && de != dl) {
        int counted = 0;
        for (long long d = anchor - rest; d < anchor; ++d)
            if (!skip[dayOfWeek(d)]) ++counted;
        rest = counted;
    } else if (perWeek < 7) {
        rest = 0;
    }
    const bool filteredCount = perWeek < 7;
    const int total = filteredCount ? filtered : n;
    const int weekRest = filteredCount ? (perWeek ? filtered % perWeek : 0) : n % 7;
    return {total, n / 7, weekRest, years, months, rest, years * 12 + months, rest};
}

TEST_F(CalculateTest, random_dates_agree_with_an_independent_count) {
    std::mt19937 rng(20261215);
    const long long lo = Date(1752, 10, 1).m_dt, hi = Date(9999, 12, 31).m_dt;
    std::uniform_int_distribution<long long> anyDay(lo, hi);
    std::uniform_int_distribution<int> nearby(0, 800);
    std::uniform_int_distribution<int> mask(0, 127);
    std::uniform_int_distribution<int> minutes(0, 24 * 60 - 1);
    for (int i = 0; i < 150; ++i) {
        const long long a = anyDay(rng);
        // Mostly short spans, where the month and day rules matter most.
        const long long b = i % 3 == 0 ? anyDay(rng) : std::min(hi, a + nearby(rng));
        const int m = i < 50 ? 0 : mask(rng);
        Skip s{bool(m & 1),  bool(m & 2),  bool(m & 4), bool(m & 8),
               bool(m & 16), bool(m & 32), bool(m & 64)};
        const int skip[8] = {0, s.sun, s.mon, s.tue, s.wed, s.thu, s.fri, s.sat};
        // The pickers carry the time of day they were set with.
        const int t = minutes(rng);
        COleDateTime first{double(a)}, second{double(b)};
        first = COleDateTime(first.GetYear(), first.GetMonth(), first.GetDay(), t / 60, t % 60, 0);
        const std::string name = "days " + std::to_string(a) + " and " + std::to_string(b) +
                                 " mask " + std::to_string(m);
        ExpectResults(calculate(first, second, s), Expected(a, b, skip), name);
        if (HasFailure()) break;
    }
}

class ProgressTest : public CalculateTest {
   protected:
    struct Seen {
        bool barVisible, totalVisible, yearsVisible;
        QString status;
    };

    // Records what the window shows each time the bar steps during a count.
    std::vector<Seen> countWithFilter(int daysApart) {
        std::vector<Seen> seen;
        auto* bar = item<QProgressBar>(IDC_PROGRESS);
        auto conn = QObject::connect(bar, &QProgressBar::valueChanged, [&] {
            seen.push_back({bar->isVisible(), item(IDC_TOTALDAYS)->isVisible(),
                            item(IDC_YEARS)->isVisible(), item<QLabel>(IDC_STATUS)->text()});
        });
        const COleDateTime first = At(1990, 3, 1, 9, 0);
        calculate(first, first + COleDateTimeSpan(double(daysApart)), kWeekend);
        // Weekdays among the days walked, counted one by one.
        int weekdays = 0;
        for (int i = 0; i < daysApart; ++i) {
            const int d = (first + COleDateTimeSpan(double(i))).GetDayOfWeek();
            if (d != 1 && d != 7) ++weekdays;
        }
        EXPECT_EQ(text(IDC_TOTALDAYS).toInt(), weekdays);
        QObject::disconnect(conn);
        return seen;
    }

    // After a count with the holidays left out, the status line says how
    // many; otherwise it is empty.
    void expectResultsShownAndBarHidden(bool holidaysNoted = false) {
        const int ids[] = {IDC_TOTALDAYS,
                           IDC_WEEKS,
                           IDC_WEEKREST,
                           IDC_YEARS,
                           IDC_MONTHS,
                           IDC_DAYS,
                           IDC_TOTALMONTHS,
                           IDC_MONTHRESTDAYS,
                           IDC_LABEL_DAYS,
                           IDC_LABEL_WEEKS,
                           IDC_LABEL_MONTHS,
                           IDC_LABEL_YEARS,
                           IDC_HEAD_TOTALDAYS,
                           IDC_HEAD_WEEKS,
                           IDC_HEAD_WEEKREST,
                           IDC_HEAD_TOTALMONTHS,
                           IDC_HEAD_MONTHRESTDAYS,
                           IDC_HEAD_YEARS,
                           IDC_HEAD_MONTHS,
                           IDC_HEAD_DAYS};
        for (int id : ids) EXPECT_TRUE(item(id)->isVisible()) << id;
        EXPECT_FALSE(item(IDC_PROGRESS)->isVisible());
        if (holidaysNoted)
            EXPECT_TRUE(label(IDC_STATUS).contains(QStringLiteral("resmî tatil sayılmadı")))
                << label(IDC_STATUS).toStdString();
        else
            EXPECT_EQ(label(IDC_STATUS), QString());
    }
};

TEST_F(ProgressTest, long_filtered_count_shows_the_bar_instead_of_the_results) {
    const std::vector<Seen> seen = countWithFilter(7711);
    ASSERT_EQ(seen.size(), 10u);
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.barVisible);
        EXPECT_FALSE(s.totalVisible);
        EXPECT_FALSE(s.yearsVisible);
        EXPECT_EQ(s.status, QStringLiteral("Hesaplıyor..."));
    }
    expectResultsShownAndBarHidden();
}

TEST_F(ProgressTest, one_day_shorter_count_shows_no_progress) {
    EXPECT_TRUE(countWithFilter(7710).empty());
    expectResultsShownAndBarHidden();
}

TEST_F(ProgressTest, count_without_filter_never_shows_progress) {
    auto* bar = item<QProgressBar>(IDC_PROGRESS);
    bool shown = false;
    auto conn = QObject::connect(bar, &QProgressBar::valueChanged, [&] { shown = true; });
    calculate(At(1752, 10, 1), At(9999, 12, 31), kNoSkip);
    QObject::disconnect(conn);
    EXPECT_FALSE(shown);
    expectResultsShownAndBarHidden();
}

// Paint events as the window receives them: how many each widget got, and
// how many came while the progress display was up (the bar shown).
class PaintRecorder : public QObject {
   public:
    explicit PaintRecorder(QWidget* bar) : m_bar(bar) { qApp->installEventFilter(this); }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }

    void Reset() {
        painted.clear();
        duringProgress = 0;
        statusTexts.clear();
    }

    std::map<QObject*, int> painted;
    int total = 0;  // since the recorder was made
    int duringProgress = 0;
    QStringList statusTexts;  // what the status line said at each of its paints
    QLabel* status = nullptr;

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++total;
            ++painted[watched];
            if (m_bar->isVisible()) ++duringProgress;
            if (watched == status) statusTexts << status->text();
        }
        return false;
    }

   private:
    QWidget* m_bar;
};

// The weekend skipped over the whole range 1 Oct 1752 - 31 Dec 9999, so that
// every action recounts with the progress display, on the real window with
// its keys going through the accelerator table.
class ProgressPaintTest : public ProgressTest {
   protected:
    void SetUp() override {
        ProgressTest::SetUp();
        app.Attach(dlg.get(), &AcceleratorTable());
        recorder = std::make_unique<PaintRecorder>(item(IDC_PROGRESS));
        recorder->status = item<QLabel>(IDC_STATUS);
        setDates(At(1752, 10, 1), At(9999, 12, 31));
        for (int id : {IDC_SKIP_SATURDAY, IDC_SKIP_SUNDAY}) click(id);
        ASSERT_TRUE(checked(IDC_AUTOCALC));
        settle();
    }

    void TearDown() override {
        recorder.reset();
        dlg->SetProgressClock({});
        app.Detach();
        ProgressTest::TearDown();
    }

    // Lets the window paint whatever is pending: waits until no paint event
    // has come for 30 ms (at most a second).
    void settle() {
        int quiet = 0;
        for (int i = 0; i < 100 && quiet < 3; ++i) {
            const int before = recorder->total;
            QTest::qWait(10);
            quiet = recorder->total == before ? quiet + 1 : 0;
        }
    }

    // The controls of the results group, the bar and the status line, with
    // what each shows.
    std::map<int, QString> resultTexts() const {
        std::map<int, QString> texts;
        for (int id : kResultControls) texts[id] = WindowTextOf(dlg->GetDlgItem(id));
        return texts;
    }

    static constexpr int kResultControls[] = {
        IDC_TOTALDAYS,
        IDC_WEEKS,
        IDC_WEEKREST,
        IDC_YEARS,
        IDC_MONTHS,
        IDC_DAYS,
        IDC_TOTALMONTHS,
        IDC_MONTHRESTDAYS,
        IDC_LABEL_DAYS,
        IDC_LABEL_WEEKS,
        IDC_LABEL_MONTHS,
        IDC_LABEL_YEARS,
        IDC_HEAD_TOTALDAYS,
        IDC_HEAD_WEEKS,
        IDC_HEAD_WEEKREST,
        IDC_HEAD_TOTALMONTHS,
        IDC_HEAD_MONTHRESTDAYS,
        IDC_HEAD_YEARS,
        IDC_HEAD_MONTHS,
        IDC_HEAD_DAYS,
        IDC_STATUS,
        IDC_PROGRESS,
    };

    CDorvantaApp app;
    std::unique_ptr<PaintRecorder> recorder;
};

// Actions that recount the whole range; each one changes the count, so the
// total-days field has new digits to paint.
struct FastAction {
    enum Kind { kWeekdayBox, kHolidayBox, kLoadDates };
    const char* name;
    Kind kind;
    bool holidaysBefore;  // "Resmî Tatiller" ticked before the action
    bool holidaysNoted;   // the status line ends saying how many holidays were left out
};

void PrintTo(const FastAction& a, std::ostream* os) { *os << a.name; }

const FastAction kFastActions[] = {
    {"weekday_box_click", FastAction::kWeekdayBox, false, false},
    {"holiday_box_ticked", FastAction::kHolidayBox, false, true},
    // The holiday note leaves the status line, which must be painted empty.
    {"holiday_box_unticked", FastAction::kHolidayBox, true, false},
    {"load_dates_key", FastAction::kLoadDates, false, false},
};

class FastCount : public ProgressPaintTest, public ::testing::WithParamInterface<FastAction> {
   protected:
    void act(FastAction::Kind kind) {
        switch (kind) {
            case FastAction::kWeekdayBox:
                click(IDC_SKIP_MONDAY);
                break;
            case FastAction::kHolidayBox:
                click(IDC_SKIP_HOLIDAYS);
                break;
            case FastAction::kLoadDates:
                loadNarrowerRange();
                break;
        }
    }

    // Ctrl+L with a tarih.dat that holds one day less at each end.
    void loadNarrowerRange() {
        const std::vector<std::uint8_t> bytes =
            dorvanta::SavedDatesBytes(At(1752, 10, 2), At(9999, 12, 30), At(2026, 12, 15));
        QFile f(QStringLiteral("tarih.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        f.close();
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : dlg.get(), Qt::Key_L, Qt::ControlModifier);
    }
};

// A count that ends within a frame keeps the progress display's state
// changes for whoever looks at the controls, but paints none of it: no
// flash of hidden results, no bar, and no result repainted that shows what
// it showed before.
TEST_P(FastCount, paints_only_the_results_that_changed) {
    if (GetParam().holidaysBefore) {
        click(IDC_SKIP_HOLIDAYS);
        settle();
    }
    const std::map<int, QString> before = resultTexts();
    // The count ends within its frame by a clock that stands still, however
    // slowly this build runs.
    dlg->SetProgressClock([] { return std::chrono::steady_clock::time_point{}; });
    int steps = 0;
    bool stateChanged = true;
    auto* bar = item<QProgressBar>(IDC_PROGRESS);
    auto conn = QObject::connect(bar, &QProgressBar::valueChanged, [&] {
        ++steps;
        stateChanged = stateChanged && bar->isVisible() && !item(IDC_TOTALDAYS)->isVisible() &&
                       label(IDC_STATUS) == QStringLiteral("Hesaplıyor...");
    });
    recorder->Reset();
    act(GetParam().kind);
    QObject::disconnect(conn);
    settle();

    EXPECT_GT(steps, 0) << "the count ran without its progress display";
    EXPECT_TRUE(stateChanged) << "the controls did not show the count running";
    expectResultsShownAndBarHidden(GetParam().holidaysNoted);
    EXPECT_EQ(recorder->duringProgress, 0) << "painted while the bar was up";
    EXPECT_FALSE(recorder->statusTexts.contains(QStringLiteral("Hesaplıyor...")));

    const std::map<int, QString> after = resultTexts();
    ASSERT_NE(after.at(IDC_TOTALDAYS), before.at(IDC_TOTALDAYS));
    // A quiet spell is not yet the end on Wayland, where a frame waits for
    // the compositor's go-ahead, which a busy compositor gives late: wait for
    // the paints the changed results need (the checks below say which never
    // came), then for quiet again.
    (void)QTest::qWaitFor(
        [&] {
            for (int id : kResultControls)
                if (after.at(id) != before.at(id) && recorder->painted[item(id)] == 0) return false;
            return true;
        },
        5000);
    settle();
    EXPECT_GT(recorder->painted[item(IDC_TOTALDAYS)], 0)
        << "the new count never reached the screen";
    for (int id : kResultControls) {
        if (after.at(id) != before.at(id)) {
            EXPECT_GT(recorder->painted[item(id)], 0)
                << "control " << id << " still shows \"" << before.at(id).toStdString() << "\"";
            continue;
        }
        // The status line said "Hesaplıyor..." during the count, unpainted;
        // it is repainted as it is, never with that text (checked above).
        if (id == IDC_STATUS) continue;
        EXPECT_EQ(recorder->painted[item(id)], 0) << "control " << id << " repainted showing \""
                                                  << after.at(id).toStdString() << "\" as before";
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, FastCount, ::testing::ValuesIn(kFastActions), RowName());

// A count that takes longer than a frame paints its progress display once it
// has run that long, and steps the bar on screen from then on. The clock the
// display reads moves 5 ms at each step of the bar.
TEST_F(ProgressPaintTest, slow_count_paints_the_bar_once_a_frame_has_passed) {
    using namespace std::chrono;
    steady_clock::time_point now{};
    dlg->SetProgressClock([&now] { return now; });
    auto* bar = item<QProgressBar>(IDC_PROGRESS);
    std::vector<int> barPaintsAtStep;  // bar paints before each step of the count
    auto conn = QObject::connect(bar, &QProgressBar::valueChanged, [&] {
        barPaintsAtStep.push_back(recorder->painted[bar]);
        now += milliseconds(5);
    });
    // Qt on Wayland stops painting a window whose compositor has not called
    // back for a frame within 100 ms, as if it were hidden; a busy
    // compositor does that. The count must start on a window that paints.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    recorder->Reset();
    click(IDC_SKIP_MONDAY);
    QObject::disconnect(conn);
    const int barPaintsInCount = recorder->painted[bar];
    settle();

    ASSERT_EQ(barPaintsAtStep.size(), 10u);
    // Steps 1-3 end 5, 10 and 15 ms into the count: nothing painted yet.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(barPaintsAtStep[i], 0) << "before step " << i + 1;
    // From the fourth step on (20 ms) every step shows on screen.
    for (size_t i = 4; i < barPaintsAtStep.size(); ++i)
        EXPECT_GT(barPaintsAtStep[i], barPaintsAtStep[i - 1]) << "step " << i;
    EXPECT_GT(barPaintsInCount, barPaintsAtStep.back()) << "the last step";
    EXPECT_TRUE(recorder->statusTexts.contains(QStringLiteral("Hesaplıyor...")));
    EXPECT_GT(recorder->duringProgress, 0);
    expectResultsShownAndBarHidden();
}

// A date set with a time of day, as the pickers carry one, still falls on its
// day of the year.
TEST_F(CalculateTest, day_of_year_follows_the_pickers) {
    auto* first = item<DatePicker>(IDC_PICKER1);
    first->setTimeOfDay(QTime(8, 0));
    first->setDate(QDate(2024, 12, 31));
    item<DatePicker>(IDC_PICKER2)->setDate(QDate(2023, 3, 1));
    EXPECT_EQ(label(IDC_DAYOFYEAR1), QStringLiteral("366"));
    EXPECT_EQ(label(IDC_DAYOFYEAR2), QStringLiteral("60"));
    EXPECT_EQ(first->timeOfDay(), QTime(8, 0));
    EXPECT_EQ(text(IDC_TOTALDAYS).toInt(), QDate(2023, 3, 1).daysTo(QDate(2024, 12, 31)));
}

// The count's and the breakdown's working values, which no control shows:
// the calendar days and years the count leaves, and the month length the
// breakdown borrows with.
TEST_F(CalculateTest, count_and_month_length_leave_their_working_values) {
    const struct {
        const char* name;
        COleDateTime earlier, later;
        int dayCount, yearDay1, yearDay2, year1, year2;
    } rows[] = {
        {"leap year", Date(2000, 1, 1), Date(2001, 1, 1), 366, 1, 1, 2001, 2001},
        {"across two year ends", Date(1999, 12, 31), Date(2001, 1, 1), 367, 365, 1, 2000, 2001},
        {"century year", Date(1900, 1, 1), Date(1901, 1, 1), 365, 1, 1, 1901, 1901},
        {"same day", Date(2024, 3, 1), Date(2024, 3, 1), 0, 61, 61, 2025, 2024},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(dlg->CountCalendarDays(r.earlier, r.later), 0);
        EXPECT_EQ(dlg->m_nDayCount, r.dayCount);
        EXPECT_EQ(dlg->m_nYearDay1, r.yearDay1);
        EXPECT_EQ(dlg->m_nYearDay2, r.yearDay2);
        EXPECT_EQ(dlg->m_nYear1, r.year1);
        EXPECT_EQ(dlg->m_nYear2, r.year2);
    }
    EXPECT_EQ(dlg->DaysInMonth(2000, 2), 29);
    EXPECT_EQ(dlg->DaysInMonth(1900, 2), 28);
    EXPECT_EQ(dlg->DaysInMonth(2024, 13), 28) << "a month outside 1..12 keeps the last length";
    EXPECT_EQ(dlg->m_nMonthDays, 28);
    // 31 January to 1 March borrows January's 31 days.
    setDates(Date(2007, 1, 31), Date(2007, 3, 1));
    dlg->Calculate();
    EXPECT_EQ(dlg->m_nMonthDays, 31);
    EXPECT_EQ(text(IDC_MONTHRESTDAYS), QStringLiteral("1"));
}

}  // namespace
