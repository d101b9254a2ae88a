/*
 * Picks the rule for a request by comparing its mode string, then takes the matching alternative
 * out of the params variant. validate_params looks at the request once; generate_new_name then
 * handles stems and convert_extension handles extensions, independently of each other. Failures
 * are counted in a per-thread record, because a returned name that equals the old one does not
 * tell a failed rule from a rule that had nothing to change.
 */
#include "rename_rules.h"

#include "adding.h"
#include "case_conversion.h"
#include "deleting.h"
#include "numbering.h"
#include "pinyin_converter.h"
#include "python_regex.h"
#include "replacing.h"
#include "run_log.h"
#include "text_rules.h"

// Looks only at input the user has to supply. Params that hold another alternative than the mode
// names pass without a message, and generate_new_name then returns the stem unchanged.
std::optional<QString> validate_params(const QString &mode, const RenameParams &params)
{
    if (mode == rename_mode::Replace) {
        if (const auto *p = std::get_if<ReplaceParams>(&params)) {
            if (p->find_text.isEmpty())
                return QStringLiteral("请输入要替换的字符！");
            if (p->use_regex) {
                // Compiling here reports a syntax error once, before the pattern is applied to any
                // name.
                if (const QString e = python_regex::pattern_error(p->find_text); !e.isEmpty())
                    return QStringLiteral("正则表达式语法错误：") + e;
            }
        }
    } else if (mode == rename_mode::Add) {
        if (const auto *p = std::get_if<AddParams>(&params); p && p->add_text.isEmpty())
            return QStringLiteral("请输入要添加的内容！");
    } else if (mode == rename_mode::Ext) {
        if (const auto *p = std::get_if<ExtParams>(&params)) {
            // An unset ext_type must be ruled out first, since the next check dereferences it.
            if (!p->ext_type)
                return QStringLiteral("请选择扩展名处理方式！");
            if (*p->ext_type == u"replace" && p->ext_text.isEmpty())
                return QStringLiteral("请输入要替换的扩展名！");
        }
    } else if (mode == rename_mode::Delete) {
        if (const auto *p = std::get_if<DeleteParams>(&params); p && p->delete_type == u"text") {
            // param1 is a variant too: for the "text" sub-type it must hold a string, and another
            // alternative is reported like an empty text.
            const QString *text = std::get_if<QString>(&p->param1);
            if (!text || text->isEmpty())
                return QStringLiteral("请输入要删除的文本！");
        }
    }
    return std::nullopt;
}

QString convert_name(const QString &old_name, const ConvertParams &p)
{
    log_print(QStringLiteral("convert_type=") + p.convert_type);
    const QString &t = p.convert_type;
    if (t == u"lower")
        return case_conversion::to_lower(old_name);
    if (t == u"upper")
        return case_conversion::to_upper(old_name);
    if (t == u"initial")
        return case_conversion::to_title(old_name);
    if (t == u"ch_to_En")
        return chinese_to_pinyin(old_name, QStringLiteral("NORMAL"));
    if (t == u"ch_to_En_Fi")
        return chinese_to_pinyin(old_name, QStringLiteral("FIRST_UPPER"));
    return old_name;
}

// Each branch needs both the mode and its own params type; whatever falls through reaches the
// final return with the stem untouched.
QString generate_new_name(const QString &old_name, const QString &mode, const RenameParams &params)
{
    if (mode == rename_mode::Replace) {
        if (const auto *p = std::get_if<ReplaceParams>(&params))
            return replace_name(old_name, *p);
    } else if (mode == rename_mode::Seq) {
        if (const auto *p = std::get_if<SeqParams>(&params))
            return number_name(old_name, *p);
    } else if (mode == rename_mode::Add) {
        if (const auto *p = std::get_if<AddParams>(&params))
            return add_to_name(old_name, *p);
    } else if (mode == rename_mode::Delete) {
        if (const auto *p = std::get_if<DeleteParams>(&params))
            return delete_from_name(old_name, *p);
    } else if (mode == rename_mode::Convert) {
        if (const auto *p = std::get_if<ConvertParams>(&params))
            return convert_name(old_name, *p);
    }
    return old_name;
}

QString convert_extension(const QString &file_ext, const ExtParams &p)
{
    if (!p.ext_type)
        return file_ext;
    if (*p.ext_type == u"upper")
        return case_conversion::to_upper(file_ext);
    if (*p.ext_type == u"lower")
        return case_conversion::to_lower(file_ext);
    if (*p.ext_type == u"replace")
        return text_rules::with_leading_dot(p.ext_text);
    return file_ext;
}

namespace {
// One record per thread, so rules running on different threads need no lock, and a reader sees
// only the failures of its own thread.
thread_local RuleFailures failures;
} // namespace

// The reference is to the live record: copy the count before a run and compare it afterwards.
const RuleFailures &rule_failures() { return failures; }

// The count only grows, while the text is overwritten, so after three failures count is 3 and last
// holds the third fault.
void note_rule_failure(const QString &fault)
{
    ++failures.count;
    failures.last = fault;
}
