// The main window as the desktop meets it: exit, the Help menu's launches,
// the About box, the window menu and the minimised icon.
#include "window/shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QUrl>
#include <QWindow>

#include "dialog/launch.h"
#include "window/aboutdlg.h"
#include "window/dorvantadlg.h"
#include "window/mainlayout.h"
#include "window/mainmenu.h"
#include "window/resource.h"

void InitProgramResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(dorvanta);
        return true;
    }();
    (void)registered;
}

QIcon ProgramIcon() {
    InitProgramResources();
    // With their sizes given, the pictures are read only when one is drawn.
    QIcon icon;
    for (int size : {32, 48})
        icon.addFile(QStringLiteral(":/icons/dorvanta-%1.png").arg(size), QSize(size, size));
    return icon;
}

QString FindReadme() {
    const QString name = QString::fromLatin1(kReadmeName);
    const QString local = QDir::current().absoluteFilePath(name);
    if (QFileInfo::exists(local)) return local;
    const QString bin = QCoreApplication::applicationDirPath();
    for (const QString& dir : {bin + QStringLiteral("/../share/dorvanta"), bin}) {
        const QString installed = QDir(dir).absoluteFilePath(name);
        if (QFileInfo::exists(installed)) return QDir::cleanPath(installed);
    }
    return local;
}

QPoint MinimizedIconPosition(int clientWidth, int clientHeight, int iconWidth, int iconHeight) {
    return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}

void CDorvantaDlg::OnExit() { OnCancel(); }

void OpenOrWarn(const QUrl& url) {
    if (OpenWithDesktop(url)) return;
    QString what;
    if (url.isLocalFile())
        what = QStringLiteral("Benioku dosyası açılamadı: %1")
                   .arg(QDir::toNativeSeparators(url.toLocalFile()));
    else if (url.scheme() == QLatin1String("mailto"))
        what = QStringLiteral("E-posta programı açılamadı: %1").arg(url.path());
    else
        what = QStringLiteral("Web sayfası açılamadı: %1").arg(url.toString());
    AfxMessageBox(what);
}

void CDorvantaDlg::OnReadme() { OpenOrWarn(QUrl::fromLocalFile(FindReadme())); }

void CDorvantaDlg::OnAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

void CDorvantaDlg::OnCheckUpdates() { OpenOrWarn(QUrl(QString::fromLatin1(kWebsiteUrl))); }

void CDorvantaDlg::OnDonate() { OpenOrWarn(QUrl(QString::fromLatin1(kDonateUrl))); }

void CDorvantaDlg::OnSysCommand(int nID, long) {
    // The low four bits of a window-menu command are the system's own.
    constexpr int kSysCommandMask = 0xFFF0;
    if ((nID & kSysCommandMask) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.DoModal();
        return;
    }
    switch (nID & kSysCommandMask) {
        case SC_CLOSE:
            OnCancel();
            break;
        case SC_MINIMIZE:
            showMinimized();
            break;
        case SC_RESTORE:
            showNormal();
            break;
        case SC_MOVE:
            if (QWindow* w = windowHandle()) w->startSystemMove();
            break;
        default:
            break;
    }
}

// Desktops without a window menu the program can extend get one of the
// window's own, on Alt+Space, ending with the About item.
void CDorvantaDlg::ShowWindowMenu() {
    QMenu menu(this);
    BuildWindowMenu(menu);
    if (QAction* chosen = menu.exec(mapToGlobal(QPoint(0, 0))))
        OnSysCommand(chosen->data().toInt(), 0);
}

void CDorvantaDlg::BuildWindowMenu(QMenu& menu) const {
    const struct {
        const char* text;
        int command;
        bool enabled;
    } items[] = {
        {"Geri Yükle", SC_RESTORE, isMinimized()},
        {"Taşı", SC_MOVE, true},
        {"Boyut", SC_SIZE, false},
        {"Simge Durumuna Küçült", SC_MINIMIZE, !isMinimized()},
        {"Ekranı Kapla", SC_MAXIMIZE, false},
        {nullptr, 0, false},
        {"Kapat\tAlt+F4", SC_CLOSE, true},
        {nullptr, 0, false},
        {kAboutMenuText, IDM_ABOUTBOX, true},
    };
    for (const auto& item : items) {
        if (!item.text) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(QString());
        SetTextAndKey(a, QString::fromUtf8(item.text));
        a->setEnabled(item.enabled);
        a->setData(item.command);
    }
}

void CDorvantaDlg::paintEvent(QPaintEvent* event) {
    if (!isMinimized()) {
        CDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const int size = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    const QPoint at = MinimizedIconPosition(width(), height(), size, size);
    m_hIcon.paint(&painter, QRect(at, QSize(size, size)));
}
