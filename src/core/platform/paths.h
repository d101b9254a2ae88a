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
    // Whether the row of the entry named `name` (its whole name) is ticked after the drop.
    bool ticks(const QString &name) const { return names.isEmpty() || names.contains(name); }
};
DropTarget drop_target(const QStringList &paths);

// What a path given on the command line opens: its folder, or its own folder for a file; or,
// when it cannot be opened, no folder and the warning that says why.
struct OpenTarget {
    QString folder;
    QString warning;
};
OpenTarget command_line_target(const QString &path);

// Where the program works (its folder line and its run log) when it starts in `current`: in the
// user's Documents folder when it was started on a folder (a file manager may start it inside
// that folder, whose entries it renames) or in its own folder (a Start-menu entry, the install
// folder), or in the home folder where there is no Documents folder; else where it was started
// (an empty text: it stays).
QString start_folder(bool started_on_a_path, const QString &current, const QString &program_folder,
                     const QString &documents, const QString &home);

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
