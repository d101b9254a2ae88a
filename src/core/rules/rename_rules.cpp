/*
 * Applies a rename rule chosen by the type held in the parameter variant, after checks that can
 * stop a request with a warning. The mode's name is compared with that type both in the check and
 * in the generation, so a mismatch draws no warning and leaves the name as it was. A list is read
 * once by prepare_request, which therefore belongs before validate_params. A failing rule hands
 * back a fault beside the kept name. Extensions take a separate path through convert_extension,
 * since apply_rule works on stems only.
 */
#include "rename_rules.h"

#include "adding.h"
#include "case_conversion.h"
#include "chinese_conversion.h"
#include "chinese_numerals.h"
#include "deleting.h"
#include "name_list.h"
#include "numbering.h"
#include "pinyin_converter.h"
#include "placeholders.h"
#include "python_regex.h"
#include "replacing.h"
#include "run_log.h"
#include "text_rules.h"

QString mode_of(const RenameParams &params)
{
    // std::visit needs the same return type from every handler, here QString by value. The empty
    // string for monostate equals the mode of a request that has none.
    return std::visit(Overloaded{
                          [](std::monostate) { return QString(); },
                          [](const ReplaceParams &) { return rename_mode::Replace; },
                          [](const SeqParams &) { return rename_mode::Seq; },
                          [](const AddParams &) { return rename_mode::Add; },
                          [](const DeleteParams &) { return rename_mode::Delete; },
                          [](const ConvertParams &) { return rename_mode::Convert; },
                          [](const ExtParams &) { return rename_mode::Ext; },
                          [](const ListParams &) { return rename_mode::List; },
                      },
                      params);
}

void prepare_request(RenameRequest &request)
{
    // The stored reading reflects the parameters as they are at this call; whoever changes the
    // list afterwards has to call this again. Other kinds of request pass through untouched.
    if (auto *list = std::get_if<ListParams>(&request.params))
        list->reading = read_list(*list);
}

std::optional<QString> validate_params(const QString &mode, const RenameParams &params)
{
    using Warning = std::optional<QString>;
    // No warning here does not mean that the rule will run: generate_new_name makes the same
    // comparison and then returns the old name.
    if (mode != mode_of(params))
        return std::nullopt;
    return std::visit(
        Overloaded{
            [](std::monostate) -> Warning { return std::nullopt; },
            [](const ReplaceParams &p) -> Warning {
                // Tested ahead of the regular expression, so an empty pattern gets this message
                // and does not reach the pattern check.
                if (p.find_text.isEmpty())
                    return QStringLiteral("请输入要替换的字符！");
                if (p.use_regex) {
                    // Only the pattern is checked here. A fault in the replacement template comes
                    // to light when replace_name runs the substitution on a row.
                    if (const std::optional<python_regex::Fault> fault = python_regex::pattern_fault(p.find_text))
                        return QStringLiteral("正则表达式语法错误：") + python_regex::chinese_text(*fault, p.find_text);
                }
                return std::nullopt;
            },
            [](const SeqParams &p) -> Warning {
                // A file-information placeholder with its box unticked would be renamed to literally.
                if (p.use_file_info)
                    return std::nullopt;
                // The first file-information field found ends the check, so a format with two of
                // them names only the first in its warning.
                for (const file_info::Piece &piece : file_info::parse_format(p.format_text)) {
                    if (piece.is_field)
                        return QStringLiteral("命名格式中的 {%1} 是文件信息：请勾选“使用文件信息”，"
                                              "或者把它从命名格式中去掉。")
                            .arg(file_info::name_of(piece.field).name);
                }
                return std::nullopt;
            },
            [](const AddParams &p) -> Warning {
                // The explicit Warning gives both branches of the conditional one type, as a
                // QString and std::nullopt have none in common.
                return p.add_text.isEmpty() ? Warning(QStringLiteral("请输入要添加的内容！")) : std::nullopt;
            },
            [](const DeleteParams &p) -> Warning {
                const QString *text = std::get_if<QString>(&p.param1);
                // A param1 that holds a number gives a null pointer and counts as empty text. The
                // two position methods pass without a check of their numbers.
                if (p.delete_type == delete_type::Text && (!text || text->isEmpty()))
                    return QStringLiteral("请输入要删除的文本！");
                return std::nullopt;
            },
            [](const ConvertParams &) -> Warning { return std::nullopt; },
            [](const ListParams &p) -> Warning {
                const NameList list(p);
                // The list's own warning goes before the count, so a list that has both a warning
                // and no entries reports the more specific reason.
                if (list.warning())
                    return list.warning();
                if (list.entries() == 0)
                    return QStringLiteral("请在名单中输入新名称，或用“导入…”读入文件！");
                return std::nullopt;
            },
            [](const ExtParams &p) -> Warning {
                // Has to come before the next test, which dereferences ext_type.
                if (!p.ext_type)
                    return QStringLiteral("请选择扩展名处理方式！");
                if (*p.ext_type == ext_type::Replace && p.ext_text.isEmpty())
                    return QStringLiteral("请输入要替换的扩展名！");
                return std::nullopt;
            },
        },
        params);
}

QString convert_name(const QString &old_name, const ConvertParams &p, QString *fault)
{
    log_print(QStringLiteral("convert_type=") + p.convert_type);
    // The types are compared one after another, and an unknown one falls through to the unchanged
    // name. Only the conversions that are handed `fault` can report a failure; the others have no
    // way to signal one.
    const QString &t = p.convert_type;
    if (t == convert_type::Lower)
        return case_conversion::to_lower(old_name);
    if (t == convert_type::Upper)
        return case_conversion::to_upper(old_name);
    if (t == convert_type::Initial)
        return case_conversion::to_title(old_name);
    if (t == convert_type::Pinyin)
        return chinese_to_pinyin(old_name, pinyin_style::Normal, fault);
    if (t == convert_type::PinyinFirstUpper)
        return chinese_to_pinyin(old_name, pinyin_style::FirstUpper, fault);
    if (t == convert_type::ToSimplified)
        return chinese_conversion::traditional_to_simplified(old_name, fault);
    if (t == convert_type::ToTraditional)
        return chinese_conversion::simplified_to_traditional(old_name, fault);
    if (t == convert_type::PinyinInitials)
        return chinese_conversion::pinyin_initials(old_name, fault);
    if (t == convert_type::FullwidthToHalfwidth)
        return chinese_conversion::fullwidth_to_halfwidth(old_name);
    if (t == convert_type::ChineseNumerals)
        return chinese_numerals::to_digits(old_name);
    return old_name;
}

QString RuleFault::chinese() const
{
    // A regular expression's fault takes precedence over `line`. Its text is made only now, and
    // needs the source because the fault's position counts in it.
    return regex ? QStringLiteral("正则表达式错误: ") + python_regex::chinese_text(*regex, regex_source) : line;
}

RuleOutcome apply_rule(const QString &old_name, const RenameParams &params)
{
    RuleOutcome outcome;
    // Bridges two ways of reporting: convert_name fills a plain line, which becomes a RuleFault
    // without a regex part. An empty line means success, so a conversion that changes nothing is
    // not taken for a failure.
    const auto converted = [&](const ConvertParams &p) {
        QString line;
        QString name = convert_name(old_name, p, &line);
        if (!line.isEmpty())
            outcome.fault = RuleFault{std::nullopt, QString(), line};
        return name;
    };
    // replace_name writes its fault straight into the outcome while the visit is still running;
    // the name is assigned when the visit returns.
    outcome.name = std::visit(Overloaded{
                                  [&](std::monostate) { return old_name; },
                                  [&](const ReplaceParams &p) { return replace_name(old_name, p, &outcome.fault); },
                                  [&](const SeqParams &p) { return number_name(old_name, p); },
                                  [&](const AddParams &p) { return add_to_name(old_name, p); },
                                  [&](const DeleteParams &p) { return delete_from_name(old_name, p); },
                                  converted,
                                  // The extension rule keeps the stem (see convert_extension).
                                  [&](const ExtParams &) { return old_name; },
                                  // Names from a list are the preview plan's: by row (preview_plan.h).
                                  [&](const ListParams &) { return old_name; },
                              },
                              params);
    return outcome;
}

QString generate_new_name(const QString &old_name, const QString &mode, const RenameParams &params)
{
    // Drops the fault; a caller that has to show why a name was kept uses apply_rule. With mode
    // "Seq" and an AddParams the name comes back unchanged.
    return mode == mode_of(params) ? apply_rule(old_name, params).name : old_name;
}

QString convert_extension(const QString &file_ext, const ExtParams &p)
{
    if (!p.ext_type)
        return file_ext;
    if (*p.ext_type == ext_type::Upper)
        return case_conversion::to_upper(file_ext);
    if (*p.ext_type == ext_type::Lower)
        return case_conversion::to_lower(file_ext);
    if (*p.ext_type == ext_type::Replace)
        return text_rules::with_leading_dot(p.ext_text);
    // Reached for a type that is none of the three, which keeps the extension like a missing type
    // does.
    return file_ext;
}
