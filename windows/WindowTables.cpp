/*
 * Turns rows of data into toolbar buttons and menus. A window first makes its rows with the
 * helpers, passes them to a builder, and later finds the menus and actions by name in the returned
 * set. Toolbar buttons are kept by index instead, and their tool tips and states come from a
 * second pass that needs the same rows and the filled button vector. Menu rows are
 * order-dependent, because a row can only go into a menu that an earlier row made.
 */
#include "WindowTables.h"

#include "Pictures.h"
#include "Resources.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <algorithm>
#include <cstring>

namespace corvane {

namespace {
constexpr double kButtonSize = 390; // a toolbar button, square
constexpr double kSeparatorW = 120;

// The keys' pictures, tool tips and load states.
struct KeyLook {
    const char* key;
    int picture;
    const char* toolTip;
    bool enabledAtLoad;
};
// clang-format off
const KeyLook kKeys[] = {
    {"CFunction",   ToolPicture::Clock,          " Clock Functions ",                true},
    {"RescaleVert", ToolPicture::Rescale,        " Rescale Vertical Axis ",          true},
    {"History",     ToolPicture::History,        " Change Strip Chart History ",     true},
    {"Stripchart",  ToolPicture::StripChartView, " Toggle to Strip Chart Display ",  true},
    {"Model",       ToolPicture::ModelListView,  " Toggle to Model List Display ",   true},
    {"Plot",        ToolPicture::Plot,           " View and Print Plot ",            true},
    {"Save",        ToolPicture::Save,           " Save Live Data to File ",         true},
    {"EditFile",    ToolPicture::EditFile,       " Edit File ",                      true},
    {"Pause",       ToolPicture::Pause,          " Pause ",                          true},
    {"Continue",    ToolPicture::Continue,       " Continue ",                       false},
    {"Navigate",    ToolPicture::Navigate,       " Navigate ",                       true},
    {"Help",        ToolPicture::Help,           " Show Tunara\u00AE Help ",         true},
};
// clang-format on

QString actionName(const MenuRow& r) {
    // An explicit name wins over group(index). A row with neither gets an empty name, and
    // buildMenus then leaves its action out of the set.
    if (!r.objectName.isEmpty())
        return r.objectName;
    if (!r.group.isEmpty())
        return QStringLiteral("%1(%2)").arg(r.group).arg(r.index);
    return QString();
}
} // namespace

QMenu* MenuSet::menu(const QString& name) const {
    const auto it = menus.find(name);
    return it == menus.end() ? nullptr : it->second;
}

QAction* MenuSet::action(const QString& name) const {
    const auto it = actions.find(name);
    return it == actions.end() ? nullptr : it->second;
}

QAction* MenuSet::action(const char* group, int index) const {
    // Must spell the name exactly as actionName does. An action that has its own objectName is
    // stored under that name and is not found by group and index.
    return action(QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(index));
}

void buildToolbar(QWidget* bar, const std::vector<ToolbarRow>& rows, std::vector<QToolButton*>& buttons) {
    double x = 30;
    int next = 1;
    for (const ToolbarRow& b : rows) {
        // Each index skipped since the last button adds one gap, so rows must come in ascending
        // index order. With indices 1, 3, 4 the buttons stand at x = 30, 540 (30 + 390 + 120) and
        // 930.
        for (; next < b.index; ++next)
            x += kSeparatorW;
        auto* t = make<QToolButton>(bar, QStringLiteral("Toolbar1(%1)").arg(b.index),
                                    TwRect{x, 15, kButtonSize, kButtonSize});
        t->setProperty("key", b.key);
        t->setIcon(platform::pictureIcon(b.picture));
        t->setIconSize(QSize(17, 17));
        t->setAutoRaise(true);
        t->setFocusPolicy(Qt::NoFocus);
        if (b.command)
            QObject::connect(t, &QToolButton::clicked, t, b.command);
        // Grows the vector just far enough for this index and fills the skipped places with null,
        // so index 14 gives at least 15 entries and callers must expect null at separator indices.
        if (static_cast<int>(buttons.size()) <= b.index)
            buttons.resize(static_cast<std::size_t>(b.index) + 1, nullptr);
        buttons[static_cast<std::size_t>(b.index)] = t;
        x += kButtonSize;
        ++next;
    }
}

void applyToolbarLoadState(const std::vector<ToolbarRow>& rows, const std::vector<QToolButton*>& buttons) {
    for (const ToolbarRow& b : rows) {
        // No bounds or null check here: buildToolbar must have run with these rows before.
        QToolButton* t = buttons[static_cast<std::size_t>(b.index)];
        t->setToolTip(b.toolTip);
        // The predicate is asked on each call, so a repeated call takes up the state of that
        // moment.
        t->setEnabled(!b.enabledAtLoad || b.enabledAtLoad());
        t->setVisible(b.visible);
    }
}

MenuSet buildMenus(QWidget* owner, QMenuBar* bar, const std::vector<MenuRow>& rows) {
    MenuSet set;
    for (const MenuRow& r : rows) {
        // The parent is looked up among the menus made so far; a row must follow the title, popup
        // or submenu it names.
        QMenu* parent = r.menu.isEmpty() ? nullptr : set.menu(r.menu);
        Q_ASSERT(r.menu.isEmpty() || parent);
        QAction* a = nullptr;
        switch (r.kind) {
        case MenuRow::Kind::Title:
        case MenuRow::Kind::Popup: {
            QMenu* m = r.kind == MenuRow::Kind::Title ? bar->addMenu(r.caption) : new QMenu(r.caption, owner);
            m->setObjectName(r.menuName);
            set.menus[r.menuName] = m;
            // Goes on to the next row, past the action settings below: visible, enabled, shortcut
            // and command of a title or popup row have no effect here.
            continue;
        }
        case MenuRow::Kind::Submenu: {
            auto* m = new QMenu(r.caption, parent);
            // A submenu without a menuName cannot be found by later rows, so nothing can be put
            // into it from the table.
            if (!r.menuName.isEmpty()) {
                m->setObjectName(r.menuName);
                set.menus[r.menuName] = m;
            }
            // The action is the submenu's entry in its parent, so the name, visibility and
            // enabling below apply to that entry.
            a = parent->addMenu(m);
            break;
        }
        case MenuRow::Kind::Separator:
            a = parent->addSeparator();
            break;
        case MenuRow::Kind::Item:
            a = parent->addAction(r.caption);
            break;
        }
        const QString name = actionName(r);
        if (!name.isEmpty()) {
            a->setObjectName(name);
            set.actions[name] = a;
        }
        if (!r.group.isEmpty()) {
            a->setProperty("group", r.group);
            a->setProperty("index", r.index);
        }
        if (!r.shortcut.isEmpty())
            a->setShortcut(r.shortcut);
        if (r.checkable) {
            a->setCheckable(true);
            a->setChecked(r.checked);
        }
        a->setVisible(r.visible);
        a->setEnabled(r.enabled);
        // Setting the initial check mark does not emit triggered, so building a menu runs no
        // command.
        if (r.command && r.kind == MenuRow::Kind::Item)
            QObject::connect(a, &QAction::triggered, a, r.command);
    }
    return set;
}

std::vector<ToolbarRow> toolbarRows(std::initializer_list<ToolKey> keys, const std::function<void(int)>& click) {
    std::vector<ToolbarRow> rows;
    for (const ToolKey& k : keys) {
        // The keys are C strings, so they are compared by content and not by pointer.
        const auto look = std::find_if(std::begin(kKeys), std::end(kKeys),
                                       [&k](const KeyLook& l) { return std::strcmp(l.key, k.key) == 0; });
        Q_ASSERT(look != std::end(kKeys));
        // Where asserts are compiled out, an unknown key is dropped and its index becomes a gap in
        // the toolbar.
        if (look == std::end(kKeys))
            continue;
        ToolbarRow r;
        r.index = k.index;
        r.key = QString::fromLatin1(k.key);
        r.picture = look->picture;
        r.toolTip = QString::fromUtf8(look->toolTip);
        // Both the handler and the index are captured by copy, because the row outlives the key
        // list and possibly the caller's function object.
        r.command = k.command ? k.command : [click, i = k.index] { click(i); };
        // An empty predicate already means enabled, so only keys that start disabled, such as
        // Continue, get one.
        if (!look->enabledAtLoad)
            r.enabledAtLoad = [] { return false; };
        rows.push_back(std::move(r));
    }
    return rows;
}

MenuRow titleRow(const QString& name, const QString& caption) {
    MenuRow r;
    r.kind = MenuRow::Kind::Title;
    r.menuName = name;
    r.caption = caption;
    return r;
}

MenuRow popupRow(const QString& name, const QString& caption) {
    MenuRow r = titleRow(name, caption);
    r.kind = MenuRow::Kind::Popup;
    return r;
}

MenuRow itemRow(const QString& menu, const char* group, int index, const QString& caption,
                std::function<void()> command, const QKeySequence& shortcut) {
    MenuRow r;
    r.menu = menu;
    r.group = QString::fromLatin1(group);
    r.index = index;
    r.caption = caption;
    r.command = std::move(command);
    r.shortcut = shortcut;
    return r;
}

MenuRow separatorRow(const QString& menu, const char* group, int index) {
    MenuRow r;
    r.kind = MenuRow::Kind::Separator;
    r.menu = menu;
    // A null group leaves the separator unnamed; with a group it can be found later, for instance
    // to hide it.
    if (group)
        r.group = QString::fromLatin1(group);
    r.index = index;
    return r;
}

MenuRow submenuRow(const QString& menu, const QString& name, const QString& objectName, const QString& caption) {
    MenuRow r;
    r.kind = MenuRow::Kind::Submenu;
    r.menu = menu;
    r.menuName = name;
    r.objectName = objectName;
    r.caption = caption;
    return r;
}

// Takes the row by value, so it can wrap another helper's result directly.
MenuRow hiddenRow(MenuRow r) {
    r.visible = false;
    return r;
}

} // namespace corvane
