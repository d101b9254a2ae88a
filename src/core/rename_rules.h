// The rename engine: checks a request once, then turns one stem into its new stem by the
// request's rule. Pure functions of their arguments; the only side effects are the console and
// run-log lines of a failing rule, the random draw, and loading the pinyin table at first use.
#pragma once

#include "rename_request.h"

#include <QString>
#include <optional>

// The warning text of the first check that fails, or nothing when the request may be previewed.
std::optional<QString> validate_params(const QString &mode, const RenameParams &params);

// The new stem of `old_name` (trimmed, without extension). Mode "Ext" and unknown modes or
// sub-types give `old_name` unchanged, as does a rule that fails.
QString generate_new_name(const QString &old_name, const QString &mode, const RenameParams &params);

// The new extension of mode "Ext" for an extension that already carries its leading dot.
QString convert_extension(const QString &file_ext, const ExtParams &params);

// Mode "Convert": case conversion or pinyin by convert_type; echoes "convert_type=..." first.
QString convert_name(const QString &old_name, const ConvertParams &params);

// How often a rule has failed on this thread (a regular-expression or pinyin fault: the stem is
// kept, and the fault goes to the console and the run log), and the last fault's text. The window
// reads them around a preview to say in its status bar what only the console would show.
struct RuleFailures {
    int count = 0;
    QString last;
};
const RuleFailures &rule_failures();
void note_rule_failure(const QString &fault);
