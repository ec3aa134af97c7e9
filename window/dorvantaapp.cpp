#include "window/dorvantaapp.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "window/dorvantadlg.h"
#include "window/mainmenu.h"

void UseDesktopIdentity() {
    // Wayland ties a window to its launcher and icon by the desktop entry's
    // name, X11 by the window's class, which Qt takes from the
    // application's name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    QCoreApplication::setApplicationName(QString::fromLatin1(kWindowClass));
}

int CDorvantaApp::InitInstance() {
    UseDesktopIdentity();
    DeferQtTranslations();
    UseWindowStyle();
    // The settings key is named for the record; nothing is read or written.
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    CDorvantaDlg dlg;
    Attach(&dlg, &AcceleratorTable());
    dlg.DoModal();
    Detach();
    return 0;
}
