// The numbering rule: a number per ticked row, counted or drawn at random, padded with zeros
// and put into the name format (or appended to the stem without its last extension).
#pragma once

#include "rename_request.h"

QString number_name(const QString &old_name, const SeqParams &params);

// The two steps of a numbered name, for callers that put more into the format: the row's number
// text (drawn or counted, padded), and a format with the numbering's placeholders filled in.
QString number_text(const SeqParams &params);
QString fill_number_format(const QString &format, const QString &number, const QString &old_name);
