// Any entry's times, file or folder: its modification and creation times as the table shows them
// (links followed).
#pragma once

#include "field_reader.h"

namespace file_info {

class EntryTimeFields : public FieldReader {
public:
    bool gives(Field field) const override;
    FamilyRead read(const QString &path) const override;
};

// Any entry's place: the name of the folder that holds it (for a drive's root the drive's letter;
// the root of a POSIX file system has no name). Read from the path alone.
class EntryFolderField : public FieldReader {
public:
    bool gives(Field field) const override { return field == Field::Folder; }
    FamilyRead read(const QString &path) const override;
};

} // namespace file_info
