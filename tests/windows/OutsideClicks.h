#pragma once
// A click anywhere in a simulation window that is not in an entry box or another input control (a bar, a value
// panel, a gauge, a picture, a chart, a status panel, an equation, a caption, the bare window) takes the keys from the
// entry box the user last typed into: a digit and Enter typed next change no box and no value of the run. Every
// widget of the window is clicked where the user sees it, as the window system delivers the click.
#include "EntryClicks.h"
#include "ProgramState.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMenuBar>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace corvane::test {

// What the user works with by clicking it: an entry box, a button of any kind (push, tool, check, option), a list,
// a spin box, or a part of one of them. (The menu bar is clicked beside its menus' titles only.)
inline bool isInputControl(const QWidget* w, const QWidget& top) {
    for (; w && w != &top; w = w->parentWidget()) {
        const auto* e = qobject_cast<const QLineEdit*>(w);
        if ((e && takesEntry(e)) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QAbstractSpinBox*>(w))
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

// The stored values of the run: the state record and the forcing signals.
struct RunValues {
    ProcessStateRecord state;
    SignalTable forcing;
    static RunValues now() { return {run().ProcessState, run().SignalSettings}; }
    void restore() const {
        run().ProcessState = state;
        run().SignalSettings = forcing;
    }
    // The elements that differ from `o` (values that are not numbers alike count as equal).
    QStringList changes(const RunValues& o) const {
        QStringList out;
        auto compare = [&out](const auto& a, const auto& b, const char* what) {
            for (int n = 0; n < a.size; ++n) {
                const double x = a.data()[n], y = b.data()[n];
                if (x != y && !(std::isnan(x) && std::isnan(y)))
                    out << QStringLiteral("%1 element %2 (%3 became %4)").arg(QLatin1String(what)).arg(n).arg(x).arg(y);
            }
        };
        compare(state, o.state, "ProcessState");
        compare(forcing, o.forcing, "SignalSettings");
        return out;
    }
};

inline void clickAt(QWidget& top, const QPoint& at) {
    QTest::mouseClick(top.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// The user works in `box`: clicks it, types its last character again and takes the value with Enter. True when the
// box then holds the focus.
inline bool useBox(QWidget& top, QLineEdit& box) {
    clickAt(top, box.mapTo(&top, box.rect().center()));
    const QString text = box.text();
    if (QApplication::focusWidget() != &box || text.isEmpty())
        return false;
    QWindow* window = top.windowHandle();
    QTest::keyClick(window, Qt::Key_End);
    QTest::keyClick(window, Qt::Key_Backspace);
    QTest::keyClick(window, text.back().toLatin1());
    QTest::keyClick(window, Qt::Key_Return);
    return QApplication::focusWidget() == &box;
}

// Every widget of `top` that is no input control, clicked where it shows after the user worked in an entry box (the
// boxes in turn), then a 7 and Enter: no box of any shown window and no value of the run changes. Returns the number
// of widgets clicked, -1 for a window without an entry box.
inline int checkOutsideClicks(QWidget& top, QStringList& faults) {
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
    if (entries.isEmpty())
        return -1;
    int clicked = 0;
    QList<QWidget*> widgets = top.findChildren<QWidget*>();
    widgets.prepend(&top);
    for (QWidget* w : widgets) {
        if (w->window() != &top || !w->isVisibleTo(&top) || isInputControl(w, top))
            continue;
        const std::optional<QPoint> at = ownPoint(top, *w);
        if (!at)
            continue;
        QLineEdit* box = entries[clicked % entries.size()];
        const QString where = QStringLiteral("%1 (%2 in %3)")
                                  .arg(placed(top, w), QLatin1String(w->metaObject()->className()),
                                       w->parentWidget() ? nameOf(w->parentWidget()) : QStringLiteral("-"));
        if (!useBox(top, *box)) {
            faults << QStringLiteral("%1 could not be typed into before the click on %2").arg(nameOf(box), where);
            continue;
        }
        ++clicked;
        clickAt(top, *at);
        const RunValues values = RunValues::now();
        QHash<QLineEdit*, QString> texts;
        for (QWidget* shown : shownWindows())
            texts.insert(boxTexts(*shown));
        if (auto* f = qobject_cast<QLineEdit*>(QApplication::focusWidget()); f && takesEntry(f))
            faults << QStringLiteral("after a click on %1 the keys go to %2").arg(where, nameOf(f));
        QTest::keyClick(top.windowHandle(), Qt::Key_7);
        QTest::keyClick(top.windowHandle(), Qt::Key_Return);
        for (const QString& c : changedBoxes(texts))
            faults << QStringLiteral("7 and Enter after a click on %1 changed %2").arg(where, c);
        for (const QString& c : values.changes(RunValues::now()))
            faults << QStringLiteral("7 and Enter after a click on %1 changed %2").arg(where, c);
        values.restore();
    }
    return clicked;
}

} // namespace corvane::test
