#pragma once

#include "dialog/winapp.h"

// The program's application object: runs the main window modally with the
// accelerator table of its menu.
class CDorvantaApp : public CWinApp {
    Q_OBJECT
   public:
    int InitInstance() override;
};
