// A phone's camera folder dated whole: photos and videos together, numbered and named by the
// time each was taken, with nothing read yet and again; and a video's reading alone, short and
// long, in bytes read and time.
#include "bench_support.h"

#include "content_reader.h"
#include "file_info.h"
#include "media_files.h"
#include "media_io.h"
#include "video_fields.h"
#include "window_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

namespace bench {

namespace {

// n files: seven photos in ten (a small JPEG with its time), three videos in ten (an iPhone's MOV
// with Apple's date, or an Android MP4 with its movie header's), taken in another order than named.
void make_phone_folder(const QString &folder, int n)
{
    QDir().mkpath(folder);
    for (int i = 0; i < n; ++i) {
        const QDateTime taken =
            file_info::shown_time(QDate(2024, 5, 1), QTime(0, 0)).addSecs(qint64(i) * 7919 % n * 97);
        const QString name =
            folder + QStringLiteral("/%1_%2").arg(i % 10 < 7 ? "IMG" : "VID").arg(i, 5, 10, QChar(u'0'));
        if (i % 10 < 7) {
            media::write_photo(name + ".jpg", {taken.toString("yyyy:MM:dd HH:mm:ss"), "", "Apple", "iPhone"});
            continue;
        }
        media::VideoInfo video;
        video.created_utc = taken.toSecsSinceEpoch();
        if (i % 2 == 0) {
            video.apple_creation = taken.toString("yyyy-MM-ddTHH:mm:ss+0800");
            media::write_video(name + ".MOV", video);
        } else {
            video.brand = "isom";
            media::write_video(name + ".mp4", video);
        }
    }
}

// One video read alone: its time, the bytes MediaInfo asked for and the time it took.
void read_alone(const char *what, const QString &path)
{
    double ms = 0;
    qint64 bytes = 0;
    QString taken;
    ms = median_ms([] {},
                   [&] {
                       file_system::ContentReader file(path);
                       const file_info::VideoFacts facts =
                           media_io::parsed([&] { return file_info::read_video(file); });
                       bytes = file.bytes_read();
                       taken = facts.taken.toString("yyyy-MM-dd HH:mm:ss");
                   });
    std::printf("| %s (%s) | %.2f ms | %lld bytes read |\n", what, qPrintable(taken), ms,
                static_cast<long long>(bytes));
}

} // namespace

void bench_phone(const QString &root, int n)
{
    const QString folder = root + QStringLiteral("/phone");
    make_phone_folder(folder, n);
    BatchRenameTool window;
    window.show();
    load_folder(window, folder);
    const DatedPreviews d = dated_previews(window);
    std::printf(
        "\n| %d files of a phone: 7 photos in 10, 3 videos (MOV, MP4) | time |\n|---|---|\n"
        "| \"{拍摄时间}_{#}\", nothing read yet | %.0f ms |\n| \"{拍摄时间}_{#}\", every file known | %.0f ms |\n"
        "| \"pic_{#}\" numbered by time taken, nothing read yet | %.0f ms |\n"
        "| \"pic_{#}\" numbered by time taken, every file known | %.0f ms |\n",
        n, d.named_cold, d.named_warm, d.ordered_cold, d.ordered_warm);
    QDir(folder).removeRecursively();

    // A video read alone: a short clip, and an hour of it (108,000 frames in its tables, 4 GiB of
    // media before its header).
    const QString videos = root + QStringLiteral("/videos");
    QDir().mkpath(videos);
    media::VideoInfo clip;
    clip.created_utc = 1560000000;
    clip.apple_creation = "2019-06-08T21:20:00+0800";
    media::write_video(videos + "/clip.MOV", clip);
    media::VideoInfo hour = clip;
    hour.duration_ms = 3'600'000;
    hour.samples = 108'000;
    hour.mdat_bytes = qint64(4) << 30;
    hour.mdat_first = true;
    media::write_video(videos + "/hour.MOV", hour);
    std::printf("\n| a video read alone | time | read |\n|---|---|---|\n");
    read_alone("a 5-second clip", videos + "/clip.MOV");
    read_alone("an hour, 4 GiB of media before its header", videos + "/hour.MOV");
    QDir(videos).removeRecursively();
}

} // namespace bench
