// Text helpers shared by every rename rule: trimming, the extension split, and code-point
// indexing so that no rule ever cuts a character outside the BMP in half.
#pragma once

#include <QString>
#include <utility>

namespace text_rules {

// Leading and trailing Unicode white space removed.
inline QString trim(const QString &text) { return text.trimmed(); }

// Splits a name at its last dot: ("x.tar", ".gz"), ("a", "."), (".bashrc", "").
// A dot preceded only by dots starts no extension.
std::pair<QString, QString> split_extension(const QString &name);

// A non-empty extension gets a leading dot when it lacks one.
QString with_leading_dot(const QString &ext);

// Code-point order (UTF-16 order differs for characters above U+FFFF).
bool codepoint_less(const QString &a, const QString &b);

// The order people read names in: digits compared by their value (第2集 before 第10集), letters
// and Chinese characters by the Chinese collation (ICU's "zh" collator with numeric ordering);
// names the collator holds equal are kept in code-point order. Chinese numerals read as numbers
// (chinese_numerals.h) compare by their value.
bool natural_less(const QString &a, const QString &b);

// Number of code points.
qsizetype cp_length(const QString &text);

// UTF-16 offset of the code point at index `cp_index` (clamped to the text's length).
qsizetype utf16_offset(const QString &text, qsizetype cp_index);

// The first `count` code points, and everything from code point `from` on.
QString cp_left(const QString &text, qsizetype count);
QString cp_mid(const QString &text, qsizetype from);

// Whether `text` holds a UTF-16 surrogate that is not part of a pair (a name that is not valid
// Unicode, kept as it is).
bool has_lone_surrogate(const QString &text);

// Every occurrence of `find` in `text`, left to right and not overlapping, replaced by `by`; an
// occurrence that would begin or end inside a surrogate pair (half of a character) is not one.
// An empty `find` changes nothing.
QString replace_whole(const QString &text, const QString &find, const QString &by);

// `text` with every unpaired surrogate replaced by `by`.
QString replace_lone_surrogates(const QString &text, QChar by);

} // namespace text_rules
