// The numbering rule: a number per ticked row, counted or drawn at random, padded with zeros
// and put into the name format (or appended to the stem without its last extension).
#pragma once

#include "rename_request.h"

QString number_name(const QString &old_name, const SeqParams &params);
