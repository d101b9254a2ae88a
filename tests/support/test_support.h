// Helpers shared by the tests: captures of the console echo and of the run log, a fixture
// folder, and an answerer for modal boxes and menus.
#pragma once

#include "file_system.h"
#include "run_log.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

// Collects console lines while alive.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    QStringList lines;

private:
    ConsoleEcho previous_;
};

// Collects every record of the given level and above while alive ("LEVEL message").
class LogCapture {
public:
    explicit LogCapture(LogLevel threshold = LogLevel::Debug);
    ~LogCapture();
    QStringList lines;
    QStringList messages(const QString &level) const;

private:
    LogObserver previous_;
};

// A temporary folder with a handful of entries. Names are created exactly as given, also where
// Windows' usual calls would rewrite them (a trailing dot).
class Fixture {
public:
    Fixture();
    QString path() const { return dir_.path(); }
    QString file(const QString &name, const QByteArray &content = {}) const;
    QString folder(const QString &name) const;
    // A symbolic link named `name` to `target` (a path); false where the system makes none
    // (Wine). A link to a missing target is made where the system allows it.
    bool link(const QString &target, const QString &name) const;
    // Names in the folder, sorted.
    QStringList names() const;

private:
    QTemporaryDir dir_;
};

#if defined(Q_OS_LINUX)
// A FAT or exFAT volume made in an image file and mounted through FUSE (fusefat; exfat-fuse over
// a loop device), as a USB stick is on many systems. Unmounted when destroyed. When it cannot be
// mounted here, skip_reason() says why (no /dev/fuse, a missing tool, no loop device).
class FuseVolume {
public:
    enum Kind { Fat, ExFat };
    explicit FuseVolume(Kind kind);
    ~FuseVolume();
    FuseVolume(const FuseVolume &) = delete;
    FuseVolume &operator=(const FuseVolume &) = delete;
    // The rows "FAT (fusefat)" and "exFAT (exfat-fuse)" of a test's data, in an int column "kind".
    static void add_test_rows();
    QString path() const { return mount_point_; }
    QString skip_reason() const { return skip_reason_; }
    // Names in the volume's root, sorted.
    QStringList names() const;

private:
    QTemporaryDir dir_;
    QString mount_point_;
    QString loop_device_;
    QString skip_reason_;
    bool mounted_ = false;
};

// Skips the test with the reason when `volume` could not be mounted.
#define REQUIRE_MOUNTED(volume)                                                                                        \
    do {                                                                                                               \
        if (!(volume).skip_reason().isEmpty())                                                                         \
            QSKIP(qPrintable((volume).skip_reason()));                                                                 \
    } while (false)
#endif

// Waits (two seconds at most) until the file system gives a file written in `folder` a change time
// later than that of `path` as it is now: a write to `path` after this can be told apart by its
// change time, whatever the file system's granularity.
void wait_for_a_later_change_time(const QString &folder, const QString &path);

// The bytes of a file, or "<missing>" when it cannot be read.
QByteArray content(const QString &path);

// Whether the program runs under Wine rather than on Windows or Linux itself. Wine emulates most
// of Windows' rules; the few it cannot are skipped there, with the reason.
bool running_under_wine();

// Makes a symbolic link in a fixture, or skips the test where the system makes none (Wine).
#define MAKE_LINK(fixture, target, name)                                                                               \
    do {                                                                                                               \
        if (!(fixture).link((target), (name))) {                                                                       \
            if (running_under_wine())                                                                                  \
                QSKIP("Wine makes no symbolic links: CreateSymbolicLinkW answers success without one");                \
            QFAIL("the symbolic link could not be made");                                                              \
        }                                                                                                              \
    } while (false)

// The kind of a file-system failure as a word ("none" when there is none: "missing", "taken",
// "name refused", "too long", "denied", "other"), and its text (empty when none), for QCOMPARE.
QString kind_of(const std::optional<file_system::Failure> &failure);
QString failure_text(const std::optional<file_system::Failure> &failure);

// Answers the modal boxes that open while it is alive: each answer presses a button of the box
// (by its standard button), chooses a menu entry by text, or closes it. Records what was shown.
class ModalAnswerer : public QObject {
    Q_OBJECT
public:
    struct Seen {
        QString kind; // "box", "menu", "dialog"
        QString title;
        QString text;
        QStringList buttons; // the texts of a box's buttons, in the box's order
    };
    ModalAnswerer();
    ~ModalAnswerer() override;
    // Queue answers in order: "Yes", "No", "Ok", "Escape", "menu:<entry text>", "menu:escape".
    void answer(const QString &how);
    QList<Seen> seen;

private:
    void poll();
    QStringList answers_;
    QTimer timer_;
    QPointer<QWidget> last_;
};
