// The name of a row's own entry as its cells spell it, the one way the preview, its conflicts, the
// execution and the record read it: the stem cell as it stands (white space and all; the rules
// see it trimmed), then the extension cell, given its dot where it was typed without one.
#pragma once

#include "text_rules.h"

#include <QString>

// The stem cell and the extension cell with its dot: parts that are the cells themselves (shared,
// not copied) unless the extension cell lacks its dot.
struct ListedEntry {
    QString stem;
    QString ext; // with its leading dot; empty where the cell is

    static ListedEntry of(const QString &stem_cell, const QString &ext_cell)
    {
        return {stem_cell, text_rules::with_leading_dot(ext_cell)};
    }
    QString name() const { return stem + ext; }
};
