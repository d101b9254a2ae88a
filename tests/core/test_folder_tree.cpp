// A folder tree as one listing: the rows of every folder under the chosen one, depth first, links
// not followed, a folder that cannot be listed left out and named; the preview's conflicts and
// running numbers per folder; a run that renames folders and the entries in them, every row its
// own entry wherever its folder has gone.
#include "folder_rows.h"
#include "preview_plan.h"
#include "row_execution.h"
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QtTest>

namespace {

// A row as its path under the chosen folder.
QStringList relative_rows(const folder_rows::Listing &listing, const QString &root)
{
    QStringList rows;
    for (const folder_rows::Row &row : listing.rows)
        rows.append(QDir(root).relativeFilePath(QDir::fromNativeSeparators(row.path)));
    return rows;
}

// root: a.txt b.jpg; m/ (c.txt, deep/ (d.txt)); m2/ (e.txt); refused/ (f.txt); z/ (y.txt).
void make_tree(const Fixture &fx)
{
    fx.file("a.txt");
    fx.file("b.jpg");
    for (const char *folder : {"m", "m/deep", "m2", "refused", "z"})
        fx.folder(folder);
    for (const char *file : {"m/c.txt", "m/deep/d.txt", "m2/e.txt", "refused/f.txt", "z/y.txt"})
        fx.file(file);
}

RunRow run_row(int row, const QString &folder, const QString &name, const QString &new_name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return {row,
            {dot < 0 ? name : name.left(dot), dot < 0 ? QString() : name.mid(dot), new_name,
             QDir::toNativeSeparators(folder)}};
}

QStringList tree_of(const QString &root)
{
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(root).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

} // namespace

class TestFolderTree : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { file_system::testing::refuse_listing({}); }

    // The chosen folder's rows first (folders, then files), then each subfolder's, depth first; a
    // link to a folder is a row but is not followed; a folder that cannot be read is left out.
    void tree_listed_depth_first_data()
    {
        QTest::addColumn<bool>("with_folders");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("folders as rows") << true
                                         << QStringList{"link",     "m",      "m2",     "refused", "z",
                                                        "a.txt",    "b.jpg",  "m/deep", "m/c.txt", "m/deep/d.txt",
                                                        "m2/e.txt", "z/y.txt"};
        QTest::newRow("files alone") << false
                                     << QStringList{"a.txt", "b.jpg", "m/c.txt", "m/deep/d.txt", "m2/e.txt", "z/y.txt"};
    }
    void tree_listed_depth_first()
    {
        QFETCH(bool, with_folders);
        QFETCH(QStringList, rows);
        Fixture fx;
        make_tree(fx);
        if (!fx.link(fx.path() + "/m", "link"))
            rows.removeAll("link"); // no symbolic links here (Wine)
        const QString refused = QDir::toNativeSeparators(fx.path() + "/refused");
        file_system::testing::refuse_listing([&](const QString &folder) { return folder == refused; });
        const std::optional<folder_rows::Listing> listing =
            folder_rows::list_tree(QDir::toNativeSeparators(fx.path()), with_folders, folder_rows::Order::CodePoint);
        QVERIFY(listing && listing->ok());
        QCOMPARE(relative_rows(*listing, fx.path()), rows);
        QCOMPARE(listing->unreadable.size(), std::size_t(1));
        QCOMPARE(listing->unreadable.front().first, refused);
        QCOMPARE(listing->unreadable.front().second.kind, file_system::Failure::Kind::Denied);
        QCOMPARE(listing->folders.size(), std::size_t(5)); // the chosen folder, m, m/deep, m2, z
        for (const folder_rows::Row &row : listing->rows)
            QCOMPARE(row.path, file_system::join(row.folder, row.stem + row.ext));
    }

    void cancelled_listing()
    {
        Fixture fx;
        make_tree(fx);
        int asked = 0;
        QVERIFY(!folder_rows::list_tree(fx.path(), true, folder_rows::Order::CodePoint, [&] { return ++asked < 3; }));
        QCOMPARE(asked, 3);
    }

    void tree_order_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("natural");
        QTest::addColumn<bool>("less");
        QTest::newRow("the chosen folder first") << "/r"
                                                 << "/r/a" << false << true;
        QTest::newRow("a folder before its subfolders' siblings' after") << "/r/a/z"
                                                                         << "/r/b" << false << true;
        QTest::newRow("code points") << "/r/第10集"
                                     << "/r/第2集" << false << true;
        QTest::newRow("natural order") << "/r/第10集"
                                       << "/r/第2集" << true << false;
        QTest::newRow("the same folder") << "/r/a"
                                         << "/r/a" << false << false;
    }
    void tree_order()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, natural);
        QFETCH(bool, less);
        const folder_rows::Order order = natural ? folder_rows::Order::Natural : folder_rows::Order::CodePoint;
        QCOMPARE(folder_rows::tree_folder_less(a, b, order), less);
    }

    // Conflicts are a folder's: rows in two folders may take one name, two rows in one may not;
    // the running number over the tree, or again from the start in each folder.
    void per_folder_preview()
    {
        const std::vector<folder_rows::ListedFolder> folders{{"/r/A", {}, {}}, {"/r/B", {}, {}}};
        SeqParams seq;
        seq.format_text = "x";
        PreviewPlan same({rename_mode::Seq, seq}, folders);
        same.next(0, "a", ".txt", "/r/A");
        same.next(1, "b", ".txt", "/r/B");
        same.next(2, "c", ".txt", "/r/B");
        QStringList marked;
        for (const NameConflict &c : same.conflicts())
            marked.append(QString::number(c.row));
        QCOMPARE(marked, QStringList{"2"});

        for (const bool per_folder : {false, true}) {
            seq.format_text = "{#}";
            seq.per_folder = per_folder;
            PreviewPlan plan({rename_mode::Seq, seq}, folders);
            QStringList names;
            for (const auto &[stem, folder] : {std::pair{"a", "/r/A"}, {"b", "/r/A"}, {"c", "/r/B"}, {"d", "/r/A"}})
                names.append(plan.next(0, stem, ".txt", folder).name);
            QCOMPARE(names, per_folder ? (QStringList{"01.txt", "02.txt", "01.txt", "03.txt"})
                                       : (QStringList{"01.txt", "02.txt", "03.txt", "04.txt"}));
        }
    }

    // A folder of the tree renamed with none of its rows in the run: its move is still given to
    // the window, which names the new path in every row under it, and the rules of the folders
    // under it follow it.
    void folder_moved_without_its_rows()
    {
        Fixture fx;
        fx.folder("m");
        fx.folder("m/deep");
        fx.file("m/deep/d.txt");
        const QString root = fx.path();
        QHash<QString, file_system::FolderRules> rules_by_folder;
        for (const QString &folder : {root, root + "/m", root + "/m/deep"})
            rules_by_folder.insert(QDir::toNativeSeparators(folder), file_system::FolderRules{});
        std::vector<RunRow> rows{run_row(0, root, "m", "n")};
        ExecutionRun run(std::move(rows), {}, rules_by_folder);
        while (run.next()) {
        }
        QCOMPARE(tree_of(root), (QStringList{"n", "n/deep", "n/deep/d.txt"}));
        QCOMPARE(run.folder_moves().size(), std::size_t(1));
        QCOMPARE(
            QDir::fromNativeSeparators(moved_folder(QDir::toNativeSeparators(root + "/m/deep"), run.folder_moves())),
            root + "/n/deep");
    }

    // One run renames folders and the entries in them, in the table's order or the other way
    // round: each row renames its own entry wherever its folder has gone, a row waiting for a
    // name follows its folder; afterwards every folder's new path is known.
    void run_through_renamed_folders_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("folders before their entries") << "m deep 1 2 d";
        QTest::newRow("the folder renamed while a row waits") << "1 m 2 deep d";
        QTest::newRow("entries before their folders") << "1 2 d m deep";
    }
    void run_through_renamed_folders()
    {
        QFETCH(QString, order);
        Fixture fx;
        for (const char *folder : {"m", "m/deep"})
            fx.folder(folder);
        for (const char *file : {"m/1.txt", "m/2.txt", "m/deep/d.txt"})
            fx.file(file);
        const QString root = fx.path();
        // 1.txt waits for 2.txt, which moves on to 3.txt.
        // New names that differ in more than letter case (Wine keeps the old case of a name
        // changed in case alone).
        const QHash<QString, RunRow> by_name{{"m", run_row(0, root, "m", "n")},
                                             {"deep", run_row(1, root + "/m", "deep", "low")},
                                             {"1", run_row(2, root + "/m", "1.txt", "2.txt")},
                                             {"2", run_row(3, root + "/m", "2.txt", "3.txt")},
                                             {"d", run_row(4, root + "/m/deep", "d.txt", "e.txt")}};
        std::vector<RunRow> rows;
        for (const QString &name : order.split(u' '))
            rows.push_back(by_name.value(name));
        ExecutionRun run(std::move(rows));
        QStringList statuses;
        while (std::optional<RunStep> step = run.next()) {
            if (step->outcome.written())
                statuses.append(step->outcome.status_text());
        }
        QCOMPARE(statuses, QStringList(5, QStringLiteral("成功")));
        QCOMPARE(tree_of(root), (QStringList{"n", "n/2.txt", "n/3.txt", "n/low", "n/low/e.txt"}));
        QCOMPARE(
            QDir::fromNativeSeparators(moved_folder(QDir::toNativeSeparators(root + "/m/deep"), run.folder_moves())),
            root + "/n/low");
    }
};

QTEST_GUILESS_MAIN(TestFolderTree)
#include "test_folder_tree.moc"
