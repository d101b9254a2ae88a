/*
 * Makes one row's new name per call, so calls must follow the table order; numbering advances 0,
 * 1, 2 in the plan's own copy of the parameters.
 */
#include "preview_plan.h"

#include "rename_rules.h"
#include "run_log.h"
#include "text_rules.h"

PreviewPlan::PreviewPlan(const RenameRequest &request) : mode_(request.rename_mode), params_(request.params) {}

QString PreviewPlan::next_name(const QString &stem_cell, const QString &ext_cell)
{
    const QString old_name = text_rules::trim(stem_cell);
    const QString file_ext = text_rules::with_leading_dot(text_rules::trim(ext_cell));
    // Returns before the index moves and without a log record.
    if (mode_ == rename_mode::Ext)
        return old_name + convert_extension(file_ext, std::get<ExtParams>(params_));
    if (auto *seq = std::get_if<SeqParams>(&params_))
        seq->current_index = next_index_++;
    const QString new_name = generate_new_name(old_name, mode_, params_);
    qCDebug(rename_log).noquote() << QStringLiteral("old_name:%1     new_name:%2").arg(old_name, new_name);
    return new_name + file_ext;
}
