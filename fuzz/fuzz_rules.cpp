// libFuzzer entry point over the pure rules: the regular-expression substitution (pattern,
// template and stem from the input) and the position rules. Finds crashes and hangs that tables miss.
#include "python_regex.h"
#include "rename_rules.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int a = int(int8_t(data[0])) % 40;
    const int b = int(int8_t(data[1])) % 100;
    const QString all = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const QStringList parts = all.split(QChar(u'\n'));
    const QString pattern = parts.value(0);
    const QString templ = parts.value(1);
    const QString stem = parts.value(2);

    if (python_regex::pattern_error(pattern).isEmpty())
        (void)python_regex::substitute(pattern, templ, stem);
    for (const QString &type : {delete_type::Method1, delete_type::Method2})
        (void)generate_new_name(stem, rename_mode::Delete, DeleteParams{type, a, b});
    (void)generate_new_name(stem, rename_mode::Add, AddParams{add_type::AtPosition, templ, a});
    (void)generate_new_name(stem, rename_mode::Convert, ConvertParams{convert_type::Initial});
    return 0;
}
