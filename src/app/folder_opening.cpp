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
        warn(QStringLiteral("无法读取文件夹“%1”：%2")
                 .arg(file_system::displayable(folder), file_system::chinese_text(*listing.failure)));
        return;
    }
    open_folder(folder);
}

void BatchRenameTool::dragEnterEvent(QDragEnterEvent *event)
{
    if (!paths::drop_target(paths::dropped_paths(event->mimeData())).folder.isEmpty())
        event->acceptProposedAction();
}

void BatchRenameTool::dropEvent(QDropEvent *event)
{
    const auto [folder, names] = paths::drop_target(paths::dropped_paths(event->mimeData()));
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
