/*
 * Turns a stored double and a number format code into the text a cell shows. NumberFormat parses
 * the code once into sections; show picks one of them by condition or by sign, hands a dated one
 * to date_in and others to number_in. That function scales the value, settles the minus sign, and
 * then chooses between General, bare text, scientific, fraction and plain digit layout. The plain
 * and scientific layouts round on a string of decimal digits, not on the double. Codes that mean
 * General are never parsed and leave the section list empty, so show has to test for them first.
 */
#include "number_format.h"

#include "number_format_code.h"

#include <cmath>

namespace list_files {

using namespace format_code;

namespace {

// Only the mantissa loses its trailing zeros: "1.50000e+20" becomes "1.5e+20" with the exponent
// whole. Text without a point is left alone, or "100" would turn into "1".
QString strip_zeros(QString text)
{
    const qsizetype e = text.indexOf(u'e', 0, Qt::CaseInsensitive);
    QString mantissa = e < 0 ? text : text.first(e);
    const QString exponent = e < 0 ? QString() : text.mid(e);
    if (mantissa.contains(u'.')) {
        while (mantissa.endsWith(u'0'))
            mantissa.chop(1);
        if (mantissa.endsWith(u'.'))
            mantissa.chop(1);
    }
    return mantissa + exponent;
}

// `v` must be finite and not zero, because its logarithm gives the place of the first digit. For
// 123456.789123 at precision 10 that place is 5, which leaves 10 - 1 - 5 = 4 decimals:
// "123456.7891".
QString to_precision(double v, int precision)
{
    const int e = int(std::floor(std::log10(std::fabs(v))));
    if (e < -6 || e >= precision)
        return QString::number(v, 'e', precision - 1);
    return QString::number(v, 'f', std::max(0, precision - 1 - e));
}

// The integer and fraction digits of |value| rounded half away from zero to `decimals` places, from
// its fifteen significant digits (all a spreadsheet keeps).
std::pair<QString, QString> fixed_digits(double value, int decimals)
{
    // One digit before the point and fourteen after it drop the binary noise before any rounding
    // is done. 1.005 is stored slightly too low, yet reads here as 1.00500000000000 and so gives
    // 1.01 at two places.
    const QString scientific = QString::asprintf("%.14e", std::fabs(value));
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.first(e).remove(u'.');
    const int exponent = scientific.mid(e + 1).toInt();
    int point = exponent + 1; // digits before the point
    // 0.001 has exponent -3, so `point` is -2: two zeros go in front, the digits read "00100..."
    // and the point moves to the start of the string.
    if (point < 0) {
        digits.prepend(QString(-point, u'0'));
        point = 0;
    }
    const int keep = point + decimals;
    if (digits.size() < keep)
        digits.append(QString(keep - digits.size(), u'0'));
    const bool round_up = digits.size() > keep && digits[keep] >= u'5';
    digits.truncate(keep);
    if (round_up) {
        // The carry runs left through the nines. 9.99 to one place keeps "99", both turn to 0 and
        // `k` falls off the front, so a new 1 adds an integer digit: "10" and "0". For 0.5 to no
        // places nothing is kept, `k` starts at -1 and the result is "1".
        int k = keep - 1;
        for (; k >= 0 && digits[k] == u'9'; --k)
            digits[k] = u'0';
        if (k >= 0)
            digits[k] = QChar(digits[k].unicode() + 1);
        else {
            digits.prepend(u'1');
            ++point;
        }
    }
    QString integer = digits.first(point);
    while (integer.size() > 1 && integer.front() == u'0')
        integer.remove(0, 1);
    // A zero integer part is returned empty, not as "0". The placeholders then decide whether a 0
    // shows, and number_in uses the empty string to recognise a value that rounded to zero.
    if (integer == u"0" || integer.isEmpty())
        integer.clear();
    return {integer, digits.mid(point)};
}

// The placeholders' digits: the integer part right-aligned (the first placeholder takes any more),
// grouped by thousands where asked; the fraction left-aligned.
QString place_digits(const std::vector<Token> &tokens, const QString &integer, const QString &fraction, bool grouped)
{
    // The integer placeholders are counted before anything is written, since each one's place is
    // reckoned from the right.
    int integer_places = 0;
    bool past_point = false;
    for (const Token &t : tokens) {
        past_point = past_point || t.type == T::Point;
        integer_places += digit_placeholder(t.type) && !past_point ? 1 : 0;
    }
    QString out;
    int placed = 0;      // integer placeholders so far
    int fraction_at = 0; // fraction placeholders so far
    int left = int(integer.size());
    const auto emit_digit = [&](QChar d) {
        out += d;
        --left;
        // `left` already excludes the digit just written, so 1234567 gets its commas after the 1
        // and the 4, when six and three digits remain.
        if (grouped && left > 0 && left % 3 == 0)
            out += u',';
    };
    past_point = false;
    for (const Token &t : tokens) {
        if (t.type == T::Point) {
            past_point = true;
            out += u'.';
        } else if (digit_placeholder(t.type) && !past_point) {
            // With "000" and the digits "12", the first placeholder is third from the right and
            // finds no digit, so it writes its own 0; the next two take 1 and 2, giving "012".
            const int from_right = integer_places - placed++; // this placeholder's place, from 1
            // `placed` was raised just above, so 1 means the first placeholder. It takes the
            // surplus: for "#0" and 1234 that is 4 - 1 = 3 digits, "123", and the second
            // placeholder takes the 4.
            const int take =
                placed == 1 ? std::max(0, int(integer.size()) - (from_right - 1)) : (left >= from_right ? 1 : 0);
            for (int k = 0; k < take; ++k)
                emit_digit(integer[integer.size() - left]);
            if (take == 0)
                out += t.type == T::Zero ? QStringLiteral("0") : t.type == T::Query ? QStringLiteral(" ") : QString();
        } else if (digit_placeholder(t.type)) {
            const QChar d = fraction_at < fraction.size() ? fraction[fraction_at] : QChar(u'0');
            ++fraction_at;
            out += d;
        } else if (t.type == T::Literal) {
            out += t.text;
        }
    }
    return out;
}

// Trailing fraction digits that "#" and "?" may leave out.
QString trim_optional_fraction(const std::vector<Token> &tokens, QString fraction)
{
    std::vector<T> places;
    bool past_point = false;
    for (const Token &t : tokens) {
        past_point = past_point || t.type == T::Point;
        if (past_point && digit_placeholder(t.type))
            places.push_back(t.type);
    }
    for (qsizetype k = fraction.size(); k-- > 0 && k < qsizetype(places.size());) {
        if (fraction[k] != u'0' || places[std::size_t(k)] == T::Zero)
            break;
        fraction[k] = places[std::size_t(k)] == T::Query ? u' ' : QChar();
    }
    fraction.remove(QChar());
    return fraction;
}

// Works on the magnitude; number_in puts the number's own minus in front.
QString scientific(double value, const std::vector<Token> &tokens)
{
    int integer_places = 0, fraction_places = 0, exponent_places = 0;
    QString sign;
    int part = 0; // 0 integer, 1 fraction, 2 exponent
    for (const Token &t : tokens) {
        if (t.type == T::Point)
            part = std::max(part, 1);
        else if (t.type == T::Exponent) {
            part = 2;
            sign = t.text;
        } else if (digit_placeholder(t.type))
            (part == 0 ? integer_places : part == 1 ? fraction_places : exponent_places) += 1;
    }
    // Zero has no logarithm, so it gets exponent 0 by hand.
    int exponent = value == 0 ? 0 : int(std::floor(std::log10(std::fabs(value))));
    // Several integer places make the exponent step by that many: under "##0.0E+0", 12345 has
    // exponent 4, which drops to 3 and shows "12.3E+3". The floor matters below 1: 0.00012 has -4,
    // which must go down to -6 for a mantissa of 120, where integer division would stop at -3.
    if (integer_places > 1)
        exponent = int(std::floor(double(exponent) / integer_places)) * integer_places;
    double mantissa = value == 0 ? 0 : std::fabs(value) / std::pow(10.0, exponent);
    auto [integer, fraction] = fixed_digits(mantissa, fraction_places);
    // The exponent was chosen before rounding, so rounding can add a digit. With one integer place
    // and one decimal, 9.99 gives "10"; the mantissa is then rounded again as 0.999, and the
    // result is "1.0E+1".
    if (integer.size() > std::max(1, integer_places)) { // 9.99 rounded to 10.0
        exponent += 1;
        mantissa /= 10;
        std::tie(integer, fraction) = fixed_digits(mantissa, fraction_places);
    }
    QString out = integer.isEmpty() ? QStringLiteral("0") : integer;
    if (fraction_places > 0)
        out += u'.' + fraction;
    out += u'E';
    // A negative exponent shows its minus under both "E+" and "E-"; a plus appears only under
    // "E+".
    out += exponent < 0 ? QStringLiteral("-") : sign == u"+" ? QStringLiteral("+") : QString();
    out += QString::number(std::abs(exponent)).rightJustified(std::max(1, exponent_places), u'0');
    return out;
}

QString fraction_of(double value, const std::vector<Token> &tokens)
{
    // "# ?/?": a whole part where a placeholder stands before the numerator's.
    int numerator_places = 0, denominator_places = 0;
    bool whole_part = false, past_slash = false;
    QString fixed_denominator;
    int groups = 0;
    T last = T::Literal;
    for (const Token &t : tokens) {
        if (t.type == T::Slash)
            past_slash = true;
        else if (digit_placeholder(t.type) && past_slash)
            ++denominator_places;
        else if (t.type == T::Literal && past_slash && !t.text.isEmpty() && t.text.front().isDigit())
            fixed_denominator += t.text;
        else if (digit_placeholder(t.type)) {
            // Counts runs of adjacent placeholders before the slash. "# ?/?" has two, so the first
            // is a whole part; "?/?" has one, so 2.5 shows as 5/2.
            groups += digit_placeholder(last) ? 0 : 1;
            ++numerator_places;
        }
        last = t.type;
    }
    whole_part = groups > 1;
    const double v = std::fabs(value);
    if (v >= 1e12 || (!whole_part && v >= 1e6))
        return general_number(value); // no fraction a cell shows is that large
    fixed_denominator.truncate(6);
    const double whole = whole_part ? std::floor(v) : 0;
    const double rest = v - whole;
    int best_numerator = 0, best_denominator = 1;
    // A denominator written out in the code is used as it stands, without reducing: 0.5 under "#
    // ?/16" is 8/16.
    if (!fixed_denominator.isEmpty()) {
        // toInt gives 0 for text that is no number, which would show a zero denominator.
        best_denominator = std::max(1, fixed_denominator.toInt());
        best_numerator = int(std::lround(rest * best_denominator));
    } else {
        // The count of denominator placeholders sets the search range: one allows up to 9, two up
        // to 99, and four or more up to 9999.
        const int largest = int(std::pow(10, std::clamp(denominator_places, 1, 4))) - 1;
        double best_error = 2;
        for (int d = 1; d <= largest; ++d) {
            const int n = int(std::lround(rest * d));
            const double error = std::fabs(rest - double(n) / d);
            // The margin makes the smallest denominator win among equal fractions. For 0.5, 1/2 is
            // found first and 2/4 is no better, so no reducing step is needed.
            if (error < best_error - 1e-12) {
                best_error = error;
                best_numerator = n;
                best_denominator = d;
            }
        }
    }
    QString out;
    // A zero whole part shows only when there is no fraction beside it: 0.5 is "1/2", while 0 is
    // "0".
    if (whole_part && (whole > 0 || best_numerator == 0))
        out += QString::number(qint64(whole));
    if (best_numerator != 0) {
        if (!out.isEmpty())
            out += u' ';
        out += QStringLiteral("%1/%2").arg(best_numerator).arg(best_denominator);
    }
    Q_UNUSED(numerator_places);
    return out.isEmpty() ? QStringLiteral("0") : out;
}

bool holds(const Section &s, T type)
{
    return std::any_of(s.tokens.begin(), s.tokens.end(), [type](const Token &t) { return t.type == type; });
}

bool meets(const std::pair<QString, double> &condition, double v)
{
    const auto &[op, limit] = condition;
    if (op == u"<")
        return v < limit;
    if (op == u"<=")
        return v <= limit;
    if (op == u">")
        return v > limit;
    if (op == u">=")
        return v >= limit;
    if (op == u"<>")
        return v != limit;
    // "=" has no branch of its own and ends here.
    return v == limit;
}

} // namespace

QString format_code::number_in(double value, const std::vector<Token> &source, bool signed_here)
{
    // A copy, because commas and percent signs are rewritten below while the caller's parsed
    // section serves other cells too.
    std::vector<Token> tokens = source;
    bool any_digit = false, has_exponent = false, has_slash = false;
    for (const Token &t : tokens) {
        // Scaling must come before the digits are rounded: 0.256 under "0%" becomes 25.6 and shows
        // "26%".
        if (t.type == T::Percent)
            value *= 100;
        any_digit = any_digit || digit_placeholder(t.type);
        has_exponent = has_exponent || t.type == T::Exponent;
        has_slash = has_slash || t.type == T::Slash;
    }
    // Commas right after the last integer placeholder scale by a thousand each; commas between
    // placeholders group thousands.
    bool grouped = false;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].type != T::Comma)
            continue;
        std::size_t j = k + 1;
        while (j < tokens.size() && tokens[j].type == T::Comma)
            ++j;
        const bool placeholder_after = j < tokens.size() && digit_placeholder(tokens[j].type);
        const bool placeholder_before =
            k > 0 && (digit_placeholder(tokens[k - 1].type) || tokens[k - 1].type == T::Comma);
        // The comma in "#,##0" has a placeholder on both sides and turns grouping on. The one in
        // "0," has none after it, so 12345 becomes 12.345 and shows as 12.
        if (placeholder_before && placeholder_after)
            grouped = true;
        else if (placeholder_before)
            value /= 1000;
        tokens[k] = {T::Literal, QString()};
    }
    // Taken after scaling but before rounding, so the plain layout below may still have to clear
    // it.
    QString sign = signed_here && value < 0 ? QStringLiteral("-") : QString();
    QString body;
    if (std::any_of(tokens.begin(), tokens.end(), [](const Token &t) { return t.type == T::General; })) {
        QString general = general_number(std::fabs(value));
        for (const Token &t : tokens)
            body += t.type == T::General ? general : t.type == T::Literal ? t.text : QString();
    } else if (!any_digit) {
        for (const Token &t : tokens)
            body += t.type == T::Literal ? t.text : t.type == T::Percent ? QStringLiteral("%") : QString();
    } else if (has_exponent) {
        body = scientific(value, tokens);
    } else if (has_slash) {
        body = fraction_of(value, tokens);
    } else {
        int decimals = 0;
        bool past_point = false;
        for (const Token &t : tokens) {
            past_point = past_point || t.type == T::Point;
            decimals += past_point && digit_placeholder(t.type) ? 1 : 0;
        }
        auto [integer, fraction] = fixed_digits(value, decimals);
        if (integer.isEmpty() && fraction.count(u'0') == fraction.size())
            sign.clear(); // -0.001 shown as 0.00
        // place_digits writes points, digits and literals and passes over other tokens, so a
        // percent sign has to become a literal to be seen.
        for (Token &t : tokens) {
            if (t.type == T::Percent)
                t = {T::Literal, QStringLiteral("%")};
        }
        body = place_digits(tokens, integer, trim_optional_fraction(tokens, fraction), grouped);
    }
    return sign + body;
}

QString general_number(double v)
{
    // Whole numbers of up to eleven characters, the most common cell of all, as they are.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e11)
        return QString::number(qint64(v));
    // Infinity and NaN must leave before the logarithm below, whose result is converted to int.
    if (v == 0 || !std::isfinite(v))
        return v == 0 ? QStringLiteral("0") : QString::number(v);
    const int e = int(std::floor(std::log10(std::fabs(v))));
    QString out;
    // The precision 10 + e always works out at nine decimals, which with "0." makes eleven
    // characters: 1/3 shows as 0.333333333.
    if (e >= -4 && e <= -1) {
        out = to_precision(v, 10 + e);
    } else if (std::abs(e) <= 9) {
        // A minus sign does not count towards the eleven characters. 0.0000123456 needs twelve
        // even after the second try, so it ends as 1.23456E-05.
        const int width = v < 0 ? 12 : 11;
        out = strip_zeros(QString::number(v, 'f', 12));
        if (out.size() > width) {
            out = strip_zeros(to_precision(v, 10));
            if (out.size() > width)
                out = QString::number(v, 'e', 5);
        }
    } else if (e == 10) {
        out = QString::number(v, 'f', 10).left(12);
    } else {
        out = QString::number(v, 'e', 5);
    }
    return strip_zeros(out).toUpper();
}

NumberFormat::NumberFormat(QStringView code)
{
    // An empty code and "@" count as General too; `sections_` stays empty for them.
    general_ = code.isEmpty() || code.compare(u"General", Qt::CaseInsensitive) == 0 || code == u"@";
    if (general_)
        return;
    for (const QStringView part : sections_of(code))
        sections_.push_back(parse_section(part));
    // sections_of returns at least one part, so front() is valid. `dated_` reflects the first
    // section only, while show tests the section it has chosen.
    const Section &first = sections_.front();
    dated_ = std::any_of(first.tokens.begin(), first.tokens.end(), [](const Token &t) { return date_token(t.type); });
}

// Defined here, not in the header, because the header only declares Section and the vector needs
// the whole type to destroy or move its elements.
NumberFormat::~NumberFormat() = default;
NumberFormat::NumberFormat(NumberFormat &&) noexcept = default;
NumberFormat &NumberFormat::operator=(NumberFormat &&) noexcept = default;

QString NumberFormat::show(double value, bool date1904) const
{
    if (general_ || !std::isfinite(value))
        return general_number(value);
    const std::vector<Section> &sections = sections_;
    // The section for this number: by conditions where they are given, else positive; negative;
    // zero. A number never takes the text section.
    std::size_t numeric = std::min<std::size_t>(sections.size(), 3);
    // Leaves out the text section. "0;@" has one numeric section, so -5 uses the first and keeps
    // its minus sign instead of falling into "@".
    if (sections.size() == 4 || (sections.size() > 1 && holds(sections.back(), T::Text) && numeric == sections.size()))
        numeric = sections.size() - 1;
    std::size_t chosen = 0;
    bool signed_here = true;
    if (sections[0].condition || (sections.size() > 1 && sections[1].condition)) {
        // Where no condition holds, the last numeric section is used: under "[<100]0;0.0", 50
        // takes the first and 150 the second. The first match wins, and the minus sign stays on.
        chosen = numeric > 1 ? numeric - 1 : 0;
        for (std::size_t k = 0; k < numeric; ++k) {
            if (sections[k].condition && meets(*sections[k].condition, value)) {
                chosen = k;
                break;
            }
        }
    } else if (value < 0 && numeric >= 2) {
        // A negative section writes its own marks, so the automatic minus is dropped and the
        // magnitude passed on: -1234 under "#,##0;(#,##0)" is "(1,234)".
        chosen = 1;
        signed_here = false;
    } else if (value == 0 && numeric >= 3) {
        chosen = 2;
    }
    const Section &section = sections[chosen];
    const bool dated =
        std::any_of(section.tokens.begin(), section.tokens.end(), [](const Token &t) { return date_token(t.type); });
    if (dated)
        return date_in(value, section, date1904);
    if (holds(section, T::Text) && !holds(section, T::Zero) && !holds(section, T::Hash))
        return general_number(value);
    return number_in(signed_here ? value : std::fabs(value), section.tokens, signed_here);
}

QString formatted_number(double value, QStringView code, bool date1904)
{
    // Parses the code on every call; for many cells of one style, keep a NumberFormat instead.
    return NumberFormat(code).show(value, date1904);
}

bool is_date_format(QStringView code) { return NumberFormat(code).is_date(); }

namespace {

// As Excel shows them on a Chinese (PRC) Windows: dates in year-month-day order, 年月日 forms.
const std::pair<int, const char16_t *> builtin_formats[] = {
    {1, u"0"},
    {2, u"0.00"},
    {3, u"#,##0"},
    {4, u"#,##0.00"},
    {5, u"\"¥\"#,##0;\"¥\"\\-#,##0"},
    {6, u"\"¥\"#,##0;[Red]\"¥\"\\-#,##0"},
    {7, u"\"¥\"#,##0.00;\"¥\"\\-#,##0.00"},
    {8, u"\"¥\"#,##0.00;[Red]\"¥\"\\-#,##0.00"},
    {9, u"0%"},
    {10, u"0.00%"},
    {11, u"0.00E+00"},
    {12, u"# ?/?"},
    {13, u"# ?\?/?\?"},
    {14, u"yyyy/m/d"},
    {15, u"d-mmm-yy"},
    {16, u"d-mmm"},
    {17, u"mmm-yy"},
    {18, u"h:mm AM/PM"},
    {19, u"h:mm:ss AM/PM"},
    {20, u"h:mm"},
    {21, u"h:mm:ss"},
    {22, u"yyyy/m/d h:mm"},
    {27, u"yyyy\"年\"m\"月\""},
    {28, u"m\"月\"d\"日\""},
    {29, u"m\"月\"d\"日\""},
    {30, u"m-d-yy"},
    {31, u"yyyy\"年\"m\"月\"d\"日\""},
    {32, u"h\"时\"mm\"分\""},
    {33, u"h\"时\"mm\"分\"ss\"秒\""},
    {34, u"上午/下午h\"时\"mm\"分\""},
    {35, u"上午/下午h\"时\"mm\"分\"ss\"秒\""},
    {36, u"yyyy\"年\"m\"月\""},
    {37, u"#,##0 ;(#,##0)"},
    {38, u"#,##0 ;[Red](#,##0)"},
    {39, u"#,##0.00;(#,##0.00)"},
    {40, u"#,##0.00;[Red](#,##0.00)"},
    {41, u"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)"},
    {42, u"_(\"¥\"* #,##0_);_(\"¥\"* (#,##0);_(\"¥\"* \"-\"_);_(@_)"},
    {43, u"_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)"},
    {44, u"_(\"¥\"* #,##0.00_);_(\"¥\"* (#,##0.00);_(\"¥\"* \"-\"??_);_(@_)"},
    {45, u"mm:ss"},
    {46, u"[h]:mm:ss"},
    {47, u"mm:ss.0"},
    {48, u"##0.0E+0"},
    {49, u"@"},
    {50, u"yyyy\"年\"m\"月\""},
    {51, u"m\"月\"d\"日\""},
    {52, u"yyyy\"年\"m\"月\""},
    {53, u"m\"月\"d\"日\""},
    {54, u"m\"月\"d\"日\""},
    {55, u"上午/下午h\"时\"mm\"分\""},
    {56, u"上午/下午h\"时\"mm\"分\"ss\"秒\""},
    {57, u"yyyy\"年\"m\"月\""},
    {58, u"m\"月\"d\"日\""},
};

} // namespace

QString builtin_format(int id)
{
    for (const auto &[known, code] : builtin_formats) {
        if (known == id)
            return QString::fromUtf16(code);
    }
    // Ids missing from the table, such as 0 and 23 to 26, end here, and NumberFormat takes this
    // code without parsing it.
    return QStringLiteral("General");
}

} // namespace list_files
