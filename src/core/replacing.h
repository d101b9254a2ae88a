// The replacing rule: plain text, or a regular expression with a replacement template.
#pragma once

#include "rename_request.h"

QString replace_name(const QString &old_name, const ReplaceParams &params);

// The parameter set as written into the failure line: ('find', 'replace', True).
QString replace_params_repr(const ReplaceParams &params);
