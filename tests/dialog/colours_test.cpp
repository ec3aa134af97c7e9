// The colours the month views set themselves must read on their ground in a
// light and in a dark palette (WCAG's 4.5:1 for text), also after the
// palette changes under a running program, as a desktop's theme switch does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QPalette>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

#include "dialog/controls.h"
#include "support/contrast.h"

namespace {

QPalette PaletteOf(bool dark) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Base, dark ? QColor(0x23, 0x26, 0x29) : Qt::white);
    palette.setColor(QPalette::Window, dark ? QColor(0x31, 0x36, 0x3b) : QColor(0xef, 0xef, 0xef));
    palette.setColor(QPalette::Text, dark ? QColor(0xfc, 0xfc, 0xfc) : Qt::black);
    return palette;
}

TEST(Colours, the_weekend_reads_on_the_ground_of_a_light_and_a_dark_palette) {
    MonthView view;
    DatePicker picker;
    QCalendarWidget* popup = picker.popupCalendar();
    ASSERT_NE(popup, nullptr);
    // Dark after light and light after dark: the views follow a change.
    for (const bool dark : {false, true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QPalette palette = PaletteOf(dark);
        view.setPalette(palette);
        popup->setPalette(palette);
        for (QCalendarWidget* calendar : {static_cast<QCalendarWidget*>(&view), popup}) {
            for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
                const QColor text = calendar->weekdayTextFormat(day).foreground().color();
                EXPECT_GE(Contrast(text, palette.color(QPalette::Base)), 4.5) << day;
                // Still red, not the plain text colour.
                EXPECT_GT(text.red(), text.green() + 60) << day;
            }
        }
    }
}

}  // namespace
