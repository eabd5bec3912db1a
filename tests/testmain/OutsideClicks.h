#pragma once
// A click anywhere in a window the user works in (a simulation window, a view of the 2x2 pair, the design tools, the
// label data, the graphical fit, the plot window) that is not in an entry box or another input control (a bar, a
// value panel, a gauge, a picture, a chart, a table that only shows values, a status panel, an equation, a caption,
// the bare window) takes the keys from the entry box the user last typed into: a digit and Enter typed next change no
// box and nothing else the window keeps. Every widget of the window is clicked where the user sees it, as the window
// system delivers the click. A click on the spin arrow of a box gives the keys to that box with its stepped value
// wholly selected, whichever box held them, and a number typed next replaces the stepped value.
#include "EntryClicks.h"
#include "SpinButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMenuBar>
#include <QTabBar>
#include <QToolButton>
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

// Every spin arrow of `top`, clicked where the user sees it after the keys were left in another entry box (typed
// into, half entered when `halfEntered` on every other turn, the boxes in turn), with the window (a click beside the
// boxes took them) and in the arrow's own box with a number half typed. The click gives the arrow's box the keys
// with its stepped value wholly selected; the value it showed before, typed and entered, replaces the stepped value
// and changes no other box: the text left in the other box was taken or dropped as it left, as by a click beside,
// and nothing runs on after it. A value half typed in the arrow's own box is stepped from as the same value entered.
// An up or down arrow of the window must step a box the walk knows.
inline void checkArrowClicks(QWidget& top, QStringList& faults, bool halfEntered) {
    QList<QLineEdit*> entries;
    for (QLineEdit* e : shownBoxes(top))
        if (takesEntry(e))
            entries << e;
    QList<QToolButton*> arrows;
    for (QToolButton* a : top.findChildren<QToolButton*>()) {
        if (a->window() != &top || !a->isVisibleTo(&top) || !a->isEnabled() ||
            (a->arrowType() != Qt::UpArrow && a->arrowType() != Qt::DownArrow))
            continue;
        const auto* spin = qobject_cast<const plot::SpinButton*>(a->parentWidget());
        if (spin && spin->box() && entries.contains(spin->box()))
            arrows << a;
        else if (!spin || !spin->box() || spin->box()->isVisibleTo(&top))
            faults << QStringLiteral("the arrow %1 steps no entry box").arg(placed(top, a));
    }
    // A caption, or else anything that is no input control, to click beside the boxes.
    QWidget* beside = nullptr;
    for (QWidget* w : top.findChildren<QWidget*>())
        if (w->window() == &top && w->isVisibleTo(&top) && !isInputControl(w, top) && ownPoint(top, *w) &&
            (!beside || (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(beside))))
            beside = w;
    QWindow* window = top.windowHandle();
    enum class Before { OtherBox, Window, OwnBox };
    int turn = 0;
    for (QToolButton* arrow : arrows) {
        QLineEdit* box = static_cast<plot::SpinButton*>(arrow->parentWidget())->box();
        for (const Before before : {Before::OtherBox, Before::Window, Before::OwnBox}) {
            QList<QLineEdit*> others = entries;
            others.removeAll(box);
            if ((before == Before::OtherBox && others.isEmpty()) || (before == Before::Window && !beside))
                continue;
            QLineEdit* typed = before == Before::OwnBox || others.isEmpty() ? box : others[turn % others.size()];
            const bool enter = before == Before::OtherBox && !(halfEntered && turn % 2 == 1);
            ++turn;
            QString where =
                QStringLiteral("the %1 arrow of %2 after %3 %4")
                    .arg(arrow->arrowType() == Qt::UpArrow ? QStringLiteral("up") : QStringLiteral("down"), nameOf(box),
                         QLatin1String(enter ? "a value entered in" : "a value half typed in"), nameOf(typed));
            // What the boxes the user sees show before; the arrow's step is taken back by the value typed.
            QHash<QLineEdit*, QString> shownBefore;
            for (QWidget* shown : shownWindows())
                for (QLineEdit* e : shownBoxes(*shown))
                    shownBefore.insert(e, e->text());
            if (!useBox(top, *typed, enter)) {
                faults << QStringLiteral("%1 could not be typed into").arg(nameOf(typed));
                continue;
            }
            if (before == Before::Window) {
                clickAt(top, *ownPoint(top, *beside));
                where += QStringLiteral(" and a click on %1").arg(nameOf(beside));
            }
            const QString value = box->text();
            const QPoint arrowAt = arrow->mapTo(&top, arrow->rect().center());
            clickAt(top, arrowAt);
            if (QApplication::focusWidget() != box) {
                faults << QStringLiteral("after a click on %1 the keys go to %2")
                              .arg(where, placed(top, QApplication::focusWidget()));
                continue;
            }
            if (box->selectedText() != box->text())
                faults << QStringLiteral("after a click on %1 it shows \"%2\" with \"%3\" selected")
                              .arg(where, box->text(), box->selectedText());
            QHash<QLineEdit*, QString> stepped;
            for (QWidget* shown : shownWindows())
                stepped.insert(boxTexts(*shown));
            stepped.remove(box);
            typeKeys(top, value);
            if (box->text() != value)
                faults
                    << QStringLiteral("\"%1\" typed after a click on %2 made it \"%3\"").arg(value, where, box->text());
            for (const QString& c : changedBoxes(stepped))
                faults << QStringLiteral("\"%1\" typed after a click on %2 changed %3").arg(value, where, c);
            QTest::keyClick(window, Qt::Key_Return);
            for (const QString& c : changedBoxes(shownBefore))
                faults << QStringLiteral("\"%1\" and Enter after a click on %2 left %3").arg(value, where, c);
            if (before != Before::OwnBox)
                continue;
            // The value entered again, half typed before the arrow: the step starts from it, as from the entered one.
            clickAt(top, arrowAt);
            const QString fromEntered = box->text();
            typeKeys(top, value);
            clickAt(top, arrowAt);
            if (box->text() != fromEntered)
                faults << QStringLiteral("\"%1\" half typed in %2 and a click on its %3 arrow made it \"%4\" (\"%5\" "
                                         "after \"%1\" entered)")
                              .arg(value, nameOf(box),
                                   arrow->arrowType() == Qt::UpArrow ? QStringLiteral("up") : QStringLiteral("down"),
                                   box->text(), fromEntered);
            typeKeys(top, value);
            QTest::keyClick(window, Qt::Key_Return);
            for (const QString& c : changedBoxes(shownBefore))
                faults << QStringLiteral("\"%1\" and Enter after two clicks on its arrow left %2").arg(value, c);
        }
    }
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
    checkArrowClicks(top, faults, work.halfEntered);
    return clicked;
}

} // namespace corvane::test
