// The first worksheet a user sees in an .xlsx workbook (Transitional or Strict), each cell as the
// sheet shows it (workbook_sheet.h): the workbook found through the package's relationships,
// hidden sheets and chart sheets passed over, its styles' number formats and date system. The
// shared strings are read on a thread of their own while the sheet is read, each from an archive
// of its own over the same bytes (an archive is not read by two threads); what the parts say they
// expand to together is checked before either is inflated.
#include "workbook_package.h"
#include "workbook_sheet.h"

#include <thread>

namespace list_files {

namespace {

using Kind = ImportFailure::Kind;

struct Book {
    bool date1904 = false;
    QString sheet;
    QString shared_strings;
    QString styles;
};

// Reads `part` token by token, while `token` answers true; a fault, or none.
template <class Token>
std::optional<Fault> read_xml(Package &package, const QString &part, Token token, const Fault &stop_reason = {})
{
    QXmlStreamReader xml;
    bool refused = false;
    bool going = true;
    std::optional<Fault> fault = package.read_part(part, xml, [&] {
        going = read_tokens(xml, refused, [&] { return token(xml); });
        return going;
    });
    if (fault)
        return fault;
    if (!going)
        return stopped(part, xml, refused, stop_reason);
    return std::nullopt;
}

// The workbook part, from the package's relationships (or where spreadsheet programs put it), its
// date system and its first visible worksheet, with the parts of its strings and styles.
std::variant<Book, Fault> find_book(Package &package)
{
    QString workbook;
    auto root = package.relationships_of(QString());
    if (const Fault *f = std::get_if<Fault>(&root))
        return *f;
    for (const Relationship &r : std::get<std::vector<Relationship>>(root))
        workbook = r.type == u"officeDocument" && workbook.isEmpty() ? r.target : workbook;
    if (workbook.isEmpty() || !package.has(workbook))
        workbook = QStringLiteral("xl/workbook.xml");
    if (!package.has(workbook))
        return Fault{Kind::NotItsFormat, QStringLiteral("它是 zip 压缩包，但不是 .xlsx 工作簿。")};

    Book book;
    struct Sheet {
        QString id;
        bool visible;
    };
    std::vector<Sheet> sheets;
    if (std::optional<Fault> f = read_xml(package, workbook, [&](QXmlStreamReader &xml) {
            if (!xml.isStartElement())
                return true;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == u"workbookPr")
                book.date1904 =
                    a.value(QLatin1String("date1904")) == u"1" || a.value(QLatin1String("date1904")) == u"true";
            else if (xml.name() == u"sheet") {
                QString id;
                for (const QXmlStreamAttribute &attribute : a)
                    id = attribute.name() == u"id" ? attribute.value().toString() : id;
                const QStringView state = a.value(QLatin1String("state"));
                sheets.push_back({id, state != u"hidden" && state != u"veryHidden"});
            }
            return true;
        }))
        return *f;
    auto links = package.relationships_of(workbook);
    if (const Fault *f = std::get_if<Fault>(&links))
        return *f;
    const std::vector<Relationship> &rels = std::get<std::vector<Relationship>>(links);
    for (const Relationship &r : rels) {
        if (r.type == u"sharedStrings")
            book.shared_strings = r.target;
        else if (r.type == u"styles")
            book.styles = r.target;
    }
    for (const Sheet &sheet : sheets) {
        for (const Relationship &r : rels) {
            if (book.sheet.isEmpty() && sheet.visible && r.id == sheet.id && r.type == u"worksheet")
                book.sheet = r.target;
        }
    }
    if (book.sheet.isEmpty())
        return sheets.empty() ? damaged(QStringLiteral("找不到工作表"))
                              : Fault{Kind::Empty, QStringLiteral("工作簿中没有可见的工作表。")};
    return book;
}

std::optional<Fault> read_styles(Package &package, const QString &part, Styles &styles)
{
    int in_cell_formats = 0;
    return read_xml(
        package, part,
        [&](QXmlStreamReader &xml) {
            if (xml.isStartElement() && xml.name() == u"cellXfs")
                ++in_cell_formats;
            else if (xml.isEndElement() && xml.name() == u"cellXfs")
                --in_cell_formats;
            else if (xml.isStartElement() && xml.name() == u"numFmt")
                styles.custom.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                                     xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.isStartElement() && xml.name() == u"xf" && in_cell_formats > 0)
                styles.cell_format.push_back(xml.attributes().value(QLatin1String("numFmtId")).toInt());
            return styles.cell_format.size() < 1'000'000;
        },
        damaged(QStringLiteral("样式过多")));
}

std::optional<Fault> read_shared_strings(Package &package, const QString &part, std::vector<QString> &shared)
{
    StringItem item;
    qint64 text = 0;
    return read_xml(
        package, part,
        [&](QXmlStreamReader &xml) {
            if (xml.isStartElement())
                item.start(xml);
            else if (xml.isCharacters())
                item.characters(xml);
            else if (xml.isEndElement() && xml.name() == u"si") {
                shared.push_back(item.take());
                text += shared.back().size() + 1;
            } else if (xml.isEndElement())
                item.end(xml);
            return text <= max_text;
        },
        too_much_text());
}

// The shared strings, read on a thread of their own from an archive of their own.
class SharedStrings {
public:
    SharedStrings(const QByteArray &bytes, const QString &part)
    {
        if (part.isEmpty())
            return;
        reading_ = std::thread([this, &bytes, part] {
            auto opened = Package::open(bytes);
            if (const Fault *f = std::get_if<Fault>(&opened))
                fault_ = *f;
            else if (std::get<std::unique_ptr<Package>>(opened)->has(part))
                fault_ = read_shared_strings(*std::get<std::unique_ptr<Package>>(opened), part, strings_);
        });
    }
    ~SharedStrings() { wait(); }
    void wait()
    {
        if (reading_.joinable())
            reading_.join();
    }
    std::optional<Fault> fault() const { return fault_; }
    const std::vector<QString> &strings() const { return strings_; }

private:
    std::vector<QString> strings_;
    std::optional<Fault> fault_;
    std::thread reading_;
};

} // namespace

Imported read_workbook(const QByteArray &bytes)
{
    Imported imported;
    imported.encoding = QStringLiteral("xlsx");
    const auto fail = [&](const Fault &fault) {
        imported.rows.clear();
        imported.failure = ImportFailure{fault.kind, fault.chinese};
        return imported;
    };
    // A workbook saved with a password is no zip at all but an OLE compound file around it.
    if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return fail(
            {Kind::Encrypted, QStringLiteral("工作簿设有密码（或是旧版 .xls 改了扩展名）。请在表格程序中取消密码、"
                                             "另存为 .xlsx 后再导入。")});
    auto opened = Package::open(bytes);
    if (const Fault *f = std::get_if<Fault>(&opened))
        return fail(*f);
    Package &package = *std::get<std::unique_ptr<Package>>(opened);
    auto found = find_book(package);
    if (const Fault *f = std::get_if<Fault>(&found))
        return fail(*f);
    const Book &book = std::get<Book>(found);
    if (std::optional<Fault> f = package.expands_past({book.sheet, book.shared_strings, book.styles}))
        return fail(*f);
    Styles styles;
    if (!book.styles.isEmpty() && package.has(book.styles)) {
        if (std::optional<Fault> f = read_styles(package, book.styles, styles))
            return fail(*f);
    }
    SharedStrings shared(bytes, book.shared_strings);
    SheetReader sheet(styles, book.date1904);
    const std::optional<Fault> sheet_fault = read_xml(
        package, book.sheet, [&](QXmlStreamReader &xml) { return sheet.token(xml); }, Fault{});
    shared.wait();
    if (sheet_fault)
        return fail(sheet.fault() && sheet_fault->chinese.isEmpty() ? *sheet.fault() : *sheet_fault);
    if (shared.fault())
        return fail(*shared.fault());
    if (std::optional<Fault> f = sheet.finish(shared.strings()))
        return fail(*f);
    imported.rows = std::move(sheet).rows();
    if (imported.rows.empty())
        return fail({Kind::Empty, QStringLiteral("第一张工作表中没有内容。")});
    return imported;
}

} // namespace list_files
