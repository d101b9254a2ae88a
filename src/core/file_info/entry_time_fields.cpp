#include "entry_time_fields.h"

#include "file_system.h"

namespace file_info {

bool EntryTimeFields::gives(Field field) const { return field == Field::Modified || field == Field::Created; }

FieldValues EntryTimeFields::read(const QString &path) const
{
    const file_system::EntryInfo info = file_system::entry_info(path);
    FieldValues values;
    if (info.kind == file_system::EntryKind::Other)
        return values;
    if (info.modified)
        values[Field::Modified] = QDateTime::fromSecsSinceEpoch(*info.modified);
    if (info.created)
        values[Field::Created] = QDateTime::fromSecsSinceEpoch(*info.created);
    return values;
}

} // namespace file_info
