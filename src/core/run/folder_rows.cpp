/*
 * Turns folders on disk into table rows, and supplies the ordering, filter and time texts that go
 * with them. Both listing functions read a folder's entries and hand them to add_folder, which
 * sorts them and moves their names into the shared result. The tree listing repeats this from a
 * stack of pending folders. A start folder that cannot be read fails the whole listing, while an
 * unreadable subfolder is only noted.
 */
#include "folder_rows.h"

#include "text_rules.h"

#include <algorithm>
#include <set>

namespace folder_rows {

namespace {

const QString unknown_time = QStringLiteral("未知");

} // namespace

namespace {

// One folder's rows appended to `result`: its folders (when asked for), then its files. The paths
// of its subfolders that are no links, in the listing's order, go to `subfolders`.
ListedFolder add_folder(Listing &result, const QString &folder, std::vector<file_system::Entry> &entries,
                        bool with_folders, Order order, std::vector<QString> *subfolders)
{
    // Sorted before the loop, because the rows and the subfolders both take over this order.
    sort_as_listed(
        entries, order, [](const file_system::Entry &e) { return e.info.kind == file_system::EntryKind::Folder; },
        [](const file_system::Entry &e) -> const QString & { return e.name; });
    // The folder's rules are worked out from the entries here, since the loop below moves names
    // out of them.
    ListedFolder listed{folder, file_system::folder_rules(folder, entries), {}};
    std::vector<Row> files;
    files.reserve(entries.size());
    for (file_system::Entry &e : entries) {
        const bool is_folder = e.info.kind == file_system::EntryKind::Folder;
        // Collected whether or not folders get rows of their own, and before the name is moved
        // away below. Skipping links keeps the walk from following them.
        if (is_folder && subfolders && !e.info.is_link)
            subfolders->push_back(file_system::join(folder, e.name));
        if (is_folder && with_folders) {
            // Built ahead of the row: a braced list is evaluated from left to right, so a join
            // inside it would see the name already moved out.
            QString path = file_system::join(folder, e.name);
            result.rows.push_back({std::move(e.name), QString(), std::move(path), folder, e.info});
        } else if (e.info.kind == file_system::EntryKind::File) {
            auto [stem, ext] = text_rules::split_extension(e.name);
            if (!ext.isEmpty())
                result.extensions.append(ext);
            files.push_back({std::move(stem), std::move(ext), file_system::join(folder, e.name), folder, e.info});
        } else {
            // Takes entries that are neither file nor folder, and also the folders themselves when
            // they were not asked for.
            listed.unlisted.append(std::move(e.name));
        }
    }
    // A folder's files after its folders; the first folder's files alone are the rows as they are
    // (a second copy of 100,000 rows would be the load's largest allocation).
    if (result.rows.empty())
        result.rows = std::move(files);
    else
        std::move(files.begin(), files.end(), std::back_inserter(result.rows));
    return listed;
}

} // namespace

Listing list_rows(const QString &folder, bool with_folders, Order order)
{
    Listing result;
    file_system::EntryListing listing = file_system::list_entries(folder);
    if (!listing.ok()) {
        result.failure = listing.failure;
        return result;
    }
    ListedFolder listed = add_folder(result, folder, listing.entries, with_folders, order, nullptr);
    // Copied before `listed` is moved into the list of folders on the last step.
    result.rules = listed.rules;
    result.unlisted = listed.unlisted;
    result.folders.push_back(std::move(listed));
    return result;
}

std::optional<Listing> list_tree(const QString &folder, bool with_folders, Order order,
                                 const std::function<bool()> &keep_going)
{
    Listing result;
    std::vector<QString> to_list{folder}; // a stack: the next folder to list last
    std::set<std::pair<quint64, quint64>> seen;
    while (!to_list.empty()) {
        // Asked once before each folder, not within one. A refusal discards the rows gathered so
        // far, and the empty optional tells it apart from a failed listing.
        if (keep_going && !keep_going())
            return std::nullopt;
        const QString path = std::move(to_list.back());
        to_list.pop_back();
        // A folder whose identity cannot be had is still listed, but then without this guard
        // against reaching it twice.
        if (const std::optional<file_system::FileIdentity> id = file_system::file_identity(path)) {
            const std::pair<quint64, quint64> key{id->volume, id->file_id};
            if (!seen.insert(key).second)
                continue; // reached before, through a bind mount or a loop
        }
        file_system::EntryListing listing = file_system::list_entries(path);
        if (!listing.ok()) {
            // The start folder is the first one taken from the stack, so nothing has been listed
            // yet when it fails.
            if (path == folder) {
                result.failure = listing.failure;
                return result;
            }
            result.unreadable.push_back({path, *listing.failure});
            continue;
        }
        std::vector<QString> subfolders;
        result.folders.push_back(add_folder(result, path, listing.entries, with_folders, order, &subfolders));
        // Pushed in reverse so that the first subfolder ends on top: for A and B the stack gets B,
        // then A, and A with everything inside it is listed before B.
        to_list.insert(to_list.end(), subfolders.rbegin(), subfolders.rend());
    }
    // The front is the start folder: the first pass either stored it or returned, as `seen` was
    // still empty.
    result.rules = result.folders.front().rules;
    result.unlisted = result.folders.front().unlisted;
    return result;
}

bool tree_folder_less(const QString &a, const QString &b, Order order)
{
    const NameLess less = name_less(order);
    // Windows separates a path's components by either slash; a POSIX name may hold a backslash.
#if defined(Q_OS_WIN)
    const QString left_path = QString(a).replace(u'\\', u'/'), right_path = QString(b).replace(u'\\', u'/');
#else
    const QString &left_path = a, &right_path = b;
#endif
    // Compares by component, not by whole string: a space sorts before a slash, so by code point
    // "/a b" would otherwise fall between "/a" and "/a/b". The views point into the two paths,
    // which must outlive them.
    const auto components = [](const QString &path) { return QStringView(path).split(u'/', Qt::SkipEmptyParts); };
    const QList<QStringView> left = components(left_path);
    const QList<QStringView> right = components(right_path);
    for (qsizetype i = 0; i < std::min(left.size(), right.size()); ++i) {
        if (left[i] == right[i])
            continue;
        const QString l = left[i].toString(), r = right[i].toString();
        // Two different names that the chosen order ranks as equal are settled by plain
        // comparison, so that distinct components do not tie.
        return less(l, r) || (!less(r, l) && l < r);
    }
    return left.size() < right.size(); // a folder before the folders inside it
}

NameLess name_less(Order order)
{
    return order == Order::Natural ? text_rules::natural_less : text_rules::codepoint_less;
}

QStringList filter_choices(QStringList extensions)
{
    // std::unique drops only neighbouring duplicates, so the sort has to come first: ".txt",
    // ".jpg", ".txt" becomes ".jpg", ".txt".
    std::sort(extensions.begin(), extensions.end(), text_rules::codepoint_less);
    extensions.erase(std::unique(extensions.begin(), extensions.end()), extensions.end());
    return extensions;
}

bool extension_matches(const QString &ext_cell, const QString &chosen)
{
    // A row without extension matches the choice ".".
    const QString row_ext = text_rules::with_leading_dot(text_rules::trim(ext_cell));
    return (row_ext.isEmpty() ? QStringLiteral(".") : row_ext) == text_rules::with_leading_dot(chosen);
}

std::pair<QString, QString> time_cells(const file_system::EntryInfo &info)
{
    const QString modified = info.modified ? file_system::format_local_time(*info.modified) : QString();
    // Without a usable modification time both cells read unknown, even if a creation time exists;
    // a missing creation time alone affects only its own cell.
    if (modified.isEmpty())
        return {unknown_time, unknown_time};
    const QString created = info.created ? file_system::format_local_time(*info.created) : QString();
    return {modified, created.isEmpty() ? unknown_time : created};
}

} // namespace folder_rows
