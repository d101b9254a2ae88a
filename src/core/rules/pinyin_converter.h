// Chinese characters (U+4E00..U+9FFF) to pinyin from the program's reading table, loaded at the
// first conversion into one index per character, so a lookup costs one array access.
#pragma once

#include "rename_request.h"

#include <QString>
#include <QStringList>
#include <vector>

class PinyinConverter {
public:
    enum class Style { Normal, FirstUpper };

    explicit PinyinConverter(QString table_path);

    // The name that begins the "not installed" message.
    static QString name();

    // The converter the rules use; its table lies among the program's data files.
    static PinyinConverter &shared();
    // Points the shared converter at another table and forgets what it had loaded.
    static void set_shared_table_path(const QString &table_path);
    // The shared converter with its table loaded, or nullptr when the table cannot be: the console
    // and the run log then say so, and `fault`, when given, receives the same line.
    static const PinyinConverter *loaded_shared(QString *fault);

    bool is_loaded() const { return loaded_; }
    // Loads the table; false (and still not loaded) when it is missing or malformed.
    bool load();

    // The first plain reading of `c` in the style, or nullptr when it has none.
    const QString *first_reading(char32_t c, Style style) const;

    static constexpr char32_t first = 0x4E00;
    static constexpr char32_t last = 0x9FFF;

private:
    QString table_path_;
    bool loaded_ = false;
    std::vector<quint16> index_; // per character: 1 + syllable number, 0 for none
    QStringList normal_;
    QStringList first_upper_;
};

// Replaces every character of the converted range by its reading ("NORMAL" or "FIRST_UPPER");
// a character without a reading is dropped. Prints and logs the failure lines and returns
// `text` unchanged when the table cannot be loaded; `fault`, when given, receives that line.
QString chinese_to_pinyin(const QString &text, const QString &convert_type = pinyin_style::Normal,
                          QString *fault = nullptr);
