// The file-system unit on Linux and macOS: names. A name is bytes; those that are not UTF-8 are
// kept in its QString form as U+DC80..U+DCFF, one per byte, and given back byte for byte.
#include "file_system.h"
#include "file_system_internal.h"
#include "text_rules.h"

#include <QStringDecoder>

#include <unistd.h>

namespace file_system {

namespace {

constexpr char16_t escape_base = 0xDC00; // byte b (0x80..0xFF) is kept as U+DC00 + b

// Length of the valid UTF-8 sequence at `s` (shortest form, no surrogates, at most U+10FFFF),
// or 0 when the bytes there are not one.
int utf8_sequence_length(const unsigned char *s, qsizetype left)
{
    const unsigned char b = s[0];
    int n;
    unsigned char lo = 0x80, hi = 0xBF; // bounds of the second byte
    if (b >= 0xC2 && b <= 0xDF)
        n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0)
            lo = 0xA0;
        else if (b == 0xED)
            hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0)
            lo = 0x90;
        else if (b == 0xF4)
            hi = 0x8F;
    } else
        return 0;
    if (left < n || s[1] < lo || s[1] > hi)
        return 0;
    for (int k = 2; k < n; ++k)
        if ((s[k] & 0xC0) != 0x80)
            return 0;
    return n;
}

} // namespace

QString decode_name(QByteArrayView bytes)
{
    if (bytes.isValidUtf8()) {
        // A decoder that keeps a leading U+FEFF: it is part of the name, not a byte-order mark.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return decoder.decode(bytes);
    }
    QString out;
    out.reserve(bytes.size());
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        if (s[i] < 0x80) {
            out += QChar(char16_t(s[i++]));
            continue;
        }
        const int len = utf8_sequence_length(s + i, n - i);
        if (len == 0) {
            out += QChar(char16_t(escape_base + s[i++]));
            continue;
        }
        char32_t c = len == 2 ? s[i] & 0x1F : len == 3 ? s[i] & 0x0F : s[i] & 0x07;
        for (int k = 1; k < len; ++k)
            c = (c << 6) | (s[i + k] & 0x3F);
        out += QChar::fromUcs4(c);
        i += len;
    }
    return out;
}

std::optional<QByteArray> encode_name(const QString &name)
{
    const qsizetype n = name.size();
    const QChar *d = name.constData();
    qsizetype i = 0;
    while (i < n && !d[i].isSurrogate())
        ++i;
    if (i == n)
        return name.toUtf8();
    QByteArray out;
    out.reserve(n * 3);
    qsizetype done = 0;
    for (; i < n; ++i) {
        if (!d[i].isSurrogate())
            continue;
        if (d[i].isHighSurrogate() && i + 1 < n && d[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        const char16_t c = d[i].unicode();
        if (c < escape_base + 0x80 || c > escape_base + 0xFF)
            return std::nullopt;
        out += QStringView(d + done, i - done).toUtf8();
        out += char(c - escape_base);
        done = i + 1;
    }
    out += QStringView(d + done, n - done).toUtf8();
    return out;
}

std::optional<Failure> refusal(const QString &name)
{
    QString reason = portable_name_reason(name);
    if (reason.isEmpty() && text_rules::has_lone_surrogate(name) && !encode_name(name))
        reason = QStringLiteral("新名称“%1”包含无法编码为文件名的字符").arg(displayable(name));
    if (reason.isEmpty())
        return std::nullopt;
    return Failure{Failure::Kind::NameRefused, reason};
}

qsizetype name_max(const QString &folder)
{
    const std::optional<QByteArray> p = encode_name(folder);
    const long max = p ? ::pathconf(p->constData(), _PC_NAME_MAX) : -1;
    return max > 0 ? qsizetype(max) : 255;
}

qsizetype name_length(const QString &name)
{
    // UTF-8 bytes counted without encoding; a name with a surrogate (a pair, or an escaped byte)
    // is encoded to be counted.
    qsizetype bytes = 0;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (c.isSurrogate()) {
            const std::optional<QByteArray> encoded = encode_name(name);
            return encoded ? encoded->size() : name.size() * 3;
        }
        bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
    }
    return bytes;
}

} // namespace file_system
