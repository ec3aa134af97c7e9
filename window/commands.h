#pragma once

// The window's commands, each in one row: its number, its handler, its menu
// item and its keys. The menu bar, the accelerator table and the dispatch
// of a click, a menu choice or a key are all made from this table, so adding
// a command is adding a row.

#include <array>
#include <vector>

class CDorvantaDlg;

// A command's handler: a member of the window without arguments.
using CommandHandler = void (CDorvantaDlg::*)();

struct KeyStroke {
    int key = 0;        // Qt::Key; 0 for none
    int modifiers = 0;  // Qt::KeyboardModifiers
};

struct CommandRow {
    int id;  // 0 for a separator of the menu
    CommandHandler handler;
    const char* menu;     // top-level menu title; nullptr for a control's command alone
    const char* submenu;  // nullptr when the item sits directly in the menu
    const char* text;     // the menu item's words
    // The keys that send the command; the first is shown beside its menu item.
    std::array<KeyStroke, 2> keys;
};

// In the order of the menu bar; the commands of controls alone come last.
const std::vector<CommandRow>& CommandTable();

// The handler of a command number; nullptr for a number the window does not
// know. One lookup, however many commands there are.
CommandHandler HandlerOf(int id);
