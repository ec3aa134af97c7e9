// Calculate and the breakdown: the window's side of the day count. The
// numbers come from the core; here they are pushed, and a long filtered count
// shows its progress display while it runs.
#include <QCoreApplication>
#include <QEvent>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/calendar.h"
#include "core/daycount.h"
#include "window/dorvantadlg.h"
#include "window/mainlayout.h"
#include "window/resource.h"

namespace {

const QString kStatusCalculating = QStringLiteral("Hesaplıyor...");

// A filtered count whose step interval (an eleventh of its span in days)
// exceeds this shows the progress display; the bar steps once an interval.
constexpr int kProgressThreshold = 700;
constexpr double kIntervalDivisor = 11.0;

// The display is painted only once a count has run a frame: a count that
// ends sooner shows its results and nothing of the display.
constexpr std::chrono::milliseconds kProgressDelay{16};

// Every result edit and label of the results group except the total-days
// edit, which is hidden and shown through m_editTotalDays.
constexpr int kHiddenDuringCount[] = {
    IDC_WEEKS,
    IDC_YEARS,
    IDC_MONTHS,
    IDC_WEEKREST,
    IDC_DAYS,
    IDC_HEAD_WEEKREST,
    IDC_LABEL_DAYS,
    IDC_LABEL_WEEKS,
    IDC_LABEL_YEARS,
    IDC_HEAD_YEARS,
    IDC_HEAD_MONTHS,
    IDC_HEAD_DAYS,
    IDC_TOTALMONTHS,
    IDC_MONTHRESTDAYS,
    IDC_LABEL_MONTHS,
    IDC_HEAD_TOTALDAYS,
    IDC_HEAD_WEEKS,
    IDC_HEAD_TOTALMONTHS,
    IDC_HEAD_MONTHRESTDAYS,
};

// Truncates toward zero and takes the absolute value without overflowing.
int StepInterval(double spanDays) {
    const double v = std::fabs(std::trunc(spanDays / kIntervalDivisor));
    constexpr int kMax = std::numeric_limits<int>::max();
    if (!(v < static_cast<double>(kMax))) return kMax;
    return static_cast<int>(v);
}

}  // namespace

void CDorvantaDlg::Calculate() {
    m_nSkipCount = m_aSkipDay.SkippedCount();
    m_dtFirst = m_dtPicker1;
    m_dtSecond = m_dtPicker2;
    const std::chrono::sys_days first = dorvanta::DayOfDate(m_dtPicker1);
    const std::chrono::sys_days second = dorvanta::DayOfDate(m_dtPicker2);
    if (m_dtFirst < m_dtSecond)
        CountCalendarDays(m_dtFirst, m_dtSecond);
    else
        CountCalendarDays(m_dtSecond, m_dtFirst);
    const dorvanta::DayFilter filter = Filter();
    // The interval is taken from the picker values, time of day included.
    const int interval = StepInterval(static_cast<double>(m_dtPicker1 - m_dtPicker2));
    dorvanta::CountProgress progress;
    if (!filter.Empty() && interval > kProgressThreshold)
        progress = {static_cast<long long>(interval) + 1, [this] { StepProgress(); }};
    if (progress.step) StartProgress();
    m_difference = dorvanta::Diff(first, second, filter, progress);
    if (progress.step) EndProgress();

    const dorvanta::DayRows& rows = m_difference.rows;
    // The line under the results says what the holidays took away; it is
    // empty otherwise, as after any count.
    m_strStatus = m_bHolidays == 1 ? HolidayNote(std::min(first, second), std::max(first, second))
                                   : QString();
    m_nTotalDays = rows.totalDays;
    m_nWeeks = rows.weeks;
    m_nRest = rows.weekRest;
    m_nWeekRest = rows.weekRest;
    CalcYearsMonthsDays();
}

// One interval of a long count done: the bar steps, as a day-by-day walk
// stepping once an interval would move it, about ten times a count.
void CDorvantaDlg::StepProgress() {
    m_ctlProgress.StepIt();
    m_strStatus = kStatusCalculating;
    // Of the members the window shows, a count changes only the status line
    // until it ends; the others were pushed as it began.
    CDataExchange dx(this, FALSE);
    DDX_Text(&dx, IDC_STATUS, m_strStatus);
    RepaintProgress();
}

// The display changes the controls at once, so that they say a count is
// running, but holds back their repaints: a count that ends within a frame
// leaves on screen only the results that changed.
void CDorvantaDlg::StartProgress() {
    m_progressStart = ProgressNow();
    m_bProgressPainted = false;
    HoldProgressControls();
    m_ctlProgress.ShowWindow(SW_SHOW);
    m_strStatus = kStatusCalculating;
    // The results go as one with their pane; each of them is then hidden
    // without any work of the window system.
    m_resultsPane->hide();
    m_editTotalDays.ShowWindow(SW_HIDE);
    UpdateData(FALSE);
    for (int id : kHiddenDuringCount)
        if (QWidget* w = GetDlgItem(id)) w->hide();
}

void CDorvantaDlg::EndProgress() {
    m_ctlProgress.ShowWindow(SW_HIDE);
    m_strStatus.clear();
    UpdateData(FALSE);
    // While nothing of the display reached the screen, the held controls get
    // their updates back before the results show again, so that showing
    // them repaints nothing by itself.
    if (!m_bProgressPainted) ReleaseProgressControls();
    m_editTotalDays.ShowWindow(SW_SHOW);
    for (int id : kHiddenDuringCount)
        if (QWidget* w = GetDlgItem(id)) w->show();
    m_resultsPane->show();
    if (m_bProgressPainted) {
        // The whole group, as the bar leaves it and the results come back;
        // an update, not the repaint of a showing, so that a later count in
        // the same turn of the event loop cannot drop it.
        const DialogRect& g = kResultsGroupDu;
        ClientArea()->update(MapDialogRect(g.x, g.y, g.w, g.h));
    } else {
        DropUnchangedRepaints();
    }
    m_heldControls.clear();
}

bool CDorvantaDlg::ShowsProgress() const { return m_bRepaintProgress && isVisible(); }

std::chrono::steady_clock::time_point CDorvantaDlg::ProgressNow() const {
    return m_progressClock ? m_progressClock() : std::chrono::steady_clock::now();
}

// Paints the bar and the status line at once, once the count has run a
// frame: the count dispatches no events, so without this they would only
// show after the count.
void CDorvantaDlg::RepaintProgress() {
    if (!ShowsProgress()) return;
    if (!m_bProgressPainted) {
        if (ProgressNow() - m_progressStart < kProgressDelay) return;
        m_bProgressPainted = true;
        ReleaseProgressControls();
        // The whole group once, as the results leave it; then the steps
        // repaint only what moves.
        const DialogRect& g = kResultsGroupDu;
        ClientArea()->repaint(MapDialogRect(g.x, g.y, g.w, g.h));
        return;
    }
    for (int id : {IDC_PROGRESS, IDC_STATUS}) GetDlgItem(id)->repaint();
}

// The results hidden during a count lie on a pane of their own, over the
// whole client area and masked to them, at the places the template gives.
// Shown one by one, each would ask the X server where the pointer is when it
// is over the window; the pane asks once.
void CDorvantaDlg::CreateResultsPane() {
    QWidget* client = ClientArea();
    m_resultsPane = new QWidget(client);
    m_resultsPane->setGeometry(client->rect());
    QRegion covered;
    auto adopt = [&](int id) {
        QWidget* w = GetDlgItem(id);
        if (!w) return;
        const QRect place = w->geometry();
        w->setParent(m_resultsPane);
        w->setGeometry(place);
        covered += place;
    };
    adopt(IDC_TOTALDAYS);
    for (int id : kHiddenDuringCount) adopt(id);
    m_resultsPane->setMask(covered);
}

// The bar, the status line and the results, with what each showed; their
// repaints wait until the display is to be seen, or the count has ended.
void CDorvantaDlg::HoldProgressControls() {
    m_heldControls.clear();
    auto hold = [this](QWidget* w) {
        if (!w) return;
        m_heldControls.push_back({w, !w->isHidden(), WindowTextOf(w)});
        w->setUpdatesEnabled(false);
    };
    hold(GetDlgItem(IDC_PROGRESS));
    hold(GetDlgItem(IDC_STATUS));
    hold(m_resultsPane);
    hold(GetDlgItem(IDC_TOTALDAYS));
    for (int id : kHiddenDuringCount) hold(GetDlgItem(id));
}

// A hidden control's updates come back without a repaint; a shown one, the
// status line, is repainted.
void CDorvantaDlg::ReleaseProgressControls() {
    for (const HeldControl& h : m_heldControls) h.widget->setUpdatesEnabled(true);
}

// Showing a widget posts its repaint. The pane has no pixels of its own, and
// a result that shows what it showed before the count has its pixels on
// screen already.
void CDorvantaDlg::DropUnchangedRepaints() {
    for (const HeldControl& h : m_heldControls) {
        QWidget* w = h.widget;
        if (h.visible && !w->isHidden() && WindowTextOf(w) == h.text)
            QCoreApplication::removePostedEvents(w, QEvent::UpdateLater);
    }
}

void CDorvantaDlg::UpdateDayOfYear(int nCal) {
    CalendarPair pair = Pair(nCal);
    pair.dayOfYear = pair.picker.GetDayOfYear();
}

// The breakdown of the count Calculate has just made.
void CDorvantaDlg::CalcYearsMonthsDays() {
    // The pickers and month views of a calendar name the same day.
    const std::chrono::sys_days day1 = dorvanta::DayOfDate(m_dtMonth1),
                                day2 = dorvanta::DayOfDate(m_dtMonth2);
    const dorvanta::Breakdown& b = m_difference.breakdown;
    m_nYear1 = m_dtPicker1.GetYear();
    m_nYear2 = m_dtPicker2.GetYear();
    m_nMonth1 = m_dtPicker1.GetMonth();
    m_nMonth2 = m_dtPicker2.GetMonth();
    m_nDay1 = m_dtPicker1.GetDay();
    m_nDay2 = m_dtPicker2.GetDay();
    m_nYearDiff = b.years;
    m_nMonthDiff = b.months;
    m_nDayDiff = m_nDay2 - m_nDay1;
    // A month is borrowed from the earlier date when the later one's day of
    // the month is smaller.
    const bool firstEarlier = day1 < day2;
    if ((firstEarlier && m_nDayDiff < 0) || (day2 < day1 && m_nDayDiff > 0))
        DaysInMonth(firstEarlier ? m_nYear1 : m_nYear2, firstEarlier ? m_nMonth1 : m_nMonth2);
    m_dtFirst = m_dtMonth1;
    m_dtSecond = m_dtMonth2;
    m_nDayCount = b.days;
    m_nDays = b.days;
    m_nMonthRestDays = b.days;
    m_nYears = b.years;
    m_nMonths = b.months;
    m_nTotalMonths = b.TotalMonths();
    UpdateData(FALSE);
}

int CDorvantaDlg::CountCalendarDays(COleDateTime earlier, COleDateTime later) {
    m_nYearDay1 = earlier.GetDayOfYear();
    m_nYearDay2 = later.GetDayOfYear();
    m_nYear1 = earlier.GetYear() + 1;
    m_nYear2 = later.GetYear();
    m_nDayCount =
        static_cast<int>((dorvanta::DayOfDate(later) - dorvanta::DayOfDate(earlier)).count());
    return 0;
}

int CDorvantaDlg::DaysInMonth(int nYear, int nMonth) {
    if (nMonth >= 1 && nMonth <= 12) m_nMonthDays = dorvanta::MonthLength(nYear, nMonth);
    return m_nMonthDays;
}
