// The new names of one preview: the request's rule applied to each ticked row in table order.
// The numbering rule takes the running index of the ticked rows; the extension rule changes the
// extension and keeps the stem; every other rule changes the stem and keeps the extension. Given
// every row of the table, the plan also tells which new names the execution would refuse or fail
// (name_conflicts.h).
#pragma once

#include "file_info.h"
#include "folder_rows.h"
#include "name_conflicts.h"
#include "name_list.h"
#include "rename_request.h"
#include "rename_rules.h"
#include "row_execution.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// With the numbering's "使用文件信息" on, a format may also name what a row's file holds (see
// file_info.h); a row whose file lacks such a field keeps its name, and its note says why.
struct PreviewName {
    QString name;
    QString note;      // empty, or why the row keeps its name (e.g. "无拍摄时间")
    QString why = {};  // with a note: whether the file lacks the field or could not be read, and why
    QString mark = {}; // a row that keeps its name for want of a list entry: marked with this reason
    NoteKind note_kind = NoteKind::None;
};

// What one preview found, for the window's status bar.
struct PreviewTally {
    int rule_failures = 0;                 // rows whose rule failed (a regular expression, a table): stems kept
    std::optional<RuleFault> last_failure; // the last such fault
    int lacking_info = 0;                  // rows that keep their names for lack of what the format names
    std::optional<int> undated;            // numbered by time taken: the rows whose files have no such time
    // Names from a list: how it went.
    struct List {
        bool by_name = false;
        int blank_lines = 0;           // skipped
        int matched = 0;               // rows that took a name
        int missing = 0;               // rows that found none and keep their names
        int unused = 0;                // names no row took
        int empty = 0;                 // rows whose entry's name is empty, which keep their names
        QStringList unused_names = {}; // the first few of the names no row took
    };
    std::optional<List> list;
};

class PreviewPlan {
public:
    explicit PreviewPlan(const RenameRequest &request);
    // A plan that also finds conflicts in the folder of these rules and these entries that are no rows.
    PreviewPlan(const RenameRequest &request, const file_system::FolderRules &rules, const QStringList &unlisted);
    // A plan that finds conflicts in each of these folders (a tree's), each row's in its own: rows
    // in two folders may take one new name.
    PreviewPlan(const RenameRequest &request, const std::vector<folder_rows::ListedFolder> &folders);
    ~PreviewPlan();

    // The new name of the next ticked row, from its stem and extension cells as they stand.
    QString next_name(const QString &stem_cell, const QString &ext_cell);
    // The same for a row listed from `folder`, whose file the format may read.
    PreviewName next(const QString &stem_cell, const QString &ext_cell, const QString &folder);
    // The same for row `row` of the table, which the conflicts count with; the row, its cells,
    // its folder, its new name and its note join the plan's rows (planned()).
    PreviewName next(int row, const QString &stem_cell, const QString &ext_cell, const QString &folder);
    // The numbering by time taken: every ticked row (its cells and folder, in the table's order)
    // is dated here in one call, before the first next(); the running numbers then follow the
    // time each file was taken, rows without one after the others in the table's order, rows of
    // the same moment in the table's order. `taken` reads a file's time (by default as the
    // placeholders read it, through the read-once cache); `step` is told each row dated and
    // stops the dating with false (a cancel): false then.
    bool orders_by_time() const;
    using TimeReader = std::function<std::optional<QDateTime>(const QString &path)>;
    bool date_rows(const std::vector<RowCells> &rows, const TimeReader &taken = {},
                   const std::function<bool(int)> &step = {});
    // What the preview planned for each ticked row given to next(row, …), in the table's order:
    // the values the execution renames by and the record holds.
    const std::vector<RunRow> &planned() const { return planned_; }
    std::vector<RunRow> take_planned() { return std::move(planned_); }
    // Room for the rows of a table of `rows` rows.
    void reserve(qsizetype rows)
    {
        planned_.reserve(std::size_t(rows));
        if (conflicts_.size() == 1)
            conflicts_.front()->reserve(rows);
    }
    // A row that is not ticked: its entry holds its name (in `folder`, where the plan has several).
    void pass_over(int row, const QString &stem_cell, const QString &ext_cell, const QString &folder = {});
    // The ticked rows given with their table rows whose new names the execution would refuse or
    // fail, by row.
    std::vector<NameConflict> conflicts() const;
    // The rows that keep their names for want of a list entry, marked as the conflicts are.
    const std::vector<NameConflict> &list_marks() const { return list_marks_; }
    // Whether the names come from what the files hold (and `next` needs each row's folder).
    bool reads_files() const { return !info_format_.empty(); }
    // Whether `next` and `pass_over` need each row's folder: the files are read, the numbering
    // starts again in each folder, or the rows lie in several folders.
    bool needs_folders() const;
    // The rows so far.
    PreviewTally tally() const;

private:
    PreviewName by_rule(const QString &old_name, const QString &file_ext);
    PreviewName numbered_from_file(const QString &stem_cell, const QString &ext_cell, const QString &folder,
                                   const SeqParams &seq);
    PreviewName from_list(const QString &old_name, const QString &file_ext, const ListParams &list);

    NameConflicts &conflicts_in(const QString &folder);
    int running_index(const QString &folder);

    QString mode_;
    RenameParams params_;
    std::vector<file_info::Piece> info_format_; // empty unless the format names file information
    int next_index_ = 0;
    PreviewTally tally_;
    std::vector<std::unique_ptr<NameConflicts>> conflicts_; // by folder; one where the rows lie in one
    QHash<QString, std::size_t> conflicts_at_;
    void settle_order();
    struct Dated {
        qint64 time; // max: none
        int place;
        QString folder;
    };
    std::vector<Dated> dated_; // by time taken: each row's time (or none), place and folder
    std::vector<RunRow> planned_;
    std::vector<int> order_;         // by time taken: each row's running index, by place
    QHash<QString, int> per_folder_; // numbered in each folder: the rows so far in each
    std::unique_ptr<NameList> list_; // names from a list, read once
    std::vector<NameConflict> list_marks_;
};

// What the status bar says after a preview, or an empty text when all is well: rows numbered by
// time taken without a time, the list's counts, the conflicts marked, rules that failed (the
// console and the run log say why), rows that lack file information.
QString preview_status(const PreviewTally &tally, qsizetype conflicts);
// The status line's tooltip: the list's names no row took (the first few, then how many).
QString preview_status_tip(const PreviewTally &tally);
