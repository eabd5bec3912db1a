#pragma once
// A click anywhere in a window the user works in (a simulation window, a view of the 2x2 pair, the design tools, the
// label data, the graphical fit, the plot window) that is not in an entry box or another input control (a bar, a
// value panel, a gauge, a picture, a chart, a table that only shows values, a status panel, an equation, a caption,
// the bare window) takes the keys from the entry box the user last typed into: a digit and Enter typed next change no
// box and nothing else the window keeps. Every widget of the window is clicked where the user sees it, as the window
// system delivers the click.
#include "EntryClicks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMenuBar>
#include <QTabBar>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace corvane::test {

// What the user works with by clicking it: an entry box, a button of any kind (push, tool, check, option), a list, a
// spin box, a scroll bar, a tab, a grid that takes the keys, or a part of one of them. (The menu bar is clicked
// beside its menus' titles only.)
inline bool isInputControl(const QWidget* w, const QWidget& top) {
    for (; w && w != &top; w = w->parentWidget()) {
        const auto* e = qobject_cast<const QLineEdit*>(w);
        const auto* view = qobject_cast<const QAbstractItemView*>(w);
        if ((e && takesEntry(e)) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
            qobject_cast<const QTabBar*>(w) || (view && (view->focusPolicy() & Qt::ClickFocus)))
            return true;
    }
    return false;
}

// A point of `w` (in `top`'s coordinates) where a click lands on `w` itself: within what the user sees of it, clear
// of its children; none when nothing of it shows.
inline std::optional<QPoint> ownPoint(QWidget& top, QWidget& w) {
    QRegion own = &w == &top ? QRegion(top.rect()) : w.visibleRegion();
    for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(&top) && !c->isWindow())
            own -= c->geometry();
    std::vector<QRect> parts(own.begin(), own.end());
    std::sort(parts.begin(), parts.end(), [](const QRect& a, const QRect& b) {
        return static_cast<long long>(a.width()) * a.height() > static_cast<long long>(b.width()) * b.height();
    });
    auto* bar = qobject_cast<QMenuBar*>(&w);
    for (const QRect& r : parts) {
        // A menu bar's bare stretch: to the right of its last title.
        const QPoint inW = bar ? QPoint(r.right() - 2, r.center().y()) : r.center();
        const QPoint at = w.mapTo(&top, inW);
        QWidget* hit = top.childAt(at);
        if ((hit ? hit : &top) == &w && !(bar && bar->actionAt(inW)))
            return at;
    }
    return std::nullopt;
}

inline void clickAt(QWidget& top, const QPoint& at) {
    QTest::mouseClick(top.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// The user works in `box`: clicks it, types its last character again and, when `enter`, takes the value with Enter
// (clicking the box again where the window moved the focus on as it took the value). True when the box then holds
// the focus.
inline bool useBox(QWidget& top, QLineEdit& box, bool enter) {
    const QPoint centre = box.mapTo(&top, box.rect().center());
    clickAt(top, centre);
    const QString text = box.text();
    if (QApplication::focusWidget() != &box || text.isEmpty())
        return false;
    QWindow* window = top.windowHandle();
    QTest::keyClick(window, Qt::Key_End);
    QTest::keyClick(window, Qt::Key_Backspace);
    QTest::keyClick(window, text.back().toLatin1());
    if (enter) {
        QTest::keyClick(window, Qt::Key_Return);
        if (QApplication::focusWidget() != &box)
            clickAt(top, centre);
    }
    return QApplication::focusWidget() == &box;
}

// How the user works in a window before each click, and what else than its boxes the keys could change.
struct WindowWork {
    // The user types into a box of `top` (the `n`th time): the box that holds the keys afterwards, or null (with the
    // reason in `faults`) when none does. Unset: the window's shown entry boxes in turn, each used by `useBox`.
    std::function<QLineEdit*(QWidget& top, int n, QStringList& faults)> typeInto;
    // With the boxes in turn, every other one is left typed without Enter, as a number half entered.
    bool halfEntered = false;
    // Notes what the window keeps besides its boxes; the check it returns lists what changed since (each change put
    // back). Unset: the boxes alone.
    std::function<std::function<QStringList()>()> note;
    // Where the window's own rule hands the keys to an input after the click (the label data's grid takes them back as
    // its edit box closes): what the keys typed next do, checked after the click on `where`. Unset: a 7 and Enter
    // change no box and nothing `note` notes.
    std::function<void(QWidget& top, const QString& where, QStringList& faults)> keysAfter;
};

// Every widget of `top` that is no input control, clicked where it shows after the user worked in an entry box (the
// boxes in turn), then a 7 and Enter: no box of any shown window and nothing `work` notes changes. Returns the number
// of widgets clicked, -1 for a window without an entry box.
inline int checkOutsideClicks(QWidget& top, QStringList& faults, const WindowWork& work = {}) {
    if (!top.windowHandle())
        return -1;
    top.activateWindow();
    if (!QTest::qWaitForWindowActive(&top)) {
        faults << nameOf(&top) + QStringLiteral(" does not come to the front");
        return -1;
    }
    QList<QLineEdit*> entries;
    for (QLineEdit* e : shownBoxes(top))
        if (takesEntry(e))
            entries << e;
    if (entries.isEmpty() && !work.typeInto)
        return -1;
    auto typeInto = [&](int n) -> QLineEdit* {
        if (work.typeInto)
            return work.typeInto(top, n, faults);
        QLineEdit* box = entries[n % entries.size()];
        if (useBox(top, *box, !work.halfEntered || n % 2 == 0))
            return box;
        faults << QStringLiteral("%1 could not be typed into").arg(nameOf(box));
        return nullptr;
    };
    int clicked = 0;
    QList<QWidget*> widgets = top.findChildren<QWidget*>();
    widgets.prepend(&top);
    for (QWidget* w : widgets) {
        if (w->window() != &top || !w->isVisibleTo(&top) || isInputControl(w, top))
            continue;
        const std::optional<QPoint> at = ownPoint(top, *w);
        if (!at)
            continue;
        const QString where = QStringLiteral("%1 (%2 in %3)")
                                  .arg(placed(top, w), QLatin1String(w->metaObject()->className()),
                                       w->parentWidget() ? nameOf(w->parentWidget()) : QStringLiteral("-"));
        QLineEdit* box = typeInto(clicked);
        if (!box) {
            faults << QStringLiteral("before the click on %1").arg(where);
            continue;
        }
        ++clicked;
        clickAt(top, *at);
        if (auto* f = qobject_cast<QLineEdit*>(QApplication::focusWidget()); f && takesEntry(f))
            faults << QStringLiteral("after a click on %1 the keys go to %2").arg(where, nameOf(f));
        if (work.keysAfter) {
            work.keysAfter(top, where, faults);
            continue;
        }
        const std::function<QStringList()> changes = work.note ? work.note() : std::function<QStringList()>();
        QHash<QLineEdit*, QString> texts;
        for (QWidget* shown : shownWindows())
            texts.insert(boxTexts(*shown));
        QTest::keyClick(top.windowHandle(), Qt::Key_7);
        QTest::keyClick(top.windowHandle(), Qt::Key_Return);
        for (const QString& c : changedBoxes(texts))
            faults << QStringLiteral("7 and Enter after a click on %1 changed %2").arg(where, c);
        if (changes)
            for (const QString& c : changes())
                faults << QStringLiteral("7 and Enter after a click on %1 changed %2").arg(where, c);
    }
    return clicked;
}

} // namespace corvane::test
