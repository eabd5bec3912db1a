#pragma once
// The ways a window that stands behind another comes forward without a click into one of its boxes, each driven as
// the window system delivers it: the window system's activation alone, or with the click that brought the window, on
// its menu bar, on its background or on a menu's title, the menu then closed again. And what the user then finds in
// a window the user works in: the keys where they were as the window went behind, a box the user has not typed into
// with its whole text selected, so that a typed number replaces the value.
#include "EntryClicks.h"
#include "OpeningFocus.h"
#include "OutsideClicks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <optional>

namespace corvane::test {

// A simulation window's item that opens nothing while the run goes on: Run > Continue.
inline constexpr const char* kRunContinue = "mnuSimulation(2)";

// How a window behind another comes forward without a click into a box: by the window system alone (a click on
// its title bar, the window manager's keys), or with the click that brought it: on its menu bar beside the
// menus' titles, on its bare background, or on a menu's title, the menu then closed by Escape (also after the
// pointer moved on to the next title), by a click on the background, by a second click on its title, or by an
// item that opens nothing (in a simulation window, Run > Continue while the run goes on).
enum class Forward {
    Activation,
    MenuBarClick,
    BackgroundClick,
    MenuEscape,
    NextMenuEscape,
    MenuClickAway,
    MenuTitleAgain,
    MenuItemOpeningNothing,
};
inline constexpr Forward kEveryWay[] = {
    Forward::Activation,     Forward::MenuBarClick,  Forward::BackgroundClick, Forward::MenuEscape,
    Forward::NextMenuEscape, Forward::MenuClickAway, Forward::MenuTitleAgain,  Forward::MenuItemOpeningNothing,
};
inline const char* forwardName(Forward f) {
    switch (f) {
    case Forward::Activation:
        return "by activation";
    case Forward::MenuBarClick:
        return "by a click on the menu bar";
    case Forward::BackgroundClick:
        return "by a click on the background";
    case Forward::MenuEscape:
        return "by a click on a menu's title, the menu closed by Escape";
    case Forward::NextMenuEscape:
        return "by a click on a menu's title, the pointer on to the next title, that menu closed by Escape";
    case Forward::MenuClickAway:
        return "by a click on a menu's title, the menu closed by a click on the background";
    case Forward::MenuTitleAgain:
        return "by a click on a menu's title, the menu closed by a second click on its title";
    case Forward::MenuItemOpeningNothing:
        return "by a click on a menu's title and an item chosen that opens nothing";
    }
    return "";
}

// The menu bar of `w` (a main window's, or one a window places itself); null for none.
inline QMenuBar* barOf(QWidget& w) {
    for (QMenuBar* bar : w.findChildren<QMenuBar*>())
        if (bar->window() == &w)
            return bar;
    return nullptr;
}

// The bare stretch of a panel, of the client or of the window itself (one that `open`, a menu shown over the
// window, does not cover).
inline std::optional<QPoint> backgroundPoint(QWidget& w, const QWidget* open = nullptr) {
    auto* main = qobject_cast<QMainWindow*>(&w);
    QList<QWidget*> plain{main ? main->centralWidget() : nullptr, &w};
    for (QFrame* f : w.findChildren<QFrame*>())
        if (f->metaObject() == &QFrame::staticMetaObject)
            plain << f;
    for (QWidget* p : plain)
        if (p && p->isVisibleTo(&w))
            if (std::optional<QPoint> at = ownPoint(w, *p);
                at && !(open && open->frameGeometry().contains(w.mapToGlobal(*at))))
                return at;
    return std::nullopt;
}

// The centre of the title of `menu` on `w`'s menu bar, in `w`.
inline std::optional<QPoint> titlePoint(QWidget& w, QMenu& menu) {
    QMenuBar* bar = barOf(w);
    const QRect title = bar ? bar->actionGeometry(menu.menuAction()) : QRect();
    if (!title.isValid())
        return std::nullopt;
    return bar->mapTo(&w, title.center());
}

// The menus of `w`'s menu bar, in the order of their titles.
inline QList<QMenu*> barMenus(QWidget& w) {
    QList<QMenu*> menus;
    QMenuBar* bar = barOf(w);
    if (!bar || !bar->isVisibleTo(&w))
        return menus;
    for (QAction* a : bar->actions())
        if (a->menu() && a->isVisible() && a->isEnabled())
            menus << a->menu();
    return menus;
}

// Opens a menu of `w` by a click on its title (the menu holding `item`, else the first), as the user does; the
// menu shown, or null (with the reason).
inline QMenu* openByTitle(QWidget& w, const QString& item = QString()) {
    QAction* wanted = item.isEmpty() ? nullptr : w.findChild<QAction*>(item);
    QMenu* menu = nullptr;
    for (QMenu* m : barMenus(w))
        if (!menu && (item.isEmpty() || m->actions().contains(wanted)))
            menu = m;
    const std::optional<QPoint> at = menu ? titlePoint(w, *menu) : std::nullopt;
    if (!at) {
        ADD_FAILURE() << "no menu title to click" << (item.isEmpty() ? "" : " for ") << item.toStdString();
        return nullptr;
    }
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, *at);
    if (!menu->isVisible()) {
        ADD_FAILURE() << "the click on the title of " << menu->objectName().toStdString() << " opens no menu";
        return nullptr;
    }
    return menu;
}

// Closes the menu that a click on its title opened, as `how` says; false (with the reason) when it cannot.
inline bool closeMenu(QWidget& w, QMenu& menu, Forward how, const QString& itemOpeningNothing) {
    QWindow* window = w.windowHandle();
    switch (how) {
    case Forward::MenuEscape:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case Forward::NextMenuEscape: {
        const QList<QMenu*> menus = barMenus(w);
        QMenu* next = menus.value(menus.indexOf(&menu) + 1);
        const std::optional<QPoint> at = next ? titlePoint(w, *next) : std::nullopt;
        if (!at) {
            ADD_FAILURE() << "no title after that of " << menu.objectName().toStdString();
            return false;
        }
        QTest::mouseMove(window, *at);
        if (!next->isVisible() || menu.isVisible()) {
            ADD_FAILURE() << "the pointer on the next title opens no other menu";
            return false;
        }
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    }
    case Forward::MenuClickAway: {
        const std::optional<QPoint> at = backgroundPoint(w, &menu);
        if (!at) {
            ADD_FAILURE() << "no background beside the menu to click";
            return false;
        }
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, *at);
        break;
    }
    case Forward::MenuTitleAgain:
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, *titlePoint(w, menu));
        break;
    case Forward::MenuItemOpeningNothing: {
        QAction* item = w.findChild<QAction*>(itemOpeningNothing);
        const QRect r = item ? menu.actionGeometry(item) : QRect();
        if (!r.isValid()) {
            ADD_FAILURE() << "no " << itemOpeningNothing.toStdString() << " in " << menu.objectName().toStdString();
            return false;
        }
        QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, Qt::NoModifier, r.center());
        break;
    }
    default:
        return false;
    }
    QCoreApplication::sendPostedEvents();
    if (QApplication::activePopupWidget()) {
        ADD_FAILURE() << "the menu stays open";
        QApplication::activePopupWidget()->close();
        return false;
    }
    return true;
}

// Brings `w` forward as `how` says; false (with the reason) when it cannot.
inline bool bringForward(QWidget& w, Forward how,
                         const QString& itemOpeningNothing = QString::fromLatin1(kRunContinue)) {
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) {
        ADD_FAILURE() << "the window does not come forward";
        return false;
    }
    switch (how) {
    case Forward::Activation:
        return true;
    case Forward::MenuBarClick:
    case Forward::BackgroundClick: {
        QMenuBar* bar = barOf(w);
        const std::optional<QPoint> at = how == Forward::BackgroundClick ? backgroundPoint(w)
                                         : bar                           ? ownPoint(w, *bar)
                                                                         : std::nullopt;
        if (!at) {
            ADD_FAILURE() << "no place for " << forwardName(how);
            return false;
        }
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, *at);
        return true;
    }
    default: {
        QMenu* menu = openByTitle(w, how == Forward::MenuItemOpeningNothing ? itemOpeningNothing : QString());
        return menu && closeMenu(w, *menu, how, itemOpeningNothing);
    }
    }
}

// `top` (a window the user works in), opened and in front, then behind another program's window and brought forward
// again in each way its menus allow (an item that opens nothing only where `itemOpeningNothing` names one): a box
// the user has not typed into holds the keys with its whole text selected (its selection dropped while it stood
// behind), and any other control that held them holds them again unless the click that brought the window took them.
inline void checkComingForward(QWidget& top, QStringList& faults,
                               const QString& itemOpeningNothing = QString::fromLatin1(kRunContinue)) {
    if (!top.windowHandle() || !comesToTheFront(top, faults))
        return;
    QLineEdit* box = boxHoldingTheKeys(top);
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program"));
    other.resize(200, 100);
    const bool hasMenus = !barMenus(top).isEmpty();
    const bool hasIdleItem = top.findChild<QAction*>(itemOpeningNothing) != nullptr;
    for (const Forward how : kEveryWay) {
        const bool byMenu =
            how != Forward::Activation && how != Forward::MenuBarClick && how != Forward::BackgroundClick;
        if (((byMenu || how == Forward::MenuBarClick) && !hasMenus) ||
            (how == Forward::MenuItemOpeningNothing && !hasIdleItem))
            continue;
        QWidget* keys = QApplication::focusWidget();
        other.show();
        other.activateWindow();
        if (!QTest::qWaitForWindowActive(&other)) {
            faults << nameOf(&top) + QStringLiteral(": another window does not come in front of it");
            return;
        }
        if (box)
            box->deselect();
        if (!bringForward(top, how, itemOpeningNothing)) {
            faults
                << QStringLiteral("%1 cannot be brought forward %2").arg(nameOf(&top), QLatin1String(forwardName(how)));
            continue;
        }
        // A click on the menu bar beside the titles or on the background takes the keys from anything but an untyped
        // box, as any click off the inputs does.
        const bool clickTakesTheKeys = !box && (how == Forward::MenuBarClick || how == Forward::BackgroundClick);
        if (QApplication::focusWidget() != keys && !clickTakesTheKeys)
            faults << QStringLiteral("%1 brought forward %2: the keys go to %3, not to %4")
                          .arg(nameOf(&top), QLatin1String(forwardName(how)), nameOf(QApplication::focusWidget()),
                               nameOf(keys));
        else if (box && box->selectedText() != box->text())
            faults << QStringLiteral("%1 brought forward %2: %3 shows \"%4\" with \"%5\" selected")
                          .arg(nameOf(&top), QLatin1String(forwardName(how)), nameOf(box), box->text(),
                               box->selectedText());
        other.hide();
    }
}

} // namespace corvane::test
