// Long work on the GUI thread (a load, a preview, an execution over many rows, emptying the
// table, ticking every row). From its first moment the window shows a busy cursor and takes no
// order: clicks, keys, shortcuts, drops and menus meant for it are refused while the work runs
// (the window keeps painting; events are handled every quarter of a second), so nothing ever runs
// inside the work, and what the user did meanwhile is dropped when the work ends, not carried out
// afterwards. Once the work has run about half a second a window-modal progress dialog shows,
// counting every step, with "取消", which alone takes input. Closing the window meanwhile stops
// the work between two steps, as "取消" does; the window closes when the work has ended. Work
// begun inside other work (the ticking at the end of a load) is a part of it: its steps count on
// the outer work's dialog, and a cancel of either stops both.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

class WorkProgress : public QObject {
public:
    WorkProgress(QWidget *window, const QString &label, int total);
    ~WorkProgress() override;
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    // The steps of the whole work, when they are known only after it began.
    void set_total(int total);
    // Called before each step with the steps done so far; false once the user has cancelled.
    bool next(int done);
    bool cancelled() const { return cancelled_; }
    // Whether this is the whole work, not a part of other work.
    bool outermost() const { return outermost_; }
    // Whether the user closed the window meanwhile: the window closes once the work has ended.
    bool closing() const { return closing_; }

    // Test seam: when the dialog shows and how often events are handled (milliseconds).
    static void set_timing(int show_after_ms, int events_every_ms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handle_events(int done);

    QPointer<QWidget> window_;
    QString label_;
    int total_;
    QElapsedTimer clock_;
    qint64 last_events_ = 0;
    int done_ = 0; // the steps done so far, as the last call of next() said
    int base_ = 0; // a part of other work: where its steps begin on the outer work's count
    QPointer<QProgressDialog> dialog_;
    bool cancelled_ = false;
    bool closing_ = false;
    bool outermost_ = false; // the one that set the busy cursor and guards the input
};
