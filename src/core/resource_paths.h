// Where the program's data files (pictures, the pinyin table) live: the installed data folder
// when the program runs from an installation, otherwise the folder of the executable.
#pragma once

#include <QString>

QString resource_base_dir();
QString resource_path(const QString &relative_path);
