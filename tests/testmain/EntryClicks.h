#pragma once
// What a user's mouse and keys do in any window or dialog. A click at the centre of an entry box gives that box the
// focus and a typed digit lands in it; a click on a display box (one that shows a value and takes no entry, a locked
// box among them) or on a value display (a sunken panel showing a number) leaves no entry box taking the keys, and
// the digit changes no box. Every menu's items carry mnemonics, each its own.
// The events go to the window as the window system delivers them, so whatever lies over a box takes its click.
#include "LayoutChecks.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

namespace corvane::test {

// The edit boxes of `top` a user sees (a spin box's or a list's own edit line belongs to that control), whose
// centre is in view.
inline QList<QLineEdit*> shownBoxes(QWidget& top) {
    QList<QLineEdit*> boxes;
    for (QLineEdit* e : top.findChildren<QLineEdit*>()) {
        QWidget* holder = e->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(holder) || qobject_cast<QComboBox*>(holder))
            continue;
        if (e->window() != &top || !e->isVisibleTo(&top) || !e->visibleRegion().contains(e->rect().center()))
            continue;
        boxes << e;
    }
    return boxes;
}

// A box that takes entry: enabled and not read-only. A display box shows a value only: read-only and enabled.
inline bool takesEntry(const QLineEdit* e) { return e->isEnabled() && !e->isReadOnly(); }

inline QHash<QLineEdit*, QString> boxTexts(QWidget& top) {
    QHash<QLineEdit*, QString> texts;
    for (QLineEdit* e : top.findChildren<QLineEdit*>())
        texts.insert(e, e->text());
    return texts;
}

// The boxes whose text is no longer what it was, each given its text back.
inline QStringList changedBoxes(const QHash<QLineEdit*, QString>& before) {
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (it.key()->text() != it.value()) {
            changed << QStringLiteral("%1 (\"%2\" became \"%3\")").arg(nameOf(it.key()), it.value(), it.key()->text());
            it.key()->setText(it.value());
        }
    return changed;
}

// A left click at the centre of `w`, delivered to the window of `top` as the window system delivers it: to what lies
// at that point.
inline void clickCentre(QWidget& top, QWidget& w) {
    QTest::mouseClick(top.windowHandle(), Qt::LeftButton, Qt::NoModifier, w.mapTo(&top, w.rect().center()));
}

// `text` typed key by key into the focus widget of `top`'s window.
inline void typeKeys(QWidget& top, const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(top.windowHandle(), c.toLatin1());
}

// A left click at the centre of `w` and the digit 7, both delivered to the window of `top` as the window system
// delivers them: the click to what lies at that point, the key to the window's focus widget.
inline void clickAndType(QWidget& top, QWidget& w) {
    clickCentre(top, w);
    QTest::keyClick(top.windowHandle(), Qt::Key_7);
}

// The windows shown (a window and its partner), menus aside.
inline QList<QWidget*> shownWindows() {
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w))
            shown << w;
    return shown;
}

// A control's name and its place in the window.
inline QString placed(QWidget& top, const QWidget* w) {
    if (!w)
        return QStringLiteral("nothing");
    const QRect r(w->mapTo(&top, QPoint(0, 0)), w->size());
    return QStringLiteral("%1 (%2, %3 %4 x %5)").arg(nameOf(w)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The value displays of `top` a user sees: sunken panels that show a number (or nothing yet, before the first
// refresh), whose centre is in view.
inline QList<QLabel*> shownDisplays(QWidget& top) {
    QList<QLabel*> displays;
    for (QLabel* l : top.findChildren<QLabel*>()) {
        bool number = l->text().trimmed().isEmpty();
        if (!number)
            QLocale::c().toDouble(l->text().trimmed(), &number);
        if (!number || l->frameShape() != QFrame::Panel || l->frameShadow() != QFrame::Sunken)
            continue;
        if (l->window() != &top || !l->isVisibleTo(&top) || !l->visibleRegion().contains(l->rect().center()))
            continue;
        displays << l;
    }
    return displays;
}

// A click on `display` (a value display or a locked box) while `entry` holds the focus, as after the user's last
// entry, and a typed 7: no entry box takes the digit.
inline void checkDisplayClick(QWidget& top, QWidget& display, QLineEdit* entry, QStringList& faults) {
    if (entry && entry->isVisibleTo(&top) && entry->isEnabled())
        entry->setFocus(Qt::OtherFocusReason);
    clickAndType(top, display);
    auto* f = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (f && f != &display && takesEntry(f))
        faults << QStringLiteral("after a click on the display %1 the keys go to %2").arg(nameOf(&display), nameOf(f));
}

// Every shown entry box, display box and value display of `top`, clicked and typed into in turn; each box's text
// is given back before the next.
inline void checkEntryClicks(QWidget& top, QStringList& faults) {
    if (!top.windowHandle())
        return;
    // The user works in the window in front.
    top.activateWindow();
    if (!QTest::qWaitForWindowActive(&top))
        faults << nameOf(&top) + QStringLiteral(" does not come to the front");
    const QList<QLineEdit*> boxes = shownBoxes(top);
    QLineEdit* firstEntry = nullptr;
    for (QLineEdit* e : boxes)
        if (takesEntry(e) && !firstEntry)
            firstEntry = e;
    for (QLineEdit* e : boxes) {
        if (!e->isEnabled() || !e->isVisibleTo(&top))
            continue;
        const auto before = boxTexts(top);
        if (takesEntry(e)) {
            clickAndType(top, *e);
            if (QApplication::focusWidget() != e)
                faults << QStringLiteral("a click on %1 lands on %2 and gives the focus to %3")
                              .arg(placed(top, e), placed(top, top.childAt(e->mapTo(&top, e->rect().center()))),
                                   placed(top, QApplication::focusWidget()));
            const QString typed = e->text();
            if (typed == before.value(e) || !typed.contains(QLatin1Char('7')))
                faults << QStringLiteral("7 typed after a click on %1 did not land in it").arg(nameOf(e));
            e->setText(before.value(e));
        } else {
            checkDisplayClick(top, *e, firstEntry, faults);
        }
        for (const QString& c : changedBoxes(before))
            faults << QStringLiteral("7 typed after a click on %1 changed %2").arg(nameOf(e), c);
    }
    for (QLabel* d : shownDisplays(top)) {
        const auto before = boxTexts(top);
        checkDisplayClick(top, *d, firstEntry, faults);
        for (const QString& c : changedBoxes(before))
            faults << QStringLiteral("7 typed after a click on the display %1 changed %2").arg(nameOf(d), c);
    }
}

// The mnemonic letter of a caption ('\0' for none).
inline QChar mnemonicOf(const QString& caption) {
    const QKeySequence m = QKeySequence::mnemonic(caption);
    return m.isEmpty() ? QChar() : QChar(static_cast<char16_t>(m[0].key())).toUpper();
}

// The visible items of `actions` each carry a mnemonic, none the same as another's.
inline void checkMnemonics(const QString& where, const QList<QAction*>& actions, QStringList& faults) {
    QHash<QChar, QString> taken;
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible() || a->text().isEmpty())
            continue;
        const QChar m = mnemonicOf(a->text());
        if (m.isNull())
            faults << QStringLiteral("%1: \"%2\" has no mnemonic").arg(where, a->text());
        else if (taken.contains(m))
            faults << QStringLiteral("%1: \"%2\" and \"%3\" share the mnemonic %4")
                          .arg(where, taken.value(m), a->text(), QString(m));
        else
            taken.insert(m, a->text());
    }
}

// The menu bar of `top` and every menu and popup it owns, each looked at as it opens.
inline void checkEveryMenu(QWidget& top, QStringList& faults) {
    for (QMenuBar* bar : top.findChildren<QMenuBar*>())
        checkMnemonics(nameOf(bar), bar->actions(), faults);
    for (QMenu* m : top.findChildren<QMenu*>()) {
        m->popup(top.mapToGlobal(QPoint(0, 0)));
        checkMnemonics(nameOf(m), m->actions(), faults);
        m->hide();
    }
}

} // namespace corvane::test
