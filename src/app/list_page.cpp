/*
 * Builds the page and keeps its controls in step with the text of its box. Typing, a change of
 * mode or header, a pasted block and an import lead to refresh(), which reads the text anew and
 * refills both column boxes; the last two also let the text suggest the settings. params() first
 * runs a refresh still waiting on the timer, so that the request it returns matches the text.
 * columns_ carries the column count found by refresh() to params() and import_file().
 */
#include "list_page.h"

#include "file_system.h"
#include "list_import.h"
#include "paths.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The list's box: Tab leaves it (a list's columns come pasted with tabs, or typed with commas),
// and it says when a block of lines or columns was pasted into it.
class ListEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

Q_SIGNALS:
    void block_pasted();

protected:
    void insertFromMimeData(const QMimeData *source) override
    {
        // The text goes in before the signal, so that refresh(true), run by block_pasted(), finds
        // the pasted lines in the box.
        QPlainTextEdit::insertFromMimeData(source);
        const QString text = source->text();
        // A line break at the end makes no block: "a\n" trims to a single line, while "a\nb" does
        // count. A tab counts wherever it stands.
        if (text.contains(u'\t') || text.trimmed().contains(u'\n'))
            Q_EMIT block_pasted();
    }
};

} // namespace

// The table's two functions are kept and called later, at a suggestion and at a copy, so what they
// capture has to live as long as the page.
ListPage::ListPage(Table table, QWidget *parent) : QWidget(parent), table_(std::move(table))
{
    setObjectName(QStringLiteral("tabList"));
    build();
}

// The order matters: refresh() at the end uses the timer, the count and the controls that
// build_choices() makes, and the connections need the two buttons it sets.
void ListPage::build()
{
    // The pointer of the derived type is kept for the connection to block_pasted(), which edit_, a
    // plain QPlainTextEdit, does not offer.
    auto *edit = new ListEdit(this);
    edit_ = edit;
    edit_->setObjectName(QStringLiteral("edit_List"));
    const QString instructions = QStringLiteral("每行一个新名称，按表格顺序依次用于勾选的行；"
                                                "或从表格复制“原文件名”“新文件名”两列粘贴到这里。");
    edit_->setPlaceholderText(instructions);
    edit_->setAccessibleName(QStringLiteral("名单"));
    edit_->setAccessibleDescription(instructions);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setTabChangesFocus(true);
    count_ = new QLabel(QStringLiteral("共 0 行"), this);
    count_->setObjectName(QStringLiteral("label_ListCount"));
    count_->setBuddy(edit_);
    auto *left = new QVBoxLayout;
    left->addWidget(edit_, 1);
    left->addWidget(count_);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(build_choices());

    // The count and the columns follow the typing a moment later: a list of 100,000 lines is not
    // read again at every key.
    recount_ = new QTimer(this);
    // Starting a running timer begins its 150 ms anew, so a burst of keys ends in a single
    // refresh() after the last one.
    recount_->setSingleShot(true);
    recount_->setInterval(150);
    connect(recount_, &QTimer::timeout, this, [this] { refresh(); });
    connect(edit_, &QPlainTextEdit::textChanged, recount_, qOverload<>(&QTimer::start));
    // A pasted block is read at once. The insertion has also started the timer through
    // textChanged; refresh() stops it, so the text is not read a second time.
    connect(edit, &ListEdit::block_pasted, this, [this] { refresh(true); });
    // The two modes exclude each other, so a change in either direction toggles by_name_, and
    // by_order_ needs no connection.
    connect(by_name_, &QRadioButton::toggled, this, [this] { refresh(); });
    connect(header_, &QCheckBox::toggled, this, [this] { refresh(); });
    refresh();
}

// The mode, the names' form, the header and the columns, and the buttons.
QVBoxLayout *ListPage::build_choices()
{
    by_order_ = new QRadioButton(QStringLiteral("按表格顺序"), this);
    by_order_->setObjectName(QStringLiteral("raBtn_ListByOrder"));
    by_order_->setToolTip(QStringLiteral("第 1 行是表格中第一个勾选行的新名称，第 2 行是第二个，依此类推"));
    by_order_->setChecked(true);
    by_name_ = new QRadioButton(QStringLiteral("按原文件名对应"), this);
    by_name_->setObjectName(QStringLiteral("raBtn_ListByName"));
    by_name_->setToolTip(
        QStringLiteral("每行是原文件名和新文件名两列，用制表符分开；原文件名可以含扩展名，也可以不含"));
    auto *modes = new QButtonGroup(this);
    modes->addButton(by_order_);
    modes->addButton(by_name_);
    whole_names_ = new QCheckBox(QStringLiteral("名单中的名称含扩展名"), this);
    whole_names_->setObjectName(QStringLiteral("chkListWholeNames"));
    whole_names_->setToolTip(
        QStringLiteral("不勾选：名单中的名称是新的主文件名，扩展名保持不变；勾选：名单中的名称是完整的新文件名"));
    header_ = new QCheckBox(QStringLiteral("首行是标题"), this);
    header_->setObjectName(QStringLiteral("chkListHeader"));
    header_->setToolTip(QStringLiteral("勾选：名单的第一行是各列的标题（如“序号”“姓名”），不作为名称"));

    // Returns the label with its box, since the form layout places both. The label's object name
    // is derived from the box's: "cob_ListNames" gives "label_ListNames".
    const auto column_box = [this](const char *name, const char *label, const char *tip) {
        auto *box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(QString::fromUtf8(tip));
        auto *text = new QLabel(QString::fromUtf8(label), this);
        text->setObjectName(QString::fromLatin1(name).replace(QLatin1String("cob_"), QLatin1String("label_")));
        text->setBuddy(box);
        return std::pair{text, box};
    };
    const auto [names_label, names] = column_box("cob_ListNames", "新名称列：", "名单中哪一列是新名称");
    const auto [originals_label, originals] =
        column_box("cob_ListOriginals", "原文件名列：", "“按原文件名对应”时，名单中哪一列是原文件名");
    names_column_ = names;
    originals_column_ = originals;
    originals_label_ = originals_label;
    auto *columns = new QFormLayout;
    columns->addRow(names_label, names_column_);
    columns->addRow(originals_label_, originals_column_);

    auto *right = new QVBoxLayout;
    for (QWidget *choice : std::initializer_list<QWidget *>{by_order_, by_name_, whole_names_, header_})
        right->addWidget(choice);
    right->addLayout(columns);
    right->addSpacing(6);
    add_buttons(right);
    right->addStretch();
    return right;
}

void ListPage::add_buttons(QVBoxLayout *layout)
{
    const auto button = [this, layout](const char *name, const char *text, const char *tip) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(tip));
        layout->addWidget(b);
        return b;
    };
    connect(button("btn_ListImport", "导入…", "从 .txt、.csv、.tsv 或 .xlsx 文件读入名单"), &QPushButton::clicked, this,
            &ListPage::choose_file);
    connect(button("btn_ListCopyNames", "复制原文件名",
                   "把勾选行的原文件名按表格顺序复制到剪贴板，每行一个，便于在表格程序中编辑"),
            &QPushButton::clicked, this, &ListPage::copy_names);
    connect(button("btn_ListExport", "导出对照表…", "把上次预览中勾选行的原文件名和新文件名保存为 CSV 文件，留作记录"),
            &QPushButton::clicked, this, &ListPage::export_requested);
}

// Refills one box while keeping the choice, with its signals blocked during the change. columns
// must be at least 1, as std::clamp needs an upper bound, columns - 1, that is not below 0.
void ListPage::fill_column_box(QComboBox *box, int columns, const QStringList &first_row, int chosen)
{
    const QSignalBlocker quiet(box);
    box->clear();
    for (int c = 0; c < columns; ++c) {
        // The first row may be shorter than the widest one; a column it lacks shows its letter
        // alone. Without a header the cell is an example and is cut: one of 15 characters shows 12
        // and "…".
        const QString first = c < first_row.size() ? first_row[c] : QString();
        QString item = list_columns::letter(c);
        if (!first.isEmpty())
            item += header_->isChecked()
                        ? QStringLiteral("：") + first
                        : QStringLiteral("（例：%1）").arg(first.size() > 12 ? first.left(12) + u'…' : first);
        box->addItem(item);
    }
    // A choice beyond the columns left falls back to the last one: 3 with two columns becomes 1,
    // and -1 becomes 0.
    box->setCurrentIndex(std::clamp(chosen, 0, columns - 1));
}

void ListPage::refresh(bool suggest)
{
    // This run does what the timer was waiting for. Stopping it also tells params() that the boxes
    // are up to date.
    recount_->stop();
    const QString text = edit_->toPlainText();
    // Read before the boxes are cleared below; a box not filled yet gives -1.
    int names = names_column_->currentIndex();
    int originals = originals_column_->currentIndex();
    if (suggest) {
        const list_columns::Suggestion s = list_columns::suggest(text, table_.rows());
        // Without the blockers, the toggled signals of the mode and the header would call
        // refresh() again in the middle of this one, with the old columns still in the boxes.
        const QSignalBlocker quiet_mode(by_name_), quiet_order(by_order_), quiet_header(header_);
        (s.by_name ? by_name_ : by_order_)->setChecked(true);
        header_->setChecked(s.header);
        whole_names_->setChecked(s.whole_names);
        names = s.names_column;
        originals = s.originals_column;
    }
    // Read after the suggestion has set the mode, because the separator depends on it.
    const bool by_name = by_name_->isChecked();
    const list_columns::Shape shape = list_columns::shape_of(text, list_columns::separator_of(text, by_name));
    columns_ = shape.columns;
    // With one column both boxes stand at 0, so by name a second column would find them equal: 0
    // and 0 become names 1, originals 0. If both stand at 1, names goes to 0. Suggested columns
    // are left alone.
    if (columns_ > 1 && by_name && names == originals && !suggest)
        names = originals == 0 ? 1 : 0; // two columns newly typed: the second is the new name
    // A negative index comes from the first fill, when the box was still empty; by name the second
    // column is then tried, and the clamp brings it back to the first if there is one column.
    fill_column_box(names_column_, columns_, shape.first_row, names < 0 ? (by_name ? 1 : 0) : names);
    fill_column_box(originals_column_, columns_, shape.first_row, originals);
    names_column_->setEnabled(columns_ > 1);
    originals_column_->setEnabled(columns_ > 1 && by_name);
    originals_label_->setEnabled(originals_column_->isEnabled());
    // A header is not a name: 5 entries with it ticked count as 4. An empty list stays at 0
    // instead of falling to -1.
    const int entries = list_columns::entry_count(text);
    count_->setText(QStringLiteral("共 %1 行").arg(entries - (header_->isChecked() && entries > 0 ? 1 : 0)));
}

ListParams ListPage::params()
{
    // Text typed less than 150 ms ago has not reached the column boxes yet, so the refresh is
    // brought forward. This is why the method is not const and why the mode is read after it.
    if (recount_->isActive())
        refresh();
    const bool by_name = by_name_->isChecked();
    // With a single column there is nothing to choose: the names column is passed as -1 and the
    // originals column as 0, whatever the boxes show.
    return {by_name,
            edit_->toPlainText(),
            whole_names_->isChecked(),
            columns_ > 1 ? names_column_->currentIndex() : -1,
            columns_ > 1 ? originals_column_->currentIndex() : 0,
            header_->isChecked()};
}

void ListPage::choose_file()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("导入名单"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        QStringLiteral("名单 (*.txt *.csv *.tsv *.xlsx);;所有文件 (*)"));
    if (!path.isEmpty())
        import_file(path);
}

// What was read fills the text box, where the user sees and can edit every entry before the
// preview; the columns, the header and the mode are taken as the list suggests. Bad input leaves
// the box as it was.
bool ListPage::import_file(const QString &path)
{
    const list_files::Imported imported = list_files::import_file(path);
    if (imported.failure) {
        warn(imported.failure->chinese);
        return false;
    }
    // Setting the text starts the timer through textChanged; refresh(true) on the next line stops
    // it and applies the suggestion at once.
    edit_->setPlainText(list_files::as_text(imported.rows));
    refresh(true);
    // Taken from the controls after the refresh, so the status text tells what was really set,
    // with the column indexes as clamped. The separator has no control and is left a null
    // character.
    const list_columns::Suggestion taken{by_name_->isChecked(),         header_->isChecked(),
                                         names_column_->currentIndex(), originals_column_->currentIndex(),
                                         whole_names_->isChecked(),     QChar()};
    Q_EMIT status(list_columns::import_status(file_system::displayable(paths::name_of(path)), imported.encoding,
                                              qsizetype(imported.rows.size()), taken, columns_));
    return true;
}

// The ticked rows' names in the table's order, one a line: stems, or whole names when the list
// holds whole names.
void ListPage::copy_names()
{
    const QStringList names = table_.ticked_names(whole_names_->isChecked());
    // Leaving here keeps what the clipboard held.
    if (names.isEmpty()) {
        warn(QStringLiteral("没有勾选的行！"));
        return;
    }
    QApplication::clipboard()->setText(names.join(u'\n'));
    Q_EMIT status(QStringLiteral("已复制 %1 个原文件名").arg(names.size()));
}

void ListPage::warn(const QString &text) { QMessageBox::warning(this, QStringLiteral("警告"), text); }

#include "list_page.moc"
