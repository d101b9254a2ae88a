// Small media files that the tests make themselves: a 16 × 12 JPEG (made once with QImage, kept
// as bytes so that builds without Qt's JPEG plugin have it too) given Exif through exiv2, MPEG
// audio frames tagged through TagLib, a PNG without Exif, and damaged forms of them.
#pragma once

#include <QString>

namespace media {

struct PhotoInfo {
    QString taken;     // "YYYY:MM:DD HH:MM:SS" for DateTimeOriginal; empty: none
    QString digitized; // the same for DateTimeDigitized
    QString make;
    QString model;
    QString sub_seconds = {}; // SubSecTimeOriginal: digits of a fraction of the second ("25" is 250 ms)
    int orientation = 0;      // Exif.Image.Orientation (1 to 8); 0: none
};
// A JPEG of 16 × 12 pixels with the given Exif fields. False when it could not be written.
bool write_photo(const QString &path, const PhotoInfo &info);

struct SongInfo {
    QString artist;
    QString title;
    QString album;
    unsigned track = 0;
    unsigned year = 0;
};
// A few silent MPEG-1 Layer III frames with an ID3v2 tag of the given fields.
bool write_song(const QString &path, const SongInfo &info);

// A PNG of 16 × 12 pixels without any metadata (as a screenshot).
bool write_plain_png(const QString &path);

// The first `bytes` bytes of the file at `from`, written to `to`.
bool write_truncated(const QString &from, const QString &to, qsizetype bytes);

// An M4A file that holds only its tags (iTunes-style "ilst" items under moov/udta/meta), as
// TagLib reads them; no audio.
bool write_m4a(const QString &path, const QString &artist, const QString &title);

// An ISO base media file of an "ftyp" box of the given brand ("heic", "M4A ") and `depth` boxes
// of `type` each inside the one before (50,000 "moov" make 400 KB), as a hostile file has them.
bool write_nested_boxes(const QString &path, const char *brand, const char *type, int depth);

// An MP3 whose ID3v2.4 tag holds a title frame and then chapter (CHAP) frames, each inside the
// one before, `depth` deep (20,000 deep is 540 KB): how deep a podcast's chapters may nest, or a
// hostile file's. With `oversize`, each chapter declares that many bytes more than its parent
// holds (TagLib reads a frame that runs up to ten bytes past its parent's data).
bool write_song_with_chapters(const QString &path, const QString &title, int depth, int oversize = 0);

// An ISO base media file of an "ftyp" box and then `count` times a "moov" box of 16 bytes
// holding a "udta" box of size 0: TagLib reads size 0 as "to the end of the file", so each udta
// holds every moov after it.
bool write_zero_sized_nest(const QString &path, int count);

// A little-endian TIFF whose only Exif field is a Make of `make_length` bytes ("M", "MM"...,
// then a NUL) stored at `make_offset`; the file is `file_size` bytes (sparse where the file
// system allows), or just long enough when 0.
bool write_tiff_make(const QString &path, qint64 make_offset, qint64 make_length, qint64 file_size = 0);

// A phone's or a camera's video as far as its boxes go: "ftyp", a "moov" with its movie header
// ("mvhd", whose creation time is UTC), one video track of a frame size (its header's matrix turned
// by a rotation), Apple's metadata keys with their creation date (the clock where it was taken,
// and its offset), and an "mdat" of zeros (sparse where the file system allows), before the
// "moov" as a camera writes it while recording, or after it.
struct VideoInfo {
    QByteArray brand = "qt  ";   // "isom" for an Android MP4, "3gp5" for a 3GP
    qint64 created_utc = -1;     // the movie header's creation time, seconds since 1970 UTC; -1: 0 (none)
    QString apple_creation = {}; // com.apple.quicktime.creationdate ("2019-06-01T10:20:30+0800"); empty: none
    int width = 1920;
    int height = 1080;
    int rotation = 0; // 0 or 90
    int duration_ms = 5000;
    qint64 mdat_bytes = 0;   // 0: no mdat
    bool mdat_first = false; // the mdat before the moov
    int samples = 0;         // frames in the sample tables (a long video's are long): their sizes and offsets
};
bool write_video(const QString &path, const VideoInfo &info);

// A raw file as cameras lay one out in TIFF form: a first directory of a small image (a 160 × 120
// thumbnail, NewSubfileType 1) and, in its sub-directory, the main image of width × height
// (NewSubfileType 0).
bool write_tiff_raw(const QString &path, int width, int height);

// A Canon CR3 as far as exiv2 reads one: "ftyp" of brand "crx ", a "moov" holding Canon's "uuid"
// box with the TIFF directories CMT1 (Make) and CMT2 (DateTimeOriginal, "YYYY:MM:DD HH:MM:SS"),
// and an "mdat" of `mdat_bytes` zeros after it (sparse where the file system allows).
bool write_cr3(const QString &path, const QString &make, const QString &taken, qint64 mdat_bytes);

// A file of `size` bytes that holds nothing (a preallocated, never written download): sparse
// where the file system allows.
bool write_sparse(const QString &path, qint64 size);

} // namespace media
