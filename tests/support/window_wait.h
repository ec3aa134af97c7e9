#pragma once

// Waiting for a window to become the active one. On X11 and offscreen Qt
// activates a window it is asked to; a Wayland compositor activates windows
// itself once they are mapped, and there QTest::qWaitForWindowActive only
// waits for the window to be exposed (with a warning). Keys and focus need
// the active window, so the tests wait for it on every platform alike.

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

inline bool WaitForWindowActive(QWidget* widget, int timeoutMs = 5000) {
    QWidget* window = widget->window();
    return QTest::qWaitFor(
        [window] {
            return window->isActiveWindow() && window->windowHandle() &&
                   QGuiApplication::focusWindow() == window->windowHandle();
        },
        timeoutMs);
}

// Before a test closes a window: on Wayland, a round trip, so that whatever
// the compositor sent is answered while the window still exists. Weston 10
// (Debian 12) pings a window the pointer enters and crashes when the answer
// comes after that window has gone, which a busy machine makes likely.
inline void AnswerCompositor() {
    if (QGuiApplication::platformName() == QLatin1String("wayland")) QGuiApplication::sync();
}
