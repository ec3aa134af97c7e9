#pragma once

#include <vector>

#include "ui/dialog.h"

// The main window's template: every control in template order, which is also
// the tab order and the order in which group marks are counted.
const std::vector<ControlTemplate>& MainDialogTemplate();

inline constexpr int kMainDialogWidthDu = 380;
inline constexpr int kMainDialogHeightDu = 311;
inline constexpr const char* kMainDialogCaption = "Dorvanta 1.0";
