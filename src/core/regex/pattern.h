// Python's regular-expression syntax turned into the PCRE2 pattern that matches the same texts:
// the escapes Python reads differently, its whitespace class, its quantifier forms, its group
// and back-reference rules, and its wider case-insensitive classes. Patterns that Python
// rejects are rejected here, with the fault Python finds.
#pragma once

#include "faults.h"

#include <QHash>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace python_regex {

struct TranslatedPattern {
    QString pcre2;              // the pattern for pcre2_compile (PCRE2_UTF | PCRE2_UCP)
    std::optional<Fault> error; // the syntax fault, where Python finds one
    int group_count = 0;        // capturing groups
    QHash<QString, int> names;  // group names and their numbers
    // The pattern holds "(?C{n})" and "(?C1)": case-insensitive references to group n, which the
    // engine's callout compares as Python does.
    bool callouts = false;
    // Where each item of `pcre2` begins, and where it was read in the user's pattern, in order.
    std::vector<std::pair<qsizetype, qsizetype>> items;
    // The place in the user's pattern of an offset in `pcre2`: where its item was read.
    qsizetype source_position(qsizetype pcre2_offset) const;
};

TranslatedPattern translate_pattern(const QString &python_pattern);

} // namespace python_regex
