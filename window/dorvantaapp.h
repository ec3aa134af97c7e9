#pragma once

#include "dialog/winapp.h"

// The program's name for the desktop: its desktop entry is
// io.github.dorvanta.Dorvanta.desktop, its icon io.github.dorvanta.Dorvanta,
// its Wayland application id the same, and its X11 window class "dorvanta"
// (the entry's StartupWMClass), whatever name it was started by.
inline constexpr const char* kDesktopId = "io.github.dorvanta.Dorvanta";
inline constexpr const char* kWindowClass = "dorvanta";
// Tells Qt these names; before the first window is made.
void UseDesktopIdentity();

// The program's application object: runs the main window modally with the
// accelerator table of its menu.
class CDorvantaApp : public CWinApp {
    Q_OBJECT
   public:
    int InitInstance() override;
};
