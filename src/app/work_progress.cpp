#include "work_progress.h"

#include <QApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QWidget>

namespace {

int show_after = 500;
int events_every = 250;
WorkProgress *active = nullptr; // the outermost work under way

// The events by which a user gives an order.
bool is_user_input(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
    case QEvent::NativeGesture: return true;
    default: return false;
    }
}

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
    if (active) {
        base_ = active->done_; // inside other work, which guards the window already
        return;
    }
    active = this;
    outermost_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
    // The busy cursor and what the window has to paint, at once.
    QCoreApplication::processEvents();
}

WorkProgress::~WorkProgress()
{
    delete dialog_.data();
    if (!outermost_)
        return;
    // Input that reached the program during the work, and is still queued, is refused now rather
    // than carried out once the work has ended.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    active = nullptr;
    if (closing_ && window_)
        QMetaObject::invokeMethod(window_.data(), &QWidget::close, Qt::QueuedConnection);
}

void WorkProgress::set_total(int total)
{
    total_ = total;
    if (dialog_)
        dialog_->setMaximum(total);
}

bool WorkProgress::next(int done)
{
    if (!outermost_ && active) {
        cancelled_ = cancelled_ || !active->next(base_ + done);
        return !cancelled_;
    }
    done_ = done;
    if (cancelled_ || closing_)
        return false;
    const qint64 now = clock_.elapsed();
    if (now - last_events_ < events_every)
        return true;
    last_events_ = now;
    handle_events(done);
    cancelled_ = (dialog_ && dialog_->wasCanceled()) || closing_;
    return !cancelled_;
}

void WorkProgress::handle_events(int done)
{

    if (!dialog_ && clock_.elapsed() >= show_after) {
        dialog_ = new QProgressDialog(label_, QStringLiteral("取消"), 0, total_, window_);
        dialog_->setObjectName(QStringLiteral("workProgress"));
        dialog_->setWindowTitle(QStringLiteral("文件批量重命名"));
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        dialog_->show();
    }
    if (dialog_)
        dialog_->setValue(done);
    QCoreApplication::processEvents();
}

// Input meant for anything but the progress dialog is refused; closing the window stops the work.
bool WorkProgress::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == window_) {
        closing_ = true;
        event->ignore();
        return true;
    }
    if (!is_user_input(event->type()) || !watched->isWidgetType())
        return false;
    const QWidget *target = static_cast<QWidget *>(watched)->window();
    const auto *dialog = qobject_cast<const QProgressDialog *>(target);
    return !(dialog && dialog->objectName() == QLatin1String("workProgress"));
}
