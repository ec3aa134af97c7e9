#pragma once

#include <vector>

#include "dialog/winapp.h"

class QAction;
class QMenuBar;
class QString;
class CDialog;

// One item of the main window's menu bar; an item without a command number is
// a separator, and an item with a submenu title opens that submenu first.
struct MenuItem {
    const char* menu;     // top-level title
    const char* submenu;  // nullptr when the item sits directly in the menu
    const char* text;     // "\t" separates the key shown beside the item
    int command;          // 0 for a separator
};

const std::vector<MenuItem>& MainMenuTemplate();

// Sets an item's text from a menu text with its key after a tab: the words
// become the text, the key the action's shortcut.
void SetTextAndKey(QAction* action, const QString& text);

// Builds the menu bar; each item sends its command number to the window.
QMenuBar* CreateMainMenu(CDialog* dlg);

// The accelerator table: each key sends its command, in table order.
const std::vector<Accelerator>& AcceleratorTable();
