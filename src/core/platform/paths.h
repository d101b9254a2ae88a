// Paths as the platform reads them, for what reaches the program from outside the folder it
// lists: a path on the command line, the paths of a drop. On POSIX systems only "/" separates
// names ("\" is an ordinary character of a name); on Windows both "\" and "/" do.
#pragma once

#include <QString>

namespace paths {

bool is_separator(QChar c);

// `path` made absolute against `base` (itself absolute) and cleaned as the system reads it: "."
// names dropped, each ".." taking away the name before it (never the root), repeated and
// trailing separators dropped. Windows also knows drive-relative paths ("D:x"), rooted paths
// ("\x", on the base's drive), UNC paths ("\\server\share\x"), and leaves "\\?\" paths as given.
QString absolute_path(const QString &path, const QString &base);

// The folder part of a path ("." for a bare name, the root for a name in the root) and its last
// name, trailing separators ignored.
QString parent_of(const QString &path);
QString name_of(const QString &path);

} // namespace paths
