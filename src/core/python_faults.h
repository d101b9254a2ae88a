// The Chinese description of a fault of Python's regular-expression syntax or of a match, as the
// window, the console and the run log show it. The readers word their faults as Python does
// (python_syntax.h); one table here turns each into Chinese, with its position counted in
// characters (code points), as Python counts it, not in UTF-16 units.
#pragma once

#include <QString>

namespace python_regex {

// `fault` in Chinese; `text` is the pattern or template whose position it names (empty when the
// fault names none). A fault the table does not know (one of PCRE2's own) keeps its wording.
QString chinese_fault(const QString &fault, const QString &text);

} // namespace python_regex
