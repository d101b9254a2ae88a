// libFuzzer entry point over the file-information reader: the input's first byte picks a kind of
// file (a JPEG, TIFF, PNG, HEIC or raw photo, an MP3, M4A, MP4, FLAC, Ogg, WMA or WAV file), the
// rest is its content, read through exiv2 and TagLib as a preview reads it. A crash, a hang or
// an exception that escapes is a fault; any answer is fine.
#include "file_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const char *const extensions[] = {".jpg", ".tif", ".png",  ".heic", ".cr2", ".nef", ".mp3",
                                             ".m4a", ".mp4", ".flac", ".ogg",  ".wma", ".wav"};
    if (size < 1)
        return 0;
    static const QString folder = [] {
        const QString path =
            QDir::tempPath() + QStringLiteral("/fuzz_file_info-%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(path);
        return path;
    }();
    const QString path = folder + QStringLiteral("/input") +
                         QString::fromLatin1(extensions[data[0] % (sizeof extensions / sizeof *extensions)]);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    file.close();
    (void)file_info::read_photo(path);
    (void)file_info::read_audio(path);
    QFile::remove(path);
    return 0;
}
