// Saves a picture of the main window: screenshot <file.png> [first second]
// with dates as yyyy-mm-dd, for looking at the layout; or
// screenshot --screen <file.png> [x y w h] to grab the X screen, the real
// program's window included, for the README.
#include <QApplication>
#include <QDate>
#include <QPixmap>
#include <QScreen>

#include "window/dorvantadlg.h"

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
    CDorvantaDlg dlg;
    dlg.Create();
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
