// A song's fields, read with TagLib through the program's content reader: artist, title, album,
// track and year, from ID3, MP4, FLAC, Ogg, WMA and the other tags TagLib reads.
#pragma once

#include "field_reader.h"

namespace file_info {

// What TagLib gives for the file at `path`; empty values where a field is missing.
struct AudioFacts {
    QString artist;
    QString title;
    QString album;
    int track = 0;
    int year = 0;
    qint64 duration_ms = 0;
    ReadProblem problem = ReadProblem::None; // why nothing was read
};
AudioFacts read_audio(const QString &path);

class AudioFields : public FieldReader {
public:
    bool gives(Field field) const override;
    FamilyRead read(const QString &path) const override;
};

} // namespace file_info
