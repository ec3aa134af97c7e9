#include "calc/dorvantadlg.h"

// Placeholder bodies until the saved-dates file lands.
void CDorvantaDlg::OnSaveDates() {}
void CDorvantaDlg::OnLoadDates() { LoadDates(); }
bool CDorvantaDlg::LoadDates() { return true; }
