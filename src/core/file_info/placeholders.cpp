/*
 * Splits a numbering format into literal text and placeholders, and turns the values read from
 * files into the text that replaces them. One constant table drives it: the parser looks names up
 * there, and the status texts take their wording from it. parse_format accepts an argument only
 * when it suits the field's kind; field_text does not check it again, so it needs the argument of
 * a piece for the same field. tidy works at the other end, cleaning a file's text before it
 * becomes a value.
 */
#include "placeholders.h"

#include <algorithm>
#include <utility>

namespace file_info {

// The table is built on the first call and never changes, so references and pointers to its
// entries stay valid while the program runs. Each Field has one entry, and the names must differ,
// since the first match wins.
const std::vector<FieldName> &field_names()
{
    static const std::vector<FieldName> names{
        {Field::Taken, QStringLiteral("拍摄时间"), Kind::Time, QStringLiteral("{拍摄时间:yyyyMMdd_HHmmss}"),
         QStringLiteral(
             "照片的拍摄时间（Exif 的原始拍摄时间，其次数字化时间）；视频的拍摄时间（MP4、MOV 等的创建时间）")},
        {Field::Make, QStringLiteral("相机品牌"), Kind::Text, QStringLiteral("{相机品牌}"),
         QStringLiteral("相机厂商，如 Canon")},
        {Field::Model, QStringLiteral("相机型号"), Kind::Text, QStringLiteral("{相机型号}"),
         QStringLiteral("相机型号，如 Canon EOS R6")},
        {Field::Width, QStringLiteral("宽度"), Kind::Number, QStringLiteral("{宽度}"),
         QStringLiteral("图片或视频的宽度（像素，按显示的方向；RAW 取主图像）")},
        {Field::Height, QStringLiteral("高度"), Kind::Number, QStringLiteral("{高度}"),
         QStringLiteral("图片或视频的高度（像素）")},
        {Field::Duration, QStringLiteral("时长"), Kind::Duration, QStringLiteral("{时长:hh-mm-ss}"),
         QStringLiteral("视频或音乐的时长，默认如“03分07秒”，一小时以上如“1时05分00秒”")},
        {Field::Artist, QStringLiteral("艺术家"), Kind::Text, QStringLiteral("{艺术家}"),
         QStringLiteral("音乐的艺术家（ID3、MP4、FLAC、WMA 等标签）")},
        {Field::Title, QStringLiteral("标题"), Kind::Text, QStringLiteral("{标题}"), QStringLiteral("音乐的标题")},
        {Field::Album, QStringLiteral("专辑"), Kind::Text, QStringLiteral("{专辑}"), QStringLiteral("音乐的专辑")},
        {Field::Track, QStringLiteral("音轨"), Kind::Number, QStringLiteral("{音轨:2}"),
         QStringLiteral("音轨号，冒号后为最少位数，不足补0")},
        {Field::Year, QStringLiteral("年份"), Kind::Number, QStringLiteral("{年份}"), QStringLiteral("音乐的年份")},
        {Field::Modified, QStringLiteral("修改时间"), Kind::Time, QStringLiteral("{修改时间:yyyy-MM-dd}"),
         QStringLiteral("任何文件或文件夹的修改时间（与列表中相同）")},
        {Field::Created, QStringLiteral("创建时间"), Kind::Time, QStringLiteral("{创建时间}"),
         QStringLiteral("任何文件或文件夹的创建时间（与列表中相同）")},
        {Field::Folder, QStringLiteral("文件夹名"), Kind::Text, QStringLiteral("{文件夹名}"),
         QStringLiteral("所在文件夹的名称，如“旅行\\IMG_0001.jpg”中的“旅行”")},
    };
    return names;
}

namespace {

// The match is exact: a space inside the braces makes the name unknown, and the result is then
// null.
const FieldName *field_named(QStringView name)
{
    for (const FieldName &f : field_names()) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

// An empty argument suits every kind, so "{宽度:}" means the same as "{宽度}". A time takes any text.
// A number takes 0 to 99, which also bounds how many zeros field_text can be asked to fill in.
bool argument_suits(Kind kind, QStringView argument)
{
    switch (kind) {
    case Kind::Time: return true;
    case Kind::Duration: {
        // At least one of its letters, outside quotes.
        bool quoted = false;
        // "'h'" is refused, as its only letter is quoted, while "h'h'" passes at the first h.
        for (const QChar c : argument) {
            quoted = c == u'\'' ? !quoted : quoted;
            if (!quoted && QStringView(u"hmsz").contains(c))
                return true;
        }
        return argument.isEmpty();
    }
    case Kind::Text: return argument.isEmpty();
    case Kind::Number: {
        bool ok = false;
        const int digits = argument.toInt(&ok);
        return argument.isEmpty() || (ok && digits >= 0 && digits <= 99);
    }
    }
    return false;
}

} // namespace

QString missing_text(Field field) { return QStringLiteral("无") + name_of(field).name; }

QString lack_reason(Field field, ReadProblem problem)
{
    // A folder's name comes from the path and not from the file's content, so the general text for
    // None would mislead here.
    if (field == Field::Folder && problem == ReadProblem::None)
        return QStringLiteral("它在文件系统的根中，所在的文件夹没有名称");
    switch (problem) {
    case ReadProblem::None: return QStringLiteral("文件中没有%1").arg(name_of(field).name);
    case ReadProblem::NotRegularFile: return QStringLiteral("无法读取：它不是可以打开的普通文件");
    case ReadProblem::TooLarge: return QStringLiteral("无法读取：需要读取的内容超过 32 MiB");
    case ReadProblem::TooSlow: return QStringLiteral("无法读取：读取超过 2 秒");
    case ReadProblem::Unsupported: return QStringLiteral("无法读取：不是含有这项信息的文件格式");
    case ReadProblem::Damaged: return QStringLiteral("无法读取：文件已损坏或结构异常");
    }
    return QString();
}

// Pieces come out in the order of the format, and neighbouring literal text is joined, so no
// literal piece is empty or follows another. "{a{宽度}" gives the literal "{a" and then the field
// Width with an empty argument.
std::vector<Piece> parse_format(const QString &format)
{
    std::vector<Piece> pieces;
    QString literal;
    qsizetype at = 0;
    while (at < format.size()) {
        const qsizetype open = format.indexOf(u'{', at);
        const qsizetype close = open < 0 ? -1 : format.indexOf(u'}', open + 1);
        // Without a complete pair of braces no further placeholder can follow, so the whole rest
        // is literal.
        if (close < 0) {
            literal += format.mid(at);
            break;
        }
        // The innermost opening brace before the closing one starts the candidate.
        const qsizetype start = format.lastIndexOf(u'{', close);
        const QStringView inside = QStringView(format).mid(start + 1, close - start - 1);
        // Only the first colon separates, so "{拍摄时间:HH:mm}" keeps "HH:mm" as its argument.
        const qsizetype colon = inside.indexOf(u':');
        const QStringView name = colon < 0 ? inside : inside.left(colon);
        const QStringView argument = colon < 0 ? QStringView() : inside.mid(colon + 1);
        const FieldName *field = field_named(name);
        literal += format.mid(at, start - at);
        if (field && argument_suits(field->kind, argument)) {
            // The text gathered so far must go out before the field to keep the order, and the
            // exchange leaves it empty for what follows. Field::Taken only fills the slot in a
            // literal piece.
            if (!literal.isEmpty())
                pieces.push_back({false, Field::Taken, std::exchange(literal, QString())});
            pieces.push_back({true, field->field, argument.toString()});
        } else {
            // A refused candidate goes back in with its braces and merges with the text around it.
            literal += format.mid(start, close - start + 1);
        }
        at = close + 1;
    }
    if (!literal.isEmpty())
        pieces.push_back({false, Field::Taken, literal});
    return pieces;
}

bool has_fields(const std::vector<Piece> &pieces)
{
    return std::any_of(pieces.begin(), pieces.end(), [](const Piece &p) { return p.is_field; });
}

const FieldName &name_of(Field field)
{
    for (const FieldName &f : field_names()) {
        if (f.field == field)
            return f;
    }
    // Reached only for a value outside the enumeration; it keeps the returned reference valid.
    return field_names().front();
}

// Only a time can give no text.
std::optional<QString> field_text(const FieldValue &value, const QString &argument)
{
    if (const auto *time = std::get_if<QDateTime>(&value)) {
        if (!time->isValid() || time->date().year() < 1 || time->date().year() > 9999)
            return std::nullopt;
        return time->toString(argument.isEmpty() ? default_time_format : argument);
    }
    // An empty argument converts to 0 and adds no zeros. With "2", 7 becomes "07" and 123 stays
    // "123".
    if (const int *number = std::get_if<int>(&value))
        return QString::number(*number).rightJustified(argument.toInt(), u'0');
    if (const auto *duration = std::get_if<Duration>(&value))
        return duration_text(duration->milliseconds, argument);
    return std::get<QString>(value);
}

QString duration_text(qint64 milliseconds, const QString &argument)
{
    // The 500 ms match the rounding to seconds below: 3'599'500 ms rounds to a full hour and shows
    // "1时00分00秒", where the shorter format would give "60分00秒".
    const QString format = !argument.isEmpty()               ? argument
                           : milliseconds + 500 >= 3'600'000 ? QStringLiteral("h时mm分ss秒")
                                                             : QStringLiteral("mm分ss秒");
    // The largest unit named counts everything above it (90 minutes without an hour are "90");
    // the smallest is rounded to.
    const bool hours = format.contains(u'h'), minutes = format.contains(u'm'), seconds = format.contains(u's');
    const bool millis = format.contains(u'z');
    const qint64 unit = millis ? 1 : seconds ? 1000 : minutes ? 60'000 : 3'600'000;
    // Rounding comes before the split into units so that it carries over: 59'600 ms becomes 60'000
    // and shows "01分00秒", not "00分60秒". A negative duration counts as zero.
    const qint64 total = (std::max<qint64>(milliseconds, 0) + unit / 2) / unit * unit;
    const qint64 h = total / 3'600'000;
    const qint64 m = hours ? total / 60'000 % 60 : total / 60'000;
    // Seconds wrap at 60 only when a larger unit is named: 125'000 ms is "125" under "s" and
    // "2:05" under "m:ss".
    const qint64 s = hours || minutes ? total / 1000 % 60 : total / 1000;
    const qint64 z = total % 1000;
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A quote only switches the mode and is never written itself.
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        // Consumes the whole run of equal letters; the loop's own increment steps over the last
        // one.
        const auto number = [&](qint64 value, int width) {
            out += QString::number(value).rightJustified(width, u'0');
            i += run - 1;
        };
        // Quoted and other characters are copied one at a time. A single z gives tenths, cut and
        // not rounded, and three give milliseconds: 1'250 ms is "1.2" under "s.z" and "1.250"
        // under "s.zzz". Two or more of h, m or s fill to two digits.
        if (quoted || !QStringView(u"hmsz").contains(c))
            out += c;
        else if (c == u'z')
            number(run >= 3 ? z : z / 100, run >= 3 ? 3 : 1);
        else
            number(c == u'h' ? h : c == u'm' ? m : s, run >= 2 ? 2 : 1);
    }
    return out;
}

namespace {

// Whether a character is removed from what a file says: control characters (a line feed, a tab,
// an escape sequence's ESC), the line and paragraph separators, and the bidirectional controls
// that would make a name read in another order than it is stored (the Arabic letter mark among
// them; the left-to-right and right-to-left marks stay, as real right-to-left titles hold them).
bool is_removed(char32_t c)
{
    // tidy passes single UTF-16 units and keeps surrogate pairs untested, so a range above U+FFFF
    // added here would have no effect.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString tidy(const QString &text)
{
    // Never more than a name can hold: a 30 MB camera maker read from a hostile file is cut here,
    // before it reaches a cell.
    QString kept;
    const QStringView from = QStringView(text).trimmed();
    kept.reserve(std::min(from.size(), longest_value));
    // The limit counts what is kept, so removed characters do not use it up.
    for (qsizetype i = 0; i < from.size() && kept.size() < longest_value; ++i) {
        const QChar c = from[i];
        if (c.isHighSurrogate() && i + 1 < from.size() && from[i + 1].isLowSurrogate()) {
            // With 254 units kept, a pair would make 256, so the text ends at 254.
            if (kept.size() + 2 > longest_value)
                break; // never half a character
            kept += c;
            kept += from[++i];
        } else if (!c.isSurrogate() && !is_removed(c.unicode())) {
            // Half of a surrogate pair without its partner is dropped.
            kept += c;
        }
    }
    // Removing characters can bare new spaces at the ends: "Canon", a space and a NUL pass the
    // first trim unchanged, and the space is last once the NUL is gone. The result may be empty.
    return kept.trimmed();
}

} // namespace file_info
