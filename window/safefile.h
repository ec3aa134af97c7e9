#pragma once

// Writing the program's own files (tarih.dat, tatiller.txt) so that nothing
// the user saved can be lost: the new content goes to a temporary file that
// replaces the old one only once it is complete, and only a regular file is
// ever replaced (or a new one made), never a directory, a pipe or a device,
// also behind a link.
//
// Links are followed as the kernel's fs.protected_symlinks rule would,
// whatever that setting says: a link in a sticky world-writable folder
// (/tmp, a shared folder) only when the user or the folder's owner made it,
// so that another user cannot plant tarih.dat there as a link to one of the
// user's files. A link that leads nowhere is never followed to make a file.
// The file is written through a descriptor of its resolved folder, so that a
// link put in its place after these checks is not followed either.

#include <QByteArray>
#include <QString>
#include <functional>

#include "core/savedate.h"

// FileError::none when the content is in place; otherwise the cause, and
// the file as it was.
dorvanta::FileError WriteFileSafely(const QString& fileName, const QByteArray& content);

// The stop box for a file error, with the file's full path.
void ReportFileError(dorvanta::FileError cause, const QString& fileName);

// For tests: called once WriteFileSafely has checked what stands at the name
// and before it writes anything, so that a test can change the folder in
// that gap. Empty by default.
void SetSafeWriteCheckedHook(std::function<void()> hook);
