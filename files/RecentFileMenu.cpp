/*
 * Keeps a File menu's entries in step with the recent-file list by reusing its actions. A rebuild
 * drops surplus actions from the end, creates the lacking ones, then rewrites text, path and
 * visibility in place. An action's position in items_ is its index, so path() and the selection
 * callback share one numbering.
 */
#include "RecentFileMenu.h"

#include "CommonProc.h"
#include "Convert.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <optional>

namespace corvane {

RecentFileMenu::RecentFileMenu(QMenu* fileMenu, QAction* placeholder, QAction* spacer,
                               std::function<void(int)> onSelect)
    : menu_(fileMenu), spacer_(spacer), onSelect_(std::move(onSelect)) {
    items_.push_back(placeholder);
}

QString RecentFileMenu::path(int index) const {
    // size() counts the placeholder, so with three entries the valid indexes are 1 to 3.
    if (index < 1 || index >= size())
        return QString();
    return items_[static_cast<std::size_t>(index)]->data().toString();
}

void RecentFileMenu::rebuild(SimulationFiles& files) {
    const std::vector<RecentFileEntry> list = files.recentFiles();
    rebuild(list, files.recentFileCount());
}

void RecentFileMenu::rebuild(const std::vector<RecentFileEntry>& list, const std::string& countText) {
    const std::optional<double> count = [&]() -> std::optional<double> {
        if (countText.empty())
            return 0.0;
        return CommonProc::ToNumber(countText);
    }();
    // A count that yields no number or no int becomes 0, which removes all entries.
    int n = RoundHalfEven<int>(count.value_or(0)).value_or(0);
    n = std::clamp(n, 0, 99);
    items_[0]->setVisible(false);
    spacer_->setVisible(n != 0);
    // Items beyond n are removed.
    while (size() - 1 > n) {
        QAction* a = items_.back();
        items_.pop_back();
        menu_->removeAction(a);
        // Deletion waits for the event loop, so an action still delivering its signal is not
        // destroyed under it.
        a->deleteLater();
    }
    for (int i = 1; i <= n; ++i) {
        if (i >= size()) {
            auto* a = new QAction(menu_);
            a->setObjectName(QStringLiteral("mnuSelectRecentFile(%1)").arg(i));
            a->setProperty("group", QStringLiteral("mnuSelectRecentFile"));
            a->setProperty("index", i);
            // The connection captures this, so the object must neither move nor be destroyed while
            // its actions can fire.
            QObject::connect(a, &QAction::triggered, a, [this, i] { onSelect_(i); });
            menu_->insertAction(spacer_, a);
            items_.push_back(a);
        }
        QAction* a = items_[static_cast<std::size_t>(i)];
        // The count may exceed the list: with count 4 and two paths, entries 3 and 4 stay in the
        // menu, empty and hidden.
        const QString path = i - 1 < static_cast<int>(list.size())
                                 ? QString::fromStdString(list[static_cast<std::size_t>(i - 1)].path)
                                 : QString();
        // A path's "&" would mark a shortcut letter; it shows as itself.
        a->setText(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setData(path);
        a->setVisible(!path.isEmpty());
    }
}

} // namespace corvane
