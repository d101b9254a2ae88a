// Lists made to hurt: how long the reader takes to refuse each (a "警告" must come within a
// second), made as in the tests' hostile workbooks.
#include "bench_support.h"

#include "list_import.h"
#include "workbook_files.h"

#include <cstdio>

namespace bench {

namespace {

// Each entity from b to j is ten references to the one before it, so the single &j; in the shared
// string asks for 10^9 references to a. The reader's work grows tenfold per level while the file
// gains only one short declaration.
QByteArray entities()
{
    QByteArray doctype = "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"\">";
    for (int i = 1; i < 10; ++i)
        doctype += QStringLiteral("<!ENTITY %1 \"&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;\">")
                       .arg(QChar(u'a' + i))
                       .arg(QChar(u'a' + i - 1))
                       .toUtf8();
    workbook::Book book;
    book.shared_strings = doctype + "]><sst><si><t>&j;</t></si></sst>";
    book.sheets = {{QStringLiteral("名单"), workbook::sheet_xml({{"A1", "s", "0"}})}};
    return workbook::make(book);
}

// Every cell holds index 0, so the workbook stores the million-character string once, and only a
// reader that copies it out per cell meets the full size: 8,400 x 1,000,000 = 8.4e9 characters.
QByteArray amplified()
{
    workbook::Book book;
    book.shared_strings = workbook::shared_strings_xml({QString(1'000'000, u'名')});
    QByteArray xml = "<worksheet><sheetData>";
    for (int r = 1; r <= 8'400; ++r)
        xml += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"s\"><v>0</v></c></row>").arg(r).toUtf8();
    book.sheets = {{QStringLiteral("名单"), xml + "</sheetData></worksheet>"}};
    return workbook::make(book);
}

} // namespace

void bench_hostile_lists(const QString &root)
{
    // All three workbooks are built here, before any clock starts, so the times below hold the
    // reading alone.
    const std::pair<const char *, QByteArray> files[] = {
        {"entities that expand to nothing (2 KB)", entities()},
        {"one shared string named by 8,400 cells (8.4e9 characters)", amplified()},
        {"a zip bomb (300 MiB of XML)", workbook::make_expanding(qint64(300) * 1024 * 1024)},
    };
    std::printf("\n| hostile workbook, refused | time |\n|---|---|\n");
    for (const auto &[what, bytes] : files) {
        const QString path = root + QStringLiteral("/hostile.xlsx");
        workbook::write(path, bytes);
        // The setup is empty because an import leaves the file as it was. The result is dropped:
        // only the time to the answer counts.
        const double ms = median_ms([] {}, [&] { (void)list_files::import_file(path); });
        std::printf("| %s, %lld bytes | %.1f ms |\n", what, static_cast<long long>(bytes.size()), ms);
    }
}

} // namespace bench
