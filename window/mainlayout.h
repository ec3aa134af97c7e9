#pragma once

#include <vector>

#include "dialog/dialog.h"

// The main window's template: every control in template order, which is also
// the tab order and the order in which group marks are counted.
const std::vector<ControlTemplate>& MainDialogTemplate();

// The results group "Zaman Farkı", in dialog units; the progress display
// repaints this area while a long count runs.
struct DialogRect {
    int x, y, w, h;
};
inline constexpr DialogRect kResultsGroupDu{7, 234, 366, 70};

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

// The About item of the window menu.
inline constexpr const char* kAboutMenuText = "&Dorvanta Hakkında";
