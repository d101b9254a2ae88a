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

} // namespace file_info
