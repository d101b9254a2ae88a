#include "python_pattern.h"

#include "python_chars.h"

#include <unicode/uchar.h>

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

// Characters that Python's case-insensitive matching holds equal although Unicode's simple case
// folding, which PCRE2 follows, does not.
constexpr std::u16string_view extra_case_classes[] = {u"iI\u0130\u0131", u"\u0390\u1FD3", u"\u03B0\u1FE3",
                                                      u"\uFB05\uFB06"};
constexpr int extra_case_class_count = int(std::size(extra_case_classes));

int extra_case_class(char32_t c)
{
    if (c >= 0x10000)
        return -1;
    for (int k = 0; k < extra_case_class_count; ++k)
        if (extra_case_classes[k].find(char16_t(c)) != std::u16string_view::npos)
            return k;
    return -1;
}

QString case_class_text(int k) { return QStringView(extra_case_classes[k]).toString(); }

// Bit k set when one of the characters of extra_case_classes[k] lies in lo..hi.
unsigned extra_case_classes_in(char32_t lo, char32_t hi)
{
    unsigned mask = 0;
    for (int k = 0; k < extra_case_class_count; ++k)
        for (char16_t c : extra_case_classes[k])
            if (c >= lo && c <= hi)
                mask |= 1u << k;
    return mask;
}

QString hex_escape(char32_t c)
{
    // An unpaired surrogate cannot appear in a PCRE2 pattern; the subject shows each as U+FFFF.
    if (c >= 0xD800 && c <= 0xDFFF)
        c = 0xFFFF;
    return QStringLiteral("\\x{%1}").arg(uint(c), 0, 16);
}

class Translator {
public:
    explicit Translator(const QString &pattern) : p_(pattern), n_(pattern.size()) {}

    TranslatedPattern run()
    {
        while (i_ < n_ && error_.isEmpty())
            step();
        if (error_.isEmpty() && !open_.empty())
            fail(QStringLiteral("missing ), unterminated subpattern at position %1").arg(open_.back().at));
        for (const auto &[group, at] : conditions_)
            if (error_.isEmpty() && group > groups_)
                fail(QStringLiteral("invalid group reference %1 at position %2").arg(group).arg(at));
        TranslatedPattern result;
        result.error = error_;
        if (error_.isEmpty()) {
            result.pcre2 = out_;
            result.group_count = groups_;
            result.names = names_;
        }
        return result;
    }

private:
    struct Open {
        int group; // 0 for a group that captures nothing
        bool caseless;
        bool verbose;
        qsizetype at;
    };

    char16_t at(qsizetype i) const { return i < n_ ? p_.at(i).unicode() : char16_t(0); }
    void fail(const QString &e)
    {
        if (error_.isEmpty())
            error_ = e;
    }
    QString bad_escape(qsizetype at) const
    {
        return QStringLiteral("bad escape %1 at position %2").arg(p_.mid(at, 2)).arg(at);
    }

    void step()
    {
        const char16_t c = at(i_);
        if (verbose_ && (c == u' ' || (c >= u'\t' && c <= u'\r'))) {
            out_ += QChar(c);
            ++i_;
            return;
        }
        if (verbose_ && c == u'#') {
            const qsizetype end = p_.indexOf(u'\n', i_);
            const qsizetype stop = end < 0 ? n_ : end + 1;
            out_ += QStringView(p_).mid(i_, stop - i_);
            i_ = stop;
            return;
        }
        if (c == u'(') {
            open_group();
            return;
        }
        at_start_ = false;
        switch (c) {
        case u'\\': escape(); return;
        case u'[': character_class(); return;
        case u')': close_group(); return;
        case u'{': braces(); return;
        default: literal(); return;
        }
    }

    // Copies the surrogate pair at i_, when there is one there.
    bool take_pair()
    {
        if (!p_.at(i_).isHighSurrogate() || i_ + 1 >= n_ || !p_.at(i_ + 1).isLowSurrogate())
            return false;
        out_ += QStringView(p_).mid(i_, 2);
        i_ += 2;
        return true;
    }

    // One literal character (a surrogate pair counts as one).
    void literal()
    {
        if (take_pair())
            return;
        const QChar c = p_.at(i_);
        ++i_;
        if (c.isSurrogate())
            out_ += hex_escape(c.unicode());
        else if (caseless_ && extra_case_class(c.unicode()) >= 0)
            out_ += u'[' + case_class_text(extra_case_class(c.unicode())) + u']';
        else
            out_ += c;
    }

    // A character given by its code outside a class.
    void code_point(char32_t c)
    {
        const int k = caseless_ ? extra_case_class(c) : -1;
        out_ += k >= 0 ? u'[' + case_class_text(k) + u']' : hex_escape(c);
    }

    // \x, \u, \U, \N at i_ (the backslash); the code point, or nothing after a fault.
    std::optional<char32_t> coded_escape()
    {
        const qsizetype start = i_;
        const char16_t kind = at(i_ + 1);
        if (kind == u'N') {
            if (at(i_ + 2) != u'{') {
                fail(QStringLiteral("missing { at position %1").arg(i_ + 2));
                return std::nullopt;
            }
            const qsizetype close = p_.indexOf(u'}', i_ + 3);
            if (close == i_ + 3 || (close < 0 && i_ + 3 >= n_)) {
                fail(QStringLiteral("missing character name at position %1").arg(i_ + 3));
                return std::nullopt;
            }
            if (close < 0) {
                fail(QStringLiteral("missing }, unterminated name at position %1").arg(i_ + 3));
                return std::nullopt;
            }
            const QString name = p_.mid(i_ + 3, close - i_ - 3);
            const QByteArray latin = name.toLatin1();
            UErrorCode status = U_ZERO_ERROR;
            UChar32 c = u_charFromName(U_UNICODE_CHAR_NAME, latin.constData(), &status);
            if (U_FAILURE(status)) {
                status = U_ZERO_ERROR;
                c = u_charFromName(U_CHAR_NAME_ALIAS, latin.constData(), &status);
            }
            if (U_FAILURE(status) || QString::fromLatin1(latin) != name) {
                fail(QStringLiteral("undefined character name '%1' at position %2").arg(name).arg(start));
                return std::nullopt;
            }
            i_ = close + 1;
            return char32_t(c);
        }
        const int digits = kind == u'x' ? 2 : kind == u'u' ? 4 : 8;
        char32_t value = 0;
        for (int k = 0; k < digits; ++k) {
            const char16_t h = at(i_ + 2 + k);
            if (!is_hex(h)) {
                fail(QStringLiteral("incomplete escape %1 at position %2").arg(p_.mid(start, 2 + k)).arg(start));
                return std::nullopt;
            }
            value = value * 16 + char32_t(h <= u'9' ? h - u'0' : (h | 0x20) - u'a' + 10);
        }
        if (value > 0x10FFFF) {
            fail(QStringLiteral("bad escape %1 at position %2").arg(p_.mid(start, 2 + digits)).arg(start));
            return std::nullopt;
        }
        i_ += 2 + digits;
        return value;
    }

    // Up to `max_digits` octal digits from `from`; the value and the index behind them.
    std::pair<char32_t, qsizetype> octal(qsizetype from, int max_digits) const
    {
        char32_t value = 0;
        qsizetype j = from;
        for (int k = 0; k < max_digits && is_octal(at(j)); ++k, ++j)
            value = value * 8 + char32_t(at(j) - u'0');
        return {value, j};
    }

    bool octal_in_range(char32_t value, qsizetype start, qsizetype end)
    {
        if (value <= 0377)
            return true;
        fail(QStringLiteral("octal escape value %1 outside of range 0-0o377 at position %2")
                 .arg(p_.mid(start, end - start))
                 .arg(start));
        return false;
    }

    // An escape outside a class; i_ at the backslash.
    void escape()
    {
        const qsizetype start = i_;
        if (i_ + 1 >= n_) {
            fail(QStringLiteral("bad escape (end of pattern) at position %1").arg(i_));
            return;
        }
        const char16_t e = at(i_ + 1);
        if (e == u'0') {
            const auto [value, end] = octal(i_ + 2, 2);
            i_ = end;
            code_point(value);
            return;
        }
        if (is_digit(e)) {
            if (is_digit(at(i_ + 2))) {
                if (is_octal(e) && is_octal(at(i_ + 2)) && is_octal(at(i_ + 3))) {
                    const auto [value, end] = octal(i_ + 1, 3);
                    if (octal_in_range(value, start, end)) {
                        i_ = end;
                        code_point(value);
                    }
                    return;
                }
                back_reference((e - u'0') * 10 + (at(i_ + 2) - u'0'), start, i_ + 3);
                return;
            }
            back_reference(e - u'0', start, i_ + 2);
            return;
        }
        if (!is_ascii_letter(e)) {
            // An escaped punctuation mark or other character stands for itself.
            out_ += u'\\';
            ++i_;
            literal_escaped();
            return;
        }
        switch (e) {
        case u'a':
            i_ += 2;
            code_point(0x07);
            return;
        case u'f':
            i_ += 2;
            code_point(0x0C);
            return;
        case u'n':
            i_ += 2;
            code_point(0x0A);
            return;
        case u'r':
            i_ += 2;
            code_point(0x0D);
            return;
        case u't':
            i_ += 2;
            code_point(0x09);
            return;
        case u'v':
            i_ += 2;
            code_point(0x0B);
            return;
        case u'b':
        case u'B':
        case u'A':
        case u'd':
        case u'D':
        case u'w':
        case u'W':
            out_ += QStringView(p_).mid(i_, 2);
            i_ += 2;
            return;
        case u'Z':
            out_ += QStringLiteral("\\z");
            i_ += 2;
            return;
        case u's':
            out_ += u'[' + space_members + u']';
            i_ += 2;
            return;
        case u'S':
            out_ += QStringLiteral("[^") + space_members + u']';
            i_ += 2;
            return;
        case u'x':
        case u'u':
        case u'U':
        case u'N':
            if (const std::optional<char32_t> c = coded_escape())
                code_point(*c);
            return;
        default: fail(bad_escape(i_)); return;
        }
    }

    // The character after an escaping backslash (already written), as itself.
    void literal_escaped()
    {
        if (take_pair())
            return;
        const QChar c = p_.at(i_);
        ++i_;
        if (c.isSurrogate()) {
            out_.chop(1);
            out_ += hex_escape(c.unicode());
        } else {
            out_ += c;
        }
    }

    void back_reference(int group, qsizetype start, qsizetype end)
    {
        if (group > groups_) {
            fail(QStringLiteral("invalid group reference %1 at position %2").arg(group).arg(start + 1));
            return;
        }
        if (!closed_[std::size_t(group)]) {
            fail(QStringLiteral("cannot refer to an open group at position %1").arg(start));
            return;
        }
        out_ += QStringLiteral("\\g{%1}").arg(group);
        i_ = end;
    }

    // A quantifier in braces, or a literal brace.
    void braces()
    {
        qsizetype j = i_ + 1;
        const qsizetype lo_start = j;
        while (is_digit(at(j)))
            ++j;
        const QString lo = p_.mid(lo_start, j - lo_start);
        QString hi;
        bool comma = false;
        if (at(j) == u',') {
            comma = true;
            const qsizetype hi_start = ++j;
            while (is_digit(at(j)))
                ++j;
            hi = p_.mid(hi_start, j - hi_start);
        }
        if (at(j) != u'}' || (lo.isEmpty() && !comma)) {
            out_ += QStringLiteral("\\{");
            ++i_;
            return;
        }
        if (!lo.isEmpty() && !hi.isEmpty() && lo.toULongLong() > hi.toULongLong()) {
            fail(QStringLiteral("min repeat greater than max repeat at position %1").arg(lo_start));
            return;
        }
        // Python reads "{,n}" and "{,}" with a minimum of 0.
        out_ +=
            u'{' + (lo.isEmpty() ? QStringLiteral("0") : lo) + (comma ? QStringLiteral(",") : QString()) + hi + u'}';
        i_ = j + 1;
    }

    void push(int group)
    {
        open_.push_back({group, caseless_, verbose_, i_});
        at_start_ = false;
    }

    void open_group()
    {
        const qsizetype start = i_;
        if (at(i_ + 1) == u'*') {
            fail(QStringLiteral("nothing to repeat at position %1").arg(i_ + 1));
            return;
        }
        if (at(i_ + 1) != u'?') {
            capture(QString());
            out_ += u'(';
            ++i_;
            return;
        }
        const char16_t c = at(i_ + 2);
        switch (c) {
        case u':':
        case u'=':
        case u'!':
        case u'>':
            push(0);
            out_ += QStringView(p_).mid(i_, 3);
            i_ += 3;
            return;
        case u'<':
            if (at(i_ + 3) == u'=' || at(i_ + 3) == u'!') {
                push(0);
                out_ += QStringView(p_).mid(i_, 4);
                i_ += 4;
                return;
            }
            fail(QStringLiteral("unknown extension ?<%1 at position %2").arg(QChar(at(i_ + 3))).arg(start + 1));
            return;
        case u'#': {
            const qsizetype close = p_.indexOf(u')', i_ + 3);
            if (close < 0) {
                fail(QStringLiteral("missing ), unterminated comment at position %1").arg(start));
                return;
            }
            out_ += QStringView(p_).mid(i_, close + 1 - i_);
            i_ = close + 1;
            return;
        }
        case u'P': named(start); return;
        case u'(': condition(start); return;
        default:
            if (is_flag(c) || c == u'-') {
                flags(start);
                return;
            }
            fail(c ? QStringLiteral("unknown extension ?%1 at position %2").arg(QChar(c)).arg(start + 1)
                   : QStringLiteral("unexpected end of pattern at position %1").arg(i_ + 2));
        }
    }

    void capture(const QString &name)
    {
        ++groups_;
        closed_.push_back(false);
        if (!name.isEmpty())
            names_.insert(name, groups_);
        push(groups_);
    }

    // A group name from `from` up to `terminator`; empty after a fault.
    QString group_name(qsizetype from, char16_t terminator, qsizetype &end)
    {
        end = p_.indexOf(QChar(terminator), from);
        if (end < 0) {
            fail(QStringLiteral("missing %1, unterminated name at position %2").arg(QChar(terminator)).arg(from));
            return QString();
        }
        const QString name = p_.mid(from, end - from);
        if (name.isEmpty()) {
            fail(QStringLiteral("missing group name at position %1").arg(from));
            return QString();
        }
        if (!is_identifier(name)) {
            fail(QStringLiteral("bad character in group name '%1' at position %2").arg(name).arg(from));
            return QString();
        }
        return name;
    }

    // (?P<name>...) and (?P=name). The group is numbered; PCRE2 never sees the name, so
    // names PCRE2 would refuse (letters beyond ASCII) work as in Python.
    void named(qsizetype start)
    {
        const char16_t kind = at(i_ + 3);
        qsizetype end = 0;
        if (kind == u'<') {
            const QString name = group_name(i_ + 4, u'>', end);
            if (name.isEmpty())
                return;
            if (const auto it = names_.constFind(name); it != names_.constEnd()) {
                fail(QStringLiteral("redefinition of group name '%1' as group %2; was group %3 at position %4")
                         .arg(name)
                         .arg(groups_ + 1)
                         .arg(*it)
                         .arg(i_ + 4));
                return;
            }
            capture(name);
            out_ += u'(';
            i_ = end + 1;
            return;
        }
        if (kind == u'=') {
            const QString name = group_name(i_ + 4, u')', end);
            if (name.isEmpty())
                return;
            const auto it = names_.constFind(name);
            if (it == names_.constEnd()) {
                fail(QStringLiteral("unknown group name '%1' at position %2").arg(name).arg(i_ + 4));
                return;
            }
            if (!closed_[std::size_t(*it)]) {
                fail(QStringLiteral("cannot refer to an open group at position %1").arg(start));
                return;
            }
            at_start_ = false;
            out_ += QStringLiteral("\\g{%1}").arg(*it);
            i_ = end + 1;
            return;
        }
        fail(QStringLiteral("unknown extension ?P%1 at position %2").arg(QChar(kind)).arg(start + 1));
    }

    // (?(group)yes|no)
    void condition(qsizetype start)
    {
        const qsizetype close = p_.indexOf(u')', i_ + 3);
        if (close < 0) {
            fail(QStringLiteral("missing ), unterminated name at position %1").arg(i_ + 3));
            return;
        }
        const QString ref = p_.mid(i_ + 3, close - i_ - 3);
        bool number = !ref.isEmpty();
        for (QChar d : ref)
            number = number && is_digit(d.unicode());
        int group = 0;
        if (number) {
            group = ref.size() > 6 ? 1'000'000 : ref.toInt();
            if (group == 0) {
                fail(QStringLiteral("bad group number at position %1").arg(i_ + 3));
                return;
            }
            conditions_.emplace_back(group, i_ + 3);
        } else {
            const auto it = names_.constFind(ref);
            if (it == names_.constEnd()) {
                fail(is_identifier(ref)
                         ? QStringLiteral("unknown group name '%1' at position %2").arg(ref).arg(i_ + 3)
                         : QStringLiteral("bad character in group name '%1' at position %2").arg(ref).arg(i_ + 3));
                return;
            }
            group = *it;
        }
        Q_UNUSED(start);
        push(0);
        out_ += QStringLiteral("(?(%1)").arg(group);
        i_ = close + 1;
    }

    static bool is_flag(char16_t c)
    {
        return c == u'a' || c == u'i' || c == u'L' || c == u'm' || c == u's' || c == u'u' || c == u'x';
    }

    // (?flags) at the start of the pattern, or (?flags-flags:...) anywhere.
    void flags(qsizetype start)
    {
        qsizetype j = i_ + 2;
        QString on, off;
        while (is_flag(at(j)))
            on += QChar(at(j++));
        const bool has_minus = at(j) == u'-';
        if (has_minus) {
            ++j;
            while (is_flag(at(j)))
                off += QChar(at(j++));
            if (off.isEmpty()) {
                fail(QStringLiteral("missing flag at position %1").arg(j));
                return;
            }
        }
        const char16_t end = at(j);
        if (end != u')' && end != u':') {
            fail(is_ascii_letter(end) ? QStringLiteral("unknown flag at position %1").arg(j)
                                      : QStringLiteral("missing -, : or ) at position %1").arg(j));
            return;
        }
        if (on.contains(u'L')) {
            fail(QStringLiteral("bad inline flags: cannot use 'L' flag with a str pattern at position %1").arg(j));
            return;
        }
        if (off.contains(u'a') || off.contains(u'u') || off.contains(u'L')) {
            fail(QStringLiteral("bad inline flags: cannot turn off flags 'a', 'u' and 'L' at position %1").arg(j));
            return;
        }
        if (on.contains(u'a') && on.contains(u'u')) {
            fail(QStringLiteral("bad inline flags: flags 'a', 'u' and 'L' are incompatible at position %1").arg(j));
            return;
        }
        if (on.contains(u'a')) {
            // Python's ASCII-only classes have no PCRE2 flag here.
            fail(QStringLiteral("ASCII-only matching (?a) is not supported at position %1").arg(start + 2));
            return;
        }
        // Unicode matching is what every pattern gets already: the flag u changes nothing.
        on.remove(u'u');
        if (end == u')') {
            if (has_minus) {
                fail(QStringLiteral("missing : at position %1").arg(j));
                return;
            }
            if (!at_start_) {
                fail(QStringLiteral("global flags not at the start of the expression at position %1").arg(start));
                return;
            }
            caseless_ = caseless_ || on.contains(u'i');
            verbose_ = verbose_ || on.contains(u'x');
            if (!on.isEmpty())
                out_ += QStringLiteral("(?") + on + u')';
            i_ = j + 1;
            return;
        }
        push(0);
        if (on.contains(u'i'))
            caseless_ = true;
        if (off.contains(u'i'))
            caseless_ = false;
        if (on.contains(u'x'))
            verbose_ = true;
        if (off.contains(u'x'))
            verbose_ = false;
        out_ += QStringLiteral("(?") + on + (off.isEmpty() ? QString() : u'-' + off) + u':';
        i_ = j + 1;
    }

    void close_group()
    {
        if (open_.empty()) {
            fail(QStringLiteral("unbalanced parenthesis at position %1").arg(i_));
            return;
        }
        const Open group = open_.back();
        open_.pop_back();
        if (group.group > 0)
            closed_[std::size_t(group.group)] = true;
        caseless_ = group.caseless;
        verbose_ = group.verbose;
        out_ += u')';
        ++i_;
    }

    // One member of a class that stands for one character: its code point, written to out_.
    // -1 for a class escape (\d, \s...), -2 after a fault.
    qint64 class_member()
    {
        const QChar c = p_.at(i_);
        if (c == u'[') {
            // A "[" inside a set is a literal in Python, never the start of a POSIX class.
            out_ += QStringLiteral("\\[");
            ++i_;
            return u'[';
        }
        if (c != u'\\') {
            if (take_pair())
                return QChar::surrogateToUcs4(c, p_.at(i_ - 1));
            ++i_;
            out_ += c.isSurrogate() ? hex_escape(c.unicode()) : QString(c);
            return c.unicode();
        }
        const qsizetype start = i_;
        if (i_ + 1 >= n_) {
            fail(QStringLiteral("bad escape (end of pattern) at position %1").arg(i_));
            return -2;
        }
        const char16_t e = at(i_ + 1);
        if (is_digit(e)) {
            if (!is_octal(e)) {
                fail(bad_escape(i_));
                return -2;
            }
            const auto [value, end] = octal(i_ + 1, 3);
            if (!octal_in_range(value, start, end))
                return -2;
            i_ = end;
            out_ += hex_escape(value);
            return value;
        }
        if (!is_ascii_letter(e)) {
            out_ += u'\\';
            ++i_;
            const qsizetype before = i_;
            literal_escaped();
            return p_.at(before).unicode();
        }
        char32_t code = 0;
        switch (e) {
        case u'a': code = 0x07; break;
        case u'b': code = 0x08; break;
        case u'f': code = 0x0C; break;
        case u'n': code = 0x0A; break;
        case u'r': code = 0x0D; break;
        case u't': code = 0x09; break;
        case u'v': code = 0x0B; break;
        case u'd':
        case u'D':
        case u'w':
        case u'W':
            out_ += QStringView(p_).mid(i_, 2);
            i_ += 2;
            return -1;
        case u's':
            out_ += space_members;
            i_ += 2;
            return -1;
        case u'S':
            // PCRE2's \S leaves U+180E out, which Python counts; U+001C..U+001F stay a difference.
            out_ += QStringLiteral("\\S\\x{180E}");
            i_ += 2;
            return -1;
        case u'x':
        case u'u':
        case u'U':
        case u'N': {
            const std::optional<char32_t> coded = coded_escape();
            if (!coded)
                return -2;
            out_ += hex_escape(*coded);
            return *coded;
        }
        default: fail(bad_escape(i_)); return -2;
        }
        i_ += 2;
        out_ += hex_escape(code);
        return code;
    }

    void character_class()
    {
        const qsizetype start = i_;
        out_ += u'[';
        ++i_;
        if (at(i_) == u'^') {
            out_ += u'^';
            ++i_;
        }
        bool first = true;
        qint64 previous = -2; // the member before, for a range
        qsizetype previous_at = i_;
        unsigned extra = 0;
        for (;;) {
            if (i_ >= n_) {
                fail(QStringLiteral("unterminated character set at position %1").arg(start));
                return;
            }
            if (at(i_) == u']' && !first)
                break;
            first = false;
            if (at(i_) == u'-' && previous != -2 && i_ + 1 < n_ && at(i_ + 1) != u']') {
                const qsizetype range_at = previous_at;
                out_ += u'-';
                ++i_;
                const qint64 high = class_member();
                if (high == -2)
                    return;
                if (previous < 0 || high < 0 || high < previous) {
                    fail(QStringLiteral("bad character range %1 at position %2")
                             .arg(p_.mid(range_at, i_ - range_at))
                             .arg(range_at));
                    return;
                }
                extra |= extra_case_classes_in(char32_t(previous), char32_t(high));
                previous = -2;
                continue;
            }
            previous_at = i_;
            previous = class_member();
            if (!error_.isEmpty())
                return;
            if (previous >= 0)
                extra |= extra_case_classes_in(char32_t(previous), char32_t(previous));
        }
        if (caseless_) {
            for (int k = 0; k < extra_case_class_count; ++k)
                if (extra & (1u << k))
                    out_ += case_class_text(k);
        }
        out_ += u']';
        ++i_;
    }

    const QString &p_;
    const qsizetype n_;
    qsizetype i_ = 0;
    QString out_;
    QString error_;
    bool caseless_ = false;
    bool verbose_ = false;
    bool at_start_ = true; // nothing but global flags read so far
    int groups_ = 0;
    std::vector<Open> open_;
    std::vector<bool> closed_{false}; // by group number; group 0 is the whole match
    QHash<QString, int> names_;
    std::vector<std::pair<int, qsizetype>> conditions_;
};

} // namespace

TranslatedPattern translate_pattern(const QString &python_pattern) { return Translator(python_pattern).run(); }

} // namespace python_regex
