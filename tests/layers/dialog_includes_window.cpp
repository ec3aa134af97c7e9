// Must not compile: the dialog layer reaches the window only through
// CDialog's virtual functions, never through its header.
#include "window/dorvantadlg.h"
