/*
 * Turns a file's bytes into rows of cells, and rows back into plain text or CSV. import_file
 * chooses the path by extension: a workbook goes whole to read_workbook, while other files pass
 * through decode_text and are then split, by line and tab for .txt or by read_delimited for .csv
 * and .tsv. Both text paths drop blank rows before the count is checked. Problems come back in
 * Imported::failure, which can stand beside filled rows, so a caller looks there first.
 */
#include "list_import.h"

#include "content_reader.h"
#include "paths.h"
#include "text_rules.h"

#include <QStringDecoder>

#include <unicode/ucnv.h>

namespace name_list {

namespace {

ImportFailure failure(ImportFailure::Kind kind, const QString &chinese) { return {kind, chinese}; }

Imported failed(ImportFailure::Kind kind, const QString &chinese)
{
    Imported imported;
    imported.failure = failure(kind, chinese);
    return imported;
}

// GB18030 through ICU: every byte sequence of GBK and GB2312 and the four-byte forms; a sequence
// it does not hold fails the decoding.
std::optional<QString> from_gb18030(const QByteArray &bytes)
{
    // ICU calls do nothing once status holds a failure, so the single check after the conversion
    // also covers setting the callback.
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open("GB18030", &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // ICU's default callback puts a substitute character for a bad sequence and goes on; STOP
    // turns it into an error, which decode_text needs to tell text from other data.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    QString text(bytes.size(), Qt::Uninitialized); // never more UTF-16 units than bytes
    // Text that fills the buffer exactly leaves no room for a terminator; ICU reports that as a
    // warning, which U_FAILURE lets pass. Sizes are narrowed to int32_t, so bytes must stay below
    // 2 GiB.
    const int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar *>(text.data()), int32_t(text.size()),
                                         bytes.constData(), int32_t(bytes.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status))
        return std::nullopt;
    text.truncate(length);
    return text;
}

QString decoded(QStringDecoder::Encoding encoding, QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of something kept for a next
    // call.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

Decoded decode_text(const QByteArray &bytes)
{
    // The marks are tested before the NUL check because UTF-16 stores ASCII letters with a zero
    // byte. A mark settles the encoding: malformed bytes after it do not lead to another attempt.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {decoded(QStringDecoder::Utf8, QByteArrayView(bytes).sliced(3)), QStringLiteral("UTF-8（带 BOM）")};
    if (bytes.startsWith("\xFF\xFE"))
        return {decoded(QStringDecoder::Utf16LE, QByteArrayView(bytes).sliced(2)), QStringLiteral("UTF-16 LE")};
    if (bytes.startsWith("\xFE\xFF"))
        return {decoded(QStringDecoder::Utf16BE, QByteArrayView(bytes).sliced(2)), QStringLiteral("UTF-16 BE")};
    // A NUL is in no text a user saves (outside UTF-16, whose mark is above).
    if (bytes.contains('\0'))
        return {QString(), QString(), false};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() is lazy: the conversion runs when its result becomes a QString, so hasError() means
    // something only after this assignment.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return {text, QStringLiteral("UTF-8")};
    // GB18030 comes second because it also accepts many valid UTF-8 sequences and would turn them
    // into wrong characters. Plain ASCII is therefore reported as UTF-8.
    if (std::optional<QString> gb = from_gb18030(bytes))
        return {*gb, QStringLiteral("GB18030")};
    return {QString(), QString(), false};
}

namespace {

bool blank(const QStringList &cells)
{
    for (const QString &cell : cells) {
        if (!text_rules::trim(cell).isEmpty())
            return false;
    }
    return true;
}

} // namespace

// A one-pass scanner: `"a""b",c` gives the cells a"b and c. A quote after a field's first
// character is literal, so a"b stays as it is, and a quote never closed takes in the rest of the
// text.
std::vector<QStringList> read_delimited(const QString &text, QChar separator)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool field_begun = false; // the field has had a character (a quote opens only at its start)
    const auto end_field = [&] {
        row.append(field);
        field.clear();
        field_begun = false;
    };
    const auto end_row = [&] {
        end_field();
        if (!blank(row))
            rows.push_back(row);
        row.clear();
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The doubled quote must be tested before the closing one, or the first of the pair
            // would end the field.
            if (c == u'"' && i + 1 < n && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && !field_begun) {
            quoted = true;
            field_begun = true;
        } else if (c == separator) {
            end_field();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            end_row();
        } else {
            field += c;
            field_begun = true;
        }
    }
    // Flushes a last line without a line break. After "a," the field is empty but the row is not,
    // so the result is still two cells; after a final line break both are empty and nothing is
    // added.
    if (!field.isEmpty() || !row.isEmpty())
        end_row();
    return rows;
}

QString as_text(const std::vector<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        if (!text.isEmpty())
            text += u'\n';
        // A cell's own line breaks and tabs would read as more lines or columns.
        QStringList cells;
        // Each cell is a copy, so the caller's rows stay unchanged; a CR LF inside a cell becomes
        // two spaces.
        for (QString cell : row)
            cells.append(cell.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' '));
        text += cells.join(u'\t');
    }
    return text;
}

QByteArray to_csv(const std::vector<QStringList> &rows)
{
    QString out;
    for (const QStringList &row : rows) {
        QStringList fields;
        for (QString cell : row) {
            // Runs before the quoting so that the apostrophe lands inside the quotes: =A,B becomes
            // "'=A,B".
            if (!cell.isEmpty() && QStringView(u"=+-@\t\r").contains(cell.front()))
                cell.prepend(u'\'');
            if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r'))
                cell = u'"' + cell.replace(u'"', QStringLiteral("\"\"")) + u'"';
            fields.append(cell);
        }
        out += fields.join(u',') + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

Imported import_file(const QString &path)
{
    const QString name = paths::name_of(path);
    const QString ext = text_rules::split_extension(name).second.toLower();
    if (ext == u".xls")
        return failed(
            ImportFailure::Kind::LegacyExcel,
            QStringLiteral("“%1”是旧版 Excel 工作簿（.xls），无法读取。请在表格程序中另存为 .xlsx 或 .csv 后再导入。")
                .arg(name));
    if (ext != u".txt" && ext != u".csv" && ext != u".tsv" && ext != u".xlsx")
        return failed(ImportFailure::Kind::Unknown,
                      QStringLiteral("无法导入“%1”：只能导入 .txt、.csv、.tsv 和 .xlsx 文件。").arg(name));
    file_system::ContentReader file(path);
    if (!file.is_open())
        return failed(ImportFailure::Kind::Unreadable,
                      QStringLiteral("无法读取“%1”：它不存在，或者不是可以读取的普通文件。").arg(name));
    const file_system::ReadBudget budget;
    if (file.size() > budget.bytes)
        return failed(ImportFailure::Kind::TooLarge, QStringLiteral("“%1”超过 32 MiB，太大，无法导入。").arg(name));
    const QByteArray bytes = file.read_at(0, file.size());
    // A read shorter than the size seen at opening counts as a failure, so a partial list is never
    // imported.
    if (file.gave_up() || bytes.size() != file.size())
        return failed(ImportFailure::Kind::Unreadable, QStringLiteral("无法读完“%1”。").arg(name));
    Imported imported;
    if (ext == u".xlsx") {
        imported = read_workbook(bytes);
        // The two-argument arg() fills both places in one pass, so a %1 or %2 within the file name
        // is left alone.
        if (imported.failure)
            imported.failure->chinese = QStringLiteral("无法导入“%1”：%2").arg(name, imported.failure->chinese);
        return imported;
    }
    const Decoded text = decode_text(bytes);
    if (!text.ok)
        return failed(ImportFailure::Kind::NotItsFormat,
                      QStringLiteral("“%1”看起来不是文本文件，无法导入。").arg(name));
    // Quotes have no meaning in .txt: "a\tb\r" gives the cells a and b, and a lone CR does not end
    // a line.
    if (ext == u".txt") {
        for (QString line : text.text.split(u'\n')) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            const QStringList cells = line.split(u'\t');
            if (!blank(cells))
                imported.rows.push_back(cells);
        }
    } else {
        // One tab anywhere makes a .csv split at tabs, leaving its commas inside the cells.
        const QChar separator = ext == u".tsv" || text.text.contains(u'\t') ? QChar(u'\t') : QChar(u',');
        imported.rows = read_delimited(text.text, separator);
    }
    imported.encoding = text.encoding;
    if (imported.rows.empty())
        imported.failure = failure(ImportFailure::Kind::Empty, QStringLiteral("“%1”中没有内容。").arg(name));
    else if (imported.rows.size() > std::size_t(max_rows))
        imported.failure = failure(ImportFailure::Kind::TooManyRows,
                                   QStringLiteral("“%1”超过 %2 行，无法导入。").arg(name).arg(max_rows));
    return imported;
}

} // namespace name_list
