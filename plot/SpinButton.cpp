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
    connect(up_, &QToolButton::clicked, this, [this] {
        emit spinUp();
        selectStepped();
    });
    connect(down_, &QToolButton::clicked, this, [this] {
        emit spinDown();
        selectStepped();
    });
    setFocusPolicy(Qt::NoFocus);
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == window()) {
        if (type == QEvent::WindowBlocked)
            interrupted_ = true;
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

void SpinButton::selectStepped() {
    if (box_ && box_->hasFocus())
        box_->selectAll();
}

void SpinButton::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

} // namespace corvane::plot
