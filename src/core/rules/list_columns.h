// The columns of a list's text on the "名单" page, and what the page suggests after an import or a
// paste: whether its first line is a header, which column gives the new names and which the
// original names, the mode, and whether the new names hold their extensions. A line's cells are
// separated by tabs (a spreadsheet's copy, an import); in a text without a tab, by original name,
// by commas (two columns typed by hand).
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace list_columns {

// The separator of the text's cells: a tab where the text has one, else by original name a
// comma, else none (a line is one cell).
QChar separator_of(QStringView text, bool by_name);
// A line's cells (one where `separator` is none).
QList<QStringView> cells_of(QStringView line, QChar separator);
// A column's letter as a spreadsheet names it: 0 is "A", 26 is "AA".
QString letter(int column);
// The number of cells of the widest line, and the first line that is not blank, in cells.
struct Shape {
    int columns = 1;
    QStringList first_row;
};
Shape shape_of(QStringView text, QChar separator);

// The table the list is for: every row's whole name and stem, as the list rule reads them (for
// the original names' column, and the extensions by name), and the ticked rows' extensions in the
// table's order (for the extensions by order).
struct Table {
    QHash<QString, QString> extension_of; // a row's whole name and its stem -> its extension
    QStringList ticked_extensions;
};

struct Suggestion {
    bool by_name = false;
    bool header = false;
    int names_column = 0;
    int originals_column = 0;
    bool whole_names = false;
    QChar separator; // the cells' separator the suggestion read the text with
};
Suggestion suggest(QStringView text, const Table &table);

// Whether a cell is a header's word (序号, 姓名, 文件名, name, …).
bool is_header_word(QStringView cell);

// The lines of the text that are not blank.
int entry_count(QStringView text);

// What the status bar says of an import: the file, its encoding, its rows, and what the page
// took from them (the header, the names' column, the mode).
QString import_status(const QString &file_name, const QString &encoding, qsizetype rows, const Suggestion &taken,
                      int columns);

} // namespace list_columns
