#include "window/mainmenu.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "dialog/dialog.h"
#include "window/resource.h"

const std::vector<MenuItem>& MainMenuTemplate() {
    static const std::vector<MenuItem> items = {
        {"Dosya", nullptr, "Tarihleri Kaydet\tCtrl+S", ID_FILE_SAVEDATES},
        {"Dosya", nullptr, "Tarihleri Yükle\tCtrl+L", ID_FILE_LOADDATES},
        {"Dosya", nullptr, nullptr, 0},
        {"Dosya", nullptr, "Çık\tCtrl+X", ID_APP_EXIT},
        {"Düzenle", nullptr, "1. Takvimden 2.'ye Kopyala\tF2 ", IDC_COPY12},
        {"Düzenle", nullptr, "Tarihlerin Yerini Değiştir\tF3", IDC_SWAP},
        {"Düzenle", nullptr, "2. Takvimden 1.'ye Kopyala\tF4", IDC_COPY21},
        {"Düzenle", nullptr, nullptr, 0},
        {"Düzenle", nullptr, "Önce\tF6", IDC_PREVIOUS},
        {"Düzenle", nullptr, "Sonra\tF7", IDC_NEXT},
        {"Düzenle", nullptr, nullptr, 0},
        {"Düzenle", nullptr, "Bugün\tF8", IDC_TODAY},
        {"Düzenle", nullptr, nullptr, 0},
        {"Düzenle", "Zaman Aralığı Seç", "Gün\tCtrl+G", ID_INTERVAL_DAY},
        {"Düzenle", "Zaman Aralığı Seç", "Hafta\tCtrl+H", ID_INTERVAL_WEEK},
        {"Düzenle", "Zaman Aralığı Seç", "Ay\tCtrl+A", ID_INTERVAL_MONTH},
        {"Düzenle", "Zaman Aralığı Seç", "Yıl\tCtrl+Y", ID_INTERVAL_YEAR},
        {"Düzenle", "Takvim Seç", "1. Takvim\tCtrl+1", IDC_CALENDAR1},
        {"Düzenle", "Takvim Seç", "2. Takvim\tCtrl+2", IDC_CALENDAR2},
        {"Düzenle", "Takvim Seç", "Her iki Takvim\tCtrl+3", IDC_CALENDAR_BOTH},
        {"Düzenle", nullptr, nullptr, 0},
        {"Düzenle", nullptr, "Zaman Farkını Gir\tF9", ID_EDIT_ENTERDIFFERENCE},
        {"Düzenle", nullptr, nullptr, 0},
        {"Düzenle", nullptr, "Tatil Listesi...", ID_EDIT_HOLIDAYS},
        {"Yardım", nullptr, "Benioku\tCtrl+F1", ID_HELP_README},
        {"Yardım", nullptr, "Güncellemeleri Kontrol Edin\tCtrl+F2", ID_HELP_UPDATES},
        {"Yardım", nullptr, nullptr, 0},
        {"Yardım", nullptr, "Bağışta Bulunun\tCtrl+F3", ID_HELP_DONATE},
        {"Yardım", nullptr, nullptr, 0},
        {"Yardım", nullptr, "Dorvanta Hakkında", ID_HELP_ABOUT},
    };
    return items;
}

void SetTextAndKey(QAction* action, const QString& text) {
    const qsizetype tab = text.indexOf(u'\t');
    action->setText(text.left(tab));
    if (tab < 0) return;
    // The key is shown beside the item and named to assistive technology;
    // the accelerator table sends it, so the action never acts on it
    // outside its own open menu.
    action->setShortcut(QKeySequence(text.mid(tab + 1).trimmed()));
    action->setShortcutContext(Qt::WidgetShortcut);
}

QMenuBar* CreateMainMenu(CDialog* dlg) {
    auto* bar = new QMenuBar(dlg);
    // Mnemonics of the top-level titles would steal Alt+letter keys; the
    // titles carry none.
    QMenu* menu = nullptr;
    QMenu* sub = nullptr;
    QString menuTitle;
    QString subTitle;
    for (const MenuItem& item : MainMenuTemplate()) {
        const QString title = QString::fromUtf8(item.menu);
        if (!menu || title != menuTitle) {
            menu = bar->addMenu(title);
            menuTitle = title;
            sub = nullptr;
            subTitle.clear();
        }
        QMenu* target = menu;
        if (item.submenu) {
            const QString s = QString::fromUtf8(item.submenu);
            if (!sub || s != subTitle) {
                sub = menu->addMenu(s);
                subTitle = s;
            }
            target = sub;
        } else {
            sub = nullptr;
            subTitle.clear();
        }
        if (!item.command) {
            target->addSeparator();
            continue;
        }
        QAction* action = target->addAction(QString());
        SetTextAndKey(action, QString::fromUtf8(item.text));
        action->setData(item.command);
        QObject::connect(action, &QAction::triggered, dlg,
                         [dlg, id = item.command] { dlg->OnCommand(id); });
    }
    return bar;
}

const std::vector<Accelerator>& AcceleratorTable() {
    constexpr int kNone = Qt::NoModifier;
    constexpr int kCtrl = Qt::ControlModifier;
    static const std::vector<Accelerator> table = {
        {Qt::Key_F1, kNone, ID_HELP_README},   {Qt::Key_F1, kCtrl, ID_HELP_README},
        {Qt::Key_X, kCtrl, ID_APP_EXIT},       {Qt::Key_L, kCtrl, ID_FILE_LOADDATES},
        {Qt::Key_S, kCtrl, ID_FILE_SAVEDATES}, {Qt::Key_F2, kCtrl, ID_HELP_UPDATES},
        {Qt::Key_F3, kCtrl, ID_HELP_DONATE},   {Qt::Key_F8, kNone, IDC_TODAY},
        {Qt::Key_F3, kNone, IDC_SWAP},         {Qt::Key_F4, kNone, IDC_COPY21},
        {Qt::Key_F6, kNone, IDC_PREVIOUS},     {Qt::Key_F2, kNone, IDC_COPY12},
        {Qt::Key_F7, kNone, IDC_NEXT},         {Qt::Key_F9, kNone, ID_EDIT_ENTERDIFFERENCE},
        {Qt::Key_1, kCtrl, IDC_CALENDAR1},     {Qt::Key_2, kCtrl, IDC_CALENDAR2},
        {Qt::Key_3, kCtrl, IDC_CALENDAR_BOTH}, {Qt::Key_A, kCtrl, ID_INTERVAL_MONTH},
        {Qt::Key_G, kCtrl, ID_INTERVAL_DAY},   {Qt::Key_H, kCtrl, ID_INTERVAL_WEEK},
        {Qt::Key_Y, kCtrl, ID_INTERVAL_YEAR},
    };
    return table;
}
