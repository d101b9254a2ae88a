// Helpers for the window tests: widgets by object name and the File table's cells.
#pragma once

#include "batch_rename_tool.h"
#include "work_progress.h"

#include <QApplication>
#include <QCheckBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

template <class T>
T *widget(QWidget &window, const char *name)
{
    T *w = window.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

inline QTableWidget *table(QWidget &window) { return widget<QTableWidget>(window, "tableFileList"); }

// Shows one of the rule pages, as a click on its tab does.
inline void show_tab(QWidget &window, const char *page)
{
    widget<QTabWidget>(window, "tabWidget")->setCurrentWidget(widget<QWidget>(window, page));
}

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

// Clicks a button of the window.
inline void press(BatchRenameTool &window, const char *button)
{
    QTest::mouseClick(widget<QPushButton>(window, button), Qt::LeftButton);
}

// The marked rows: each row's number and the first line of its new name's tooltip (a tooltip
// without the red background is said too).
inline QStringList marks(BatchRenameTool &window)
{
    QStringList out;
    for (int row = 0; row < table(window)->rowCount(); ++row) {
        const QTableWidgetItem *item = table(window)->item(row, 2);
        const QString tip = item ? item->toolTip() : QString();
        if (!tip.isEmpty())
            out.append(QString::number(row) + u':' + tip.section(u'\n', 0, 0));
        if (!tip.isEmpty() && item->background().style() == Qt::NoBrush)
            out.append(QStringLiteral("row %1 has a tooltip but no background").arg(row));
    }
    return out;
}

// Opens the window on a folder and lists it, as "刷新" would.
inline void load(BatchRenameTool &window, const QString &folder)
{
    window.select_folder_path = folder;
    QTest::mouseClick(widget<QPushButton>(window, "btn_Refresh"), Qt::LeftButton);
}

// Shows the progress dialog of long work at once and handles events at every step, for the life
// of a test; once the visible dialog whose label holds `label_part` has counted `steps`, runs
// `act` with that dialog, once, from the work's own event pass. Remembers what the window showed
// then: the dialog's title and the cursor's shape.
class DuringWork : public QObject {
public:
    DuringWork(QWidget &window, const QString &label_part, int steps, std::function<void(QProgressDialog *)> act)
    {
        WorkProgress::set_timing(0, 0);
        QObject::connect(&timer_, &QTimer::timeout, this, [this, &window, label_part, steps, act] {
            // The window's own dialogs only: a search of all its children would walk every tick box.
            for (QProgressDialog *dialog :
                 window.findChildren<QProgressDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!done_ && dialog->isVisible() && dialog->labelText().contains(label_part) &&
                    dialog->value() >= steps) {
                    done_ = true;
                    title_ = dialog->windowTitle();
                    cursor_ = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1;
                    act(dialog);
                }
            }
        });
        timer_.start(0);
    }
    ~DuringWork() override { WorkProgress::set_timing(500, 250); }
    bool done() const { return done_; }
    QString title() const { return title_; }
    int cursor() const { return cursor_; }

private:
    QTimer timer_;
    bool done_ = false;
    QString title_;
    int cursor_ = -1;
};

// Presses "取消" of that dialog.
class ProgressCanceller : public DuringWork {
public:
    ProgressCanceller(QWidget &window, const QString &label_part, int steps)
        : DuringWork(window, label_part, steps, [](QProgressDialog *dialog) { dialog->cancel(); })
    {
    }
};
