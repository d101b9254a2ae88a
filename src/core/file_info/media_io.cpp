#include "media_io.h"

#include "exiv2_image.h"

#include <taglib/tiostream.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

namespace media_io {

namespace {

quint64 big_endian(const char *p, int bytes)
{
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | uchar(p[i]);
    return value;
}

// Where a container box's children start, after its header, as `reader` reads it; -1 for a box
// that it does not descend into. `peek` is the eight bytes that follow the header.
qint64 children_offset(BoxReader reader, QByteArrayView type, const QByteArray &peek)
{
    if (reader == BoxReader::Exiv2) {
        if (type == "moov" || type == "iprp" || type == "ipco")
            return 0;
        if (type == "meta")
            return 4; // a full box: version and flags
        if (type == "iinf")
            return !peek.isEmpty() && peek[0] == 0 ? 6 : 8; // version, flags, a 16- or 32-bit count
        if (type == "uuid")
            return 16; // Canon's CR3 boxes follow the 16 bytes of their UUID
        return -1;
    }
    static const char *const containers[] = {"moov", "udta", "mdia", "ilst", "stbl", "minf", "moof", "traf", "trak"};
    for (const char *name : containers) {
        if (type == name)
            return 0;
    }
    if (type == "stsd")
        return 8;
    if (type == "meta") {
        // TagLib reads a QuickTime "meta" (no version and flags) when a child's type follows at once.
        const QByteArrayView next = peek.size() >= 8 ? QByteArrayView(peek).sliced(4, 4) : QByteArrayView();
        for (const char *child : {"hdlr", "ilst", "mhdr", "ctry", "lang"}) {
            if (next == child)
                return 0;
        }
        return 4;
    }
    return -1;
}

} // namespace

bool boxes_nest_within(file_system::ContentReader &file, BoxReader reader, int max_depth)
{
    // The ends of the boxes being walked, the file's end first.
    std::vector<qint64> ends{file.size()};
    qint64 at = 0;
    while (!ends.empty()) {
        if (ends.back() - at < 8) {
            at = ends.back();
            ends.pop_back();
            continue;
        }
        const QByteArray header = file.read_at(at, 24);
        if (header.size() < 8)
            return !file.gave_up();
        qint64 size = qint64(big_endian(header.constData(), 4));
        qint64 header_size = 8;
        if (size == 1 && header.size() >= 16) {
            const quint64 large = big_endian(header.constData() + 8, 8);
            size = large > quint64(LLONG_MAX) ? -1 : qint64(large);
            header_size = 16;
        } else if (size == 0) {
            size = ends.back() - at; // to the end of the enclosing box
        }
        if (size < header_size || size > ends.back() - at) {
            at = ends.back(); // the libraries stop reading this box's parent here
            continue;
        }
        const qint64 offset = children_offset(reader, QByteArrayView(header).sliced(4, 4), header.mid(header_size));
        if (offset < 0 || header_size + offset > size) {
            at += size;
            continue;
        }
        if (qsizetype(ends.size()) > max_depth)
            return false;
        ends.push_back(at + size);
        at += header_size + offset;
    }
    return !file.gave_up();
}

namespace {

quint32 syncsafe(const char *p)
{
    return (quint32(uchar(p[0]) & 0x7F) << 21) | (quint32(uchar(p[1]) & 0x7F) << 14) |
           (quint32(uchar(p[2]) & 0x7F) << 7) | quint32(uchar(p[3]) & 0x7F);
}

// ID3v2's unsynchronisation undone: every 0xFF 0x00 becomes 0xFF.
QByteArray resynchronised(QByteArrayView data)
{
    QByteArray out;
    out.reserve(data.size());
    for (qsizetype i = 0; i < data.size(); ++i) {
        out += data[i];
        if (uchar(data[i]) == 0xFF && i + 1 < data.size() && data[i + 1] == '\0')
            ++i;
    }
    return out;
}

// Where the embedded frames of a CHAP or CTOC frame's fields start, or -1 when there are none.
qsizetype embedded_frames_start(QByteArrayView id, QByteArrayView fields)
{
    qsizetype at = fields.indexOf('\0') + 1; // the element ID and its terminator
    if (at <= 0)
        return -1;
    if (id == "CHAP")
        return at + 16 <= fields.size() ? at + 16 : -1; // start and end times and offsets
    if (at + 2 > fields.size())
        return -1;
    int children = uchar(fields[at + 1]); // after the flags, the count of child element IDs
    at += 2;
    for (; children > 0 && at < fields.size(); --children)
        at = fields.sliced(at).indexOf('\0') < 0 ? fields.size() : at + fields.sliced(at).indexOf('\0') + 1;
    return at < fields.size() ? at : -1;
}

} // namespace

bool id3v2_nests_within(const QByteArray &header, const QByteArray &body, int max_depth)
{
    const int version = header.size() >= 10 ? uchar(header[3]) : 0;
    if (version < 3 || version > 4) // version 2 has no chapters
        return true;
    const uchar flags = uchar(header[5]);
    // Buffers that unsynchronisation made, kept while the walk points into them.
    std::vector<QByteArray> decoded{(flags & 0x80) && version <= 3 ? resynchronised(body) : body};
    qsizetype decoded_bytes = 0;
    struct Level {
        QByteArrayView data;
        qsizetype at;
    };
    QByteArrayView whole(decoded.front());
    qsizetype start = 0;
    if ((flags & 0x40) && whole.size() >= 4 && qsizetype(syncsafe(whole.data())) <= whole.size())
        start = syncsafe(whole.data()); // an extended header, sized as TagLib reads it
    if (version == 4 && (flags & 0x10) && whole.size() - start >= 10)
        whole = whole.first(whole.size() - 10); // a footer
    std::vector<Level> levels{{whole, start}};
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.data.size() - level.at < 10 || level.data[level.at] == '\0') {
            levels.pop_back(); // no room for a frame, or padding
            continue;
        }
        const QByteArrayView frame = level.data.sliced(level.at);
        const qsizetype size = version == 4 ? syncsafe(frame.data() + 4) : qsizetype(big_endian(frame.data() + 4, 4));
        if (size <= 0 || size > frame.size() - 10) {
            levels.pop_back(); // TagLib stops reading these frames here
            continue;
        }
        level.at += 10 + size;
        const QByteArrayView id = frame.first(4);
        if (id != "CHAP" && id != "CTOC")
            continue;
        const uchar format = uchar(frame[9]);
        const bool compressed = version == 4 ? (format & 0x08) : (format & 0x80);
        if (compressed || qsizetype(levels.size()) >= max_depth)
            return false;
        QByteArrayView fields = frame.sliced(10, size);
        if (version == 4 && (format & 0x01) && fields.size() >= 4)
            fields = fields.sliced(4); // a data length indicator
        if (version == 4 && (format & 0x02)) {
            decoded_bytes += fields.size();
            if (decoded_bytes > 4 * body.size() + 1024)
                return false; // unsynchronised again and again, level after level
            decoded.push_back(resynchronised(fields));
            fields = QByteArrayView(decoded.back());
        }
        if (const qsizetype children = embedded_frames_start(id, fields); children >= 0)
            levels.push_back({fields, children});
    }
    return true;
}

bool looks_like_boxes(const QByteArray &head, QStringView name)
{
    if (head.size() >= 8 && QByteArrayView(head).sliced(4, 4) == "ftyp")
        return true;
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QStringView ext = name.mid(dot + 1);
    for (const char16_t *mp4 : {u"m4a", u"m4r", u"m4b", u"m4p", u"mp4", u"3g2", u"m4v"}) {
        if (ext.compare(QStringView(mp4), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace {

std::string utf8(const QString &text) { return text.toStdString(); }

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
    long write(const Exiv2::byte *, long) override { return 0; }
    long write(Exiv2::BasicIo &) override { return 0; }
    int putb(Exiv2::byte) override { return EOF; }
    Exiv2::DataBuf read(long count) override
    {
        const long n = std::clamp<qint64>(file_.size() - position_, 0, std::max(count, 0L));
        Exiv2::DataBuf buffer(n);
        buffer.size_ = read(buffer.pData_, n);
        return buffer;
    }
    long read(Exiv2::byte *buffer, long count) override
    {
        const qint64 n = file_.read_at(position_, reinterpret_cast<char *>(buffer), count);
        position_ += n;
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
        const uchar *mapped = writeable ? nullptr : file_.map();
        if (!mapped)
            throw Exiv2::Error(Exiv2::kerCallFailed, path(), "mmap");
        return const_cast<Exiv2::byte *>(mapped); // mapped read-only; exiv2 only reads it
    }
    int munmap() override { return 0; }
    long tell() const override { return long(position_); }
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
        const qint64 at = position_;
        const qint64 wanted = qint64(std::min<unsigned long>(length, LONG_MAX));
        QByteArray bytes = at == checked_tag_at_ && wanted == checked_tag_.size() ? std::exchange(checked_tag_, {})
                                                                                  : file_.read_at(at, wanted);
        bytes.truncate(qsizetype(readable(at, bytes.size())));
        position_ += bytes.size();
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
        position_ = std::max<qint64>(0, base + offset);
    }
    long tell() const override { return long(std::min<qint64>(position_, LONG_MAX)); }
    long length() override { return long(length_of_file()); }
    void truncate(long) override {}

private:
    qint64 length_of_file() const { return std::min<qint64>(file_.size(), LONG_MAX); }

    static bool is_id3v2_header(const QByteArray &bytes)
    {
        return bytes.size() == 10 && bytes.startsWith("ID3") && uchar(bytes[3]) >= 2 && uchar(bytes[3]) <= 4 &&
               uchar(bytes[4]) != 0xFF &&
               ((uchar(bytes[6]) | uchar(bytes[7]) | uchar(bytes[8]) | uchar(bytes[9])) & 0x80) == 0;
    }

    // A tag's body is read here once, right after its header, and checked before TagLib sees it:
    // however TagLib then reads it, a body that nests too deep reads as nothing.
    void check_tag(qint64 body_at, const QByteArray &header)
    {
        QByteArray body = file_.read_at(body_at, syncsafe(header.constData() + 6));
        if (id3v2_nests_within(header, body)) {
            checked_tag_ = std::move(body);
            checked_tag_at_ = body_at;
        } else {
            unreadable_.push_back({body_at, body_at + syncsafe(header.constData() + 6)});
        }
    }

    // How many of `length` bytes at `at` TagLib may read: none of a refused tag's body.
    qint64 readable(qint64 at, qint64 length) const
    {
        for (const auto &[from, to] : unreadable_) {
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

std::unique_ptr<Exiv2::Image> open_image(file_system::ContentReader &file, const QString &path)
{
    return open_exiv2_image(new ReaderIo(file, path));
}

std::unique_ptr<TagLib::IOStream> open_stream(file_system::ContentReader &file, const QString &path)
{
    std::optional<file_system::NativePath> name = file_system::native_path(path);
    return std::make_unique<ReaderStream>(file, name ? std::move(*name) : file_system::NativePath());
}

} // namespace media_io
