/*
 * Gives tests temporary folders and mounted volumes to work in, records what the program prints
 * and logs, and answers the modal windows it opens. Each of the two captures installs its hook on
 * construction and puts the previous one back on destruction, so nested captures must end in
 * reverse order. The volume is built by outside tools, one step after another; the first step that
 * fails ends the work and leaves the reason for which the test is skipped. The answerer polls from
 * a timer, so it also runs in the nested event loop of the window it has to answer.
 */
#include "test_support.h"
#include <QElapsedTimer>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#if defined(Q_OS_LINUX)
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#endif

#if defined(Q_OS_WIN)
#include <QFileInfo>
#include <windows.h>
#endif

ConsoleCapture::ConsoleCapture()
{
    // The hook holds `this`, so the capture must stay where it is until the destructor has
    // replaced the hook.
    previous_ = set_console_echo([this](const QString &line) { lines.append(line); });
}

ConsoleCapture::~ConsoleCapture() { set_console_echo(previous_); }

LogCapture::LogCapture(LogLevel threshold)
{
    setup_global_logger(threshold, false);
    // A record is stored as level, one space, message; messages() depends on that form to split it
    // again.
    previous_ = set_log_observer(
        [this](const QString &level, const QString &message) { lines.append(level + u' ' + message); });
}

LogCapture::~LogCapture() { set_log_observer(previous_); }

QStringList LogCapture::messages(const QString &level) const
{
    QStringList out;
    // The space belongs to the prefix so that a level matches whole: "WARN" does not pick up
    // "WARNING disk full", while "WARNING" does and gives back "disk full".
    const QString prefix = level + u' ';
    for (const QString &line : lines)
        if (line.startsWith(prefix))
            out.append(line.mid(prefix.size()));
    return out;
}

Fixture::Fixture() { Q_ASSERT(dir_.isValid()); }

#if defined(Q_OS_WIN)
namespace {
// The \\?\ form, which Windows takes as it stands.
std::wstring verbatim(const QString &path)
{
    // Windows does not turn forward slashes round in this form, so they are made native first, and
    // the path must be absolute. "C:/t/a." becomes "\\?\C:\t\a." and keeps its dot.
    return (QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(path)).toStdWString();
}
} // namespace
#endif

QString Fixture::file(const QString &name, const QByteArray &content) const
{
    const QString p = dir_.filePath(name);
#if defined(Q_OS_WIN)
    // CREATE_ALWAYS empties a file that exists, as WriteOnly does in the other branch, so calling
    // this again with the same name replaces the content.
    const HANDLE h =
        CreateFileW(verbatim(p).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (h == INVALID_HANDLE_VALUE || !WriteFile(h, content.constData(), DWORD(content.size()), &written, nullptr))
        qFatal("cannot create fixture file");
    CloseHandle(h);
#else
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot create fixture file");
    f.write(content);
#endif
    return p;
}

QString Fixture::folder(const QString &name) const
{
#if defined(Q_OS_WIN)
    // This makes one level only, where mkpath below also makes the missing parents: for "a/b" on
    // Windows, make "a" first.
    CreateDirectoryW(verbatim(dir_.filePath(name)).c_str(), nullptr);
#else
    QDir(dir_.path()).mkpath(name);
#endif
    return dir_.filePath(name);
}

// On Windows a link is made as a file link or a directory link, chosen by what `target` is at the
// time of the call. Make a target folder before the link to it: a missing target gives a file
// link.
bool Fixture::link(const QString &target, const QString &name) const
{
#if defined(Q_OS_WIN)
    // QFile::link makes a shortcut (.lnk) on Windows; this is a real symbolic link.
    const DWORD flags = (QFileInfo(target).isDir() ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) |
                        0x2 /* SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE */;
    // Only the link's own name goes in verbatim form; the target is stored as a plain native path.
    const std::wstring link = verbatim(dir_.filePath(name));
    // Wine answers success without making the link: look for it.
    return CreateSymbolicLinkW(link.c_str(), QDir::toNativeSeparators(target).toStdWString().c_str(), flags) &&
           GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES;
#else
    return QFile::link(target, dir_.filePath(name));
#endif
}

QByteArray content(const QString &path)
{
    QFile f(path);
    // An empty file gives an empty array, which a comparison can tell from the marker.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool running_under_wine()
{
#if defined(Q_OS_WIN)
    // ntdll.dll is loaded in every Windows process, so its handle needs no loading and no release.
    // Wine's own copy exports this extra function.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

QStringList Fixture::names() const
{
    // Without Hidden and System, dot files and links to a missing target would be left out, and a
    // test could overlook them.
    QStringList n = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // entryList ignores case in its order; this sort goes by character code, so "B" comes before
    // "a" whatever the platform.
    n.sort();
    return n;
}

#if defined(Q_OS_LINUX)
namespace {

// Runs a program; empty on success, else what it said (or why it did not start).
QString run_tool(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10'000))
        return program + QStringLiteral(" did not start");
    // A tool that asks a question now reads end of input instead of waiting for an answer until
    // the time runs out.
    process.closeWriteChannel();
    if (!process.waitForFinished(60'000)) {
        process.kill();
        return program + QStringLiteral(" did not finish");
    }
    // Taken before the exit code is looked at, so `output` is filled for a failed run too.
    const QString said = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    if (output)
        *output = said;
    // The exit code means something only after a normal exit; a crash is caught by the status.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return QString();
}

} // namespace

FuseVolume::FuseVolume(Kind kind)
{
    const char *format = kind == Fat ? "mkfs.vfat" : "mkfs.exfat";
    const char *mounter = kind == Fat ? "fusefat" : "mount.exfat-fuse";
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
        skip_reason_ = QStringLiteral("no /dev/fuse on this machine");
        return;
    }
    for (const char *tool : {format, mounter, "fusermount"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool), {"/usr/sbin", "/sbin", "/usr/bin", "/bin"})
                .isEmpty()) {
            skip_reason_ = QStringLiteral("%1 is not installed (scripts/install-deps --test installs it)").arg(tool);
            return;
        }
    }
    const QString image = dir_.filePath(QStringLiteral("volume.img"));
    mount_point_ = dir_.filePath(QStringLiteral("mnt"));
    QDir().mkpath(mount_point_);
    QFile file(image);
    // The size of the file becomes the size of the volume: 64 MiB, reached by resizing without
    // writing any data.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(64 * 1024 * 1024)) {
        skip_reason_ = QStringLiteral("cannot make the image file");
        return;
    }
    file.close();
    if (QString e = run_tool(QString::fromLatin1(format), {image}); !e.isEmpty()) {
        skip_reason_ = e;
        return;
    }
    QString error;
    if (kind == Fat) {
        error = run_tool(QStringLiteral("fusefat"), {QStringLiteral("-o"), QStringLiteral("rw+"), image, mount_point_});
    } else {
        // exfat-fuse run by root mounts block devices only.
        error =
            run_tool(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image}, &loop_device_);
        // losetup printed the name of the device, such as /dev/loop0, and run_tool trimmed the
        // line end. The destructor detaches the device by that name even when the mount here
        // fails.
        if (error.isEmpty())
            error = run_tool(QStringLiteral("mount.exfat-fuse"), {loop_device_, mount_point_});
    }
    // A mounted volume keeps its reason empty, and that is what REQUIRE_MOUNTED tests.
    mounted_ = error.isEmpty();
    if (!mounted_)
        skip_reason_ = QStringLiteral("the volume could not be mounted here: ") + error;
}

FuseVolume::~FuseVolume()
{
    // Unmounting is refused while something still holds a file open there, so it is tried up to 50
    // times with 100 ms between, about five seconds. It comes before the loop device is detached
    // and before `dir_` removes the image.
    if (mounted_) {
        for (int attempt = 0; attempt < 50 && !run_tool(QStringLiteral("fusermount"), {"-u", mount_point_}).isEmpty();
             ++attempt)
            QThread::msleep(100);
    }
    if (!loop_device_.isEmpty())
        run_tool(QStringLiteral("losetup"), {QStringLiteral("-d"), loop_device_});
}

void FuseVolume::add_test_rows()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("FAT (fusefat)") << int(Fat);
    QTest::newRow("exFAT (exfat-fuse)") << int(ExFat);
}

QStringList FuseVolume::names() const
{
    QStringList n = QDir(mount_point_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    n.sort();
    return n;
}
#endif

void wait_for_a_later_change_time(const QString &folder, const QString &path)
{
    const std::optional<file_system::FileIdentity> now = file_system::file_identity(path);
    if (!now)
        return;
    const QString probe = folder + QStringLiteral("/.change-time-probe");
    QElapsedTimer clock;
    clock.start();
    // The probe is written anew in each pass until its stamp is strictly later. If stamps step by
    // 4 ms and `path` has 8 ms, probes also get 8 ms until one gets 12 ms. When time runs out, the
    // function returns without telling the caller.
    while (clock.elapsed() < 2000) {
        QFile file(probe);
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
        file.close();
        const std::optional<file_system::FileIdentity> probed = file_system::file_identity(probe);
        if (probed && probed->changed_ns > now->changed_ns)
            break;
        QThread::msleep(1);
    }
    // The probe must not show up when the test lists the folder.
    QFile::remove(probe);
}

QString kind_of(const std::optional<file_system::Failure> &failure)
{
    if (!failure)
        return QStringLiteral("none");
    switch (failure->kind) {
    case file_system::Failure::Kind::Missing: return QStringLiteral("missing");
    case file_system::Failure::Kind::Taken: return QStringLiteral("taken");
    case file_system::Failure::Kind::NameRefused: return QStringLiteral("name refused");
    case file_system::Failure::Kind::TooLong: return QStringLiteral("too long");
    case file_system::Failure::Kind::Denied: return QStringLiteral("denied");
    case file_system::Failure::Kind::Other: return QStringLiteral("other");
    }
    // Reached only by a value that no case names. The switch has no default, so a compiler can
    // warn when a kind is added.
    return QString();
}

QString failure_text(const std::optional<file_system::Failure> &failure) { return failure ? failure->text : QString(); }

ModalAnswerer::ModalAnswerer()
{
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer_.start();
}

ModalAnswerer::~ModalAnswerer() = default;

// An answer goes to the next window, whatever its kind, so queue it before the action that opens
// the window.
void ModalAnswerer::answer(const QString &how) { answers_.append(how); }

void ModalAnswerer::poll()
{
    // A menu opened over a modal box is in front of it, so popups are looked for first.
    QWidget *w = QApplication::activePopupWidget();
    if (!w)
        w = QApplication::activeModalWidget();
    // A progress dialog is no question: the work it shows goes on by itself.
    if (!w || w == last_ || w->inherits("QProgressDialog"))
        return;
    // With no answer left, a window is escaped, so a box the test did not expect cannot block it.
    const QString how = answers_.isEmpty() ? QStringLiteral("Escape") : answers_.takeFirst();
    if (auto *menu = qobject_cast<QMenu *>(w)) {
        QStringList entries;
        for (QAction *a : menu->actions())
            entries.append(a->text());
        seen.append({QStringLiteral("menu"), QString(), entries.join(u'\n'), {}});
        // Set before the answer is carried out, since later polls must not spend another answer on
        // the same window. The pointer clears itself when the window is deleted, so a new one at
        // the same address still counts as new.
        last_ = w;
        if (how.startsWith(QLatin1String("menu:")) && how != QLatin1String("menu:escape")) {
            for (QAction *a : menu->actions()) {
                // The five characters of "menu:" are cut off, and the rest must equal the whole
                // text of the entry, including any "&" of its shortcut.
                if (a->text() == how.mid(5)) {
                    // Chosen from a timer of its own: what the entry opens runs a nested loop,
                    // and this poll must go on answering in it.
                    QTimer::singleShot(0, menu, [menu, a] {
                        menu->setActiveAction(a);
                        QTest::keyClick(menu, Qt::Key_Return);
                    });
                    return;
                }
            }
        }
        // "menu:escape", a text that no entry has and an answer meant for a box all end here.
        menu->close();
        return;
    }
    if (auto *box = qobject_cast<QMessageBox *>(w)) {
        QStringList buttons;
        for (QAbstractButton *b : box->buttons())
            buttons.append(b->text());
        seen.append({QStringLiteral("box"), box->windowTitle(), box->text(), buttons});
        last_ = w;
        // Stays null for any other answer, and also when the box has no such button; the box then
        // gets Escape.
        QAbstractButton *button = nullptr;
        if (how == u"Yes")
            button = box->button(QMessageBox::Yes);
        else if (how == u"No")
            button = box->button(QMessageBox::No);
        else if (how == u"Ok")
            button = box->button(QMessageBox::Ok);
        QTimer::singleShot(0, box, [box, button] {
            if (button)
                button->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        return;
    }
    // A QMessageBox is a QDialog too, so this test must follow the one for boxes. Other dialogs
    // are rejected whatever the answer says.
    if (auto *dialog = qobject_cast<QDialog *>(w)) {
        seen.append({QStringLiteral("dialog"), dialog->windowTitle(), QString(), {}});
        last_ = w;
        QTimer::singleShot(0, dialog, &QDialog::reject);
    }
}
