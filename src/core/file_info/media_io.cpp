/*
 * Lets exiv2 and TagLib read through a ContentReader and gives their parsing a thread of its own.
 * Two adapters turn each library's read and seek calls into positioned reads, each keeping its own
 * position, so the reader needs none. The TagLib one also watches for ID3v2 headers passing by and
 * withholds the body of a tag that fails the nesting check. The parser thread takes one job at a
 * time from a blocked caller and hands back any exception. The reader is held by reference and
 * must outlive both adapters.
 */
#include "media_io.h"

#include "exiv2_image.h"

#include <taglib/tiostream.h>

#include <QThread>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

namespace media_io {

namespace {

std::string utf8(const QString &text) { return text.toStdString(); }

// An ID3v2 size: four bytes of seven bits each.
quint32 syncsafe(const char *p)
{
    // The top bit of each byte is dropped, so the result stays below 2^28. Bytes 00 00 02 01 give
    // 2 * 128 + 1 = 257.
    return (quint32(uchar(p[0]) & 0x7F) << 21) | (quint32(uchar(p[1]) & 0x7F) << 14) |
           (quint32(uchar(p[2]) & 0x7F) << 7) | quint32(uchar(p[3]) & 0x7F);
}

// exiv2's input over a ContentReader: read-only, positioned reads within the budget, and the
// whole file mapped where a format's parser asks for it.
class ReaderIo : public Exiv2::BasicIo {
public:
    ReaderIo(file_system::ContentReader &file, const QString &path) : file_(file), path_(path) {}

    int open() override
    {
        position_ = 0;
        eof_ = false;
        return file_.is_open() ? 0 : 1;
    }
    int close() override { return 0; }
    // The write calls report zero bytes written and putb reports EOF, so nothing reaches the file.
    long write(const Exiv2::byte *, long) override { return 0; }
    long write(Exiv2::BasicIo &) override { return 0; }
    int putb(Exiv2::byte) override { return EOF; }
    Exiv2::DataBuf read(long count) override
    {
        // A negative count becomes 0, and the buffer is never larger than what is left of the
        // file, however much a damaged file asks for.
        const long n = std::clamp<qint64>(file_.size() - position_, 0, std::max(count, 0L));
        Exiv2::DataBuf buffer(n);
        buffer.size_ = read(buffer.pData_, n);
        return buffer;
    }
    long read(Exiv2::byte *buffer, long count) override
    {
        const qint64 n = file_.read_at(position_, reinterpret_cast<char *>(buffer),
                                       std::min<qint64>(count, std::max<qint64>(0, file_.size() - position_)));
        position_ += n;
        // A short read sets the end mark whatever its cause: the file's end or a reader that
        // returned less. With 9 bytes left, a request for 20 returns 9 and sets it. error() tells
        // a spent budget apart.
        eof_ = n < count;
        return long(n);
    }
    int getb() override
    {
        Exiv2::byte b = 0;
        return read(&b, 1) == 1 ? b : EOF;
    }
    void transfer(Exiv2::BasicIo &) override { throw Exiv2::Error(Exiv2::kerErrorMessage, "read-only"); }
#if defined(_MSC_VER)
    int seek(int64_t offset, Position from) override
#else
    int seek(long offset, Position from) override
#endif
    {
        const qint64 base = from == beg ? 0 : from == cur ? position_ : file_.size();
        const qint64 to = base + qint64(offset);
        // A refused seek returns 1 and leaves the position as it was. The file's very end is still
        // allowed, and only a target beyond it sets the end mark.
        if (to < 0)
            return 1;
        if (to > file_.size()) {
            eof_ = true;
            return 1;
        }
        position_ = to;
        eof_ = false;
        return 0;
    }
    Exiv2::byte *mmap(bool writeable) override
    {
        // A writeable mapping is refused outright. Failure has to be thrown here, since the caller
        // would otherwise use the null pointer as data.
        const uchar *mapped = writeable ? nullptr : file_.map();
        if (!mapped)
            throw Exiv2::Error(Exiv2::kerCallFailed, path(), "mmap");
        return const_cast<Exiv2::byte *>(mapped); // mapped read-only; exiv2 only reads it
    }
    int munmap() override { return 0; }
    long tell() const override { return long(position_); }
    // exiv2 sees the file whole, at its true size: a camera's raw or a phone's HEIC past the
    // budget's bytes is read where its boxes and directories say, and only what is read counts.
    size_t size() const override { return size_t(std::min<qint64>(file_.size(), LONG_MAX)); }
    bool isopen() const override { return file_.is_open(); }
    int error() const override { return file_.gave_up() ? 1 : 0; }
    bool eof() const override { return eof_; }
    std::string path() const override { return utf8(path_); }
#ifdef EXV_UNICODE_PATH
    std::wstring wpath() const override { return path_.toStdWString(); }
#endif

private:
    file_system::ContentReader &file_;
    QString path_;
    qint64 position_ = 0;
    bool eof_ = false;
};

// TagLib's input over a ContentReader, read-only.
class ReaderStream : public TagLib::IOStream {
public:
    ReaderStream(file_system::ContentReader &file, file_system::NativePath name) : file_(file), name_(std::move(name))
    {
    }
    TagLib::FileName name() const override { return name_.c_str(); }
    TagLib::ByteVector readBlock(unsigned long length) override
    {
        // Kept before the position moves, because both the kept body and the withheld ranges are
        // matched by where the read starts.
        const qint64 at = position_;
        const qint64 wanted = qint64(std::min<unsigned long>(length, LONG_MAX));
        // The body that check_tag already read is handed over once instead of being read again,
        // but only for a read of the same place and length. The exchange frees the stream's copy;
        // any other read goes to the file.
        QByteArray bytes = at == checked_tag_at_ && wanted == checked_tag_.size() ? std::exchange(checked_tag_, {})
                                                                                  : file_.read_at(at, wanted);
        bytes.truncate(qsizetype(readable(at, bytes.size())));
        position_ += bytes.size();
        // The position has already moved past the ten header bytes, so it is the body's start. The
        // check must come before the return, since TagLib's next read may ask for that body.
        if (is_id3v2_header(bytes))
            check_tag(position_, bytes);
        return TagLib::ByteVector(bytes.constData(), unsigned(bytes.size()));
    }
    void writeBlock(const TagLib::ByteVector &) override {}
    void insert(const TagLib::ByteVector &, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return file_.is_open(); }
    void seek(long offset, Position from) override
    {
        const qint64 base = from == Beginning ? 0 : from == Current ? position_ : length_of_file();
        // A target before the start becomes 0: in a file of 100 bytes, seeking 128 back from the
        // end lands on 0. A target beyond the end is kept.
        position_ = std::max<qint64>(0, base + offset);
    }
    long tell() const override { return long(std::min<qint64>(position_, LONG_MAX)); }
    long length() override { return long(length_of_file()); }
    void truncate(long) override {}

private:
    qint64 length_of_file() const { return std::min<qint64>(file_.size(), LONG_MAX); }

    static bool is_id3v2_header(const QByteArray &bytes)
    {
        // Exactly ten bytes, the length of an ID3v2 header, with major version 2 to 4. A size byte
        // with its top bit set cannot belong to a seven-bit size, so such bytes are not taken for
        // a tag.
        return bytes.size() == 10 && bytes.startsWith("ID3") && uchar(bytes[3]) >= 2 && uchar(bytes[3]) <= 4 &&
               uchar(bytes[4]) != 0xFF &&
               ((uchar(bytes[6]) | uchar(bytes[7]) | uchar(bytes[8]) | uchar(bytes[9])) & 0x80) == 0;
    }

    // A tag's body is read here once, right after its header, and checked before TagLib sees it:
    // however TagLib then reads it, a body that nests too deep reads as nothing.
    void check_tag(qint64 body_at, const QByteArray &header)
    {
        // A positioned read, so the place where TagLib will read next does not change. The body
        // comes back shorter than declared if the file ends early.
        QByteArray body = file_.read_at(body_at, syncsafe(header.constData() + 6));
        if (id3v2_nests_within(header, body)) {
            checked_tag_ = std::move(body);
            checked_tag_at_ = body_at;
        } else {
            // The range covers the declared size, not just the bytes obtained, and stays withheld
            // for the life of the stream, so seeking back does not reveal it.
            unreadable_.push_back({body_at, body_at + syncsafe(header.constData() + 6)});
        }
    }

    // How many of `length` bytes at `at` TagLib may read: none of a refused tag's body.
    qint64 readable(qint64 at, qint64 length) const
    {
        for (const auto &[from, to] : unreadable_) {
            // A read that overlaps a withheld range is cut at its start. With 10 to 110 withheld,
            // 50 bytes at 0 become 10, 50 bytes at 40 become none, and a read at 110 is untouched.
            if (at < to && at + length > from)
                length = std::max<qint64>(0, from - at);
        }
        return length;
    }

    file_system::ContentReader &file_;
    file_system::NativePath name_;
    qint64 position_ = 0;
    QByteArray checked_tag_;
    qint64 checked_tag_at_ = -1;
    std::vector<std::pair<qint64, qint64>> unreadable_;
};

} // namespace

namespace {

// A worker that sleeps until job_ is set, runs it and clears it again. A null job_ therefore means
// "idle" to the worker and "done" to the caller. The mutex guards the handover, and one condition
// variable serves both directions. It holds a single job, so callers must take turns.
class ParserThread : public QThread {
public:
    ParserThread()
    {
        // The stack size must be set before start(), as it has no effect on a running thread.
        setStackSize(64u * 1024 * 1024);
        setObjectName(QStringLiteral("file-information parser"));
        start();
    }
    ~ParserThread() override
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // Waits for run() to return before the mutex and the condition variable that it uses are
        // destroyed.
        wait();
    }
    void run_and_wait(const std::function<void()> &parse)
    {
        std::unique_lock lock(mutex_);
        // Only the address is kept. That suffices because this call does not return until the
        // worker has cleared it.
        job_ = &parse;
        failure_ = nullptr;
        wake_.notify_all();
        wake_.wait(lock, [this] { return job_ == nullptr; });
        // Taking the exception out of the member leaves no reference to it behind while the thread
        // idles.
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
    }

protected:
    void run() override
    {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return job_ != nullptr || stopping_; });
            if (stopping_)
                return;
            // The parse runs unlocked. job_ cannot change meanwhile, since the one caller is
            // waiting for it to become null.
            lock.unlock();
            std::exception_ptr failure;
            try {
                (*job_)();
            } catch (...) {
                // An exception leaving run() would end the program, so everything is caught and
                // the thread lives on for the next file.
                failure = std::current_exception(); // thrown again on the caller's thread
            }
            lock.lock();
            failure_ = failure;
            job_ = nullptr;
            wake_.notify_all();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    const std::function<void()> *job_ = nullptr;
    std::exception_ptr failure_;
    bool stopping_ = false;
};

} // namespace

// `parse` must not call this function itself: the outer caller holds the mutex while it waits, so
// the inner call would block for ever.
void on_parser_thread(const std::function<void()> &parse)
{
    // One caller at a time: the readers run their library on one thread only.
    static std::mutex one_caller;
    // Started by the first call and kept until the program ends. The mutex is declared first and
    // so outlives the thread.
    static ParserThread thread;
    const std::lock_guard lock(one_caller);
    thread.run_and_wait(parse);
}

std::unique_ptr<Exiv2::Image> open_image(file_system::ContentReader &file, const QString &path)
{
    return open_exiv2_image(new ReaderIo(file, path));
}

std::unique_ptr<TagLib::IOStream> open_stream(file_system::ContentReader &file, const QString &path)
{
    std::optional<file_system::NativePath> name = file_system::native_path(path);
    // Without a native form of the path the stream has an empty name, which leaves no extension to
    // pick a format by.
    return std::make_unique<ReaderStream>(file, name ? std::move(*name) : file_system::NativePath());
}

} // namespace media_io
