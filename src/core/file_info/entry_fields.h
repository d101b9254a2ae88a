// The fields of one row's entry, whichever families a format names, and the cache behind them:
// each family reads a file at most once, and not again while the file keeps its identity
// (file_system::FileIdentity: the same file, size and times), so a preview and the execution's
// own preview read it once between them.
#pragma once

#include "field_reader.h"

#include <QString>
#include <optional>

namespace file_info {

struct KnownFile;

class EntryFields {
public:
    explicit EntryFields(QString path) : path_(std::move(path)) {}
    // The text that a field gives under the placeholder's argument, or none when the entry lacks it.
    std::optional<QString> text(Field field, const QString &argument);
    // The value the entry holds of a field, or none.
    const FieldValue *value(Field field);
    // Why the entry lacks a field text() gave none of, in Chinese.
    QString lack_reason(Field field);

private:
    KnownFile *known();
    // What a family read of the entry (read now when it was not yet); none when the entry's
    // identity cannot be read.
    const FamilyRead *read_by(const FieldReader *reader);

    QString path_;
    bool looked_up_ = false;
    KnownFile *known_ = nullptr; // empty when the entry's identity cannot be read
};

// Counts a file read through a library, for the tests.
void note_library_read();

namespace testing {
// How many times a file was read through a library since the start, and forgetting what was read.
int library_reads();
void forget_read_files();
} // namespace testing

} // namespace file_info
