// What reaches the program from outside the folder it lists: its command line, a path given
// there, the paths of a drop. Paths are read as the platform reads them: on POSIX systems only
// "/" separates names ("\" is an ordinary character of a name); on Windows both "\" and "/" do.
#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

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

// The local paths of a drag's URLs, losslessly where the platform's names are bytes; none when
// any URL is not a local file.
QStringList dropped_paths(const QMimeData *mime);

// What a drop opens: one folder (no names: every row ticked, as a load ticks them), or existing
// entries of one folder (only they ticked). An empty folder: the drop is refused.
struct DropTarget {
    QString folder;
    QStringList names;
};
DropTarget drop_target(const QStringList &paths);

// The program's own command line: `batch-rename [FOLDER]`, -h/--help and -v/--version (Qt's own
// options are taken by QApplication before). exit_code >= 0: the program shows `message` (the
// help, the version, or the fault when exit_code > 0) and exits.
struct CommandLine {
    QString path;
    int exit_code = -1;
    QString message;
};
CommandLine read_command_line(const QStringList &arguments, const QString &version = QString());

} // namespace paths
