#pragma once

#include <QIcon>
#include <QPoint>
#include <QString>
#include <QUrl>

// Where the Help menu and the About box send the user.
inline constexpr const char* kWebsiteUrl = "https://dorvanta.github.io/";
inline constexpr const char* kDonateUrl = "https://dorvanta.github.io/bagis";
inline constexpr const char* kMailUrl = "mailto:iletisim@example.org";
inline constexpr const char* kReadmeName = "benioku.rtf";

// Hands a web page, the e-mail address or the readme to the desktop; when
// the desktop cannot open it, a warning box says what could not be opened.
void OpenOrWarn(const QUrl& url);

// The readme in the current directory when it is there, else the installed
// copy beside the program; the current directory's name when neither exists.
QString FindReadme();

// Makes the program's pictures (bitmaps and icons) available under ":/".
// They live in a static library, whose resource object is linked only when
// something refers to it; calling this is that reference. Safe to call more
// than once.
void InitProgramResources();

// The program's icon in the sizes the window and the About box show.
QIcon ProgramIcon();

// Where a minimised window draws its icon: centred, with divisions that
// truncate toward zero.
QPoint MinimizedIconPosition(int clientWidth, int clientHeight, int iconWidth, int iconHeight);

// System commands of the window menu.
inline constexpr int SC_SIZE = 0xF000;
inline constexpr int SC_MOVE = 0xF010;
inline constexpr int SC_MINIMIZE = 0xF020;
inline constexpr int SC_MAXIMIZE = 0xF030;
inline constexpr int SC_CLOSE = 0xF060;
inline constexpr int SC_RESTORE = 0xF120;
