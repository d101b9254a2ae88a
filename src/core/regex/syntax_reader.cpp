/*
 * Builds the fault values and reads what patterns and templates have in common: octal digits and
 * delimited names. The reading methods look ahead from an index they are given and report where
 * they stopped. They leave the cursor alone, so the caller moves it with seek or skip. A refused
 * piece is recorded through fail, and the caller must check for that before using the result.
 */
#include "syntax_reader.h"

#include "chars.h"

#include <unicode/uchar.h>

#include <utility>

namespace python_regex {

namespace fault {

Fault at(FaultKind kind, qsizetype position, QStringList arguments) { return {kind, std::move(arguments), position}; }

Fault bad_escape(QStringView escape, qsizetype position)
{
    return at(FaultKind::BadEscape, position, {escape.toString()});
}

Fault bad_escape_at_end(qsizetype position) { return at(FaultKind::BadEscapeAtEnd, position); }

Fault octal_out_of_range(QStringView escape, qsizetype position)
{
    return at(FaultKind::OctalOutOfRange, position, {escape.toString()});
}

Fault invalid_group_reference(qint64 group, qsizetype position)
{
    return at(FaultKind::InvalidGroupReference, position, {QString::number(group)});
}

Fault open_group_reference(qsizetype position) { return at(FaultKind::OpenGroupReference, position); }

Fault missing(QStringView what, qsizetype position) { return at(FaultKind::Missing, position, {what.toString()}); }

Fault unterminated_name(QChar terminator, qsizetype position)
{
    return at(FaultKind::UnterminatedName, position, {QString(terminator)});
}

Fault missing_group_name(qsizetype position) { return at(FaultKind::MissingGroupName, position); }

Fault bad_group_name(const QString &name, qsizetype position) { return at(FaultKind::BadGroupName, position, {name}); }

Fault unknown_group_name(const QString &name, qsizetype position)
{
    return at(FaultKind::UnknownGroupName, position, {name});
}

} // namespace fault

// Works on code points, so a letter beyond U+FFFF counts as one character. The underscore is
// tested by itself because it may continue an identifier but lacks the start property. "_1"
// passes, while "1a" fails at its first character.
bool is_identifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    bool first = true;
    for (const char32_t c : QStringView(name).toUcs4()) {
        const bool ok = first ? (c == U'_' || u_hasBinaryProperty(UChar32(c), UCHAR_XID_START))
                              : u_hasBinaryProperty(UChar32(c), UCHAR_XID_CONTINUE);
        if (!ok)
            return false;
        first = false;
    }
    return true;
}

std::optional<char16_t> control_escape(char16_t letter)
{
    constexpr std::pair<char16_t, char16_t> table[] = {{u'a', 0x07}, {u'b', 0x08}, {u'f', 0x0C}, {u'n', 0x0A},
                                                       {u'r', 0x0D}, {u't', 0x09}, {u'v', 0x0B}};
    for (const auto &[escape, value] : table)
        if (escape == letter)
            return value;
    return std::nullopt;
}

// Stops early at a non-octal unit or at the text's end, where at() gives 0. For "\101" with from =
// 1 and three digits, the value runs 1, 8, 65 and the returned index is 4.
std::pair<char32_t, qsizetype> SyntaxReader::octal(qsizetype from, int max_digits) const
{
    char32_t value = 0;
    qsizetype j = from;
    for (int k = 0; k < max_digits && is_octal(at(j)); ++k, ++j)
        value = value * 8 + char32_t(at(j) - u'0');
    return {value, j};
}

bool SyntaxReader::octal_in_range(char32_t value, qsizetype start, qsizetype end)
{
    // Three digits can reach 0777, so "\377" (255) passes and "\400" (256) is refused.
    if (value <= 0377)
        return true;
    fail(fault::octal_out_of_range(slice(start, end - start), start));
    return false;
}

// Without a terminator `end` is left at -1, so it must not be used as an index until the fault has
// been ruled out.
QString SyntaxReader::name_until(qsizetype from, char16_t terminator, qsizetype &end)
{
    end = text_.indexOf(QChar(terminator), from);
    if (end < 0) {
        fail(fault::unterminated_name(QChar(terminator), from));
        return QString();
    }
    const QString name = text_.mid(from, end - from);
    if (name.isEmpty())
        fail(fault::missing_group_name(from));
    return name;
}

QString SyntaxReader::group_name(qsizetype from, char16_t terminator, qsizetype &end)
{
    const QString name = name_until(from, terminator, end);
    // name_until has already recorded the fault for an empty name.
    if (name.isEmpty())
        return QString();
    if (!is_identifier(name)) {
        fail(fault::bad_group_name(name, from));
        return QString();
    }
    return name;
}

} // namespace python_regex
