// The adding rule: a text as prefix, as suffix, or at a code-point position.
#pragma once

#include "rename_request.h"

QString add_to_name(const QString &old_name, const AddParams &params);
