// The new names of one preview: the request's rule applied to each ticked row in table order.
// The numbering rule takes the running index of the ticked rows; the extension rule changes the
// extension and keeps the stem; every other rule changes the stem and keeps the extension.
#pragma once

#include "rename_request.h"

#include <QString>

class PreviewPlan {
public:
    explicit PreviewPlan(const RenameRequest &request);

    // The new name of the next ticked row, from its stem and extension cells as they stand.
    QString next_name(const QString &stem_cell, const QString &ext_cell);

private:
    QString mode_;
    RenameParams params_;
    int next_index_ = 0;
};
