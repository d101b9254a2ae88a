// A rename request: the mode of the page shown and that mode's values, built afresh for every
// preview and handed row by row to generate_new_name.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <variant>

struct ReplaceParams {
    QString find_text;    // not trimmed; the pattern when use_regex is set
    QString replace_text; // not trimmed; the template when use_regex is set
    bool use_regex = false;
};

struct SeqParams {
    int current_index = 0; // running index of the ticked row, set by the preview
    int start_num = 1;
    int end_num = 99;
    int increment = 1;
    int digits = 2;
    QString format_text; // trimmed
    bool is_random = false;
    bool use_file_info = false; // the format's file-information placeholders are filled in
    bool by_time_taken = false; // the running number follows the time each photo was taken (not with is_random)
    bool per_folder = false;    // the running number starts again in each folder (of a tree)
};

struct AddParams {
    QString add_type; // "添加前缀", "添加后缀" or "扩展添加"
    QString add_text; // trimmed
    int insert_pos = 0;
};

// "text": param1 is the text to delete, param2 an empty text.
// "positionMethod1": param1 start_pos, param2 delete_count.
// "positionMethod2": param1 pos1, param2 pos2.
struct DeleteParams {
    using Value = std::variant<QString, int>;
    QString delete_type;
    Value param1;
    Value param2;
};

struct ConvertParams {
    // "lower", "upper", "initial", "ch_to_En", "ch_to_En_Fi"; and "t2s", "s2t", "pinyin_initials",
    // "fullwidth", "cn_numerals" (chinese_conversion.h)
    QString convert_type;
};

struct ExtParams {
    std::optional<QString> ext_type; // "upper", "lower", "replace", or none
    QString ext_text;                // trimmed; empty unless ext_type is "replace"
};

// Names from a list (the "名单" page): the text box's lines, as the user pasted, imported or typed
// them, each of one cell or of cells separated by tabs (list_columns.h). By order, each line's
// names column is the new name of the next ticked row; by original name, each line's originals
// column names a row and its names column that row's new name. A name is a new stem (the row
// keeps its extension, which a name that ends with it is not given again), or with whole_names
// the whole new name.
struct ListReading;
struct ListParams {
    bool by_name = false;
    QString text; // the text box, not trimmed
    bool whole_names = false;
    int names_column = -1;    // from 0; -1: the first column by order, the second by original name
    int originals_column = 0; // by original name
    bool header = false;      // the first line that is not blank names the columns: no entry
    // The list read once (prepare_request, rename_rules.h), for the check and the preview to
    // share; none: each reads it.
    std::shared_ptr<const ListReading> reading = {};
};

using RenameParams = std::variant<std::monostate, ReplaceParams, SeqParams, AddParams, DeleteParams, ConvertParams,
                                  ExtParams, ListParams>;

// The sub-types of the parameter sets, written by the rule tabs and read by the rules: each is
// named here once, so that a typo on either side does not compile.
namespace add_type {
inline const QString Prefix = QStringLiteral("添加前缀");
inline const QString Suffix = QStringLiteral("添加后缀");
inline const QString AtPosition = QStringLiteral("扩展添加");
} // namespace add_type

namespace delete_type {
inline const QString Text = QStringLiteral("text");
inline const QString Method1 = QStringLiteral("positionMethod1");
inline const QString Method2 = QStringLiteral("positionMethod2");
} // namespace delete_type

namespace convert_type {
inline const QString Lower = QStringLiteral("lower");
inline const QString Upper = QStringLiteral("upper");
inline const QString Initial = QStringLiteral("initial");
inline const QString Pinyin = QStringLiteral("ch_to_En");
inline const QString PinyinFirstUpper = QStringLiteral("ch_to_En_Fi");
inline const QString PinyinInitials = QStringLiteral("pinyin_initials");
inline const QString ToSimplified = QStringLiteral("t2s");
inline const QString ToTraditional = QStringLiteral("s2t");
inline const QString FullwidthToHalfwidth = QStringLiteral("fullwidth");
inline const QString ChineseNumerals = QStringLiteral("cn_numerals");
} // namespace convert_type

namespace ext_type {
inline const QString Upper = QStringLiteral("upper");
inline const QString Lower = QStringLiteral("lower");
inline const QString Replace = QStringLiteral("replace");
} // namespace ext_type

// The pinyin styles of chinese_to_pinyin.
namespace pinyin_style {
inline const QString Normal = QStringLiteral("NORMAL");
inline const QString FirstUpper = QStringLiteral("FIRST_UPPER");
} // namespace pinyin_style

namespace rename_mode {
inline const QString Replace = QStringLiteral("Replace");
inline const QString Seq = QStringLiteral("Seq");
inline const QString Ext = QStringLiteral("Ext");
inline const QString Convert = QStringLiteral("Convert");
inline const QString Add = QStringLiteral("Add");
inline const QString Delete = QStringLiteral("Delete");
inline const QString List = QStringLiteral("List");
} // namespace rename_mode

struct RenameRequest {
    QString rename_mode; // empty: no mode
    RenameParams params; // monostate: no parameter set

    bool has_mode() const { return !rename_mode.isEmpty(); }
    bool has_params() const { return !std::holds_alternative<std::monostate>(params); }
};
