// A photo's fields, read with exiv2 through the program's content reader: the time it was taken,
// the camera's make and model, the image's size as a viewer shows it (a raw file's main image,
// turned as its Orientation says). The family also reads videos, through MediaInfo
// (video_fields.h): their time taken, frame size and duration.
#pragma once

#include "field_reader.h"

namespace file_info {

// What exiv2 gives for the file at `path`; empty values where a field is missing.
struct PhotoFacts {
    QDateTime taken; // DateTimeOriginal, else DateTimeDigitized: the camera's clock, in UTC form
    QString make;
    QString model;
    int width = 0;
    int height = 0;
    qint64 duration_ms = 0;                  // a video's
    ReadProblem problem = ReadProblem::None; // why nothing was read
};
// A photo's facts through exiv2, or a video's through MediaInfo, whichever its head says it is.
PhotoFacts read_photo(const QString &path);

class PhotoFields : public FieldReader {
public:
    bool gives(Field field) const override;
    FamilyRead read(const QString &path) const override;
};

} // namespace file_info
