#pragma once

// Real message boxes, closed as a user closes them: while one of these is
// alive, every modal message box that opens is recorded and then closed with
// Enter. Unlike the message-box hook, the real box takes the activation from
// the window, as it does on a user's display.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "dialog/dialog.h"

class RealBoxCloser {
   public:
    struct Seen {
        QString text;
        QString buttonText;
        QMessageBox::Icon icon;
    };

    RealBoxCloser() {
        SetMessageBoxHook({});
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(5);
    }

    std::vector<Seen> seen;

   private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == m_last || !box->isVisible()) return;
        m_last = box;
        const QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen.push_back({box->text(), ok ? ok->text() : QString(), box->icon()});
        QTest::keyClick(box, Qt::Key_Enter);
    }

    QTimer m_timer;
    QPointer<QMessageBox> m_last;
};
