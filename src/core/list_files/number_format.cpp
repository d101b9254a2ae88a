#include "number_format.h"

#include <QDate>
#include <QList>

#include <cmath>
#include <vector>

namespace list_files {

namespace {

enum class T {
    Literal,
    Zero,  // 0
    Hash,  // #
    Query, // ?
    Point,
    Comma,
    Percent,
    Exponent, // E+ or E-; text holds the sign
    Slash,
    Text, // @
    General,
    Year,
    Month, // m: resolved to Minute where it follows an hour or precedes a second
    Day,
    Hour,
    Minute,
    Second,
    SubSecond, // .0, .00, .000 after seconds; count the zeros
    AmPm,      // text: "AM/PM", "A/P" or "上午/下午" as written
    Elapsed,   // [h] [m] [s]; text the letter
    Weekday,   // aaa / aaaa: the Chinese weekday
};

struct Token {
    T type;
    QString text{};
    int count = 1;
};

struct Section {
    std::vector<Token> tokens;
    std::optional<std::pair<QString, double>> condition; // [<100]: operator and value
    bool english = false;                                // month and day names ([$-409] and the like)
};

bool digit_placeholder(T t) { return t == T::Zero || t == T::Hash || t == T::Query; }
bool date_token(T t)
{
    return t == T::Year || t == T::Month || t == T::Day || t == T::Hour || t == T::Minute || t == T::Second ||
           t == T::SubSecond || t == T::AmPm || t == T::Elapsed || t == T::Weekday;
}

// The code split at its semicolons outside quotes, escapes and brackets.
QList<QStringView> sections_of(QStringView code)
{
    QList<QStringView> parts;
    qsizetype from = 0;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i;
        else if (c == u'[')
            bracket = true;
        else if (c == u']')
            bracket = false;
        else if (c == u';' && !bracket) {
            parts.append(code.sliced(from, i - from));
            from = i + 1;
        }
    }
    parts.append(code.sliced(std::min(from, code.size())));
    return parts;
}

// What a bracket holds: a condition, a currency or locale, an elapsed unit; colours show nothing.
void read_bracket(QStringView inside, Section &section)
{
    if (inside.startsWith(u'$')) {
        const qsizetype dash = inside.indexOf(u'-');
        const QStringView symbol = inside.sliced(1, (dash < 0 ? inside.size() : dash) - 1);
        if (!symbol.isEmpty())
            section.tokens.push_back({T::Literal, symbol.toString()});
        const QStringView locale = dash < 0 ? QStringView() : inside.sliced(dash + 1);
        const bool chinese = locale.isEmpty() || locale.endsWith(u"804", Qt::CaseInsensitive) ||
                             locale.endsWith(u"404", Qt::CaseInsensitive) ||
                             locale.startsWith(u"zh", Qt::CaseInsensitive);
        section.english = !chinese && !locale.startsWith(u"f8", Qt::CaseInsensitive);
        return;
    }
    const QString lower = inside.toString().toLower();
    if (!lower.isEmpty() && (lower.count(lower[0]) == lower.size()) && QStringView(u"hms").contains(lower[0])) {
        section.tokens.push_back({T::Elapsed, QString(lower[0]), int(lower.size())});
        return;
    }
    if (!inside.isEmpty() && QStringView(u"<>=").contains(inside[0])) {
        qsizetype op = 1;
        while (op < inside.size() && QStringView(u"<>=").contains(inside[op]))
            ++op;
        bool ok = false;
        const double value = inside.sliced(op).toDouble(&ok);
        if (ok)
            section.condition = std::pair{inside.first(op).toString(), value};
    }
}

qsizetype run_of(QStringView code, qsizetype i)
{
    qsizetype j = i;
    while (j < code.size() && code[j].toLower() == code[i].toLower())
        ++j;
    return j - i;
}

// Reads the date and time letters at `i`; false where there are none.
bool read_date_letters(QStringView code, qsizetype &i, Section &section)
{
    const QChar c = code[i].toLower();
    for (const QStringView marker : {QStringView(u"AM/PM"), QStringView(u"A/P"), QStringView(u"上午/下午")}) {
        if (code.sliced(i).startsWith(marker, Qt::CaseInsensitive)) {
            section.tokens.push_back({T::AmPm, marker.toString()});
            i += marker.size() - 1;
            return true;
        }
    }
    const qsizetype run = run_of(code, i);
    const auto take = [&](T type) {
        section.tokens.push_back({type, QString(), int(run)});
        i += run - 1;
        return true;
    };
    switch (c.unicode()) {
    case u'y':
    case u'e': return take(T::Year);
    case u'm': return take(T::Month);
    case u'd': return take(T::Day);
    case u'h': return take(T::Hour);
    case u's': return take(T::Second);
    case u'a': return run >= 3 && take(T::Weekday);
    default: return false;
    }
}

// One token at `i` of a section's code, `i` left on its last character.
void read_token(QStringView code, qsizetype &i, Section &section)
{
    const QChar c = code[i];
    const auto literal = [&](const QString &text) { section.tokens.push_back({T::Literal, text}); };
    if (c == u'"') {
        const qsizetype end = code.indexOf(u'"', i + 1);
        literal(code.sliced(i + 1, (end < 0 ? code.size() : end) - i - 1).toString());
        i = end < 0 ? code.size() : end;
    } else if (c == u'\\' && i + 1 < code.size()) {
        literal(code[++i]);
    } else if (c == u'_') {
        ++i;
        literal(QStringLiteral(" "));
    } else if (c == u'*') {
        ++i; // a fill character: nothing at a cell's natural width
    } else if (c == u'[') {
        const qsizetype end = code.indexOf(u']', i);
        read_bracket(code.sliced(i + 1, (end < 0 ? code.size() : end) - i - 1), section);
        i = end < 0 ? code.size() : end;
    } else if (code.sliced(i).startsWith(u"General", Qt::CaseInsensitive)) {
        section.tokens.push_back({T::General});
        i += 6;
    } else if ((c == u'E' || c == u'e') && i + 1 < code.size() && (code[i + 1] == u'+' || code[i + 1] == u'-')) {
        section.tokens.push_back({T::Exponent, QString(code[++i])});
    } else if (c == u'.' && i + 1 < code.size() && code[i + 1] == u'0' && !section.tokens.empty() &&
               section.tokens.back().type == T::Second) {
        const qsizetype run = run_of(code, i + 1);
        section.tokens.push_back({T::SubSecond, QString(), int(run)});
        i += run;
    } else if (!read_date_letters(code, i, section)) {
        static const std::pair<QChar, T> simple[] = {{u'0', T::Zero},  {u'#', T::Hash},  {u'?', T::Query},
                                                     {u'.', T::Point}, {u',', T::Comma}, {u'%', T::Percent},
                                                     {u'/', T::Slash}, {u'@', T::Text}};
        for (const auto &[ch, type] : simple) {
            if (c == ch) {
                section.tokens.push_back({type});
                return;
            }
        }
        literal(c);
    }
}

Section parse_section(QStringView code)
{
    Section section;
    for (qsizetype i = 0; i < code.size(); ++i)
        read_token(code, i, section);
    // "m" is minutes after an hour or before a second.
    std::vector<Token> &t = section.tokens;
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k].type != T::Month)
            continue;
        std::optional<T> before, after;
        for (std::size_t j = k; j-- > 0 && !before;)
            before = date_token(t[j].type) ? std::optional(t[j].type) : std::nullopt;
        for (std::size_t j = k + 1; j < t.size() && !after; ++j)
            after = date_token(t[j].type) ? std::optional(t[j].type) : std::nullopt;
        if (before == T::Hour || before == T::Elapsed || after == T::Second)
            t[k].type = T::Minute;
    }
    // A slash between date parts is a literal.
    const bool dated = std::any_of(t.begin(), t.end(), [](const Token &x) { return date_token(x.type); });
    for (Token &x : t) {
        if (dated && (x.type == T::Slash || x.type == T::Point || x.type == T::Comma))
            x = {T::Literal, x.type == T::Slash   ? QStringLiteral("/")
                             : x.type == T::Point ? QStringLiteral(".")
                                                  : QStringLiteral(",")};
    }
    return section;
}

} // namespace

// ---- numbers ----

namespace {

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
    const QString scientific = QString::asprintf("%.14e", std::fabs(value));
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.first(e).remove(u'.');
    const int exponent = scientific.mid(e + 1).toInt();
    int point = exponent + 1; // digits before the point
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
    if (integer == u"0" || integer.isEmpty())
        integer.clear();
    return {integer, digits.mid(point)};
}

// The placeholders' digits: the integer part right-aligned (the first placeholder takes any more),
// grouped by thousands where asked; the fraction left-aligned.
QString place_digits(const std::vector<Token> &tokens, const QString &integer, const QString &fraction, bool grouped)
{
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
        if (grouped && left > 0 && left % 3 == 0)
            out += u',';
    };
    past_point = false;
    for (const Token &t : tokens) {
        if (t.type == T::Point) {
            past_point = true;
            out += u'.';
        } else if (digit_placeholder(t.type) && !past_point) {
            const int from_right = integer_places - placed++; // this placeholder's place, from 1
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
    int exponent = value == 0 ? 0 : int(std::floor(std::log10(std::fabs(value))));
    if (integer_places > 1)
        exponent = int(std::floor(double(exponent) / integer_places)) * integer_places;
    double mantissa = value == 0 ? 0 : std::fabs(value) / std::pow(10.0, exponent);
    auto [integer, fraction] = fixed_digits(mantissa, fraction_places);
    if (integer.size() > std::max(1, integer_places)) { // 9.99 rounded to 10.0
        exponent += 1;
        mantissa /= 10;
        std::tie(integer, fraction) = fixed_digits(mantissa, fraction_places);
    }
    QString out = integer.isEmpty() ? QStringLiteral("0") : integer;
    if (fraction_places > 0)
        out += u'.' + fraction;
    out += u'E';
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
        else if (t.type == T::Literal && past_slash && t.text.front().isDigit())
            fixed_denominator += t.text;
        else if (digit_placeholder(t.type)) {
            groups += digit_placeholder(last) ? 0 : 1;
            ++numerator_places;
        }
        last = t.type;
    }
    whole_part = groups > 1;
    const double v = std::fabs(value);
    const double whole = whole_part ? std::floor(v) : 0;
    const double rest = v - whole;
    int best_numerator = 0, best_denominator = 1;
    if (!fixed_denominator.isEmpty()) {
        best_denominator = std::max(1, fixed_denominator.toInt());
        best_numerator = int(std::lround(rest * best_denominator));
    } else {
        const int largest = int(std::pow(10, std::clamp(denominator_places, 1, 4))) - 1;
        double best_error = 2;
        for (int d = 1; d <= largest; ++d) {
            const int n = int(std::lround(rest * d));
            const double error = std::fabs(rest - double(n) / d);
            if (error < best_error - 1e-12) {
                best_error = error;
                best_numerator = n;
                best_denominator = d;
            }
        }
    }
    QString out;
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

QString number_in(double value, const std::vector<Token> &source, bool signed_here)
{
    std::vector<Token> tokens = source;
    bool any_digit = false, has_exponent = false, has_slash = false;
    for (const Token &t : tokens) {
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
        if (placeholder_before && placeholder_after)
            grouped = true;
        else if (placeholder_before)
            value /= 1000;
        tokens[k] = {T::Literal, QString()};
    }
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
        for (Token &t : tokens) {
            if (t.type == T::Percent)
                t = {T::Literal, QStringLiteral("%")};
        }
        body = place_digits(tokens, integer, trim_optional_fraction(tokens, fraction), grouped);
    }
    return sign + body;
}

} // namespace

QString general_number(double v)
{
    if (v == 0 || !std::isfinite(v))
        return v == 0 ? QStringLiteral("0") : QString::number(v);
    const int e = int(std::floor(std::log10(std::fabs(v))));
    QString out;
    if (e >= -4 && e <= -1) {
        out = to_precision(v, 10 + e);
    } else if (std::abs(e) <= 9) {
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

// ---- dates ----

namespace {

struct Moment {
    QDate date;
    qint64 milliseconds = 0; // of the day
    double serial = 0;
};

// The serial number's date and time, its time rounded to what the format shows.
std::optional<Moment> moment_of(double serial, bool date1904, int sub_second_digits)
{
    if (serial < 0 || serial > 2958466)
        return std::nullopt;
    const double unit = 1000.0 / std::pow(10, std::clamp(sub_second_digits, 0, 3)); // ms a shown step
    double total = std::round(serial * 86'400'000.0 / unit) * unit;
    qint64 days = qint64(std::floor(total / 86'400'000.0));
    Moment m;
    m.milliseconds = qint64(total - double(days) * 86'400'000.0);
    m.serial = serial;
    if (date1904)
        m.date = QDate(1904, 1, 1).addDays(days);
    else if (days == 60)
        m.date = QDate(1900, 2, 28); // the day that was never (1900-02-29), shown as the 28th's
    else
        m.date = days < 60 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days);
    return m;
}

const char16_t *const chinese_months[] = {u"一月", u"二月", u"三月", u"四月", u"五月",   u"六月",
                                          u"七月", u"八月", u"九月", u"十月", u"十一月", u"十二月"};
const char16_t *const chinese_days = u"一二三四五六日";

QString date_part(const Token &t, const Moment &m, bool twelve_hour, bool english)
{
    const QDate d = m.date;
    const qint64 ms = m.milliseconds;
    const int hour = int(ms / 3'600'000), minute = int(ms / 60'000 % 60), second = int(ms / 1000 % 60);
    const auto two = [](int v, int count) {
        return count >= 2 ? QString::number(v).rightJustified(2, u'0') : QString::number(v);
    };
    const QLocale en(QLocale::English);
    switch (t.type) {
    case T::Year:
        return t.count <= 2 ? QString::number(d.year() % 100).rightJustified(2, u'0') : QString::number(d.year());
    case T::Month:
        if (t.count <= 2)
            return two(d.month(), t.count);
        if (english)
            return t.count == 3   ? en.monthName(d.month(), QLocale::ShortFormat)
                   : t.count == 4 ? en.monthName(d.month())
                                  : en.monthName(d.month()).left(1);
        return t.count == 3 ? QStringLiteral("%1月").arg(d.month()) : QString::fromUtf16(chinese_months[d.month() - 1]);
    case T::Day:
        if (t.count <= 2)
            return two(d.day(), t.count);
        if (english)
            return en.dayName(d.dayOfWeek(), t.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        return (t.count == 3 ? QStringLiteral("周") : QStringLiteral("星期")) + QChar(chinese_days[d.dayOfWeek() - 1]);
    case T::Weekday:
        return (t.count >= 4 ? QStringLiteral("星期") : QString()) + QChar(chinese_days[d.dayOfWeek() - 1]);
    case T::Hour: return two(twelve_hour ? (hour % 12 == 0 ? 12 : hour % 12) : hour, t.count);
    case T::Minute: return two(minute, t.count);
    case T::Second: return two(second, t.count);
    case T::SubSecond: return u'.' + QString::number(ms % 1000).rightJustified(3, u'0').left(t.count);
    case T::AmPm: {
        const QStringList halves = t.text.split(u'/');
        return hour < 12 ? halves.value(0) : halves.value(1);
    }
    case T::Elapsed: {
        const double whole = std::floor(m.serial * (t.text == u"h" ? 24 : t.text == u"m" ? 1440 : 86400) + 1e-9);
        return QString::number(qint64(whole)).rightJustified(t.count, u'0');
    }
    default: return t.type == T::Literal ? t.text : QString();
    }
}

QString date_in(double serial, const Section &section, bool date1904)
{
    int sub_seconds = 0;
    bool twelve_hour = false;
    for (const Token &t : section.tokens) {
        sub_seconds = t.type == T::SubSecond ? t.count : sub_seconds;
        twelve_hour = twelve_hour || t.type == T::AmPm;
    }
    const std::optional<Moment> m = moment_of(serial, date1904, sub_seconds);
    if (!m)
        return general_number(serial);
    QString out;
    for (const Token &t : section.tokens)
        out += date_part(t, *m, twelve_hour, section.english);
    return out;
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
    return v == limit;
}

} // namespace

QString formatted_number(double value, QStringView code, bool date1904)
{
    if (code.isEmpty() || code.compare(u"General", Qt::CaseInsensitive) == 0 || code == u"@")
        return general_number(value);
    std::vector<Section> sections;
    for (const QStringView part : sections_of(code))
        sections.push_back(parse_section(part));
    // The section for this number: by conditions where they are given, else positive; negative;
    // zero. A number never takes the text section.
    std::size_t numeric = std::min<std::size_t>(sections.size(), 3);
    if (sections.size() == 4 || (sections.size() > 1 && holds(sections.back(), T::Text) && numeric == sections.size()))
        numeric = sections.size() - 1;
    std::size_t chosen = 0;
    bool signed_here = true;
    if (sections[0].condition || (sections.size() > 1 && sections[1].condition)) {
        chosen = numeric > 1 ? numeric - 1 : 0;
        for (std::size_t k = 0; k < numeric; ++k) {
            if (sections[k].condition && meets(*sections[k].condition, value)) {
                chosen = k;
                break;
            }
        }
    } else if (value < 0 && numeric >= 2) {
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

bool is_date_format(QStringView code)
{
    const QList<QStringView> parts = sections_of(code);
    const Section first = parse_section(parts.front());
    return std::any_of(first.tokens.begin(), first.tokens.end(), [](const Token &t) { return date_token(t.type); });
}

std::optional<double> serial_of_iso_date(QStringView text, bool date1904)
{
    QStringView date_text = text, time_text;
    if (const qsizetype t = text.indexOf(u'T'); t >= 0) {
        date_text = text.first(t);
        time_text = text.sliced(t + 1);
    } else if (text.contains(u':')) {
        date_text = {};
        time_text = text;
    }
    double serial = 0;
    if (!date_text.isEmpty()) {
        const QDate date = QDate::fromString(date_text.toString(), Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        serial = date1904                   ? double(QDate(1904, 1, 1).daysTo(date))
                 : date < QDate(1900, 3, 1) ? double(QDate(1899, 12, 31).daysTo(date))
                                            : double(QDate(1899, 12, 30).daysTo(date));
    }
    if (!time_text.isEmpty()) {
        // hh:mm[:ss[.fraction]], a zone after it left as written (the sheet's clock)
        qsizetype end = 0;
        while (end < time_text.size() && (time_text[end].isDigit() || time_text[end] == u':' || time_text[end] == u'.'))
            ++end;
        const QList<QStringView> parts = time_text.first(end).split(u':');
        if (parts.size() < 2)
            return std::nullopt;
        bool ok_h = false, ok_m = false, ok_s = true;
        const double hours = parts[0].toDouble(&ok_h);
        const double minutes = parts[1].toDouble(&ok_m);
        const double seconds = parts.size() > 2 ? parts[2].toDouble(&ok_s) : 0;
        if (!ok_h || !ok_m || !ok_s)
            return std::nullopt;
        serial += (hours * 3600 + minutes * 60 + seconds) / 86400.0;
    }
    return serial;
}

QString builtin_format(int id)
{
    // As Excel shows them on a Chinese (PRC) Windows: dates in year-month-day order, 年月日 forms.
    static const std::pair<int, const char16_t *> formats[] = {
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
    for (const auto &[known, code] : formats) {
        if (known == id)
            return QString::fromUtf16(code);
    }
    return QStringLiteral("General");
}

} // namespace list_files
