#pragma once
// The per-window tables of a simulation window and their builders: the toolbar (index, key, picture, tool tip,
// command, enabled/visible at load), the menus and popups (group, index, caption with mnemonic, shortcut,
// visible/enabled at load, command) and the operator entry boxes. A window's tables are its design written as rows;
// the builders make the controls from them. The builders ask only for an owner widget, so a window that is not a
// SimulationWindow (a second view of a run) builds its toolbar and menus from the same rows.
#include "Twips.h"

#include <QKeySequence>
#include <QString>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;

namespace corvane {

// The docked parts of a simulation window's frame (twips): the toolbar, the status bar and its two labels (300 high,
// 45 below its top), the clock bar by the chart.
namespace frame {
constexpr double kToolbarH = 585;
constexpr double kStatusBarH = 360;
constexpr double kTimeBarH = 276;
constexpr double kStatusLabelT = 45;
constexpr double kStatusLabelH = 300;
} // namespace frame

// The toolbar buttons of the template by their index (the separators 2, 6, 9 and 12 have none).
namespace ToolIndex {
constexpr int ClockFunctions = 1, Rescale = 3, History = 4, Plot = 5, Save = 7, EditFile = 8, Pause = 10, Continue = 11,
              Navigate = 13, Help = 14;
constexpr int Count = 15; // indices 1 .. 14
} // namespace ToolIndex

// The toolbar's pictures (its image list, by image index).
namespace ToolPicture {
constexpr int Rescale = 4101, Clock = 4102, EditFile = 4103, Help = 4104, History = 4105, Navigate = 4106, Pause = 4107,
              Continue = 4108, Plot = 4109, Save = 4110, Saving = 4111;
// The hand-over keys of the 2x2 process's two views: to the strip-chart view, to the model list.
constexpr int StripChartView = 4112, ModelListView = 4113;
} // namespace ToolPicture

struct ToolbarRow {
    int index = 0;
    QString key;
    int picture = 0;
    QString toolTip; // given at load
    std::function<void()> command;
    // At load; empty means true.
    std::function<bool()> enabledAtLoad;
    bool visible = true;
};

// A toolbar button by its key: the key's picture, tool tip and load state are the same in every window that has
// it; an empty command runs the window's click handler with the button's index.
struct ToolKey {
    int index = 0;
    const char* key = "";
    std::function<void()> command = {};
};
std::vector<ToolbarRow> toolbarRows(std::initializer_list<ToolKey> keys, const std::function<void(int)>& click);

// One entry of a menu tree. Titles sit in the menu bar, popups are menus outside it, submenus hang in the menu
// named by `menu`; items and separators too.
struct MenuRow {
    enum class Kind { Title, Popup, Submenu, Item, Separator };
    Kind kind = Kind::Item;
    QString menu;       // objectName of the QMenu the row goes into (empty for titles and popups)
    QString menuName;   // Title, Popup, Submenu: the QMenu's objectName
    QString group;      // the control array's name ("mnuFile"); empty for a single control
    int index = -1;     // its index in the array
    QString objectName; // the action's objectName; empty: group(index) when there is a group
    QString caption;
    QKeySequence shortcut;
    bool visible = true;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    std::function<void()> command;
};

// A Tasks item and its popup twin: their indices, captions (a popup caption empty: the task's), the effect (empty:
// a separator), whether both show, and the Tasks item's shortcut (its popup twin has none).
struct TaskRow {
    int task = 0;
    int popup = 0;
    QString caption;
    QString popupCaption;
    std::function<void()> effect;
    bool visible = true;
    QKeySequence shortcut = {};
};

// The controls a menu table made, by objectName.
struct MenuSet {
    std::map<QString, QMenu*> menus;
    std::map<QString, QAction*> actions;
    QMenu* menu(const QString& name) const;
    QAction* action(const QString& name) const;
    QAction* action(const char* group, int index) const;
};

// Buttons from the left on `bar`, a narrow gap at each missing index; buttons[index] gets each button.
void buildToolbar(QWidget* bar, const std::vector<ToolbarRow>& rows, std::vector<QToolButton*>& buttons);
// Gives the toolbar its tool tips and enabled/visible states of the load.
void applyToolbarLoadState(const std::vector<ToolbarRow>& rows, const std::vector<QToolButton*>& buttons);
// The menu tree of the rows; titles go into `bar` (may be null when there are none), popups are owned by `owner`.
MenuSet buildMenus(QWidget* owner, QMenuBar* bar, const std::vector<MenuRow>& rows);

// Row helpers for the menu tables: a titled menu, a popup, an item, a separator, a submenu, a hidden row.
MenuRow titleRow(const QString& name, const QString& caption);
MenuRow popupRow(const QString& name, const QString& caption);
MenuRow itemRow(const QString& menu, const char* group, int index, const QString& caption,
                std::function<void()> command, const QKeySequence& shortcut = {});
MenuRow separatorRow(const QString& menu, const char* group, int index);
// A submenu named `name` in `menu`, its action named `objectName`.
MenuRow submenuRow(const QString& menu, const QString& name, const QString& objectName, const QString& caption);
// The row, hidden at load.
MenuRow hiddenRow(MenuRow r);

} // namespace corvane
