/*
 * Writes small photo, song, video and raw files with chosen metadata, sizes and nesting, as input
 * for code that reads such files. The photo and the MP3 song start as plain bytes on disk, which
 * Exiv2 or TagLib then reopens by path to add the tags. The MP4-like, chaptered MP3 and TIFF files
 * are put together byte by byte from small helpers, inner parts first where an outer size or
 * offset depends on them. Large media data is made by resizing the file instead of writing it.
 * Writers return false on a failure they detect, and may then leave a partial file behind.
 */
#include "media_files.h"

#include "content_reader.h"
#include "file_system.h"

#include <QFile>
#include <QImage>

#include "exiv2_image.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace media {

namespace {

// 16 × 12 pixels, blue with a yellow quarter, quality 40: QImage's JPEG writer's output.
const unsigned char plain_jpeg[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x01, 0x00, 0x60, 0x00, 0x60, 0x00,
    0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x14, 0x0e, 0x0f, 0x12, 0x0f, 0x0d, 0x14, 0x12, 0x10, 0x12, 0x17, 0x15, 0x14,
    0x18, 0x1e, 0x32, 0x21, 0x1e, 0x1c, 0x1c, 0x1e, 0x3d, 0x2c, 0x2e, 0x24, 0x32, 0x49, 0x40, 0x4c, 0x4b, 0x47, 0x40,
    0x46, 0x45, 0x50, 0x5a, 0x73, 0x62, 0x50, 0x55, 0x6d, 0x56, 0x45, 0x46, 0x64, 0x88, 0x65, 0x6d, 0x77, 0x7b, 0x81,
    0x82, 0x81, 0x4e, 0x60, 0x8d, 0x97, 0x8c, 0x7d, 0x96, 0x73, 0x7e, 0x81, 0x7c, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x15,
    0x17, 0x17, 0x1e, 0x1a, 0x1e, 0x3b, 0x21, 0x21, 0x3b, 0x7c, 0x53, 0x46, 0x53, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c,
    0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c,
    0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c,
    0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0x7c, 0xff, 0xc0, 0x00, 0x11, 0x08, 0x00, 0x0c, 0x00, 0x10, 0x03, 0x01, 0x22, 0x00,
    0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00, 0x1f, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a,
    0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x10, 0x00, 0x02, 0x01, 0x03, 0x03, 0x02, 0x04, 0x03, 0x05, 0x05, 0x04, 0x04, 0x00,
    0x00, 0x01, 0x7d, 0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07,
    0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62,
    0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a,
    0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84, 0x85,
    0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6,
    0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7,
    0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7,
    0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xc4, 0x00, 0x1f, 0x01, 0x00,
    0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03,
    0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x11, 0x00, 0x02, 0x01, 0x02, 0x04, 0x04,
    0x03, 0x04, 0x07, 0x05, 0x04, 0x04, 0x00, 0x01, 0x02, 0x77, 0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31,
    0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09,
    0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a,
    0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a,
    0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75,
    0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96,
    0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7,
    0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8,
    0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9,
    0xfa, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0xd2, 0xfb, 0x7d, 0xb7,
    0xfc, 0xf4, 0xff, 0x00, 0xc7, 0x4f, 0xf8, 0x56, 0x25, 0x14, 0x57, 0x56, 0x1f, 0x0b, 0x0c, 0x3d, 0xf9, 0x1b, 0xd7,
    0xb9, 0xc7, 0x56, 0xb4, 0xaa, 0xda, 0xfd, 0x0f, 0xff, 0xd9,

};

// Replaces whatever the path held, since WriteOnly alone truncates. The file is closed on return,
// so a library can reopen it by path straight away.
bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Takes two steps: the plain picture goes to disk first, because Exiv2 edits an existing image,
// then the EXIF fields are added in place.
bool write_photo(const QString &path, const PhotoInfo &info)
{
    if (!write_bytes(path, QByteArray(reinterpret_cast<const char *>(plain_jpeg), sizeof plain_jpeg)))
        return false;
    const std::optional<file_system::NativePath> native = file_system::native_path(path);
    if (!native)
        return false;
    // Exiv2 reports errors by throwing; they are turned into false here, so callers need to check
    // only the result.
    try {
        const std::unique_ptr<Exiv2::Image> image = open_exiv2_image(*native);
        image->readMetadata();
        Exiv2::ExifData exif;
        const std::pair<const char *, QString> fields[] = {{"Exif.Photo.DateTimeOriginal", info.taken},
                                                           {"Exif.Photo.DateTimeDigitized", info.digitized},
                                                           {"Exif.Image.Make", info.make},
                                                           {"Exif.Image.Model", info.model},
                                                           {"Exif.Photo.SubSecTimeOriginal", info.sub_seconds}};
        for (const auto &[key, value] : fields) {
            // An empty value leaves the tag out altogether, which differs from a tag that is
            // present but blank.
            if (!value.isEmpty())
                exif[key] = value.toStdString();
        }
        // The cast picks Exiv2's unsigned 16-bit value, the type EXIF uses for orientation. Zero
        // or less means no tag.
        if (info.orientation > 0)
            exif["Exif.Image.Orientation"] = uint16_t(info.orientation);
        // This changes only the image in memory; writeMetadata puts it into the file.
        image->setExifData(exif);
        image->writeMetadata();
    } catch (...) {
        return false;
    }
    return true;
}

// Writes bare audio frames and then lets TagLib add the tags, so the file must already look like
// an MP3 when it is reopened.
bool write_song(const QString &path, const SongInfo &info)
{
    // MPEG-1 Layer III, 128 kbit/s, 44.1 kHz: 417 bytes a frame, silence.
    QByteArray frames;
    for (int i = 0; i < 8; ++i) {
        // The length follows from the format: 144 × 128000 / 44100 is 417.96, cut to 417 for a
        // frame without padding. Another bit rate in the header would need another length, or the
        // next frame would not start where a parser looks for it.
        QByteArray frame(417, '\0');
        frame[0] = char(0xFF);
        frame[1] = char(0xFB);
        frame[2] = char(0x90);
        frame[3] = char(0x64);
        frames += frame;
    }
    if (!write_bytes(path, frames))
        return false;
    const std::optional<file_system::NativePath> native = file_system::native_path(path);
    if (!native)
        return false;
    // The false skips reading the audio properties, which setting tags does not need.
    TagLib::FileRef file(native->c_str(), false);
    if (file.isNull() || !file.tag())
        return false;
    // TagLib takes a std::string as Latin-1 unless told otherwise, which would garble Chinese
    // names.
    const auto text = [](const QString &s) { return TagLib::String(s.toStdString(), TagLib::String::UTF8); };
    TagLib::Tag *tag = file.tag();
    tag->setArtist(text(info.artist));
    tag->setTitle(text(info.title));
    tag->setAlbum(text(info.album));
    tag->setTrack(info.track);
    tag->setYear(info.year);
    return file.save();
}

// The format is named explicitly, so the path may carry any suffix and the content is still PNG.
bool write_plain_png(const QString &path)
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image.save(path, "PNG");
}

// Copies at most the given number of bytes from the start; a shorter source is copied whole.
bool write_truncated(const QString &from, const QString &to, qsizetype bytes)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    return write_bytes(to, source.read(bytes));
}

namespace {

// The size is big-endian and counts these eight bytes too: 16 becomes 00 00 00 10. The type is
// taken by length and not as a C string, so it may contain NUL bytes, as the item in video_moov
// does.
QByteArray box_header(quint32 size, const char *type)
{
    QByteArray header(4, '\0');
    for (int i = 0; i < 4; ++i)
        header[i] = char((size >> (8 * (3 - i))) & 0xFF);
    return header + QByteArray(type, 4);
}

// Children have to be complete before their parent is built, as the size comes from the finished
// payload: 12 bytes of payload give a box of 20.
QByteArray box(const char *type, const QByteArray &payload)
{
    return box_header(quint32(8 + payload.size()), type) + payload;
}

// Wraps the text in a data box inside the named item. For "abc" the data box has 8 + 8 + 3 = 19
// bytes and the item 27.
QByteArray text_item(const char *type, const QString &text)
{
    // The length is given because the literal starts with a NUL and would otherwise be read as
    // empty.
    const QByteArray flags("\0\0\0\1\0\0\0\0", 8); // UTF-8 text, no locale
    return box(type, box("data", flags + text.toUtf8()));
}

} // namespace

// Holds only the path to the tags, moov/udta/meta/ilst, with neither a track nor audio data.
bool write_m4a(const QString &path, const QString &artist, const QString &title)
{
    const QByteArray ftyp = box("ftyp", QByteArray("M4A \0\0\0\0M4A ", 12));
    const QByteArray hdlr = box("hdlr", QByteArray(8, '\0') + "mdir" + QByteArray(13, '\0'));
    // "\251" is the byte 0xA9 ("©") that begins iTunes' item names.
    const QByteArray ilst = box("ilst", text_item("\251ART", artist) + text_item("\251nam", title));
    // The four zeros are the version and flags that this form of meta has before its children;
    // video_moov writes its meta without them.
    const QByteArray meta = box("meta", QByteArray(4, '\0') + hdlr + ilst);
    return write_bytes(path, ftyp + box("moov", box("udta", meta)));
}

namespace {

QByteArray be32(quint32 n)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((n >> (8 * (3 - i))) & 0xFF);
    return bytes;
}

// Keeps the low half of the big-endian form: 0x0100 becomes 01 00.
QByteArray be16(quint16 n) { return be32(n).right(2); }

// A transformation matrix (16.16 and 2.30 fixed point) turning the picture by 0 or 90 degrees.
QByteArray matrix(int rotation)
{
    // 1.0 is 0x00010000 in 16.16, and -1.0 is its two's complement, 0xFFFF0000. The last cell uses
    // 2.30, where 1.0 is 0x40000000.
    const quint32 one = 0x00010000, minus_one = 0xFFFF0000, w = 0x40000000;
    if (rotation == 90)
        return be32(0) + be32(one) + be32(0) + be32(minus_one) + be32(0) + be32(0) + be32(0) + be32(0) + be32(w);
    // Angles other than 90 end here as well and leave the picture unturned.
    return be32(one) + be32(0) + be32(0) + be32(0) + be32(one) + be32(0) + be32(0) + be32(0) + be32(w);
}

// Describes a movie with one video track. Readers can take the date, duration, size and rotation
// from it without any picture data.
QByteArray video_moov(const VideoInfo &info)
{
    // The boxes count seconds from 1904 and the input from 1970, so the gap is added. A negative
    // time stands for no date and is stored as 0. The 32-bit field holds input times up to
    // 2212122495.
    const quint32 created = info.created_utc < 0 ? 0 : quint32(info.created_utc + 2082844800LL); // since 1904
    // A thousand units a second lets duration_ms go into the headers unconverted.
    const quint32 timescale = 1000;
    const QByteArray mvhd = box("mvhd", be32(0) + be32(created) + be32(created) + be32(timescale) +
                                            be32(quint32(info.duration_ms)) + be32(0x00010000) + be16(0x0100) +
                                            QByteArray(10, '\0') + matrix(0) + QByteArray(24, '\0') + be32(2));
    // The rotation belongs to the track; the movie header above keeps the unturned matrix. Width
    // and height are 16.16 here, so 1920 is stored as 0x07800000, while avc1 below has them as
    // plain 16-bit numbers.
    const QByteArray tkhd =
        box("tkhd", be32(3) + be32(created) + be32(created) + be32(1) + be32(0) + be32(quint32(info.duration_ms)) +
                        QByteArray(8, '\0') + be16(0) + be16(0) + be16(0) + be16(0) + matrix(info.rotation) +
                        be32(quint32(info.width) << 16) + be32(quint32(info.height) << 16));
    const QByteArray mdhd = box("mdhd", be32(0) + be32(created) + be32(created) + be32(timescale) +
                                            be32(quint32(info.duration_ms)) + be16(0x55C4) + be16(0));
    const QByteArray hdlr = box("hdlr", be32(0) + be32(0) + "vide" + QByteArray(12, '\0') + QByteArray(1, '\0'));
    const QByteArray avc1 =
        box("avc1", QByteArray(6, '\0') + be16(1) + QByteArray(16, '\0') + be16(quint16(info.width)) +
                        be16(quint16(info.height)) + be32(0x00480000) + be32(0x00480000) + be32(0) + be16(1) +
                        QByteArray(32, '\0') + be16(0x18) + be16(0xFFFF));
    // Each frame's size, and one chunk a frame, as a camera writes a long recording's tables.
    QByteArray sizes, offsets;
    // Frame 2 gets offset 4096 + 2 × 4000 = 12096. The offsets are nominal, worked out without
    // regard to where mdat ends up. The product is taken in 64 bits because an int would overflow
    // past 536870 frames.
    for (int i = 0; i < info.samples; ++i) {
        sizes += be32(4000);
        offsets += be32(quint32(4096 + qint64(i) * 4000));
    }
    const quint32 frames = quint32(info.samples);
    // One entry covers the whole recording: that many frames of 33 units, here milliseconds, each.
    // Without samples the table has an entry count of 0.
    const QByteArray stts = info.samples > 0 ? be32(0) + be32(1) + be32(frames) + be32(33) : be32(0) + be32(0);
    // A single entry starting at chunk 1 with one sample a chunk holds for the later chunks too,
    // so it matches the one offset a frame written above.
    const QByteArray stsc = info.samples > 0 ? be32(0) + be32(1) + be32(1) + be32(1) + be32(1) : be32(0) + be32(0);
    // The second zero in stsz says that there is no common size, which is why the list of sizes
    // has to follow the count.
    const QByteArray stbl = box("stbl", box("stsd", be32(0) + be32(1) + avc1) + box("stts", stts) + box("stsc", stsc) +
                                            box("stsz", be32(0) + be32(0) + be32(frames) + sizes) +
                                            box("stco", be32(0) + be32(frames) + offsets));
    const QByteArray minf = box("minf", box("vmhd", be32(1) + QByteArray(8, '\0')) + stbl);
    const QByteArray trak = box("trak", tkhd + box("mdia", mdhd + hdlr + minf));
    QByteArray moov = mvhd + trak;
    if (!info.apple_creation.isEmpty()) {
        // QuickTime's metadata: a handler "mdta", the keys, and the items by their key's index.
        const QByteArray key = "com.apple.quicktime.creationdate";
        // The key's entry counts its own size field and "mdta" as well: 8 + 32 = 40 bytes.
        const QByteArray keys = box("keys", be32(0) + be32(1) + be32(quint32(8 + key.size())) + "mdta" + key);
        // The item's type is the number 1, the position of its key in keys, and not four letters.
        // Its size is its own header of 8, the data box's 16 bytes before the text, and the text
        // in UTF-8 bytes.
        const QByteArray item = box_header(quint32(8 + 16 + info.apple_creation.toUtf8().size()), "\0\0\0\1") +
                                box("data", be32(1) + be32(0) + info.apple_creation.toUtf8());
        const QByteArray meta_hdlr =
            box("hdlr", be32(0) + be32(0) + "mdta" + QByteArray(12, '\0') + QByteArray(1, '\0'));
        moov += box("meta", meta_hdlr + keys + box("ilst", item));
    }
    return box("moov", moov);
}

} // namespace

// Writes ftyp, then moov and mdat in the order asked for. With mdat first, a reader has to skip
// over the media data to reach the metadata.
bool write_video(const QString &path, const VideoInfo &info)
{
    // The brand must be four bytes long, or the fields after it shift.
    const QByteArray ftyp = box("ftyp", info.brand + be32(0) + info.brand + "isom");
    const QByteArray moov = video_moov(info);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const auto mdat = [&] {
        // A 64-bit size where it needs one; the zeros are a hole the file system need not store.
        if (info.mdat_bytes + 8 <= 0xFFFFFFFFLL) {
            file.write(box_header(quint32(info.mdat_bytes + 8), "mdat"));
        } else {
            // A size of 1 announces a 64-bit size after the type. The header is then 16 bytes
            // long: for 5000000000 bytes of data the size is 5000000016, written as the halves 1
            // and 0x2A05F210.
            file.write(box_header(1, "mdat"));
            const quint64 size = quint64(info.mdat_bytes + 16);
            file.write(be32(quint32(size >> 32)) + be32(quint32(size & 0xFFFFFFFF)));
        }
        // Resizing does not move the write position, so the seek is needed; without it a following
        // moov would land inside the media data.
        return file.resize(file.pos() + info.mdat_bytes) && file.seek(file.size());
    };
    bool ok = file.write(ftyp) == ftyp.size();
    if (info.mdat_bytes > 0 && info.mdat_first)
        ok = ok && mdat();
    // The checks are chained, so nothing more is written after a failure.
    ok = ok && file.write(moov) == moov.size();
    if (info.mdat_bytes > 0 && !info.mdat_first)
        ok = ok && mdat();
    return ok;
}

// Makes a chain of boxes in which each holds only the next one. At depth 3 the sizes are 24, 16
// and 8, and the last box is empty.
bool write_nested_boxes(const QString &path, const char *brand, const char *type, int depth)
{
    QByteArray bytes = box_header(16, "ftyp") + QByteArray(brand, 4) + QByteArray(4, '\0');
    bytes.reserve(bytes.size() + 8 * depth);
    for (int level = 0; level < depth; ++level)
        bytes += box_header(quint32(8 * (depth - level)), type);
    return write_bytes(path, bytes);
}

namespace {

// Puts seven bits in each byte and leaves the top bit clear, as ID3v2 sizes require: 257 becomes
// 00 00 02 01. Only 28 bits fit; higher ones are dropped.
QByteArray syncsafe(quint32 n)
{
    const char bytes[4] = {char((n >> 21) & 0x7F), char((n >> 14) & 0x7F), char((n >> 7) & 0x7F), char(n & 0x7F)};
    return QByteArray(bytes, 4);
}

// The size counts the fields alone, without the ten bytes of the frame header.
QByteArray id3_frame(const char *id, const QByteArray &fields)
{
    return QByteArray(id, 4) + syncsafe(quint32(fields.size())) + QByteArray(2, '\0') + fields;
}

} // namespace

// Writes a title, then depth chapter frames one inside the other with the same title in the
// innermost, and silent audio after the tag. A positive oversize makes each chapter claim more
// bytes than it holds.
bool write_song_with_chapters(const QString &path, const QString &title, int depth, int oversize)
{
    // Built from the inside out by sizes first, so that a deep nest costs no quadratic copying.
    const QByteArray innermost = id3_frame("TIT2", "\x03" + title.toUtf8());
    // The element id "c" with its NUL, then 16 zero bytes for the four 32-bit times and offsets.
    const QByteArray chapter_fields("c\0" + QByteArray(16, '\0'), 18);
    std::vector<quint32> sizes;
    quint32 size = quint32(innermost.size());
    // With the title "A" the innermost frame has 12 bytes. The first chapter around it then has a
    // field size of 18 + 12 = 30 and takes 40 with its header; the next has 58 and takes 68.
    for (int level = 0; level < depth; ++level) {
        sizes.push_back(quint32(chapter_fields.size()) + size);
        size = 10 + sizes.back();
    }
    QByteArray frames = id3_frame("TIT2", "\x03" + title.toUtf8());
    frames.reserve(frames.size() + qsizetype(size));
    // The sizes were collected from the inside out, but the file starts with the outermost
    // chapter, hence the reverse walk. Since a chapter's content is the rest of the nest, the
    // headers simply follow one another.
    for (auto it = sizes.rbegin(); it != sizes.rend(); ++it)
        frames += "CHAP" + syncsafe(*it + quint32(oversize)) + QByteArray(2, '\0') + chapter_fields;
    frames += innermost;
    QByteArray mp3 = "ID3\x04" + QByteArray(2, '\0') + syncsafe(quint32(frames.size())) + frames;
    // The same 417-byte silent frame as in write_song, 4 + 413 bytes.
    for (int i = 0; i < 8; ++i)
        mp3 += QByteArray("\xff\xfb\x90\x64", 4) + QByteArray(413, '\0');
    return write_bytes(path, mp3);
}

// Repeats a moov whose udta has size 0, which in this format means that the box runs to the end of
// the file. A reader taking that literally finds the remaining units inside each udta.
bool write_zero_sized_nest(const QString &path, int count)
{
    QByteArray bytes = box_header(16, "ftyp") + QByteArray("M4A ", 4) + QByteArray(4, '\0');
    // The moov's 16 bytes are just its own header and that of the udta.
    const QByteArray unit = box_header(16, "moov") + box_header(0, "udta");
    bytes.reserve(bytes.size() + unit.size() * count);
    for (int i = 0; i < count; ++i)
        bytes += unit;
    return write_bytes(path, bytes);
}

// Puts the Make text at a chosen offset, far into the file if wanted. The length counts the
// closing NUL and must exceed 4, since TIFF keeps shorter values in the entry itself instead of an
// offset. The head takes 26 bytes, so an offset below 26 would overwrite it.
bool write_tiff_make(const QString &path, qint64 make_offset, qint64 make_length, qint64 file_size)
{
    const auto le = [](quint32 n, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += char((n >> (8 * i)) & 0xFF);
        return out;
    };
    // The header, then at 8 one directory of one entry: Make (0x010F), ASCII, its length and offset.
    const QByteArray head = QByteArray("II*\0", 4) + le(8, 4) + le(1, 2) + le(0x010F, 2) + le(2, 2) +
                            le(quint32(make_length), 4) + le(quint32(make_offset), 4) + le(0, 4);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size())
        return false;
    // Sets the size before the text is written; zero or less leaves it to the write below.
    if (file_size > 0 && !file.resize(file_size))
        return false;
    QByteArray make(qsizetype(make_length), 'M');
    // Needs a length of at least 1, as the last byte becomes the NUL.
    make[make.size() - 1] = '\0';
    return file.seek(make_offset) && file.write(make) == make.size();
}

namespace {

// Lowest byte first, the reverse of be32: 0x010F in two bytes is 0F 01.
QByteArray le(quint32 n, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((n >> (8 * i)) & 0xFF);
    return out;
}

// A TIFF field: SHORT (3), LONG (4) or ASCII (2, a NUL added).
struct TiffField {
    quint16 tag;
    // Decides which member below is used: text for ASCII, number for the others.
    quint16 type;
    quint32 number = 0;
    QByteArray text = {};
};

// A little-endian TIFF of one directory (and a sub-directory, pointed to by SubIFDs, where given):
// values longer than four bytes after each directory.
QByteArray little_tiff(std::vector<TiffField> fields, const std::vector<TiffField> &sub_fields = {})
{
    // Builds one directory for a known position, because TIFF offsets count from the start of the
    // file and not from the directory.
    const auto directory = [](const std::vector<TiffField> &entries, quint32 at, quint32 sub_at) {
        QByteArray table = le(quint32(entries.size()), 2);
        QByteArray data;
        // The values follow the entry count, 12 bytes an entry and the link to the next directory:
        // with 4 entries at 8 they start at 8 + 2 + 48 + 4 = 62.
        const quint32 data_at = at + 2 + 12 * quint32(entries.size()) + 4;
        for (const TiffField &f : entries) {
            const QByteArray text = f.text + QByteArray(1, '\0');
            const quint32 count = f.type == 2 ? quint32(text.size()) : 1;
            table += le(f.tag, 2) + le(f.type, 2) + le(count, 4);
            if (f.tag == 0x014A)
                table += le(sub_at, 4);
            else if (f.type != 2)
                table += f.type == 3 ? le(f.number, 2) + le(0, 2) : le(f.number, 4);
            else if (text.size() <= 4)
                table += text.leftJustified(4, '\0');
            else {
                // The offset is taken before the text is appended, so it points to where this text
                // will begin.
                table += le(data_at + quint32(data.size()), 4);
                data += text;
            }
        }
        return table + le(0, 4) + data;
    };
    // A placeholder entry; directory fills in the offset from sub_at.
    if (!sub_fields.empty())
        fields.push_back({0x014A, 4});
    // TIFF wants entries in ascending tag order, and the one just added sits at the end. The
    // sub-directory is not sorted, so its caller must pass it in order.
    std::sort(fields.begin(), fields.end(), [](const TiffField &a, const TiffField &b) { return a.tag < b.tag; });
    // A first pass with offset 0 only measures the directory. The offset takes four bytes whatever
    // its value, so the second pass has the same length and sub_at stays right.
    QByteArray first = directory(fields, 8, 0);
    if (sub_fields.empty())
        return QByteArray("II*\0", 4) + le(8, 4) + first;
    const quint32 sub_at = 8 + quint32(first.size());
    first = directory(fields, 8, sub_at);
    return QByteArray("II*\0", 4) + le(8, 4) + first + directory(sub_fields, sub_at, 0);
}

} // namespace

// The first directory describes a 160 × 120 picture, and the sub-directory has the requested size.
// A reader that stops at the first directory reports the wrong dimensions.
bool write_tiff_raw(const QString &path, int width, int height)
{
    return write_bytes(path, little_tiff({{0x00FE, 4, 1}, {0x0100, 4, 160}, {0x0101, 4, 120}, {0x010F, 2, 0, "Nikon"}},
                                         {{0x00FE, 4, 0}, {0x0100, 4, quint32(width)}, {0x0101, 4, quint32(height)}}));
}

// Stores the make and the date in two separate boxes, each a complete little TIFF whose offsets
// count from its own start.
bool write_cr3(const QString &path, const QString &make, const QString &taken, qint64 mdat_bytes)
{
    const QByteArray canon = QByteArray::fromHex("85c0b687820f11e08111f4ce462b6a48");
    const QByteArray cmt1 = box("CMT1", little_tiff({{0x010F, 2, 0, make.toUtf8()}}));
    const QByteArray cmt2 = box("CMT2", little_tiff({{0x9003, 2, 0, taken.toUtf8()}}));
    const QByteArray moov = box("moov", box("uuid", canon + cmt1 + cmt2));
    const QByteArray ftyp = box("ftyp", QByteArray("crx \0\0\0\1crx isom", 16));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ftyp + moov) != ftyp.size() + moov.size())
        return false;
    // Only the header is written; resizing supplies the data as zeros. The size field has 32 bits,
    // so mdat_bytes + 8 must fit in them.
    return file.write(box_header(quint32(mdat_bytes + 8), "mdat")) == 8 && file.resize(file.pos() + mdat_bytes);
}

// Sets only the length, so even a huge file is made without writing its content; it reads back as
// zeros.
bool write_sparse(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

} // namespace media
