#include "ui/controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QGroupBox>
#include <QProgressBar>
#include <QFont>
#include <QWidget>

BOOL CWnd::ShowWindow(int nCmdShow) {
    if (!m_hWnd) return FALSE;
    const BOOL wasVisible = m_hWnd->isVisibleTo(m_hWnd->parentWidget()) ? TRUE : FALSE;
    m_hWnd->setVisible(nCmdShow != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return m_hWnd && m_hWnd->isVisible() ? TRUE : FALSE; }

void CWnd::SetWindowText(const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(m_hWnd)) label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) button->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(m_hWnd)) group->setTitle(text);
    else if (m_hWnd) m_hWnd->setWindowTitle(text);
}

QString CWnd::GetWindowText() const {
    if (auto* label = qobject_cast<QLabel*>(m_hWnd)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(m_hWnd)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(m_hWnd)) return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(m_hWnd)) return group->title();
    return m_hWnd ? m_hWnd->windowTitle() : QString();
}

int CProgressCtrl::StepIt() {
    const int previous = m_nPos;
    m_nPos += m_nStep;
    if (m_nPos > m_nUpper) m_nPos = m_nLower + (m_nPos - m_nUpper - 1) % (m_nUpper - m_nLower + 1);
    if (auto* bar = qobject_cast<QProgressBar*>(m_hWnd)) bar->setValue(m_nPos);
    return previous;
}

void RadioButton::nextCheckState() {
    for (QRadioButton* other : m_group)
        if (other != this) other->setChecked(false);
    setChecked(true);
}

QLocale TurkishLocale() { return QLocale(QLocale::Turkish, QLocale::Turkey); }

namespace {
const QDate kFirstDate(100, 1, 1);
const QDate kLastDate(9999, 12, 31);
}  // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    const QLocale tr = TurkishLocale();
    setLocale(tr);
    setDisplayFormat(tr.dateFormat(QLocale::LongFormat));
    setDateRange(kFirstDate, kLastDate);
    setCalendarPopup(true);
    // The field has a drop-down calendar, not step buttons; with them, a
    // click into the text could step the date.
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    if (QCalendarWidget* popup = calendarWidget()) {
        popup->setLocale(tr);
        popup->setDateRange(kFirstDate, kLastDate);
        popup->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    }
}

MonthView::MonthView(QWidget* parent) : QCalendarWidget(parent) {
    setLocale(TurkishLocale());
    setDateRange(kFirstDate, kLastDate);
    setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    setSelectionMode(QCalendarWidget::SingleSelection);
    setGridVisible(false);
}
