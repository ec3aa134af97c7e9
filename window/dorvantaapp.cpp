#include "window/dorvantaapp.h"

#include "dialog/windowstyle.h"
#include "window/dorvantadlg.h"
#include "window/mainmenu.h"

int CDorvantaApp::InitInstance() {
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
