// Regular-expression substitution with Python's rules: Python's pattern syntax (translated for
// PCRE2), its scan (empty matches allowed next to a non-empty one), and its replacement template
// (\1, \g<name>, octal and character escapes), plus "$1"-style group references.
// Compiled patterns and read templates are cached per thread, so a preview compiles once.
#pragma once

#include <QString>
#include <optional>

namespace python_regex {

// The engine's description of why `pattern` does not compile, or an empty text.
QString pattern_error(const QString &pattern);

struct SubstitutionResult {
    QString text;  // the substituted subject; valid when error is empty
    QString error; // a short description of the fault
    bool ok() const { return error.isEmpty(); }
};

// Every match of `pattern` in `subject` replaced by the expanded `replacement` template.
// A runaway pattern hits the match limit and fails like any other fault.
//
// Known differences from Python's re.sub, all in corners of PCRE2's engine that no translation
// reaches (PCRE2 10.42, JIT): a possessive group that held a capture in a failed attempt keeps it
// ("(K\w)*+y" with "[\1]" over "Ky" gives "K[Ky]", Python "K[]"); an empty alternative repeated
// zero times ("(?:|^){0}z" over "az" finds nothing, Python "a#"); a lazy group repeated up to
// twice keeps the capture of its first pass ("(a*?){0,2}" with "[\1]" over "a" gives "[][a][]",
// Python "[][][]"). An unpaired surrogate in a name is matched through a private-use stand-in
// (U+F0000 + its offset from U+D800), so a real character of U+F0000..U+F07FF in a name matches
// a pattern that names the surrogate it stands for, and the other way round.
SubstitutionResult substitute(const QString &pattern, const QString &replacement, const QString &subject);

} // namespace python_regex
