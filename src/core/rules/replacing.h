// The replacing rule: plain text, or a regular expression with a replacement template.
#pragma once

#include "rename_rules.h"

// `fault`, when given, receives the regular-expression fault that kept the stem.
QString replace_name(const QString &old_name, const ReplaceParams &params, std::optional<RuleFault> *fault = nullptr);

// The parameter set as written into the failure line: ('find', 'replace', True).
QString replace_params_repr(const ReplaceParams &params);
