#pragma once

#include <vector>

#include "dialog/winapp.h"

class QAction;
class QMenuBar;
class QString;
class CDialog;

// Sets an item's text from a menu text with its key after a tab: the words
// become the text, the key the action's shortcut.
void SetTextAndKey(QAction* action, const QString& text);

// Builds the menu bar from the command table; each item sends its command
// number to the window.
QMenuBar* CreateMainMenu(CDialog* dlg);

// The accelerator table, made from the command table's keys.
const std::vector<Accelerator>& AcceleratorTable();
