/*
 * Turns path text into folders and names, then decides what a drop or a command-line path opens.
 * The text part splits at separators, cleans the names and joins them again without touching the
 * disk, so a path need not exist. The deciding part asks file_system about the entries and cuts
 * their paths with parent_of and name_of. In a drop or open target an empty folder means refusal.
 * Messages are only returned to the caller, and no state is kept between calls.
 */
#include "paths.h"

#include <QFileInfo>

#include "file_system.h"

#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace paths {

namespace {

#if defined(Q_OS_WIN)
constexpr QChar separator = u'\\';
#else
constexpr QChar separator = u'/';
#endif

// `names` with "." dropped and each ".." taking away the name before it, if any.
QStringList cleaned(const QStringList &names)
{
    QStringList kept;
    for (const QString &name : names) {
        if (name.isEmpty() || name == u".")
            continue;
        if (name == u"..") {
            // At the root nothing is left to remove, so the ".." just disappears: "/a/../../b"
            // drops "a", ignores the second ".." and ends as "/b".
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(name);
    }
    return kept;
}

// Repeated, leading and trailing separators give empty names ("a//b" gives "a", "", "b");
// cleaned() is what removes them.
QStringList split_names(QStringView path)
{
    QStringList names;
    qsizetype start = 0;
    // The index runs one past the last character so that the final name, which no separator ends,
    // is added too.
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i == path.size() || is_separator(path[i])) {
            names.append(path.mid(start, i - start).toString());
            start = i + 1;
        }
    }
    return names;
}

#if defined(Q_OS_WIN)
bool is_drive(QStringView path) { return path.size() >= 2 && path[1] == u':' && path[0].isLetter(); }

// The root of an absolute path ("C:" or "\\server\share") and the length of the text it takes.
std::pair<QString, qsizetype> root_of(const QString &path)
{
    if (path.size() >= 2 && is_separator(path[0]) && is_separator(path[1])) {
        // "\\server\share": the first two names after the two separators.
        qsizetype end = 2;
        // For "\\srv\pub\x" end goes from 2 to 5 (after "srv"), steps over the separator to 6 and
        // stops at 9, so the root is "\\srv\pub".
        for (int names = 0; names < 2 && end <= path.size(); ++names) {
            while (end < path.size() && !is_separator(path[end]))
                ++end;
            if (names == 0)
                ++end;
        }
        // With a server and no share ("\\srv") the step over the separator leaves end one past the
        // text; this brings it back.
        end = std::min(end, path.size());
        QString root = path.left(end);
        root.replace(u'/', u'\\');
        return {root, end};
    }
    if (is_drive(path))
        return {path.left(2), 2};
    return {QString(), 0};
}
#endif

} // namespace

bool is_separator(QChar c)
{
#if defined(Q_OS_WIN)
    return c == u'\\' || c == u'/';
#else
    return c == u'/';
#endif
}

QString absolute_path(const QString &path, const QString &base)
{
#if defined(Q_OS_WIN)
    // These prefixes switch off the system's own path parsing, so cleaning such a path could
    // change what it names.
    if (path.startsWith(QLatin1String("\\\\?\\")) || path.startsWith(QLatin1String("\\\\.\\")))
        return path;
    const bool unc = path.size() >= 2 && is_separator(path[0]) && is_separator(path[1]);
    const bool drive_absolute = is_drive(path) && path.size() >= 3 && is_separator(path[2]);
    QString full;
    // With the base "D:\work", "D:x" becomes "D:\work\x" and "\x" becomes "D:\x"; with a base on
    // C:, "D:x" becomes "D:\x".
    if (unc || drive_absolute)
        full = path;
    else if (is_drive(path) && root_of(base).first.compare(path.left(2), Qt::CaseInsensitive) != 0)
        full = path.left(2) + separator + path.mid(2); // another drive's current folder is not known
    else if (is_drive(path))
        full = base + separator + path.mid(2);
    else if (!path.isEmpty() && is_separator(path[0]))
        full = root_of(base).first + path;
    else
        full = base + separator + path;
    // The root is cut off before the names are cleaned, so no ".." can remove a drive or a share.
    const auto [root, length] = root_of(full);
    return root + separator + cleaned(split_names(QStringView(full).mid(length))).join(separator);
#else
    // A doubled "/" from a base that ends in one does no harm, since the empty name is dropped
    // below.
    const QString full = path.startsWith(u'/') ? path : base + u'/' + path;
    return u'/' + cleaned(split_names(full)).join(u'/');
#endif
}

namespace {

// A path without its trailing separators, and the index of the separator before its last name
// (-1: none).
std::pair<QString, qsizetype> last_name_cut(const QString &path)
{
    QString p = path;
    // The size check keeps a lone "/" from being emptied, so the root stays recognisable.
    while (p.size() > 1 && is_separator(p.back()))
        p.chop(1);
    qsizetype cut = p.size() - 1;
    while (cut >= 0 && !is_separator(p[cut]))
        --cut;
    return {p, cut};
}

} // namespace

QString parent_of(const QString &path)
{
    const auto [p, cut] = last_name_cut(path);
    if (cut < 0)
        return QStringLiteral(".");
#if defined(Q_OS_WIN)
    if (cut == 2 && is_drive(p))
        return p.left(3); // "C:\\", not "C:" (the drive's current folder)
#endif
    // A cut at 0 means the name lies directly in the root: "/a" gives "/", where left(0) would
    // give an empty text.
    return cut == 0 ? p.left(1) : p.left(cut);
}

QString name_of(const QString &path)
{
    const auto [p, cut] = last_name_cut(path);
    // "/a/b//" is trimmed to "/a/b" with the cut at 2, giving "b". With a cut of -1 the whole text
    // is the name, and for the root the name is empty.
    return p.mid(cut + 1);
}

QStringList dropped_paths(const QMimeData *mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
#if !defined(Q_OS_WIN)
    // The URL list as sent: percent-encoded bytes, which decode to the entry's exact name.
    const QList<QByteArray> lines = mime->data(QStringLiteral("text/uri-list")).split('\n');
    for (QByteArray line : lines) {
        // The lines of a URL list end in CR LF; splitting at the line feed leaves a CR that would
        // otherwise become part of the name.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // One foreign URL refuses the whole drop instead of opening only a part of it.
        if (!line.startsWith("file://"))
            return {};
        QByteArray path = line.mid(7);
        path = path.mid(path.indexOf('/')); // "file://host/path" and "file:///path"
        paths.append(file_system::decode_name(QByteArray::fromPercentEncoding(path)));
    }
    // Without a usable line in the raw list, the URLs as Qt parsed them are the fallback.
    if (!paths.isEmpty())
        return paths;
#endif
    for (const QUrl &url : mime->urls()) {
        if (!url.isLocalFile())
            return {};
        paths.append(url.toLocalFile());
    }
    return paths;
}

DropTarget drop_target(const QStringList &paths)
{
    if (paths.size() == 1 && file_system::entry_info(paths[0]).kind == file_system::EntryKind::Folder)
        return {paths[0], {}};
    QString folder;
    QStringList names;
    // A single file comes through here too, as do several folders lying side by side. An empty
    // list skips the loop and returns an empty folder, which means refusal.
    for (const QString &path : paths) {
        const QString parent = parent_of(path);
        // parent_of never returns an empty text, so an empty folder marks the first path. Later
        // parents must equal its parent as text.
        if (!file_system::exists(path) || (!folder.isEmpty() && parent != folder))
            return {};
        folder = parent;
        names.append(name_of(path));
    }
    return {folder, names};
}

OpenTarget command_line_target(const QString &path)
{
    const file_system::EntryInfo info = file_system::entry_info(path);
    if (info.kind == file_system::EntryKind::Other)
        return {QString(), QStringLiteral("无法打开命令行给出的路径“%1”：它不存在，或者不是文件或文件夹。")
                               .arg(file_system::displayable(path))};
    const QString folder = info.kind == file_system::EntryKind::Folder ? path : parent_of(path);
    // The names are not used: listing the folder here shows whether it can be read before it is
    // accepted. The failure is read only when ok() is false.
    if (const file_system::Listing listing = file_system::list_names(folder); !listing.ok())
        return {QString(), QStringLiteral("无法读取文件夹“%1”：%2")
                               .arg(file_system::displayable(folder), file_system::chinese_text(*listing.failure))};
    return {folder, QString()};
}

QString start_folder(bool started_on_a_path, const QString &current, const QString &program_folder,
                     const QString &documents, const QString &home)
{
    // Comparing QFileInfo objects compares the locations they refer to, not just the spelling of
    // the two paths.
    if (started_on_a_path || QFileInfo(current) == QFileInfo(program_folder))
        return documents.isEmpty() ? home : documents;
    return QString();
}

CommandLine read_command_line(const QStringList &arguments, const QString &version)
{
    CommandLine line;
    QStringList paths;
    // The first argument is the program itself. Help and version return at once, so they win over
    // paths given before them: "a b --help" shows the help and not the fault.
    for (const QString &argument : arguments.mid(1)) {
        if (argument == u"--help" || argument == u"-h" || argument == u"/?") {
            line.message =
                QStringLiteral("用法: batch-rename [文件夹]\n"
                               "打开“文件批量重命名”窗口；给出文件夹（或其中的一个文件）时，启动后列出该文件夹。\n"
                               "  -h, --help     显示本说明\n"
                               "  -v, --version  显示版本");
            line.exit_code = 0;
            return line;
        }
        if (argument == u"--version" || argument == u"-v") {
            line.message = QStringLiteral("batch-rename ") + version;
            line.exit_code = 0;
            return line;
        }
        paths.append(argument);
    }
    // Counted only after the loop, so that a help or version option anywhere in the line is still
    // found. Without a fault exit_code stays -1 and the program goes on.
    if (paths.size() > 1) {
        line.message = QStringLiteral("batch-rename: 只能给出一个文件夹（用 --help 查看用法）");
        line.exit_code = 2;
        return line;
    }
    if (!paths.isEmpty())
        line.path = paths.front();
    return line;
}

} // namespace paths
