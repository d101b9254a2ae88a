// Dates and times in a number format: the serial number's day in the 1900 system (with the day
// 1900-02-29 that never was) or the 1904 system, its time rounded to what the format shows, and
// ISO 8601 dates as Strict workbooks store them.
#include "number_format.h"

#include "number_format_code.h"

#include <QDate>
#include <QLocale>

#include <cmath>

namespace list_files {

using namespace format_code;

namespace {

// The date and milliseconds come from the rounded time; the serial stays as given, for elapsed
// counts.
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
    // No digits give a step of 1000 ms, one digit 100 ms, and three or more 1 ms.
    const double unit = 1000.0 / std::pow(10, std::clamp(sub_second_digits, 0, 3)); // ms a shown step
    // Rounding comes before the split into days so that it can carry over midnight. Serial
    // 1.999999 is 172,799,913.6 ms, which rounds to 172,800,000 in whole seconds: day 2 at
    // 00:00:00, not day 1 at 24:00:00.
    double total = std::round(serial * 86'400'000.0 / unit) * unit;
    qint64 days = qint64(std::floor(total / 86'400'000.0));
    Moment m;
    m.milliseconds = qint64(total - double(days) * 86'400'000.0);
    m.serial = serial;
    // In the 1904 system day 0 is 1904-01-01. In the 1900 system the base moves back a day after
    // day 60, to make up for the day that never was: day 59 is 1900-02-28 and day 61 is
    // 1900-03-01.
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
// Indexed by dayOfWeek() - 1, where Monday is 1 and Sunday 7.
const char16_t *const chinese_days = u"一二三四五六日";

QString date_part(const Token &t, const Moment &m, bool twelve_hour, bool english)
{
    const QDate d = m.date;
    const qint64 ms = m.milliseconds;
    const int hour = int(ms / 3'600'000), minute = int(ms / 60'000 % 60), second = int(ms / 1000 % 60);
    const auto two = [](int v, int count) {
        return count >= 2 ? QString::number(v).rightJustified(2, u'0') : QString::number(v);
    };
    static const QLocale en(QLocale::English);
    switch (t.type) {
    case T::Year:
        // In 2005, one or two letters give "05" and more give "2005".
        return t.count <= 2 ? QString::number(d.year() % 100).rightJustified(2, u'0') : QString::number(d.year());
    case T::Month:
        if (t.count <= 2)
            return two(d.month(), t.count);
        // For June, three letters give "Jun", four "June" and more just "J".
        if (english)
            return t.count == 3   ? en.monthName(d.month(), QLocale::ShortFormat)
                   : t.count == 4 ? en.monthName(d.month())
                                  : en.monthName(d.month()).left(1);
        // For June, three letters give "6月" and more give "六月".
        return t.count == 3 ? QStringLiteral("%1月").arg(d.month()) : QString::fromUtf16(chinese_months[d.month() - 1]);
    case T::Day:
        if (t.count <= 2)
            return two(d.day(), t.count);
        if (english)
            return en.dayName(d.dayOfWeek(), t.count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        return (t.count == 3 ? QStringLiteral("周") : QStringLiteral("星期")) + QChar(chinese_days[d.dayOfWeek() - 1]);
    case T::Weekday:
        return (t.count >= 4 ? QStringLiteral("星期") : QString()) + QChar(chinese_days[d.dayOfWeek() - 1]);
    // On a twelve-hour clock 0 and 12 both show as 12, and 13 as 1.
    case T::Hour: return two(twelve_hour ? (hour % 12 == 0 ? 12 : hour % 12) : hour, t.count);
    case T::Minute: return two(minute, t.count);
    case T::Second: return two(second, t.count);
    // Padding to three digits comes before the cut: 50 ms is "050", so two digits show ".05".
    case T::SubSecond: return u'.' + QString::number(ms % 1000).rightJustified(3, u'0').left(t.count);
    case T::AmPm: {
        // The token's own text supplies both halves; without a slash, the afternoon half is empty.
        const QStringList halves = t.text.split(u'/');
        return hour < 12 ? halves.value(0) : halves.value(1);
    }
    case T::Elapsed: {
        // Counts the whole span, not the time of day: serial 1.5 is 36 hours, 2160 minutes or
        // 129600 seconds. The small addition keeps a product that floating point leaves just under
        // a whole number from losing a unit.
        const double whole = std::floor(m.serial * (t.text == u"h" ? 24 : t.text == u"m" ? 1440 : 86400) + 1e-9);
        return QString::number(qint64(whole)).rightJustified(t.count, u'0');
    }
    default: return t.type == T::Literal ? t.text : QString();
    }
}

} // namespace

QString format_code::date_in(double serial, const Section &section, bool date1904)
{
    int sub_seconds = 0;
    bool twelve_hour = false;
    // A first pass over all the tokens, since a later one changes how earlier ones read: AM/PM at
    // the end turns the hour at the start to twelve-hour form.
    for (const Token &t : section.tokens) {
        sub_seconds = t.type == T::SubSecond ? t.count : sub_seconds;
        twelve_hour = twelve_hour || t.type == T::AmPm;
    }
    const std::optional<Moment> m = moment_of(serial, date1904, sub_seconds);
    // A serial outside the date range is shown as a plain number.
    if (!m)
        return general_number(serial);
    QString out;
    for (const Token &t : section.tokens)
        out += date_part(t, *m, twelve_hour, section.english);
    return out;
}

std::optional<double> serial_of_iso_date(QStringView text, bool date1904)
{
    QStringView date_text = text, time_text;
    // Without a "T", a colon marks a time alone, which yields just the fraction of a day: "12:00"
    // is 0.5.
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
        // The reverse of moment_of(): 1900-02-28 gives 59 and 1900-03-01 gives 61, so no date
        // gives 60. A date before the system's start gives a negative serial, which moment_of()
        // refuses.
        serial = date1904                   ? double(QDate(1904, 1, 1).daysTo(date))
                 : date < QDate(1900, 3, 1) ? double(QDate(1899, 12, 31).daysTo(date))
                                            : double(QDate(1899, 12, 30).daysTo(date));
    }
    if (!time_text.isEmpty()) {
        // hh:mm[:ss[.fraction]], a zone after it left as written (the sheet's clock)
        qsizetype end = 0;
        // The scan stops at the zone's first character, so "18:30:00+08:00" is read as 18:30:00.
        while (end < time_text.size() && (time_text[end].isDigit() || time_text[end] == u':' || time_text[end] == u'.'))
            ++end;
        const QList<QStringView> parts = time_text.first(end).split(u':');
        if (parts.size() < 2)
            return std::nullopt;
        // Seconds may be absent, so their flag starts out true.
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

} // namespace list_files
