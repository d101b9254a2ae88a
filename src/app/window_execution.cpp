// The execution ("2.执行修改"): the preview again, the question, then the core's ExecutionRun over
// the ticked rows, one step at a time: each step's outcome is written into its row, the progress
// dialog answers between steps, and "取消" stops the run (the rows it did not rename say so).
#include "batch_rename_tool.h"

#include "entry_icons.h"
#include "row_execution.h"
#include "run_log.h"
#include "table_writes.h"
#include "work_progress.h"

#include <QMessageBox>
#include <QStatusBar>

void BatchRenameTool::start_rename()
{
    preview_rename();
    qCDebug(rename_log).noquote() << QStringLiteral("校验标志check_flag_result:") +
                                         (check_flag_result ? QStringLiteral("True") : QStringLiteral("False"));
    if (!check_flag_result)
        return;
    const auto answer = QMessageBox::question(this, QStringLiteral("确认修改"),
                                              QStringLiteral("是否确定要批量修改文件名？\n修改后无法撤销！"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    const SortingPause sorting(tableFileList, {ColName, ColNewName, ColExt, ColStatus});
    // The rows as the preview just planned them: their entries, new names and notes.
    QHash<QString, file_system::FolderRules> rules_by_folder;
    if (listed_folders_.size() > 1) {
        for (const folder_rows::ListedFolder &folder : listed_folders_)
            rules_by_folder.insert(folder.path, folder.rules);
    }
    ExecutionRun run(planned_rows_, folder_rules_, rules_by_folder);
    bool closing = false;
    {
        IconCache icons(icon_provider_);
        CellWriteBatch batch(tableFileList, ColName, ColStatus);
        WorkProgress progress(this, QStringLiteral("正在修改文件名……"), run.total());
        while (std::optional<RunStep> step = run.next()) {
            write_outcome(step->row, step->outcome, icons);
            // Cancelled, or the window closed: the rows not renamed yet say so; the ones done keep
            // their statuses.
            if (!run.cancelled() && !progress.next(run.settled()))
                run.cancel();
        }
        closing = progress.closing();
    }
    write_folder_moves(run.folder_moves());
    // The statuses and the new stems are read in full, every row of them.
    fit_column_to_every_row(ColName);
    fit_column_to_every_row(ColStatus);
    const RunSummary summary = run.finish();
    // The preview's sentence about conflicts no longer holds: the statuses say what happened.
    if (summary.cancelled_text().isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(summary.cancelled_text());
    if (closing)
        return; // the window closes now
    QMessageBox::information(this, QStringLiteral("完成"), summary.box_text());
}

// A row's status, and for a renamed entry its new stem (with the entry's icon) and extension; a
// renamed row's new name is no conflict, whatever the preview thought.
void BatchRenameTool::write_outcome(int row, const RowOutcome &outcome, IconCache &icons)
{
    if (!outcome.written())
        return;
    QTableWidgetItem *status = centred_item(outcome.status_text());
    if (!outcome.tooltip.isEmpty())
        status->setToolTip(outcome.tooltip);
    tableFileList->setItem(row, ColStatus, status);
    if (outcome.status != RowStatus::Renamed)
        return;
    unmark_conflict(row);
    const auto *old_item = dynamic_cast<const StemItem *>(tableFileList->item(row, ColName));
    auto *name_item = new StemItem(outcome.new_stem, old_item && old_item->is_folder());
    name_item->setIcon(
        icons.renamed_icon(tableFileList->item(row, ColName), outcome.new_path, outcome.file_ext, outcome.new_ext));
    tableFileList->setItem(row, ColName, name_item);
    if (outcome.ext_changed)
        tableFileList->setItem(row, ColExt, centred_item(outcome.new_ext));
}

// The folders the run renamed: every row in one or under it, ticked or not, names its folder's new
// path, and the next preview knows the folders by their new paths.
void BatchRenameTool::write_folder_moves(const std::vector<std::pair<QString, QString>> &moves)
{
    if (moves.empty())
        return;
    QHash<QString, QString> moved; // by the folder as it was
    for (int row = 0; row < tableFileList->rowCount(); ++row) {
        const QString folder = row_folder(row);
        auto found = moved.constFind(folder);
        if (found == moved.cend())
            found = moved.insert(folder, moved_folder(folder, moves));
        if (*found == folder)
            continue;
        auto *item = new TextItem(file_system::displayable(*found));
        item->setData(listed_folder_role, *found);
        tableFileList->setItem(row, ColFolder, item);
    }
    for (folder_rows::ListedFolder &folder : listed_folders_)
        folder.path = moved_folder(folder.path, moves);
}
