// Letter case with the full Unicode mappings (one character may become several), the final-sigma
// rule, and title case by the Cased property.
#pragma once

#include <QString>

namespace case_conversion {

QString to_lower(const QString &text);
QString to_upper(const QString &text);
// A character behind a cased one goes to lower case; every other one to its title-case mapping.
QString to_title(const QString &text);

} // namespace case_conversion
