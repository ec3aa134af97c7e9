#pragma once

// Thin control objects of the dialog layer. A member such as m_btnCalc is
// constructed with the dialog and attached to its widget by DDX_Control; the
// program shows, hides and draws controls through it.

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QString>
#include <QTime>
#include <vector>

class QWidget;
namespace fastpaint {
class MonthCells;
}

using BOOL = int;
using UINT = unsigned int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// The text a control shows: an edit's text, a label's or a button's caption,
// a group box's title, else the window title.
QString WindowTextOf(const QWidget* w);
void SetWindowTextOf(QWidget* w, const QString& text);

class CWnd {
   public:
    virtual ~CWnd() = default;
    // Attaches the object to its control; the widget stays owned by the dialog.
    virtual void Attach(QWidget* widget) { m_hWnd = widget; }
    // Returns whether the window was visible before the call.
    BOOL ShowWindow(int nCmdShow);
    void SetWindowText(const QString& text);
    QString GetWindowText() const;

    QWidget* m_hWnd = nullptr;
};

class CButton : public CWnd {};
class CEdit : public CWnd {};
class CStatic : public CWnd {};

// A progress bar with the common control's defaults: range 0 to 100, step 10,
// and a step past the end that starts the bar over.
class CProgressCtrl : public CWnd {
   public:
    // Returns the previous position.
    int StepIt();
    int GetPos() const { return m_nPos; }

   private:
    int m_nPos = 0;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 10;
};

// Check box of a dialog. Every user change reaches its handlers as a click,
// also one made through the accessibility interface.
class CheckBox : public QCheckBox {
    Q_OBJECT
   public:
    using QCheckBox::QCheckBox;
};

// Radio button that behaves like an automatic radio button of a dialog:
// a click checks it and clears the other buttons of its group, and a second
// click leaves it checked. Groups come from the template's group marks, not
// from the parent widget.
class RadioButton : public QRadioButton {
    Q_OBJECT
   public:
    using QRadioButton::QRadioButton;
    void setGroup(std::vector<QRadioButton*> group) { m_group = std::move(group); }
    const std::vector<QRadioButton*>& group() const { return m_group; }

   protected:
    void nextCheckState() override;

   private:
    std::vector<QRadioButton*> m_group;
};

// A label that shows a value, such as a day of the year, while another label
// says what it is. A screen reader gets the value as the label's value and
// text, and the name from the accessible name.
class ValueLabel : public QLabel {
    Q_OBJECT
   public:
    using QLabel::QLabel;
};

// A status line: its accessible object is a status bar whose name and
// description are the text shown ("name" alone while the line is empty), and
// every change of the text is announced as a change of both.
class StatusLine : public QLabel {
    Q_OBJECT
   public:
    using QLabel::QLabel;
    void SetStatus(const QString& text);
};

// Makes assistive technology meet the dialog's check boxes and radio
// buttons as what they are, and makes its actions on them clicks, so that
// they run the same handlers as the mouse; also exposes the value of a
// ValueLabel, and the days of the calendars as dates, with their holidays
// and week numbers (dialog/monthaccess.h). Safe to call more than once.
void InstallControlAccessibility();

// A day number of the core as Qt's date, and back; the date must be valid.
QDate ToQDate(long long day);
long long DayNumberOfQDate(QDate date);

// The Turkish locale of every date shown, whatever the system's locale is.
QLocale TurkishLocale();

// Date picker: a date field with a drop-down calendar that also carries the
// time of day it was set with, as the calculator's dates do.
class DatePicker : public QDateEdit {
    Q_OBJECT
   public:
    explicit DatePicker(QWidget* parent = nullptr);
    QTime timeOfDay() const { return m_time; }
    void setTimeOfDay(QTime time) { m_time = time; }

    // The drop-down calendar, set up as the field's own: Turkish, with week
    // numbers, over the field's range. Made when first needed, so that a
    // window with date fields opens without building calendars nobody
    // opened yet.
    QCalendarWidget* popupCalendar();

   protected:
    // Tab leaves the field like any other control; the arrow keys move
    // between day, month and year.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A whole date pasted or dropped in any form the field takes is the
    // date it names, shown as the field shows dates.
    QValidator::State validate(QString& input, int& pos) const override;

   private:
    // What was typed into the field since it took the focus or since a key
    // that is no part of a written date: once it reads as a whole date
    // ("20.05.2026", "20/05/2026", "2026-05-20", "20 Mayıs 2026"), that date
    // is set, whatever the sections made of the keys on the way.
    void TypeIntoDate(const QString& text);

    QTime m_time{0, 0};
    bool m_bPopupReady = false;
    QString m_typed;
    bool m_bTypedDate = false;  // m_typed reads as a whole date
};

// Month view with week numbers over the whole range of dates.
class MonthView : public QCalendarWidget {
    Q_OBJECT
   public:
    explicit MonthView(QWidget* parent = nullptr);

   protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    void changeEvent(QEvent* event) override;

   private:
    fastpaint::MonthCells* m_cells = nullptr;
};

// Saturday and Sunday of a calendar in a red that reads on its ground, in a
// light palette and in a dark one: Qt's own pure red is under 4.5:1 against
// white and against a dark ground alike.
void ColourWeekend(QCalendarWidget* calendar);
