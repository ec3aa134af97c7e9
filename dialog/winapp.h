#pragma once

// The application object: runs the main window and pre-translates its keys,
// Enter into Tab first, then the accelerators, then the window's own keys.
// A program derives from it and makes its main window in InitInstance.

#include <QObject>
#include <QString>
#include <vector>

class CDialog;
class QKeyEvent;

// One entry of an accelerator table: the key sends its command.
struct Accelerator {
    int key;        // Qt::Key
    int modifiers;  // Qt::KeyboardModifiers
    int command;
};

class CWinApp : public QObject {
    Q_OBJECT
   public:
    // Returns FALSE once the main window has closed, so the program ends.
    virtual int InitInstance() = 0;

    // Sends the command of a matching accelerator to the main window; true
    // when the key was consumed.
    bool ProcessMessageFilter(int code, QKeyEvent* event);

    // Makes dlg the main window whose keys are pre-translated.
    void Attach(CDialog* dlg, const std::vector<Accelerator>* accelerators);
    void Detach();

    CDialog* m_pMainWnd = nullptr;
    const std::vector<Accelerator>* m_hAccel = nullptr;
    QString m_pszRegistryKey;

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    bool PreTranslateMessage(QObject* watched, QKeyEvent* event);
    const Accelerator* FindAccelerator(const QKeyEvent* event) const;
};
