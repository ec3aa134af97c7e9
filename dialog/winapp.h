#pragma once

// The application object: runs the main window and pre-translates its keys,
// Enter into Tab first, then the accelerators, then the window's own keys.
// A program derives from it and makes its main window in InitInstance.

#include <QHash>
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

// Makes Qt's own texts (standard buttons, the context menus of text fields)
// Turkish, whatever the system's language is, as the program's own texts
// are. False when Qt's Turkish translation is not installed.
bool InstallQtTranslations();

// The same, but only once a Qt text is first needed (a message box, a
// context menu, a dialog's standard button): a window that shows none of
// them opens without loading the translation.
void DeferQtTranslations();
// Loads the deferred translation now, if it was asked for and is not yet in.
void NeedQtTexts();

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

    // Names the settings key. The program keeps no settings, so the name
    // only goes where Qt keeps an organisation's, unused.
    void SetRegistryKey(const QString& key);

    CDialog* m_pMainWnd = nullptr;
    const std::vector<Accelerator>* m_hAccel = nullptr;

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    QHash<quint64, const Accelerator*> m_accelByKey;

    bool PreTranslateMessage(QObject* watched, QKeyEvent* event);
    bool OnKeyEvent(QObject* watched, QEvent* event);
    const Accelerator* FindAccelerator(const QKeyEvent* event) const;
};
