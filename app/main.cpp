#include <QApplication>

#include "calc/dorvantadlg.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    CDorvantaDlg dlg;
    dlg.DoModal();
    return 0;
}
