// The program as bench/keytopixels runs it: its own start-up, and once its
// main window is shown, where the window and each of its controls are, so
// that a probe outside the process finds them rather than guessing pixels.
// The report is the native window, then each control with its number,
// class, rectangle in the window's coordinates and name (mnemonic marks left
// out), then "end".
#include <QApplication>
#include <QEvent>
#include <QTextStream>
#include <QTimer>
#include <cstdio>

#include "dialog/dialog.h"
#include "dialog/fontsetup.h"
#include "window/dorvantaapp.h"

namespace {

class GeometryReport : public QObject {
   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dlg = qobject_cast<CDialog*>(watched);
        if (!m_reported && event->type() == QEvent::Show && dlg && dlg->isWindow()) {
            m_reported = true;
            // Once the show has placed every control.
            QTimer::singleShot(0, dlg, [dlg] { Report(*dlg); });
        }
        return false;
    }

   private:
    static void Report(const CDialog& dlg) {
        QTextStream out(stdout);
        out << "dialog 0x" << Qt::hex << dlg.winId() << Qt::dec << ' ' << dlg.width() << ' '
            << dlg.height() << ' ' << dlg.windowTitle() << '\n';
        for (const CDialog::ControlInfo& c : dlg.Controls()) {
            const QRect r(c.widget->mapTo(&dlg, QPoint(0, 0)), c.widget->size());
            QString name = c.widget->accessibleName();
            if (name.isEmpty()) name = WindowTextOf(c.widget);
            name.remove(QLatin1Char('&'));
            out << "control " << c.id << ' ' << c.widget->metaObject()->className() << ' ' << r.x()
                << ' ' << r.y() << ' ' << r.width() << ' ' << r.height() << ' ' << name << '\n';
        }
        out << "end\n";
        out.flush();
        std::fflush(stdout);
    }

    bool m_reported = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    StartFontSetup();  // while Qt connects to the display, as the program does
    QApplication app(argc, argv);
    GeometryReport report;
    app.installEventFilter(&report);
    CDorvantaApp theApp;
    return theApp.InitInstance();
}
