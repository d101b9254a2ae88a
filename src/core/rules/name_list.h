// The list of the "名单" page, read once a preview: its entries, what is wrong with it, and which
// entry names a row. A line's cells are split as list_columns.h says; its cells trimmed; blank
// lines skipped (and counted), a header line skipped. By order the entries are taken one a
// ticked row; by original name each line's originals column is matched against a row's whole
// name, failing that its stem (a roster of student numbers matches "2023001.jpg"), by one hash
// look-up a row. The entries are views into the list's text, which the reading keeps; the last
// list read is kept too, so that the check before a preview and the preview itself read a list
// of 100,000 lines once.
#pragma once

#include "rename_request.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <vector>

// What reading a list gives: its entries (views into its text, which it keeps), the blank lines,
// the warning.
struct ListReading {
    ListParams params; // what the views see: params.text
    struct Entry {
        int line; // 1-based, as the user counts the text box's lines
        QStringView original;
        QStringView new_name; // empty where the line's cell is: the row keeps its name
    };
    std::vector<Entry> entries;
    QHash<QStringView, int> by_original; // original name -> its entry
    int blank_lines = 0;
    std::optional<QString> warning;
};

// Reads the list once.
std::shared_ptr<const ListReading> read_list(const ListParams &params);

class NameList {
public:
    explicit NameList(const ListParams &params);

    // Why the list cannot be previewed, as the "警告" box says it: a line of one column or an
    // original name twice in name mode, the same column chosen twice. None when it can be.
    std::optional<QString> warning() const { return read_->warning; }

    // The entries (lines that are not blank, but the header), and the blank lines skipped.
    int entries() const { return int(read_->entries.size()); }
    int blank_lines() const { return read_->blank_lines; }

    using Entry = ListReading::Entry;
    // By order: the entry for the `index`-th ticked row (from 0), or none past the list's end.
    const Entry *entry_at(int index);
    // By original name: the entry for the row of this whole name (its stem and extension, as the
    // rules read them) and this stem, or none.
    const Entry *entry_for(const QString &whole_name, const QString &stem);
    // The entries no row took (by order: those after the last ticked row), and the first few of
    // them by name (the new names by order, the originals by name).
    int unused() const;
    QStringList unused_names(int most) const;
    // The rows that found no entry, those that found one, and those whose entry's name is empty.
    int missing() const { return missing_; }
    int matched() const { return matched_; }
    int empty_names() const { return empty_; }

private:
    const Entry *take(int index);

    std::shared_ptr<const ListReading> read_;
    std::vector<bool> used_;
    int missing_ = 0;
    int matched_ = 0;
    int empty_ = 0;
};
