// The checks that spare the media readers files that nest deeper than they can descend: boxes
// (ISO base media, QuickTime) as exiv2 and TagLib walk them, ID3v2 frames with their embedded
// frames, and whether a file's first bytes look like boxes at all.
#include "media_io.h"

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

// Where a container box's children start, after its header, as exiv2 reads it; -1 for a box that
// it does not descend into. `peek` is the eight bytes that follow the header.
qint64 exiv2_children_offset(QByteArrayView type, const QByteArray &peek)
{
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

// exiv2's BmffImage: a box must lie within its parent (exiv2 gives up on the file otherwise; here
// the parent's walk ends, which counts no less deep), and a size below the header's is no box.
bool exiv2_boxes_nest_within(file_system::ContentReader &file, int max_depth)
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
        }
        if (size < header_size || size > ends.back() - at) {
            at = ends.back();
            continue;
        }
        const qint64 offset = exiv2_children_offset(QByteArrayView(header).sliced(4, 4), header.mid(header_size));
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

bool is_taglib_container(QByteArrayView type)
{
    for (const char *name : {"moov", "udta", "mdia", "meta", "ilst", "stbl", "minf", "moof", "traf", "trak", "stsd"}) {
        if (type == name)
            return true;
    }
    return false;
}

// TagLib's MP4::Atoms, step by step as TagLib reads them: a box of size 0 runs to the end of the
// file; a container reads children while its reading position lies before its end, so a child
// larger than its parent is read whole and its parent's parent goes on after it; a box TagLib
// cannot read (no eight bytes, a size below eight, a 64-bit size beyond its `long`) ends all
// reading. Sizes are kept in `long`, as TagLib keeps them (32 bits on Windows).
bool taglib_atoms_nest_within(file_system::ContentReader &file, int max_depth)
{
    const qint64 file_end = std::min<qint64>(file.size(), LONG_MAX);
    std::vector<qint64> ends; // the containers being read
    qint64 at = 0;
    while (true) {
        if (!ends.empty() && at >= ends.back()) {
            ends.pop_back();
            continue;
        }
        if (ends.empty() && at + 8 > file_end)
            break;
        const QByteArray header = file.read_at(at, 8);
        if (header.size() < 8)
            break;
        long length = long(quint32(big_endian(header.constData(), 4)));
        qint64 header_size = 8;
        if (length == 0) {
            length = long(file_end - at);
        } else if (length == 1) {
            const QByteArray large = file.read_at(at + 8, 8);
            if (large.size() < 8 || big_endian(large.constData(), 8) > quint64(LONG_MAX))
                break;
            length = long(big_endian(large.constData(), 8));
            header_size = 16;
        }
        if (length < 8)
            break;
        const QByteArrayView type = QByteArrayView(header).sliced(4, 4);
        if (!is_taglib_container(type)) {
            at += length;
            continue;
        }
        qint64 children = at + header_size;
        if (type == "meta") {
            // A QuickTime "meta" (no version and flags) when a child's type follows at once.
            const QByteArray next = file.read_at(children, 8);
            const QByteArrayView next_type = next.size() >= 8 ? QByteArrayView(next).sliced(4, 4) : QByteArrayView();
            bool full_box = true;
            for (const char *child : {"hdlr", "ilst", "mhdr", "ctry", "lang"})
                full_box = full_box && next_type != child;
            children += full_box ? 4 : 0;
        } else if (type == "stsd") {
            children += 8;
        }
        if (qsizetype(ends.size()) >= max_depth)
            return false;
        ends.push_back(at + length);
        at = children;
    }
    return !file.gave_up();
}

} // namespace

bool boxes_nest_within(file_system::ContentReader &file, BoxReader reader, int max_depth)
{
    return reader == BoxReader::Exiv2 ? exiv2_boxes_nest_within(file, max_depth)
                                      : taglib_atoms_nest_within(file, max_depth);
}

namespace {

// A 32-bit number as TagLib's SynchData::toUInt reads it: seven bits a byte, or, where a byte has
// its top bit set (software that wrote a plain number), the plain big-endian number.
quint32 synchsafe_as_taglib(QByteArrayView four)
{
    for (const char c : four) {
        if (uchar(c) & 0x80)
            return quint32(big_endian(four.data(), 4));
    }
    return (quint32(uchar(four[0])) << 21) | (quint32(uchar(four[1])) << 14) | (quint32(uchar(four[2])) << 7) |
           quint32(uchar(four[3]));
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

// The bytes of `data` from `at`, at most `length` of them (none beyond its end).
QByteArrayView part(QByteArrayView data, qint64 at, qint64 length)
{
    if (at < 0 || at >= data.size() || length <= 0)
        return QByteArrayView();
    return data.sliced(qsizetype(at), qsizetype(std::min<qint64>(length, data.size() - at)));
}

bool is_frame_id_char(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool is_valid_frame_id(QByteArrayView id)
{
    return id.size() == 4 && std::all_of(id.begin(), id.end(), is_frame_id_char);
}

// A frame's header as TagLib's FrameFactory reads it from `data`, the bytes from the frame's start
// to the end of what its parent hands over. None where TagLib makes no frame and stops reading
// its parent's frames.
struct FrameHeader {
    QByteArrayView id;
    qint64 size = 0; // the body, after the ten bytes of the header
    bool compressed = false;
    bool encrypted = false;
    bool unsynchronised = false;
    bool length_indicator = false;
};

std::optional<FrameHeader> frame_header(QByteArrayView data, int version)
{
    if (data.size() < 10)
        return std::nullopt;
    FrameHeader h;
    h.id = data.first(4);
    const uchar format = uchar(data[9]);
    if (version == 3) {
        h.size = qint64(big_endian(data.data() + 4, 4));
        h.compressed = format & 0x80;
        h.encrypted = format & 0x40;
    } else {
        h.size = synchsafe_as_taglib(data.sliced(4, 4));
        // iTunes writes version 2.4 frames with plain sizes: TagLib takes the plain size where the
        // seven-bit one leads to no frame and the plain one does.
        if (h.size > 127 && !is_valid_frame_id(part(data, h.size + 10, 4))) {
            const qint64 plain = qint64(big_endian(data.data() + 4, 4));
            if (is_valid_frame_id(part(data, plain + 10, 4)))
                h.size = plain;
        }
        h.compressed = format & 0x08;
        h.encrypted = format & 0x04;
        h.unsynchronised = format & 0x02;
        h.length_indicator = format & 0x01;
    }
    // A frame may run to the end of the data including its own header, as TagLib allows.
    if (h.size <= (h.length_indicator ? 4 : 0) || h.size > data.size())
        return std::nullopt;
    // Version 2.3 tags from iTunes hold version 2.2 frames: three characters and a NUL.
    const bool itunes = version == 3 && h.id[3] == '\0';
    if (!std::all_of(h.id.begin(), h.id.end() - (itunes ? 1 : 0), is_frame_id_char))
        return std::nullopt;
    return h;
}

// Where the embedded frames start in a CHAP or CTOC frame's fields, as TagLib's parseFields reads
// them, or -1 when there are none (or TagLib throws before them).
qsizetype embedded_frames_start(QByteArrayView id, QByteArrayView fields)
{
    const auto string_end = [&](qsizetype from) {
        const qsizetype nul = fields.indexOf('\0', from);
        return nul < 0 ? from : nul + 1; // no terminator: TagLib reads no string, and stays
    };
    qsizetype at = 0;
    if (id == "CHAP") {
        if (fields.size() < 18)
            return -1;
        at = string_end(0) + 16; // start and end times and offsets
    } else {
        if (fields.size() < 6)
            return -1;
        at = string_end(0);
        if (at + 2 > fields.size())
            return -1;
        int children = uchar(fields[at + 1]); // after the flags, the count of child element IDs
        at += 2;
        for (; children > 0; --children)
            at = string_end(at);
    }
    return fields.size() - at >= 10 ? at : -1;
}

// Where the tag's own frames lie in its body: after an extended header (sized as TagLib reads
// it), before a footer; the end is the last position a frame header can start at.
std::pair<qsizetype, qsizetype> own_frames(QByteArrayView whole, uchar flags, int version)
{
    qsizetype start = 0;
    qsizetype length = whole.size();
    if ((flags & 0x40) && whole.size() >= 4 && qsizetype(synchsafe_as_taglib(whole.first(4))) <= whole.size()) {
        start = synchsafe_as_taglib(whole.first(4));
        length -= start;
    }
    if (version == 4 && (flags & 0x10) && length >= 10)
        length -= 10;
    return {start, length - 10};
}

} // namespace

bool id3v2_nests_within(const QByteArray &header, const QByteArray &body, int max_depth)
{
    const int version = header.size() >= 10 ? uchar(header[3]) : 0;
    if (version < 3 || version > 4) // version 2 has no chapters
        return true;
    const uchar flags = uchar(header[5]);
    const bool tag_unsynchronised = flags & 0x80;
    // Buffers that unsynchronisation made, kept while the walk points into them.
    std::vector<QByteArray> decoded{tag_unsynchronised && version <= 3 ? resynchronised(body) : body};
    qsizetype decoded_bytes = 0;
    // The frames of one level: read from `data` at `at` while `at` lies before `end`.
    struct Level {
        QByteArrayView data;
        qsizetype at;
        qsizetype end;
        bool padding; // the tag's own frames end at padding
    };
    const QByteArrayView whole(decoded.front());
    const auto [start, end] = own_frames(whole, flags, version);
    std::vector<Level> levels{{whole, start, end, true}};
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.at >= level.end || (level.padding && level.data[level.at] == '\0')) {
            levels.pop_back();
            continue;
        }
        const QByteArrayView frame = level.data.sliced(level.at);
        const std::optional<FrameHeader> h = frame_header(frame, version);
        if (!h) {
            levels.pop_back(); // TagLib stops reading these frames here
            continue;
        }
        level.at += 10 + h->size;
        if ((h->id != "CHAP" && h->id != "CTOC") || h->encrypted)
            continue; // an encrypted frame is kept unread
        if (h->compressed || qsizetype(levels.size()) >= max_depth)
            return false; // a compressed chapter's frames are unpacked only by TagLib's reading
        // The frame's bytes as TagLib parses them: the rest of its parent's data, its body
        // resynchronised (on its own) in version 2.4.
        QByteArrayView whole_frame = frame;
        if (version == 4 && (tag_unsynchronised || h->unsynchronised)) {
            decoded_bytes += h->size;
            if (decoded_bytes > 4 * body.size() + 1024)
                return false; // unsynchronised again and again, level after level
            decoded.push_back(frame.first(10).toByteArray() + resynchronised(part(frame, 10, h->size)));
            whole_frame = QByteArrayView(decoded.back());
        }
        // The fields: the body, or with a data length indicator as many bytes as it says.
        qsizetype fields_at = 10;
        qsizetype fields_size = h->size;
        if (h->length_indicator) {
            fields_size = whole_frame.size() >= 14 ? synchsafe_as_taglib(whole_frame.sliced(10, 4)) : 0;
            fields_at = 14;
        }
        const QByteArrayView fields = part(whole_frame, fields_at, fields_size);
        if (const qsizetype children = embedded_frames_start(h->id, fields); children >= 0)
            levels.push_back({fields.sliced(children), 0, fields.size() - children - 10, false});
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

} // namespace media_io
