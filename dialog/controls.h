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
#include <functional>
#include <vector>

class QWidget;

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

// Runs a button's press with its repaint held to the next frame.
void PressWithoutRepaint(QWidget* button, const std::function<void()>& press);
// Runs a button's release, and the click it may make, with the repaint Qt
// makes at once before the button says it was released held to the next
// frame.
void ReleaseWithoutRepaint(QAbstractButton* button, const std::function<void()>& release);

// A button whose press, and the click that ends it, by the mouse or the
// space key, show the new look with the next frame, together with what the
// click's handlers change, rather than repainting the button at once: a
// release already waiting then costs one paint of the button instead of
// two, and a press alone still shows within the frame.
template <class Button>
class NextFrameButton : public Button {
   public:
    using Button::Button;

   protected:
    void mousePressEvent(QMouseEvent* event) override {
        PressWithoutRepaint(this, [&] { Button::mousePressEvent(event); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        ReleaseWithoutRepaint(this, [&] { Button::mouseReleaseEvent(event); });
    }
    void keyPressEvent(QKeyEvent* event) override {
        PressWithoutRepaint(this, [&] { Button::keyPressEvent(event); });
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        ReleaseWithoutRepaint(this, [&] { Button::keyReleaseEvent(event); });
    }
};

// Check box of a dialog. Every user change reaches its handlers as a click,
// also one made through the accessibility interface.
class CheckBox : public NextFrameButton<QCheckBox> {
    Q_OBJECT
   public:
    using NextFrameButton::NextFrameButton;
};

// Radio button that behaves like an automatic radio button of a dialog:
// a click checks it and clears the other buttons of its group, and a second
// click leaves it checked. Groups come from the template's group marks, not
// from the parent widget.
class RadioButton : public NextFrameButton<QRadioButton> {
    Q_OBJECT
   public:
    using NextFrameButton::NextFrameButton;
    void setGroup(std::vector<QRadioButton*> group) { m_group = std::move(group); }
    const std::vector<QRadioButton*>& group() const { return m_group; }

   protected:
    void nextCheckState() override;

   private:
    std::vector<QRadioButton*> m_group;
};

class QStyleOptionGroupBox;

// Group box drawn from pictures of its frame and title. The controls it
// frames lie over it, and the repaint of any of them paints the box beneath
// it again: the style's frame, which Fusion looks up by file name and
// stretches over the whole box on every paint, and the title's layout. The
// pictures hold the window's background too, and the inside, one colour,
// is filled, so that nothing below the box is painted either; they are
// drawn anew only when something they show changes.
class GroupBox : public QGroupBox {
    Q_OBJECT
   public:
    explicit GroupBox(const QString& title, QWidget* parent = nullptr);

   protected:
    void paintEvent(QPaintEvent* event) override;

   private:
    // Everything the picture is drawn from.
    struct Look {
        QSize size;
        qreal dpr = 0;
        int state = 0;
        QString text;
        qint64 palette = 0;
        QRgb ground = 0;
        QFont font;
        const void* style = nullptr;
        bool operator==(const Look&) const = default;
    };
    void FindInside(const QStyleOptionGroupBox& option, const QColor& ground);
    void DrawFrame(QPainter* p, const QStyleOptionGroupBox& option, const QColor& ground);
    void KeepEdges(const QStyleOptionGroupBox& option, const QColor& ground);

    Look m_look;
    // The pictures around the inside, and where they go; the inside is
    // filled with the one colour the frame leaves there.
    QImage m_edges[4];
    QPoint m_edgeAt[4];
    QRect m_inside;
    QColor m_insideColour;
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
    void changeEvent(QEvent* event) override;
};

// Saturday and Sunday of a calendar in a red that reads on its ground, in a
// light palette and in a dark one: Qt's own pure red is under 4.5:1 against
// white and against a dark ground alike.
void ColourWeekend(QCalendarWidget* calendar);
