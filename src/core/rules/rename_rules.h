// The rename engine: checks a request once, then turns one stem into its new stem by the
// request's rule. The rule is chosen by the request's parameter set (std::visit over
// RenameParams), so every kind of rule has its handler or the build fails. Pure functions of
// their arguments; the only side effects are the console and run-log lines of a failing rule, the
// random draw, and loading the pinyin table at first use.
#pragma once

#include "faults.h"
#include "rename_request.h"

#include <QString>
#include <optional>

// The mode a parameter set belongs to ("Replace", "Seq", ...; empty for none): the one place that
// ties each kind of rule to its mode's name.
QString mode_of(const RenameParams &params);

// The warning text of the first check that fails, or nothing when the request may be previewed.
// A mode that does not name its parameter set's rule is not checked.
// Reads once what the request reads (a list's text), so that validate_params and the preview
// share the reading.
void prepare_request(RenameRequest &request);

std::optional<QString> validate_params(const QString &mode, const RenameParams &params);

// Why a rule kept a stem, already written to the console and the run log: a regular
// expression's fault (kept as a value until it is shown), or a table or dictionary the rule could
// not use (its line as the console showed it).
struct RuleFault {
    std::optional<python_regex::Fault> regex;
    QString regex_source; // the pattern or template the fault's position counts in
    QString line;         // a failure other than a regular expression's
    // As the console and the status bar say it.
    QString chinese() const;
};

// One stem through one rule: the new stem, or the stem kept and the fault that kept it.
struct RuleOutcome {
    QString name;
    std::optional<RuleFault> fault; // none when the rule did its work
};
RuleOutcome apply_rule(const QString &old_name, const RenameParams &params);

// The new stem of `old_name` (trimmed, without extension). The extension rule, a mode that does
// not name its parameter set's rule, and a rule that fails give `old_name` unchanged.
QString generate_new_name(const QString &old_name, const QString &mode, const RenameParams &params);

// The new extension of mode "Ext" for an extension that already carries its leading dot.
QString convert_extension(const QString &file_ext, const ExtParams &params);

// Mode "Convert": case conversion or pinyin by convert_type; echoes "convert_type=..." first.
// `fault`, when given, receives the failure that kept the stem.
QString convert_name(const QString &old_name, const ConvertParams &params, QString *fault = nullptr);

// Several lambdas as one visitor of a std::variant.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Spelt out for compilers without C++20's deduction for aggregates (clang 14).
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;
