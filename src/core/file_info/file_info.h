// Names from what the files hold: the placeholders of the numbering format that stand for a
// photo's Exif information (read with exiv2), a song's tags (read with TagLib) or an entry's
// times, and the reading behind them (one reader per family, see field_reader.h). Files are read
// only through a file_system::ContentReader, within its budget. Every library failure (a damaged,
// truncated or hostile file, a file of another kind, one that the budget cannot read) counts as
// "this file lacks the field"; nothing is invented. Control characters in what a file says are
// removed.
#pragma once

#include "audio_fields.h"
#include "entry_fields.h"
#include "photo_fields.h"
#include "placeholders.h"
