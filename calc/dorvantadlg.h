#pragma once

// The main window and the calculator state it carries. Every handler pulls
// the controls into these members, changes them, pushes them back and
// recalculates; there is no separate model object.

#include <QIcon>
#include <QMenu>
#include <QString>

#include "date/oledatetime.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/imagebutton.h"


class CDorvantaDlg : public CDialog {
    Q_OBJECT
public:
    explicit CDorvantaDlg(QWidget* parent = nullptr);
    ~CDorvantaDlg() override;

    // Calculations.
    void Calculate();
    int CountCalendarDays(COleDateTime dtEarlier, COleDateTime dtLater);
    void UpdateDayOfYear1();
    void UpdateDayOfYear2();
    void CalcYearsMonthsDays();
    int DaysInMonth(int nYear, int nMonth);

    // Filter controls and calculation triggers.
    void OnSkipMonday();
    void OnSkipTuesday();
    void OnSkipWednesday();
    void OnSkipThursday();
    void OnSkipFriday();
    void OnSkipSaturday();
    void OnSkipSunday();
    void OnIncludeWorkdays();
    void OnIncludeWeekend();
    void OnIncludeAll();
    void OnCalculate();
    void OnAutoCalc();

    // Month and year stepping of one date; each returns FALSE, after the
    // range warning, when it refused the step, and otherwise leaves the moved
    // date in m_dtStepResult.
    BOOL AddMonths(COleDateTime dt);
    BOOL SubtractMonths(COleDateTime dt);
    BOOL AddYears(COleDateTime dt);
    BOOL SubtractYears(COleDateTime dt);
    // "Tarih 1752 ile 9999 arasında değil." in the warning box, once.
    void ShowRangeWarning();

    // "Zamanda Yolculuk": Previous and Next, the unit and the step field.
    void OnPrevious();
    void OnNext();
    void OnIntervalDay();
    void OnIntervalWeek();
    void OnIntervalMonth();
    void OnIntervalYear();
    void OnSelectIntervalDay();
    void OnSelectIntervalWeek();
    void OnSelectIntervalMonth();
    void OnSelectIntervalYear();
    void CheckStepField();
    void OnEnterDifference();
    void OnCrossBox();

    // Calendar pairs.
    void OnPicker1Change();
    void OnPicker2Change();
    void OnPicker1Focus();
    void OnPicker2Focus();
    void OnMonth1Released();
    void OnMonth2Released();
    void OnMonth1SelChange();
    void OnMonth2SelChange();
    void OnMonth1Select();
    void OnMonth2Select();
    void OnSelectCalendar1();
    void OnSelectCalendar2();
    void OnSelectBothCalendars();
    void OnToday();
    void OnCopy12();
    void OnSwap();
    void OnCopy21();

    // Saved dates.
    void OnSaveDates();
    void OnLoadDates();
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
    // The window's own window menu, on Alt+Space.
    void ShowWindowMenu();
    void BuildWindowMenu(QMenu& menu) const;

    // Runs the handler of a control or menu command number, exactly as a
    // click on that control would. False for a number without a handler.
    virtual bool OnCommand(int nID);

    // Benchmarks measure the count without the progress repaints.
    void SetProgressRepaint(bool enabled) { m_bRepaintProgress = enabled; }

    // The calculator state, in declaration order.
    int m_nDayCount = 0;  // counter of the calculations and amount of the navigation
    COleDateTime m_dtSecond;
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
    // Indexed by day of week, 1 Sunday .. 7 Saturday; 1 = skipped.
    int m_aSkipDay[8] = {};
    int m_nSkipCount = 0;
    COleDateTime m_dtPicker1;
    COleDateTime m_dtPicker2;
    double m_dSerial1 = 0.0;
    double m_dSerial2 = 0.0;
    int m_nMonthDays = 0;  // last result of DaysInMonth
    int m_nDayOfYear1 = 0;
    int m_nDayOfYear2 = 0;
    int m_nWeeks = 0;
    int m_nWeekRest = 0;
    int m_nYear1 = 0;
    int m_nYear2 = 0;
    int m_nDay1 = 0;
    int m_nDay2 = 0;
    int m_nMonth1 = 0;
    int m_nMonth2 = 0;
    int m_nYearDiff = 0;
    int m_nMonthDiff = 0;
    int m_nDayDiff = 0;
    int m_nStep = 0;
    COleDateTime m_dtMonth1;
    COleDateTime m_dtMonth2;
    int m_nTotalDays = 0;
    int m_nYearDay1 = 0;
    int m_nYearDay2 = 0;
    CProgressCtrl m_ctlProgress;
    short m_wMonth1Armed = 0;  // interaction flags of the month views
    short m_wMonth2Armed = 0;
    int m_nInterval = 0;  // 0 day, 1 week, 2 month, 3 year
    COleDateTime m_dtStepResult;
    int m_nMonthRestDays = 0;
    int m_nTotalMonths = 0;
    QString m_strStatus;
    CButton m_btnCalc;
    CEdit m_editTotalDays;
    CStatic m_stcUnit;
    QString m_strUnit;
    QString m_strMessage;
    COleDateTimeSpan m_span;
    int m_nRest = 0;  // counted days beyond whole weeks
    int m_bCross = 0;
    CImageButton m_btnCopy12;
    CImageButton m_btnSwap;
    CImageButton m_btnCopy21;

protected:
    void paintEvent(QPaintEvent* event) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void CreateControls() override;

private:
    void OnSkipDay(int flag, int weekday);
    void ApplyPreset(const int (&skip)[8]);
    void WalkFilteredCount(int stepInterval);
    void StartProgress();
    void EndProgress();
    void RepaintProgress();
    void ConnectHandlers();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Moves the keyboard focus; the focus handlers of the controls concerned
    // run inside the call, before it returns.
    void SetFocusTo(int nID);
    void TravelInTime(bool bForward);
    void MoveByDays(COleDateTime& dt, long long nDays, bool bFiltered, bool bForward);
    void ShowUnit(const QString& word);
    void OnIntervalUnit(int nInterval, const QString& word);
    void OnSelectIntervalUnit(int nInterval, int nRadioID, const QString& word);
    void WatchControls();

    bool m_bInStepCheck = false;  // guards the step field's focus handlers
    bool m_bInEnterDifference = false;
    bool m_bPicker1Typed = false;  // the user typed into picker 1 since its last change

    bool m_bRepaintProgress = true;
};
