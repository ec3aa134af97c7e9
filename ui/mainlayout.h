#pragma once

#include <vector>

#include "ui/dialog.h"

// The main window's template: every control in template order, which is also
// the tab order and the order in which group marks are counted.
const std::vector<ControlTemplate>& MainDialogTemplate();

inline constexpr int kMainDialogWidthDu = 380;
inline constexpr int kMainDialogHeightDu = 311;
inline constexpr const char* kMainDialogCaption = "Dorvanta 1.0";

// Names a screen reader gives the controls whose own text does not say what
// they hold, taken from the labels they belong to.
struct AccessibleName {
    int id;
    const char* name;
};
const std::vector<AccessibleName>& MainDialogAccessibleNames();

inline constexpr const char* kAboutMenuText = "&Dorvanta Hakkında";  // string 101
