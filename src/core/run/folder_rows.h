// The rows that a folder lists into the file table: which entries, in which order, how each
// name splits into the stem and extension columns, and what the time columns show; the extension
// filter's choices and its match.
#pragma once

#include "file_system.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace folder_rows {

struct Row {
    QString stem; // column "原文件名": a folder's whole name, a file's name before its extension
    QString ext;  // column "扩展名": a file's extension with its dot; empty for a folder
    QString path; // the folder joined with the entry's name
    file_system::EntryInfo info;
};

struct Listing {
    // Folders first (only when asked for), then files, each group in code-point order of the
    // names; links that lead nowhere and entries of other kinds are left out.
    std::vector<Row> rows;
    QStringList extensions; // the non-empty extensions of the files, in row order
    QStringList unlisted;   // the names of the folder's entries that are not rows
    file_system::FolderRules rules;
    std::optional<file_system::Failure> failure; // when the folder cannot be listed
    bool ok() const { return !failure; }
};

// How the rows of each group are ordered: code-point order of the names, or the natural order
// people read them in (text_rules::natural_less).
enum class Order { CodePoint, Natural };

Listing list_rows(const QString &folder, bool with_folders, Order order = Order::CodePoint);

// Puts `rows` in the listing's order: folders first, then files, each by its whole name in
// `order` (rows whose names compare equal keep theirs). `is_folder` and `name` read a row. The
// one order of a load, and of the rows "自然顺序" orders again.
template <class Rows, class IsFolder, class Name>
void sort_as_listed(Rows &rows, Order order, IsFolder is_folder, Name name);

// The order of names in each group of a listing.
using NameLess = bool (*)(const QString &, const QString &);
NameLess name_less(Order order);

// The extension filter's choices after "全选": each extension once, in code-point order.
QStringList filter_choices(QStringList extensions);

// Whether a row's extension cell matches the extension chosen in the filter. Both are read with
// a leading dot, so the choice "." matches the rows without extension.
bool extension_matches(const QString &ext_cell, const QString &chosen);

// The two time cells of an entry: both "未知" when the modification time cannot be read, the
// creation time alone "未知" where the file system keeps none.
std::pair<QString, QString> time_cells(const file_system::EntryInfo &info);

template <class Rows, class IsFolder, class Name>
void sort_as_listed(Rows &rows, Order order, IsFolder is_folder, Name name)
{
    const NameLess less = name_less(order);
    std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
        const bool a_folder = is_folder(a);
        if (a_folder != is_folder(b))
            return a_folder;
        return less(name(a), name(b));
    });
}

} // namespace folder_rows
