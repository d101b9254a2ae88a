// Names from what the files hold: the placeholders of the numbering format that stand for a
// photo's Exif information (read with exiv2), a song's tags (read with TagLib) or an entry's
// times, and the reading behind them. A file is read once and its information kept while it stays
// the same file with the same size and times (file_system::FileIdentity), so a preview and the
// execution's own preview read it once between them. Files are read only through a
// file_system::ContentReader, within its budget. Every library failure (a damaged, truncated or
// hostile file, a file of another kind, one that the budget cannot read) counts as "this file
// lacks the field"; nothing is invented. Control characters in what a file says are removed.
#pragma once

#include "file_system.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace file_info {

enum class Field { Taken, Make, Model, Width, Height, Artist, Title, Album, Track, Year, Modified, Created };

// How a placeholder's argument (the text after its colon) is read: a time takes a date-time
// format (QDateTime's letters, default "yyyyMMdd_HHmmss"); a number takes the least count of
// digits, filled with zeros; a text takes none.
enum class Kind { Time, Number, Text };

struct FieldName {
    Field field;
    QString name; // as typed between the braces, e.g. "拍摄时间"
    Kind kind;
    QString example; // a placeholder as the help shows it
    QString meaning; // what it stands for, for the help
};
const std::vector<FieldName> &field_names();

// "无" and the field's name: what the status column says of a row whose file lacks the field.
QString missing_text(Field field);

inline const QString default_time_format = QStringLiteral("yyyyMMdd_HHmmss");

// One piece of a numbering format: literal text (to which the numbering's own placeholders still
// apply), or a file-information placeholder with its argument. A text in braces that names no
// field, or whose argument does not suit its field, stays literal.
struct Piece {
    bool is_field = false;
    Field field = Field::Taken;
    QString text; // the literal text, or the placeholder's argument (empty: the default)
};
std::vector<Piece> parse_format(const QString &format);
bool has_fields(const std::vector<Piece> &pieces);

// What the libraries give for the file at `path` (the file-system unit's real name of exactly the
// row's entry); empty values where a field is missing. Never throws.
struct PhotoFacts {
    QDateTime taken; // DateTimeOriginal, else DateTimeDigitized: the camera's clock, in UTC form
    QString make;
    QString model;
    int width = 0;
    int height = 0;
};
struct AudioFacts {
    QString artist;
    QString title;
    QString album;
    int track = 0;
    int year = 0;
};
PhotoFacts read_photo(const QString &path);
AudioFacts read_audio(const QString &path);

struct KnownFile;

// The fields of the entry at `path`, for one row: however many fields a format names, the file's
// identity is asked once, each library reads it at most once (and not again while the
// file stays as it is), and its kind and times are asked once.
class EntryFields {
public:
    explicit EntryFields(QString path) : path_(std::move(path)) {}
    // The text that a field gives, or none when the entry lacks it.
    std::optional<QString> text(Field field, const QString &argument);

private:
    const PhotoFacts *photo();
    const AudioFacts *audio();
    KnownFile *known();
    std::optional<QString> entry_time(Field field, const QString &argument);

    QString path_;
    bool looked_up_ = false;
    KnownFile *known_ = nullptr; // empty when the file's size and time cannot be read
    std::optional<file_system::EntryInfo> info_;
};

namespace testing {
// How many times a file was read through a library since the start, and forgetting what was read.
int library_reads();
void forget_read_files();
} // namespace testing

} // namespace file_info
