// The icons of the file table's rows for one load or one execution.
#pragma once

#include "file_system.h"

#include <QHash>
#include <QIcon>
#include <QString>

class QFileIconProvider;
class QTableWidgetItem;

// Plain files of one extension share the icon the platform draws for that file type; a folder,
// a link (drawn with an overlay) and, on Windows, a program, a shortcut or an icon file get the
// provider's icon for their own path.
class IconCache {
public:
    explicit IconCache(QFileIconProvider &provider) : provider_(provider) {}

    QIcon icon(const QString &path, const file_system::EntryInfo &info, const QString &ext);

    // The icon of a renamed entry: the one its row shows while the entry keeps its extension
    // (it is the same entry), else the provider's for the new path.
    QIcon renamed_icon(const QTableWidgetItem *old_item, const QString &new_path, const QString &old_ext,
                       const QString &new_ext);

private:
    static bool shares_icon(const file_system::EntryInfo &info, const QString &ext);

    QFileIconProvider &provider_;
    QHash<QString, QIcon> file_icons_;
};
