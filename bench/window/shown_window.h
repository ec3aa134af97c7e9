#pragma once

// The main window for the window benchmarks: shown and active, keys through
// its accelerator table, in a folder of its own (the current folder while
// it lives), with message boxes counted instead of shown, since a benchmark
// that meets one measures the wrong thing and reports an error.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "dialog/winapp.h"
#include "window/dorvantaapp.h"
#include "window/dorvantadlg.h"
#include "window/mainmenu.h"

class ShownWindow {
   public:
    ShownWindow() {
        QDir::setCurrent(m_dir.path());
        SetMessageBoxHook([this](const QString&, UINT) {
            ++boxes;
            return IDOK;
        });
        dlg.Create();
        m_app.Attach(&dlg, &AcceleratorTable());
        dlg.show();
        exposed = QTest::qWaitForWindowExposed(&dlg) && QTest::qWaitForWindowActive(&dlg);
        QCoreApplication::processEvents();
    }
    ~ShownWindow() {
        m_app.Detach();
        SetMessageBoxHook({});
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    // A key as the user presses it, to the control that has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &dlg, key, mods);
    }

    QString Dir() const { return m_dir.path(); }

    CDorvantaDlg dlg;
    bool exposed = false;
    int boxes = 0;

   private:
    QTemporaryDir m_dir;
    CDorvantaApp m_app;
};
