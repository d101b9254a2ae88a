/*
 * Replaces matches of a Python-style regular expression in one string, using PCRE2 on a translated
 * form of the pattern. Both entry points get their pattern from a per-thread cache, whose entries
 * also hold compile errors and the last replacement template in parsed form. A substitution checks
 * the pattern error, then the template error, and only then runs the match loop, which builds the
 * result from unmatched text, literals and captured groups. The match context and JIT stack are
 * shared by the patterns of a thread, so the match limit is set again for each substitution.
 */
#include "python_regex.h"

#include "python_chars.h"
#include "python_pattern.h"
#include "text_rules.h"

#include <pcre2.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace python_regex {

namespace {

// The match limit bounds the work one name may cost: about a million steps, a few milliseconds,
// far more than the patterns that real names need (a pattern over a name of 255 characters whose
// work grows with the square of its length takes a tenth of it), and far less than a runaway
// pattern would spend before it gives up. Each time a pattern hits the limit, its next tries get
// half as much, down to a floor: a runaway pattern over 100,000 names ends within a second, one
// fault per name.
constexpr uint32_t first_match_limit = 1'000'000;
constexpr uint32_t least_match_limit = 20'000;
// Set once per thread context. PCRE2 applies it in its interpreter and ignores it when JIT code
// runs.
constexpr uint32_t depth_limit = 10'000;
constexpr std::size_t cache_size = 8;

QString bad_escape(QStringView escape, qsizetype position)
{
    return QStringLiteral("bad escape %1 at position %2").arg(escape.toString()).arg(position);
}

// PCRE2 takes the buffer size in code units, not bytes, and returns the message length, or a
// negative value for a code it doesn't know; then the bare number is shown.
QString pcre2_message(int code)
{
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(code, buffer, sizeof buffer / sizeof buffer[0]);
    return n > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), n)
                 : QStringLiteral("error %1").arg(code);
}

// One cache entry. A non-empty error means that code and match_data are null, so error must be
// checked before matching. The entry owns both handles and frees them once, which is why it can't
// be copied.
struct Compiled {
    QString pattern;
    QString error;
    pcre2_code *code = nullptr;
    pcre2_match_data *match_data = nullptr;
    uint32_t group_count = 0;
    QHash<QString, int> names;
    // Last template read against this pattern.
    bool has_template = false;
    // The text that pieces and template_error were read from; another replacement text for the
    // same pattern makes substitute read them again.
    QString template_text;
    struct Piece {
        QString literal;
        // -1 marks a literal piece; 0 is the whole match and higher numbers are capture groups.
        int group = -1;
    };
    std::vector<Piece> pieces;
    QString template_error;
    int limit_hits = 0; // tries that ended at the match limit
    // Halves the budget once per hit: 500,000 after one, 31,250 after five; the sixth would give
    // 15,625, so the floor of 20,000 holds from there. The shift is capped at 31 because shifting
    // a 32-bit value by 32 or more is undefined.
    uint32_t match_limit() const { return std::max(least_match_limit, first_match_limit >> std::min(limit_hits, 31)); }

    Compiled() = default;
    Compiled(const Compiled &) = delete;
    Compiled &operator=(const Compiled &) = delete;
    ~Compiled()
    {
        if (match_data)
            pcre2_match_data_free(match_data);
        if (code)
            pcre2_code_free(code);
    }
};

struct MatchResources {
    pcre2_match_context *context = nullptr;
    pcre2_jit_stack *jit_stack = nullptr;
    MatchResources()
    {
        context = pcre2_match_context_create(nullptr);
        pcre2_set_depth_limit(context, depth_limit);
        // The stack starts at 32 KiB and may grow to 1 MiB. A pattern that needs more ends with
        // PCRE2_ERROR_JIT_STACKLIMIT, which substitute reports as too complex.
        jit_stack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
        if (jit_stack)
            pcre2_jit_stack_assign(context, nullptr, jit_stack);
    }
    ~MatchResources()
    {
        if (jit_stack)
            pcre2_jit_stack_free(jit_stack);
        pcre2_match_context_free(context);
    }
};

MatchResources &match_resources()
{
    // Per thread, because a JIT stack must not serve two matches at once and substitute changes
    // the limit in the context.
    thread_local MatchResources resources;
    return resources;
}

// Gives back an entry even when translation or compilation fails, with the reason in its error, so
// that failures are cached like good patterns.
std::unique_ptr<Compiled> compile_new(const QString &pattern)
{
    auto compiled = std::make_unique<Compiled>();
    compiled->pattern = pattern;
    const TranslatedPattern translated = translate_pattern(pattern);
    compiled->error = translated.error;
    if (!compiled->error.isEmpty())
        return compiled;
    int error_code = 0;
    PCRE2_SIZE error_offset = 0;
    // The length is passed, so a NUL inside the pattern doesn't end it. PCRE2_UCP makes classes
    // such as \w and \d follow Unicode properties rather than ASCII.
    compiled->code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.pcre2.utf16()), PCRE2_SIZE(translated.pcre2.size()),
                      PCRE2_UTF | PCRE2_UCP, &error_code, &error_offset, nullptr);
    if (!compiled->code) {
        compiled->error = pcre2_message(error_code) + QStringLiteral(" at position %1").arg(error_offset);
        return compiled;
    }
    // The result can be ignored: without JIT code, pcre2_match falls back to the interpreter.
    pcre2_jit_compile(compiled->code, PCRE2_JIT_COMPLETE);
    pcre2_pattern_info(compiled->code, PCRE2_INFO_CAPTURECOUNT, &compiled->group_count);
    compiled->names = translated.names;
    // Sized for all the pattern's groups, so substitute can index the offsets of each group up to
    // group_count.
    compiled->match_data = pcre2_match_data_create_from_pattern(compiled->code, nullptr);
    return compiled;
}

// A few patterns per thread, most recent first.
Compiled &compiled_pattern(const QString &pattern)
{
    // The entries are held by pointer, so reordering the vector doesn't move them. A returned
    // reference stays valid until its entry is evicted by later patterns on this thread.
    thread_local std::vector<std::unique_ptr<Compiled>> cache;
    for (std::size_t i = 0; i < cache.size(); ++i) {
        if (cache[i]->pattern == pattern) {
            // Moves entry i to the front and shifts those before it back by one: with i = 2, a b c
            // d becomes c a b d.
            if (i != 0)
                std::rotate(cache.begin(), cache.begin() + qsizetype(i), cache.begin() + qsizetype(i) + 1);
            return *cache.front();
        }
    }
    if (cache.size() == cache_size)
        cache.pop_back();
    cache.insert(cache.begin(), compile_new(pattern));
    return *cache.front();
}

// Reads the replacement template into literal pieces and group references.
QString read_template(const Compiled &c, const QString &t, std::vector<Compiled::Piece> &pieces)
{
    // An empty return value means success. After an error the pieces may be half filled and must
    // not be used.
    pieces.clear();
    QString literal;
    // Must run before a group piece is added, or the literal text collected so far would land
    // after the group.
    const auto flush = [&] {
        if (!literal.isEmpty()) {
            pieces.push_back({literal, -1});
            literal.clear();
        }
    };
    const auto add_group = [&](int group, qsizetype position) -> QString {
        // Group 0 passes, since it stands for the whole match.
        if (group > int(c.group_count))
            return QStringLiteral("invalid group reference %1 at position %2").arg(group).arg(position);
        flush();
        pieces.push_back({QString(), group});
        return QString();
    };
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = t.at(i).unicode();
        if (ch == u'$' && i + 1 < n && t.at(i + 1) >= u'1' && t.at(i + 1) <= u'9') {
            // "$1".."$99" name a group only where the pattern has that group, as the help
            // teaches; two digits when that group exists, else one. Any other "$" is itself.
            const int one = t.at(i + 1).unicode() - u'0';
            const int two =
                i + 2 < n && is_digit(t.at(i + 2).unicode()) ? one * 10 + (t.at(i + 2).unicode() - u'0') : -1;
            // With 12 groups "$12" is group 12; with 3 groups it is group 1 followed by a literal
            // "2"; with none the "$" falls through as plain text.
            const int group = two > 0 && two <= int(c.group_count) ? two : one <= int(c.group_count) ? one : -1;
            if (group > 0) {
                flush();
                pieces.push_back({QString(), group});
                // Skips the digits used; the loop's own ++i accounts for the "$".
                i += group == two ? 2 : 1;
                continue;
            }
        }
        if (ch != u'\\') {
            literal += QChar(ch);
            continue;
        }
        if (i + 1 >= n)
            return QStringLiteral("bad escape (end of pattern) at position %1").arg(i);
        const char16_t e = t.at(i + 1).unicode();
        const qsizetype at = i;
        if (e == u'g') {
            if (i + 2 >= n || t.at(i + 2) != u'<')
                return QStringLiteral("missing < at position %1").arg(i + 2);
            const qsizetype close = t.indexOf(u'>', i + 3);
            if (close < 0)
                return QStringLiteral("missing >, unterminated name at position %1").arg(i + 3);
            const QString name = t.mid(i + 3, close - i - 3);
            if (name.isEmpty())
                return QStringLiteral("missing group name at position %1").arg(i + 3);
            bool all_digits = true;
            // The test against 128 keeps digits of other scripts out of the numeric path.
            for (QChar d : name)
                all_digits = all_digits && d.unicode() < 128 && is_digit(d.unicode());
            int group = -1;
            if (all_digits) {
                // Ten digits or more could overflow int, so INT_MAX stands in, which add_group
                // refuses as larger than the group count.
                group = name.size() > 9 ? INT_MAX : name.toInt();
            } else if (!is_identifier(name)) {
                return QStringLiteral("bad character in group name '%1' at position %2").arg(name).arg(i + 3);
            } else {
                group = c.names.value(name, -1);
                if (group < 0)
                    return QStringLiteral("unknown group name '%1'").arg(name);
            }
            if (QString err = add_group(group, i + 3); !err.isEmpty())
                return err;
            i = close;
            continue;
        }
        // A leading zero always means an octal character, with up to two more digits: "\012" is 1
        // * 8 + 2 = 10, a line feed, and "\0" alone is NUL.
        if (e == u'0') {
            int value = 0;
            qsizetype j = i + 2;
            for (int k = 0; k < 2 && j < n && is_octal(t.at(j).unicode()); ++k, ++j)
                value = value * 8 + (t.at(j).unicode() - u'0');
            literal += QChar(char16_t(value));
            i = j - 1;
            continue;
        }
        if (is_digit(e)) {
            if (i + 2 < n && is_digit(t.at(i + 2).unicode())) {
                // Three octal digits are a character, not a group: "\101" is 64 + 0 + 1 = 65, "A".
                // The largest accepted value is 255, so "\400" (256) is an error.
                if (is_octal(e) && is_octal(t.at(i + 2).unicode()) && i + 3 < n && is_octal(t.at(i + 3).unicode())) {
                    const int value =
                        (e - u'0') * 64 + (t.at(i + 2).unicode() - u'0') * 8 + (t.at(i + 3).unicode() - u'0');
                    if (value > 0377)
                        return QStringLiteral("octal escape value %1 outside of range 0-0o377 at position %2")
                            .arg(t.mid(i, 4))
                            .arg(at);
                    literal += QChar(char16_t(value));
                    i += 3;
                    continue;
                }
                // Two digits are taken together whether or not that group exists: "\12" in a
                // pattern with one group is an error, unlike "$12".
                const int group = (e - u'0') * 10 + (t.at(i + 2).unicode() - u'0');
                if (QString err = add_group(group, at + 1); !err.isEmpty())
                    return err;
                i += 2;
                continue;
            }
            if (QString err = add_group(e - u'0', at + 1); !err.isEmpty())
                return err;
            i += 1;
            continue;
        }
        switch (e) {
        case u'a': literal += QChar(0x07); break;
        case u'b': literal += QChar(0x08); break;
        case u'f': literal += QChar(0x0C); break;
        case u'n': literal += QChar(0x0A); break;
        case u'r': literal += QChar(0x0D); break;
        case u't': literal += QChar(0x09); break;
        case u'v': literal += QChar(0x0B); break;
        case u'\\': literal += u'\\'; break;
        default:
            // Unknown letter escapes are errors, while other characters keep their backslash: "\."
            // yields both characters.
            if (is_ascii_letter(e))
                return bad_escape(QStringView(t).mid(at, 2), at);
            literal += u'\\';
            literal += QChar(e);
        }
        ++i;
    }
    flush();
    return QString();
}

} // namespace

// Compiles through the cache, so a substitution with the same pattern soon after on this thread
// finds it ready. Empty means the pattern is valid.
QString pattern_error(const QString &pattern) { return compiled_pattern(pattern).error; }

SubstitutionResult substitute(const QString &pattern, const QString &replacement, const QString &subject)
{
    SubstitutionResult result;
    Compiled &c = compiled_pattern(pattern);
    if (!c.error.isEmpty()) {
        result.error = c.error;
        return result;
    }
    if (!c.has_template || c.template_text != replacement) {
        c.template_error = read_template(c, replacement, c.pieces);
        c.template_text = replacement;
        c.has_template = true;
    }
    // Reported before any matching, so a bad template fails even for a subject the pattern doesn't
    // match.
    if (!c.template_error.isEmpty()) {
        result.error = c.template_error;
        return result;
    }

    MatchResources &resources = match_resources();
    pcre2_set_match_limit(resources.context, c.match_limit());
    // A name that is not valid Unicode holds unpaired surrogates, which PCRE2 cannot match. The
    // scan runs over a copy in which each is U+FFFF, a noncharacter that, like an unpaired
    // surrogate in Python, is matched by "." and by negated classes but by no letter, digit or
    // space class. One unit stands for one unit, so every offset holds for the real name, from
    // which all text is copied.
    const QString shadow = text_rules::has_lone_surrogate(subject)
                               ? text_rules::replace_lone_surrogates(subject, QChar(0xFFFF))
                               : QString();
    // A null shadow means the subject needed no copy. Both operands are const lvalues, so the
    // pointer refers to a string that outlives the loop, not to a temporary.
    const auto *data = reinterpret_cast<PCRE2_SPTR>((shadow.isNull() ? subject : shadow).utf16());
    const PCRE2_SIZE length = PCRE2_SIZE(subject.size());
    PCRE2_SIZE position = 0;
    PCRE2_SIZE copied = 0;
    uint32_t options = 0;
    QString out;
    // The end itself is a valid start, so an empty subject or the point after the last character
    // can still give an empty match.
    while (position <= length) {
        const int rc = pcre2_match(c.code, data, length, position, options, c.match_data, resources.context);
        if (rc == PCRE2_ERROR_NOMATCH)
            break;
        if (rc < 0) {
            const bool too_complex =
                rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT;
            // Only the match limit lowers the budget for later subjects; the depth and JIT stack
            // limits leave it as it is.
            if (rc == PCRE2_ERROR_MATCHLIMIT)
                ++c.limit_hits;
            result.error = too_complex ? QStringLiteral("pattern too complex for this name (%1)").arg(pcre2_message(rc))
                                       : pcre2_message(rc);
            return result;
        }
        if (out.isEmpty())
            out.reserve(subject.size() + 16);
        const PCRE2_SIZE *ov = pcre2_get_ovector_pointer(c.match_data);
        const PCRE2_SIZE start = ov[0];
        const PCRE2_SIZE end = ov[1];
        // Adds the text between the previous match and this one.
        out += QStringView(subject).mid(qsizetype(copied), qsizetype(start - copied));
        for (const Compiled::Piece &piece : c.pieces) {
            if (piece.group < 0) {
                out += piece.literal;
                continue;
            }
            const PCRE2_SIZE gs = ov[2 * piece.group];
            const PCRE2_SIZE ge = ov[2 * piece.group + 1];
            // A group that took no part in the match has unset offsets and adds nothing.
            if (gs != PCRE2_UNSET && ge >= gs)
                out += QStringView(subject).mid(qsizetype(gs), qsizetype(ge - gs));
        }
        copied = end;
        // An empty match may not be followed by another empty one at the same point.
        options = (start == end) ? PCRE2_NOTEMPTY_ATSTART : 0;
        position = end;
    }
    // Nothing was replaced or removed, so the subject is returned as it is. Deleting a whole name
    // also leaves out empty, but then copied is above 0 and the code below returns the empty text.
    if (copied == 0 && out.isEmpty()) {
        result.text = subject;
        return result;
    }
    out += QStringView(subject).mid(qsizetype(copied));
    result.text = out;
    return result;
}

} // namespace python_regex
