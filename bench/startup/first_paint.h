#pragma once

// Ends a start-up measurement at the end of the first complete frame: the
// first paint of a top-level window, its children's paints in the same pass
// and any repaint they cause right after, up to a turn of the event loop
// that paints nothing. It prints the wall-clock time at the end of the last
// turn that painted, in microseconds, and the number of paint events, then
// closes the window.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

class FirstPaintProbe : public QObject {
   public:
    FirstPaintProbe() {
        // Wakes the event loop once the window is quiet, so that the turn
        // that paints nothing comes; the time reported is not the wake's.
        m_wake.setSingleShot(true);
        m_wake.setInterval(30);
    }

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || m_done) return false;
        ++m_paints;
        ++m_paintsThisTurn;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!m_window && w && w->isWindow()) {
            m_window = w;
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                    this, &FirstPaintProbe::TurnEnded, Qt::DirectConnection);
        }
        return false;
    }

   private:
    static long long NowUs() {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    }

    void TurnEnded() {
        if (m_done) return;
        if (m_paintsThisTurn > 0) {
            m_paintsThisTurn = 0;
            m_frameEndUs = NowUs();
            m_wake.start();
            return;
        }
        m_done = true;
        std::printf("frame-done-us %lld paints %d\n", m_frameEndUs, m_paints);
        std::fflush(stdout);
        QWidget* w = m_window;
        QTimer::singleShot(0, w, [w] { w->close(); });
    }

    QTimer m_wake;
    QWidget* m_window = nullptr;
    long long m_frameEndUs = 0;
    int m_paints = 0;
    int m_paintsThisTurn = 0;
    bool m_done = false;
};
