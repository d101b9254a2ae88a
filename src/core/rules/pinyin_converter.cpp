/*
 * Turns Chinese characters into pinyin through a table of readings held in memory. A conversion
 * asks for the shared converter, which is made at first use and parses its file on that demand.
 * The parser stores each distinct reading once and gives every character a 16-bit number that
 * points at it, so the index and the two reading lists must stay in step.
 */
#include "pinyin_converter.h"

#include "rename_request.h"
#include "resource_paths.h"
#include "run_log.h"

#include <QFile>
#include <QHash>

#include <memory>

namespace {

std::unique_ptr<PinyinConverter> &shared_slot()
{
    static std::unique_ptr<PinyinConverter> slot;
    return slot;
}

} // namespace

PinyinConverter::PinyinConverter(QString table_path) : table_path_(std::move(table_path)) {}

QString PinyinConverter::name() { return QStringLiteral("pinyin_readings"); }

PinyinConverter &PinyinConverter::shared()
{
    auto &slot = shared_slot();
    if (!slot)
        slot = std::make_unique<PinyinConverter>(resource_path(QStringLiteral("data/pinyin_readings.txt")));
    return *slot;
}

void PinyinConverter::set_shared_table_path(const QString &table_path)
{
    // Destroys the previous converter, so a reference from shared() or a pointer from
    // first_reading() obtained earlier must not be used after this call.
    shared_slot() = std::make_unique<PinyinConverter>(table_path);
}

const PinyinConverter *PinyinConverter::loaded_shared(QString *fault)
{
    PinyinConverter &converter = shared();
    // A successful load is kept, but a failed one is not remembered: the next conversion tries the
    // file again and reports the failure again.
    if (converter.is_loaded() || converter.load())
        return &converter;
    const QString line = name() + QStringLiteral(" 库未安装，无法进行中文转拼音");
    log_print(line);
    qCCritical(rename_log).noquote() << line;
    if (fault)
        *fault = line;
    return nullptr;
}

bool PinyinConverter::load()
{
    QFile file(table_path_);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    // One slot for each of the 0x5200 (20,992) characters in the range; 0 stands for no reading,
    // so the stored numbers start at 1.
    std::vector<quint16> index(last - first + 1, 0);
    QStringList normal;
    QHash<QByteArray, quint16> numbers;
    // Lines: "4E00 yi"; '#' starts a comment line.
    for (qsizetype pos = 0; pos < data.size();) {
        qsizetype end = data.indexOf('\n', pos);
        // A last line without a line break ends where the data ends; the step past it then ends
        // the loop.
        if (end < 0)
            end = data.size();
        const QByteArray line = data.mid(pos, end - pos).trimmed();
        pos = end + 1;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype space = line.indexOf(' ');
        bool ok = false;
        // "4E00 yi" has its space at 4 and gives code 0x4E00, slot 0. A line without a space
        // leaves ok false, and one bad line rejects the whole table.
        const uint code = space > 0 ? line.left(space).toUInt(&ok, 16) : 0;
        if (!ok || code < first || code > last)
            return false;
        const QByteArray reading = line.mid(space + 1).trimmed();
        if (reading.isEmpty())
            continue;
        // If "yi" comes first it gets number 1, "ding" then gets 2, and a later "yi" takes 1
        // again. For a character listed twice the last line wins.
        auto it = numbers.constFind(reading);
        if (it == numbers.constEnd()) {
            normal.append(QString::fromUtf8(reading));
            it = numbers.insert(reading, quint16(normal.size()));
        }
        index[code - first] = *it;
    }
    QStringList first_upper;
    first_upper.reserve(normal.size());
    for (const QString &r : std::as_const(normal))
        first_upper.append(r.left(1).toUpper() + r.mid(1).toLower());
    for (QString &r : normal)
        r = r.toLower();
    // The members change only here, after the last line has parsed, so a malformed table leaves
    // the converter as it was.
    index_ = std::move(index);
    normal_ = std::move(normal);
    first_upper_ = std::move(first_upper);
    loaded_ = true;
    return true;
}

const QString *PinyinConverter::first_reading(char32_t c, Style style) const
{
    if (!loaded_ || c < first || c > last)
        return nullptr;
    const quint16 n = index_[c - first];
    if (n == 0)
        return nullptr;
    // The numbers count from 1 and the lists from 0. The pointer leads into this converter's own
    // list and is valid only until the converter is reloaded or replaced.
    return style == Style::Normal ? &normal_[n - 1] : &first_upper_[n - 1];
}

QString chinese_to_pinyin(const QString &text, const QString &convert_type, QString *fault)
{
    const PinyinConverter *converter = PinyinConverter::loaded_shared(fault);
    if (!converter)
        return text;
    const auto style =
        convert_type == pinyin_style::FirstUpper ? PinyinConverter::Style::FirstUpper : PinyinConverter::Style::Normal;
    // Readings are joined without separators: with 4E00 read as "yi", that character followed by
    // "1" becomes "yi1".
    QString out;
    out.reserve(text.size() * 3);
    // The converted range lies inside the BMP, so surrogates are copied through untouched.
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= PinyinConverter::first && c <= PinyinConverter::last) {
            if (const QString *reading = converter->first_reading(c, style))
                out += *reading;
        } else {
            out += ch;
        }
    }
    return out;
}
