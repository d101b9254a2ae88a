// The list of the "名单" page, read once a preview: its entries, what is wrong with it, and which
// entry names a row. Entries are trimmed; blank lines are skipped (and counted). By order the
// entries are taken one a ticked row; by original name each line's first column is matched
// against a row's whole name, failing that its stem (a roster of student numbers matches
// "2023001.jpg"), by one hash look-up a row.
#pragma once

#include "rename_request.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class NameList {
public:
    explicit NameList(const ListParams &params);

    // Why the list cannot be previewed, as the "警告" box says it: a line of two columns in order
    // mode, a line of one column or an original name twice in name mode. None when it can be.
    std::optional<QString> warning() const { return warning_; }

    // The entries (lines that are not blank), and the blank lines skipped.
    int entries() const { return int(entries_.size()); }
    int blank_lines() const { return blank_lines_; }

    // By order: the entry for the `index`-th ticked row (from 0), or none past the list's end.
    std::optional<QString> entry_at(int index);
    // By original name: the new name for the row of this whole name (its stem and extension, as
    // the rules read them) and this stem, or none.
    std::optional<QString> entry_for(const QString &whole_name, const QString &stem);
    // The entries no row took (by order: those after the last ticked row).
    int unused() const;
    // The rows that found no entry, and those that found one.
    int missing() const { return missing_; }
    int matched() const { return matched_; }

private:
    struct Entry {
        int line; // 1-based, as the user counts the text box's lines
        QString original;
        QString new_name;
    };
    void read_by_order(const QStringList &lines);
    void read_by_name(const QStringList &lines);

    bool by_name_;
    std::vector<Entry> entries_;
    QHash<QString, int> by_original_; // original name -> its entry
    std::vector<bool> used_;
    int blank_lines_ = 0;
    int highest_taken_ = -1; // by order: the last entry taken
    int missing_ = 0;
    int matched_ = 0;
    std::optional<QString> warning_;
};
