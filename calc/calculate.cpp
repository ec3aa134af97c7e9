#include <QWidget>

#include <cmath>
#include <cstdlib>

#include "calc/dorvantadlg.h"
#include "date/calendar.h"
#include "ui/resource.h"

namespace {

const QString kStatusCalculating = QStringLiteral("Hesaplıyor...");

// Spans longer than this many walk iterations per eleventh show the progress.
constexpr int kProgressThreshold = 700;
constexpr double kIntervalDivisor = 11.0;

// Every result edit and label of the results group except the total-days
// edit, which is hidden and shown through m_editTotalDays.
constexpr int kHiddenDuringCount[] = {
    IDC_WEEKS, IDC_YEARS, IDC_MONTHS, IDC_WEEKREST, IDC_DAYS, IDC_HEAD_WEEKREST,
    IDC_LABEL_DAYS, IDC_LABEL_WEEKS, IDC_LABEL_YEARS, IDC_HEAD_YEARS, IDC_HEAD_MONTHS,
    IDC_HEAD_DAYS, IDC_TOTALMONTHS, IDC_MONTHRESTDAYS, IDC_LABEL_MONTHS, IDC_HEAD_TOTALDAYS,
    IDC_HEAD_WEEKS, IDC_HEAD_TOTALMONTHS, IDC_HEAD_MONTHRESTDAYS,
};

// Truncates toward zero and takes the absolute value without overflowing.
int StepInterval(double spanDays) {
    const double v = std::fabs(std::trunc(spanDays / kIntervalDivisor));
    if (!(v < 2147483647.0)) return 2147483647;
    return static_cast<int>(v);
}

}  // namespace

void CDorvantaDlg::Calculate() {
    m_nDayCount = 0;
    m_nSkipCount = 0;
    for (int flag : {m_bMonday, m_bTuesday, m_bWednesday, m_bThursday, m_bFriday, m_bSaturday,
                     m_bSunday})
        if (flag == 1) ++m_nSkipCount;

    m_dtFirst = m_dtPicker1;
    m_dtSecond = m_dtPicker2;

    auto plainCount = [this] {
        if (m_dtFirst < m_dtSecond) CountCalendarDays(m_dtFirst, m_dtSecond);
        else CountCalendarDays(m_dtSecond, m_dtFirst);
        if (m_nDayCount < 0) m_nDayCount = -m_nDayCount;
    };

    if (m_nSkipCount == 0) {
        plainCount();
        m_nTotalDays = m_nDayCount;
        m_nRest = m_nDayCount % 7;
        UpdateData(FALSE);
    } else {
        const int interval = StepInterval(static_cast<double>(m_dtFirst - m_dtSecond));
        if (interval > kProgressThreshold) StartProgress();

        m_dtFirst = m_dtMonth1;
        m_dtSecond = m_dtMonth2;
        m_nDayCount = 0;
        m_dSerial1 = m_dtFirst;
        m_dSerial2 = m_dtSecond;
        m_nRest = 0;
        WalkFilteredCount(interval);

        m_dtFirst = m_dtPicker1;
        m_dtSecond = m_dtPicker2;
        m_nTotalDays = m_nDayCount;
        UpdateData(FALSE);
        UpdateData(FALSE);
        EndProgress();
    }

    plainCount();
    m_nWeeks = (m_nDayCount - m_nDayCount % 7) / 7;
    if (m_nSkipCount == 0) m_nRest = m_nDayCount % 7;
    m_nWeekRest = m_nRest;
    UpdateData(FALSE);
    CalcYearsMonthsDays();
}

// Counts the days that are not skipped from the earlier month-view date up to
// the day before the later one. Each calendar day is looked at exactly once,
// also where serials before 30 December 1899 carry a time of day. The count
// goes in chunks between two steps of the progress bar, so the bar still
// moves about ten times during a long count.
void CDorvantaDlg::WalkFilteredCount(int stepInterval) {
    double* movingSerial = nullptr;
    COleDateTime* moving = nullptr;
    const COleDateTime* fixed = nullptr;
    if (m_dtFirst > m_dtSecond) {
        movingSerial = &m_dSerial1;
        moving = &m_dtFirst;
        fixed = &m_dtSecond;
    } else if (m_dtFirst < m_dtSecond) {
        movingSerial = &m_dSerial2;
        moving = &m_dtSecond;
        fixed = &m_dtFirst;
    } else {
        return;
    }
    long long later = 0;
    long long earlier = 0;
    if (!moving->GetDayNumber(later) || !fixed->GetDayNumber(earlier) || later <= earlier) return;

    // The walk steps the bar once every (interval + 1) iterations, one
    // iteration per day.
    long long counted = 0;
    long long day = later;
    if (stepInterval > kProgressThreshold) {
        const long long chunk = static_cast<long long>(stepInterval) + 1;
        while (day - earlier >= chunk) {
            counted += dorvanta::CountUnskippedDays(day - chunk, day, m_aSkipDay);
            day -= chunk;
            m_ctlProgress.StepIt();
            m_strStatus = kStatusCalculating;
            UpdateData(FALSE);
            RepaintProgress();
        }
    }
    counted += dorvanta::CountUnskippedDays(earlier, day, m_aSkipDay);

    m_nDayCount = static_cast<int>(counted);
    const int perWeek = 7 - m_nSkipCount;
    m_nRest = perWeek > 0 ? static_cast<int>(counted % perWeek) : 0;
    const double reached =
        COleDateTime::FromLinear(COleDateTime::ToLinear(*movingSerial) - double(later - earlier));
    *movingSerial = reached;
    *moving = reached;
}

void CDorvantaDlg::StartProgress() {
    m_ctlProgress.ShowWindow(SW_SHOW);
    m_strStatus = kStatusCalculating;
    m_editTotalDays.ShowWindow(SW_HIDE);
    UpdateData(FALSE);
    for (int id : kHiddenDuringCount)
        if (QWidget* w = GetDlgItem(id)) w->hide();
    RepaintProgress();
}

void CDorvantaDlg::EndProgress() {
    m_editTotalDays.ShowWindow(SW_SHOW);
    for (int id : kHiddenDuringCount)
        if (QWidget* w = GetDlgItem(id)) w->show();
    m_ctlProgress.ShowWindow(SW_HIDE);
    m_strStatus.clear();
    UpdateData(FALSE);
}

// Paints the results group at once: the walk dispatches no events, so
// without this the bar and the status line would only show after the count.
void CDorvantaDlg::RepaintProgress() {
    if (!m_bRepaintProgress || !isVisible()) return;
    const QRect group = MapDialogRect(7, 234, 366, 70);
    ClientArea()->repaint(group);
}

int CDorvantaDlg::CountCalendarDays(COleDateTime dtEarlier, COleDateTime dtLater) {
    m_nYearDay1 = dtEarlier.GetDayOfYear();
    m_nYearDay2 = dtLater.GetDayOfYear();
    m_nYear1 = dtEarlier.GetYear();
    m_nYear2 = dtLater.GetYear();
    if (m_nYear1 == m_nYear2) m_nDayCount = m_nYearDay2 - m_nYearDay1;
    else m_nDayCount = dorvanta::YearLength(m_nYear1) - m_nYearDay1 + m_nYearDay2;
    m_nYear1 = dtEarlier.GetYear() + 1;
    m_nDayCount += static_cast<int>(dorvanta::DaysInYears(m_nYear1, m_nYear2));
    return 0;
}

void CDorvantaDlg::UpdateDayOfYear1() { m_nDayOfYear1 = m_dtPicker1.GetDayOfYear(); }

void CDorvantaDlg::UpdateDayOfYear2() { m_nDayOfYear2 = m_dtPicker2.GetDayOfYear(); }

int CDorvantaDlg::DaysInMonth(int nYear, int nMonth) {
    const int length = dorvanta::MonthLength(nYear, nMonth);
    if (length > 0) m_nMonthDays = length;
    return m_nMonthDays;
}

void CDorvantaDlg::CalcYearsMonthsDays() {
    m_nYear1 = m_dtPicker1.GetYear();
    m_nYear2 = m_dtPicker2.GetYear();
    m_nMonth1 = m_dtPicker1.GetMonth();
    m_nMonth2 = m_dtPicker2.GetMonth();
    m_nDay1 = m_dtPicker1.GetDay();
    m_nDay2 = m_dtPicker2.GetDay();

    m_dtFirst = m_dtMonth1;
    m_dtSecond = m_dtMonth2;

    m_nYearDiff = std::abs(m_nYear1 - m_nYear2);
    m_nMonthDiff = m_nMonth2 - m_nMonth1;
    m_nDayDiff = m_nDay2 - m_nDay1;

    if (m_dtFirst < m_dtSecond) {
        if (m_nMonthDiff < 0) {
            m_nMonthDiff += 12;
            --m_nYearDiff;
        }
        if (m_nDayDiff < 0) {
            m_nDayCount = DaysInMonth(m_nYear1, m_nMonth1) + m_nDay2 - m_nDay1;
            --m_nMonthDiff;
        } else if (m_nDayDiff > 0) {
            m_nDayCount = m_nDay2 - m_nDay1;
        } else {
            m_nDayCount = 0;
        }
        if (m_nMonthDiff == -1) {
            --m_nYearDiff;
            m_nMonthDiff += 12;
        }
    } else if (m_dtFirst > m_dtSecond) {
        if (m_nMonthDiff < 0) {
            m_nMonthDiff = -m_nMonthDiff;
        } else if (m_nMonthDiff > 0) {
            m_nMonthDiff = 12 - m_nMonthDiff;
            --m_nYearDiff;
        }
        if (m_nDayDiff > 0) {
            m_nDayCount = DaysInMonth(m_nYear2, m_nMonth2) + m_nDay1 - m_nDay2;
            --m_nMonthDiff;
        } else if (m_nDayDiff < 0) {
            m_nDayCount = m_nDay1 - m_nDay2;
        } else {
            m_nDayCount = 0;
        }
        if (m_nMonthDiff == -1) {
            --m_nYearDiff;
            m_nMonthDiff += 12;
        }
    }

    m_nDays = m_nDayCount;
    m_nMonthRestDays = m_nDayCount;

    if (m_nSkipCount != 0) {
        // Of the remaining days, count only the weekdays that are not skipped.
        // They are the days just before whichever date has the larger day of
        // the month, in that calendar's month view.
        const int remaining = m_nDayCount;
        const COleDateTime* anchor = nullptr;
        if (m_nDayDiff > 0) anchor = &m_dtMonth2;
        else if (m_nDayDiff < 0) anchor = &m_dtMonth1;
        m_nDayCount = 0;
        long long anchorDay = 0;
        if (anchor && anchor->GetDayNumber(anchorDay)) {
            m_dSerial2 = *anchor;
            m_dSerial1 = COleDateTime::FromLinear(COleDateTime::ToLinear(m_dSerial2) - remaining);
            m_nDayCount = static_cast<int>(
                dorvanta::CountUnskippedDays(anchorDay - remaining, anchorDay, m_aSkipDay));
            m_dSerial2 = m_dSerial1;
        }
        m_nDays = m_nDayCount;
        m_nMonthRestDays = m_nDayCount;
    }

    m_nYears = m_nYearDiff;
    m_nTotalMonths = m_nYearDiff * 12 + m_nMonthDiff;
    m_nMonths = m_nMonthDiff;
    UpdateData(FALSE);
}
