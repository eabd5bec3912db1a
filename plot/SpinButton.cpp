#include "SpinButton.h"

#include <QLineEdit>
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
