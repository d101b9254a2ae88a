// The main window. Data flows one way: the folder is listed into the table; the page shown becomes
// a RenameRequest; each ticked row's stem goes through the rename rules (batch_rename_core) and the
// proposed name is written back; the execution renames on disk through the core's ExecutionRun
// and writes a status per row. The window reads widgets, calls the core and writes cells; what
// happens to the rows (their names, their marks, the run's order, every status and summary) the
// core decides. Beside that the window keeps itself usable: the busy work and its progress, the
// tick boxes shown only in view, the widths of its columns, what screen readers read.
#pragma once

#include "folder_rows.h"
#include "paths.h"
#include "preview_plan.h"
#include "rename_request.h"
#include "ui_file_renamer.h"

#include <QFileIconProvider>
#include <QMainWindow>
#include <QPointer>

#include <vector>

class AboutDialog;
class WorkProgress;
class IconCache;
class ListPage;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
struct NameConflict;
struct RowOutcome;

class BatchRenameTool : public QMainWindow, private Ui_FileRenamerWindow {
    Q_OBJECT

public:
    BatchRenameTool();
    ~BatchRenameTool() override;

    // The state of the run.
    QString select_folder_path;
    QWidget *tab_current_widget = nullptr;
    bool check_flag_result = false;
    bool all_files_flag = true;
    bool folder_rename_flag = false;
    QPointer<AboutDialog> about_dialog;

    void init_default();
    void bind_functions();
    void on_tab_changed(int index);
    RenameRequest get_rename_mode() const;
    QString generate_new_name(const QString &old_name, const QString &mode, const RenameParams &params) const;
    bool validate_params(const QString &mode, const RenameParams &params);
    void preview_rename();
    void start_rename();
    void get_file_list();
    void update_ext_filter_dropdown(const QStringList &extlist);
    void set_col_align(const QList<int> &cols, Qt::Alignment align);
    void all_files_isChecked(bool state);
    void folder_rename_isChecked(bool state);
    void natural_order_isChecked(bool state);
    void select_folder();
    static void log_print(const QString &text);
    void show_regex_help_menu(const QPoint &position);
    void show_regex_help();
    QString chinese_to_pinyin(const QString &text, const QString &convert_type = pinyin_style::Normal) const;
    void on_method_radio_toggled(bool checked);
    void on_char_del_toggled(bool checked);
    void on_ext_filter_changed(const QString &selected_ext);
    void filter_by_extension(const QString &target_ext);
    void on_add_type_changed(const QString &add_type);
    void show_about_dialog();

    static QString regex_help_text();
    // "使用文件信息" on the numbering page: its help, reached by the right mouse button.
    void show_file_info_help_menu(const QPoint &position);
    void show_file_info_help();
    static QString file_info_help_text();

    // Opens a folder as if chosen with "文件夹"; a path named on the command line (a file names
    // its folder) warns instead when it cannot be opened.
    void open_folder(const QString &folder);
    void open_command_line_path(const QString &path);
    // The "名单" page: a list read from a file into the text box (a "警告" when it cannot be, the
    // box then as it was), and the last preview's names saved as a CSV record; as if the file
    // had been chosen with "导入…" or "导出对照表…".
    bool import_list(const QString &path);
    bool export_previewed_names(const QString &path);

protected:
    // A dropped folder opens; dropped files open their folder with only them ticked.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The parameters of the rule pages that take more than a line to read.
    SeqParams seq_params() const;
    ExtParams ext_params() const;
    RenameParams convert_params() const;
    DeleteParams delete_params() const;
    bool fill_rows(const std::vector<folder_rows::Row> &rows, WorkProgress &progress, int done);
    void fill_row(int row, const folder_rows::Row &r, IconCache &icons);
    // What one preview found: its tally, and how many new names it marked as conflicts.
    struct PreviewSummary {
        PreviewTally tally;
        qsizetype conflicts = 0;
    };
    std::optional<PreviewSummary> write_new_names(const RenameRequest &request);
    void empty_preview_cells(bool ticked_too);
    bool date_ticked_rows(PreviewPlan &plan, WorkProgress &progress);
    void mark_conflicts(const std::vector<NameConflict> &conflicts);
    void show_preview_summary(const PreviewSummary &summary);
    void unmark_conflict(int row);
    bool is_ticked(int row) const;
    void write_outcome(int row, const RowOutcome &outcome, IconCache &icons);
    QCheckBox *row_tick_box(int row) const;
    QString cell_text(int row, int column) const;
    QString row_folder(int row) const;
    int remove_all_rows(WorkProgress &progress, int done);
    void group_tick_box(QCheckBox *box);
    void fit_column(int column);
    void fit_column_to_every_row(int column);
    void cap_column(int column);
    void set_up_keyboard();
    void set_up_accessibility();
    void name_tick_column();
    void fit_first_window();
    void focus_first_field();
    void widen_format_box();
    void fit_about_page();
    void add_natural_order_box();
    void add_subfolders_box();
    void show_unreadable_folders(const folder_rows::Listing &listing);
    void leave_load_cancelled(WorkProgress &progress);
    void write_folder_moves(const std::vector<std::pair<QString, QString>> &moves);
    void add_file_info_box();
    void add_chinese_conversions();
    void add_list_page();
    void choose_export_file();
    class TickWork;
    friend class TickWork;
    void offer_help(QWidget *box, const QPoint &position, const QString &entry, void (BatchRenameTool::*open_help)());
    static int start_width(int column);
    void warn(const QString &text);

    QString applied_filter_; // the extension filter's choice that the ticks follow
    QFileIconProvider icon_provider_;
    std::vector<QButtonGroup *> tick_groups_;
    QCheckBox *natural_order_box_ = nullptr;
    QRadioButton *pinyin_initials_button_ = nullptr;
    QRadioButton *t2s_button_ = nullptr;
    QRadioButton *s2t_button_ = nullptr;
    QRadioButton *fullwidth_button_ = nullptr;
    QRadioButton *numerals_button_ = nullptr;
    // What the last load found of its folder, for the preview's conflicts.
    file_system::FolderRules folder_rules_;
    QStringList unlisted_names_;
    QCheckBox *file_info_box_ = nullptr;
    QCheckBox *time_order_box_ = nullptr;
    QCheckBox *per_folder_box_ = nullptr;
    QCheckBox *subfolders_box_ = nullptr;
    // Every folder the last load listed (a tree's, or the one), for the preview's conflicts.
    std::vector<folder_rows::ListedFolder> listed_folders_;
    // The "名单" page, and the last preview's ticked rows for its record.
    QWidget *tabList = nullptr;
    ListPage *list_page_ = nullptr;
    // The last preview's plan of the ticked rows: what the execution renames by and the record
    // holds (shared with the run, never read back from the cells).
    std::shared_ptr<const std::vector<RunRow>> planned_rows_;
    bool about_dialog_created_ = false;
};
