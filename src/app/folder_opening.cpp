// Opening a folder other than through "文件夹": a folder named on the command line, and folders or
// files dropped onto the window. Both take the same path as a folder chosen in the dialog.
#include "batch_rename_tool.h"

#include "file_system.h"
#include "paths.h"
#include "run_log.h"
#include "table_writes.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSet>
#include <QUrl>

#include <cstdio>

namespace {

// The local paths of a drag's URLs, losslessly where the platform's names are bytes.
QStringList dropped_paths(const QMimeData *mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
#if !defined(Q_OS_WIN)
    // The URL list as sent: percent-encoded bytes, which decode to the entry's exact name.
    const QList<QByteArray> lines = mime->data(QStringLiteral("text/uri-list")).split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (!line.startsWith("file://"))
            return {};
        QByteArray path = line.mid(7);
        path = path.mid(path.indexOf('/')); // "file://host/path" and "file:///path"
        paths.append(file_system::decode_name(QByteArray::fromPercentEncoding(path)));
    }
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

// The folder a drop opens and the entries it ticks (none: every row, as a load ticks them), or an
// empty folder when the drop is refused: one folder, or entries of one folder.
std::pair<QString, QStringList> drop_target(const QStringList &paths)
{
    if (paths.size() == 1 && file_system::entry_info(paths[0]).kind == file_system::EntryKind::Folder)
        return {paths[0], {}};
    QString folder;
    QStringList names;
    for (const QString &path : paths) {
        const QString parent = paths::parent_of(path);
        if (!file_system::exists(path) || (!folder.isEmpty() && parent != folder))
            return {};
        folder = parent;
        names.append(paths::name_of(path));
    }
    return {folder, names};
}

} // namespace

void BatchRenameTool::open_folder(const QString &folder)
{
    // In the form a user of the platform reads (backslashes on Windows, where Qt's dialog returns
    // forward slashes); the file-system unit takes either.
    select_folder_path = QDir::toNativeSeparators(folder);
    folder_path->setText(file_system::displayable(select_folder_path));
    log_print(QStringLiteral("已选择文件夹：") + select_folder_path);
    get_file_list();
}

void BatchRenameTool::open_command_line_path(const QString &path)
{
    const file_system::EntryInfo info = file_system::entry_info(path);
    if (info.kind == file_system::EntryKind::Other) {
        warn(QStringLiteral("无法打开命令行给出的路径“%1”：它不存在，或者不是文件或文件夹。")
                 .arg(file_system::displayable(path)));
        return;
    }
    const QString folder = info.kind == file_system::EntryKind::Folder ? path : paths::parent_of(path);
    if (const file_system::Listing listing = file_system::list_names(folder); !listing.ok()) {
        warn(QStringLiteral("无法读取文件夹“%1”：%2").arg(file_system::displayable(folder), listing.error));
        return;
    }
    open_folder(folder);
}

void BatchRenameTool::dragEnterEvent(QDragEnterEvent *event)
{
    if (!drop_target(dropped_paths(event->mimeData())).first.isEmpty())
        event->acceptProposedAction();
}

void BatchRenameTool::dropEvent(QDropEvent *event)
{
    const auto [folder, names] = drop_target(dropped_paths(event->mimeData()));
    if (folder.isEmpty())
        return;
    event->acceptProposedAction();
    open_folder(folder);
    if (names.isEmpty() || tableFileList->rowCount() == 0)
        return;
    // Only the dropped entries stay ticked: unticking "全选" unticks every row first.
    check_all_files->setChecked(true);
    check_all_files->setChecked(false);
    const QSet<QString> dropped(names.cbegin(), names.cend());
    for (int row = 0; row < tableFileList->rowCount(); ++row) {
        if (QCheckBox *box = row_tick_box(row);
            box && dropped.contains(cell_text(row, ColName) + cell_text(row, ColExt)))
            box->setChecked(true);
    }
}

CommandLine read_command_line(const QStringList &arguments)
{
    CommandLine line;
    QStringList paths;
    for (const QString &argument : arguments.mid(1)) {
        if (argument == u"--help" || argument == u"-h" || argument == u"/?") {
            std::fputs("用法: batch-rename [文件夹]\n"
                       "打开“文件批量重命名”窗口；给出文件夹（或其中的一个文件）时，启动后列出该文件夹。\n"
                       "  -h, --help     显示本说明\n"
                       "  -v, --version  显示版本\n",
                       stdout);
            line.exit_code = 0;
            return line;
        }
        if (argument == u"--version" || argument == u"-v") {
            std::fputs("batch-rename " BATCH_RENAME_VERSION "\n", stdout);
            line.exit_code = 0;
            return line;
        }
        paths.append(argument);
    }
    if (paths.size() > 1) {
        std::fputs("batch-rename: 只能给出一个文件夹（用 --help 查看用法）\n", stderr);
        line.exit_code = 2;
        return line;
    }
    if (!paths.isEmpty())
        line.path = paths.front();
    return line;
}
