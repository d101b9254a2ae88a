/*
 * Measures, cuts, compares and replaces text in names held as UTF-16, taking care of surrogate
 * pairs throughout. Positions counted in code points pass through utf16_offset, which both cutting
 * helpers share, so a cut lands between characters. natural_less lets chinese_numerals turn
 * numerals into digits first, then asks ICU, and falls back on codepoint_less for ties or when
 * there is no collator. That collator is the only state kept between calls.
 */
#include "text_rules.h"

#include "chinese_numerals.h"

#include <unicode/ucol.h>

namespace text_rules {

std::pair<QString, QString> split_extension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {name, QString()};
    // In "..a" the last dot is at 1 and only a dot stands before it, so the whole name is the
    // stem. In ".bashrc" the dot is at 0 and the loop does not run.
    for (qsizetype i = 0; i < dot; ++i) {
        if (name.at(i) != u'.')
            return {name.left(dot), name.mid(dot)};
    }
    return {name, QString()};
}

QString with_leading_dot(const QString &ext)
{
    if (ext.isEmpty() || ext.startsWith(u'.'))
        return ext;
    return u'.' + ext;
}

bool codepoint_less(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x == y)
            continue;
        // Surrogates stand for code points above every BMP character.
        if (x >= 0xD800 && y >= 0xD800) {
            // Moves surrogates above the units from 0xE000 up: 0xFFFD becomes 0xF7FD and 0xD83D
            // becomes 0xF83D, so the pair sorts last. A unit below 0xD800 is under both ranges and
            // needs no shift.
            x = x >= 0xE000 ? char16_t(x - 0x800) : char16_t(x + 0x2000);
            y = y >= 0xE000 ? char16_t(y - 0x800) : char16_t(y + 0x2000);
        }
        return x < y;
    }
    return a.size() < b.size();
}

qsizetype cp_length(const QString &text)
{
    qsizetype n = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
            --n;
            ++i;
        }
    }
    return n;
}

qsizetype utf16_offset(const QString &text, qsizetype cp_index)
{
    qsizetype offset = 0;
    // Stops at the end of the text, so a larger index gives its size. A lone surrogate counts as
    // one code point, as in cp_length.
    for (qsizetype cp = 0; cp < cp_index && offset < text.size(); ++cp) {
        if (text.at(offset).isHighSurrogate() && offset + 1 < text.size() && text.at(offset + 1).isLowSurrogate())
            offset += 2;
        else
            offset += 1;
    }
    return offset;
}

QString cp_left(const QString &text, qsizetype count)
{
    return count <= 0 ? QString() : text.left(utf16_offset(text, count));
}

QString cp_mid(const QString &text, qsizetype from) { return text.mid(utf16_offset(text, from < 0 ? 0 : from)); }

bool has_lone_surrogate(const QString &text)
{
    const qsizetype n = text.size();
    const QChar *d = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (!d[i].isSurrogate())
            continue;
        // A low surrogate met here is lone, because the second half of a valid pair is skipped.
        if (d[i].isHighSurrogate() && i + 1 < n && d[i + 1].isLowSurrogate())
            ++i;
        else
            return true;
    }
    return false;
}

QString replace_lone_surrogates(const QString &text, QChar by)
{
    QString out = text;
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!out.at(i).isSurrogate())
            continue;
        if (out.at(i).isHighSurrogate() && i + 1 < n && out.at(i + 1).isLowSurrogate())
            ++i;
        else
            out[i] = by;
    }
    return out;
}

QString replace_whole(const QString &text, const QString &find, const QString &by)
{
    if (find.isEmpty())
        return text;
    const auto inside_pair = [&text](qsizetype at) {
        return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate();
    };
    QString out;
    qsizetype copied = 0;
    bool replaced = false;
    for (qsizetype from = 0;;) {
        const qsizetype at = text.indexOf(find, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        if (inside_pair(at) || inside_pair(at + find.size())) {
            // Goes on one unit later, not past the rejected match, so an occurrence overlapping it
            // is still found.
            from = at + 1;
            continue;
        }
        out += QStringView(text).mid(copied, at - copied);
        out += by;
        // Searching resumes after the match and never looks into `by`, so a `by` that contains
        // `find` cannot loop: "aaa" with "aa" to "b" gives "ba".
        copied = from = at + find.size();
        replaced = true;
    }
    if (!replaced)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

bool natural_less(const QString &a, const QString &b)
{
    // Chinese numerals read as numbers compare by their value: 第二集 before 第十集.
    if (chinese_numerals::has_numerals(a) || chinese_numerals::has_numerals(b)) {
        const QString x = chinese_numerals::to_digits(a);
        const QString y = chinese_numerals::to_digits(b);
        // Converted names hold nothing more to convert, so the recursion goes one level deep. 第二集
        // and 第2集 both become 第2集, and the originals then decide.
        if (x != a || y != b)
            return x == y ? codepoint_less(a, b) : natural_less(x, y);
    }
    // Set up once and only compared with afterwards, which ICU allows from any thread.
    static UCollator *const collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator *c = ucol_open("zh", &status);
        if (U_FAILURE(status))
            return static_cast<UCollator *>(nullptr);
        ucol_setAttribute(c, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
        return c;
    }();
    // The static is set once, so a failed open holds for every later call and all names are
    // ordered by the same rule.
    if (!collator)
        return codepoint_less(a, b);
    const UCollationResult r = ucol_strcoll(collator, reinterpret_cast<const UChar *>(a.utf16()), int32_t(a.size()),
                                            reinterpret_cast<const UChar *>(b.utf16()), int32_t(b.size()));
    return r == UCOL_EQUAL ? codepoint_less(a, b) : r == UCOL_LESS;
}

} // namespace text_rules
