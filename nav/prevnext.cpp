#include "calc/dorvantadlg.h"

// Placeholder bodies until Previous and Next land.
void CDorvantaDlg::OnPrevious() {}
void CDorvantaDlg::OnNext() {}
void CDorvantaDlg::OnIntervalDay() {}
void CDorvantaDlg::OnIntervalWeek() {}
void CDorvantaDlg::OnIntervalMonth() {}
void CDorvantaDlg::OnIntervalYear() {}
void CDorvantaDlg::OnSelectIntervalDay() {}
void CDorvantaDlg::OnSelectIntervalWeek() {}
void CDorvantaDlg::OnSelectIntervalMonth() {}
void CDorvantaDlg::OnSelectIntervalYear() {}
void CDorvantaDlg::CheckStepField() {}
void CDorvantaDlg::OnEnterDifference() {}
void CDorvantaDlg::OnCrossBox() {}
