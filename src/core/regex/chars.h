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

// Whether `name` can name a group: letters, digits (not first), marks and underscores.
inline bool is_identifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar ch = name.at(i);
        const bool ok = ch == u'_' || ch.isLetter() || (i > 0 && (ch.isDigit() || ch.isMark())) || ch.isSurrogate();
        if (!ok)
            return false;
    }
    return true;
}

} // namespace python_regex
