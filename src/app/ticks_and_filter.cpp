// The tick boxes: "全选", the extension filter that ticks the rows of one extension, and the small
// button groups that keep unticking a box cheap.
#include "tick_work.h"

#include "folder_rows.h"
#include "table_writes.h"

#include <QButtonGroup>

namespace {

QString true_false(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

void BatchRenameTool::all_files_isChecked(bool state)
{
    TickWork work(*this);
    all_files_flag = state;
    const int rows = tableFileList->rowCount();
    for (int row = 0; row < rows && work.next(row); ++row) {
        if (QCheckBox *box = row_tick_box(row))
            box->setChecked(state);
        else
            log_print(QStringLiteral("第 %1 行的第0列没有 QCheckBox 控件").arg(row));
    }
    work.undo_if_cancelled();
}

void BatchRenameTool::folder_rename_isChecked(bool state)
{
    folder_rename_flag = state;
    log_print(QStringLiteral("folder_rename_flag: ") + true_false(state));
}

void BatchRenameTool::on_ext_filter_changed(const QString &selected_ext)
{
    log_print(selected_ext);
    TickWork work(*this);
    if (selected_ext == folder_rows::every_extension) {
        all_files_flag = true;
        check_all_files->setChecked(true);
        all_files_isChecked(true);
    } else {
        filter_by_extension(selected_ext);
    }
    applied_filter_ = selected_ext;
    work.undo_if_cancelled();
}

void BatchRenameTool::filter_by_extension(const QString &target_ext)
{
    TickWork work(*this);
    all_files_flag = false;
    check_all_files->setChecked(false);
    if (target_ext.isEmpty())
        return;
    const int rows = tableFileList->rowCount();
    for (int row = 0; row < rows && work.next(row); ++row) {
        const QTableWidgetItem *item = tableFileList->item(row, ColExt);
        if (!item)
            continue;
        if (QCheckBox *box = row_tick_box(row))
            box->setChecked(folder_rows::extension_matches(item->text(), target_ext));
        else
            log_print(QStringLiteral("第 %1 行的第0列没有 QCheckBox 控件").arg(row));
    }
    work.undo_if_cancelled();
}

// Every tick box belongs to a small non-exclusive button group. Unticking a box asks Qt for
// the box's group, or without one for every button among its siblings (all the other tick
// boxes), so that ticks would cost the square of the row count.
void BatchRenameTool::group_tick_box(QCheckBox *box)
{
    constexpr int group_size = 64;
    if (tick_groups_.empty() || tick_groups_.back()->buttons().size() >= group_size) {
        auto *group = new QButtonGroup(tableFileList);
        group->setExclusive(false);
        tick_groups_.push_back(group);
    }
    tick_groups_.back()->addButton(box);
}
