#include "video_fields.h"

#include <MediaInfo/MediaInfo.h>

#include <cmath>
#include <mutex>

namespace file_info {

namespace {

using MediaInfoLib::MediaInfo;

quint32 big_endian(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        value = (value << 8) | uchar(bytes[i]);
    return value;
}

// The brands of an ISO base media file's "ftyp" box that name a picture or a song, which
// exiv2 and TagLib read.
bool picture_or_song(QByteArrayView brand)
{
    for (const char *b : {"heic", "heix", "hevc", "heim", "heis", "hevm", "hevs", "mif1", "msf1", "avif", "avis",
                          "crx ", "M4A ", "M4B ", "M4P ", "F4A ", "F4B "}) {
        if (brand == QByteArrayView(b, 4))
            return true;
    }
    return false;
}

bool transport_stream(const QByteArray &head, qsizetype first, qsizetype packet)
{
    return head.size() > first + 2 * packet && head[first] == 0x47 && head[first + packet] == 0x47 &&
           head[first + 2 * packet] == 0x47;
}

QString text(MediaInfo &info, MediaInfoLib::stream_t kind, const wchar_t *field)
{
    return QString::fromStdWString(info.Get(kind, 0, field)).trimmed();
}

// Feeds MediaInfo what it asks for, from where it asks, until it has what it needs, the file
// ends, or the reader's budget is spent.
void parse(MediaInfo &info, file_system::ContentReader &file)
{
    static std::once_flag options;
    std::call_once(options, [] { MediaInfo::Option_Static(__T("Internet"), __T("No")); });
    // The headers only, and no field made readable for a person (a third of a small clip's cost).
    info.Option(__T("ParseSpeed"), __T("0"));
    info.Option(__T("ReadByHuman"), __T("0"));
    info.Open_Buffer_Init(ZenLib::int64u(file.size()), 0);
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    qint64 at = 0;
    while (true) {
        const qint64 n = file.read_at(at, piece.data(), piece.size());
        if (n <= 0)
            break;
        at += n;
        const size_t status =
            info.Open_Buffer_Continue(reinterpret_cast<const ZenLib::int8u *>(piece.constData()), size_t(n));
        if (status & 0x08) // finished
            break;
        const ZenLib::int64u go_to = info.Open_Buffer_Continue_GoTo_Get();
        if (go_to != ZenLib::int64u(-1)) {
            at = go_to > ZenLib::int64u(file.size()) ? file.size() : qint64(go_to);
            info.Open_Buffer_Init(ZenLib::int64u(file.size()), ZenLib::int64u(at));
        }
    }
    info.Open_Buffer_Finalize();
}

} // namespace

bool looks_like_video(const QByteArray &head, QStringView name)
{
    if (head.size() >= 12 && head.mid(4, 4) == "ftyp")
        return !picture_or_song(QByteArrayView(head).sliced(8, 4));
    // An old QuickTime movie, without a file type box.
    for (const char *box : {"moov", "mdat", "wide", "free", "pnot"}) {
        if (head.size() >= 8 && head.mid(4, 4) == box && big_endian(head, 0) >= 8)
            return true;
    }
    if (head.startsWith("\x1A\x45\xDF\xA3") || head.startsWith("FLV\x01") ||
        head.startsWith(QByteArray("\0\0\1\xBA", 4)))
        return true; // Matroska and WebM, FLV, MPEG program stream
    if (head.startsWith("RIFF") && head.mid(8, 4) == "AVI ")
        return true;
    if (transport_stream(head, 0, 188) || transport_stream(head, 4, 192))
        return true;
    // ASF holds songs (WMA) as well as videos: the name says which.
    const bool asf = head.startsWith("\x30\x26\xB2\x75\x8E\x66\xCF\x11");
    return asf && (name.endsWith(u".wmv", Qt::CaseInsensitive) || name.endsWith(u".asf", Qt::CaseInsensitive));
}

QDateTime clock_time(const QString &text)
{
    QString t = text.trimmed();
    bool utc = false;
    if (t.startsWith(QLatin1String("UTC "))) {
        utc = true;
        t = t.mid(4);
    } else if (t.endsWith(QLatin1String(" UTC"))) {
        utc = true;
        t.chop(4);
    } else if (t.endsWith(u'Z')) {
        utc = true;
        t.chop(1);
    }
    // "YYYY-MM-DD HH:MM:SS" or with a "T", perhaps a fraction and an offset after it.
    if (t.size() < 19 || t[4] != u'-' || t[7] != u'-' || (t[10] != u' ' && t[10] != u'T') || t[13] != u':' ||
        t[16] != u':')
        return QDateTime();
    const QDate date = QDate::fromString(t.left(10), Qt::ISODate);
    QTime time = QTime::fromString(t.mid(11, 8), Qt::ISODate);
    if (t.size() > 20 && t[19] == u'.') {
        qsizetype end = 20;
        while (end < t.size() && t[end].isDigit())
            ++end;
        time = time.addMSecs(
            QStringView(t).sliced(20, std::min<qsizetype>(end - 20, 3)).toString().leftJustified(3, u'0').toInt());
    }
    // The zero and the epochs that a camera without a clock writes are no time.
    if (!date.isValid() || !time.isValid() || date.year() < 1971)
        return QDateTime();
    if (!utc)
        return shown_time(date, time); // the clock's own reading, as an Exif time is kept
    const QDateTime local = shown_time(date, time).toLocalTime();
    return shown_time(local.date(), local.time());
}

VideoFacts read_video(file_system::ContentReader &file)
{
    VideoFacts facts;
    MediaInfo info;
    try {
        parse(info, file);
    } catch (...) {
        facts.problem = ReadProblem::Damaged;
        return facts;
    }
    if (text(info, MediaInfoLib::Stream_General, __T("Format")).isEmpty()) {
        facts.problem = ReadProblem::Damaged;
        return facts;
    }
    bool ok = false;
    const double duration = text(info, MediaInfoLib::Stream_General, __T("Duration")).toDouble(&ok);
    facts.duration_ms = ok && duration > 0 && duration < 1e12 ? qint64(std::llround(duration)) : 0;
    // A file that ends before its boxes do is damaged, where what was read holds no time.
    const bool truncated = text(info, MediaInfoLib::Stream_General, __T("IsTruncated")) == u"Yes";
    if (info.Count_Get(MediaInfoLib::Stream_Video) == 0) {
        facts.problem = truncated ? ReadProblem::Damaged : ReadProblem::None;
        return facts; // sound alone: no time taken, no frame
    }
    for (const wchar_t *field :
         {__T("com.apple.quicktime.creationdate"), __T("Recorded_Date"), __T("Encoded_Date"), __T("Tagged_Date")}) {
        facts.taken = clock_time(text(info, MediaInfoLib::Stream_General, field));
        if (facts.taken.isValid())
            break;
    }
    const int width = text(info, MediaInfoLib::Stream_Video, __T("Width")).toInt();
    const int height = text(info, MediaInfoLib::Stream_Video, __T("Height")).toInt();
    const int rotation = int(std::lround(text(info, MediaInfoLib::Stream_Video, __T("Rotation")).toDouble()));
    const bool turned = ((rotation % 180) + 180) % 180 == 90;
    facts.width = std::clamp(turned ? height : width, 0, 1'000'000);
    facts.height = std::clamp(turned ? width : height, 0, 1'000'000);
    if (!facts.taken.isValid() && truncated)
        facts.problem = ReadProblem::Damaged;
    return facts;
}

} // namespace file_info
