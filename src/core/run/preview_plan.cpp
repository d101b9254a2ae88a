#include "preview_plan.h"

#include "chinese_conversion.h"
#include "file_system.h"
#include "numbering.h"
#include "rename_rules.h"
#include "run_log.h"
#include "text_rules.h"

PreviewPlan::PreviewPlan(const RenameRequest &request) : PreviewPlan(request, file_system::FolderRules(), {}) {}

PreviewPlan::PreviewPlan(const RenameRequest &request, const file_system::FolderRules &rules,
                         const QStringList &unlisted)
    : mode_(request.rename_mode), params_(request.params), conflicts_(rules, unlisted)
{
    // A dictionary that failed at an earlier preview may be back: this preview tries it again.
    chinese_conversion::retry_failed_dictionaries();
    if (const auto *seq = std::get_if<SeqParams>(&params_); seq && seq->use_file_info) {
        std::vector<file_info::Piece> pieces = file_info::parse_format(seq->format_text);
        if (file_info::has_fields(pieces))
            info_format_ = std::move(pieces);
    }
}

QString PreviewPlan::next_name(const QString &stem_cell, const QString &ext_cell)
{
    return next(stem_cell, ext_cell, QString()).name;
}

PreviewName PreviewPlan::next(const QString &stem_cell, const QString &ext_cell, const QString &folder)
{
    const QString old_name = text_rules::trim(stem_cell);
    const QString file_ext = text_rules::with_leading_dot(text_rules::trim(ext_cell));
    if (mode_ != mode_of(params_))
        return {old_name + file_ext, {}};
    // The extension rule changes the extension, the numbering counts the rows it names (and may
    // read their files), every other rule changes the stem.
    const PreviewName result = std::visit(Overloaded{
                                              [&](const ExtParams &p) {
                                                  return PreviewName{old_name + convert_extension(file_ext, p), {}};
                                              },
                                              [&](SeqParams &seq) {
                                                  seq.current_index = next_index_++;
                                                  return info_format_.empty()
                                                             ? by_rule(old_name, file_ext)
                                                             : numbered_from_file(stem_cell, ext_cell, folder, seq);
                                              },
                                              [&](const auto &) { return by_rule(old_name, file_ext); },
                                          },
                                          params_);
    if (!result.note.isEmpty())
        ++tally_.lacking_info;
    return result;
}

PreviewName PreviewPlan::next(int row, const QString &stem_cell, const QString &ext_cell, const QString &folder)
{
    PreviewName result = next(stem_cell, ext_cell, folder);
    conflicts_.add_ticked_row(row, stem_cell, ext_cell, result.name);
    return result;
}

void PreviewPlan::pass_over(int row, const QString &stem_cell, const QString &ext_cell)
{
    conflicts_.add_row(row, stem_cell, ext_cell);
}

PreviewName PreviewPlan::by_rule(const QString &old_name, const QString &file_ext)
{
    const RuleOutcome outcome = apply_rule(old_name, params_);
    if (outcome.fault) {
        ++tally_.rule_failures;
        tally_.last_failure = outcome.fault;
    }
    qCDebug(rename_log).noquote() << QStringLiteral("old_name:%1     new_name:%2").arg(old_name, outcome.name);
    return {outcome.name + file_ext, {}};
}

// The numbering's own placeholders are filled in the format's literal pieces as everywhere,
// the file's fields between them; the first field the file lacks keeps the row's name.
PreviewName PreviewPlan::numbered_from_file(const QString &stem_cell, const QString &ext_cell, const QString &folder,
                                            const SeqParams &seq)
{
    const QString old_name = text_rules::trim(stem_cell);
    const QString file_ext = text_rules::with_leading_dot(text_rules::trim(ext_cell));
    const QString number = number_text(seq);
    // The row's own entry, named exactly as listed: the trimmed name may be another entry.
    file_info::EntryFields fields(file_system::join(folder, stem_cell + ext_cell));
    QString stem;
    for (const file_info::Piece &piece : info_format_) {
        if (!piece.is_field) {
            stem += fill_number_format(piece.text, number, old_name);
            continue;
        }
        const std::optional<QString> value = fields.text(piece.field, piece.text);
        if (!value)
            return {old_name + file_ext, file_info::missing_text(piece.field), fields.lack_reason(piece.field)};
        stem += *value;
    }
    qCDebug(rename_log).noquote() << QStringLiteral("old_name:%1     new_name:%2").arg(old_name, stem);
    return {stem + file_ext, {}};
}

QString preview_status(const RenameRequest &request, const PreviewTally &tally, qsizetype conflicts)
{
    QStringList parts;
    if (const auto *seq = std::get_if<SeqParams>(&request.params); seq && !seq->use_file_info) {
        for (const file_info::Piece &piece : file_info::parse_format(seq->format_text)) {
            if (piece.is_field) {
                parts.append(QStringLiteral("命名格式中的 {%1} 是文件信息：请勾选“使用文件信息”。")
                                 .arg(file_info::name_of(piece.field).name));
                break;
            }
        }
    }
    if (conflicts > 0)
        parts.append(QStringLiteral("%1 个新文件名有冲突（已标出），执行时这些行会失败。").arg(conflicts));
    if (tally.rule_failures > 0)
        parts.append(QStringLiteral("%1 个文件名的规则出错，保持原名。%2")
                         .arg(tally.rule_failures)
                         .arg(tally.last_failure->chinese()));
    else if (tally.lacking_info > 0)
        parts.append(
            QStringLiteral("%1 个文件缺少命名格式所需的文件信息，保持原名（见状态列）。").arg(tally.lacking_info));
    return parts.join(QStringLiteral("  "));
}
