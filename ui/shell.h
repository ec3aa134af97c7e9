#pragma once

#include <QIcon>
#include <QPoint>

// The program's icon in the sizes the window and the About box show.
QIcon ProgramIcon();

// Where a minimised window draws its icon: centred, with divisions that
// truncate toward zero.
QPoint MinimizedIconPosition(int clientWidth, int clientHeight, int iconWidth, int iconHeight);

// System commands of the window menu.
inline constexpr int SC_MOVE = 0xF010;
inline constexpr int SC_MINIMIZE = 0xF020;
inline constexpr int SC_CLOSE = 0xF060;
inline constexpr int SC_RESTORE = 0xF120;
