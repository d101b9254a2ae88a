// Opening a folder other than through "文件夹": a folder named on the command line, and folders or
// files dropped onto the window. Both take the same path as a folder chosen in the dialog.
#include "batch_rename_tool.h"

#include "file_system.h"
#include "paths.h"
#include "run_log.h"
#include "table_writes.h"
#include "tick_work.h"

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
    const paths::OpenTarget target = paths::command_line_target(path);
    if (target.folder.isEmpty())
        warn(target.warning);
    else
        open_folder(target.folder);
}

void BatchRenameTool::dragEnterEvent(QDragEnterEvent *event)
{
    if (!paths::drop_target(paths::dropped_paths(event->mimeData())).folder.isEmpty())
        event->acceptProposedAction();
}

void BatchRenameTool::dropEvent(QDropEvent *event)
{
    const paths::DropTarget target = paths::drop_target(paths::dropped_paths(event->mimeData()));
    if (target.folder.isEmpty())
        return;
    event->acceptProposedAction();
    open_folder(target.folder);
    if (target.names.isEmpty() || tableFileList->rowCount() == 0)
        return;
    // Only the dropped entries ticked, "全选" off (without its handler, which would untick every
    // row first).
    all_files_flag = false;
    {
        const QSignalBlocker quiet(check_all_files);
        check_all_files->setChecked(false);
    }
    TickWork work(*this);
    for (int row = 0; row < tableFileList->rowCount() && work.next(row); ++row) {
        if (QCheckBox *box = row_tick_box(row))
            box->setChecked(target.ticks(cell_text(row, ColName) + cell_text(row, ColExt)));
    }
    work.undo_if_cancelled();
}
