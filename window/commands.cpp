#include "window/commands.h"

#include <Qt>
#include <unordered_map>

#include "window/dorvantadlg.h"
#include "window/resource.h"

namespace {

using D = CDorvantaDlg;
constexpr int kCtrl = Qt::ControlModifier;
constexpr KeyStroke Key(int key, int modifiers = 0) { return {key, modifiers}; }

}  // namespace

const std::vector<CommandRow>& CommandTable() {
    static const std::vector<CommandRow> table = {
        {ID_FILE_SAVEDATES,
         &D::OnSaveDates,
         "Dosya",
         nullptr,
         "Tarihleri Kaydet",
         {Key(Qt::Key_S, kCtrl)}},
        {ID_FILE_LOADDATES,
         &D::OnLoadDates,
         "Dosya",
         nullptr,
         "Tarihleri Yükle",
         {Key(Qt::Key_L, kCtrl)}},
        {0, nullptr, "Dosya", nullptr, nullptr, {}},
        {ID_APP_EXIT, &D::OnExit, "Dosya", nullptr, "Çık", {Key(Qt::Key_X, kCtrl)}},
        {IDC_COPY12,
         &D::OnCopy12,
         "Düzenle",
         nullptr,
         "1. Takvimden 2.'ye Kopyala",
         {Key(Qt::Key_F2)}},
        {IDC_SWAP, &D::OnSwap, "Düzenle", nullptr, "Tarihlerin Yerini Değiştir", {Key(Qt::Key_F3)}},
        {IDC_COPY21,
         &D::OnCopy21,
         "Düzenle",
         nullptr,
         "2. Takvimden 1.'ye Kopyala",
         {Key(Qt::Key_F4)}},
        {0, nullptr, "Düzenle", nullptr, nullptr, {}},
        {IDC_PREVIOUS, &D::OnPrevious, "Düzenle", nullptr, "Önce", {Key(Qt::Key_F6)}},
        {IDC_NEXT, &D::OnNext, "Düzenle", nullptr, "Sonra", {Key(Qt::Key_F7)}},
        {0, nullptr, "Düzenle", nullptr, nullptr, {}},
        {IDC_TODAY, &D::OnToday, "Düzenle", nullptr, "Bugün", {Key(Qt::Key_F8)}},
        {0, nullptr, "Düzenle", nullptr, nullptr, {}},
        {ID_INTERVAL_DAY,
         &D::OnSelectIntervalDay,
         "Düzenle",
         "Zaman Aralığı Seç",
         "Gün",
         {Key(Qt::Key_G, kCtrl)}},
        {ID_INTERVAL_WEEK,
         &D::OnSelectIntervalWeek,
         "Düzenle",
         "Zaman Aralığı Seç",
         "Hafta",
         {Key(Qt::Key_H, kCtrl)}},
        {ID_INTERVAL_MONTH,
         &D::OnSelectIntervalMonth,
         "Düzenle",
         "Zaman Aralığı Seç",
         "Ay",
         {Key(Qt::Key_A, kCtrl)}},
        {ID_INTERVAL_YEAR,
         &D::OnSelectIntervalYear,
         "Düzenle",
         "Zaman Aralığı Seç",
         "Yıl",
         {Key(Qt::Key_Y, kCtrl)}},
        {IDC_CALENDAR1,
         &D::OnSelectCalendar1,
         "Düzenle",
         "Takvim Seç",
         "1. Takvim",
         {Key(Qt::Key_1, kCtrl)}},
        {IDC_CALENDAR2,
         &D::OnSelectCalendar2,
         "Düzenle",
         "Takvim Seç",
         "2. Takvim",
         {Key(Qt::Key_2, kCtrl)}},
        {IDC_CALENDAR_BOTH,
         &D::OnSelectBothCalendars,
         "Düzenle",
         "Takvim Seç",
         "Her iki Takvim",
         {Key(Qt::Key_3, kCtrl)}},
        {0, nullptr, "Düzenle", nullptr, nullptr, {}},
        {ID_EDIT_ENTERDIFFERENCE,
         &D::OnEnterDifference,
         "Düzenle",
         nullptr,
         "Zaman Farkını Gir",
         {Key(Qt::Key_F9)}},
        {0, nullptr, "Düzenle", nullptr, nullptr, {}},
        {ID_EDIT_HOLIDAYS, &D::OnEditHolidays, "Düzenle", nullptr, "Tatil Listesi...", {}},
        {ID_EDIT_LEGAL,
         &D::OnLegalPeriods,
         "Düzenle",
         nullptr,
         "Süre ve İzin Hesabı...",
         {Key(Qt::Key_F5)}},
        // F1 opens the guide as well; the menu shows Ctrl+F1.
        {ID_HELP_README,
         &D::OnReadme,
         "Yardım",
         nullptr,
         "Benioku",
         {Key(Qt::Key_F1, kCtrl), Key(Qt::Key_F1)}},
        {ID_HELP_UPDATES,
         &D::OnCheckUpdates,
         "Yardım",
         nullptr,
         "Güncellemeleri Kontrol Edin",
         {Key(Qt::Key_F2, kCtrl)}},
        {0, nullptr, "Yardım", nullptr, nullptr, {}},
        {ID_HELP_DONATE,
         &D::OnDonate,
         "Yardım",
         nullptr,
         "Bağışta Bulunun",
         {Key(Qt::Key_F3, kCtrl)}},
        {0, nullptr, "Yardım", nullptr, nullptr, {}},
        {ID_HELP_ABOUT, &D::OnAbout, "Yardım", nullptr, "Dorvanta Hakkında", {}},

        {IDC_SKIP_MONDAY, &D::OnSkipMonday, nullptr, nullptr, nullptr, {}},
        {IDC_SKIP_TUESDAY, &D::OnSkipTuesday, nullptr, nullptr, nullptr, {}},
        {IDC_SKIP_WEDNESDAY, &D::OnSkipWednesday, nullptr, nullptr, nullptr, {}},
        {IDC_SKIP_THURSDAY, &D::OnSkipThursday, nullptr, nullptr, nullptr, {}},
        {IDC_SKIP_FRIDAY, &D::OnSkipFriday, nullptr, nullptr, nullptr, {}},
        {IDC_SKIP_SATURDAY, &D::OnSkipSaturday, nullptr, nullptr, nullptr, {}},
        {IDC_SKIP_SUNDAY, &D::OnSkipSunday, nullptr, nullptr, nullptr, {}},
        {IDC_SKIP_HOLIDAYS, &D::OnSkipHolidays, nullptr, nullptr, nullptr, {}},
        {IDC_SKIP_HALFDAYS, &D::OnSkipHalfDays, nullptr, nullptr, nullptr, {}},
        {IDC_INCLUDE_WEEKEND, &D::OnIncludeWeekend, nullptr, nullptr, nullptr, {}},
        {IDC_INCLUDE_WORKDAYS, &D::OnIncludeWorkdays, nullptr, nullptr, nullptr, {}},
        {IDC_INCLUDE_ALL, &D::OnIncludeAll, nullptr, nullptr, nullptr, {}},
        {IDC_CALCULATE, &D::OnCalculate, nullptr, nullptr, nullptr, {}},
        {IDC_AUTOCALC, &D::OnAutoCalc, nullptr, nullptr, nullptr, {}},
        {IDC_UNIT_DAY, &D::OnIntervalDay, nullptr, nullptr, nullptr, {}},
        {IDC_UNIT_WEEK, &D::OnIntervalWeek, nullptr, nullptr, nullptr, {}},
        {IDC_UNIT_MONTH, &D::OnIntervalMonth, nullptr, nullptr, nullptr, {}},
        {IDC_UNIT_YEAR, &D::OnIntervalYear, nullptr, nullptr, nullptr, {}},
        {IDC_CROSS, &D::OnCrossBox, nullptr, nullptr, nullptr, {}},
    };
    return table;
}

CommandHandler HandlerOf(int id) {
    static const auto handlers = [] {
        std::unordered_map<int, CommandHandler> map;
        for (const CommandRow& row : CommandTable())
            if (row.id != 0) map.emplace(row.id, row.handler);
        return map;
    }();
    const auto it = handlers.find(id);
    return it == handlers.end() ? nullptr : it->second;
}
