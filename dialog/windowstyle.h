#pragma once

// The application's style: the platform's own, through a QProxyStyle. Over
// Fusion it draws the group boxes itself, a title over a one-pixel frame
// that leaves the inside to the window's background, at the place Fusion
// drew them in Qt 6.4: Fusion's own frame moved a pixel up in Qt 6.8 and
// paints its inside darker, so that one program would look different from
// one Qt to the next. Every other box stays the platform style's.
//
// It relies on QGroupBox painting itself through the style's
// CC_GroupBox and placing its title and contents by the style's
// subControlRect (both documented), and on a widget's partial repaint
// reaching the painter as the paint engine's system clip. The window tests
// in tests/window/look_test.cpp read the screen after a partial repaint and
// fail when any of this changes.

class QStyle;

// The application's style over `base`, which it takes.
QStyle* NewWindowStyle(QStyle* base);
// Makes that style, over the platform's own, the application's style.
void UseWindowStyle();
