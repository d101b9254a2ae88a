// How exiv2 and TagLib read a file: through a ContentReader (the one path by which the program
// reads what an entry holds: exactly that entry, a regular file, within a budget of bytes and
// time), never by opening a name themselves. And the checks that spare them files that nest
// deeper than any real file does: both libraries descend into an ISO base media file's boxes by
// recursion, and TagLib into the frames that an ID3v2 chapter (CHAP) or table of contents (CTOC)
// frame holds, so that a small hostile file would overflow the stack.
#pragma once

#include "content_reader.h"
#include "file_system.h"

#include <QStringView>

#include <functional>
#include <memory>
#include <optional>

namespace Exiv2 {
class Image;
}
namespace TagLib {
class IOStream;
}

namespace media_io {

// Which library's reading of the boxes to check: each descends into its own set of boxes.
enum class BoxReader { Exiv2, TagLib };

// Deeper than any camera or encoder writes (a track's sample description sits at about seven).
constexpr int max_box_depth = 64;

// Whether the file's boxes, as `reader` descends into them, nest at most `max_depth` deep. Walked
// without recursion, reading only the boxes' headers; a box that does not fit its parent ends the
// walk of that parent, as it ends the library's reading. False also when the budget runs out.
bool boxes_nest_within(file_system::ContentReader &file, BoxReader reader, int max_depth = max_box_depth);

// Whether the chapter and table-of-contents frames of an ID3v2 tag (its 10-byte header and the
// body that follows it) nest at most `max_depth` deep as TagLib reads them. A compressed chapter
// frame counts as too deep: its frames are unpacked only by TagLib's reading.
bool id3v2_nests_within(const QByteArray &header, const QByteArray &body, int max_depth = max_box_depth);

// Whether the head of a file is that of an ISO base media file ("ftyp" as its first box), or the
// name is one that TagLib reads as MP4 whatever the content.
bool looks_like_boxes(const QByteArray &head, QStringView name);

// Runs `parse` (a library's reading of one file) on a thread of its own whose stack is far deeper
// than the nesting the checks above let through needs (64 MiB), and waits for it: should a check
// be wrong again, a file has to nest a thousand times deeper than it allows before it can
// overflow that stack. One such thread serves every file, one at a time.
void on_parser_thread(const std::function<void()> &parse);

// The same for a parse that gives a value.
template <class Parse>
auto parsed(Parse parse) -> decltype(parse())
{
    std::optional<decltype(parse())> result;
    on_parser_thread([&] { result.emplace(parse()); });
    return std::move(*result);
}

// exiv2's image over the reader (which must outlive it). Throws what exiv2 throws.
std::unique_ptr<Exiv2::Image> open_image(file_system::ContentReader &file, const QString &path);

// A TagLib stream over the reader (which must outlive it), named `path` so that TagLib picks the
// format by the name's extension as it does for a file it opens itself. Each ID3v2 tag it meets
// (wherever TagLib reads a tag header) is checked before TagLib parses it; the body of one that
// nests too deep reads as nothing.
std::unique_ptr<TagLib::IOStream> open_stream(file_system::ContentReader &file, const QString &path);

} // namespace media_io
