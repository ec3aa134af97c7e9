#include <QApplication>

#include "window/dorvantaapp.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    CDorvantaApp theApp;
    return theApp.InitInstance();
}
