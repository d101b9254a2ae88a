// Character tests shared by the reading of Python patterns and replacement templates.
#pragma once

#include <QString>

namespace python_regex {

inline bool is_ascii_letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
inline bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool is_octal(char16_t c) { return c >= u'0' && c <= u'7'; }
inline bool is_hex(char16_t c) { return is_digit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// An unpaired surrogate cannot appear in a PCRE2 pattern or be matched by it: in a pattern and in
// the scanned copy of a name, each stands for a private-use character of its own, U+F0000 + its
// offset from U+D800. Every other character stands for itself.
inline char32_t stand_in(char32_t c) { return c >= 0xD800 && c <= 0xDFFF ? 0xF0000 + (c - 0xD800) : c; }

// Whether `name` can name a group, as Python's str.isidentifier says: an XID_Start character or
// "_" first, XID_Continue characters after it (Unicode's identifier properties, characters
// beyond the BMP among them).
bool is_identifier(const QString &name);

} // namespace python_regex
