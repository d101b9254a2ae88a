// Helpers shared by the tests: captures of the console echo and of the run log, a fixture
// folder, and an answerer for modal boxes and menus.
#pragma once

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

// A temporary folder with a handful of entries.
class Fixture {
public:
    Fixture();
    QString path() const { return dir_.path(); }
    QString file(const QString &name, const QByteArray &content = {}) const;
    QString folder(const QString &name) const;
    // Names in the folder, sorted.
    QStringList names() const;

private:
    QTemporaryDir dir_;
};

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
