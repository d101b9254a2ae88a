/*
 * Converts whole strings through ICU for lower and upper case, but builds title case one code
 * point at a time. For title case the text is split into code points, and each is sent to
 * lower_one or title_one depending on whether the character before it was cased. Results are
 * appended as strings because a mapping may yield several characters. When ICU reports an error,
 * the text or character concerned is kept as it was.
 */
#include "case_conversion.h"

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <vector>

namespace case_conversion {

namespace {

using IcuCaseFn = int32_t (*)(UChar *, int32_t, const UChar *, int32_t, const char *, UErrorCode *);

QString icu_case(const QString &text, IcuCaseFn fn)
{
    if (text.isEmpty())
        return text;
    const auto *src = reinterpret_cast<const UChar *>(text.utf16());
    // The 8 spare units cover modest growth without a second call. Ten "ß" get 18 units but need
    // 20 in upper case, which takes the overflow branch.
    QString out(text.size() + 8, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    // The empty locale selects ICU's root rules, so the result does not depend on the user's
    // language settings.
    int32_t n = fn(reinterpret_cast<UChar *>(out.data()), int32_t(out.size()), src, int32_t(text.size()), "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(n);
        // ICU functions return at once when the status already holds an error, so it must be
        // cleared before the retry. On overflow, n is the full length needed.
        status = U_ZERO_ERROR;
        n = fn(reinterpret_cast<UChar *>(out.data()), int32_t(out.size()), src, int32_t(text.size()), "", &status);
    }
    if (U_FAILURE(status))
        return text;
    out.resize(n);
    return out;
}

int32_t upper_fn(UChar *d, int32_t dc, const UChar *s, int32_t sl, const char *loc, UErrorCode *e)
{
    return u_strToUpper(d, dc, s, sl, loc, e);
}

int32_t lower_fn(UChar *d, int32_t dc, const UChar *s, int32_t sl, const char *loc, UErrorCode *e)
{
    return u_strToLower(d, dc, s, sl, loc, e);
}

// The code points of `text`; an unpaired surrogate stays itself (toUcs4 would make it U+FFFD),
// so a name that is not valid Unicode keeps those units.
std::vector<UChar32> code_points(const QString &text)
{
    std::vector<UChar32> cps;
    cps.reserve(std::size_t(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            cps.push_back(UChar32(QChar::surrogateToUcs4(c, text.at(i + 1))));
            ++i;
        } else {
            cps.push_back(c.unicode());
        }
    }
    return cps;
}

// Returns a string because one character may grow: "ß" becomes "Ss". Surrogates reaching this
// point are unpaired and pass through unchanged.
QString title_one(UChar32 c)
{
    if (U_IS_SURROGATE(c))
        return QChar(char16_t(c));
    if (c < 0x80)
        return QChar(char16_t((c >= 'a' && c <= 'z') ? c - 32 : c));
    UChar src[2];
    int32_t len = 0;
    U16_APPEND_UNSAFE(src, len, c);
    // The whole one-character text is the "word": its full title-case mapping, no break iterator,
    // so the map keeps no state between calls and one serves every thread.
    static UCaseMap *const map = [] {
        UErrorCode s = U_ZERO_ERROR;
        return ucasemap_open("", U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_BREAK_ADJUSTMENT, &s);
    }();
    UChar out[16];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = map ? ucasemap_toTitle(map, out, 16, src, len, &status) : 0;
    // A result longer than the buffer is incomplete, so the source character is returned instead.
    if (!map || U_FAILURE(status) || n > 16)
        return QString(reinterpret_cast<const QChar *>(src), len);
    return QString(reinterpret_cast<const QChar *>(out), n);
}

// Final sigma: behind a cased letter (case-ignorables skipped) and not before one.
bool is_final_sigma(const std::vector<UChar32> &cps, std::size_t i)
{
    bool before = false;
    // The test decrements before the body runs, so the scan starts at i - 1 and ends cleanly at
    // index 0 although the index is unsigned.
    for (std::size_t j = i; j-- > 0;) {
        if (u_hasBinaryProperty(cps[j], UCHAR_CASE_IGNORABLE))
            continue;
        before = u_hasBinaryProperty(cps[j], UCHAR_CASED);
        break;
    }
    if (!before)
        return false;
    for (std::size_t j = i + 1; j < cps.size(); ++j) {
        if (u_hasBinaryProperty(cps[j], UCHAR_CASE_IGNORABLE))
            continue;
        return !u_hasBinaryProperty(cps[j], UCHAR_CASED);
    }
    return true;
}

// Takes the whole text and an index because capital sigma depends on its neighbours; other
// characters are mapped alone. In "ΟΔΟΣ" the last letter becomes "ς", while a sigma followed by
// another letter becomes "σ".
QString lower_one(const std::vector<UChar32> &cps, std::size_t i)
{
    const UChar32 c = cps[i];
    if (c < 0x80)
        return QChar(char16_t((c >= 'A' && c <= 'Z') ? c + 32 : c));
    if (c == 0x03A3)
        return QChar(char16_t(is_final_sigma(cps, i) ? 0x03C2 : 0x03C3));
    if (U_IS_SURROGATE(c))
        return QChar(char16_t(c));
    UChar src[2];
    int32_t len = 0;
    U16_APPEND_UNSAFE(src, len, c);
    UChar out[16];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = u_strToLower(out, 16, src, len, "", &status);
    if (U_FAILURE(status) || n > 16)
        return QString(reinterpret_cast<const QChar *>(src), len);
    return QString(reinterpret_cast<const QChar *>(out), n);
}

} // namespace

QString to_lower(const QString &text) { return icu_case(text, lower_fn); }
QString to_upper(const QString &text) { return icu_case(text, upper_fn); }

QString to_title(const QString &text)
{
    const std::vector<UChar32> cps = code_points(text);
    QString out;
    out.reserve(text.size());
    bool previous_cased = false;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        out += previous_cased ? lower_one(cps, i) : title_one(cps[i]);
        // Decided by the source character, not by its converted form. Apostrophes and digits are
        // not cased, so the letter after them is capitalised again: "it's 3rd" becomes "It'S 3Rd".
        previous_cased = u_hasBinaryProperty(cps[i], UCHAR_CASED);
    }
    return out;
}

} // namespace case_conversion
