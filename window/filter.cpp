// The "Gün Atla" boxes, the presets of "Dahil Et", "Hesapla" and
// "Otomatik Hesapla".
#include <QDir>
#include <QFile>

#include "core/calendar.h"
#include "files/holidaylist.h"
#include "window/dorvantadlg.h"
#include "window/holidaydlg.h"
#include "window/resource.h"

namespace {

// The seven weekday flags and the weekday each box leaves out.
using WeekdayFlag = int CDorvantaDlg::*;
struct WeekdayBox {
    WeekdayFlag flag;
    std::chrono::weekday day;
};
constexpr WeekdayBox kWeekdayBoxes[] = {
    {&CDorvantaDlg::m_bMonday, std::chrono::Monday},
    {&CDorvantaDlg::m_bTuesday, std::chrono::Tuesday},
    {&CDorvantaDlg::m_bWednesday, std::chrono::Wednesday},
    {&CDorvantaDlg::m_bThursday, std::chrono::Thursday},
    {&CDorvantaDlg::m_bFriday, std::chrono::Friday},
    {&CDorvantaDlg::m_bSaturday, std::chrono::Saturday},
    {&CDorvantaDlg::m_bSunday, std::chrono::Sunday},
};

}  // namespace

// The box's flag is pulled before it is used.
void CDorvantaDlg::OnSkipDay(std::chrono::weekday day) {
    UpdateData(TRUE);
    for (const WeekdayBox& box : kWeekdayBoxes)
        if (box.day == day) m_aSkipDay.Set(day, this->*box.flag == 1);
    if (m_bAutoCalc == 1) Calculate();
}

void CDorvantaDlg::ApplyPreset(dorvanta::WeekdaySet skip) {
    for (const WeekdayBox& box : kWeekdayBoxes) this->*box.flag = skip.Skips(box.day) ? 1 : 0;
    UpdateData(FALSE);
    m_aSkipDay = skip;
    if (m_bAutoCalc == 1) Calculate();
}

void CDorvantaDlg::OnIncludeWorkdays() {
    UpdateData(TRUE);
    ApplyPreset(dorvanta::kWorkdaysOnly);
}

void CDorvantaDlg::OnIncludeWeekend() {
    UpdateData(TRUE);
    ApplyPreset(dorvanta::kWeekendOnly);
}

// Deliberately no pull: the boxes are set from the members as they stand.
void CDorvantaDlg::OnIncludeAll() { ApplyPreset(dorvanta::kEveryDay); }

void CDorvantaDlg::OnCalculate() { Calculate(); }

void CDorvantaDlg::OnAutoCalc() {
    UpdateData(TRUE);
    if (m_bAutoCalc == 1) {
        m_btnCalc.ShowWindow(SW_HIDE);
        Calculate();
    } else {
        m_btnCalc.ShowWindow(SW_SHOW);
    }
}

dorvanta::DayFilter CDorvantaDlg::Filter() const {
    return dorvanta::DayFilter(m_aSkipDay, m_bHolidays == 1 ? &Holidays() : nullptr);
}

// Built when first needed and again when the half days or the list change:
// a window whose holiday box stays clear never builds it.
const dorvanta::HolidaySet& CDorvantaDlg::Holidays() const {
    const bool halfDays = m_bHalfDays == 1;
    if (!m_holidaySet || m_bHolidaySetHalfDays != halfDays) {
        m_holidaySet.emplace(m_userHolidays, halfDays);
        m_bHolidaySetHalfDays = halfDays;
    }
    return *m_holidaySet;
}

// The half-day box means something only while holidays are left out.
void CDorvantaDlg::OnSkipHolidays() {
    UpdateData(TRUE);
    GetDlgItem(IDC_SKIP_HALFDAYS)->setEnabled(m_bHolidays == 1);
    MarkHolidays();
    if (m_bAutoCalc == 1) Calculate();
}

void CDorvantaDlg::OnSkipHalfDays() {
    UpdateData(TRUE);
    MarkHolidays();
    if (m_bAutoCalc == 1) Calculate();
}

void CDorvantaDlg::OnEditHolidays() {
    CHolidayDlg editor(HolidayListPath(), this);
    if (editor.DoModal() != IDOK) return;
    LoadHolidayList();
    if (m_bAutoCalc == 1 && m_bHolidays == 1) Calculate();
}

// The path dorvanta-cli reads too, by the XDG rules, whatever name the
// program was started by.
QString CDorvantaDlg::HolidayListPath() {
    return QFile::decodeName(QByteArray::fromStdString(dorvanta::files::HolidayListPath()));
}

void CDorvantaDlg::LoadHolidayList() {
    const QString path = HolidayListPath();
    const dorvanta::files::HolidayList list =
        dorvanta::files::ReadHolidayList(QFile::encodeName(path).toStdString());
    m_userHolidays = list.days;
    m_holidaySet.reset();
    ++m_nHolidayListVersion;
    MarkHolidays();
    if (list.state == dorvanta::files::HolidayList::State::unreadable) {
        AfxMessageBox(QString::fromStdString(dorvanta::files::UnreadableHolidayListWarning(
                          QDir::toNativeSeparators(path).toStdString(),
                          dorvanta::files::UnreadableReason(list))) +
                      u'.');
    } else if (!list.errors.empty()) {
        const dorvanta::files::HolidayLineError& first = list.errors.front();
        AfxMessageBox(
            QStringLiteral("%1 dosyasının %2. satırı okunamadı: %3. Dosyanın geçerli satırları "
                           "kullanılıyor.")
                .arg(QDir::toNativeSeparators(path))
                .arg(first.line)
                .arg(QString::fromStdString(first.fault)));
    }
}

QString CDorvantaDlg::HolidayNote(std::chrono::sys_days earlier,
                                  std::chrono::sys_days later) const {
    return QString::fromStdString(dorvanta::HolidayStatusLine(
        Holidays().CountIn(earlier, later, m_aSkipDay), earlier, later));
}
