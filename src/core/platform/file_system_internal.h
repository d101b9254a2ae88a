// What the two platform sides of the file-system unit share; not part of its interface.
#pragma once

#include "file_system.h"

#include <QString>

#include <functional>
#include <optional>

namespace file_system {

#if defined(_WIN32)
inline constexpr char16_t native_separator = u'\\';
#else
inline constexpr char16_t native_separator = u'/';
#endif

// The reasons every platform refuses a new name: a path separator, ".", "..", a NUL.
QString portable_name_reason(const QString &name);

// The longest name the folder's file system takes, as name_length counts (255 where unknown).
qsizetype name_max(const QString &folder);

// Years that the time columns can show.
bool year_in_range(int year);

// The rename's platform primitives; the shared file builds the rename that never replaces from
// them. An error is the platform's own code (errno, or a Windows error code); 0 is success.
using NativeError = long;
// Moves `from` to `to` inside one folder; never replaces an entry.
NativeError move_no_replace(const QString &from, const QString &to);
// Whether two paths name one entry (links not followed).
bool same_entry(const QString &a, const QString &b);
// The error the failure-injection seam reports.
NativeError injected_failure();
// The test seam that sees each placeholder the fallback rename makes (testing::on_placeholder_made).
std::function<void(const QString &)> &placeholder_hook();
// The listing the test seam refuses (testing::refuse_listing), with its failure; none.
std::optional<Failure> refused_listing(const QString &folder);
// A failed move: the kind of its error, the error's number and message, and both paths.
Failure move_failure(NativeError error, const QString &from, const QString &to);
// The kind of a platform error code.
Failure::Kind failure_kind(NativeError error);

} // namespace file_system
