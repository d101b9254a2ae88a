// Helpers for the window tests: widgets by object name and the File table's cells.
#pragma once

#include "batch_rename_tool.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QTest>

template <class T>
T *widget(QWidget &window, const char *name)
{
    T *w = window.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

inline QTableWidget *table(QWidget &window) { return widget<QTableWidget>(window, "tableFileList"); }

inline QString cell(QWidget &window, int row, int column)
{
    const QTableWidgetItem *item = table(window)->item(row, column);
    return item ? item->text() : QString();
}

inline QStringList column_texts(QWidget &window, int column)
{
    QStringList out;
    for (int row = 0; row < table(window)->rowCount(); ++row)
        out.append(cell(window, row, column));
    return out;
}

inline QCheckBox *tick(QWidget &window, int row)
{
    return qobject_cast<QCheckBox *>(table(window)->cellWidget(row, 0));
}

inline QList<bool> ticks(QWidget &window)
{
    QList<bool> out;
    for (int row = 0; row < table(window)->rowCount(); ++row)
        out.append(tick(window, row) && tick(window, row)->isChecked());
    return out;
}

inline QStringList combo_items(QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out.append(combo->itemText(i));
    return out;
}

// Opens the window on a folder and lists it, as "刷新" would.
inline void load(BatchRenameTool &window, const QString &folder)
{
    window.select_folder_path = folder;
    QTest::mouseClick(widget<QPushButton>(window, "btn_Refresh"), Qt::LeftButton);
}
