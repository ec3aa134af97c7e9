#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "core/holidays.h"
#include "dialog/dialog.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// "Süre ve İzin Hesabı": the last day of a legal period ("Yasal Süre") and
// the end of an annual leave ("Yıllık İzin"), each result with the steps and
// articles that produced it, as the command line's deadline and leave give
// them. The results follow every change. "Sonucu 2. Takvime Aktar" hands
// the start and the result to the main window, so that its two calendars
// show the span, and closes the box.
class CLegalDlg : public CDialog {
    Q_OBJECT
   public:
    using Transfer = std::function<void(std::chrono::sys_days start, std::chrono::sys_days result)>;
    // `start` is the first calendar's day; the user's list gives the days
    // off a leave does not charge, and is named as not moving a period.
    CLegalDlg(std::chrono::sys_days start, const dorvanta::UserHolidays& user, Transfer transfer,
              QWidget* parent = nullptr);

    void OnPeriodChanged();
    void OnLeaveChanged();
    void OnTransfer();

    // The day the transfer would put into the second calendar for the page
    // shown; empty when that page has no result.
    std::optional<std::chrono::sys_days> ResultDay() const;
    QString PeriodText() const;
    QString LeaveText() const;

   protected:
    void CreateControls() override;
    BOOL OnInitDialog() override;

   private:
    QWidget* BuildPeriodPage();
    QWidget* BuildLeavePage();
    // The week's boxes from a preset of the combo box, and back.
    void OnWeekPreset();
    void OnWeekdayBox();

    std::chrono::sys_days m_start;
    dorvanta::UserHolidays m_user;
    dorvanta::HolidaySet m_companyDays;
    bool m_bListInUse = false;
    Transfer m_transfer;
    std::optional<std::chrono::sys_days> m_periodResult;
    std::optional<std::chrono::sys_days> m_leaveResult;

    QTabWidget* m_pTabs = nullptr;
    QDateEdit* m_pServed = nullptr;
    QSpinBox* m_pAmount = nullptr;
    QComboBox* m_pUnit = nullptr;
    QCheckBox* m_pHalfMonth = nullptr;
    QComboBox* m_pLaw = nullptr;
    QCheckBox* m_pElectronic = nullptr;
    QCheckBox* m_pExempt = nullptr;
    QComboBox* m_pSaturday = nullptr;
    QPlainTextEdit* m_pPeriodResult = nullptr;

    QDateEdit* m_pFirst = nullptr;
    QDoubleSpinBox* m_pDays = nullptr;
    QCheckBox* m_pRange = nullptr;
    QDateEdit* m_pLast = nullptr;
    QRadioButton* m_pWorker = nullptr;
    QRadioButton* m_pCivil = nullptr;
    QComboBox* m_pWeek = nullptr;
    QCheckBox* m_apWorkday[7] = {};  // by c_encoding, 0 Sunday
    QComboBox* m_pHalfDay = nullptr;
    QCheckBox* m_pWeekendFree = nullptr;
    QCheckBox* m_pMine = nullptr;
    QPlainTextEdit* m_pLeaveResult = nullptr;

    QPushButton* m_pTransfer = nullptr;
};
