#include "photo_fields.h"

#include "entry_fields.h"
#include "exiv2_image.h"
#include "media_io.h"
#include "video_fields.h"

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace file_info {

namespace {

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

// "YYYY:MM:DD HH:MM:SS" and the fraction of its second that SubSecTime* gives as digits ("5" is
// half a second, "123" 123 ms; digits past the milliseconds are dropped, anything else ignored).
QDateTime exif_time(const QString &text, const QString &sub_seconds)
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
    QDateTime taken = shown_time(date, time);
    const QString digits = sub_seconds.trimmed().left(3);
    bool ok = !digits.isEmpty();
    for (const QChar c : digits)
        ok = ok && c >= u'0' && c <= u'9';
    if (ok)
        taken = taken.addMSecs(digits.leftJustified(3, u'0').toInt());
    return taken;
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

// Whether exiv2 reads the image as a raw or a TIFF, whose first image may be a thumbnail.
bool raw_or_tiff(const Exiv2::Image &image)
{
    const std::string mime = image.mimeType();
    return mime == "image/tiff" || mime.rfind("image/x-", 0) == 0;
}

// The largest image a raw or TIFF file holds, of every directory's ImageWidth and ImageLength
// (a thumbnail, previews, the raw data) and the Exif pixel size.
std::pair<int, int> largest_image(const Exiv2::ExifData &exif, int width, int height)
{
    std::map<std::string, std::pair<long, long>> sizes; // by directory
    for (const Exiv2::Exifdatum &d : exif) {
        if ((d.tag() == 0x0100 || d.tag() == 0x0101) && d.count() > 0)
            (d.tag() == 0x0100 ? sizes[d.groupName()].first : sizes[d.groupName()].second) = d.toLong();
    }
    sizes["Photo"] = {exif_number(exif, "Exif.Photo.PixelXDimension"), exif_number(exif, "Exif.Photo.PixelYDimension")};
    for (const auto &[group, size] : sizes) {
        const auto &[w, h] = size;
        if (w > 0 && h > 0 && w <= 1'000'000 && h <= 1'000'000 &&
            double(w) * double(h) > double(width) * double(height)) {
            width = int(w);
            height = int(h);
        }
    }
    return {width, height};
}

PhotoFacts photo_facts(const std::unique_ptr<Exiv2::Image> &image)
{
    PhotoFacts facts;
    // Video containers are left alone: their metadata is not a photo's, and reading it may walk
    // a whole large file.
    if (!image || image->mimeType().rfind("video/", 0) == 0) {
        facts.problem = ReadProblem::Unsupported;
        return facts;
    }
    image->readMetadata();
    const Exiv2::ExifData &exif = image->exifData();
    facts.taken =
        exif_time(exif_text(exif, "Exif.Photo.DateTimeOriginal"), exif_text(exif, "Exif.Photo.SubSecTimeOriginal"));
    if (!facts.taken.isValid())
        facts.taken = exif_time(exif_text(exif, "Exif.Photo.DateTimeDigitized"),
                                exif_text(exif, "Exif.Photo.SubSecTimeDigitized"));
    facts.make = exif_text(exif, "Exif.Image.Make");
    facts.model = exif_text(exif, "Exif.Image.Model");
    facts.width = image->pixelWidth() > 0 ? image->pixelWidth() : exif_number(exif, "Exif.Photo.PixelXDimension");
    facts.height = image->pixelHeight() > 0 ? image->pixelHeight() : exif_number(exif, "Exif.Photo.PixelYDimension");
    if (raw_or_tiff(*image))
        std::tie(facts.width, facts.height) = largest_image(exif, facts.width, facts.height);
    // Orientations 5 to 8 turn the picture by a quarter: a viewer shows it the other way round.
    if (const int orientation = exif_number(exif, "Exif.Image.Orientation"); orientation >= 5 && orientation <= 8)
        std::swap(facts.width, facts.height);
    return facts;
}

PhotoFacts with_problem(ReadProblem problem)
{
    PhotoFacts facts;
    facts.problem = problem;
    return facts;
}

// A video's facts, read by MediaInfo on the parser thread; a budget spent before it knew the time
// says so.
PhotoFacts video_facts(file_system::ContentReader &file)
{
    const VideoFacts video = media_io::parsed([&] { return read_video(file); });
    if (file.gave_up() && !video.taken.isValid())
        return with_problem(file.out_of_time() ? ReadProblem::TooSlow : ReadProblem::TooLarge);
    PhotoFacts facts;
    facts.taken = video.taken;
    facts.width = video.width;
    facts.height = video.height;
    facts.duration_ms = video.duration_ms;
    facts.problem = video.problem;
    return facts;
}

// Why a reader that gave up read nothing.
ReadProblem budget_problem(const file_system::ContentReader &file)
{
    return file.out_of_time() ? ReadProblem::TooSlow : ReadProblem::TooLarge;
}

} // namespace

// A file the library cannot read, or not within the reader's budget, lacks every field (what was
// read before the failure is dropped with it), and says why. A JPEG's head is parsed here (its
// Exif nests only as deep as exiv2's tables of directories allow); anything else, whose boxes nest
// as the file says, on the parser thread.
PhotoFacts read_photo(const QString &path)
{
    quiet_libraries();
    note_library_read();
    file_system::ContentReader file(path);
    if (!file.is_open())
        return with_problem(ReadProblem::NotRegularFile);
    const QByteArray head = file.read_at(0, jpeg_head_bytes);
    if (head.isEmpty())
        return with_problem(file.gave_up() ? budget_problem(file) : ReadProblem::Unsupported);
    if (looks_like_video(head, path))
        return video_facts(file);
    // A file that exiv2 fails on is damaged when its head is one of exiv2's formats, and of a
    // format that holds no such fields otherwise.
    const auto failed = [&] {
        try {
            const auto *bytes = reinterpret_cast<const Exiv2::byte *>(head.constData());
            if (Exiv2::ImageFactory::getType(bytes, long(head.size())) != Exiv2::ImageType::none)
                return ReadProblem::Damaged;
        } catch (...) {
            // too short for any of exiv2's formats
        }
        return ReadProblem::Unsupported;
    };
    if (head.startsWith("\xff\xd8\xff")) {
        try {
            return photo_facts(open_exiv2_image(head));
        } catch (...) {
            if (head.size() == file.size())
                return with_problem(failed()); // that was the whole file
        }
    }
    if (media_io::looks_like_boxes(head, path) && !media_io::boxes_nest_within(file, media_io::BoxReader::Exiv2))
        return with_problem(file.gave_up() ? budget_problem(file) : ReadProblem::Damaged);
    return media_io::parsed([&] {
        PhotoFacts facts;
        try {
            facts = photo_facts(media_io::open_image(file, path));
        } catch (...) {
            facts = with_problem(failed());
        }
        return file.gave_up() ? with_problem(budget_problem(file)) : facts;
    });
}

bool PhotoFields::gives(Field field) const
{
    return field == Field::Taken || field == Field::Make || field == Field::Model || field == Field::Width ||
           field == Field::Height || field == Field::Duration;
}

FamilyRead PhotoFields::read(const QString &path) const
{
    const PhotoFacts facts = read_photo(path);
    FamilyRead read{{}, facts.problem};
    FieldValues &values = read.values;
    if (facts.taken.isValid())
        values[Field::Taken] = facts.taken;
    if (!facts.make.isEmpty())
        values[Field::Make] = facts.make;
    if (!facts.model.isEmpty())
        values[Field::Model] = facts.model;
    if (facts.width > 0)
        values[Field::Width] = facts.width;
    if (facts.height > 0)
        values[Field::Height] = facts.height;
    if (facts.duration_ms > 0)
        values[Field::Duration] = Duration{facts.duration_ms};
    return read;
}

} // namespace file_info
