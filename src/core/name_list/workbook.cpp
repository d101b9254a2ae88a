// The first worksheet of an .xlsx workbook, columns A and B: libzip for the archive (from the
// bytes already read, never from a name), Qt's QXmlStreamReader for its parts, fed a piece at a
// time so that a part is never held whole. Every part read counts towards one cap on the bytes
// the workbook expands to, whatever the archive's directory says of their sizes.
#include "list_import.h"

#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <functional>
#include <memory>

namespace name_list {

namespace {

using Kind = ImportFailure::Kind;

struct ArchiveDeleter {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct FileDeleter {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// A workbook's failure, said of the workbook (import_file names the file before it).
struct Fault {
    Kind kind;
    QString chinese;
};

Fault damaged(const QString &why) { return {Kind::Damaged, QStringLiteral("工作簿已损坏（%1）。").arg(why)}; }

class Workbook {
public:
    explicit Workbook(zip_t *archive) : archive_(archive) {}

    // Feeds the part `name` to `reader` a piece at a time, calling `step` after each piece to
    // read what it can; a fault, or none once the part is read.
    std::optional<Fault> read_part(const QString &name, QXmlStreamReader &reader, const std::function<bool()> &step)
    {
        const QByteArray utf8 = name.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(archive_, utf8.constData(), 0, &stat) != 0)
            return damaged(QStringLiteral("缺少 %1").arg(name));
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            return Fault{Kind::Encrypted, QStringLiteral("工作簿设有密码。请在表格程序中取消密码后再导入。")};
        std::unique_ptr<zip_file_t, FileDeleter> file(zip_fopen(archive_, utf8.constData(), 0));
        if (!file)
            return damaged(QStringLiteral("无法打开 %1").arg(name));
        QByteArray piece(64 * 1024, Qt::Uninitialized);
        for (;;) {
            const zip_int64_t n = zip_fread(file.get(), piece.data(), zip_uint64_t(piece.size()));
            if (n < 0)
                return damaged(QStringLiteral("%1 无法解压").arg(name));
            if (n == 0)
                break;
            expanded_ += n;
            if (expanded_ > max_expanded_bytes)
                return Fault{Kind::Expands, QStringLiteral("工作簿解压后超过 256 MiB，不像是一份名单，未导入。")};
            reader.addData(piece.left(qsizetype(n)));
            if (!step())
                return stopped(name, reader);
        }
        if (!step())
            return stopped(name, reader);
        if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return damaged(QStringLiteral("%1 不是有效的 XML").arg(name));
        return std::nullopt;
    }

    // Whether the archive holds a part of this name.
    bool has(const QString &name) const { return zip_name_locate(archive_, name.toUtf8().constData(), 0) >= 0; }

    // What the reading stopped for: the part's XML, or else the one reason a caller stops for,
    // a sheet of too many rows.
    static Fault stopped(const QString &name, const QXmlStreamReader &reader)
    {
        return reader.hasError()
                   ? damaged(QStringLiteral("%1 不是有效的 XML").arg(name))
                   : Fault{Kind::TooManyRows, QStringLiteral("工作表超过 %1 行，无法导入。").arg(max_rows)};
    }

private:
    zip_t *archive_;
    qint64 expanded_ = 0;
};

// Reads tokens while the reader has them; false after a fault (set in the workbook).
bool read_tokens(QXmlStreamReader &reader, const std::function<void()> &token)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            return reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
        token();
    }
    return true;
}

// The column of a cell reference ("B12" is 1), or -1.
int column_of(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : column - 1;
}

// A number as the spreadsheet shows it in its general format: whole numbers without a fraction
// or an exponent, others with up to fifteen significant digits.
QString shown_number(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return text;
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

} // namespace

Imported read_workbook(const QByteArray &bytes)
{
    Imported imported;
    imported.encoding = QStringLiteral("xlsx");
    const auto fail = [&](Kind kind, const QString &chinese) {
        imported.rows.clear();
        imported.failure = ImportFailure{kind, chinese};
        return imported;
    };
    // A workbook saved with a password is no zip at all but an OLE compound file around it.
    if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return fail(Kind::Encrypted,
                    QStringLiteral("工作簿设有密码（或是旧版 .xls 改了扩展名）。请在表格程序中取消密码、"
                                   "另存为 .xlsx 后再导入。"));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    std::unique_ptr<zip_t, ArchiveDeleter> archive(source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
    const int zip_error = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!archive) {
        if (source)
            zip_source_free(source);
        // An archive cut short or changed has lost its directory, and libzip calls it no zip; its
        // first part's header still says what it was.
        return zip_error == ZIP_ER_NOZIP && !bytes.startsWith("PK\x03\x04")
                   ? fail(Kind::NotItsFormat, QStringLiteral("它不是 .xlsx 工作簿（不是 zip 压缩包）。"))
                   : fail(Kind::Damaged, QStringLiteral("工作簿已损坏（压缩包无法打开）。"));
    }
    Workbook book(archive.get());
    if (!book.has(QStringLiteral("xl/workbook.xml")))
        return fail(Kind::NotItsFormat, QStringLiteral("它是 zip 压缩包，但不是 .xlsx 工作簿。"));

    // The first sheet's relationship, and the part it names.
    QString first_sheet_id;
    QXmlStreamReader xml;
    std::optional<Fault> fault = book.read_part(QStringLiteral("xl/workbook.xml"), xml, [&] {
        return read_tokens(xml, [&] {
            if (first_sheet_id.isEmpty() && xml.isStartElement() && xml.name() == u"sheet")
                for (const QXmlStreamAttribute &a : xml.attributes())
                    if (a.name() == u"id")
                        first_sheet_id = a.value().toString();
        });
    });
    if (fault)
        return fail(fault->kind, fault->chinese);
    QString sheet_part;
    xml.clear();
    fault = book.read_part(QStringLiteral("xl/_rels/workbook.xml.rels"), xml, [&] {
        return read_tokens(xml, [&] {
            if (xml.isStartElement() && xml.name() == u"Relationship" &&
                xml.attributes().value(QLatin1String("Id")) == first_sheet_id)
                sheet_part = xml.attributes().value(QLatin1String("Target")).toString();
        });
    });
    if (fault)
        return fail(fault->kind, fault->chinese);
    if (first_sheet_id.isEmpty() || sheet_part.isEmpty())
        return fail(Kind::Damaged, QStringLiteral("工作簿已损坏（找不到第一张工作表）。"));
    sheet_part = sheet_part.startsWith(u'/') ? sheet_part.mid(1) : QStringLiteral("xl/") + sheet_part;

    // The shared strings, each the text of its runs (phonetic guides left out).
    std::vector<QString> shared;
    if (book.has(QStringLiteral("xl/sharedStrings.xml"))) {
        QString item;
        int phonetic = 0;
        bool in_text = false;
        xml.clear();
        fault = book.read_part(QStringLiteral("xl/sharedStrings.xml"), xml, [&] {
            return read_tokens(xml, [&] {
                if (xml.isStartElement()) {
                    if (xml.name() == u"si")
                        item.clear();
                    else if (xml.name() == u"rPh")
                        ++phonetic;
                    else if (xml.name() == u"t")
                        in_text = true;
                } else if (xml.isEndElement()) {
                    if (xml.name() == u"si")
                        shared.push_back(item);
                    else if (xml.name() == u"rPh")
                        --phonetic;
                    else if (xml.name() == u"t")
                        in_text = false;
                } else if (xml.isCharacters() && in_text && phonetic == 0) {
                    item += xml.text();
                }
            });
        });
        if (fault)
            return fail(fault->kind, fault->chinese);
    }

    // The sheet's rows: the cells of columns A and B.
    QStringList row;
    int column = -1;
    QString type;
    QString value;
    bool in_value = false;
    bool in_inline = false;
    bool b_used = false;
    bool too_many = false;
    xml.clear();
    fault = book.read_part(sheet_part, xml, [&] {
        return read_tokens(xml,
                           [&] {
                               if (xml.isStartElement()) {
                                   if (xml.name() == u"row") {
                                       row = QStringList{QString(), QString()};
                                       column = -1;
                                   } else if (xml.name() == u"c") {
                                       // A cell without its reference follows the one before it.
                                       const int named = column_of(xml.attributes().value(QLatin1String("r")));
                                       column = named >= 0 ? named : column + 1;
                                       type = xml.attributes().value(QLatin1String("t")).toString();
                                       value.clear();
                                   } else if (xml.name() == u"v") {
                                       in_value = true;
                                   } else if (xml.name() == u"is") {
                                       in_inline = true;
                                   }
                               } else if (xml.isCharacters() && (in_value || in_inline)) {
                                   value += xml.text();
                               } else if (xml.isEndElement()) {
                                   if (xml.name() == u"v") {
                                       in_value = false;
                                   } else if (xml.name() == u"is") {
                                       in_inline = false;
                                   } else if (xml.name() == u"c" && column >= 0 && column < 2 && row.size() == 2) {
                                       QString cell = value;
                                       if (type == u"s") {
                                           const int index = value.toInt();
                                           cell = index >= 0 && index < int(shared.size()) ? shared[std::size_t(index)]
                                                                                           : QString();
                                       } else if (type == u"b") {
                                           cell = value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                                       } else if (type.isEmpty() || type == u"n") {
                                           cell = shown_number(value);
                                       }
                                       row[column] = cell;
                                   } else if (xml.name() == u"row") {
                                       if (!row[0].trimmed().isEmpty() || !row[1].trimmed().isEmpty()) {
                                           b_used = b_used || !row[1].trimmed().isEmpty();
                                           imported.rows.push_back(row);
                                           too_many = imported.rows.size() > std::size_t(max_rows);
                                       }
                                   }
                               }
                           }) &&
               !too_many;
    });
    if (fault)
        return fail(fault->kind, fault->chinese);
    if (imported.rows.empty())
        return fail(Kind::Empty, QStringLiteral("第一张工作表的 A、B 两列中没有内容。"));
    if (!b_used) {
        for (QStringList &cells : imported.rows)
            cells.removeLast();
    }
    return imported;
}

} // namespace name_list
