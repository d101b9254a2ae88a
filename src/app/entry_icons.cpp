/*
 * Picks the icon for a table row, asking the provider once per extension where files can share an
 * icon and once per call otherwise.
 */
#include "entry_icons.h"

#include "text_rules.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QStringList>
#include <QTableWidgetItem>

QIcon IconCache::icon(const QString &path, const file_system::EntryInfo &info, const QString &ext)
{
    if (info.kind == file_system::EntryKind::Other)
        return QIcon();
    // A path with an unpaired surrogate bypasses the cache, so its icon never stands for other
    // files of that extension.
    if (!shares_icon(info, ext) || text_rules::has_lone_surrogate(path))
        return provider_.icon(QFileInfo(path));
    // Keys are case-sensitive: ".JPG" and ".jpg" get separate entries.
    auto it = file_icons_.constFind(ext);
    if (it == file_icons_.constEnd())
        it = file_icons_.insert(ext, provider_.icon(QFileInfo(path)));
    return *it;
}

QIcon IconCache::renamed_icon(const QTableWidgetItem *old_item, const QString &new_path, const QString &old_ext,
                              const QString &new_ext)
{
    // A null icon is not reused but looked up again below.
    if (old_item && new_ext == old_ext && !old_item->icon().isNull())
        return old_item->icon();
    // Reads the entry at its new path, so call this after the rename on disk.
    return icon(new_path, file_system::entry_info(new_path), new_ext);
}

bool IconCache::shares_icon(const file_system::EntryInfo &info, [[maybe_unused]] const QString &ext)
{
    if (info.kind != file_system::EntryKind::File || info.is_link)
        return false;
#if defined(Q_OS_WIN)
    static const QStringList own_icons{".exe", ".lnk", ".ico", ".url", ".scr", ".msc", ".cpl"};
    return !own_icons.contains(ext, Qt::CaseInsensitive);
#else
    return true;
#endif
}
