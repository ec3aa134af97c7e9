// Dates typed and pasted into the date fields the way Turkish users write
// them. The field's own sections take digits and month names one at a
// time; a whole date in any written form must set that date, and the
// separators between its parts must stay in the field: the next
// calendar's field must never take the rest of the typing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QTest>

#include "dialog/controls.h"
#include "support/dlg_fixture.h"
#include "window/dorvantaapp.h"
#include "window/mainmenu.h"

namespace {

// The window with its application object, so that Enter goes through it as
// it does for a user.
class TypedDatesTest : public DlgTest {
   protected:
    void SetUp() override {
        DlgTest::SetUp();
        openWindow();
        app.Attach(dlg.get(), &AcceleratorTable());
        picker(IDC_PICKER1)->setDate(QDate(2026, 12, 15));
        picker(IDC_PICKER2)->setDate(QDate(2026, 12, 15));
    }

    void TearDown() override {
        app.Detach();
        DlgTest::TearDown();
    }

    DatePicker* picker(int id) const { return item<DatePicker>(id); }

    // The keys of `text` as a keyboard sends them, to whatever has the focus.
    static void typeText(const QString& text) {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    CDorvantaApp app;

    // Into the first date field, from its day, as a click on the day would.
    void typeIntoFirst(const QString& text) {
        DatePicker* first = picker(IDC_PICKER1);
        dlg->GotoDlgCtrl(first);
        first->setCurrentSection(QDateTimeEdit::DaySection);
        typeText(text);
    }
};

TEST_F(TypedDatesTest, a_whole_date_in_any_written_form_sets_that_date) {
    const struct {
        const char* name;
        const char* text;
        QDate want;
    } rows[] = {
        {"day first with dots", "20.05.2026", QDate(2026, 5, 20)},
        {"day first with slashes", "20/05/2026", QDate(2026, 5, 20)},
        {"ISO", "2026-05-20", QDate(2026, 5, 20)},
        {"month named", "20 Mayıs 2026", QDate(2026, 5, 20)},
        {"month named without Turkish letters", "3 subat 2027", QDate(2027, 2, 3)},
        {"one-digit day and month", "5.3.1999", QDate(1999, 3, 5)},
        {"a second date over the first",
         "1.1.2030"
         "31.12.2031",
         QDate(2031, 12, 31)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        typeIntoFirst(QString::fromUtf8(row.text));
        EXPECT_EQ(picker(IDC_PICKER1)->date(), row.want);
        EXPECT_EQ(item<QCalendarWidget>(IDC_MONTH1)->selectedDate(), row.want);
        EXPECT_EQ(picker(IDC_PICKER2)->date(), QDate(2026, 12, 15)) << "the other calendar moved";
        EXPECT_EQ(QApplication::focusWidget(), picker(IDC_PICKER1)) << "the typing left the field";
        EXPECT_EQ(text(IDC_TOTALDAYS).toLongLong(), std::abs(row.want.daysTo(QDate(2026, 12, 15))));
        // Leaving the field ends the typing.
        dlg->GotoDlgCtrl(picker(IDC_PICKER2));
    }
}

// A blank or a separator after the year, or typed twice, stays in the field.
TEST_F(TypedDatesTest, separators_never_move_the_typing_to_the_next_field) {
    typeIntoFirst(QStringLiteral("20 Mayıs 2026  ..//-- 7"));
    EXPECT_EQ(QApplication::focusWidget(), picker(IDC_PICKER1));
    EXPECT_EQ(picker(IDC_PICKER2)->date(), QDate(2026, 12, 15));
}

// Enter still moves on like Tab, and Tab leaves the field, after a typed date.
TEST_F(TypedDatesTest, enter_and_tab_still_leave_the_field) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        typeIntoFirst(QStringLiteral("20.05.2026"));
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_NE(QApplication::focusWidget(), picker(IDC_PICKER1)) << key;
        EXPECT_EQ(picker(IDC_PICKER1)->date(), QDate(2026, 5, 20)) << key;
    }
}

TEST_F(TypedDatesTest, a_pasted_date_in_any_written_form_sets_that_date) {
    const struct {
        const char* name;
        const char* text;
        QDate want;
    } rows[] = {
        {"day first", "20.05.2026", QDate(2026, 5, 20)},
        {"ISO with a line end", "2026-05-21\n", QDate(2026, 5, 21)},
        {"as the field shows it", "22 Mayıs 2026 Cuma", QDate(2026, 5, 22)},
        {"no date", "yarın", QDate(2026, 5, 22)},
    };
    DatePicker* first = picker(IDC_PICKER1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QApplication::clipboard()->setText(QString::fromUtf8(row.text));
        dlg->GotoDlgCtrl(first);
        first->selectAll();
        QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(first->date(), row.want);
        EXPECT_EQ(item<QCalendarWidget>(IDC_MONTH1)->selectedDate(), row.want);
    }
}

}  // namespace
