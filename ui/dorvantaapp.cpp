#include "ui/dorvantaapp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "calc/dorvantadlg.h"
#include "ui/resource.h"

int CDorvantaApp::InitInstance() {
    // The settings key is named for the record; nothing is read or written.
    m_pszRegistryKey = QStringLiteral("Local AppWizard-Generated Applications");
    m_hAccel = &AcceleratorTable();
    CDorvantaDlg dlg;
    Attach(&dlg);
    dlg.DoModal();
    qApp->removeEventFilter(this);
    m_pMainWnd = nullptr;
    return 0;
}

void CDorvantaApp::Attach(CDorvantaDlg* dlg) {
    m_pMainWnd = dlg;
    if (!m_hAccel) m_hAccel = &AcceleratorTable();
    qApp->installEventFilter(this);
}

bool CDorvantaApp::ProcessMessageFilter(int, QKeyEvent* event) {
    if (!m_hAccel || !m_pMainWnd) return false;
    const int mods = static_cast<int>(event->modifiers() &
                                      (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    for (const Accelerator& a : *m_hAccel) {
        if (a.key == event->key() && a.modifiers == mods) {
            m_pMainWnd->OnCommand(a.command);
            return true;
        }
    }
    return false;
}

bool CDorvantaApp::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the main window's keys; a box in front of it has its own.
    QWidget* modal = QApplication::activeModalWidget();
    if (!m_pMainWnd || !widget || widget->window() != m_pMainWnd ||
        (modal && modal != m_pMainWnd))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        // Claim our keys before a control does (a line edit wants Ctrl+X);
        // the key press that follows is then ours as well.
        const bool ours = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                          (m_hAccel && std::any_of(m_hAccel->begin(), m_hAccel->end(), [&](auto& a) {
                               return a.key == key->key() &&
                                      a.modifiers == static_cast<int>(key->modifiers() &
                                                                      (Qt::ShiftModifier |
                                                                       Qt::ControlModifier |
                                                                       Qt::AltModifier));
                           }));
        if (ours) {
            event->accept();
            return true;
        }
        return false;
    }
    return PreTranslateMessage(watched, key);
}

bool CDorvantaApp::PreTranslateMessage(QObject* watched, QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter moves on like Tab (Shift+Enter like Shift+Tab) and never
        // presses the default button.
        const bool back = event->modifiers() & Qt::ShiftModifier;
        QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::AltModifier) {
        m_pMainWnd->ShowWindowMenu();
        return true;
    }
    return ProcessMessageFilter(0, event);
}
