// Where the program's data files (pictures, the pinyin table) live: the installed data folder
// when the program runs from an installation, otherwise the folder of the executable.
#pragma once

#include <QString>

QString resource_base_dir();
// Points the data files at another folder (tests); an empty text restores the default.
void set_resource_base_dir(const QString &folder);
QString resource_path(const QString &relative_path);
