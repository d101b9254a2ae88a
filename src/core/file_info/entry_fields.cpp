#include "entry_fields.h"

#include "audio_fields.h"
#include "entry_time_fields.h"
#include "file_system.h"
#include "photo_fields.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace file_info {

const std::vector<const FieldReader *> &field_readers()
{
    static const PhotoFields photo;
    static const AudioFields audio;
    static const EntryTimeFields times;
    static const EntryFolderField folder;
    static const std::vector<const FieldReader *> readers{&photo, &audio, &times, &folder};
    return readers;
}

struct KnownFile {
    file_system::FileIdentity identity;
    std::vector<std::pair<const FieldReader *, FamilyRead>> read; // by family, as asked
};

namespace {

int reads = 0;

// What was read, by path, for as long as the file keeps its identity. A folder of 100,000
// entries keeps some 100,000 small records; it is emptied when it grows beyond that many again.
QHash<QString, KnownFile> &known_files()
{
    static QHash<QString, KnownFile> known;
    return known;
}

KnownFile *known_file(const QString &path)
{
    const std::optional<file_system::FileIdentity> identity = file_system::file_identity(path);
    if (!identity)
        return nullptr;
    QHash<QString, KnownFile> &known = known_files();
    auto it = known.find(path);
    if (it != known.end() && it->identity == *identity)
        return &*it;
    if (known.size() >= 200'000)
        known.clear();
    return &*known.insert(path, KnownFile{*identity, {}});
}

// The families that give a field, in the order they are asked (a video's duration from
// MediaInfo, a song's from TagLib).
std::vector<const FieldReader *> readers_of(Field field)
{
    std::vector<const FieldReader *> found;
    for (const FieldReader *r : field_readers()) {
        if (r->gives(field))
            found.push_back(r);
    }
    return found;
}

} // namespace

KnownFile *EntryFields::known()
{
    if (!looked_up_) {
        known_ = known_file(path_);
        looked_up_ = true;
    }
    return known_;
}

// What a family read of the entry, read at the first question while the file stays as it is.
const FamilyRead *EntryFields::read_by(const FieldReader *reader)
{
    KnownFile *file = known();
    if (!file)
        return nullptr;
    auto read = std::find_if(file->read.begin(), file->read.end(), [&](const auto &r) { return r.first == reader; });
    if (read == file->read.end())
        read = file->read.insert(file->read.end(), {reader, reader->read(path_)});
    return &read->second;
}

const FieldValue *EntryFields::value(Field field)
{
    for (const FieldReader *reader : readers_of(field)) {
        const FamilyRead *read = read_by(reader);
        if (!read)
            return nullptr;
        const auto value = read->values.find(field);
        if (value != read->values.end())
            return &value->second;
    }
    return nullptr;
}

std::optional<QString> EntryFields::text(Field field, const QString &argument)
{
    const FieldValue *held = value(field);
    if (!held)
        return std::nullopt;
    return field_text(*held, argument);
}

// The first family that took the file for one of its own says why the field is not there.
QString EntryFields::lack_reason(Field field)
{
    ReadProblem problem = ReadProblem::NotRegularFile;
    for (const FieldReader *reader : readers_of(field)) {
        const FamilyRead *read = read_by(reader);
        if (!read)
            break;
        problem = read->problem;
        if (problem != ReadProblem::Unsupported)
            break;
    }
    return file_info::lack_reason(field, problem);
}

void note_library_read() { ++reads; }

namespace testing {
int library_reads() { return reads; }
void forget_read_files() { known_files().clear(); }
} // namespace testing

} // namespace file_info
