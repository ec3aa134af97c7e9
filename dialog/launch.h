#pragma once

// Hands a web page, an e-mail address or a document to the desktop. A launch
// returns at once; no shell and no command line is ever built from text.

#include <QUrl>
#include <functional>

// False when the desktop refused: nothing is registered for the address, or
// the file to open is missing.
bool OpenWithDesktop(const QUrl& url);

// Tests see the launches here instead of the desktop, and answer for it (a
// missing file is refused before); an empty function restores the desktop.
using LaunchHook = std::function<bool(const QUrl&)>;
void SetLaunchHook(LaunchHook hook);
