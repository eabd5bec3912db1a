/*
 * Keeps the Save button, the File menu's first item and the file label in step with the recording
 * state, read from the shared shell state through LiveDataPath. showFileStatus() refreshes all
 * three and, once recording is off, passes a finished file to the recent-file list;
 * showSaveKeyTip() touches only the tip and the label. The other functions do not depend on that
 * state: they build the status bar and the recent-file menu, blank chart labels and turn
 * right-button releases into a callback.
 */
#include "FileStatus.h"

#include "CommonProc.h"
#include "Convert.h"
#include "FileTexts.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "Resources.h"
#include "SchematicKit.h"
#include "SimulationFiles.h"
#include "StripChartData.h"
#include "WindowTables.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

namespace corvane {

namespace {
// The text also serves as a marker: showFileStatus() compares the button's tip with it to see
// whether the button still offers to stop.
const QString kStopTip = QStringLiteral(" Click to Stop Saving Live Data ");
const QString kStartTip = QStringLiteral(" Click to Start Saving Live Data ");
} // namespace

StatusBar makeStatusBar(QWidget* parent) {
    StatusBar s;
    s.bar = make<QFrame>(parent, QStringLiteral("picStatusBar"), TwRect{0, 6000, 9000, frame::kStatusBarH});
    s.bar->setFrameStyle(QFrame::NoFrame);
    // Places count from the bar's corner: this label ends at 15 + 6000 = 6015, 15 short of lblFile
    // at 6030.
    s.lblController = make<QLabel>(s.bar, QStringLiteral("lblController"),
                                   TwRect{15, frame::kStatusLabelT, 6000, frame::kStatusLabelH});
    s.lblController->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    s.lblFile =
        make<QLabel>(s.bar, QStringLiteral("lblFile"), TwRect{6030, frame::kStatusLabelT, 2700, frame::kStatusLabelH});
    s.lblFile->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return s;
}

void showFileStatus(const FileStatusBlock& b, SimulationFiles& files, const std::function<void()>& recentChanged) {
    ShellState& sh = shell();
    if (!noFile(sh.LiveDataPath)) {
        b.label->setText(QString::fromStdString(sh.LiveDataFileTitle));
        kit::setColours(b.label, kit::kRed, kit::kBrightWhite);
        b.saveButton->setIcon(platform::pictureIcon(ToolPicture::Saving));
        b.saveItem->setText(QStringLiteral("&Stop Saving Live Data to File"));
        b.saveButton->setToolTip(kStopTip);
        // Returning here leaves FileToEdit pending until a call finds recording off.
        return;
    }
    b.label->setText(QStringLiteral("File Storage:  OFF"));
    kit::setColours(b.label, kit::kButtonFace, kit::kBlack);
    b.saveButton->setIcon(platform::pictureIcon(ToolPicture::Save));
    b.saveItem->setText(QStringLiteral("&Save Live Data to File"));
    // However the recording ended (the key, File's item, a failed write), the key no longer offers to stop; until a
    // recording has been shown it keeps its tip of the window's load.
    if (b.saveButton->toolTip() == kStopTip)
        b.saveButton->setToolTip(kStartTip);
    // A file just recorded goes on top of the recent-file list.
    if (!(sh.FileToEdit.empty() || sh.FileToEdit == "NoneSelected")) {
        // The list is updated before the callback so that a menu rebuilt there can include the new
        // entry; the reset below keeps the next refresh from adding the file again.
        files.updateRecentFiles(sh.FileToEdit, false);
        if (recentChanged)
            recentChanged();
        sh.FileToEdit = "NoneSelected";
    }
}

void showSaveKeyTip(const FileStatusBlock& b) {
    if (!noFile(shell().LiveDataPath)) {
        b.saveButton->setToolTip(kStopTip);
        return;
    }
    b.label->setText(QStringLiteral("File Storage:  OFF"));
    b.saveButton->setToolTip(kStartTip);
}

std::unique_ptr<RecentFileMenu> recentFileMenuOf(const MenuSet& menus, std::function<void(int)> onSelect) {
    QMenu* file = menus.menu(QStringLiteral("mnuFileTitle"));
    QAction* placeholder = menus.action(QStringLiteral("mnuSelectRecentFile(0)"));
    QAction* spacer = menus.action(QStringLiteral("spacer"));
    if (!file || !placeholder || !spacer)
        return nullptr;
    return std::make_unique<RecentFileMenu>(file, placeholder, spacer, std::move(onSelect));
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
    // findChildren() searches all depths, but a child created later is not covered.
    for (QWidget* child : w->findChildren<QWidget*>())
        watch(child);
}

bool RightClickRouter::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first because the cast is valid only for a mouse event. Returning true
    // ends the event here; an unhandled release could otherwise travel up to a watched parent and
    // run the callback again.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        onRightClick_();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvane
