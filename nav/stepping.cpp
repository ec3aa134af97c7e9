#include "calc/dorvantadlg.h"

// Placeholder bodies until month and year stepping lands.
BOOL CDorvantaDlg::AddMonths(COleDateTime) { return FALSE; }
BOOL CDorvantaDlg::SubtractMonths(COleDateTime) { return FALSE; }
BOOL CDorvantaDlg::AddYears(COleDateTime) { return FALSE; }
BOOL CDorvantaDlg::SubtractYears(COleDateTime) { return FALSE; }
