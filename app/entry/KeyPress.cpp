#include "KeyPress.h"

#include "Guarded.h"
#include "Seams.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace corvane::entry {

namespace {
// Character code of a key event; -1 when the key types no character.
int keyAsciiOf(const QKeyEvent& e) {
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return -1; // focus moves and deletes are the box's own, not typed characters
    default:
        break;
    }
    const QString t = e.text();
    if (t.isEmpty())
        return -1;
    return t.at(0).unicode();
}
} // namespace

KeyPressFilter::KeyPressFilter(QLineEdit* box, KeyPressHandler handler, EscapeKey escape)
    : QObject(box), box_(box), handler_(std::move(handler)), escape_(escape) {
    setObjectName(QStringLiteral("KeyPressFilter"));
    box_->setAcceptDrops(false);
    box_->installEventFilter(this);
}

bool KeyPressFilter::handle(int& keyAscii) {
    // The box's own handler runs under its error trap: a failure (out of memory included) ends it here, in the
    // program's code, and the key is swallowed.
    if (!platform::Guarded("KeyPress", [&] { handler_(keyAscii); }))
        keyAscii = 0;
    return keyAscii != 0;
}

bool KeyPressFilter::press(int keyAscii) {
    int k = keyAscii;
    handle(k);
    if (k == 0)
        return false;
    if (k == 8)
        box_->backspace();
    else if (k >= 32)
        box_->insert(QString(QChar(k)));
    return true;
}

void KeyPressFilter::pasteFiltered() {
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    const QString before = box_->text();
    const int cursor = box_->cursorPosition();
    const bool modified = box_->isModified();
    for (QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        if (!press(c.unicode())) {
            // A refused character refuses the paste: the box is left as it was.
            box_->setText(before);
            box_->setCursorPosition(cursor);
            box_->setModified(modified);
            return;
        }
    }
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->matches(QKeySequence::Paste)) {
            pasteFiltered();
            return true;
        }
        if (ke->matches(QKeySequence::SelectAll) || ke->matches(QKeySequence::Copy) || ke->matches(QKeySequence::Cut))
            return false; // the box's own editing
        const int code = keyAsciiOf(*ke);
        if (code < 0 || (code == 27 && escape_ == EscapeKey::Window))
            return false;
        int k = code;
        handle(k);
        if (k == 0)
            return true;
        if (k == code)
            return false;
        press(k);
        return true;
    }
    case QEvent::ContextMenu: {
        auto* ce = static_cast<QContextMenuEvent*>(event);
        std::unique_ptr<QMenu> menu(box_->createStandardContextMenu());
        menu->setObjectName(QStringLiteral("EditContextMenu"));
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        if (paste) {
            // Our own paste replaces the box's, so the text is filtered.
            QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, this, &KeyPressFilter::pasteFiltered);
        }
        platform::PopupMenu(*menu, ce->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonPress: {
        // The middle button pastes the selection on some systems: not into a numeric box.
        auto* me = static_cast<QMouseEvent*>(event);
        return me->button() == Qt::MiddleButton;
    }
    default:
        return false;
    }
}

KeyPressFilter* onKeyPress(QLineEdit* box, KeyPressHandler handler, EscapeKey escape) {
    return new KeyPressFilter(box, std::move(handler), escape);
}

bool sendKeyPress(QLineEdit* box, int keyAscii) {
    auto* f = box->findChild<KeyPressFilter*>(QStringLiteral("KeyPressFilter"), Qt::FindDirectChildrenOnly);
    if (!f)
        return false;
    f->press(keyAscii);
    return true;
}

} // namespace corvane::entry
