#pragma once
// What every window and dialog keeps on screen: every visible control lies inside the window and inside the
// container that clips it, and every caption has room for its text.
#include <QLabel>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace corvane::test {

// A 1 px allowance for rounding twips to pixels.
constexpr int kSlackPx = 1;

inline QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What a control shows, in its own coordinates: a caption its text as drawn (a caption's box may reach beyond its
// text), a caption without room for its text also what the text needs; any other control its whole box.
inline QRect shownPart(const QWidget& c, bool& textFits) {
    textFits = true;
    const auto* l = qobject_cast<const QLabel*>(&c);
    if (!l || l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull())
        return c.rect();
    const QRect box = l->contentsRect();
    const int flags = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect need = l->fontMetrics().boundingRect(box, flags, l->text());
    textFits = need.width() <= box.width() + kSlackPx && need.height() <= box.height() + kSlackPx;
    return need & c.rect();
}

// Every visible control inside `root` (at any depth, containers by what they hold) inside `root` and inside the
// container that clips it, and every caption with room for its text; each fault as "name: what".
inline void checkInside(const QWidget& root, const QWidget& parent, QStringList& faults) {
    const QRect rootRect = root.rect().adjusted(-kSlackPx, -kSlackPx, kSlackPx, kSlackPx);
    const QRect parentRect = parent.rect().adjusted(-kSlackPx, -kSlackPx, kSlackPx, kSlackPx);
    for (QObject* o : parent.children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || c->isWindow() || !c->isVisibleTo(&root) || c->width() <= 0 || c->height() <= 0)
            continue;
        bool holdsControls = false;
        for (QObject* k : c->children())
            if (auto* kw = qobject_cast<QWidget*>(k); kw && !kw->isWindow() && kw->isVisibleTo(&root))
                holdsControls = true;
        if (holdsControls && !qobject_cast<QLabel*>(c)) {
            checkInside(root, *c, faults);
            continue;
        }
        bool fits = true;
        const QRect shown = shownPart(*c, fits);
        const QRect inParent = shown.translated(c->pos());
        const QRect inRoot(c->mapTo(&root, shown.topLeft()), shown.size());
        if (!parentRect.contains(inParent) || !rootRect.contains(inRoot))
            faults << QStringLiteral("%1 shows (%2, %3) %4 x %5 off %6 (%7 x %8)")
                          .arg(nameOf(c))
                          .arg(inRoot.x())
                          .arg(inRoot.y())
                          .arg(inRoot.width())
                          .arg(inRoot.height())
                          .arg(nameOf(&root))
                          .arg(root.width())
                          .arg(root.height());
        if (!fits)
            faults << QStringLiteral("%1: \"%2\" has no room in %3 x %4")
                          .arg(nameOf(c), static_cast<const QLabel*>(c)->text())
                          .arg(c->width())
                          .arg(c->height());
    }
}
inline void checkInside(const QWidget& root, QStringList& faults) { checkInside(root, root, faults); }

} // namespace corvane::test
