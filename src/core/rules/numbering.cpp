#include "numbering.h"

#include "text_rules.h"

#include <algorithm>
#include <limits>
#include <random>

namespace {

int draw_between(int a, int b)
{
    // Set up at the first draw, then used for the rest of the process.
    static std::mt19937 generator{std::random_device{}()};
    // With the start above the end, the draw still lies between the two bounds.
    std::uniform_int_distribution<int> distribution(std::min(a, b), std::max(a, b));
    return distribution(generator);
}

} // namespace

QString number_text(const SeqParams &p)
{
    int n = 0;
    if (p.is_random) {
        n = draw_between(p.start_num, p.end_num);
    } else {
        // In 64 bits: the running index of a large table times the increment exceeds an int.
        const qint64 wide = qint64(p.start_num) + qint64(p.current_index) * p.increment;
        n = int(std::clamp<qint64>(wide, std::numeric_limits<int>::min(), p.end_num));
    }
    return QString::number(n).rightJustified(p.digits, u'0');
}

QString fill_number_format(const QString &format, const QString &number, const QString &old_name)
{
    QString name = format;
    name.replace(QLatin1String("{#}"), number);
    name.replace(QLatin1String("{number}"), number);
    name.replace(QLatin1String("{self}"), old_name);
    name.replace(QLatin1String("{oldname}"), old_name);
    return name;
}

QString number_name(const QString &old_name, const SeqParams &p)
{
    const QString number = number_text(p);
    if (p.format_text.isEmpty())
        return text_rules::split_extension(old_name).first + u'_' + number;
    return fill_number_format(p.format_text, number, old_name);
}
