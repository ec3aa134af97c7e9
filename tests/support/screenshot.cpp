// Saves a picture of the main window: screenshot <file.png> [first second]
// with dates as yyyy-mm-dd, for looking at the layout; or
// screenshot --screen <file.png> [x y w h] to grab the X screen, the real
// program's window included, for the README; or, on an X server,
// screenshot --progress <file.png> to grab the window while a long count
// shows its progress display; or screenshot --holidays [--dark] <file.png>
// first second to show the holiday marks with both holiday boxes ticked, in
// Fusion's light palette or a dark one.
#include <QApplication>
#include <QDate>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <chrono>

#include "window/dorvantadlg.h"
#include "window/resource.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    if (QString::fromLatin1(argv[1]) == QStringLiteral("--screen") && argc >= 3) {
        // An optional x y width height crops the grab to one window.
        int r[4] = {0, 0, -1, -1};
        for (int i = 0; i < 4 && 3 + i < argc; ++i) r[i] = QString::fromLatin1(argv[3 + i]).toInt();
        return QGuiApplication::primaryScreen()
                       ->grabWindow(0, r[0], r[1], r[2], r[3])
                       .save(QString::fromLocal8Bit(argv[2]))
                   ? 0
                   : 1;
    }
    if (QString::fromLatin1(argv[1]) == QStringLiteral("--holidays") && argc >= 5) {
        const bool dark = QString::fromLatin1(argv[2]) == QStringLiteral("--dark");
        char** rest = argv + (dark ? 3 : 2);
        QApplication::setStyle(QStringLiteral("Fusion"));
        if (dark) {
            QPalette p;
            p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
            p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
            p.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
            p.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
            p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
            p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
            p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
            p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
            QApplication::setPalette(p);
        }
        CDorvantaDlg dlg;
        dlg.Create();
        const QDate a = QDate::fromString(QString::fromLatin1(rest[1]), Qt::ISODate);
        const QDate b = QDate::fromString(QString::fromLatin1(rest[2]), Qt::ISODate);
        dlg.m_dtPicker1.SetDate(a.year(), a.month(), a.day());
        dlg.m_dtMonth1 = dlg.m_dtPicker1;
        dlg.m_dtPicker2.SetDate(b.year(), b.month(), b.day());
        dlg.m_dtMonth2 = dlg.m_dtPicker2;
        dlg.m_bHolidays = dlg.m_bHalfDays = 1;
        dlg.GetDlgItem(IDC_SKIP_HALFDAYS)->setEnabled(true);
        dlg.UpdateDayOfYear1();
        dlg.UpdateDayOfYear2();
        dlg.Calculate();
        dlg.show();
        app.processEvents();
        return dlg.grab().save(QString::fromLocal8Bit(rest[0])) ? 0 : 1;
    }
    CDorvantaDlg dlg;
    dlg.Create();
    if (QString::fromLatin1(argv[1]) == QStringLiteral("--progress") && argc >= 3) {
        // The count runs without an event loop; what the bar's third step
        // has put on the screen is taken from the X server as it paints.
        struct Grabber : QObject {
            CDorvantaDlg* dlg;
            QString file;
            int paints = 0;
            bool saved = false;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint && ++paints == 4 && !saved) {
                    const QPoint at = dlg->mapToGlobal(QPoint(0, 0));
                    saved = QGuiApplication::primaryScreen()
                                ->grabWindow(0, at.x(), at.y(), dlg->width(), dlg->height())
                                .save(file);
                }
                return false;
            }
        } grabber;
        grabber.dlg = &dlg;
        grabber.file = QString::fromLocal8Bit(argv[2]);
        dlg.GetDlgItem(IDC_PROGRESS)->installEventFilter(&grabber);
        // The display shows only once a count has run a frame; this clock
        // moves 20 ms at each reading, so it shows from the first step.
        dlg.SetProgressClock([t = std::chrono::steady_clock::time_point()]() mutable {
            return t += std::chrono::milliseconds(20);
        });
        dlg.show();
        dlg.activateWindow();
        for (int i = 0; i < 20; ++i) app.processEvents();
        dlg.m_dtPicker1.SetDate(1752, 10, 1);
        dlg.m_dtMonth1 = dlg.m_dtPicker1;
        dlg.m_dtPicker2.SetDate(9999, 12, 31);
        dlg.m_dtMonth2 = dlg.m_dtPicker2;
        dlg.m_bSaturday = dlg.m_bSunday = 1;
        dlg.m_aSkipDay = dorvanta::kWorkdaysOnly;
        dlg.UpdateData(FALSE);
        dlg.Calculate();
        return grabber.saved ? 0 : 1;
    }
    if (argc >= 4) {
        const QDate a = QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate);
        const QDate b = QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate);
        dlg.m_dtPicker1.SetDate(a.year(), a.month(), a.day());
        dlg.m_dtMonth1 = dlg.m_dtPicker1;
        dlg.m_dtPicker2.SetDate(b.year(), b.month(), b.day());
        dlg.m_dtMonth2 = dlg.m_dtPicker2;
        dlg.m_bSaturday = dlg.m_bSunday = argc >= 5 ? 1 : 0;
        if (argc >= 5) dlg.m_aSkipDay = dorvanta::kWorkdaysOnly;
        dlg.UpdateDayOfYear1();
        dlg.UpdateDayOfYear2();
        dlg.Calculate();
    }
    dlg.show();
    app.processEvents();
    return dlg.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
