// The Chinese conversions of the "转换" page beyond case and pinyin: traditional to simplified and
// back by phrases and characters (OpenCC's standard configurations t2s.json and s2t.json, loaded at
// the first use), pinyin initials, full-width to half-width, and Chinese numerals to digits
// (chinese_numerals.h). A name that is not valid Unicode keeps its unpaired surrogates: only the
// text around them is converted.
#pragma once

#include <QString>

namespace chinese_conversion {

// 繁体转简体 and 简体转繁体: `text` unchanged when the dictionaries cannot be used; `fault`, when
// given, then receives why (the console and the run log say it once, when the loading fails).
QString traditional_to_simplified(const QString &text, QString *fault = nullptr);
QString simplified_to_traditional(const QString &text, QString *fault = nullptr);

// 汉字转拼音首字母: each character of U+4E00..U+9FFF becomes the first letter, in lower case, of
// the reading that 汉字转拼音 uses; every other character, one without a reading too, stays.
QString pinyin_initials(const QString &text, QString *fault = nullptr);

// 全角转半角: U+FF01..U+FF5E become U+0021..U+007E, U+3000 a space; everything else stays.
QString fullwidth_to_halfwidth(const QString &text);

// A dictionary that could not be loaded is tried again at the next use after this (each preview
// calls it once): it may have been put back meanwhile.
void retry_failed_dictionaries();

namespace testing {
// Where the configurations and dictionaries are looked for; empty: the program's data folder,
// then the system's (OpenCC's own folder on POSIX systems). Forgets what was loaded.
void set_dictionary_folder(const QString &folder);
} // namespace testing

} // namespace chinese_conversion
