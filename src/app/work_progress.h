// Long work on the GUI thread (a load, a preview, an execution over many rows): the window keeps
// answering the system (events are handled every quarter of a second), and once the work has run
// about half a second a window-modal progress dialog with "取消" shows, so that nothing else can
// be pressed meanwhile and the user can stop it.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

class WorkProgress {
public:
    WorkProgress(QWidget *window, const QString &label, int total);
    ~WorkProgress();
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    // Called before each step with the steps done so far; false once the user has cancelled.
    bool next(int done);
    bool cancelled() const { return cancelled_; }

    // Test seam: when the dialog shows and how often events are handled (milliseconds).
    static void set_timing(int show_after_ms, int events_every_ms);

private:
    QWidget *window_;
    QString label_;
    int total_;
    QElapsedTimer clock_;
    qint64 last_events_ = 0;
    QPointer<QProgressDialog> dialog_;
    bool cancelled_ = false;
};
