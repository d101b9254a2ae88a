#include "chinese_numerals.h"

#include <QStringView>

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <optional>

namespace chinese_numerals {

namespace {

constexpr int none = 0x7F;

// A numeral's digit (0..9), or its place (10, 100, 1000, 10000) as a negative number, or for 廿,
// 卅 and 卌 (twenty, thirty, forty: a digit and its place in one) the tens as a negative number;
// `none` for a character that is none.
int value_of(QChar c)
{
    switch (c.unicode()) {
    case u'〇':
    case u'零': return 0;
    case u'一': return 1;
    case u'二':
    case u'两': return 2;
    case u'三': return 3;
    case u'四': return 4;
    case u'五': return 5;
    case u'六': return 6;
    case u'七': return 7;
    case u'八': return 8;
    case u'九': return 9;
    case u'十': return -10;
    case u'百': return -100;
    case u'千': return -1000;
    case u'万': return -10000;
    case u'廿': return -20;
    case u'卅': return -30;
    case u'卌': return -40;
    default: return none;
    }
}

bool is_numeral(QChar c) { return value_of(c) != none; }

bool is_tens(int value) { return value == -20 || value == -30 || value == -40; }

// A Han character that Unicode gives a numeric value but the reading here does not know (壹, 拾,
// 亿, 皕...): a run holding one is left whole rather than read in part.
bool is_unknown_numeral(QChar c)
{
    if (is_numeral(c) || c.isSurrogate() || u_getNumericValue(c.unicode()) == U_NO_NUMERIC_VALUE)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(c.unicode(), &status) == USCRIPT_HAN && U_SUCCESS(status);
}

bool is_counter(QChar c) { return QStringView(u"集季话回章节卷部期篇册课年月日号").contains(c); }

// A run read by place: digits times their places, in falling order within each ten thousand (十
// alone, or first, is one ten). None when the run is no well-formed number.
std::optional<qint64> by_place(QStringView run)
{
    qint64 total = 0;   // ten thousands already closed
    qint64 section = 0; // below ten thousand
    int digit = -1;     // a digit waiting for its place
    int last_place = 10000;
    for (const QChar c : run) {
        const int v = value_of(c);
        if (v >= 0) {
            if (digit > 0)
                return std::nullopt; // two digits without a place between them
            digit = v;
            continue;
        }
        if (is_tens(v)) { // 廿四: twenty, then a digit
            if (digit >= 0 || last_place <= 10)
                return std::nullopt;
            section += -v;
            last_place = 10;
            continue;
        }
        const int place = -v;
        if (place == 10000) {
            total = (total + section + std::max(digit, 0)) * 10000;
            if (total == 0)
                return std::nullopt;
            section = 0;
            digit = -1;
            last_place = 10000;
            continue;
        }
        if (place >= last_place || digit == 0)
            return std::nullopt;
        section += qint64(digit < 0 ? 1 : digit) * place;
        digit = -1;
        last_place = place;
    }
    return total + section + std::max(digit, 0);
}

QString digits_of(QStringView run)
{
    bool placed = false;
    for (const QChar c : run)
        placed = placed || value_of(c) < 0;
    if (!placed) {
        QString out;
        for (const QChar c : run)
            out += QChar(u'0' + value_of(c));
        return out;
    }
    const std::optional<qint64> value = by_place(run);
    return value ? QString::number(*value) : run.toString();
}

} // namespace

bool has_numerals(const QString &text)
{
    for (const QChar c : text) {
        if (is_numeral(c))
            return true;
    }
    return false;
}

QString to_digits(const QString &text)
{
    if (!has_numerals(text))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (!is_numeral(text[i]) && !is_unknown_numeral(text[i])) {
            out += text[i++];
            continue;
        }
        // The run takes in the numerals the reading does not know too, so that none is half
        // converted: such a run stays whole.
        qsizetype end = i;
        bool known = true;
        while (end < text.size() && (is_numeral(text[end]) || is_unknown_numeral(text[end]))) {
            known = known && is_numeral(text[end]);
            ++end;
        }
        const QStringView run = QStringView(text).sliced(i, end - i);
        const bool after_di = i > 0 && text[i - 1] == u'第';
        const bool before_counter = end < text.size() && is_counter(text[end]);
        out += known && (after_di || before_counter) ? digits_of(run) : run.toString();
        i = end;
    }
    return out;
}

} // namespace chinese_numerals
