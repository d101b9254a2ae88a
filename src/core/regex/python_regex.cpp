#include "python_regex.h"

#include "chars.h"
#include "faults.h"
#include "pattern.h"
#include "syntax_reader.h"
#include "text_rules.h"

#include <pcre2.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <vector>

namespace python_regex {

namespace {

// The match limit bounds the work one name may cost: four million steps, about ten milliseconds,
// far more than the patterns that real names need (a pattern over a name of 255 characters whose
// work grows with the square of its length takes a fortieth of it), as much as Python spends on
// a nested repeat over a name of 19 characters ("((.*)*(?=1))"), and far less than a runaway
// pattern would spend before it gives up. Each time a pattern hits the limit, its next tries get
// half as much, down to a floor: a runaway pattern over 100,000 names ends within a second, one
// fault per name.
constexpr uint32_t first_match_limit = 4'000'000;
constexpr uint32_t least_match_limit = 20'000;
constexpr uint32_t depth_limit = 10'000;
constexpr std::size_t cache_size = 8;

QString pcre2_message(int code)
{
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(code, buffer, sizeof buffer / sizeof buffer[0]);
    return n > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), n)
                 : QStringLiteral("error %1").arg(code);
}

struct Compiled {
    QString pattern;
    std::optional<Fault> error;
    pcre2_code *code = nullptr;
    pcre2_match_data *match_data = nullptr;
    uint32_t group_count = 0;
    QHash<QString, int> names;
    bool callouts = false;
    // Last template read against this pattern.
    bool has_template = false;
    QString template_text;
    struct Piece {
        QString literal;
        int group = -1;
    };
    std::vector<Piece> pieces;
    std::optional<Fault> template_error;
    int limit_hits = 0; // tries that ended at the match limit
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

// A case-insensitive reference to a group, compared as Python compares it: character by
// character, equal when their simple lower cases are. "(?C{n})" compares group n's text with the
// name's from the current position and keeps where the match would end; each "(?C1)" lets the
// loop that follows take one more character while it has not reached that end.
struct ReferenceEnd {
    PCRE2_SIZE end = 0;
};

char32_t code_point_at(PCRE2_SPTR text, PCRE2_SIZE length, PCRE2_SIZE &i)
{
    const char16_t c = char16_t(text[i++]);
    if (QChar::isHighSurrogate(c) && i < length && QChar::isLowSurrogate(char16_t(text[i])))
        return QChar::surrogateToUcs4(c, char16_t(text[i++]));
    return c;
}

int reference_callout(pcre2_callout_block *block, void *data)
{
    auto *state = static_cast<ReferenceEnd *>(data);
    if (block->callout_string_length == 0)
        return block->current_position < state->end ? 0 : 1;
    const auto group =
        QStringView(reinterpret_cast<const char16_t *>(block->callout_string), qsizetype(block->callout_string_length))
            .toUInt();
    if (group >= block->capture_top || block->offset_vector[2 * group] == PCRE2_UNSET)
        return 1;
    PCRE2_SIZE from = block->offset_vector[2 * group];
    const PCRE2_SIZE to = block->offset_vector[2 * group + 1];
    PCRE2_SIZE at = block->current_position;
    while (from < to) {
        if (at >= block->subject_length)
            return 1;
        const char32_t a = code_point_at(block->subject, to, from);
        const char32_t b = code_point_at(block->subject, block->subject_length, at);
        if (a != b && u_tolower(UChar32(a)) != u_tolower(UChar32(b)))
            return 1;
    }
    state->end = at;
    return 0;
}

// The program's rules run on one thread at a time; the lock makes sure of it for the caches and
// the match resources below, which PCRE2 does not share between threads.
std::mutex engine_lock;

MatchResources &match_resources()
{
    static MatchResources resources;
    return resources;
}

int compilations = 0;      // patterns compiled, for the tests
int template_readings = 0; // templates read, for the tests

std::unique_ptr<Compiled> compile_new(const QString &pattern)
{
    ++compilations;
    auto compiled = std::make_unique<Compiled>();
    compiled->pattern = pattern;
    const TranslatedPattern translated = translate_pattern(pattern);
    compiled->error = translated.error;
    if (compiled->error)
        return compiled;
    int error_code = 0;
    PCRE2_SIZE error_offset = 0;
    compiled->code = pcre2_compile(
        reinterpret_cast<PCRE2_SPTR>(translated.pcre2.utf16()), PCRE2_SIZE(translated.pcre2.size()),
        // ALT_CIRCUMFLEX: "^" in multi-line mode also after a newline that ends
        // the name, as in Python.
        PCRE2_UTF | PCRE2_UCP | PCRE2_NO_AUTO_POSSESS | PCRE2_ALT_CIRCUMFLEX, &error_code, &error_offset, nullptr);
    if (!compiled->code && error_code == PCRE2_ERROR_LOOKBEHIND_NOT_FIXED_LENGTH) {
        // Python names no position for it either.
        compiled->error = Fault{FaultKind::LookBehindNotFixedWidth, {}, -1};
        return compiled;
    }
    if (!compiled->code) {
        // Said in the user's pattern, where the item PCRE2 stopped in was read; PCRE2's own words
        // and offset for the run log.
        compiled->error = Fault{FaultKind::EngineRefused,
                                {},
                                translated.source_position(qsizetype(error_offset)),
                                QStringLiteral("%1 (offset %2)").arg(pcre2_message(error_code)).arg(error_offset)};
        return compiled;
    }
    pcre2_jit_compile(compiled->code, PCRE2_JIT_COMPLETE);
    pcre2_pattern_info(compiled->code, PCRE2_INFO_CAPTURECOUNT, &compiled->group_count);
    compiled->names = translated.names;
    compiled->callouts = translated.callouts;
    compiled->match_data = pcre2_match_data_create_from_pattern(compiled->code, nullptr);
    return compiled;
}

// A few patterns, most recent first.
Compiled &compiled_pattern(const QString &pattern)
{
    static std::vector<std::unique_ptr<Compiled>> cache;
    for (std::size_t i = 0; i < cache.size(); ++i) {
        if (cache[i]->pattern == pattern) {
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

// A number as Python's int() reads one: white space around it, a sign, decimal digits of any
// script ("１"), single underscores between digits. Large numbers are capped (a group number so
// large names no group); none when the text is no number.
std::optional<qint64> python_int(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    qint64 value = 0;
    bool digit_before = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'_' && digit_before && i + 1 < text.size() && text[i + 1].isDigit()) {
            digit_before = false;
            continue;
        }
        if (c.category() != QChar::Number_DecimalDigit)
            return std::nullopt;
        value = std::min<qint64>(value * 10 + c.digitValue(), INT_MAX);
        digit_before = true;
    }
    if (!digit_before)
        return std::nullopt;
    return negative ? -value : value;
}

// Reads a replacement template into literal pieces and group references, as Python's
// re.sub reads it, plus "$1"-style references.
class TemplateReader {
public:
    TemplateReader(const Compiled &compiled, const QString &text, std::vector<Compiled::Piece> &pieces)
        : in_(text), group_count_(qint64(compiled.group_count)), names_(compiled.names), pieces_(pieces)
    {
    }

    // The fault, or none when the whole template was read.
    std::optional<Fault> run()
    {
        pieces_.clear();
        while (!in_.done() && !in_.failed()) {
            const char16_t c = in_.peek();
            if (c == u'$' && dollar_group())
                continue;
            if (c == u'\\') {
                escape();
                continue;
            }
            literal_ += QChar(c);
            in_.skip(1);
        }
        flush();
        return in_.error();
    }

private:
    // "$1".."$99" name a group only where the pattern has that group, as the help teaches; two
    // digits when that group exists, else one. Any other "$" is itself.
    bool dollar_group()
    {
        const char16_t first = in_.peek(1);
        if (first < u'1' || first > u'9')
            return false;
        const int one = first - u'0';
        const int two = is_digit(in_.peek(2)) ? one * 10 + (in_.peek(2) - u'0') : -1;
        const int group = two > 0 && two <= group_count_ ? two : one <= group_count_ ? one : -1;
        if (group <= 0)
            return false;
        add_group(group, in_.pos());
        in_.skip(group == two ? 3 : 2);
        return true;
    }

    void escape()
    {
        const qsizetype at = in_.pos();
        if (at + 1 >= in_.size()) {
            in_.fail(fault::bad_escape_at_end(at));
            return;
        }
        const char16_t e = in_.peek(1);
        if (e == u'g')
            return named_group();
        if (is_digit(e))
            return digits();
        in_.skip(2);
        if (const std::optional<char16_t> control = control_escape(e))
            literal_ += QChar(*control);
        else if (e == u'\\')
            literal_ += u'\\';
        else if (is_ascii_letter(e))
            in_.fail(fault::bad_escape(in_.slice(at, 2), at));
        else
            literal_ += u'\\' + QString(QChar(e));
    }

    // \g<number> or \g<name>
    void named_group()
    {
        const qsizetype at = in_.pos();
        if (in_.peek(2) != u'<') {
            in_.fail(fault::missing(u"<", at + 2));
            return;
        }
        qsizetype close = 0;
        const QString name = in_.name_until(at + 3, u'>', close);
        if (name.isEmpty())
            return;
        qint64 group = -1;
        if (is_identifier(name)) {
            group = names_.value(name, -1);
            if (group < 0) {
                in_.fail(fault::at(FaultKind::UnknownGroupName, -1, {name}));
                return;
            }
        } else if (const std::optional<qint64> number = python_int(name); number && *number >= 0) {
            group = *number;
        } else {
            in_.fail(fault::bad_group_name(name, at + 3));
            return;
        }
        add_group(group, at + 3);
        in_.seek(close + 1);
    }

    // \0 and octal escapes of three digits are characters; one or two other digits name a group.
    void digits()
    {
        const qsizetype at = in_.pos();
        const char16_t e = in_.peek(1);
        if (e == u'0') {
            const auto [value, end] = in_.octal(at + 2, 2);
            literal_ += QChar(char16_t(value));
            in_.seek(end);
            return;
        }
        if (!is_digit(in_.peek(2))) {
            add_group(e - u'0', at + 1);
            in_.skip(2);
            return;
        }
        if (is_octal(e) && is_octal(in_.peek(2)) && is_octal(in_.peek(3))) {
            const auto [value, end] = in_.octal(at + 1, 3);
            if (in_.octal_in_range(value, at, end))
                literal_ += QChar(char16_t(value));
            in_.seek(end);
            return;
        }
        add_group((e - u'0') * 10 + (in_.peek(2) - u'0'), at + 1);
        in_.skip(3);
    }

    void add_group(qint64 group, qsizetype position)
    {
        if (group > group_count_) {
            in_.fail(fault::invalid_group_reference(group, position));
            return;
        }
        flush();
        pieces_.push_back({QString(), int(group)});
    }

    void flush()
    {
        if (!literal_.isEmpty()) {
            pieces_.push_back({literal_, -1});
            literal_.clear();
        }
    }

    SyntaxReader in_;
    const qint64 group_count_;
    const QHash<QString, int> &names_;
    std::vector<Compiled::Piece> &pieces_;
    QString literal_;
};

} // namespace

std::optional<Fault> pattern_fault(const QString &pattern)
{
    const std::lock_guard lock(engine_lock);
    return compiled_pattern(pattern).error;
}

QString pattern_error(const QString &pattern)
{
    const std::optional<Fault> fault = pattern_fault(pattern);
    return fault ? chinese_text(*fault, pattern) : QString();
}

QString SubstitutionResult::error() const { return fault ? chinese_text(*fault, fault_source) : QString(); }

namespace {

// The template read for this pattern, or the fault of either.
std::optional<Fault> prepare(Compiled &c, const QString &replacement)
{
    if (c.error)
        return c.error;
    if (!c.has_template || c.template_text != replacement) {
        ++template_readings;
        c.template_error = TemplateReader(c, replacement, c.pieces).run();
        c.template_text = replacement;
        c.has_template = true;
    }
    return c.template_error;
}

// The fault of a match that ended in an error; a pattern that hit the match limit gets less
// for its next names.
Fault match_fault(Compiled &c, int rc)
{
    switch (rc) {
    case PCRE2_ERROR_MATCHLIMIT: ++c.limit_hits; return Fault{FaultKind::MatchLimit, {}, -1};
    case PCRE2_ERROR_DEPTHLIMIT: return Fault{FaultKind::DepthLimit, {}, -1};
    case PCRE2_ERROR_JIT_STACKLIMIT: return Fault{FaultKind::TooComplex, {}, -1, pcre2_message(rc)};
    default: return Fault{FaultKind::MatchFailed, {QString::number(rc)}, -1, pcre2_message(rc)};
    }
}

// The text PCRE2 scans for a name. A name that is not valid Unicode holds unpaired surrogates,
// which PCRE2 cannot match: in the scanned copy each stands for a private-use character of its
// own, U+F0000 + (surrogate - U+D800), which a pattern that names that surrogate names too (see
// the pattern translator). Like an unpaired surrogate in Python it is matched by "." and by
// negated classes but by no letter, digit or space class. It takes two units where the
// surrogate took one, so offsets in the copy map back to the name, from which all text is copied.
struct ScannedName {
    QString copy;                       // empty when the name itself is scanned
    std::vector<qsizetype> name_offset; // for each offset of the copy, the name's offset
    qsizetype to_name(PCRE2_SIZE offset) const
    {
        return name_offset.empty() ? qsizetype(offset) : name_offset[std::size_t(offset)];
    }
};

ScannedName scanned_name(const QString &name)
{
    ScannedName scanned;
    if (!text_rules::has_lone_surrogate(name))
        return scanned;
    scanned.copy.reserve(name.size() + 8);
    scanned.name_offset.reserve(std::size_t(name.size()) + 9);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool paired = (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) ||
                            (c.isLowSurrogate() && i > 0 && name.at(i - 1).isHighSurrogate());
        if (c.isSurrogate() && !paired) {
            scanned.copy += QChar::highSurrogate(stand_in(c.unicode()));
            scanned.copy += QChar::lowSurrogate(stand_in(c.unicode()));
            scanned.name_offset.push_back(i);
            scanned.name_offset.push_back(i);
        } else {
            scanned.copy += c;
            scanned.name_offset.push_back(i);
        }
    }
    scanned.name_offset.push_back(name.size());
    return scanned;
}

// The template expanded for the match whose offsets are `ov`.
void append_expansion(const Compiled &c, const PCRE2_SIZE *ov, const QString &subject, const ScannedName &scanned,
                      QString &out)
{
    for (const Compiled::Piece &piece : c.pieces) {
        if (piece.group < 0) {
            out += piece.literal;
            continue;
        }
        const PCRE2_SIZE gs = ov[2 * piece.group];
        const PCRE2_SIZE ge = ov[2 * piece.group + 1];
        if (gs != PCRE2_UNSET && ge >= gs) {
            const qsizetype from = scanned.to_name(gs);
            out += QStringView(subject).mid(from, scanned.to_name(ge) - from);
        }
    }
}

} // namespace

SubstitutionResult substitute(const QString &pattern, const QString &replacement, const QString &subject)
{
    const std::lock_guard lock(engine_lock);
    SubstitutionResult result;
    Compiled &c = compiled_pattern(pattern);
    if (const std::optional<Fault> fault = prepare(c, replacement)) {
        result.fault = fault;
        result.fault_source = c.error ? pattern : replacement;
        return result;
    }

    MatchResources &resources = match_resources();
    pcre2_set_match_limit(resources.context, c.match_limit());
    ReferenceEnd reference_end;
    pcre2_set_callout(resources.context, c.callouts ? reference_callout : nullptr, &reference_end);
    const ScannedName scanned = scanned_name(subject);
    const QString &scan = scanned.copy.isEmpty() ? subject : scanned.copy;
    const auto *data = reinterpret_cast<PCRE2_SPTR>(scan.utf16());
    const PCRE2_SIZE length = PCRE2_SIZE(scan.size());
    PCRE2_SIZE position = 0;
    PCRE2_SIZE copied = 0;
    uint32_t options = 0;
    QString out;
    while (position <= length) {
        const int rc = pcre2_match(c.code, data, length, position, options, c.match_data, resources.context);
        if (rc == PCRE2_ERROR_NOMATCH)
            break;
        if (rc < 0) {
            result.fault = match_fault(c, rc);
            return result;
        }
        if (out.isEmpty())
            out.reserve(subject.size() + 16);
        const PCRE2_SIZE *ov = pcre2_get_ovector_pointer(c.match_data);
        out += QStringView(subject).mid(qsizetype(copied), scanned.to_name(ov[0]) - qsizetype(copied));
        append_expansion(c, ov, subject, scanned, out);
        copied = PCRE2_SIZE(scanned.to_name(ov[1]));
        // An empty match may not be followed by another empty one at the same point.
        options = (ov[0] == ov[1]) ? PCRE2_NOTEMPTY_ATSTART : 0;
        position = ov[1];
    }
    if (copied == 0 && out.isEmpty()) {
        result.text = subject;
        return result;
    }
    out += QStringView(subject).mid(qsizetype(copied));
    result.text = out;
    return result;
}

namespace testing {
int compilations()
{
    const std::lock_guard lock(engine_lock);
    return python_regex::compilations;
}
int template_readings()
{
    const std::lock_guard lock(engine_lock);
    return python_regex::template_readings;
}
} // namespace testing

} // namespace python_regex
