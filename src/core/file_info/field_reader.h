// One family of file information (a photo's Exif, a song's tags, any entry's times) behind one
// small interface: which fields it gives, and what one entry holds of them. A new family is one
// new reader; field_readers() lists them all, so that the placeholders find theirs.
#pragma once

#include "placeholders.h"

#include <map>
#include <vector>

namespace file_info {

// The values an entry holds of a family's fields; a field it lacks has none.
using FieldValues = std::map<Field, FieldValue>;

// What reading one entry gave: its values, and why there are none where the file could not be read.
struct FamilyRead {
    FieldValues values;
    ReadProblem problem = ReadProblem::None;
};

class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual bool gives(Field field) const = 0;
    // What the entry at `path` (exactly the row's own entry) holds. Never throws: a file that
    // cannot be read holds nothing, and says why.
    virtual FamilyRead read(const QString &path) const = 0;
};

// Every family, each once.
const std::vector<const FieldReader *> &field_readers();

} // namespace file_info
