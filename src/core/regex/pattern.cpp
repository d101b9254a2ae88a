/*
 * Rewrites a Python regular expression as PCRE2 pattern text, spelling out the constructs the two
 * engines read differently. translate_pattern() runs a Translator, whose run() calls step() until
 * the input ends or a fault is recorded; step() passes each construct to the method for it. Those
 * methods share the reader in_, which holds the input position and the fault, and the growing
 * output pcre2_. Flags left by one step, such as after_repeat_ and one_character_at_, tell the
 * next what a repeat would apply to. run() also records where each item began, so that
 * source_position() can lead from a PCRE2 offset back to the Python pattern.
 */
#include "translator.h"

#include "chars.h"
#include "syntax_reader.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace python_regex {

namespace {

// Python's white space (str.isspace), as members of a character class. PCRE2's \s differs:
// it takes U+180E and leaves U+001C..U+001F out.
const QString space_members = QStringLiteral(
    "\\t-\\r\\x{1C}-\\x{20}\\x{85}\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}");
// Everything else, as members of a class: Python's \S inside a class.
const QString non_space_members = QStringLiteral(
    "\\x{0}-\\x{8}\\x{E}-\\x{1B}\\x{21}-\\x{84}\\x{86}-\\x{9F}\\x{A1}-\\x{167F}\\x{1681}-\\x{1FFF}\\x{200B}-\\x{2027}"
    "\\x{202A}-\\x{202E}\\x{2030}-\\x{205E}\\x{2060}-\\x{2FFF}\\x{3001}-\\x{10FFFF}");

// Characters that Python's case-insensitive matching holds equal although Unicode's simple case
// folding, which PCRE2 follows, does not.
constexpr std::u16string_view extra_case_classes[] = {u"iI\u0130\u0131", u"\u0390\u1FD3", u"\u03B0\u1FE3",
                                                      u"\uFB05\uFB06"};
// Each class has one bit in an unsigned mask, so the table must not outgrow the bits of that type.
constexpr int extra_case_class_count = int(std::size(extra_case_classes));

// Gives the index of the class that holds `c`, or -1. No character is in two classes, so the first
// hit is the only one.
int extra_case_class(char32_t c)
{
    // Without this test the cast below would cut off the high bits: U+10069 would become U+0069
    // and pass for "i".
    if (c >= 0x10000)
        return -1;
    for (int k = 0; k < extra_case_class_count; ++k)
        if (extra_case_classes[k].find(char16_t(c)) != std::u16string_view::npos)
            return k;
    return -1;
}

// The bare members without brackets: literal() and code_point() add their own, while
// character_class() appends them inside a class that is already open.
QString case_class_text(int k) { return QStringView(extra_case_classes[k]).toString(); }

// Bit k set when one of the characters of extra_case_classes[k] lies in lo..hi.
unsigned extra_case_classes_in(char32_t lo, char32_t hi)
{
    // For example, a..z contains "i" and "I" is not needed: one hit is enough to set bit 0.
    unsigned mask = 0;
    for (int k = 0; k < extra_case_class_count; ++k)
        for (char16_t c : extra_case_classes[k])
            if (c >= lo && c <= hi)
                mask |= 1u << k;
    return mask;
}

QString hex_escape(char32_t c) { return QStringLiteral("\\x{%1}").arg(uint(stand_in(c)), 0, 16); }

// The members of a class range lo..hi; the surrogates it spans stand for their stand-ins.
QString range_members(char32_t lo, char32_t hi)
{
    if (hi < 0xD800 || lo > 0xDFFF)
        return hex_escape(lo) + u'-' + hex_escape(hi);
    QString out;
    if (lo < 0xD800)
        out += hex_escape(lo) + u'-' + hex_escape(0xD7FF);
    out += hex_escape(std::max<char32_t>(lo, 0xD800)) + u'-' + hex_escape(std::min<char32_t>(hi, 0xDFFF));
    if (hi > 0xDFFF)
        out += hex_escape(0xE000) + u'-' + hex_escape(hi);
    return out;
}

} // namespace

TranslatedPattern Translator::run()
{
    std::vector<std::pair<qsizetype, qsizetype>> items;
    while (!in_.done() && !in_.failed()) {
        // Recorded before the step, while both positions still mark the item's beginning. A step
        // that only skips verbose filler writes nothing, so its entry shares an offset with the
        // next one.
        items.emplace_back(pcre2_.size(), in_.pos());
        step();
    }
    if (!in_.failed() && !open_.empty())
        in_.fail(fault::at(FaultKind::UnterminatedSubpattern, open_.back().at));
    // Checked only after the whole pattern is read, when groups_ has its final value; a condition
    // may thus name a group that opens later.
    for (const auto &[group, at] : conditions_)
        if (!in_.failed() && group > groups_)
            in_.fail(fault::invalid_group_reference(group, at));
    // After a fault the result carries the error alone, and the other fields keep their defaults.
    TranslatedPattern result;
    result.error = in_.error();
    if (!in_.failed()) {
        result.pcre2 = pcre2_;
        result.group_count = groups_;
        result.names = names_;
        result.callouts = callouts_;
        result.items = std::move(items);
    }
    return result;
}

qsizetype TranslatedPattern::source_position(qsizetype pcre2_offset) const
{
    // Finds the last item that begins at or before the offset. Among entries with equal offsets
    // this is the latest, so skipped filler gives way to the item that wrote the text. With no
    // such item the answer is 0.
    const auto after = std::upper_bound(items.begin(), items.end(), pcre2_offset,
                                        [](qsizetype offset, const auto &item) { return offset < item.first; });
    return after == items.begin() ? 0 : std::prev(after)->second;
}

void Translator::step()
{
    // Filler takes a whole step of its own, so that run() records the true start of the construct
    // after it. The repeat flags are left alone: in verbose mode "a {3}" still repeats "a".
    const bool skipped = verbose_ && skip_verbose_filler();
    if (skipped || in_.done())
        return;
    const char16_t c = in_.peek();
    // Handled before at_start_ is cleared below, so open_group() still sees whether anything but
    // groups and filler came earlier. Afterwards nothing stands before the cursor that a repeat
    // could follow.
    if (c == u'(') {
        open_group();
        after_repeat_ = false;
        one_character_at_ = -1;
        return;
    }
    at_start_ = false;
    // A repeat right after a repeat makes it lazy ("*?") or possessive ("*+"); after white space
    // or a comment of verbose mode it is a second repeat, which Python refuses.
    const bool repeat = c == u'*' || c == u'+' || c == u'?' || (c == u'{' && braces_quantify());
    if (repeat && after_repeat_ && verbose_ && in_.pos() > 0 && last_was_filler_) {
        in_.fail(fault::at(FaultKind::MultipleRepeat, in_.pos()));
        return;
    }
    // Cleared once a construct is reached. In a verbose "a +?" the space would otherwise still
    // count when "?" is read, and the lazy repeat would be refused.
    last_was_filler_ = false;
    const qsizetype out_before = pcre2_.size();
    // Marks items that are not a single character; letter_escape() sets the same flag for anchors.
    // braces() relies on this when a count exceeds PCRE2's limit.
    not_one_character_ = c == u')' || c == u'^' || c == u'$' || c == u'|';
    // Operators such as "*", ".", "|" and "^" also reach literal(), which copies them unchanged.
    switch (c) {
    case u'\\': escape(); break;
    case u'[': character_class(); break;
    case u')': close_group(); break;
    case u'{': braces(); break;
    default: literal(); break;
    }
    // A repeat leaves the start of its operand in place; any other item replaces it.
    if (!repeat)
        one_character_at_ = not_one_character_ ? -1 : out_before;
    after_repeat_ = repeat;
}

bool Translator::skip_verbose_filler()
{
    // White space and comments may alternate, so the loop runs until neither is found, and the
    // whole run counts as one piece of filler.
    bool skipped = false;
    for (;;) {
        const char16_t c = in_.peek();
        if (!in_.done() && (c == u' ' || (c >= u'\t' && c <= u'\r'))) {
            in_.skip(1);
        } else if (!in_.done() && c == u'#') {
            // To the end of the line; an escape (a backslash and the character after it, a
            // newline too) is read as one, as Python's tokenizer reads it.
            in_.skip(1);
            while (!in_.done() && in_.peek() != u'\n')
                in_.skip(in_.peek() == u'\\' ? 2 : 1);
            if (!in_.done())
                in_.skip(1);
        } else {
            break;
        }
        skipped = true;
    }
    if (skipped)
        last_was_filler_ = true;
    return skipped;
}

bool Translator::take_pair()
{
    if (!in_.text().at(in_.pos()).isHighSurrogate() || in_.pos() + 1 >= in_.size() ||
        !in_.text().at(in_.pos() + 1).isLowSurrogate())
        return false;
    pcre2_ += QStringView(in_.text()).mid(in_.pos(), 2);
    in_.skip(2);
    return true;
}

void Translator::literal()
{
    if (take_pair())
        return;
    const QChar c = in_.text().at(in_.pos());
    in_.skip(1);
    if (c.isSurrogate())
        pcre2_ += hex_escape(c.unicode());
    else if (caseless_ && extra_case_class(c.unicode()) >= 0)
        pcre2_ += u'[' + case_class_text(extra_case_class(c.unicode())) + u']';
    else
        pcre2_ += c;
}

// Writes a character that came from an escape. The hex form keeps it literal: \x2a becomes \x{2a}
// and not the operator "*".
void Translator::code_point(char32_t c)
{
    const int k = caseless_ ? extra_case_class(c) : -1;
    pcre2_ += k >= 0 ? u'[' + case_class_text(k) + u']' : hex_escape(c);
}

std::optional<char32_t> Translator::coded_escape()
{
    const qsizetype start = in_.pos();
    const char16_t kind = in_.peek(1);
    if (kind == u'N') {
        if (in_.peek(2) != u'{') {
            in_.fail(fault::missing(u"{", in_.pos() + 2));
            return std::nullopt;
        }
        const qsizetype close = in_.text().indexOf(u'}', in_.pos() + 3);
        // "\N{}" and a pattern that stops right after "\N{" lack a name; text without a closing
        // brace is the other fault, below.
        if (close == in_.pos() + 3 || (close < 0 && in_.pos() + 3 >= in_.size())) {
            in_.fail(fault::at(FaultKind::MissingCharacterName, in_.pos() + 3));
            return std::nullopt;
        }
        if (close < 0) {
            in_.fail(fault::unterminated_name(u'}', in_.pos() + 3));
            return std::nullopt;
        }
        const QString name = in_.text().mid(in_.pos() + 3, close - in_.pos() - 3);
        const QByteArray latin = name.toLatin1();
        UErrorCode status = U_ZERO_ERROR;
        UChar32 c = u_charFromName(U_UNICODE_CHAR_NAME, latin.constData(), &status);
        if (U_FAILURE(status)) {
            // ICU functions do nothing when handed a failed status, so it must be reset before
            // aliases are tried.
            status = U_ZERO_ERROR;
            c = u_charFromName(U_CHAR_NAME_ALIAS, latin.constData(), &status);
        }
        // toLatin1() replaces characters it cannot hold, so a name that does not survive the way
        // back is refused even if the altered one was found.
        if (U_FAILURE(status) || QString::fromLatin1(latin) != name) {
            in_.fail(fault::at(FaultKind::UndefinedCharacterName, start, {name}));
            return std::nullopt;
        }
        in_.seek(close + 1);
        return char32_t(c);
    }
    const int digits = kind == u'x' ? 2 : kind == u'u' ? 4 : 8;
    char32_t value = 0;
    for (int k = 0; k < digits; ++k) {
        const char16_t h = in_.at(in_.pos() + 2 + k);
        if (!is_hex(h)) {
            in_.fail(fault::at(FaultKind::IncompleteEscape, start, {in_.text().mid(start, 2 + k)}));
            return std::nullopt;
        }
        // Setting bit 0x20 turns "A".."F" into lower case, so one subtraction serves both: \x4A
        // gives 4 * 16 + 10 = 74.
        value = value * 16 + char32_t(h <= u'9' ? h - u'0' : (h | 0x20) - u'a' + 10);
    }
    // Only the eight digits of \U can get this high; they still fit into 32 bits, so the sum has
    // not wrapped.
    if (value > 0x10FFFF) {
        in_.fail(fault::bad_escape(in_.slice(start, 2 + digits), start));
        return std::nullopt;
    }
    in_.skip(2 + digits);
    return value;
}

void Translator::escape()
{
    const qsizetype start = in_.pos();
    if (start + 1 >= in_.size()) {
        in_.fail(fault::bad_escape_at_end(start));
        return;
    }
    const char16_t e = in_.peek(1);
    if (is_digit(e))
        return numeric_escape(start);
    if (!is_ascii_letter(e)) {
        // An escaped punctuation mark or other character stands for itself.
        pcre2_ += u'\\';
        in_.skip(1);
        literal_escaped();
        return;
    }
    // Outside a class \b is a word boundary, so it is kept from control_escape() and left to
    // letter_escape(); class_member() makes no such exception.
    if (e != u'b') {
        if (const std::optional<char16_t> control = control_escape(e)) {
            in_.skip(2);
            code_point(*control);
            return;
        }
    }
    letter_escape(e);
}

// Decides between an octal character and a group reference, in this order: a leading 0 is octal, a
// lone digit is a group, three octal digits are a character, and anything else is a two-digit
// group. So \101 is "A", \12 is group 12, and \189 is group 18 followed by "9".
void Translator::numeric_escape(qsizetype start)
{
    const char16_t e = in_.peek(1);
    if (e == u'0') {
        const auto [value, end] = in_.octal(start + 2, 2);
        in_.seek(end);
        code_point(value);
        return;
    }
    if (!is_digit(in_.peek(2)))
        return back_reference(e - u'0', start, start + 2);
    if (is_octal(e) && is_octal(in_.peek(2)) && is_octal(in_.peek(3))) {
        const auto [value, end] = in_.octal(start + 1, 3);
        if (in_.octal_in_range(value, start, end)) {
            in_.seek(end);
            code_point(value);
        }
        return;
    }
    back_reference((e - u'0') * 10 + (in_.peek(2) - u'0'), start, start + 3);
}

void Translator::letter_escape(char16_t e)
{
    switch (e) {
    case u'b':
    case u'B':
    case u'A':
        not_one_character_ = true; // an anchor
        pcre2_ += in_.slice(in_.pos(), 2);
        break;
    case u'd':
    case u'D':
    case u'w':
    case u'W': pcre2_ += in_.slice(in_.pos(), 2); break;
    case u'Z':
        not_one_character_ = true;
        // Python's \Z holds only at the very end, whereas PCRE2's \Z also holds before a final
        // newline.
        pcre2_ += QStringLiteral("\\z");
        break;
    case u's': pcre2_ += u'[' + space_members + u']'; break;
    case u'S': pcre2_ += QStringLiteral("[^") + space_members + u']'; break;
    case u'x':
    case u'u':
    case u'U':
    case u'N':
        if (const std::optional<char32_t> c = coded_escape())
            code_point(*c);
        // coded_escape() has already moved the cursor, so the skip at the end must not run as
        // well.
        return;
    default: in_.fail(fault::bad_escape(in_.slice(in_.pos(), 2), in_.pos())); return;
    }
    in_.skip(2);
}

// Expects the caller to have just written a backslash to the output.
void Translator::literal_escaped()
{
    if (take_pair())
        return;
    const QChar c = in_.text().at(in_.pos());
    in_.skip(1);
    if (c.isSurrogate()) {
        // The hex escape brings its own backslash; with the earlier one kept, PCRE2 would read an
        // escaped backslash followed by plain text.
        pcre2_.chop(1);
        pcre2_ += hex_escape(c.unicode());
    } else {
        pcre2_ += c;
    }
}

namespace {

// Python's limit for a count of repeats, and PCRE2's.
constexpr quint64 max_repeat = 4'294'967'295;
constexpr quint64 pcre2_max_repeat = 65'535;

// A count of repeats Python takes: below its limit.
std::optional<quint64> repeat_count(const QString &digits)
{
    bool ok = false;
    const quint64 value = digits.toULongLong(&ok);
    // Numbers too long for 64 bits clear `ok` and count as too large too. Empty text also fails
    // here, so braces() tests for it first.
    if (!ok || value >= max_repeat)
        return std::nullopt;
    return value;
}

} // namespace

// Looks ahead with the grammar braces() uses, without moving the cursor, because step() must know
// beforehand whether "{" is a repeat. "{3}", "{3,}", "{,3}" and "{,}" are; "{}" and "{x}" are
// literal text.
bool Translator::braces_quantify() const
{
    qsizetype j = in_.pos() + 1;
    const qsizetype lo_start = j;
    while (is_digit(in_.at(j)))
        ++j;
    const bool lo = j > lo_start;
    bool comma = false;
    if (in_.at(j) == u',') {
        comma = true;
        ++j;
        while (is_digit(in_.at(j)))
            ++j;
    }
    return in_.at(j) == u'}' && (lo || comma);
}

bool Translator::braces()
{
    qsizetype j = in_.pos() + 1;
    const qsizetype lo_start = j;
    while (is_digit(in_.at(j)))
        ++j;
    const QString lo = in_.text().mid(lo_start, j - lo_start);
    QString hi;
    bool comma = false;
    if (in_.at(j) == u',') {
        comma = true;
        const qsizetype hi_start = ++j;
        while (is_digit(in_.at(j)))
            ++j;
        hi = in_.text().mid(hi_start, j - hi_start);
    }
    if (in_.at(j) != u'}' || (lo.isEmpty() && !comma)) {
        pcre2_ += QStringLiteral("\\{");
        in_.skip(1);
        return false;
    }
    const std::optional<quint64> min = lo.isEmpty() ? 0 : repeat_count(lo);
    // An open upper end is represented by max_repeat, a value repeat_count() never returns.
    // Without a comma the maximum equals the minimum, so "{3}" means 3 to 3.
    const std::optional<quint64> max =
        hi.isEmpty() ? (comma ? std::optional<quint64>(max_repeat) : min) : repeat_count(hi);
    if (!min || !max) {
        in_.fail(fault::at(FaultKind::RepeatTooLarge, -1));
        return false;
    }
    if (*min > *max) {
        in_.fail(fault::at(FaultKind::MinRepeatGreaterThanMax, lo_start));
        return false;
    }
    in_.seek(j + 1);
    if (*min > pcre2_max_repeat && one_character_at_ >= 0) {
        // More repeats of one character than PCRE2 counts: more characters than a name holds
        // (up to 65535 characters), so it matches nothing, lazy or possessive alike.
        pcre2_.truncate(one_character_at_);
        pcre2_ += QStringLiteral("(?!)");
        // The suffix has to go with the repeat: left in place, "(?!)?" would make the failure
        // optional and match empty text.
        if (in_.peek() == u'?' || in_.peek() == u'+')
            in_.skip(1);
        return true;
    }
    // Python reads "{,n}" and "{,}" with a minimum of 0. A maximum beyond PCRE2's count has no
    // bound for a name of up to 65535 characters; each repeat of one character takes one.
    if (*max > pcre2_max_repeat && *min <= pcre2_max_repeat && one_character_at_ >= 0)
        hi.clear();
    // Examples: "{,5}" becomes "{0,5}", and "a{2,70000}" becomes "a{2,}".
    pcre2_ += u'{' + (lo.isEmpty() ? QStringLiteral("0") : lo) + (comma ? QStringLiteral(",") : QString()) + hi + u'}';
    return true;
}

qint64 Translator::class_member()
{
    const QChar c = in_.text().at(in_.pos());
    // Members that PCRE2 could read otherwise are escaped: "[" and a class that begins and ends
    // with ".", ":" or "=" would be a POSIX class, and a literal "-" could become a range
    // operator before the case partners added at the class's end.
    if (QStringView(u"[.:=-").contains(c)) {
        pcre2_ += u'\\';
        pcre2_ += c;
        in_.skip(1);
        return c.unicode();
    }
    if (c != u'\\') {
        if (take_pair())
            return QChar::surrogateToUcs4(c, in_.text().at(in_.pos() - 1));
        in_.skip(1);
        pcre2_ += c.isSurrogate() ? hex_escape(c.unicode()) : QString(c);
        return c.unicode();
    }
    const qsizetype start = in_.pos();
    if (start + 1 >= in_.size()) {
        in_.fail(fault::bad_escape_at_end(start));
        return -2;
    }
    const char16_t e = in_.peek(1);
    if (is_digit(e)) {
        // A class has no group references, so every digit escape must be octal: \1 is U+0001 and
        // \8 is a fault.
        if (!is_octal(e)) {
            in_.fail(fault::bad_escape(in_.slice(start, 2), start));
            return -2;
        }
        const auto [value, end] = in_.octal(start + 1, 3);
        if (!in_.octal_in_range(value, start, end))
            return -2;
        in_.seek(end);
        pcre2_ += hex_escape(value);
        return value;
    }
    if (!is_ascii_letter(e)) {
        pcre2_ += u'\\';
        in_.skip(1);
        const qsizetype before = in_.pos();
        literal_escaped();
        return in_.text().at(before).unicode();
    }
    if (const std::optional<char16_t> control = control_escape(e)) {
        in_.skip(2);
        pcre2_ += hex_escape(*control);
        return *control;
    }
    return class_letter_escape(e);
}

qint64 Translator::class_letter_escape(char16_t e)
{
    switch (e) {
    case u'd':
    case u'D':
    case u'w':
    case u'W': pcre2_ += in_.slice(in_.pos(), 2); break;
    // Only the members are written, since the brackets of the surrounding class are already open.
    case u's': pcre2_ += space_members; break;
    // Everything but Python's white space: PCRE2's \S differs (U+180E, U+001C..U+001F).
    case u'S': pcre2_ += non_space_members; break;
    case u'x':
    case u'u':
    case u'U':
    case u'N': {
        const std::optional<char32_t> coded = coded_escape();
        if (!coded)
            return -2;
        pcre2_ += hex_escape(*coded);
        return *coded;
    }
    default: in_.fail(fault::bad_escape(in_.slice(in_.pos(), 2), in_.pos())); return -2;
    }
    in_.skip(2);
    return -1;
}

void Translator::character_class()
{
    const qsizetype start = in_.pos();
    pcre2_ += u'[';
    in_.skip(1);
    if (in_.peek() == u'^') {
        pcre2_ += u'^';
        in_.skip(1);
    }
    bool first = true;
    // Here -2 means that no range can start: at the beginning of the class and after a finished
    // range. In "[a-c-e]" the second "-" is therefore a literal.
    qint64 previous = -2; // the member before, for a range
    qsizetype previous_at = in_.pos();
    qsizetype previous_out = pcre2_.size(); // where the member before begins in the output
    unsigned extra = 0;
    for (;;) {
        if (in_.pos() >= in_.size()) {
            in_.fail(fault::at(FaultKind::UnterminatedSet, start));
            return;
        }
        // A "]" directly after "[" or "[^" is a member, so "[]a]" holds two characters.
        if (in_.peek() == u']' && !first)
            break;
        first = false;
        if (in_.peek() == u'-' && previous != -2 && in_.pos() + 1 < in_.size() && in_.peek(1) != u']') {
            const qsizetype range_at = previous_at;
            pcre2_ += u'-';
            in_.skip(1);
            const qint64 high = class_member();
            if (high == -2)
                return;
            // Refuses a set at either end, as in "[\d-x]", and reversed ends, as in "[z-a]". Equal
            // ends pass.
            if (previous < 0 || high < 0 || high < previous) {
                in_.fail(fault::at(FaultKind::BadCharacterRange, range_at,
                                   {in_.text().mid(range_at, in_.pos() - range_at)}));
                return;
            }
            extra |= extra_case_classes_in(char32_t(previous), char32_t(high));
            // class_member() has already written both ends, so they are removed and the range is
            // written again in pieces around the surrogates.
            if (previous <= 0xDFFF && high >= 0xD800) {
                pcre2_.truncate(previous_out);
                pcre2_ += range_members(char32_t(previous), char32_t(high));
            }
            previous = -2;
            continue;
        }
        previous_at = in_.pos();
        previous_out = pcre2_.size();
        previous = class_member();
        if (in_.failed())
            return;
        if (previous >= 0)
            extra |= extra_case_classes_in(char32_t(previous), char32_t(previous));
    }
    // Partners are added once, after all members. A negated class gains them too, so a caseless
    // "[^i]" also excludes U+0130 and U+0131.
    if (caseless_) {
        for (int k = 0; k < extra_case_class_count; ++k)
            if (extra & (1u << k))
                pcre2_ += case_class_text(k);
    }
    pcre2_ += u']';
    in_.skip(1);
}

TranslatedPattern translate_pattern(const QString &python_pattern) { return Translator(python_pattern).run(); }

} // namespace python_regex
