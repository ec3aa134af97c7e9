#pragma once

// Writing the program's own files (tarih.dat, tatiller.txt) so that nothing
// the user saved can be lost: the new content goes to a temporary file that
// replaces the old one only once it is complete, and only a regular file is
// ever replaced (or a new one made), never a directory, a pipe or a device,
// also behind a link.

#include <QByteArray>
#include <QString>

#include "core/savedate.h"

// FileError::none when the content is in place; otherwise the cause, and
// the file as it was.
dorvanta::FileError WriteFileSafely(const QString& fileName, const QByteArray& content);

// The stop box for a file error, with the file's full path.
void ReportFileError(dorvanta::FileError cause, const QString& fileName);
