// The deleting rules: a text wherever it occurs, or a stretch of code points given by a start
// and a count (method 1) or by a start and an end (method 2); negative positions count from the end.
#pragma once

#include "rename_request.h"

QString delete_from_name(const QString &old_name, const DeleteParams &params);
