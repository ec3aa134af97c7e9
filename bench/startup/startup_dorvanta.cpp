// The program's own start-up path, ended at its first painted frame.
#include <QApplication>

#include "dialog/fontsetup.h"
#include "first_paint.h"
#include "window/dorvantaapp.h"

int main(int argc, char** argv) {
    StartFontSetup();  // while Qt connects to the display
    QApplication app(argc, argv);
    FirstPaintProbe probe;
    app.installEventFilter(&probe);
    CDorvantaApp theApp;
    return theApp.InitInstance();
}
