#pragma once

// The main window and the calculator state it carries. Every handler pulls
// the controls into these members, changes them, pushes them back and
// recalculates; the arithmetic itself is the core's.

#include <QIcon>
#include <QMenu>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "core/daycount.h"
#include "core/holidays.h"
#include "core/oledatetime.h"
#include "core/weekdays.h"
#include "dialog/controls.h"
#include "dialog/dialog.h"
#include "dialog/imagebutton.h"

class CDorvantaDlg : public CDialog {
    Q_OBJECT
   public:
    explicit CDorvantaDlg(QWidget* parent = nullptr);
    ~CDorvantaDlg() override;

    // Calculations.
    void Calculate();
    // Calendar days from `earlier` to `later` into m_nDayCount (0 on the
    // same day), with the days of the year and the years of the two dates
    // left in m_nYearDay1/2 and m_nYear1/2 (m_nYear1 the year after the
    // earlier date's). Returns 0.
    int CountCalendarDays(COleDateTime earlier, COleDateTime later);
    // The length of month nMonth (1..12) of year nYear into m_nMonthDays,
    // which is returned; any other month leaves m_nMonthDays as it was.
    int DaysInMonth(int nYear, int nMonth);
    void UpdateDayOfYear1() { UpdateDayOfYear(0); }
    void UpdateDayOfYear2() { UpdateDayOfYear(1); }
    void CalcYearsMonthsDays();

    // Filter controls and calculation triggers.
    void OnSkipMonday() { OnSkipDay(std::chrono::Monday); }
    void OnSkipTuesday() { OnSkipDay(std::chrono::Tuesday); }
    void OnSkipWednesday() { OnSkipDay(std::chrono::Wednesday); }
    void OnSkipThursday() { OnSkipDay(std::chrono::Thursday); }
    void OnSkipFriday() { OnSkipDay(std::chrono::Friday); }
    void OnSkipSaturday() { OnSkipDay(std::chrono::Saturday); }
    void OnSkipSunday() { OnSkipDay(std::chrono::Sunday); }
    void OnIncludeWorkdays();
    void OnIncludeWeekend();
    void OnIncludeAll();
    void OnCalculate();
    void OnAutoCalc();
    // "Resmî Tatiller" and "Yarım Günler": official holidays and the user's
    // list, and their half days, left out like skipped weekdays.
    void OnSkipHolidays();
    void OnSkipHalfDays();
    // "Tatil Listesi...": the editor of the user's holiday list.
    void OnEditHolidays();
    // "Süre ve İzin Hesabı": legal periods and annual leave.
    void OnLegalPeriods();
    // The user's list, tatiller.txt in the program's configuration folder.
    static QString HolidayListPath();
    // Marks the holidays left out in the months the two views show, with
    // their names as tips, while "Resmî Tatiller" is ticked; clears the
    // marks when it is not. Does nothing when the views show what is marked.
    void MarkHolidays();

    // "Tarih 1752 ile 9999 arasında değil." in the warning box, once.
    void ShowRangeWarning();

    // "Zamanda Yolculuk": Previous and Next, the unit and the step field.
    void OnPrevious() { TravelInTime(false); }
    void OnNext() { TravelInTime(true); }
    void OnIntervalDay() { OnIntervalUnit(0); }
    void OnIntervalWeek() { OnIntervalUnit(1); }
    void OnIntervalMonth() { OnIntervalUnit(2); }
    void OnIntervalYear() { OnIntervalUnit(3); }
    void OnSelectIntervalDay() { OnSelectIntervalUnit(0); }
    void OnSelectIntervalWeek() { OnSelectIntervalUnit(1); }
    void OnSelectIntervalMonth() { OnSelectIntervalUnit(2); }
    void OnSelectIntervalYear() { OnSelectIntervalUnit(3); }
    void CheckStepField();
    void OnEnterDifference();
    void OnCrossBox();

    // Calendar pairs: the handlers of each calendar's two controls, which
    // share one body that takes the calendar, 0 or 1.
    void OnPicker1Change() { OnPickerChange(0); }
    void OnPicker2Change() { OnPickerChange(1); }
    void OnPicker1Focus() { OnPickerFocus(0); }
    void OnPicker2Focus() { OnPickerFocus(1); }
    void OnMonth1Released() { OnMonthReleased(0); }
    void OnMonth2Released() { OnMonthReleased(1); }
    void OnMonth1SelChange() { OnMonthSelChange(0); }
    void OnMonth2SelChange() { OnMonthSelChange(1); }
    void OnMonth1Select() { OnMonthSelect(0); }
    void OnMonth2Select() { OnMonthSelect(1); }
    void OnPickerChange(int nCal);
    void OnPickerFocus(int nCal);
    void OnMonthReleased(int nCal);
    void OnMonthSelChange(int nCal);
    void OnMonthSelect(int nCal);
    void OnSelectCalendar1() { OnSelectCalendar(0); }
    void OnSelectCalendar2() { OnSelectCalendar(1); }
    void OnSelectBothCalendars() { OnSelectCalendar(2); }
    void OnToday();
    void OnCopy12() { OnCopy(0); }
    void OnSwap();
    void OnCopy21() { OnCopy(1); }

    // Saved dates.
    void OnSaveDates();
    void OnLoadDates() { LoadDates(); }
    // The load itself; false when it ended in a file-error box, which stops
    // the rest of the window's initialisation.
    bool LoadDates();

    // The window and its outside launches.
    void OnExit();
    void OnReadme();
    void OnAbout();
    void OnCheckUpdates();
    void OnDonate();
    void OnSysCommand(int nID, long lParam);
    QIcon OnQueryDragIcon() const { return m_hIcon; }
    void ShowWindowMenu() override;
    void BuildWindowMenu(QMenu& menu) const;

    bool OnCommand(int nID) override;

    // Off, a long count shows no progress display (for the fuzz target,
    // which loads thousands of files without painting).
    void SetProgressRepaint(bool enabled) { m_bRepaintProgress = enabled; }
    // The clock the progress display reads to tell a slow count; tests make
    // a count slow through it. An empty function is the steady clock.
    using ProgressClock = std::function<std::chrono::steady_clock::time_point()>;
    void SetProgressClock(ProgressClock clock) { m_progressClock = std::move(clock); }

    // The calculator state, in declaration order.
    int m_nDayCount = 0;      // amount of the running command; the count's scratch
    COleDateTime m_dtSecond;  // working copies of the two dates
    COleDateTime m_dtFirst;
    int m_nCalendar = -1;  // 0 first, 1 second, 2 both calendars
    int m_bMonday = 0;
    int m_bTuesday = 0;
    int m_bWednesday = 0;
    int m_bThursday = 0;
    int m_bFriday = 0;
    int m_bSaturday = 0;
    int m_bSunday = 0;
    int m_bAutoCalc = 0;
    int m_nYears = 0;
    int m_nDays = 0;
    int m_nMonths = 0;
    QIcon m_hIcon;
    COleDateTime m_dtToday;
    // The weekdays left out, in step with the seven boxes.
    dorvanta::WeekdaySet m_aSkipDay;
    int m_nSkipCount = 0;
    COleDateTime m_dtPicker1;
    COleDateTime m_dtPicker2;
    int m_nDayOfYear1 = 0;
    int m_nDayOfYear2 = 0;
    int m_nWeeks = 0;
    int m_nWeekRest = 0;
    int m_nStep = 0;
    COleDateTime m_dtMonth1;
    COleDateTime m_dtMonth2;
    int m_nTotalDays = 0;
    CProgressCtrl m_ctlProgress;
    short m_wMonth1Armed = 0;  // interaction flags of the month views
    short m_wMonth2Armed = 0;
    int m_nInterval = 0;  // 0 day, 1 week, 2 month, 3 year
    int m_nMonthRestDays = 0;
    int m_nTotalMonths = 0;
    QString m_strStatus;
    CButton m_btnCalc;
    CEdit m_editTotalDays;
    CStatic m_stcUnit;
    QString m_strUnit;
    QString m_strMessage;
    int m_nRest = 0;  // counted days beyond whole weeks
    int m_bCross = 0;
    int m_bHolidays = 0;  // "Resmî Tatiller"
    int m_bHalfDays = 0;  // "Yarım Günler"
    CImageButton m_btnCopy12;
    CImageButton m_btnSwap;
    CImageButton m_btnCopy21;

    // Working values of the count and the breakdown, left as they were last
    // computed; the numbers shown come from the core.
    double m_dSerial1 = 0.0;
    double m_dSerial2 = 0.0;
    int m_nMonthDays = 0;
    int m_nYear1 = 0, m_nYear2 = 0;
    int m_nMonth1 = 0, m_nMonth2 = 0;
    int m_nDay1 = 0, m_nDay2 = 0;
    int m_nYearDiff = 0, m_nMonthDiff = 0, m_nDayDiff = 0;
    int m_nYearDay1 = 0, m_nYearDay2 = 0;
    COleDateTime m_dtStepResult;
    COleDateTimeSpan m_span;

   protected:
    void paintEvent(QPaintEvent* event) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void CreateControls() override;

   private:
    // The members and controls of one calendar, 0 or 1.
    struct CalendarPair {
        COleDateTime& picker;
        COleDateTime& month;
        short& armed;
        int& dayOfYear;
        int pickerId;
        int monthId;
    };
    CalendarPair Pair(int nCal);

    void UpdateDayOfYear(int nCal);
    // Reads the user's holiday list (a warning names its first bad line; the
    // good lines still count) and builds the set the filter uses.
    void LoadHolidayList();
    const dorvanta::HolidaySet& Holidays() const;
    // The status line after a count that left holidays out.
    QString HolidayNote(std::chrono::sys_days earlier, std::chrono::sys_days later) const;
    // What the count and the day steps leave out: the skipped weekdays and,
    // with "Resmî Tatiller" ticked, the holidays.
    dorvanta::DayFilter Filter() const;
    void OnSkipDay(std::chrono::weekday day);
    void ApplyPreset(dorvanta::WeekdaySet skip);
    void StepProgress();
    void StartProgress();
    void EndProgress();
    void RepaintProgress();
    bool ShowsProgress() const;
    std::chrono::steady_clock::time_point ProgressNow() const;
    // The controls the progress display changes have their repaints held
    // back from the start of a count until it has run a frame.
    void CreateResultsPane();
    void HoldProgressControls();
    void ReleaseProgressControls();
    void DropUnchangedRepaints();
    void ConnectHandlers();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Moves the keyboard focus; the focus handlers of the controls concerned
    // run inside the call, before it returns.
    void SetFocusTo(int nID);
    // The dates a command changes, as the calendar radio buttons number them
    // (m_nCalendar); an index no button has changes none.
    enum class Calendars { First = 0, Second = 1, Both = 2, None = 3 };
    static constexpr Calendars CalendarsOfIndex(int index) noexcept {
        return index >= 0 && index <= static_cast<int>(Calendars::Both)
                   ? static_cast<Calendars>(index)
                   : Calendars::None;
    }
    // Previous and Next: the range check, the move of each selected date,
    // and where the cross box shows the moved dates.
    void TravelInTime(bool bForward);
    void OnIntervalUnit(int nInterval);
    void OnSelectIntervalUnit(int nInterval);
    void OnSelectCalendar(int nCalendar);
    void OnCopy(int nFrom);
    void WatchControls();

    bool m_bInStepCheck = false;  // guards the step field's focus handlers
    bool m_bInEnterDifference = false;
    bool m_bPicker1Typed = false;  // the user typed into picker 1 since its last change

    bool m_bRepaintProgress = true;
    ProgressClock m_progressClock;
    std::chrono::steady_clock::time_point m_progressStart;
    // The numbers of the last count, pushed to the results by Calculate and
    // CalcYearsMonthsDays.
    dorvanta::Difference m_difference;
    bool m_bProgressPainted = false;  // the running count's display reached the screen
    // A control whose repaints are held, with whether it was shown and what
    // it said when the count began.
    struct HeldControl {
        QWidget* widget;
        bool visible;
        QString text;
    };
    std::vector<HeldControl> m_heldControls;
    QWidget* m_resultsPane = nullptr;  // the results the count hides, as one
    // The first load, at start-up, puts today into both calendars when there
    // is no file; later loads without a file leave the dates as they are.
    bool m_bLoadedOnce = false;

    // What each month view has marked, so that a push that leaves the shown
    // months and the holidays alone marks nothing again.
    struct MarkedPage {
        int year = 0;
        int month = 0;
        bool holidays = false;
        bool halfDays = false;
        unsigned listVersion = 0;
        friend bool operator==(const MarkedPage&, const MarkedPage&) = default;
    };
    MarkedPage m_aMarkedPage[2];
    unsigned m_nHolidayListVersion = 0;  // counts the loads of the user's list

    dorvanta::UserHolidays m_userHolidays;
    mutable std::optional<dorvanta::HolidaySet> m_holidaySet;
    mutable bool m_bHolidaySetHalfDays = false;  // the half days m_holidaySet leaves out
};
