/*
 * Supplies an entry's modification and creation times as the file system reports them, and the
 * name of its parent folder, worked out from the path.
 */
#include "entry_time_fields.h"

#include "file_system.h"
#include "paths.h"

namespace file_info {

bool EntryTimeFields::gives(Field field) const { return field == Field::Modified || field == Field::Created; }

FamilyRead EntryTimeFields::read(const QString &path) const
{
    const file_system::EntryInfo info = file_system::entry_info(path);
    FamilyRead read;
    if (info.kind == file_system::EntryKind::Other) {
        read.problem = ReadProblem::NotRegularFile;
        return read;
    }
    // Each time is optional on its own, so an entry may give one without the other; a missing time
    // sets no problem.
    if (info.modified)
        read.values[Field::Modified] = QDateTime::fromSecsSinceEpoch(*info.modified);
    if (info.created)
        read.values[Field::Created] = QDateTime::fromSecsSinceEpoch(*info.created);
    return read;
}

FamilyRead EntryFolderField::read(const QString &path) const
{
    FamilyRead read;
    QString name = paths::name_of(paths::parent_of(path));
#if defined(Q_OS_WIN)
    if (name.size() == 2 && name[1] == u':')
        name.chop(1); // "D:\" is named "D"
#endif
    // Without a name the field is left out, and the problem stays None.
    if (!name.isEmpty())
        read.values[Field::Folder] = tidy(name);
    return read;
}

} // namespace file_info
