/*
 * Collects Qt's messages in the list of the one live catcher, until its destructor puts the
 * earlier handler back.
 */
#include "TestSupport.h"

#include <QtGlobal>
#include <cassert>

namespace corvane::test {

namespace {
MessageCatcher* current = nullptr;
QtMessageHandler previous = nullptr;
// Qt's handler is a plain function without user data, so it reaches the catcher's list through
// this pointer.
QStringList* sink = nullptr;

void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (sink)
        sink->push_back(message);
}
} // namespace

MessageCatcher::MessageCatcher() {
    assert(current == nullptr);
    current = this;
    sink = &messages_;
    previous = qInstallMessageHandler(collect);
}

MessageCatcher::~MessageCatcher() {
    // The handler goes first, while the list it fills still exists.
    qInstallMessageHandler(previous);
    sink = nullptr;
    current = nullptr;
}

QStringList MessageCatcher::matching(const QStringList& texts) const {
    QStringList found;
    for (const QString& m : messages_)
        for (const QString& t : texts)
            if (m.contains(t)) {
                found.push_back(m);
                // A message containing several of the texts is listed once.
                break;
            }
    return found;
}

QStringList emptyPaintBufferMessages() {
    return {QStringLiteral("QPainter::begin"), QStringLiteral("drawToPaintBuffer"),
            QStringLiteral("Couldn't activate painter")};
}

} // namespace corvane::test
