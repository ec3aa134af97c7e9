#pragma once

// The month views as a screen reader meets them. Qt's calendar names its
// navigation buttons after English tips or not at all, and its day grid is a
// table view whose model also holds the week numbers and the weekday names,
// which Qt's own interface reads out as days ("21", "Pzt"). Here the grid is
// a table of Turkish dates, with the week numbers as row headers, the
// weekdays as column headers and a marked holiday's tip as its day's
// description, built on the calendar's public functions alone.

class QAccessibleInterface;
class QCalendarWidget;
class QObject;
class QString;

// Names the calendar's buttons of the navigation bar in Turkish: "Önceki
// ay", "Sonraki ay", the month and the year. The two page buttons are told
// apart by what they do, not by where they sit, so that a right-to-left
// layout or another Qt keeps the names on the right buttons.
void NameCalendarNavigation(QCalendarWidget* calendar);

// The accessibility factory of every calendar's day grid (see
// QAccessible::installFactory).
QAccessibleInterface* MonthGridAccessibilityFactory(const QString& className, QObject* object);
