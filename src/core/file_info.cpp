/*
 * Turns a name format with braced fields into pieces, and looks up what a given file holds for
 * such a field. parse_format splits the text against the table in field_names. field_text then
 * answers one field for one path: the two file times come from the file system, the rest from
 * Exiv2 or TagLib through a cache keyed by path. That cache and the read counter are shared by the
 * whole process. A value that is absent, out of range or unreadable comes back as nullopt, so
 * callers see one kind of "missing".
 */
#include "file_info.h"

#include <QHash>

// exiv2 0.27 hands out std::auto_ptr, deprecated since C++11.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

namespace file_info {

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid. A row's name is the exact text looked up between the braces, and
// its kind decides which arguments parse_format accepts.
const std::vector<FieldName> &field_names()
{
    static const std::vector<FieldName> names{
        {Field::Taken, QStringLiteral("拍摄时间"), Kind::Time, QStringLiteral("{拍摄时间:yyyyMMdd_HHmmss}"),
         QStringLiteral("照片的拍摄时间（Exif 的原始拍摄时间，其次数字化时间）")},
        {Field::Make, QStringLiteral("相机品牌"), Kind::Text, QStringLiteral("{相机品牌}"),
         QStringLiteral("相机厂商，如 Canon")},
        {Field::Model, QStringLiteral("相机型号"), Kind::Text, QStringLiteral("{相机型号}"),
         QStringLiteral("相机型号，如 Canon EOS R6")},
        {Field::Width, QStringLiteral("宽度"), Kind::Number, QStringLiteral("{宽度}"),
         QStringLiteral("图片宽度（像素）")},
        {Field::Height, QStringLiteral("高度"), Kind::Number, QStringLiteral("{高度}"),
         QStringLiteral("图片高度（像素）")},
        {Field::Artist, QStringLiteral("艺术家"), Kind::Text, QStringLiteral("{艺术家}"),
         QStringLiteral("音乐的艺术家（ID3、MP4、FLAC、WMA 等标签）")},
        {Field::Title, QStringLiteral("标题"), Kind::Text, QStringLiteral("{标题}"), QStringLiteral("音乐的标题")},
        {Field::Album, QStringLiteral("专辑"), Kind::Text, QStringLiteral("{专辑}"), QStringLiteral("音乐的专辑")},
        {Field::Track, QStringLiteral("音轨"), Kind::Number, QStringLiteral("{音轨:2}"),
         QStringLiteral("音轨号，冒号后为最少位数，不足补0")},
        {Field::Year, QStringLiteral("年份"), Kind::Number, QStringLiteral("{年份}"), QStringLiteral("音乐的年份")},
        {Field::Modified, QStringLiteral("修改时间"), Kind::Time, QStringLiteral("{修改时间:yyyy-MM-dd}"),
         QStringLiteral("任何文件或文件夹的修改时间（与列表中相同）")},
        {Field::Created, QStringLiteral("创建时间"), Kind::Time, QStringLiteral("{创建时间}"),
         QStringLiteral("任何文件或文件夹的创建时间（与列表中相同）")},
    };
    return names;
}

namespace {

const FieldName *field_named(QStringView name)
{
    for (const FieldName &f : field_names()) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

// Falls back to the first row for a field that has no row of its own, so the table must not be
// empty.
const FieldName &name_of(Field field)
{
    for (const FieldName &f : field_names()) {
        if (f.field == field)
            return f;
    }
    return field_names().front();
}

// Decides whether the text after the colon fits the field. A time takes whatever pattern it is
// given, a text takes none, and a number takes a minimum digit count from 0 to 99. An empty
// argument suits all three kinds, so "{宽度:}" reads the same as "{宽度}".
bool argument_suits(Kind kind, QStringView argument)
{
    switch (kind) {
    case Kind::Time: return true;
    case Kind::Text: return argument.isEmpty();
    case Kind::Number: {
        bool ok = false;
        const int digits = argument.toInt(&ok);
        return argument.isEmpty() || (ok && digits >= 0 && digits <= 99);
    }
    }
    return false;
}

} // namespace

QString missing_text(Field field) { return QStringLiteral("无") + name_of(field).name; }

// Walks the format from one closing brace to the next, gathering plain text in `literal` until a
// valid field ends the run. An unknown name or an unsuitable argument is no error: the braces and
// their content stay in the literal. In "a{b{宽度}" the first closing brace pairs with the second
// opening one, giving the literal "a{b" and then the field 宽度.
std::vector<Piece> parse_format(const QString &format)
{
    std::vector<Piece> pieces;
    QString literal;
    qsizetype at = 0;
    while (at < format.size()) {
        const qsizetype open = format.indexOf(u'{', at);
        const qsizetype close = open < 0 ? -1 : format.indexOf(u'}', open + 1);
        // Without a complete pair of braces ahead, the whole remainder is plain text, including a
        // lone "{".
        if (close < 0) {
            literal += format.mid(at);
            break;
        }
        // The innermost opening brace before the closing one starts the candidate.
        const qsizetype start = format.lastIndexOf(u'{', close);
        const QStringView inside = QStringView(format).mid(start + 1, close - start - 1);
        // Only the first colon separates, so "{拍摄时间:HH:mm}" keeps "HH:mm" whole as its argument.
        const qsizetype colon = inside.indexOf(u':');
        const QStringView name = colon < 0 ? inside : inside.left(colon);
        const QStringView argument = colon < 0 ? QStringView() : inside.mid(colon + 1);
        const FieldName *field = field_named(name);
        literal += format.mid(at, start - at);
        if (field && argument_suits(field->kind, argument)) {
            // The exchange empties `literal` for the next run. The field stored in a literal piece
            // is mere filler, so is_field has to be checked before it is used.
            if (!literal.isEmpty())
                pieces.push_back({false, Field::Taken, std::exchange(literal, QString())});
            pieces.push_back({true, field->field, argument.toString()});
        } else {
            literal += format.mid(start, close - start + 1);
        }
        at = close + 1;
    }
    if (!literal.isEmpty())
        pieces.push_back({false, Field::Taken, literal});
    return pieces;
}

bool has_fields(const std::vector<Piece> &pieces)
{
    return std::any_of(pieces.begin(), pieces.end(), [](const Piece &p) { return p.is_field; });
}

namespace {

// Counts attempts to read through either library, failed ones included; answers from the cache
// leave it unchanged.
int reads = 0;

// Exif and tag texts often end in spaces or NULs.
QString tidy(const QString &text)
{
    QString t = text;
    // trimmed() does not take NULs for spaces, so this loop clears a tail that mixes both before
    // trimmed() deals with the front.
    while (!t.isEmpty() && (t.back().isNull() || t.back().isSpace()))
        t.chop(1);
    return t.trimmed();
}

QString exif_text(const Exiv2::ExifData &exif, const char *key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end())
        return QString();
    return tidy(QString::fromStdString(it->toString()));
}

// Zero stands for "no usable number". The upper limit also keeps the narrowing from long to int
// within range.
int exif_number(const Exiv2::ExifData &exif, const char *key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end() || it->count() == 0)
        return 0;
    const long value = it->toLong();
    return value > 0 && value <= 1'000'000 ? int(value) : 0;
}

// Cuts the text to the 19 characters of the pattern, so anything after the seconds is ignored. A
// blank or zeroed date such as "0000:00:00 00:00:00" does not parse and gives an invalid time,
// which lets read_photo try the next tag.
QDateTime exif_time(const QString &text)
{
    // "YYYY:MM:DD HH:MM:SS", the camera's own clock, no zone.
    const QDateTime t = QDateTime::fromString(text.left(19), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    return t.isValid() && t.date().year() >= 1 ? t : QDateTime();
}

// These settings hold for the whole process and need making once. They must precede the opening of
// an image, since the BMFF formats are recognised only after being enabled.
void quiet_libraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::enableBMFF(true); // HEIC, AVIF, CR3
    });
}

} // namespace

PhotoFacts read_photo(const file_system::NativePath &path)
{
    quiet_libraries();
    ++reads;
    PhotoFacts facts;
    try {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        const std::unique_ptr<Exiv2::Image> image(Exiv2::ImageFactory::open(path, false).release());
#pragma GCC diagnostic pop
        // Video containers are left alone: their metadata is not a photo's, and reading it may
        // walk a whole large file.
        if (!image || image->mimeType().rfind("video/", 0) == 0)
            return facts;
        image->readMetadata();
        const Exiv2::ExifData &exif = image->exifData();
        QString taken = exif_text(exif, "Exif.Photo.DateTimeOriginal");
        facts.taken = exif_time(taken);
        if (!facts.taken.isValid())
            facts.taken = exif_time(exif_text(exif, "Exif.Photo.DateTimeDigitized"));
        facts.make = exif_text(exif, "Exif.Image.Make");
        facts.model = exif_text(exif, "Exif.Image.Model");
        // The size found by readMetadata is preferred; the Exif tag fills in when that is zero.
        // Width and height make this choice separately.
        facts.width = image->pixelWidth() > 0 ? image->pixelWidth() : exif_number(exif, "Exif.Photo.PixelXDimension");
        facts.height =
            image->pixelHeight() > 0 ? image->pixelHeight() : exif_number(exif, "Exif.Photo.PixelYDimension");
    } catch (...) {
        // A file the library cannot read lacks every field; what was read before the failure
        // is dropped with it.
        return PhotoFacts();
    }
    return facts;
}

AudioFacts read_audio(const file_system::NativePath &path)
{
    ++reads;
    AudioFacts facts;
    try {
        // Tags only: the audio properties would read further into the file.
        const TagLib::FileRef file(path.c_str(), false);
        // The tag belongs to `file`, so its texts are copied out while `file` is still in scope.
        const TagLib::Tag *tag = file.isNull() ? nullptr : file.tag();
        if (!tag)
            return facts;
        const auto text = [](const TagLib::String &s) { return tidy(QString::fromUtf8(s.toCString(true))); };
        facts.artist = text(tag->artist());
        facts.title = text(tag->title());
        facts.album = text(tag->album());
        // The limit is checked on the unsigned value before the cast; a larger track number
        // becomes 0, which number_text treats as missing.
        facts.track = tag->track() <= 100'000 ? int(tag->track()) : 0;
        facts.year = tag->year() <= 9999 ? int(tag->year()) : 0;
    } catch (...) {
        return AudioFacts();
    }
    return facts;
}

namespace {

// An unset optional means that library has not been tried for this stamp. One set to empty facts
// means it was tried and found nothing, so a failed read is not repeated for each field.
struct KnownFile {
    file_system::FileStamp stamp;
    std::optional<PhotoFacts> photo;
    std::optional<AudioFacts> audio;
};

// What was read, by path, for as long as the file keeps its size and modification time. A
// folder of 100,000 entries keeps some 100,000 small records; it is emptied when it grows
// beyond that many again.
QHash<QString, KnownFile> &known_files()
{
    static QHash<QString, KnownFile> known;
    return known;
}

// Finds or starts the record for a path, or gives null when no stamp can be had. The pointer leads
// into the hash and is good only until the next call, which may insert or clear. The stamp is
// taken before the contents are read, so a file changed during the read no longer matches and is
// read afresh next time.
KnownFile *known_file(const QString &path)
{
    const std::optional<file_system::FileStamp> stamp = file_system::file_stamp(path);
    if (!stamp)
        return nullptr;
    QHash<QString, KnownFile> &known = known_files();
    auto it = known.find(path);
    if (it != known.end() && it->stamp == *stamp)
        return &*it;
    // Clearing comes before the insertion, so the record handed back is a live one.
    if (known.size() >= 200'000)
        known.clear();
    // Inserting replaces an outdated record whole, so photo and audio facts of the earlier
    // contents go together.
    return &*known.insert(path, KnownFile{*stamp, std::nullopt, std::nullopt});
}

// Reads the photo facts on first need. A path with no native form is stored as empty facts, while
// null is kept for a file without a stamp.
const PhotoFacts *photo_of(const QString &path)
{
    KnownFile *file = known_file(path);
    if (!file)
        return nullptr;
    if (!file->photo) {
        const std::optional<file_system::NativePath> native = file_system::native_path(path);
        file->photo = native ? read_photo(*native) : PhotoFacts();
    }
    return &*file->photo;
}

const AudioFacts *audio_of(const QString &path)
{
    KnownFile *file = known_file(path);
    if (!file)
        return nullptr;
    if (!file->audio) {
        const std::optional<file_system::NativePath> native = file_system::native_path(path);
        file->audio = native ? read_audio(*native) : AudioFacts();
    }
    return &*file->audio;
}

// Refuses years outside 1 to 9999, and uses the default pattern when the format gave none.
std::optional<QString> time_text(const QDateTime &time, const QString &argument)
{
    if (!time.isValid() || time.date().year() < 1 || time.date().year() > 9999)
        return std::nullopt;
    return time.toString(argument.isEmpty() ? default_time_format : argument);
}

// Pads with zeros on the left and never cuts: 7 with "2" gives "07", 123 with "2" stays "123". An
// empty argument converts to 0, meaning no padding.
std::optional<QString> number_text(int value, const QString &argument)
{
    if (value <= 0)
        return std::nullopt;
    return QString::number(value).rightJustified(argument.toInt(), u'0');
}

std::optional<QString> non_empty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Asks the file system on each call, bypassing the cache, and shows the seconds in local time.
std::optional<QString> entry_time(const QString &path, Field field, const QString &argument)
{
    const file_system::EntryInfo info = file_system::entry_info(path);
    const std::optional<qint64> seconds = field == Field::Modified ? info.modified : info.created;
    if (info.kind == file_system::EntryKind::Other || !seconds)
        return std::nullopt;
    return time_text(QDateTime::fromSecsSinceEpoch(*seconds), argument);
}

} // namespace

// The photo fields share one read of the file, and so do the audio fields, so a format naming
// several of them opens an unchanged file once per library. The text is returned as its own value
// and does not depend on the cached record.
std::optional<QString> field_text(const QString &path, Field field, const QString &argument)
{
    switch (field) {
    case Field::Modified:
    case Field::Created: return entry_time(path, field, argument);
    case Field::Taken:
    case Field::Make:
    case Field::Model:
    case Field::Width:
    case Field::Height: {
        const PhotoFacts *photo = photo_of(path);
        if (!photo)
            return std::nullopt;
        if (field == Field::Taken)
            return time_text(photo->taken, argument);
        if (field == Field::Make || field == Field::Model)
            return non_empty(field == Field::Make ? photo->make : photo->model);
        return number_text(field == Field::Width ? photo->width : photo->height, argument);
    }
    case Field::Artist:
    case Field::Title:
    case Field::Album:
    case Field::Track:
    case Field::Year: {
        const AudioFacts *audio = audio_of(path);
        if (!audio)
            return std::nullopt;
        if (field == Field::Track || field == Field::Year)
            return number_text(field == Field::Track ? audio->track : audio->year, argument);
        return non_empty(field == Field::Artist ? audio->artist : field == Field::Title ? audio->title : audio->album);
    }
    }
    return std::nullopt;
}

namespace testing {
int library_reads() { return reads; }
// Empties the cache but leaves the counter running, so a test compares counts before and after.
void forget_read_files() { known_files().clear(); }
} // namespace testing

} // namespace file_info
