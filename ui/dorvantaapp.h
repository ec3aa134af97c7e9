#pragma once

#include <QObject>
#include <QString>

#include <vector>

#include "ui/mainmenu.h"

class CDorvantaDlg;
class QKeyEvent;

// The application object: runs the main window and pre-translates its keys,
// Enter into Tab first, then the accelerators, then the window's own keys.
class CDorvantaApp : public QObject {
    Q_OBJECT
public:
    // Returns FALSE once the main window has closed, so the program ends.
    int InitInstance();

    // Sends the command of a matching accelerator to the main window; true
    // when the key was consumed.
    bool ProcessMessageFilter(int code, QKeyEvent* event);

    // Installs the key handling for a window made elsewhere (tests).
    void Attach(CDorvantaDlg* dlg);

    CDorvantaDlg* m_pMainWnd = nullptr;
    const std::vector<Accelerator>* m_hAccel = nullptr;
    QString m_pszRegistryKey;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PreTranslateMessage(QObject* watched, QKeyEvent* event);
};
