// The console and the run log's file, as the platform gives them: attaching a windowed program to
// the console it was started from, writing a line there in the console's own characters, and
// opening a file for appending that stays renamable and deletable. Part of the file-system unit
// (file_system.h), whose platform files implement it.
#pragma once

#include <QFile>
#include <QString>

namespace file_system {

// A windowed program started from a console (on Windows) writes its console echo to that
// console; where standard output already leads somewhere, or elsewhere, nothing changes.
void attach_parent_console();

// Writes `line` and a line end to standard output when that is a console, in the console's own
// characters (on Windows through the console API, whatever its code page), and returns true.
// Returns false, writing nothing, when standard output is not a console (a pipe, a file, none,
// or any standard output on POSIX systems): the caller writes UTF-8 bytes then.
bool write_console_line(const QString &line);

// Opens `name` (relative to the working directory) for appending, creating it when missing, so
// that while it stays open other programs and this one can still read, rename and delete it (as
// POSIX systems always allow; on Windows a share mode that includes deletion). On failure
// returns false with the reason in `error`.
bool open_shared_append(QFile &file, const QString &name, QString *error);

} // namespace file_system
