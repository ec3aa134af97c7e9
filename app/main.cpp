#include <QApplication>

#include "dialog/fontsetup.h"
#include "window/dorvantaapp.h"

int main(int argc, char* argv[]) {
    StartFontSetup();  // while Qt connects to the display
    QApplication app(argc, argv);
    CDorvantaApp theApp;
    return theApp.InitInstance();
}
