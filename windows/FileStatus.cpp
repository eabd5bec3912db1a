#include "FileStatus.h"

#include "CommonProc.h"
#include "Convert.h"
#include "Pictures.h"
#include "Resources.h"
#include "ProgramState.h"
#include "SchematicKit.h"
#include "SimulationFiles.h"
#include "StripChartData.h"
#include "WindowTables.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

namespace corvane {

void showFileStatus(const FileStatusBlock& b, SimulationFiles& files, const std::function<void()>& recentChanged) {
    ShellState& sh = shell();
    const bool recording = !(sh.LiveDataPath == "NoneSelected" || sh.LiveDataPath.empty());
    if (recording) {
        b.label->setText(QString::fromStdString(sh.LiveDataFileTitle));
        kit::setColours(b.label, kit::kRed, kit::kBrightWhite);
        b.saveButton->setIcon(platform::pictureIcon(ToolPicture::Saving));
        b.saveItem->setText(QStringLiteral("&Stop Saving Live Data to File"));
        return;
    }
    b.label->setText(QStringLiteral("File Storage:  OFF"));
    kit::setColours(b.label, kit::kButtonFace, kit::kBlack);
    b.saveButton->setIcon(platform::pictureIcon(ToolPicture::Save));
    b.saveItem->setText(QStringLiteral("&Save Live Data to File"));
    // A file just recorded goes on top of the recent-file list.
    if (!(sh.FileToEdit.empty() || sh.FileToEdit == "NoneSelected")) {
        files.updateRecentFiles(sh.FileToEdit, false);
        if (recentChanged)
            recentChanged();
        sh.FileToEdit = "NoneSelected";
    }
}

RecentFileMenu::RecentFileMenu(QMenu* fileMenu, QAction* placeholder, QAction* spacer,
                               std::function<void(int)> onSelect)
    : menu_(fileMenu), spacer_(spacer), onSelect_(std::move(onSelect)) {
    items_.push_back(placeholder);
}

QString RecentFileMenu::path(int index) const {
    if (index < 1 || index >= size())
        return QString();
    return items_[static_cast<std::size_t>(index)]->data().toString();
}

void RecentFileMenu::rebuild(SimulationFiles& files) {
    const std::vector<RecentFileEntry> list = files.recentFiles();
    const std::optional<double> count = [&]() -> std::optional<double> {
        const std::string c = files.recentFileCount();
        if (c.empty())
            return 0.0;
        return CommonProc::ToNumber(c);
    }();
    int n = RoundHalfEven<int>(count.value_or(0)).value_or(0);
    n = std::clamp(n, 0, 99);
    items_[0]->setVisible(false);
    spacer_->setVisible(n != 0);
    // Items beyond n are removed.
    while (size() - 1 > n) {
        QAction* a = items_.back();
        items_.pop_back();
        menu_->removeAction(a);
        a->deleteLater();
    }
    for (int i = 1; i <= n; ++i) {
        if (i >= size()) {
            auto* a = new QAction(menu_);
            a->setObjectName(QStringLiteral("mnuSelectRecentFile(%1)").arg(i));
            a->setProperty("group", QStringLiteral("mnuSelectRecentFile"));
            a->setProperty("index", i);
            QObject::connect(a, &QAction::triggered, a, [this, i] { onSelect_(i); });
            menu_->insertAction(spacer_, a);
            items_.push_back(a);
        }
        QAction* a = items_[static_cast<std::size_t>(i)];
        const QString path = i - 1 < static_cast<int>(list.size())
                                 ? QString::fromStdString(list[static_cast<std::size_t>(i - 1)].path)
                                 : QString();
        // A path's "&" would mark a shortcut letter; it shows as itself.
        a->setText(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setData(path);
        a->setVisible(!path.isEmpty());
    }
}

void blankVisibleLabels(plot::StripChartData& d, const char* text) {
    for (int i = d.firstVisiblePoint(); i <= plot::StripChartData::points() - 1; ++i)
        d.setLabel(i, text);
    d.apply();
}

RightClickRouter::RightClickRouter(QObject* parent, std::function<void()> onRightClick)
    : QObject(parent), onRightClick_(std::move(onRightClick)) {}

void RightClickRouter::watch(QWidget* w) { w->installEventFilter(this); }

void RightClickRouter::watchTree(QWidget* w) {
    watch(w);
    for (QWidget* child : w->findChildren<QWidget*>())
        watch(child);
}

bool RightClickRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        onRightClick_();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvane
