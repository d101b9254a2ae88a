// Reading what an entry holds, for the readers of photo and audio information: only the row's own
// entry, only a regular file, within a budget of bytes and time; and the native form of a path,
// for libraries that open files themselves. Part of the file-system unit (file_system.h), whose
// platform files implement it.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <optional>
#include <string>

namespace file_system {

// How much a reader of one file's contents may read, and for how long, before it gives up on it.
struct ReadBudget {
    qint64 bytes = 32 * 1024 * 1024;
    qint64 milliseconds = 2000;
};

// The contents of one entry, for the readers of what files hold. It opens exactly the path given
// (links followed) without blocking, and only a regular file: a FIFO, a device, a socket or a
// folder is refused on the opened handle, so nothing swapped in after the listing can hang a
// preview. Reads stop, for good, once the budget's bytes are read or its time has passed: a
// reader that finds gave_up() must not trust what it parsed.
class ContentReader {
public:
    explicit ContentReader(const QString &path, ReadBudget budget = {});
    ~ContentReader();
    ContentReader(const ContentReader &) = delete;
    ContentReader &operator=(const ContentReader &) = delete;

    bool is_open() const { return open_; }
    // The file's true size: a reader may seek anywhere in it; what the budget bounds is the bytes
    // read (and the time), not where they lie.
    qint64 size() const { return size_; }
    // Up to `length` bytes from `offset`: fewer at the end of the file, none once the budget is
    // spent, on a read error or outside the file.
    qint64 read_at(qint64 offset, char *buffer, qint64 length);
    QByteArray read_at(qint64 offset, qint64 length);
    // The file mapped read-only (the system reads only the pages a parser touches, which the
    // budget's time bounds but its bytes cannot count), or nullptr when it cannot be mapped or the
    // budget is spent. Valid while the reader lives.
    const uchar *map();
    bool gave_up() const { return gave_up_; }
    // The bytes read so far (what the budget counts).
    qint64 bytes_read() const { return read_; }
    // Whether it gave up because its time ran out (else, having given up, its bytes).
    bool out_of_time() const { return out_of_time_; }

private:
    bool spend(qint64 bytes);
    // The platform's part: a positioned read of the open file, and its mapping (nullptr when it
    // cannot be mapped).
    qint64 read_from_file(qint64 offset, char *buffer, qint64 length);
    void *map_file();

    ReadBudget budget_;
    QElapsedTimer clock_;
    qint64 read_ = 0;
    qint64 size_ = 0;
    bool open_ = false;
    bool gave_up_ = false;
    bool out_of_time_ = false;
    qintptr handle_ = -1; // a file descriptor, or a Windows HANDLE
    void *mapping_ = nullptr;
    qintptr mapping_handle_ = 0;
};

// A path in the form the platform's own file calls take, for libraries that open files
// themselves: the encoded bytes on POSIX systems, the \\?\ form on Windows. Empty when the
// name cannot be encoded.
#if defined(Q_OS_WIN)
using NativePath = std::wstring;
#else
using NativePath = std::string;
#endif
std::optional<NativePath> native_path(const QString &path);

} // namespace file_system
