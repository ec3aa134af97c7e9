#pragma once

// A shown, active main window with a pinned clock, in an empty current
// directory of its own, with message boxes recorded instead of shown. A test
// takes every box it causes (takeBoxes, expectBox); a box nobody took fails
// the test when it ends.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "support/window_wait.h"
#include "window/dorvantadlg.h"
#include "window/resource.h"

// Failure messages show Qt's strings, days and times as text, not as bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDate& d, std::ostream* os) {
    *os << d.toString(Qt::ISODate).toStdString();
}
inline void PrintTo(const QTime& t, std::ostream* os) {
    *os << t.toString(Qt::ISODate).toStdString();
}

struct RecordedBox {
    QString text;
    UINT type;
};

inline QStringList BoxTexts(const std::vector<RecordedBox>& boxes) {
    QStringList texts;
    for (const RecordedBox& b : boxes) texts << b.text;
    return texts;
}

// Makes a directory the current one for the life of the object and then
// returns to the one before, also when a test stops half-way.
class ScopedCurrentDir {
   public:
    explicit ScopedCurrentDir(const QString& path)
        : m_previous(QDir::currentPath()), m_entered(QDir::setCurrent(path)) {}
    ~ScopedCurrentDir() { QDir::setCurrent(m_previous); }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;
    bool entered() const { return m_entered; }

   private:
    QString m_previous;
    bool m_entered;
};

class DlgTest : public ::testing::Test {
   protected:
    // "Now" for every window test: 15 December 2026 10:30:15.
    static COleDateTime FixedNow() { return COleDateTime(2026, 12, 15, 10, 30, 15); }

    void SetUp() override {
        // An empty current directory, so no tarih.dat from elsewhere is loaded.
        ASSERT_TRUE(workDir.isValid());
        inWorkDir.emplace(workDir.path());
        ASSERT_TRUE(inWorkDir->entered());
        COleDateTime::SetClock([] { return FixedNow(); });
        SetMessageBoxHook([this](const QString& text, UINT type) {
            boxes.push_back({text, type});
            return IDOK;
        });
        openWindow();
    }

    void TearDown() override {
        AnswerCompositor();
        dlg.reset();
        SetMessageBoxHook({});
        COleDateTime::SetClock({});
        inWorkDir.reset();
        if (!boxes.empty())
            ADD_FAILURE() << "message boxes no test expected: "
                          << BoxTexts(takeBoxes()).join(QStringLiteral(" | ")).toStdString();
    }

    // The window a test drives; a fixture that records more overrides this.
    virtual std::unique_ptr<CDorvantaDlg> makeWindow() { return std::make_unique<CDorvantaDlg>(); }

    // Opens a new window as a start of the program does, closing the one
    // before; its start-up load reads tarih.dat from the current directory.
    void openWindow() {
        AnswerCompositor();
        dlg.reset();
        dlg = makeWindow();
        dlg->Create();
        dlg->show();
        ASSERT_TRUE(WaitForWindowActive(dlg.get()));
    }

    // The boxes shown since the last take, oldest first; taken, they no
    // longer fail the test.
    std::vector<RecordedBox> takeBoxes() { return std::exchange(boxes, {}); }

    // Takes the boxes shown so far: exactly one, with this text and icon.
    void expectBox(const QString& text, UINT icon) {
        const std::vector<RecordedBox> shown = takeBoxes();
        ASSERT_EQ(BoxTexts(shown), QStringList{text});
        EXPECT_EQ(shown[0].type & 0xF0, icon) << text.toStdString();
    }

    template <typename W = QWidget>
    W* item(int id) const {
        auto* w = qobject_cast<W*>(dlg->GetDlgItem(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }

    QString text(int id) const { return item<QLineEdit>(id)->text(); }
    QString label(int id) const { return item<QLabel>(id)->text(); }
    bool checked(int id) const { return item<QAbstractButton>(id)->isChecked(); }

    void click(int id) { QTest::mouseClick(item(id), Qt::LeftButton); }

    // Whether both controls of calendar nCal (0 or 1) show want's day and its
    // date picker carries want's time of day.
    ::testing::AssertionResult calendarShows(int nCal, const COleDateTime& want) const {
        auto* picker = item<DatePicker>(nCal == 0 ? IDC_PICKER1 : IDC_PICKER2);
        auto* month = item<QCalendarWidget>(nCal == 0 ? IDC_MONTH1 : IDC_MONTH2);
        if (!picker || !month) return ::testing::AssertionFailure() << "no calendar controls";
        const QDate day(want.GetYear(), want.GetMonth(), want.GetDay());
        const QTime time(want.GetHour(), want.GetMinute(), want.GetSecond());
        if (picker->date() == day && month->selectedDate() == day && picker->timeOfDay() == time)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "calendar " << nCal + 1 << " shows "
               << picker->date().toString(Qt::ISODate).toStdString() << " "
               << picker->timeOfDay().toString(Qt::ISODate).toStdString() << " in the picker and "
               << month->selectedDate().toString(Qt::ISODate).toStdString()
               << " in the month view, not " << day.toString(Qt::ISODate).toStdString() << " "
               << time.toString(Qt::ISODate).toStdString();
    }

    // Puts two dates into both controls of both calendars, as the program's
    // own calendar handlers keep them, without running any handler.
    void setDates(const COleDateTime& first, const COleDateTime& second) {
        dlg->m_dtPicker1 = first;
        dlg->m_dtMonth1 = first;
        dlg->m_dtPicker2 = second;
        dlg->m_dtMonth2 = second;
        dlg->UpdateData(FALSE);
    }

    QTemporaryDir workDir;
    // Declared after workDir: the directory is left before it is removed.
    std::optional<ScopedCurrentDir> inWorkDir;
    std::unique_ptr<CDorvantaDlg> dlg;
    // Boxes shown and not yet taken; tests take them with takeBoxes().
    std::vector<RecordedBox> boxes;
};

inline COleDateTime Date(int y, int m, int d) {
    COleDateTime dt;
    dt.SetDate(y, m, d);
    return dt;
}

// A row name for a parameterised test: the row's own name, which must be
// made of letters, digits and underscores.
struct RowName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return std::string(info.param.name);
    }
};
