#include "dialog/winapp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <vector>

#include "dialog/dialog.h"

namespace {
bool g_bTranslationsDeferred = false;
bool g_bTranslationsInstalled = false;
}  // namespace

void DeferQtTranslations() { g_bTranslationsDeferred = true; }

void NeedQtTexts() {
    if (!g_bTranslationsDeferred || g_bTranslationsInstalled) return;
    g_bTranslationsDeferred = false;
    InstallQtTranslations();
}

bool InstallQtTranslations() {
    if (g_bTranslationsInstalled) return true;
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator)) {
        g_bTranslationsInstalled = true;
        return true;
    }
    delete translator;
    return false;
}

namespace {

// A key with its Shift, Ctrl and Alt state, as one hash key.
quint64 KeyChord(int key, int modifiers) {
    return static_cast<quint64>(static_cast<quint32>(key)) << 32 | static_cast<quint32>(modifiers);
}

}  // namespace

void CWinApp::Attach(CDialog* dlg, const std::vector<Accelerator>* accelerators) {
    m_pMainWnd = dlg;
    m_hAccel = accelerators;
    // Every key press of the program passes here: one lookup, not a scan.
    m_accelByKey.clear();
    if (accelerators)
        for (const Accelerator& a : *accelerators)
            m_accelByKey.insert(KeyChord(a.key, a.modifiers), &a);
    qApp->installEventFilter(this);
}

void CWinApp::Detach() {
    qApp->removeEventFilter(this);
    m_pMainWnd = nullptr;
}

void CWinApp::SetRegistryKey(const QString& key) { QCoreApplication::setOrganizationName(key); }

const Accelerator* CWinApp::FindAccelerator(const QKeyEvent* event) const {
    if (!m_hAccel) return nullptr;
    const int mods = static_cast<int>(event->modifiers() &
                                      (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    return m_accelByKey.value(KeyChord(event->key(), mods), nullptr);
}

bool CWinApp::ProcessMessageFilter(int, QKeyEvent* event) {
    if (!m_pMainWnd) return false;
    const Accelerator* a = FindAccelerator(event);
    if (!a) return false;
    m_pMainWnd->OnCommand(a->command);
    return true;
}

bool CWinApp::eventFilter(QObject* watched, QEvent* event) {
    // A context menu of Qt's own is about to be built.
    if (event->type() == QEvent::ContextMenu) NeedQtTexts();
    if (event->type() == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && widget != m_pMainWnd) {
            // Any other window (a box, a dialog of Qt's own) shows Qt's
            // texts; those made before the translation get it at once.
            NeedQtTexts();
            KeepFixedSizeWindowAlive(widget);
        }
    }
    return OnKeyEvent(watched, event);
}

bool CWinApp::OnKeyEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the main window's keys; a box in front of it has its own.
    QWidget* modal = QApplication::activeModalWidget();
    if (!m_pMainWnd || !widget || widget->window() != m_pMainWnd || (modal && modal != m_pMainWnd))
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::ShortcutOverride) {
        // Claim our keys before a control does (a line edit wants Ctrl+X);
        // the key press that follows is then ours as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || FindAccelerator(key)) {
            event->accept();
            return true;
        }
        return false;
    }
    return PreTranslateMessage(watched, key);
}

bool CWinApp::PreTranslateMessage(QObject* watched, QKeyEvent* event) {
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
