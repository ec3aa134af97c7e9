#include "window/mainmenu.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "dialog/dialog.h"
#include "window/commands.h"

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

namespace {

QKeySequence SequenceOf(const KeyStroke& k) {
    return QKeySequence(QKeyCombination(Qt::KeyboardModifiers(k.modifiers), Qt::Key(k.key)));
}

}  // namespace

QMenuBar* CreateMainMenu(CDialog* dlg) {
    auto* bar = new QMenuBar(dlg);
    // Mnemonics of the top-level titles would steal Alt+letter keys; the
    // titles carry none.
    QMenu* menu = nullptr;
    QMenu* sub = nullptr;
    QString menuTitle;
    QString subTitle;
    for (const CommandRow& row : CommandTable()) {
        if (!row.menu) continue;
        const QString title = QString::fromUtf8(row.menu);
        if (!menu || title != menuTitle) {
            menu = bar->addMenu(title);
            menuTitle = title;
            sub = nullptr;
            subTitle.clear();
        }
        QMenu* target = menu;
        if (row.submenu) {
            const QString s = QString::fromUtf8(row.submenu);
            if (!sub || s != subTitle) {
                sub = menu->addMenu(s);
                subTitle = s;
            }
            target = sub;
        } else {
            sub = nullptr;
            subTitle.clear();
        }
        if (!row.id) {
            target->addSeparator();
            continue;
        }
        QAction* action = target->addAction(QString::fromUtf8(row.text));
        if (row.keys[0].key != 0) {
            // The key is shown beside the item and named to assistive
            // technology; the accelerator table sends it, so the action never
            // acts on it outside its own open menu.
            action->setShortcut(SequenceOf(row.keys[0]));
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        action->setData(row.id);
        QObject::connect(action, &QAction::triggered, dlg,
                         [dlg, id = row.id] { dlg->OnCommand(id); });
    }
    return bar;
}

const std::vector<Accelerator>& AcceleratorTable() {
    static const std::vector<Accelerator> table = [] {
        std::vector<Accelerator> keys;
        for (const CommandRow& row : CommandTable())
            for (const KeyStroke& k : row.keys)
                if (k.key != 0) keys.push_back({k.key, k.modifiers, row.id});
        return keys;
    }();
    return table;
}
