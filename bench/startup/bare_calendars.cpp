// The yardstick: a window with nothing but two month views.
#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>

#include "first_paint.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FirstPaintProbe probe;
    app.installEventFilter(&probe);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(new QCalendarWidget);
    layout->addWidget(new QCalendarWidget);
    window.show();
    return app.exec();
}
