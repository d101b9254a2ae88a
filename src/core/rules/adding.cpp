#include "adding.h"

#include "text_rules.h"

QString add_to_name(const QString &old_name, const AddParams &p)
{
    if (p.add_type == u"添加前缀")
        return p.add_text + old_name;
    if (p.add_type == u"添加后缀")
        return old_name + p.add_text;
    if (p.add_type == u"扩展添加") {
        const qsizetype length = text_rules::cp_length(old_name);
        const qsizetype pos = p.insert_pos >= 0 ? std::min<qsizetype>(p.insert_pos, length)
                                                : std::max<qsizetype>(0, length + p.insert_pos);
        const qsizetype at = text_rules::utf16_offset(old_name, pos);
        return old_name.left(at) + p.add_text + old_name.mid(at);
    }
    return old_name;
}
