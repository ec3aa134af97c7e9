#pragma once

// Hands web pages, the e-mail address and the readme to the desktop. Every
// launch returns at once and reports nothing: no shell and no command line
// is ever built from text.

#include <QString>
#include <QUrl>

#include <functional>

inline constexpr const char* kWebsiteUrl = "https://dorvanta.example.org/";
inline constexpr const char* kDonateUrl = "https://dorvanta.example.org/bagis";
inline constexpr const char* kMailUrl = "mailto:iletisim@example.org";
inline constexpr const char* kReadmeName = "benioku.rtf";

void OpenWithDesktop(const QUrl& url);

// The readme in the current directory when it is there, else the installed
// copy beside the program; the current directory's name when neither exists.
QString FindReadme();

// Tests see the launches here instead of the desktop; empty restores it.
using LaunchHook = std::function<void(const QUrl&)>;
void SetLaunchHook(LaunchHook hook);
