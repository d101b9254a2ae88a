/*
 * Reads a song's tags and length through TagLib and turns them into field values.
 * AudioFields::read() calls read_audio(), which opens the file, checks the nesting of
 * box-structured files before any parsing and leaves the rest to read_audio_here(). A failure
 * comes back as a ReadProblem in otherwise empty facts. Empty text and zero numbers stand for a
 * missing field, and read() keeps those out of the map.
 */
#include "audio_fields.h"

#include "entry_fields.h"
#include "media_io.h"

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tiostream.h>

#include <algorithm>
#include <memory>

namespace file_info {

namespace {

AudioFacts with_problem(ReadProblem problem)
{
    AudioFacts facts;
    facts.problem = problem;
    return facts;
}

AudioFacts read_audio_here(file_system::ContentReader &file, const QString &path)
{
    AudioFacts facts;
    try {
        // Declared before the FileRef and so destroyed after it: TagLib uses a stream passed in
        // this way but does not own it.
        const std::unique_ptr<TagLib::IOStream> stream = media_io::open_stream(file, path);
        // The audio properties as their fast reading has them: a frame header, a stream's
        // information block, the movie header; never the whole stream.
        const TagLib::FileRef ref(stream.get(), true, TagLib::AudioProperties::Fast);
        if (ref.isNull())
            return with_problem(ReadProblem::Unsupported);
        // A negative length becomes 0, which read() omits. After the reader gave up, the length is
        // not taken at all.
        if (const TagLib::AudioProperties *properties = ref.audioProperties(); properties && !file.gave_up())
            facts.duration_ms = std::clamp(properties->lengthInMilliseconds(), 0, 1'000'000'000);
        const TagLib::Tag *tag = ref.tag();
        if (!tag || file.gave_up())
            return facts;
        const auto text = [](const TagLib::String &s) { return tidy(QString::fromUtf8(s.toCString(true))); };
        facts.artist = text(tag->artist());
        facts.title = text(tag->title());
        facts.album = text(tag->album());
        // TagLib returns both as unsigned, so the bound is tested before the cast to int: a track
        // of 100,001 becomes 0, which read() treats as missing.
        facts.track = tag->track() <= 100'000 ? int(tag->track()) : 0;
        facts.year = tag->year() <= 9999 ? int(tag->year()) : 0;
    } catch (...) {
        return with_problem(ReadProblem::Damaged);
    }
    return facts;
}

} // namespace

// A file TagLib cannot read, or not within the reader's budget, lacks every field and says why.
AudioFacts read_audio(const QString &path)
{
    note_library_read();
    file_system::ContentReader file(path);
    if (!file.is_open())
        return with_problem(ReadProblem::NotRegularFile);
    // Meaningful only once gave_up() is true, since anything but a timeout is reported as
    // TooLarge.
    const auto budget = [&] { return file.out_of_time() ? ReadProblem::TooSlow : ReadProblem::TooLarge; };
    if (media_io::looks_like_boxes(file.read_at(0, 8), path) &&
        !media_io::boxes_nest_within(file, media_io::BoxReader::TagLib))
        return with_problem(file.gave_up() ? budget() : ReadProblem::Damaged);
    AudioFacts facts = media_io::parsed([&] { return read_audio_here(file, path); });
    // Giving up overrides whatever the parse returned, a Damaged result included, so partly read
    // tags are never passed on.
    return file.gave_up() ? with_problem(budget()) : facts;
}

bool AudioFields::gives(Field field) const
{
    return field == Field::Artist || field == Field::Title || field == Field::Album || field == Field::Track ||
           field == Field::Year || field == Field::Duration;
}

FamilyRead AudioFields::read(const QString &path) const
{
    const AudioFacts facts = read_audio(path);
    FamilyRead read{{}, facts.problem};
    FieldValues &values = read.values;
    for (const auto &[field, text] : {std::pair{Field::Artist, facts.artist}, std::pair{Field::Title, facts.title},
                                      std::pair{Field::Album, facts.album}}) {
        if (!text.isEmpty())
            values[field] = text;
    }
    if (facts.track > 0)
        values[Field::Track] = facts.track;
    if (facts.year > 0)
        values[Field::Year] = facts.year;
    if (facts.duration_ms > 0)
        values[Field::Duration] = Duration{facts.duration_ms};
    return read;
}

} // namespace file_info
