/*
 * Removes a text or a stretch of characters from a file name. The entry function picks the way by
 * delete type and reads the two parameters as text or as numbers. Both position methods keep a
 * former and a latter part of the name and join them; the end may be counted from either side,
 * which a shared helper resolves.
 */
#include "deleting.h"

#include "run_log.h"
#include "text_rules.h"

using text_rules::cp_left;
using text_rules::cp_length;
using text_rules::cp_mid;

namespace {

QString value_text(const DeleteParams::Value &v)
{
    if (const int *n = std::get_if<int>(&v))
        return QString::number(*n);
    return std::get<QString>(v);
}

int value_int(const DeleteParams::Value &v)
{
    if (const int *n = std::get_if<int>(&v))
        return *n;
    // Text that does not parse as a number gives 0, which method 1 takes as a start at the first
    // character.
    return std::get<QString>(v).toInt();
}

// The characters from index e on; a negative e keeps the last -e characters.
QString tail_from(const QString &name, qsizetype length, qsizetype e)
{
    if (e >= 0)
        return cp_mid(name, e);
    return -e >= length ? name : cp_mid(name, length + e);
}

QString delete_method1(const QString &old_name, int start_pos, int delete_count)
{
    const qsizetype length = cp_length(old_name);
    const qsizetype s = start_pos >= 1 ? start_pos - 1 : (start_pos == 0 ? 0 : start_pos);
    if (s >= length)
        return old_name;
    qsizetype e = 0;
    // A negative start whose count reaches the end is caught here: start -3 with count 5 would
    // give e = 2, read as an index from the front. Start -3 with count 2 gives e = -1 and keeps
    // the last character.
    if (s < 0 && -s <= delete_count) {
        qCDebug(rename_log).noquote()
            << QStringLiteral("起始字符【%1】后删除【%2】个字符，起始位置【%1】后不够【%2】个则全部删除为止.........")
                   .arg(start_pos)
                   .arg(delete_count);
        e = length;
    } else {
        e = s + delete_count;
    }
    const QString former_part =
        s >= 0 ? cp_left(old_name, s) : (-s >= length ? QString() : cp_left(old_name, length + s));
    const QString latter_part = e >= length ? QString() : tail_from(old_name, length, e);
    qCDebug(rename_log).noquote() << QStringLiteral("返回新文件名【%1】 + 【%2】").arg(former_part, latter_part);
    return former_part + latter_part;
}

QString delete_method2(const QString &old_name, const DeleteParams &p)
{
    qCDebug(rename_log).noquote() << QStringLiteral("positionMethod2：接收参数参数：param1:%1,param2:%2")
                                         .arg(value_text(p.param1), value_text(p.param2));
    const int pos1 = value_int(p.param1);
    const int pos2 = value_int(p.param2);
    const qsizetype length = cp_length(old_name);
    const qsizetype a = pos1 - 1;
    const QString former_part = cp_left(old_name, a);
    qsizetype e = 0;
    // On "abcdefgh" from 3, end 6 gives e = 5 and "abfgh", so character 6 stays; end -3 gives e =
    // -2 and "abgh", so the third from last goes. End -1 has its own case, as e = 0 would keep the
    // whole name.
    if (pos2 >= 1)
        e = pos2 - 1;
    else if (pos2 == 0)
        e = 0;
    else if (pos2 == -1)
        e = length;
    else
        e = pos2 + 1;
    if (a >= length || e > length || e <= -length)
        return old_name;
    const QString latter_part = e >= length ? QString() : tail_from(old_name, length, e);
    qCDebug(rename_log).noquote() << QStringLiteral("参数：pos1:%1,pos2:%2；返回新文件名【%3】 + 【%4】")
                                         .arg(a)
                                         .arg(e)
                                         .arg(former_part, latter_part);
    const QString new_name = former_part + latter_part;
    // With the end before the start the parts overlap: from 5 to 3 gives "abcd" + "cdefgh", no
    // shorter, so the old name stays.
    return cp_length(new_name) < length ? new_name : old_name;
}

} // namespace

QString delete_from_name(const QString &old_name, const DeleteParams &p)
{
    if (p.delete_type == delete_type::Text) {
        return text_rules::replace_whole(old_name, value_text(p.param1), QString());
    }
    if (p.delete_type == delete_type::Method1)
        return delete_method1(old_name, value_int(p.param1), value_int(p.param2));
    if (p.delete_type == delete_type::Method2)
        return delete_method2(old_name, p);
    return old_name;
}
