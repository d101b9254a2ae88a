/*
 * Breaks a format code into sections and each section into typed tokens for the formatting code to
 * walk. sections_of cuts at the semicolons, then parse_section reads one part from left to right
 * and makes a second pass for what depends on neighbours: whether "m" means month or minute, and
 * whether a slash, point or comma is plain text. The readers share one index and leave it on the
 * last character they used, because the loop in parse_section steps past it. The order of the
 * tests in read_token matters, since several letters can begin more than one kind of token.
 */
#include "number_format_code.h"

namespace list_files::format_code {

bool digit_placeholder(T t) { return t == T::Zero || t == T::Hash || t == T::Query; }
bool date_token(T t)
{
    return t == T::Year || t == T::Month || t == T::Day || t == T::Hour || t == T::Minute || t == T::Second ||
           t == T::SubSecond || t == T::AmPm || t == T::Elapsed || t == T::Weekday;
}

QList<QStringView> sections_of(QStringView code)
{
    // The parts are views into `code`, so its characters must outlive them.
    QList<QStringView> parts;
    qsizetype from = 0;
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // Quotes are tested first, so semicolons, brackets and backslashes inside them are
        // ordinary text.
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
    // The last part is added even when empty: "0;" gives "0" and an empty section, and an empty
    // code gives one empty part.
    parts.append(code.sliced(std::min(from, code.size())));
    return parts;
}

namespace {

// What a bracket holds: a condition, a currency or locale, an elapsed unit; colours show nothing.
void read_bracket(QStringView inside, Section &section)
{
    if (inside.startsWith(u'$')) {
        const qsizetype dash = inside.indexOf(u'-');
        // The symbol lies between the "$" and the dash: "$¥-804" gives "¥", while "$-409" gives an
        // empty one and adds no token.
        const QStringView symbol = inside.sliced(1, (dash < 0 ? inside.size() : dash) - 1);
        if (!symbol.isEmpty())
            section.tokens.push_back({T::Literal, symbol.toString()});
        const QStringView locale = dash < 0 ? QStringView() : inside.sliced(dash + 1);
        const bool chinese = locale.isEmpty() || locale.endsWith(u"804", Qt::CaseInsensitive) ||
                             locale.endsWith(u"404", Qt::CaseInsensitive) ||
                             locale.startsWith(u"zh", Qt::CaseInsensitive);
        // Each "$" bracket sets this anew, so the last one in the section decides. A bracket
        // without a locale counts as Chinese.
        section.english = !chinese && !locale.startsWith(u"f8", Qt::CaseInsensitive);
        return;
    }
    const QString lower = inside.toString().toLower();
    // The bracket must repeat a single letter: "hh" becomes an elapsed hour with count 2, while a
    // colour such as "Red" fails the test and adds nothing.
    if (!lower.isEmpty() && (lower.count(lower[0]) == lower.size()) && QStringView(u"hms").contains(lower[0])) {
        section.tokens.push_back({T::Elapsed, QString(lower[0]), int(lower.size())});
        return;
    }
    if (!inside.isEmpty() && QStringView(u"<>=").contains(inside[0])) {
        // Takes the whole run of operator characters, so "<=100" splits into "<=" and 100. If the
        // rest is not a number, the section gets no condition.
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
    // The markers come before single letters, because their "A" would otherwise be tried as a
    // weekday and their "M" as a month.
    for (const QStringView marker : {QStringView(u"AM/PM"), QStringView(u"A/P"), QStringView(u"上午/下午")}) {
        if (code.sliced(i).startsWith(marker, Qt::CaseInsensitive)) {
            // Stores the marker's own spelling, so "am/pm" in a code is kept as "AM/PM".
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
    // With fewer than three letters `take` is not called, so the index stays put and read_token
    // makes the "a" a literal.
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
        // Without a closing quote the literal runs to the end of the code, and the index set there
        // ends the loop.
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
        // Whatever is left shows as itself, including the digits 1 to 9; fraction_of relies on
        // this to find the 8 in "# ?/8".
        literal(c);
    }
}

} // namespace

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
        // Looks for the nearest date token on each side, past literals such as ":". In "yyyy/m/d
        // h:mm" the first "m" has a year before it and a day after it and stays a month; the
        // second follows an hour and becomes minutes.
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
        // Only dated sections are changed: "# ?/?" must keep its slash token, by which number_in
        // recognises a fraction. The new token is built in full before it is assigned, so `x.type`
        // still holds the old type while the text is chosen.
        if (dated && (x.type == T::Slash || x.type == T::Point || x.type == T::Comma))
            x = {T::Literal, x.type == T::Slash   ? QStringLiteral("/")
                             : x.type == T::Point ? QStringLiteral(".")
                                                  : QStringLiteral(",")};
    }
    return section;
}

} // namespace list_files::format_code
