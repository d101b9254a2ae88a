/*
 * Joins the added text to the name, leaving the name unchanged for an unknown type.
 */
#include "adding.h"

#include "text_rules.h"

QString add_to_name(const QString &old_name, const AddParams &p)
{
    if (p.add_type == add_type::Prefix)
        return p.add_text + old_name;
    if (p.add_type == add_type::Suffix)
        return old_name + p.add_text;
    if (p.add_type == add_type::AtPosition) {
        const qsizetype length = text_rules::cp_length(old_name);
        // Negative positions count from the end, and both directions are clamped: with length 5,
        // -2 gives 3, -9 gives 0 and 9 gives 5.
        const qsizetype pos = p.insert_pos >= 0 ? std::min<qsizetype>(p.insert_pos, length)
                                                : std::max<qsizetype>(0, length + p.insert_pos);
        const qsizetype at = text_rules::utf16_offset(old_name, pos);
        return old_name.left(at) + p.add_text + old_name.mid(at);
    }
    return old_name;
}
