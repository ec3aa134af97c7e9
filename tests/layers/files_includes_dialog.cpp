// Must not compile: the files module sees no header of the window's layers.
#include "dialog/dialog.h"
