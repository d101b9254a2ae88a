// The "名单" page: new names from a list the user pastes, types or imports (a text file, a CSV or
// an .xlsx workbook), taken by the table's order or matched by original name, from the columns
// the page shows and lets the user change; the ticked rows' names copied for the round trip
// through a spreadsheet. A narrow interface: the window gives it the table's names and takes its
// parameters, its status texts and its request for the record of the last preview.
#pragma once

#include "list_columns.h"
#include "rename_request.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTimer;
class QVBoxLayout;

class ListPage : public QWidget {
    Q_OBJECT

public:
    // What the page reads of the table: the rows' names (for the columns it suggests) and the
    // ticked rows' names in the table's order, stems or whole names (for "复制原文件名").
    struct Table {
        std::function<list_columns::Table()> rows;
        std::function<QStringList(bool whole_names)> ticked_names;
    };
    ListPage(Table table, QWidget *parent = nullptr);

    // The page's list as the preview takes it, its columns read from the text as it stands.
    ListParams params();
    // Reads a file into the text box, as if chosen with "导入…" (a "警告" when it cannot be, the
    // box then as it was).
    bool import_file(const QString &path);

Q_SIGNALS:
    // A sentence for the status bar.
    void status(const QString &text);
    // "导出对照表…" was pressed.
    void export_requested();

private:
    void build();
    QVBoxLayout *build_choices();
    void add_buttons(QVBoxLayout *layout);
    void choose_file();
    void copy_names();
    // The text's columns read again: the count, the column boxes; with `suggest`, the mode, the
    // header, the columns and the extension box as the text suggests (after an import or a paste).
    void refresh(bool suggest = false);
    void fill_column_box(QComboBox *box, int columns, const QStringList &first_row, int chosen);
    void warn(const QString &text);

    Table table_;
    QPlainTextEdit *edit_ = nullptr;
    QLabel *count_ = nullptr;
    QRadioButton *by_order_ = nullptr;
    QRadioButton *by_name_ = nullptr;
    QCheckBox *whole_names_ = nullptr;
    QCheckBox *header_ = nullptr;
    QComboBox *names_column_ = nullptr;
    QComboBox *originals_column_ = nullptr;
    QLabel *originals_label_ = nullptr;
    QTimer *recount_ = nullptr;
    int columns_ = 1;
};
