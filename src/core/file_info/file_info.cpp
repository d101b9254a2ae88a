#include "file_info.h"

#include <QHash>

#include "exiv2_image.h"
#include "media_io.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tiostream.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

namespace file_info {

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

const FieldName &name_of(Field field)
{
    for (const FieldName &f : field_names()) {
        if (f.field == field)
            return f;
    }
    return field_names().front();
}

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

std::vector<Piece> parse_format(const QString &format)
{
    std::vector<Piece> pieces;
    QString literal;
    qsizetype at = 0;
    while (at < format.size()) {
        const qsizetype open = format.indexOf(u'{', at);
        const qsizetype close = open < 0 ? -1 : format.indexOf(u'}', open + 1);
        if (close < 0) {
            literal += format.mid(at);
            break;
        }
        // The innermost opening brace before the closing one starts the candidate.
        const qsizetype start = format.lastIndexOf(u'{', close);
        const QStringView inside = QStringView(format).mid(start + 1, close - start - 1);
        const qsizetype colon = inside.indexOf(u':');
        const QStringView name = colon < 0 ? inside : inside.left(colon);
        const QStringView argument = colon < 0 ? QStringView() : inside.mid(colon + 1);
        const FieldName *field = field_named(name);
        literal += format.mid(at, start - at);
        if (field && argument_suits(field->kind, argument)) {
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

int reads = 0;

// Whether a character is removed from what a file says: control characters (a line feed, a tab,
// an escape sequence's ESC) and the bidirectional controls that would make a name read in
// another order than it is stored.
bool is_removed(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// A text as a file name may take it: the characters above removed, and the spaces (and NULs)
// at its ends that Exif and tag texts often carry.
QString tidy(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (!is_removed(c))
            kept += QStringView(QChar::fromUcs4(c));
    }
    return kept.trimmed();
}

QString exif_text(const Exiv2::ExifData &exif, const char *key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end())
        return QString();
    return tidy(QString::fromStdString(it->toString()));
}

int exif_number(const Exiv2::ExifData &exif, const char *key)
{
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end() || it->count() == 0)
        return 0;
    const long value = it->toLong();
    return value > 0 && value <= 1'000'000 ? int(value) : 0;
}

QDateTime exif_time(const QString &text)
{
    // "YYYY:MM:DD HH:MM:SS", the camera's own clock without a zone: kept in UTC, so that no
    // conversion ever shifts it (and none asks the system for its time zone, per file).
    if (text.size() < 19 || text[4] != u':' || text[7] != u':' || text[10] != u' ' || text[13] != u':' ||
        text[16] != u':')
        return QDateTime();
    const auto number = [&](qsizetype at, qsizetype length) {
        bool ok = false;
        const int n = QStringView(text).mid(at, length).toInt(&ok);
        return ok ? n : -1;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid() || date.year() < 1)
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

void quiet_libraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::enableBMFF(true); // HEIC, AVIF, CR3
    });
}

} // namespace

namespace {

// A JPEG's Exif lies in its first segments, before the image data: the head of the file, read
// in one go, holds it. Larger heads and other formats go through the library's own reading.
constexpr qsizetype jpeg_head_bytes = 128 * 1024;

PhotoFacts photo_facts(const std::unique_ptr<Exiv2::Image> &image)
{
    PhotoFacts facts;
    // Video containers are left alone: their metadata is not a photo's, and reading it may walk
    // a whole large file.
    if (!image || image->mimeType().rfind("video/", 0) == 0)
        return facts;
    image->readMetadata();
    const Exiv2::ExifData &exif = image->exifData();
    facts.taken = exif_time(exif_text(exif, "Exif.Photo.DateTimeOriginal"));
    if (!facts.taken.isValid())
        facts.taken = exif_time(exif_text(exif, "Exif.Photo.DateTimeDigitized"));
    facts.make = exif_text(exif, "Exif.Image.Make");
    facts.model = exif_text(exif, "Exif.Image.Model");
    facts.width = image->pixelWidth() > 0 ? image->pixelWidth() : exif_number(exif, "Exif.Photo.PixelXDimension");
    facts.height = image->pixelHeight() > 0 ? image->pixelHeight() : exif_number(exif, "Exif.Photo.PixelYDimension");
    return facts;
}

} // namespace

// A file the library cannot read, or not within the reader's budget, lacks every field: what was
// read before the failure is dropped with it.
PhotoFacts read_photo(const QString &path)
{
    quiet_libraries();
    ++reads;
    file_system::ContentReader file(path);
    const QByteArray head = file.read_at(0, jpeg_head_bytes);
    if (head.isEmpty())
        return PhotoFacts();
    if (head.startsWith("\xff\xd8\xff")) {
        try {
            return photo_facts(open_exiv2_image(head));
        } catch (...) {
            if (head.size() == file.size())
                return PhotoFacts(); // that was the whole file
        }
    }
    if (media_io::looks_like_boxes(head, path) && !media_io::boxes_nest_within(file, media_io::BoxReader::Exiv2))
        return PhotoFacts();
    try {
        PhotoFacts facts = photo_facts(media_io::open_image(file, path));
        return file.gave_up() ? PhotoFacts() : facts;
    } catch (...) {
        return PhotoFacts();
    }
}

AudioFacts read_audio(const QString &path)
{
    ++reads;
    AudioFacts facts;
    file_system::ContentReader file(path);
    if (!file.is_open() || (media_io::looks_like_boxes(file.read_at(0, 8), path) &&
                            !media_io::boxes_nest_within(file, media_io::BoxReader::TagLib)))
        return facts;
    try {
        const std::unique_ptr<TagLib::IOStream> stream = media_io::open_stream(file, path);
        // Tags only: the audio properties would read further into the file.
        const TagLib::FileRef ref(stream.get(), false);
        const TagLib::Tag *tag = ref.isNull() ? nullptr : ref.tag();
        if (!tag || file.gave_up())
            return facts;
        const auto text = [](const TagLib::String &s) { return tidy(QString::fromUtf8(s.toCString(true))); };
        facts.artist = text(tag->artist());
        facts.title = text(tag->title());
        facts.album = text(tag->album());
        facts.track = tag->track() <= 100'000 ? int(tag->track()) : 0;
        facts.year = tag->year() <= 9999 ? int(tag->year()) : 0;
    } catch (...) {
        return AudioFacts();
    }
    return file.gave_up() ? AudioFacts() : facts;
}

struct KnownFile {
    file_system::FileIdentity identity;
    std::optional<PhotoFacts> photo;
    std::optional<AudioFacts> audio;
};

namespace {

// What was read, by path, for as long as the file keeps its identity (file_system::FileIdentity). A
// folder of 100,000 entries keeps some 100,000 small records; it is emptied when it grows
// beyond that many again.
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
    return &*known.insert(path, KnownFile{*identity, std::nullopt, std::nullopt});
}

std::optional<QString> time_text(const QDateTime &time, const QString &argument)
{
    if (!time.isValid() || time.date().year() < 1 || time.date().year() > 9999)
        return std::nullopt;
    return time.toString(argument.isEmpty() ? default_time_format : argument);
}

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

} // namespace

KnownFile *EntryFields::known()
{
    if (!looked_up_) {
        known_ = known_file(path_);
        looked_up_ = true;
    }
    return known_;
}

// The facts of one kind that the file holds, read at the first question while it stays as it is.
const PhotoFacts *EntryFields::photo()
{
    KnownFile *file = known();
    if (file && !file->photo)
        file->photo = read_photo(path_);
    return file ? &*file->photo : nullptr;
}

const AudioFacts *EntryFields::audio()
{
    KnownFile *file = known();
    if (file && !file->audio)
        file->audio = read_audio(path_);
    return file ? &*file->audio : nullptr;
}

std::optional<QString> EntryFields::entry_time(Field field, const QString &argument)
{
    if (!info_)
        info_ = file_system::entry_info(path_);
    const std::optional<qint64> seconds = field == Field::Modified ? info_->modified : info_->created;
    if (info_->kind == file_system::EntryKind::Other || !seconds)
        return std::nullopt;
    return time_text(QDateTime::fromSecsSinceEpoch(*seconds), argument);
}

std::optional<QString> EntryFields::text(Field field, const QString &argument)
{
    switch (field) {
    case Field::Modified:
    case Field::Created: return entry_time(field, argument);
    case Field::Taken:
    case Field::Make:
    case Field::Model:
    case Field::Width:
    case Field::Height: {
        const PhotoFacts *facts = photo();
        if (!facts)
            return std::nullopt;
        if (field == Field::Taken)
            return time_text(facts->taken, argument);
        if (field == Field::Make || field == Field::Model)
            return non_empty(field == Field::Make ? facts->make : facts->model);
        return number_text(field == Field::Width ? facts->width : facts->height, argument);
    }
    case Field::Artist:
    case Field::Title:
    case Field::Album:
    case Field::Track:
    case Field::Year: {
        const AudioFacts *facts = audio();
        if (!facts)
            return std::nullopt;
        if (field == Field::Track || field == Field::Year)
            return number_text(field == Field::Track ? facts->track : facts->year, argument);
        return non_empty(field == Field::Artist ? facts->artist : field == Field::Title ? facts->title : facts->album);
    }
    }
    return std::nullopt;
}

namespace testing {
int library_reads() { return reads; }
void forget_read_files() { known_files().clear(); }
} // namespace testing

} // namespace file_info
