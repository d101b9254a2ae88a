// What the two platform sides of the file-system unit share; not part of its interface.
#pragma once

#include <QString>

namespace file_system {

#if defined(_WIN32)
inline constexpr char16_t native_separator = u'\\';
#else
inline constexpr char16_t native_separator = u'/';
#endif

// The reasons every platform refuses a new name: a path separator, ".", "..", a NUL.
QString portable_name_reason(const QString &name);

// Years that the time columns can show.
bool year_in_range(int year);

} // namespace file_system
