// The holidays a count leaves out, marked in the two month views while
// "Resmî Tatiller" is ticked, each with its name as a tip.
#include <QCalendarWidget>
#include <QDate>
#include <QPalette>
#include <QTextCharFormat>

#include "core/calendar.h"
#include "window/dorvantadlg.h"
#include "window/resource.h"

namespace {

// A view shows its month and parts of the next and previous ones: at most
// two weeks on either side.
constexpr std::chrono::days kShownMarginDays{14};

// Whole days on a red ground, half days on an amber one, each with a text
// colour that stays readable on its ground in a light or a dark palette.
QTextCharFormat MarkFormat(const QPalette& palette, dorvanta::HolidayKind kind) {
    const bool dark = palette.color(QPalette::Base).lightness() < 128;
    const bool whole = kind == dorvanta::HolidayKind::WholeDay;
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    format.setFontItalic(!whole);
    if (whole) {
        format.setBackground(dark ? QColor(0x6b, 0x1f, 0x1f) : QColor(0xff, 0xd6, 0xd6));
        format.setForeground(dark ? QColor(0xff, 0xc4, 0xc4) : QColor(0x9c, 0x00, 0x00));
    } else {
        format.setBackground(dark ? QColor(0x5c, 0x45, 0x10) : QColor(0xff, 0xec, 0xb8));
        format.setForeground(dark ? QColor(0xff, 0xdf, 0x99) : QColor(0x7a, 0x45, 0x00));
    }
    return format;
}

QString TipOf(const dorvanta::Holiday& h) {
    QString tip =
        h.name.empty() ? QStringLiteral("Tatil listenizdeki gün") : QString::fromStdString(h.name);
    if (h.kind == dorvanta::HolidayKind::HalfDay) tip += QStringLiteral(" (13:00'ten sonra)");
    return tip;
}

}  // namespace

void CDorvantaDlg::MarkHolidays() {
    const bool on = m_bHolidays == 1;
    for (int nCal : {0, 1}) {
        auto* view = static_cast<QCalendarWidget*>(GetDlgItem(nCal == 0 ? IDC_MONTH1 : IDC_MONTH2));
        if (view == nullptr) continue;
        const MarkedPage page{view->yearShown(), view->monthShown(), on, m_bHalfDays == 1,
                              m_nHolidayListVersion};
        MarkedPage& marked = m_aMarkedPage[nCal];
        if (page == marked) continue;
        // Clearing every date's format takes the marks of the last page away.
        if (marked.holidays) view->setDateTextFormat(QDate(), QTextCharFormat());
        marked = page;
        if (!on) continue;
        const dorvanta::HolidaySet& set = Holidays();
        const std::chrono::sys_days first =
            std::chrono::sys_days{std::chrono::year{page.year} / static_cast<unsigned>(page.month) /
                                  1} -
            kShownMarginDays;
        const std::chrono::sys_days last =
            first + kShownMarginDays +
            std::chrono::days{dorvanta::MonthLength(page.year, page.month)} + kShownMarginDays;
        const QTextCharFormat whole = MarkFormat(view->palette(), dorvanta::HolidayKind::WholeDay);
        const QTextCharFormat half = MarkFormat(view->palette(), dorvanta::HolidayKind::HalfDay);
        for (std::chrono::sys_days day = first; day < last; day += std::chrono::days{1}) {
            const dorvanta::Holiday* h = set.Find(day);
            if (h == nullptr) continue;
            QTextCharFormat format = h->kind == dorvanta::HolidayKind::WholeDay ? whole : half;
            format.setToolTip(TipOf(*h));
            view->setDateTextFormat(ToQDate(dorvanta::NumberOfDay(day)), format);
        }
    }
}
