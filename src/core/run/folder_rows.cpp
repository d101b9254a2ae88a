#include "folder_rows.h"

#include "text_rules.h"

#include <algorithm>

namespace folder_rows {

namespace {

const QString unknown_time = QStringLiteral("未知");

} // namespace

Listing list_rows(const QString &folder, bool with_folders, Order order)
{
    Listing result;
    file_system::EntryListing listing = file_system::list_entries(folder);
    if (!listing.ok()) {
        result.failure = listing.failure;
        return result;
    }
    sort_as_listed(
        listing.entries, order,
        [](const file_system::Entry &e) { return e.info.kind == file_system::EntryKind::Folder; },
        [](const file_system::Entry &e) -> const QString & { return e.name; });
    result.rules = file_system::folder_rules(folder, listing.entries);
    std::vector<Row> files;
    for (file_system::Entry &e : listing.entries) {
        if (e.info.kind == file_system::EntryKind::Folder && with_folders) {
            QString path = file_system::join(folder, e.name);
            result.rows.push_back({std::move(e.name), QString(), std::move(path), e.info});
        } else if (e.info.kind == file_system::EntryKind::File) {
            auto [stem, ext] = text_rules::split_extension(e.name);
            if (!ext.isEmpty())
                result.extensions.append(ext);
            files.push_back({std::move(stem), std::move(ext), file_system::join(folder, e.name), e.info});
        } else {
            result.unlisted.append(std::move(e.name));
        }
    }
    std::move(files.begin(), files.end(), std::back_inserter(result.rows));
    return result;
}

NameLess name_less(Order order)
{
    return order == Order::Natural ? text_rules::natural_less : text_rules::codepoint_less;
}

QStringList filter_choices(QStringList extensions)
{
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
    if (modified.isEmpty())
        return {unknown_time, unknown_time};
    const QString created = info.created ? file_system::format_local_time(*info.created) : QString();
    return {modified, created.isEmpty() ? unknown_time : created};
}

} // namespace folder_rows
