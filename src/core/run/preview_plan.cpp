#include "preview_plan.h"

#include "chinese_conversion.h"
#include "file_system.h"
#include "listed_entry.h"
#include "numbering.h"
#include "rename_rules.h"
#include "run_log.h"
#include "text_rules.h"

#include <algorithm>
#include <limits>

PreviewPlan::PreviewPlan(const RenameRequest &request) : PreviewPlan(request, file_system::FolderRules(), {}) {}

PreviewPlan::PreviewPlan(const RenameRequest &request, const file_system::FolderRules &rules,
                         const QStringList &unlisted)
    : PreviewPlan(request, std::vector<folder_rows::ListedFolder>{{QString(), rules, unlisted}})
{
}

PreviewPlan::~PreviewPlan() = default;

PreviewPlan::PreviewPlan(const RenameRequest &request, const std::vector<folder_rows::ListedFolder> &folders)
    : mode_(request.rename_mode), params_(request.params)
{
    for (const folder_rows::ListedFolder &folder : folders) {
        conflicts_at_.insert(folder.path, conflicts_.size());
        conflicts_.push_back(std::make_unique<NameConflicts>(folder.rules, folder.unlisted));
    }
    if (conflicts_.empty())
        conflicts_.push_back(std::make_unique<NameConflicts>(file_system::FolderRules(), QStringList()));
    // A dictionary that failed at an earlier preview may be back: this preview tries it again.
    chinese_conversion::retry_failed_dictionaries();
    if (const auto *list = std::get_if<ListParams>(&params_))
        list_ = std::make_unique<NameList>(*list);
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
    const PreviewName result =
        std::visit(Overloaded{
                       [&](const ExtParams &p) {
                           return PreviewName{old_name + convert_extension(file_ext, p), {}};
                       },
                       [&](SeqParams &seq) {
                           seq.current_index = running_index(folder);
                           return info_format_.empty() ? by_rule(old_name, file_ext)
                                                       : numbered_from_file(stem_cell, ext_cell, folder, seq);
                       },
                       [&](const ListParams &list) { return from_list(old_name, file_ext, list); },
                       [&](const auto &) { return by_rule(old_name, file_ext); },
                   },
                   params_);
    if (!result.note.isEmpty() && std::holds_alternative<SeqParams>(params_))
        ++tally_.lacking_info;
    return result;
}

PreviewName PreviewPlan::next(int row, const QString &stem_cell, const QString &ext_cell, const QString &folder)
{
    PreviewName result = next(stem_cell, ext_cell, folder);
    conflicts_in(folder).add_ticked_row(row, stem_cell, ext_cell, result.name);
    std::shared_ptr<const RowNote> note;
    if (!result.note.isEmpty())
        note = std::make_shared<const RowNote>(RowNote{result.note_kind, result.note, result.why});
    planned_.push_back({row, {stem_cell, ext_cell, result.name, folder, std::move(note)}});
    if (!result.mark.isEmpty())
        list_marks_.push_back({row, NameConflict::Kind::NotInList, result.mark});
    return result;
}

// A name from the list: by order the next entry, by original name the row's; the row's
// extension after it unless the list holds whole names or the name ends with it already. A row
// without one keeps its name: by order marked (the list ran out), by name with a note (the list
// does not name it); a row whose entry's name is empty keeps its name, marked.
PreviewName PreviewPlan::from_list(const QString &old_name, const QString &file_ext, const ListParams &list)
{
    const int index = next_index_++;
    const QString whole = list.by_name ? old_name + file_ext : QString();
    const NameList::Entry *entry = list.by_name ? list_->entry_for(whole, old_name) : list_->entry_at(index);
    if (entry && entry->new_name.isEmpty())
        return {old_name + file_ext, {}, {}, QStringLiteral("名单第 %1 行的新名称是空的").arg(entry->line)};
    if (entry) {
        const bool with_ext =
            !list.whole_names && !(!file_ext.isEmpty() && entry->new_name.endsWith(file_ext, Qt::CaseInsensitive));
        QString name;
        name.reserve(entry->new_name.size() + (with_ext ? file_ext.size() : 0));
        name.append(entry->new_name);
        if (with_ext)
            name.append(file_ext);
        return {name, {}};
    }
    if (!list.by_name)
        return {old_name + file_ext, {}, {}, QStringLiteral("名单中没有第 %1 个名称").arg(index + 1)};
    return {whole,
            QStringLiteral("不在名单中"),
            whole == old_name ? QStringLiteral("名单的原文件名中没有“%1”").arg(whole)
                              : QStringLiteral("名单的原文件名中没有“%1”，也没有“%2”").arg(whole, old_name),
            {},
            NoteKind::NotInList};
}

bool PreviewPlan::orders_by_time() const
{
    const auto *seq = std::get_if<SeqParams>(&params_);
    return seq && seq->by_time_taken && !seq->is_random && mode_ == rename_mode::Seq;
}

// The time read as the placeholders read it (and cached with them); a file that cannot be read
// within the content reader's bounds has none.
bool PreviewPlan::date_rows(const std::vector<RowCells> &rows, const TimeReader &taken,
                            const std::function<bool(int)> &step)
{
    const TimeReader read = taken ? taken : [](const QString &path) -> std::optional<QDateTime> {
        file_info::EntryFields fields(path);
        const file_info::FieldValue *value = fields.value(file_info::Field::Taken);
        const auto *time = value ? std::get_if<QDateTime>(value) : nullptr;
        return time && time->isValid() ? std::optional(*time) : std::nullopt;
    };
    dated_.clear();
    order_.clear();
    dated_.reserve(rows.size());
    for (const RowCells &cells : rows) {
        if (step && !step(int(dated_.size())))
            return false;
        const std::optional<QDateTime> time =
            read(file_system::join(cells.folder, ListedEntry::of(cells.stem, cells.ext).name()));
        dated_.push_back(
            {time ? time->toMSecsSinceEpoch() : std::numeric_limits<qint64>::max(), int(dated_.size()), cells.folder});
    }
    return true;
}

// The running numbers the times give: by time, rows without one last, rows of one moment in the
// table's order; numbered in each folder, each folder's rows from the start value again.
void PreviewPlan::settle_order()
{
    std::stable_sort(dated_.begin(), dated_.end(), [](const Dated &a, const Dated &b) { return a.time < b.time; });
    const auto *seq = std::get_if<SeqParams>(&params_);
    const bool per_folder = seq && seq->per_folder;
    order_.assign(dated_.size(), 0);
    QHash<QString, int> counts;
    int undated = 0;
    for (std::size_t k = 0; k < dated_.size(); ++k) {
        order_[std::size_t(dated_[k].place)] = per_folder ? counts[dated_[k].folder]++ : int(k);
        undated += dated_[k].time == std::numeric_limits<qint64>::max() ? 1 : 0;
    }
    tally_.undated = undated;
}

// The running index of the next ticked row of the numbering: its place among the ticked rows,
// by time taken where the rows were dated, and counted in its folder alone where asked.
int PreviewPlan::running_index(const QString &folder)
{
    if (!dated_.empty() && order_.empty())
        settle_order();
    const int place = next_index_++;
    if (place < int(order_.size()))
        return order_[std::size_t(place)];
    const auto *seq = std::get_if<SeqParams>(&params_);
    return seq && seq->per_folder ? per_folder_[folder]++ : place;
}

bool PreviewPlan::needs_folders() const
{
    const auto *seq = std::get_if<SeqParams>(&params_);
    return reads_files() || (seq && seq->per_folder) || conflicts_.size() > 1;
}

NameConflicts &PreviewPlan::conflicts_in(const QString &folder)
{
    if (conflicts_.size() == 1)
        return *conflicts_.front();
    auto at = conflicts_at_.constFind(folder);
    if (at == conflicts_at_.cend()) {
        // A folder no load listed (a cell edited by hand): its own, without its entries' rules.
        at = conflicts_at_.insert(folder, conflicts_.size());
        conflicts_.push_back(std::make_unique<NameConflicts>(file_system::FolderRules(), QStringList()));
    }
    return *conflicts_[*at];
}

std::vector<NameConflict> PreviewPlan::conflicts() const
{
    if (conflicts_.size() == 1)
        return conflicts_.front()->find();
    std::vector<NameConflict> found;
    for (const auto &folder : conflicts_) {
        std::vector<NameConflict> more = folder->find();
        found.insert(found.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const NameConflict &a, const NameConflict &b) { return a.row < b.row; });
    return found;
}

PreviewTally PreviewPlan::tally() const
{
    PreviewTally tally = tally_;
    if (list_)
        tally.list = PreviewTally::List{std::get<ListParams>(params_).by_name,
                                        list_->blank_lines(),
                                        list_->matched(),
                                        list_->missing(),
                                        list_->unused(),
                                        list_->empty_names(),
                                        list_->unused_names(5)};
    return tally;
}

void PreviewPlan::pass_over(int row, const QString &stem_cell, const QString &ext_cell, const QString &folder)
{
    conflicts_in(folder).add_row(row, stem_cell, ext_cell);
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
    file_info::EntryFields fields(file_system::join(folder, ListedEntry::of(stem_cell, ext_cell).name()));
    QString stem;
    for (const file_info::Piece &piece : info_format_) {
        if (!piece.is_field) {
            stem += fill_number_format(piece.text, number, old_name);
            continue;
        }
        const std::optional<QString> value = fields.text(piece.field, piece.text);
        if (!value)
            return {old_name + file_ext,
                    file_info::missing_text(piece.field),
                    fields.lack_reason(piece.field),
                    {},
                    NoteKind::LacksField};
        stem += *value;
    }
    qCDebug(rename_log).noquote() << QStringLiteral("old_name:%1     new_name:%2").arg(old_name, stem);
    return {stem + file_ext, {}};
}

QString preview_status(const PreviewTally &tally, qsizetype conflicts)
{
    QStringList parts;
    if (tally.undated && *tally.undated > 0)
        parts.append(
            QStringLiteral("%1 个文件没有拍摄时间，编号排在有拍摄时间的文件之后（按表格顺序）。").arg(*tally.undated));
    if (tally.list) {
        const PreviewTally::List &list = *tally.list;
        QString said =
            list.by_name
                ? QStringLiteral("名单：%1 行对应上，%2 行不在名单中（保持原名）。").arg(list.matched).arg(list.missing)
                : QStringLiteral("名单：%1 行有新名称。").arg(list.matched);
        if (!list.by_name && list.missing > 0)
            said += QStringLiteral("%1 行在名单中没有对应的名称，保持原名（已标出）。").arg(list.missing);
        if (list.empty > 0)
            said += QStringLiteral("%1 行在名单中的新名称是空的，保持原名（已标出）。").arg(list.empty);
        if (list.unused > 0)
            said += QStringLiteral("名单中有 %1 个名称没有用上。").arg(list.unused);
        if (list.blank_lines > 0)
            said += QStringLiteral("已跳过 %1 个空行。").arg(list.blank_lines);
        parts.append(said);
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
    return parts.join(QString());
}

QString preview_status_tip(const PreviewTally &tally)
{
    if (!tally.list || tally.list->unused == 0)
        return QString();
    const PreviewTally::List &list = *tally.list;
    QString tip = QStringLiteral("没有用上的名称：%1").arg(list.unused_names.join(QStringLiteral("、")));
    if (list.unused > list.unused_names.size())
        tip += QStringLiteral("……（共 %1 个）").arg(list.unused);
    return tip;
}
