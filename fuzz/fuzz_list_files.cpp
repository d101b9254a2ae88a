// libFuzzer entry point over the readers of list files and of a list's text: the input's first
// byte picks what the rest is (a text file's bytes, read as a .txt, a .csv and a .tsv; a workbook;
// a number format code after an eight-byte value), and what it reads to goes on through the page's
// suggestion and the list rule. A crash, a hang or an exception that escapes is a fault; any
// answer, a refusal included, is fine.
#include "list_columns.h"
#include "list_import.h"
#include "name_list.h"
#include "number_format.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void through_the_rule(const QString &text)
{
    const list_columns::Suggestion s = list_columns::suggest(text, {});
    for (const bool by_name : {false, true}) {
        NameList list(ListParams{by_name, text, s.whole_names, s.names_column, s.originals_column, s.header});
        for (int i = 0; i < 4; ++i)
            (void)list.entry_at(i);
        (void)list.unused_names(5);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0: {
        const list_files::Decoded decoded = list_files::decode_text(bytes);
        if (!decoded.ok)
            return 0;
        for (const auto &rows : {list_files::read_delimited(decoded.text, u'\t', list_files::Quotes::WholeFieldsOnly),
                                 list_files::read_delimited(decoded.text, list_files::csv_separator(decoded.text))})
            through_the_rule(list_files::as_text(rows));
        break;
    }
    case 1: {
        const list_files::Imported imported = list_files::read_workbook(bytes);
        if (imported.ok())
            through_the_rule(list_files::as_text(imported.rows));
        break;
    }
    default: {
        if (bytes.size() < 8)
            return 0;
        double value = 0;
        std::memcpy(&value, bytes.constData(), sizeof value);
        const QString code = QString::fromUtf8(bytes.mid(8));
        (void)list_files::formatted_number(value, code, false);
        (void)list_files::formatted_number(value, code, true);
        (void)list_files::general_number(value);
        break;
    }
    }
    return 0;
}
