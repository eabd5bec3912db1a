#pragma once
// A widget's paintEvent run where its painter cannot begin, as when the memory for the painting is not there:
// the paint event is delivered directly, outside the window system's painting, so the widget's QPainter stays
// inactive. The messages of drawing calls made on the inactive painter are returned; a widget that checks its
// painter and draws nothing leaves none.
#include "TestSupport.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

namespace corvane::test {

// The messages of drawing on a painter that did not begin. The painter's own refusal to begin (and its paint
// device's) is expected; a call drawing on it after that is the fault.
inline QStringList drawnWithoutAPainter(const MessageCatcher& messages) {
    QStringList drawn;
    for (const QString& m : messages.messages())
        if (!m.startsWith(QStringLiteral("QPainter::begin")) && !m.startsWith(QStringLiteral("QWidget::paintEngine")))
            drawn.push_back(m);
    return drawn;
}

inline QStringList drawingOnAnInactivePainter(QWidget& w) {
    MessageCatcher messages;
    QPaintEvent e(w.rect());
    QCoreApplication::sendEvent(&w, &e);
    return drawnWithoutAPainter(messages);
}

} // namespace corvane::test
