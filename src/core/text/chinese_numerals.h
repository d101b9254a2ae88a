// Chinese numerals in names read as numbers: a run of numerals (〇零一二两三四五六七八九十百千万,
// and 廿卅卌 for twenty, thirty, forty) directly after "第" or directly before a counter
// (集季话回章节卷部期篇册课年月日号) becomes its value in digits. A run with 十, 百, 千, 万 or 廿卅卌
// is read by place (十二 12, 二十 20, 一百零二 102, 十 10, 廿四 24); a run without them digit by
// digit (二〇二四 2024). Other runs stay: 一起 and 十分钟 are words, not numbers. A run that holds a
// numeral the reading does not know (壹, 拾, 亿: any Han character with a numeric value in Unicode)
// stays whole, never half converted.
#pragma once

#include <QString>

namespace chinese_numerals {

// Whether `text` holds a Chinese numeral at all (most names do not: nothing else needs doing).
bool has_numerals(const QString &text);

QString to_digits(const QString &text);

} // namespace chinese_numerals
