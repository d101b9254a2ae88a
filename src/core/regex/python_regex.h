// Regular-expression substitution with Python's rules: Python's pattern syntax (translated for
// PCRE2), its scan (empty matches allowed next to a non-empty one), and its replacement template
// (\1, \g<name>, octal and character escapes), plus "$1"-style group references.
// Compiled patterns and read templates are cached once for the process (behind one lock), so a
// preview compiles once.
#pragma once

#include "faults.h"

#include <QString>
#include <optional>

namespace python_regex {

// Why `pattern` does not compile, or nothing; and the same in Chinese (empty when it compiles).
std::optional<Fault> pattern_fault(const QString &pattern);
QString pattern_error(const QString &pattern);

struct SubstitutionResult {
    QString text;               // the substituted subject; valid when there is no fault
    std::optional<Fault> fault; // why the substitution failed
    QString fault_source;       // the pattern or template the fault's position counts in
    bool ok() const { return !fault; }
    QString error() const; // the fault in Chinese; empty when there is none
};

// Every match of `pattern` in `subject` replaced by the expanded `replacement` template.
// A runaway pattern hits the match limit and fails like any other fault.
//
// Known differences from Python's re.sub (CPython 3.11), each with its smallest example as
// pattern, template, name -> Python / here. Most are corners of PCRE2's engine (10.42, JIT) that
// no translation reaches, where a repeated group ends after an iteration that matched nothing or
// keeps what an abandoned attempt captured:
//   "(K\w)*+y", "[\1]", "Ky"            -> "K[]" / "K[Ky]" (a possessive group keeps a capture)
//   "(?:|^){0}z", "#", "az"              -> "a#" / "az"
//   "(|^){0}", "#", "x"                  -> "#x#" / "#x"; also "(|(?=c)){0}" over ""
//   "(a*?){0,2}", "[\1]", "a"            -> "[][][]" / "[][a][]"
//   "((?>(.)(.*|))){2}", "#", "〇bx"      -> "〇bx" / "〇#"
//   "(()|\2x){,2}", "[\1]", "xx"         -> "[]x[]x[]" / "[][x][][x][]"
//   "((?(1)(?>.)))+", "[\1]", "ab"       -> "[b][]" / "[]a[]b[]"
//   "((?(1)(.))){,2}", "[\1]", "ab"      -> "[]a[]b[]" / "[a][b][]"
//   "(.{,}?\w?){,3}", "[\1]", "-"        -> "[][][]" / "[][-][]"
//   "(|µ){,2}", "[\1]", "µµ"             -> "[][][][][]" / "[][µ][][µ][]"
// Limits of PCRE2 that Python does not have:
//   - a group or a back-reference repeated more than 65535 times is refused ("(?:ab){70000}"):
//     PCRE2 copies a repeated group into the compiled pattern. A single character or class
//     repeated more than 65535 times is exact for names shorter than 65536 characters, which
//     every file name is.
//   - a match is cut off after 4,000,000 steps ("表达式对这个名称过于复杂"): "((.*)*(?=1))" over
//     25 characters fails here where Python answers after 5 seconds.
//   - a back-reference under (?i) compares as Python does (lower cases equal), except inside a
//     look-behind, which needs a fixed width: there PCRE2's case folding decides ("s" and "ſ"
//     are equal there, "I" and "İ" are not).
// Chosen on purpose: (?a) is refused (names are compared in Unicode), and CPython 3.11's fault of
// a case-insensitive class or alternative with a letter beyond U+FFFF ("(?i)[\U00010400x]" does
// not match even "𐐀" there) is not copied: here it matches.
// An unpaired surrogate in a name is matched through a private-use stand-in (U+F0000 + its offset
// from U+D800), so a real character of U+F0000..U+F07FF in a name matches a pattern that names
// the surrogate it stands for, and the other way round.
SubstitutionResult substitute(const QString &pattern, const QString &replacement, const QString &subject);

namespace testing {
// How many patterns were compiled and templates read since the start (the caches' misses).
int compilations();
int template_readings();
} // namespace testing

} // namespace python_regex
