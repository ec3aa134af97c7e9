#pragma once

// Ends a start-up measurement: at the first paint of a top-level window it
// prints the wall-clock time in microseconds and closes that window.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

class FirstPaintProbe : public QObject {
   public:
    using QObject::QObject;

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_done && event->type() == QEvent::Paint) {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow()) {
                m_done = true;
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf(
                    "first-paint-us %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
                std::fflush(stdout);
                QTimer::singleShot(0, w, [w] { w->close(); });
            }
        }
        return false;
    }

   private:
    bool m_done = false;
};
