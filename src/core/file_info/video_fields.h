// A video's fields, read with MediaInfoLib through the program's content reader (its buffer
// interface, fed what it asks for, where it asks for it: a 4 GB video costs the bytes of its
// headers): the time it was taken, its frame size as a player shows it, its duration.
#pragma once

#include "content_reader.h"
#include "placeholders.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringView>

namespace file_info {

struct VideoFacts {
    QDateTime taken; // the clock where it was taken, in UTC form (as a photo's Exif time)
    int width = 0;
    int height = 0;
    qint64 duration_ms = 0;
    ReadProblem problem = ReadProblem::None;
};

// Whether a file's head (or, for ASF, its name) is that of a video container that MediaInfo reads:
// QuickTime and MP4 (MP4, MOV, M4V, 3GP, 3G2; not HEIC, AVIF, CR3 or M4A), Matroska and WebM,
// AVI, MPEG transport and program streams (MTS, M2TS, VOB), FLV, WMV.
bool looks_like_video(const QByteArray &head, QStringView name);

// What MediaInfo finds in the file; call it on the parser thread (media_io.h). The time taken is
// Apple's creation date (com.apple.quicktime.creationdate) as the clock showed it, else a
// recorded date, else the encoded date (the movie header's creation time, UTC) in the computer's
// time zone; a zero or 1904/1970 placeholder is no time.
VideoFacts read_video(file_system::ContentReader &file);

// MediaInfo's date texts, for the tests: "2019-06-08T21:20:00+0800" (the clock), "2019-06-08
// 13:20:00 UTC" or "UTC 2019-06-08 13:20:00" (converted to the computer's time zone); none for a
// placeholder or anything else.
QDateTime clock_time(const QString &text);

} // namespace file_info
