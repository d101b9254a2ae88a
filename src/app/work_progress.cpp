#include "work_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {
int show_after = 500;
int events_every = 250;
} // namespace

void WorkProgress::set_timing(int show_after_ms, int events_every_ms)
{
    show_after = show_after_ms;
    events_every = events_every_ms;
}

WorkProgress::WorkProgress(QWidget *window, const QString &label, int total)
    : window_(window), label_(label), total_(total)
{
    clock_.start();
}

WorkProgress::~WorkProgress() { delete dialog_.data(); }

bool WorkProgress::next(int done)
{
    if (cancelled_)
        return false;
    const qint64 now = clock_.elapsed();
    if (now - last_events_ < events_every)
        return true;
    last_events_ = now;
    if (!dialog_ && now >= show_after) {
        dialog_ = new QProgressDialog(label_, QStringLiteral("取消"), 0, total_, window_);
        dialog_->setObjectName(QStringLiteral("workProgress"));
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        dialog_->show();
    }
    if (dialog_)
        dialog_->setValue(done);
    QCoreApplication::processEvents();
    cancelled_ = dialog_ && dialog_->wasCanceled();
    return !cancelled_;
}
