#pragma once
// What every window and dialog keeps on screen: every visible control lies inside the window and inside the
// container that clips it, and every caption has room for its text.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QWidget>

namespace corvane::test {

// A 1 px allowance for rounding twips to pixels.
constexpr int kSlackPx = 1;

inline QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The room a push button, check box or option button gives its caption (beside the square or circle), as the
// style lays it out; null where the control draws no caption of its own.
inline QRect captionRoom(const QAbstractButton& b) {
    QStyleOptionButton o;
    o.initFrom(&b);
    o.text = b.text();
    o.icon = b.icon();
    o.iconSize = b.iconSize();
    if (qobject_cast<const QPushButton*>(&b)) {
        if (!b.icon().isNull())
            return QRect();
        return b.style()->subElementRect(QStyle::SE_PushButtonContents, &o, &b);
    }
    if (qobject_cast<const QCheckBox*>(&b))
        return b.style()->subElementRect(QStyle::SE_CheckBoxContents, &o, &b);
    if (qobject_cast<const QRadioButton*>(&b))
        return b.style()->subElementRect(QStyle::SE_RadioButtonContents, &o, &b);
    return QRect();
}

// A button's caption, a frame's title: true when the text has room where the style draws it.
inline bool captionFits(const QWidget& c) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(&c); b && !b->text().isEmpty()) {
        const QRect room = captionRoom(*b);
        if (room.isNull())
            return true;
        const QSize need = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        return need.width() <= room.width() + kSlackPx && need.height() <= room.height() + kSlackPx;
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(&c); g && !g->title().isEmpty()) {
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        o.lineWidth = 1;
        o.textAlignment = g->alignment();
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        return g->rect().adjusted(-kSlackPx, -kSlackPx, kSlackPx, kSlackPx).contains(label);
    }
    return true;
}

// What a control shows, in its own coordinates: a caption its text as drawn (a caption's box may reach beyond its
// text), a caption without room for its text also what the text needs; any other control its whole box.
inline QRect shownPart(const QWidget& c, bool& textFits) {
    textFits = captionFits(c);
    const auto* l = qobject_cast<const QLabel*>(&c);
    if (!l || l->text().isEmpty() || l->textFormat() == Qt::RichText || !l->pixmap().isNull())
        return c.rect();
    const QRect box = l->contentsRect();
    const int flags = static_cast<int>(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect need = l->fontMetrics().boundingRect(box, flags, l->text());
    textFits = need.width() <= box.width() + kSlackPx && need.height() <= box.height() + kSlackPx;
    return need & c.rect();
}

// What a control inks: its grab, the colour of what it leaves unpainted (the background) and the box around the
// other pixels. The background is the commonest colour of the grab, or, where `ownBackground`, the colour of the
// control's background role, which a grab fills in first (a picture filled mostly by one colour of its own).
struct Ink {
    QImage image;
    QRgb background = 0;
    QRect box; // in the control's coordinates; empty where it inks nothing
    bool inked(int x, int y) const { return image.pixel(x, y) != background; }
};
inline Ink inkImageOf(QWidget& w, bool ownBackground = false) {
    Ink k;
    k.image = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& img = k.image;
    if (ownBackground) {
        k.background = w.palette().color(w.backgroundRole()).rgb();
    } else {
        QHash<QRgb, int> counts;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                ++counts[img.pixel(x, y)];
        int most = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most)
                k.background = it.key(), most = it.value();
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (k.inked(x, y))
                k.box |= QRect(x, y, 1, 1);
    return k;
}
// The part of a control that it inks: the pixels unlike the commonest colour of its grab.
inline QRect inkOf(QWidget& w) { return inkImageOf(w).box; }

inline QString captionOf(const QWidget& c) {
    if (const auto* l = qobject_cast<const QLabel*>(&c))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(&c))
        return b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(&c))
        return g->title();
    return QString();
}

// A control showing `inRoot` (in root's coordinates) beyond its container or root.
inline QString offRoot(const QWidget& c, const QRect& inRoot, const QWidget& root) {
    return QStringLiteral("%1 shows (%2, %3) %4 x %5 off %6 (%7 x %8)")
        .arg(nameOf(&c))
        .arg(inRoot.x())
        .arg(inRoot.y())
        .arg(inRoot.width())
        .arg(inRoot.height())
        .arg(nameOf(&root))
        .arg(root.width())
        .arg(root.height());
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
            // A container sticking out of the panel or frame that holds it is cut there, whatever it holds; a frame
            // with a caption or a tab strip shows its border whole inside the window. (Plain panels may reach past
            // the window's edge on purpose, so that only one of their edges shows, as a line.)
            const QRect box(c->mapTo(&root, QPoint(0, 0)), c->size());
            const bool inHolder = &parent == &root ||
                                  !(qobject_cast<const QFrame*>(&parent) || qobject_cast<const QGroupBox*>(&parent)) ||
                                  parentRect.contains(c->geometry());
            const bool bordered = qobject_cast<const QGroupBox*>(c) || qobject_cast<const QTabWidget*>(c);
            if (!inHolder || (bordered && !rootRect.contains(box)))
                faults << offRoot(*c, box, root);
            if (!captionFits(*c))
                faults << QStringLiteral("%1: \"%2\" has no room in %3 x %4")
                              .arg(nameOf(c), captionOf(*c))
                              .arg(c->width())
                              .arg(c->height());
            checkInside(root, *c, faults);
            continue;
        }
        bool fits = true;
        const QRect shown = shownPart(*c, fits);
        const QRect inParent = shown.translated(c->pos());
        const QRect inRoot(c->mapTo(&root, shown.topLeft()), shown.size());
        if (!parentRect.contains(inParent) || !rootRect.contains(inRoot))
            faults << offRoot(*c, inRoot, root);
        if (!fits)
            faults << QStringLiteral("%1: \"%2\" has no room in %3 x %4")
                          .arg(nameOf(c), captionOf(*c))
                          .arg(c->width())
                          .arg(c->height());
    }
}
inline void checkInside(const QWidget& root, QStringList& faults) { checkInside(root, root, faults); }

} // namespace corvane::test
