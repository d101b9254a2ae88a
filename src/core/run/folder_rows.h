// The rows that a folder lists into the file table: which entries, in which order, how each
// name splits into the stem and extension columns, and what the time columns show; the extension
// filter's choices and its match.
#pragma once

#include "file_system.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace folder_rows {

struct Row {
    QString stem;   // column "原文件名": a folder's whole name, a file's name before its extension
    QString ext;    // column "扩展名": a file's extension with its dot; empty for a folder
    QString path;   // the folder joined with the entry's name
    QString folder; // column "文件路径": the folder the entry lies in
    file_system::EntryInfo info;
};

// A folder a load listed: how its file system compares and bounds names, and the names of its
// entries that are no rows (for the preview's conflicts).
struct ListedFolder {
    QString path;
    file_system::FolderRules rules;
    QStringList unlisted;
};

struct Listing {
    // Folders first (only when asked for), then files, each group in code-point order of the
    // names; links that lead nowhere and entries of other kinds are left out. A tree's rows:
    // the chosen folder's, then each subfolder's, depth first.
    std::vector<Row> rows;
    QStringList extensions; // the non-empty extensions of the files, in row order
    QStringList unlisted;   // the names of the chosen folder's entries that are not rows
    file_system::FolderRules rules;
    std::vector<ListedFolder> folders; // every folder listed, the chosen one first
    // The subfolders of a tree that could not be listed, and why: their rows are absent.
    std::vector<std::pair<QString, file_system::Failure>> unreadable;
    std::optional<file_system::Failure> failure; // when the chosen folder cannot be listed
    bool ok() const { return !failure; }
};

// How the rows of each group are ordered: code-point order of the names, or the natural order
// people read them in (text_rules::natural_less).
enum class Order { CodePoint, Natural };

Listing list_rows(const QString &folder, bool with_folders, Order order = Order::CodePoint);

// The rows of a folder and of every folder under it, to any depth: the chosen folder's entries
// first, then each subfolder's, depth first, subfolders taken in the listing's order. A link to a
// folder is a row as in one folder's listing but is never followed; a folder reached twice (a
// bind mount, a loop) is listed once; a subfolder that cannot be listed is left out and named in
// `unreadable`. `keep_going` is asked before each folder; false stops the listing (a cancel):
// none is given then.
std::optional<Listing> list_tree(const QString &folder, bool with_folders, Order order,
                                 const std::function<bool()> &keep_going = {});

// The order of a tree's folders: the chosen one first, then each subfolder, depth first,
// subfolders in `order`. `a` and `b` are folder paths (the chosen folder's own, or under it).
bool tree_folder_less(const QString &a, const QString &b, Order order);

// Puts `rows` in the listing's order: folders first, then files, each by its whole name in
// `order` (rows whose names compare equal keep theirs). `is_folder` and `name` read a row. The
// one order of a load, and of the rows "自然顺序" orders again.
template <class Rows, class IsFolder, class Name>
void sort_as_listed(Rows &rows, Order order, IsFolder is_folder, Name name);

// The order of names in each group of a listing.
using NameLess = bool (*)(const QString &, const QString &);
NameLess name_less(Order order);

// The extension filter's first choice, which ticks every row.
inline const QString every_extension = QStringLiteral("全选");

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
