// The window may include every layer below it, by folder; this compiles
// with the rest, so the refused includes above fail for their layer alone.
#include "core/daycount.h"
#include "dialog/dialog.h"
#include "files/holidaylist.h"
#include "window/dorvantadlg.h"
