// Which encoding a list's bytes are in. A byte-order mark decides, and then every byte must fit
// it. Without one, each encoding a Chinese Windows user's files come in is tried strictly (UTF-8,
// UTF-16 where the bytes hold NULs, GB18030 as code page 936 writes it, Big5 as code page 950
// writes it), and of those that fit, the one whose text reads most like a list of names wins:
// frequently used Chinese characters (GB2312's first level, Big5's frequent characters), Latin
// letters, ASCII. A short GBK name is often valid UTF-8 too ("郑伟" is two Hebrew and Greek
// marks there), which no statistics over so few bytes can tell; ICU's detector only breaks ties.
#include "list_import.h"

#include <QStringDecoder>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucsdet.h>

#include <bitset>
#include <memory>

namespace list_files {

namespace {

struct ConverterCloser {
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Code page 936 writes "€" as the single byte 0x80, which GB18030 does not hold (it has "€" as a
// two-byte form): read it as Windows does; any other byte the encoding lacks stops the reading.
void euro_or_stop(const void *, UConverterToUnicodeArgs *args, const char *units, int32_t length,
                  UConverterCallbackReason reason, UErrorCode *status)
{
    if ((reason == UCNV_ILLEGAL || reason == UCNV_UNASSIGNED) && length == 1 && units[0] == '\x80') {
        const UChar euro = 0x20AC;
        *status = U_ZERO_ERROR;
        ucnv_cbToUWriteUChars(args, &euro, 1, 0, status);
    }
}

// The bytes through ICU's converter `name`, or none where a byte does not fit.
std::optional<QString> through_icu(const char *name, QByteArrayView bytes)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return std::nullopt;
    ucnv_setToUCallBack(converter.get(), euro_or_stop, nullptr, nullptr, nullptr, &status);
    QString text(bytes.size() + 1, Qt::Uninitialized); // never more UTF-16 units than bytes
    const int32_t length = ucnv_toUChars(converter.get(), reinterpret_cast<UChar *>(text.data()), int32_t(text.size()),
                                         bytes.data(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    text.truncate(length);
    return text;
}

std::optional<QString> through_qt(QStringDecoder::Encoding encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The characters a two-byte region of an encoding gives (its frequently used characters).
void mark_region(std::bitset<0x10000> &marks, const char *encoding, int lead_from, int lead_to, int trail_from,
                 int trail_to)
{
    for (int lead = lead_from; lead <= lead_to; ++lead) {
        for (int trail = trail_from; trail <= trail_to; ++trail) {
            const char pair[2] = {char(lead), char(trail)};
            if (const std::optional<QString> c = through_icu(encoding, QByteArrayView(pair, 2)); c && c->size() == 1)
                marks.set(c->front().unicode());
        }
    }
}

// GB2312's first level (the 3,755 most used simplified characters) and Big5's frequently used
// characters (5,401, traditional), by code point.
const std::bitset<0x10000> &common_chinese()
{
    static const std::bitset<0x10000> marks = [] {
        std::bitset<0x10000> m;
        mark_region(m, "GB18030", 0xB0, 0xD7, 0xA1, 0xFE);
        mark_region(m, "windows-950", 0xA4, 0xC5, 0x40, 0x7E);
        mark_region(m, "windows-950", 0xA4, 0xC5, 0xA1, 0xFE);
        mark_region(m, "windows-950", 0xC6, 0xC6, 0x40, 0x7E);
        return m;
    }();
    return marks;
}

// How much a text reads like a list of names, over its first characters: what a wrong decoding
// gives (rare characters, marks, symbols, private use, controls) counts against it.
double likeness(const QString &text)
{
    const std::bitset<0x10000> &common = common_chinese();
    double points = 0;
    const qsizetype n = std::min<qsizetype>(text.size(), 20'000);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\r' || u == u'\n' || (u >= 0x20 && u < 0x7F))
            points += 1;
        else if (common[u] || (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF01 && u <= 0xFF5E))
            points += 2;
        else if (u >= 0xC0 && u <= 0x24F && c.isLetter())
            points += i > 0 && text[i - 1].isLetter() && text[i - 1].unicode() < 0x250 ? 2 : 1; // inside a Latin word
        else if (c.isLetter() && !(u >= 0x4E00 && u <= 0x9FFF))
            points += 0.5;
        else if (u < 0x20 || c.isMark() || c.isSymbol() || c.category() == QChar::Other_PrivateUse ||
                 c.category() == QChar::Other_NotAssigned || c.isSurrogate())
            points -= 1;
    }
    return points;
}

// ICU's detector's confidence (0 to 100) in each encoding it considers, by its name.
std::vector<std::pair<QByteArray, int>> detector_confidences(const QByteArray &bytes)
{
    std::vector<std::pair<QByteArray, int>> found;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, void (*)(UCharsetDetector *)> detector(ucsdet_open(&status), ucsdet_close);
    if (U_FAILURE(status))
        return found;
    ucsdet_setText(detector.get(), bytes.constData(), int32_t(std::min<qsizetype>(bytes.size(), 65'536)), &status);
    int32_t count = 0;
    const UCharsetMatch **matches = ucsdet_detectAll(detector.get(), &count, &status);
    for (int32_t i = 0; U_SUCCESS(status) && i < count; ++i)
        found.emplace_back(ucsdet_getName(matches[i], &status), ucsdet_getConfidence(matches[i], &status));
    return found;
}

// Where the first byte (UTF-8) or code unit (UTF-16) that does not fit lies: its offset.
qsizetype first_bad_utf8(QByteArrayView bytes)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        const uchar lead = uchar(bytes[i]);
        const int length = lead < 0x80                    ? 1
                           : lead >= 0xC2 && lead <= 0xDF ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                          : 0;
        if (length == 0 || i + length > bytes.size() || !through_qt(QStringDecoder::Utf8, bytes.sliced(i, length)))
            return i;
        i += length;
    }
    return i;
}

qsizetype first_bad_utf16(QByteArrayView bytes, bool little_endian)
{
    const auto unit = [&](qsizetype i) {
        const uchar a = uchar(bytes[i]), b = uchar(bytes[i + 1]);
        return char16_t(little_endian ? a | b << 8 : b | a << 8);
    };
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (u == 0 || QChar::isLowSurrogate(u))
            return i;
        if (QChar::isHighSurrogate(u)) {
            if (i + 3 >= bytes.size() || !QChar::isLowSurrogate(unit(i + 2)))
                return i;
            i += 2;
        }
    }
    return bytes.size() - bytes.size() % 2;
}

// The line (from 1) of the byte or code unit at `offset`.
int line_at(QByteArrayView bytes, qsizetype offset, int unit, bool little_endian)
{
    int line = 1;
    for (qsizetype i = 0; i + unit <= offset; i += unit) {
        const bool newline =
            unit == 1 ? bytes[i] == '\n'
                      : bytes[i + (little_endian ? 0 : 1)] == '\n' && bytes[i + (little_endian ? 1 : 0)] == 0;
        line += newline ? 1 : 0;
    }
    return line;
}

// UTF-16 whose every surrogate is paired (Qt's decoder lets a lone one through).
std::optional<QString> strict_utf16(QByteArrayView bytes, bool little_endian)
{
    if (bytes.size() % 2 != 0 || first_bad_utf16(bytes, little_endian) != bytes.size())
        return std::nullopt;
    return through_qt(little_endian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, bytes);
}

// What a code page gives that no list holds: the private use area (a byte the code page leaves
// to its vendor) and C1 controls.
std::optional<QString> plain(std::optional<QString> text)
{
    if (text && std::any_of(text->cbegin(), text->cend(), [](QChar c) {
            return c.category() == QChar::Other_PrivateUse || (c.unicode() >= 0x80 && c.unicode() < 0xA0);
        }))
        return std::nullopt;
    return text;
}

Decoded after_mark(QByteArrayView bytes, QStringDecoder::Encoding encoding, const QString &name)
{
    const bool utf8 = encoding == QStringDecoder::Utf8;
    const bool little_endian = encoding == QStringDecoder::Utf16LE;
    const std::optional<QString> text = utf8 ? through_qt(encoding, bytes) : strict_utf16(bytes, little_endian);
    if (text && !text->contains(QChar(0)))
        return {*text, name};
    const qsizetype bad = utf8 ? first_bad_utf8(bytes) : first_bad_utf16(bytes, little_endian);
    const QString plain = utf8 ? QStringLiteral("UTF-8") : name;
    return {QString(), name, false,
            QStringLiteral("文件以 %1 的字节顺序标记开头，但第 %2 行有不属于 %1 的字节（文件可能已损坏，"
                           "或用别的编码另存过）。请在编辑器中以 %1 重新保存后再导入。")
                .arg(plain)
                .arg(line_at(bytes, bad, utf8 ? 1 : 2, little_endian))};
}

struct Candidate {
    QString text;
    QString encoding;
    const char *detector_name;
};

} // namespace

Decoded decode_text(const QByteArray &bytes)
{
    const QByteArrayView view(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return after_mark(view.sliced(3), QStringDecoder::Utf8, QStringLiteral("UTF-8（带 BOM）"));
    if (bytes.startsWith("\xFF\xFE"))
        return after_mark(view.sliced(2), QStringDecoder::Utf16LE, QStringLiteral("UTF-16 LE"));
    if (bytes.startsWith("\xFE\xFF"))
        return after_mark(view.sliced(2), QStringDecoder::Utf16BE, QStringLiteral("UTF-16 BE"));

    std::vector<Candidate> candidates;
    const auto consider = [&](std::optional<QString> text, const char *encoding, const char *detector_name) {
        if (text && !text->contains(QChar(0)))
            candidates.push_back({std::move(*text), QString::fromLatin1(encoding), detector_name});
    };
    if (bytes.contains('\0')) {
        // Only UTF-16 holds NULs in a text; without a mark, in either order of its bytes.
        if (bytes.size() % 2 == 0) {
            consider(strict_utf16(view, true), "UTF-16 LE", "UTF-16LE");
            consider(strict_utf16(view, false), "UTF-16 BE", "UTF-16BE");
        }
    } else {
        consider(through_qt(QStringDecoder::Utf8, view), "UTF-8", "UTF-8");
        consider(plain(through_icu("GB18030", view)), "GB18030", "GB18030");
        consider(plain(through_icu("windows-950", view)), "Big5", "Big5");
    }
    if (candidates.empty())
        return {QString(), QString(), false};
    // Of equals the first: ASCII reads the same in all of them, and is UTF-8.
    if (candidates.size() == 1)
        return {candidates.front().text, candidates.front().encoding};
    const std::vector<std::pair<QByteArray, int>> confidences = detector_confidences(bytes);
    const auto confidence = [&](const char *name) {
        for (const auto &[detected, value] : confidences) {
            if (detected == name)
                return value;
        }
        return 0;
    };
    const Candidate *best = &candidates.front();
    double best_score = -1e300;
    for (const Candidate &c : candidates) {
        const double score = likeness(c.text) * 100 + confidence(c.detector_name);
        if (score > best_score) {
            best = &c;
            best_score = score;
        }
    }
    return {best->text, best->encoding};
}

} // namespace list_files
