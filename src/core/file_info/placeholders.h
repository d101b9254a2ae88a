// The placeholders of the numbering format that stand for what a file holds: their names, the
// kind of value each gives (a time, a number, a text), the format split into literal pieces and
// placeholders, and the texts that the help and the status column show of them.
#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>
#include <variant>
#include <vector>

namespace file_info {

// A time as a clock showed it, without a zone (as Exif keeps it): held as UTC, which no zone or
// change of daylight saving time moves.
inline QDateTime shown_time(QDate date, QTime time)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    return QDateTime(date, time, QTimeZone::UTC);
#else
    return QDateTime(date, time, Qt::UTC);
#endif
}

enum class Field {
    Taken,
    Make,
    Model,
    Width,
    Height,
    Duration,
    Artist,
    Title,
    Album,
    Track,
    Year,
    Modified,
    Created,
    Folder
};

// How a placeholder's argument (the text after its colon) is read: a time takes a date-time
// format (QDateTime's letters, default "yyyyMMdd_HHmmss"); a duration the letters h, m, s and z
// (hours, minutes, seconds, milliseconds; default "mm分ss秒", "h时mm分ss秒" from an hour); a number
// takes the least count of digits, filled with zeros; a text takes none.
enum class Kind { Time, Duration, Number, Text };

struct FieldName {
    Field field;
    QString name; // as typed between the braces, e.g. "拍摄时间"
    Kind kind;
    QString example; // a placeholder as the help shows it
    QString meaning; // what it stands for, for the help
};
const std::vector<FieldName> &field_names();
const FieldName &name_of(Field field);

// "无" and the field's name: what the status column says of a row whose file lacks the field.
QString missing_text(Field field);

// Why a file lacks what it was asked for: it was read and holds no such field, or it could not be
// read at all, and why.
enum class ReadProblem {
    None,           // read: the field is not in it
    NotRegularFile, // not a regular file that can be opened (gone, a FIFO, a device, no right)
    TooLarge,       // what had to be read went past the content reader's bytes
    TooSlow,        // reading took longer than the content reader's time
    Unsupported,    // not a format that holds such fields
    Damaged,        // damaged, or built as no real file is (nested past the checks)
};
// The reason in Chinese, as the status cell's tooltip says it ("文件中没有拍摄时间").
QString lack_reason(Field field, ReadProblem problem);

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

// How long a video or a song plays.
struct Duration {
    qint64 milliseconds = 0;
    bool operator==(const Duration &) const = default;
};

// A value that a file holds for a field, of the field's kind.
using FieldValue = std::variant<QDateTime, int, QString, Duration>;

// A duration as a duration's argument writes it (empty: the default).
QString duration_text(qint64 milliseconds, const QString &argument);

// The text a value gives under a placeholder's argument; none when the value cannot be shown (a
// time outside the years 1..9999).
std::optional<QString> field_text(const FieldValue &value, const QString &argument);

// The longest text a file's value gives a name, in UTF-16 units: the longest name a file system
// takes. A longer value is cut to it.
constexpr qsizetype longest_value = 255;

// What a file says, as a file name may take it: control characters (a line feed, a tab, an
// escape sequence's ESC), line and paragraph separators and bidirectional controls removed, the
// spaces (and NULs) at its ends that Exif and tag texts often carry dropped, and cut to
// longest_value.
QString tidy(const QString &text);

} // namespace file_info
