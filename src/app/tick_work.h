// Ticking many rows as long work (tick_work.h is the window's own; see ticks_and_filter.cpp).
#pragma once

#include "batch_rename_tool.h"
#include "work_progress.h"

#include <QCheckBox>
#include <QComboBox>

#include <vector>

// Ticking many rows is long work: the window refuses input meanwhile and its progress dialog
// answers. Begun by the user, a cancel puts every box, "全选" and the filter back as they were;
// at the end of a load it cancels the load.
class BatchRenameTool::TickWork {
public:
    explicit TickWork(BatchRenameTool &window)
        : window_(window), progress_(&window, QStringLiteral("正在勾选文件……"), window.tableFileList->rowCount())
    {
        if (!progress_.outermost())
            return;
        const int rows = window.tableFileList->rowCount();
        ticks_.reserve(std::size_t(rows));
        for (int row = 0; row < rows; ++row)
            ticks_.push_back(window.is_ticked(row));
        // "全选" as it was: the flag follows the box, which may have been toggled just now.
        all_files_ = window.all_files_flag;
        filter_ = window.applied_filter_;
    }
    bool next(int row) { return progress_.next(row); }
    bool cancelled() const { return progress_.cancelled(); }
    // After a cancel: what the user began is undone (a load undoes itself).
    void undo_if_cancelled()
    {
        if (!progress_.cancelled() || !progress_.outermost())
            return;
        for (int row = 0; row < int(ticks_.size()); ++row) {
            if (QCheckBox *box = window_.row_tick_box(row))
                box->setChecked(ticks_[std::size_t(row)]);
        }
        const QSignalBlocker quiet_box(window_.check_all_files);
        const QSignalBlocker quiet_filter(window_.cob_filter_ext);
        window_.all_files_flag = all_files_;
        window_.check_all_files->setChecked(all_files_);
        window_.cob_filter_ext->setCurrentIndex(std::max(0, window_.cob_filter_ext->findText(filter_)));
        window_.applied_filter_ = filter_;
    }

private:
    BatchRenameTool &window_;
    WorkProgress progress_;
    std::vector<bool> ticks_;
    bool all_files_ = true;
    QString filter_;
};
