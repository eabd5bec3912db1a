#include "SpinButton.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolButton>

namespace corvane::plot {

SpinButton::SpinButton(QWidget* parent) : QWidget(parent) {
    auto arrow = [this](Qt::ArrowType type, const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(type);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
        return b;
    };
    up_ = arrow(Qt::UpArrow, "up");
    down_ = arrow(Qt::DownArrow, "down");
    connect(up_, &QToolButton::clicked, this, [this] { step(up_, &SpinButton::spinUp); });
    connect(down_, &QToolButton::clicked, this, [this] { step(down_, &SpinButton::spinDown); });
    setFocusPolicy(Qt::NoFocus);
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == window()) {
        if (type == QEvent::WindowBlocked) {
            interrupted_ = true;
            if (stepping_)
                stepping_->setDown(false);
        }
        return false;
    }
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton || !static_cast<QWidget*>(watched)->isEnabled() ||
        !box_)
        return false;
    const bool typedHere = box_->hasFocus();
    if (typedHere && !(takeTyped_ && box_->isModified()))
        return false;
    // The box takes the keys, or its typed text is taken, before the arrow goes down. The box that leaves them, or
    // the box taking its text, may refuse the text with a message: the click is then the message's, and the arrow
    // neither goes down nor steps (a press whose release went to the message would leave it down, repeating its
    // step); the box keeps the keys with its value selected.
    interrupted_ = false;
    QWidget* top = window();
    top->installEventFilter(this);
    if (typedHere)
        takeTyped_();
    else
        box_->setFocus(Qt::MouseFocusReason);
    top->removeEventFilter(this);
    if (interrupted_)
        box_->selectAll();
    return interrupted_;
}

void SpinButton::step(QToolButton* arrow, void (SpinButton::*report)()) {
    // A step that brings up a message (the window refuses or corrects the stepped value) ends the arrow's press as
    // the message comes up: the release goes to the message, and an arrow left down would repeat its step behind it.
    // The box keeps the keys behind the message and takes them back with its value selected.
    QWidget* top = window();
    interrupted_ = false;
    stepping_ = arrow;
    top->installEventFilter(this);
    (this->*report)();
    top->removeEventFilter(this);
    stepping_ = nullptr;
    if (box_ && (box_->hasFocus() || interrupted_))
        box_->selectAll();
}

void SpinButton::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace corvane::plot
