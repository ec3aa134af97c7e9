#pragma once

// The main window with a holiday list of its own: a configuration folder
// for each test, the window started again as a user does after changing the
// list, the editor "Tatil Listesi" driven while it is the modal window, and
// a day-by-day walk over the official dates that shares nothing with the
// core's counting and stepping.
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <chrono>
#include <functional>
#include <set>
#include <vector>

#include "core/daycount.h"
#include "core/holidays.h"
#include "support/dlg_fixture.h"
#include "window/dorvantaapp.h"
#include "window/holidaydlg.h"
#include "window/mainmenu.h"

namespace holidaytest {

namespace chr = std::chrono;
using dorvanta::WeekdaySet;

// Day numbers as the program counts them (0 is 30 December 1899), taken from
// Qt's calendar so that the walk below does not lean on the core's.
inline long long DayNo(QDate d) { return d.toJulianDay() - QDate(1899, 12, 30).toJulianDay(); }
inline QDate FromDayNo(long long n) { return QDate(1899, 12, 30).addDays(n); }
// The day the core takes for a date of the controls.
inline chr::sys_days CoreDay(QDate d) { return dorvanta::DayFromNumber(DayNo(d)); }
inline chr::weekday WeekdayOfNo(long long n) {
    return chr::weekday{static_cast<unsigned>(FromDayNo(n).dayOfWeek() % 7)};
}

// The official days of every known year as a plain set: the whole days and,
// when asked, the half days too.
inline const std::set<long long>& OfficialDays(bool halfDays) {
    static const auto make = [](bool half) {
        std::set<long long> days;
        for (int y = dorvanta::kFirstHolidayYear; y <= dorvanta::kLastHolidayYear; ++y)
            for (const dorvanta::Holiday& h : dorvanta::OfficialHolidays(y))
                if (half || h.kind == dorvanta::HolidayKind::WholeDay)
                    days.insert(dorvanta::NumberOfDay(h.day));
        return days;
    };
    static const std::set<long long> whole = make(false), withHalf = make(true);
    return halfDays ? withHalf : whole;
}

// The official days as a user's list changes them: removals take official
// days away, the list's own dates are added whatever is removed.
inline std::set<long long> WithList(std::set<long long> days, const std::vector<QDate>& added,
                                    const std::vector<QDate>& removed) {
    for (QDate d : removed) days.erase(DayNo(d));
    for (QDate d : added) days.insert(DayNo(d));
    return days;
}

// The filter walked one day at a time.
struct Walk {
    WeekdaySet skip;
    std::set<long long> holidays;

    bool Kept(long long n) const { return !skip.Skips(WeekdayOfNo(n)) && !holidays.contains(n); }
    long long Count(long long first, long long last) const {
        long long count = 0;
        for (long long n = first; n < last; ++n) count += Kept(n) ? 1 : 0;
        return count;
    }
    long long Count(QDate a, QDate b) const {
        return Count(std::min(DayNo(a), DayNo(b)), std::max(DayNo(a), DayNo(b)));
    }
    // Holidays between the two dates on weekdays that are not skipped: what
    // the holiday box takes away from the count.
    long long HolidaysIn(QDate a, QDate b) const {
        const long long first = std::min(DayNo(a), DayNo(b)), last = std::max(DayNo(a), DayNo(b));
        long long count = 0;
        for (auto it = holidays.lower_bound(first); it != holidays.end() && *it < last; ++it)
            count += skip.Skips(WeekdayOfNo(*it)) ? 0 : 1;
        return count;
    }
    QDate Step(QDate from, int count, int direction) const {
        long long n = DayNo(from);
        while (count > 0) {
            n += direction;
            if (Kept(n)) --count;
        }
        return FromDayNo(n);
    }
};

// Every number the results group and the day-of-year labels show.
struct Shown {
    int total, weeks, weekRest, totalMonths, monthRest, years, months, days, dayOfYear1, dayOfYear2;
    friend bool operator==(const Shown&, const Shown&) = default;
};

inline void PrintTo(const Shown& s, std::ostream* os) {
    *os << "days " << s.total << ", weeks " << s.weeks << " + " << s.weekRest << ", months "
        << s.totalMonths << " + " << s.monthRest << ", " << s.years << "y " << s.months << "m "
        << s.days << "d, day of year " << s.dayOfYear1 << " and " << s.dayOfYear2;
}

inline Shown FromCore(const dorvanta::Difference& d) {
    return {d.rows.totalDays, d.rows.weeks,      d.rows.weekRest,    d.breakdown.TotalMonths(),
            d.breakdown.days, d.breakdown.years, d.breakdown.months, d.breakdown.days,
            d.dayOfYear1,     d.dayOfYear2};
}

inline QString CountSentence(long long holidays) {
    return QStringLiteral("%1 resmî tatil sayılmadı.").arg(holidays);
}

inline bool OutsideKnownYears(QDate d) {
    return d.year() < dorvanta::kFirstHolidayYear || d.year() > dorvanta::kLastHolidayYear;
}

// The weekday of each box, Monday to Sunday as the boxes stand, and the
// weekday sets the rows use.
constexpr chr::weekday kBoxDays[] = {chr::Monday, chr::Tuesday,  chr::Wednesday, chr::Thursday,
                                     chr::Friday, chr::Saturday, chr::Sunday};
const WeekdaySet kWorkdays = dorvanta::kWorkdaysOnly;
const WeekdaySet kNone{};
const WeekdaySet kAll{chr::Monday, chr::Tuesday,  chr::Wednesday, chr::Thursday,
                      chr::Friday, chr::Saturday, chr::Sunday};

inline QDate D(int y, int m, int d) { return QDate(y, m, d); }

// Types as a user does, key by key, Turkish letters included (QTest's
// keyClicks sends Latin-1 only); "\n" is the Enter key.
inline void Type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline QPushButton* ButtonOf(const QWidget& dialog, const QString& text) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

inline void Press(const QWidget& dialog, const QString& text) {
    if (QPushButton* b = ButtonOf(dialog, text)) QTest::mouseClick(b, Qt::LeftButton);
}

inline QByteArray Utf8(const char* s) { return QByteArray(s); }

class HolidayWindowTest : public DlgTest {
   protected:
    void SetUp() override {
        ASSERT_TRUE(configHome.isValid());
        hadConfigHome = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        // Before the window exists: it reads the list while it opens.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
        listPath = CDorvantaDlg::HolidayListPath();
        ASSERT_TRUE(listPath.startsWith(configHome.path() + u'/')) << listPath.toStdString();
        DlgTest::SetUp();
        app.Attach(dlg.get(), &AcceleratorTable());
    }

    void TearDown() override {
        app.Detach();
        DlgTest::TearDown();
        if (hadConfigHome)
            qputenv("XDG_CONFIG_HOME", oldConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    // Starts the program again, as a user does after changing the list by hand.
    void restart() {
        app.Detach();
        openWindow();
        app.Attach(dlg.get(), &AcceleratorTable());
    }

    void writeList(const QByteArray& content) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(listPath).absolutePath()));
        QFile f(listPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(content), content.size());
    }

    QByteArray readList() const {
        QFile f(listPath);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << listPath.toStdString();
        return f.readAll();
    }

    // The message boxes recorded again after a test used real ones.
    void recordBoxes() {
        SetMessageBoxHook([this](const QString& text, UINT type) {
            boxes.push_back({text, type});
            return IDOK;
        });
    }

    void pick(QDate first, QDate second) {
        item<QDateEdit>(IDC_PICKER1)->setDate(first);
        item<QDateEdit>(IDC_PICKER2)->setDate(second);
    }

    void setBox(int id, bool on) {
        if (checked(id) != on) click(id);
        ASSERT_EQ(checked(id), on) << "box " << id;
    }

    // Ticks exactly the weekday boxes of `skip`.
    void skipWeekdays(WeekdaySet skip) {
        for (int i = 0; i < 7; ++i) setBox(IDC_SKIP_MONDAY + i, skip.Skips(kBoxDays[i]));
    }

    Shown shown() const {
        return {text(IDC_TOTALDAYS).toInt(),     text(IDC_WEEKS).toInt(),
                text(IDC_WEEKREST).toInt(),      text(IDC_TOTALMONTHS).toInt(),
                text(IDC_MONTHRESTDAYS).toInt(), text(IDC_YEARS).toInt(),
                text(IDC_MONTHS).toInt(),        text(IDC_DAYS).toInt(),
                label(IDC_DAYOFYEAR1).toInt(),   label(IDC_DAYOFYEAR2).toInt()};
    }

    QString status() const { return label(IDC_STATUS); }

    // What the core makes of the two dates with the holidays of a list.
    static Shown coreWith(QDate a, QDate b, WeekdaySet skip, const dorvanta::UserHolidays& list,
                          bool halfDays) {
        const dorvanta::HolidaySet set(list, halfDays);
        return FromCore(dorvanta::Diff(CoreDay(a), CoreDay(b), dorvanta::DayFilter(skip, &set)));
    }

    QAction* menuItem(const QString& text) const {
        for (QAction* top : dlg->findChild<QMenuBar*>()->actions())
            if (top->menu())
                for (QAction* a : top->menu()->actions())
                    if (a->text() == text) return a;
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }

    // Opens "Tatil Listesi..." from the menu. `drive` acts on the editor while
    // it is the modal window and closes it; an editor left open (a driver that
    // stopped half-way) is cancelled. IDOK for a saved list, IDCANCEL else.
    int runEditor(const std::function<void(CHolidayDlg&)>& drive) {
        QAction* action = menuItem(QStringLiteral("Tatil Listesi..."));
        if (!action) return -1;
        bool opened = false;
        int result = -1;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* editor = qobject_cast<CHolidayDlg*>(QApplication::activeModalWidget());
            if (opened || !editor || !editor->isVisible()) return;
            opened = true;
            poll.stop();
            // Keys reach the editor only once its window has the keyboard.
            EXPECT_TRUE(WaitForWindowActive(editor));
            QObject::connect(editor, &QDialog::finished, editor, [&result](int r) {
                result = r == QDialog::Accepted ? IDOK : IDCANCEL;
            });
            drive(*editor);
            if (editor->isVisible()) {
                ADD_FAILURE() << "the editor is still open";
                editor->OnCancel();
            }
        });
        poll.start(1);
        action->trigger();
        poll.stop();
        EXPECT_TRUE(opened) << "the editor never opened";
        return result;
    }

    QTemporaryDir configHome;
    bool hadConfigHome = false;
    QByteArray oldConfigHome;
    QString listPath;
    // Keys go through the accelerator table as in the program.
    CDorvantaApp app;
};

}  // namespace holidaytest
