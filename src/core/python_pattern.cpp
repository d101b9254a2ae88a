/*
 * Translates a Python regular expression into PCRE2 syntax in one pass from left to right, and
 * words faults as Python does. A loop looks at the next character and hands it to a handler, which
 * consumes its piece of the input and appends the translation to the output. The first fault stops
 * the loop, and the result then carries the error without a pattern. Groups are numbered here, and
 * names are resolved to numbers. The flags for case and verbose mode are followed group by group,
 * because they change how later characters are translated.
 */
#include "python_pattern.h"

#include "python_chars.h"
#include "python_syntax.h"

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

// The characters in the table all lie below U+10000, so others are turned away before the cast to
// 16 bits could cut their code short.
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
    // For a to z the range contains "i", a member of class 0, so the mask is 1. The bits let a set
    // with many members add each class once.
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

// Holds the state of a single translation, so an object serves one run(). Every handler must
// either move in_ forward or record a fault; otherwise the loop in run() would not end.
class Translator {
public:
    explicit Translator(const QString &pattern) : in_(pattern) {}

    TranslatedPattern run()
    {
        while (!in_.done() && !in_.failed())
            step();
        // The innermost group still open is reported: "(a(b" names position 2, not 0.
        if (!in_.failed() && !open_.empty())
            in_.fail(QStringLiteral("missing ), unterminated subpattern at position %1").arg(open_.back().at));
        // A condition may name a group that opens later, so its number can only be checked once
        // all groups are counted. The test for an earlier fault keeps the first one.
        for (const auto &[group, at] : conditions_)
            if (!in_.failed() && group > groups_)
                in_.fail(QStringLiteral("invalid group reference %1 at position %2").arg(group).arg(at));
        TranslatedPattern result;
        result.error = in_.error();
        if (!in_.failed()) {
            result.pcre2 = pcre2_;
            result.group_count = groups_;
            result.names = names_;
        }
        return result;
    }

private:
    // One entry for each group not yet closed. The two flags are those in force outside the group,
    // so that close_group can put them back.
    struct Open {
        int group; // 0 for a group that captures nothing
        bool caseless;
        bool verbose;
        // The index of the opening parenthesis, for the fault about a missing ")".
        qsizetype at;
    };

    void step()
    {
        const char16_t c = in_.peek();
        // The x flag is also written to the output, so PCRE2 skips these characters itself and
        // they can be copied. This returns before at_start_ is cleared, so global flags may still
        // follow white space.
        if (verbose_ && (c == u' ' || (c >= u'\t' && c <= u'\r'))) {
            pcre2_ += QChar(c);
            in_.skip(1);
            return;
        }
        // The comment is copied in one piece up to and including its line feed; a parenthesis or
        // bracket in it must not reach the handlers. Without a line feed it runs to the end of the
        // pattern.
        if (verbose_ && c == u'#') {
            const qsizetype end = in_.text().indexOf(u'\n', in_.pos());
            const qsizetype stop = end < 0 ? in_.size() : end + 1;
            pcre2_ += QStringView(in_.text()).mid(in_.pos(), stop - in_.pos());
            in_.seek(stop);
            return;
        }
        // Tested before at_start_ is cleared, because open_group must still know whether a group
        // such as (?i) stands at the start.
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

    // Copies the surrogate pair at in_.pos(), when there is one there.
    bool take_pair()
    {
        // The bounds test comes before the second read, so a high surrogate at the very end counts
        // as unpaired.
        if (!in_.text().at(in_.pos()).isHighSurrogate() || in_.pos() + 1 >= in_.size() ||
            !in_.text().at(in_.pos() + 1).isLowSurrogate())
            return false;
        pcre2_ += QStringView(in_.text()).mid(in_.pos(), 2);
        in_.skip(2);
        return true;
    }

    // One literal character (a surrogate pair counts as one).
    void literal()
    {
        // Metacharacters such as ".", "*", "|" and "$" also come through here and are copied
        // unchanged.
        if (take_pair())
            return;
        const QChar c = in_.text().at(in_.pos());
        in_.skip(1);
        // Under the flag i an "i" is written as a set of its four case variants, since PCRE2's own
        // folding would miss the dotted and dotless forms.
        if (c.isSurrogate())
            pcre2_ += hex_escape(c.unicode());
        else if (caseless_ && extra_case_class(c.unicode()) >= 0)
            pcre2_ += u'[' + case_class_text(extra_case_class(c.unicode())) + u']';
        else
            pcre2_ += c;
    }

    // A character given by its code outside a class.
    void code_point(char32_t c)
    {
        // The hex form keeps the character literal: \x2A becomes \x{2a} and not a quantifier "*",
        // and a coded space is not skipped in verbose mode.
        const int k = caseless_ ? extra_case_class(c) : -1;
        pcre2_ += k >= 0 ? u'[' + case_class_text(k) + u']' : hex_escape(c);
    }

    // \x, \u, \U, \N at in_.pos() (the backslash); the code point, or nothing after a fault.
    std::optional<char32_t> coded_escape()
    {
        // On success in_ stands behind the escape, but nothing has been written. The callers write
        // the character themselves, because the form differs inside and outside a set.
        const qsizetype start = in_.pos();
        const char16_t kind = in_.peek(1);
        if (kind == u'N') {
            if (in_.peek(2) != u'{') {
                in_.fail(QStringLiteral("missing { at position %1").arg(in_.pos() + 2));
                return std::nullopt;
            }
            const qsizetype close = in_.text().indexOf(u'}', in_.pos() + 3);
            // Covers both "{}" and a pattern that ends right after the brace; a name that has
            // begun but lacks "}" gets the other fault below.
            if (close == in_.pos() + 3 || (close < 0 && in_.pos() + 3 >= in_.size())) {
                in_.fail(QStringLiteral("missing character name at position %1").arg(in_.pos() + 3));
                return std::nullopt;
            }
            if (close < 0) {
                in_.fail(QStringLiteral("missing }, unterminated name at position %1").arg(in_.pos() + 3));
                return std::nullopt;
            }
            const QString name = in_.text().mid(in_.pos() + 3, close - in_.pos() - 3);
            const QByteArray latin = name.toLatin1();
            UErrorCode status = U_ZERO_ERROR;
            UChar32 c = u_charFromName(U_UNICODE_CHAR_NAME, latin.constData(), &status);
            // A name unknown as a standard character name is tried once more as an alias.
            if (U_FAILURE(status)) {
                status = U_ZERO_ERROR;
                c = u_charFromName(U_CHAR_NAME_ALIAS, latin.constData(), &status);
            }
            // toLatin1() replaces characters it cannot hold, so the changed name might match by
            // accident; comparing it with the given name rules that out.
            if (U_FAILURE(status) || QString::fromLatin1(latin) != name) {
                in_.fail(QStringLiteral("undefined character name '%1' at position %2").arg(name).arg(start));
                return std::nullopt;
            }
            in_.seek(close + 1);
            return char32_t(c);
        }
        // The number of digits is exact, not a maximum: \x4g fails and is quoted as "\x4", the
        // part read so far.
        const int digits = kind == u'x' ? 2 : kind == u'u' ? 4 : 8;
        char32_t value = 0;
        for (int k = 0; k < digits; ++k) {
            const char16_t h = in_.at(in_.pos() + 2 + k);
            if (!is_hex(h)) {
                in_.fail(
                    QStringLiteral("incomplete escape %1 at position %2").arg(in_.text().mid(start, 2 + k)).arg(start));
                return std::nullopt;
            }
            // Setting bit 0x20 turns "A" to "F" into lower case, so one subtraction serves both:
            // \x4F gives 4 * 16 + 15 = 79. Eight digits just fit into 32 bits.
            value = value * 16 + char32_t(h <= u'9' ? h - u'0' : (h | 0x20) - u'a' + 10);
        }
        // Only \U has enough digits to get here; \U00110000 is the first value past the last code
        // point.
        if (value > 0x10FFFF) {
            in_.fail(QStringLiteral("bad escape %1 at position %2").arg(in_.text().mid(start, 2 + digits)).arg(start));
            return std::nullopt;
        }
        in_.skip(2 + digits);
        return value;
    }

    // Up to `max_digits` octal digits from `from`; the value and the index behind them.
    std::pair<char32_t, qsizetype> octal(qsizetype from, int max_digits) const
    {
        // Stops at the first character that is no octal digit, so fewer digits than allowed are
        // fine: "101" gives 1 * 64 + 0 * 8 + 1 = 65.
        char32_t value = 0;
        qsizetype j = from;
        for (int k = 0; k < max_digits && is_octal(in_.at(j)); ++k, ++j)
            value = value * 8 + char32_t(in_.at(j) - u'0');
        return {value, j};
    }

    bool octal_in_range(char32_t value, qsizetype start, qsizetype end)
    {
        // Three octal digits can reach 511, but Python accepts no more than 255: \377 passes and
        // \400 is a fault.
        if (value <= 0377)
            return true;
        in_.fail(QStringLiteral("octal escape value %1 outside of range 0-0o377 at position %2")
                     .arg(in_.text().mid(start, end - start))
                     .arg(start));
        return false;
    }

    // An escape outside a class; in_.pos() at the backslash.
    void escape()
    {
        // Kept because in_ may have moved by the time a fault needs the position of the backslash.
        const qsizetype start = in_.pos();
        if (in_.pos() + 1 >= in_.size()) {
            in_.fail(QStringLiteral("bad escape (end of pattern) at position %1").arg(in_.pos()));
            return;
        }
        const char16_t e = in_.peek(1);
        // A leading zero always means an octal character, with at most two more digits. \012 is a
        // line feed, while \08 is the character 0 followed by a literal "8".
        if (e == u'0') {
            const auto [value, end] = octal(in_.pos() + 2, 2);
            in_.seek(end);
            code_point(value);
            return;
        }
        if (is_digit(e)) {
            if (is_digit(in_.peek(2))) {
                // Three octal digits make a character and anything shorter a group number: \123 is
                // "S" (83), \12 is group 12, and \189 is group 18 followed by a literal "9".
                if (is_octal(e) && is_octal(in_.peek(2)) && is_octal(in_.peek(3))) {
                    const auto [value, end] = octal(in_.pos() + 1, 3);
                    if (octal_in_range(value, start, end)) {
                        in_.seek(end);
                        code_point(value);
                    }
                    return;
                }
                back_reference((e - u'0') * 10 + (in_.peek(2) - u'0'), start, in_.pos() + 3);
                return;
            }
            back_reference(e - u'0', start, in_.pos() + 2);
            return;
        }
        if (!is_ascii_letter(e)) {
            // An escaped punctuation mark or other character stands for itself.
            pcre2_ += u'\\';
            // Leaves in_ on the escaped character. The backslash must already be the last
            // character of the output, since literal_escaped may remove it again.
            in_.skip(1);
            literal_escaped();
            return;
        }
        // Python gives a meaning to certain ASCII letters only, and any other letter is a fault.
        // Passing it on would let PCRE2 apply escapes that Python does not have.
        switch (e) {
        case u'a':
            in_.skip(2);
            code_point(0x07);
            return;
        case u'f':
            in_.skip(2);
            code_point(0x0C);
            return;
        case u'n':
            in_.skip(2);
            code_point(0x0A);
            return;
        case u'r':
            in_.skip(2);
            code_point(0x0D);
            return;
        case u't':
            in_.skip(2);
            code_point(0x09);
            return;
        case u'v':
            in_.skip(2);
            code_point(0x0B);
            return;
        // These are spelled alike in both syntaxes and are copied.
        case u'b':
        case u'B':
        case u'A':
        case u'd':
        case u'D':
        case u'w':
        case u'W':
            pcre2_ += QStringView(in_.text()).mid(in_.pos(), 2);
            in_.skip(2);
            return;
        // Python's \Z matches only at the very end. PCRE2's \Z also matches before a final line
        // feed, and its \z is the strict form.
        case u'Z':
            pcre2_ += QStringLiteral("\\z");
            in_.skip(2);
            return;
        // Written out as a set, because the two engines disagree on which characters are white
        // space.
        case u's':
            pcre2_ += u'[' + space_members + u']';
            in_.skip(2);
            return;
        case u'S':
            pcre2_ += QStringLiteral("[^") + space_members + u']';
            in_.skip(2);
            return;
        case u'x':
        case u'u':
        case u'U':
        case u'N':
            if (const std::optional<char32_t> c = coded_escape())
                code_point(*c);
            return;
        default: in_.fail(fault::bad_escape(in_.slice(in_.pos(), 2), in_.pos())); return;
        }
    }

    // The character after an escaping backslash (already written), as itself.
    void literal_escaped()
    {
        if (take_pair())
            return;
        const QChar c = in_.text().at(in_.pos());
        in_.skip(1);
        // An unpaired surrogate is written as a hex escape that brings its own backslash, so the
        // one already written has to go.
        if (c.isSurrogate()) {
            pcre2_.chop(1);
            pcre2_ += hex_escape(c.unicode());
        } else {
            pcre2_ += c;
        }
    }

    void back_reference(int group, qsizetype start, qsizetype end)
    {
        // closed_ has one entry per group plus entry 0, so this test also keeps the index below
        // within range.
        if (group > groups_) {
            in_.fail(QStringLiteral("invalid group reference %1 at position %2").arg(group).arg(start + 1));
            return;
        }
        // A group cannot refer to itself while it is being read: "(a\1)" fails here.
        if (!closed_[std::size_t(group)]) {
            in_.fail(QStringLiteral("cannot refer to an open group at position %1").arg(start));
            return;
        }
        // The braces end the number, so a digit that follows stays a literal: (?P=n)0 must not
        // turn into a reference to group 10.
        pcre2_ += QStringLiteral("\\g{%1}").arg(group);
        in_.seek(end);
    }

    // A quantifier in braces, or a literal brace.
    void braces()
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
        // "{2", "{a}" and "{}" are no quantifiers. The brace is escaped so that PCRE2 cannot read
        // one either, and the characters after it are handled one by one as usual.
        if (in_.at(j) != u'}' || (lo.isEmpty() && !comma)) {
            pcre2_ += QStringLiteral("\\{");
            in_.skip(1);
            return;
        }
        // Compared only when both bounds are given, since "{3,}" has no upper one.
        if (!lo.isEmpty() && !hi.isEmpty() && lo.toULongLong() > hi.toULongLong()) {
            in_.fail(QStringLiteral("min repeat greater than max repeat at position %1").arg(lo_start));
            return;
        }
        // Python reads "{,n}" and "{,}" with a minimum of 0.
        pcre2_ +=
            u'{' + (lo.isEmpty() ? QStringLiteral("0") : lo) + (comma ? QStringLiteral(",") : QString()) + hi + u'}';
        in_.seek(j + 1);
    }

    void push(int group)
    {
        // Must run before in_ moves past the parenthesis and before the group's own flags are
        // applied, because both the position and the outer flags are saved here.
        open_.push_back({group, caseless_, verbose_, in_.pos()});
        at_start_ = false;
    }

    void open_group()
    {
        const qsizetype start = in_.pos();
        // PCRE2 reads "(*" as the start of a control verb, whereas Python sees a "*" with nothing
        // before it.
        if (in_.peek(1) == u'*') {
            in_.fail(QStringLiteral("nothing to repeat at position %1").arg(in_.pos() + 1));
            return;
        }
        if (in_.peek(1) != u'?') {
            capture(QString());
            pcre2_ += u'(';
            in_.skip(1);
            return;
        }
        const char16_t c = in_.peek(2);
        switch (c) {
        case u':':
        case u'=':
        case u'!':
        case u'>':
            // Lookaheads, atomic groups and plain non-capturing groups are written alike in both
            // syntaxes. Group number 0 keeps them out of the count.
            push(0);
            pcre2_ += QStringView(in_.text()).mid(in_.pos(), 3);
            in_.skip(3);
            return;
        case u'<':
            if (in_.peek(3) == u'=' || in_.peek(3) == u'!') {
                push(0);
                pcre2_ += QStringView(in_.text()).mid(in_.pos(), 4);
                in_.skip(4);
                return;
            }
            in_.fail(QStringLiteral("unknown extension ?<%1 at position %2").arg(QChar(in_.peek(3))).arg(start + 1));
            return;
        // A comment ends at the first ")" and opens no group, so nothing is pushed. at_start_ also
        // stays as it is, and global flags may follow.
        case u'#': {
            const qsizetype close = in_.text().indexOf(u')', in_.pos() + 3);
            if (close < 0) {
                in_.fail(QStringLiteral("missing ), unterminated comment at position %1").arg(start));
                return;
            }
            pcre2_ += QStringView(in_.text()).mid(in_.pos(), close + 1 - in_.pos());
            in_.seek(close + 1);
            return;
        }
        case u'P': named(start); return;
        case u'(': condition(start); return;
        default:
            // A minus alone is enough, as in (?-i:...), which only turns flags off.
            if (is_flag(c) || c == u'-') {
                flags(start);
                return;
            }
            in_.fail(c ? QStringLiteral("unknown extension ?%1 at position %2").arg(QChar(c)).arg(start + 1)
                       : QStringLiteral("unexpected end of pattern at position %1").arg(in_.pos() + 2));
        }
    }

    void capture(const QString &name)
    {
        // Groups are numbered in the order of their opening parentheses. Each capture is written
        // as one plain "(", so PCRE2 arrives at the same numbers.
        ++groups_;
        // closed_ must grow together with groups_, because it is indexed by group number.
        closed_.push_back(false);
        if (!name.isEmpty())
            names_.insert(name, groups_);
        push(groups_);
    }

    // A group name from `from` up to `terminator`; empty after a fault.
    QString group_name(qsizetype from, char16_t terminator, qsizetype &end)
    {
        // The caller may use end only when a name comes back; after an empty result it can be -1.
        end = in_.text().indexOf(QChar(terminator), from);
        if (end < 0) {
            in_.fail(QStringLiteral("missing %1, unterminated name at position %2").arg(QChar(terminator)).arg(from));
            return QString();
        }
        const QString name = in_.text().mid(from, end - from);
        if (name.isEmpty()) {
            in_.fail(QStringLiteral("missing group name at position %1").arg(from));
            return QString();
        }
        if (!is_identifier(name)) {
            in_.fail(QStringLiteral("bad character in group name '%1' at position %2").arg(name).arg(from));
            return QString();
        }
        return name;
    }

    // (?P<name>...) and (?P=name). The group is numbered; PCRE2 never sees the name, so
    // names PCRE2 would refuse (letters beyond ASCII) work as in Python.
    void named(qsizetype start)
    {
        const char16_t kind = in_.peek(3);
        qsizetype end = 0;
        if (kind == u'<') {
            const QString name = group_name(in_.pos() + 4, u'>', end);
            if (name.isEmpty())
                return;
            // The number named in the fault is groups_ + 1, the one this group would have
            // received, as capture() has not run yet.
            if (const auto it = names_.constFind(name); it != names_.constEnd()) {
                in_.fail(QStringLiteral("redefinition of group name '%1' as group %2; was group %3 at position %4")
                             .arg(name)
                             .arg(groups_ + 1)
                             .arg(*it)
                             .arg(in_.pos() + 4));
                return;
            }
            capture(name);
            pcre2_ += u'(';
            in_.seek(end + 1);
            return;
        }
        if (kind == u'=') {
            const QString name = group_name(in_.pos() + 4, u')', end);
            if (name.isEmpty())
                return;
            // Only names read so far are known, so a reference to a group defined further on is a
            // fault.
            const auto it = names_.constFind(name);
            if (it == names_.constEnd()) {
                in_.fail(QStringLiteral("unknown group name '%1' at position %2").arg(name).arg(in_.pos() + 4));
                return;
            }
            if (!closed_[std::size_t(*it)]) {
                in_.fail(QStringLiteral("cannot refer to an open group at position %1").arg(start));
                return;
            }
            // step() does not clear this for anything that starts with "(", and no push() happens
            // here, so it is done by hand.
            at_start_ = false;
            pcre2_ += QStringLiteral("\\g{%1}").arg(*it);
            in_.seek(end + 1);
            return;
        }
        in_.fail(QStringLiteral("unknown extension ?P%1 at position %2").arg(QChar(kind)).arg(start + 1));
    }

    // (?(group)yes|no)
    void condition(qsizetype start)
    {
        const qsizetype close = in_.text().indexOf(u')', in_.pos() + 3);
        if (close < 0) {
            in_.fail(QStringLiteral("missing ), unterminated name at position %1").arg(in_.pos() + 3));
            return;
        }
        const QString ref = in_.text().mid(in_.pos() + 3, close - in_.pos() - 3);
        bool number = !ref.isEmpty();
        for (QChar d : ref)
            number = number && is_digit(d.unicode());
        int group = 0;
        if (number) {
            // More than six digits are replaced by 1,000,000, so that toInt() cannot overflow. The
            // check at the end of run() refuses the number unless there are that many groups.
            group = ref.size() > 6 ? 1'000'000 : ref.toInt();
            // Group 0 is the whole match, which no condition can test.
            if (group == 0) {
                in_.fail(QStringLiteral("bad group number at position %1").arg(in_.pos() + 3));
                return;
            }
            // Only numbers wait for the end of the pattern; a name must already be defined here.
            conditions_.emplace_back(group, in_.pos() + 3);
        } else {
            const auto it = names_.constFind(ref);
            if (it == names_.constEnd()) {
                in_.fail(is_identifier(ref)
                             ? QStringLiteral("unknown group name '%1' at position %2").arg(ref).arg(in_.pos() + 3)
                             : QStringLiteral("bad character in group name '%1' at position %2")
                                   .arg(ref)
                                   .arg(in_.pos() + 3));
                return;
            }
            group = *it;
        }
        Q_UNUSED(start);
        // The condition opens a group that the usual ")" closes. The "|" between its two branches
        // passes through as a literal.
        push(0);
        // Always written with the number, even if the pattern gave a name, because PCRE2 knows no
        // names.
        pcre2_ += QStringLiteral("(?(%1)").arg(group);
        in_.seek(close + 1);
    }

    static bool is_flag(char16_t c)
    {
        // Also accepts letters that flags() refuses later, so that they get their own fault
        // instead of "unknown flag".
        return c == u'a' || c == u'i' || c == u'L' || c == u'm' || c == u's' || c == u'u' || c == u'x';
    }

    // (?flags) at the start of the pattern, or (?flags-flags:...) anywhere.
    void flags(qsizetype start)
    {
        qsizetype j = in_.pos() + 2;
        QString on, off;
        while (is_flag(in_.at(j)))
            on += QChar(in_.at(j++));
        const bool has_minus = in_.at(j) == u'-';
        if (has_minus) {
            ++j;
            while (is_flag(in_.at(j)))
                off += QChar(in_.at(j++));
            // A minus needs at least one flag behind it, so "(?i-)" and "(?-:a)" both stop here.
            if (off.isEmpty()) {
                in_.fail(QStringLiteral("missing flag at position %1").arg(j));
                return;
            }
        }
        const char16_t end = in_.at(j);
        if (end != u')' && end != u':') {
            in_.fail(is_ascii_letter(end) ? QStringLiteral("unknown flag at position %1").arg(j)
                                          : QStringLiteral("missing -, : or ) at position %1").arg(j));
            return;
        }
        if (on.contains(u'L')) {
            in_.fail(QStringLiteral("bad inline flags: cannot use 'L' flag with a str pattern at position %1").arg(j));
            return;
        }
        if (off.contains(u'a') || off.contains(u'u') || off.contains(u'L')) {
            in_.fail(QStringLiteral("bad inline flags: cannot turn off flags 'a', 'u' and 'L' at position %1").arg(j));
            return;
        }
        if (on.contains(u'a') && on.contains(u'u')) {
            in_.fail(QStringLiteral("bad inline flags: flags 'a', 'u' and 'L' are incompatible at position %1").arg(j));
            return;
        }
        if (on.contains(u'a')) {
            // Python's ASCII-only classes have no PCRE2 flag here.
            in_.fail(QStringLiteral("ASCII-only matching (?a) is not supported at position %1").arg(start + 2));
            return;
        }
        // Unicode matching is what every pattern gets already: the flag u changes nothing.
        on.remove(u'u');
        if (end == u')') {
            if (has_minus) {
                in_.fail(QStringLiteral("missing : at position %1").arg(j));
                return;
            }
            // The flags apply to the whole pattern, so they must come before everything but other
            // global flags, comments and skipped white space.
            if (!at_start_) {
                in_.fail(QStringLiteral("global flags not at the start of the expression at position %1").arg(start));
                return;
            }
            // Global flags can only add, so "(?i)(?x)" leaves both on. No group is open at this
            // point, so no closing parenthesis will undo them.
            caseless_ = caseless_ || on.contains(u'i');
            verbose_ = verbose_ || on.contains(u'x');
            // For "(?u)" nothing is left once u is removed, and so nothing is written.
            if (!on.isEmpty())
                pcre2_ += QStringLiteral("(?") + on + u')';
            in_.seek(j + 1);
            return;
        }
        // Pushed before the flags change, so that the outer values are saved: in "(?i:a)b" only
        // the "a" ignores case.
        push(0);
        if (on.contains(u'i'))
            caseless_ = true;
        if (off.contains(u'i'))
            caseless_ = false;
        if (on.contains(u'x'))
            verbose_ = true;
        if (off.contains(u'x'))
            verbose_ = false;
        // "(?i-s:" keeps its form and "(?u:" becomes "(?:". The flags m and s need no tracking
        // here, since PCRE2 applies them itself.
        pcre2_ += QStringLiteral("(?") + on + (off.isEmpty() ? QString() : u'-' + off) + u':';
        in_.seek(j + 1);
    }

    void close_group()
    {
        if (open_.empty()) {
            in_.fail(QStringLiteral("unbalanced parenthesis at position %1").arg(in_.pos()));
            return;
        }
        const Open group = open_.back();
        open_.pop_back();
        // From here on back references to the group are allowed. Groups with number 0 have nothing
        // to mark.
        if (group.group > 0)
            closed_[std::size_t(group.group)] = true;
        caseless_ = group.caseless;
        verbose_ = group.verbose;
        pcre2_ += u')';
        in_.skip(1);
    }

    // One member of a class that stands for one character: its code point, written to pcre2_.
    // -1 for a class escape (\d, \s...), -2 after a fault.
    qint64 class_member()
    {
        const QChar c = in_.text().at(in_.pos());
        if (c == u'[') {
            // A "[" inside a set is a literal in Python, never the start of a POSIX class.
            pcre2_ += QStringLiteral("\\[");
            in_.skip(1);
            return u'[';
        }
        if (c != u'\\') {
            // take_pair() has moved two units on, so the low surrogate lies just before in_.pos(),
            // while c still holds the high one.
            if (take_pair())
                return QChar::surrogateToUcs4(c, in_.text().at(in_.pos() - 1));
            in_.skip(1);
            pcre2_ += c.isSurrogate() ? hex_escape(c.unicode()) : QString(c);
            return c.unicode();
        }
        const qsizetype start = in_.pos();
        if (in_.pos() + 1 >= in_.size()) {
            in_.fail(QStringLiteral("bad escape (end of pattern) at position %1").arg(in_.pos()));
            return -2;
        }
        const char16_t e = in_.peek(1);
        // Inside a set digits are never group references: [\1] is the character with code 1, and
        // \8 is a fault.
        if (is_digit(e)) {
            if (!is_octal(e)) {
                in_.fail(fault::bad_escape(in_.slice(in_.pos(), 2), in_.pos()));
                return -2;
            }
            const auto [value, end] = octal(in_.pos() + 1, 3);
            if (!octal_in_range(value, start, end))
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
        // Escapes with a fixed code leave the switch and share the end of the function. Here \b is
        // a backspace, not a word boundary as outside a set.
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
            // Stands for many characters, so it has no code and cannot bound a range.
            pcre2_ += QStringView(in_.text()).mid(in_.pos(), 2);
            in_.skip(2);
            return -1;
        case u's':
            // Written without brackets, as the surrounding set is already open.
            pcre2_ += space_members;
            in_.skip(2);
            return -1;
        case u'S':
            // PCRE2's \S leaves U+180E out, which Python counts; U+001C..U+001F stay a difference.
            pcre2_ += QStringLiteral("\\S\\x{180E}");
            in_.skip(2);
            return -1;
        case u'x':
        case u'u':
        case u'U':
        case u'N': {
            // Returns on its own path because coded_escape() has already moved in_; the skip below
            // would swallow two more characters.
            const std::optional<char32_t> coded = coded_escape();
            if (!coded)
                return -2;
            pcre2_ += hex_escape(*coded);
            return *coded;
        }
        default: in_.fail(fault::bad_escape(in_.slice(in_.pos(), 2), in_.pos())); return -2;
        }
        in_.skip(2);
        pcre2_ += hex_escape(code);
        return code;
    }

    // Reads the whole set in one go, so "(", "#" or a space inside it never reach step(). Each
    // member's code is remembered until the next one shows whether a range follows.
    void character_class()
    {
        const qsizetype start = in_.pos();
        pcre2_ += u'[';
        in_.skip(1);
        if (in_.peek() == u'^') {
            pcre2_ += u'^';
            in_.skip(1);
        }
        bool first = true;
        // The value -2 means that no range can start: at the beginning and after a finished range.
        // In "[a-c-e]" the second "-" is therefore an ordinary member.
        qint64 previous = -2; // the member before, for a range
        qsizetype previous_at = in_.pos();
        unsigned extra = 0;
        for (;;) {
            if (in_.pos() >= in_.size()) {
                in_.fail(QStringLiteral("unterminated character set at position %1").arg(start));
                return;
            }
            // A "]" in first place is a member, as in "[]a]", which holds "]" and "a"; the same
            // goes for the place after "^".
            if (in_.peek() == u']' && !first)
                break;
            first = false;
            // A "-" right before "]" is a literal. After a class escape the test still succeeds,
            // because -1 is not -2, so that "[\d-z]" is reported below.
            if (in_.peek() == u'-' && previous != -2 && in_.pos() + 1 < in_.size() && in_.peek(1) != u']') {
                const qsizetype range_at = previous_at;
                pcre2_ += u'-';
                in_.skip(1);
                const qint64 high = class_member();
                if (high == -2)
                    return;
                // Refuses a class escape at either end as well as reversed bounds. The fault
                // quotes the range as typed, from its first member to in_.pos().
                if (previous < 0 || high < 0 || high < previous) {
                    in_.fail(QStringLiteral("bad character range %1 at position %2")
                                 .arg(in_.text().mid(range_at, in_.pos() - range_at))
                                 .arg(range_at));
                    return;
                }
                // A range can cover case variants that are not typed: a to z includes "i" and so
                // brings in class 0.
                extra |= extra_case_classes_in(char32_t(previous), char32_t(high));
                previous = -2;
                continue;
            }
            previous_at = in_.pos();
            previous = class_member();
            if (in_.failed())
                return;
            if (previous >= 0)
                extra |= extra_case_classes_in(char32_t(previous), char32_t(previous));
        }
        // Under the flag i "[a-z]" is written as the range followed by the four forms of "i". In a
        // negated set the same addition excludes them all.
        if (caseless_) {
            for (int k = 0; k < extra_case_class_count; ++k)
                if (extra & (1u << k))
                    pcre2_ += case_class_text(k);
        }
        pcre2_ += u']';
        in_.skip(1);
    }

    SyntaxReader in_;
    // Incomplete after a fault, which is why run() leaves it out of the result then.
    QString pcre2_;
    // Only i and x are followed, as no other flag changes how the characters are translated.
    bool caseless_ = false;
    bool verbose_ = false;
    bool at_start_ = true; // nothing but global flags read so far
    int groups_ = 0;
    // Also holds groups that capture nothing, since their parentheses must balance and their flags
    // must end too.
    std::vector<Open> open_;
    std::vector<bool> closed_{false}; // by group number; group 0 is the whole match
    QHash<QString, int> names_;
    // Numbered conditions with the position of the number, kept until run() knows the group count.
    std::vector<std::pair<int, qsizetype>> conditions_;
};

} // namespace

// A fresh Translator for each pattern, so no flags or groups carry over from an earlier one.
TranslatedPattern translate_pattern(const QString &python_pattern) { return Translator(python_pattern).run(); }

} // namespace python_regex
