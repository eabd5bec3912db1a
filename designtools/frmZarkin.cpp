/*
 * Runs the design-tools main window: it turns menu, toolbar and window events into commands, keeps
 * the chosen model in step with the fitting library and the display, and tidies up on closing.
 * Commands from the toolbar and from popped-up menus end in the same methods, most of them behind
 * commandLocked. The state lives in designTools(), where the text "NoneSelected" stands for having
 * no data file. A model choice goes through ApplyModelChoice, and every close handled here goes
 * through unloadMe, which runs Form_QueryUnload before Form_Unload.
 */
#include "frmZarkin.h"

#include "AboutDialog.h"
#include "CorvToolsApi.h"
#include "Help.h"
#include "Launcher.h"
#include "ModelCodes.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "RecentFileMenu.h"
#include "RecentFiles.h"
#include "Resources.h"
#include "Seams.h"
#include "Ticker.h"
#include "ZarPlot.h"
#include "frmDMCTuningValues.h"
#include "frmLabelData.h"
#include "frmNomenclature.h"
#include "frmSelectModel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace corvane {

// Bundles three steps for the label-data window: load its grid, show it modally over an owner at a
// given place and state, and report whether something changed.
LabelDataWindow defaultLabelDataWindow() {
    return {[] { labelData().LoadRawDataToGrid(); },
            [](QWidget& owner, const TwRect& outerTw, FormState state) {
                frmLabelData& grid = labelData();
                form::setOwner(grid, &owner);
                grid.place(outerTw, state);
                platform::ShowModal(grid);
            },
            [] { return labelData().SomethingChanged; }};
}

// Returns a reference to one shared set, built on the first call, so assigning to it replaces the
// steps for later callers as well.
LabelDataWindow& labelDataWindow() {
    static LabelDataWindow w = defaultLabelDataWindow();
    return w;
}

namespace {
// The menu item groups, read by the dispatch of a chosen item.
const char* const kGroup = "menuGroup";
const char* const kIndex = "menuIndex";
} // namespace

frmZarkin::frmZarkin() : QMainWindow(nullptr) {
    setObjectName(QStringLiteral("frmZarkin"));
    platform::helpOnF1(*this, [this] { cmdHelp_Click(0); });
    setWindowTitle(QStringLiteral("Design Tools"));
    // The controls and menus are only built here; model, grids and texts are filled in by
    // Form_Load, which must follow before the window is used.
    buildControls();
    buildMenus();
    menuBar()->setFixedHeight(kMenuBarPx);
}

frmZarkin::~frmZarkin() = default;

// ---------------------------------------------------------------------------------------------------------------
// Loading.

void frmZarkin::Form_Load() {
    DesignToolsState& d = designTools();
    bLabelDataCanOpen = false;
    bOpenFileFails = false;
    SteadyState = true;
    RecentFileToOpen.clear();

    // First order plus dead time, in the library too.
    d.ModelOrder = 2;
    // The library takes the model number as a double through a pointer, so it needs a variable of
    // its own.
    double code = 2.0;
    corvTools().SETKMOD(&code);

    d.ForgetAllFits();
    d.FitParams(1, 1) = -1.0;

    loadGrids();

    {
        // The hidden model list shows the default code without applying it a second time here: the load
        // applies it through the list as the window always did.
        cmbModel->blockSignals(true);
        cmbModel->clear();
        for (int n = 101; n <= 108; ++n)
            cmbModel->addItem(platform::resString(n));
        // Adding the first item to an empty combo box selects it. Going back to -1 while signals
        // are blocked makes the selection below a real change, which then raises the signal.
        cmbModel->setCurrentIndex(-1);
        cmbModel->blockSignals(false);
    }
    // Set before the model is applied, because UpdateFormAppearance reads the path to decide on
    // the file label.
    d.DataFilePath = "NoneSelected";
    d.DataFileTitle = "NoneSelected";
    // List positions start at 0 and model numbers at 1, so model 2 is item 1, and the handler adds
    // the 1 back.
    cmbModel->setCurrentIndex(d.ModelOrder - 1);

    setWindowIcon(platform::pictureIcon(platform::kProgramIcon));
    SetPicEquation(d.ModelOrder);

    UpdateFormAppearance();
    SetTabOrder();

    InitialGuessPanel->hide();
    CurrentStatePanel->hide();
    Form_Resize();
}

// ---------------------------------------------------------------------------------------------------------------
// Window state.

void frmZarkin::UpdateFormAppearance() {
    // Brings the window in line with the current model and data file. The parameter and tuning
    // panels show only when the model has a stored fit, and without one a tuning window that is
    // already loaded is hidden too.
    DesignToolsState& d = designTools();
    lblFileName->setText(d.DataFilePath != "NoneSelected"
                             ? QStringLiteral("Data File: ") + QString::fromStdString(d.DataFileTitle)
                             : QString());
    const int m = d.ModelOrder;
    const bool fit = d.HasStoredFit(m);
    ModelParameterPanel->setVisible(fit);
    pnlPIDTuning->setVisible(fit);
    if (!fit && frmDMCTuningValues::isLoaded())
        frmDMCTuningValues::form().hide();

    // FitResults has a row per model number, counted from 1. A number outside the table must fail
    // here, before the row is read.
    const bool inTable = m >= 1 && m <= d.FitResults.rows;
    if (inTable && d.FitResults(m, 2) >= 2) {
        if (refitChoice() == 0)
            platform::MsgBox(QStringLiteral("Two Models Fit This Data with similar\nsum of squared errors (SSE)\n\n"
                                            "Displaying Best Model (lowest SSE)"),
                             platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), this);
        // Choosing the first item shows the best fit, also when it was chosen already.
        if (cmbSelectMinima->currentIndex() == 0)
            cmbSelectMinima_Click();
        else
            cmbSelectMinima->setCurrentIndex(0);
        // The panel for choosing between the two fits is offered only while the plot has no refit
        // choice of its own.
        InitialGuessSelectionPanel->setVisible(refitChoice() == 0);
    } else {
        InitialGuessSelectionPanel->hide();
    }
}

int frmZarkin::refitChoice() {
    // Only a plot that already exists is asked; having none counts as choice 0.
    const plot::ZarPlot* p = plot::existingZarPlot();
    return p ? p->RefitChoice : 0;
}

void frmZarkin::AddToRecentFiles(const std::string& path, bool remove) {
    RecentFileList::UpdateRecentFiles(path, remove);
    // Rebuilds the recent-file menu at once, so that it shows the changed list.
    Form_Activate();
}

// Refreshes the recent-file menu. It can be called by activation events as well as directly, so it
// does nothing before the menu exists or after the window is unloaded.
void frmZarkin::Form_Activate() {
    if (unloaded_ || !recent_)
        return;
    recent_->rebuild(RecentFileList::GetRecentFiles(), RecentFileList::GetRecentFileCount());
    // The lock is applied again after the rebuild, so that it also covers the new menu entries
    // during a fit.
    if (fitRunning_)
        lockFitCommands(true);
}

void frmZarkin::SetTabOrder() {
    // The chain depends on the tab in front. With tab 2 it runs through the time units, the
    // sample-time controls and the two generate buttons, otherwise through the time constant box
    // and its help button. Both start at the tabs and end at the symbols button.
    const bool dmc = TuningTab->currentIndex() == 2;
    QList<QWidget*> order{TuningTab};
    if (dmc)
        order << cmbTimeUnits << cmbCompSpecSamT << txtSamT << cmbSamTUnits << cmdGenerateDMCTuning[0]
              << cmdGenerateDMCTuning[1];
    else
        order << txtIMC_TC << cmdHelp[1];
    order << cmdSymbols;
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    // The sample-time box takes the focus by the sample-time choice alone (styleSampleTimeBox).
    for (QWidget* w : {static_cast<QWidget*>(PIDTuningGrid), static_cast<QWidget*>(PIDTuningGridCons),
                       static_cast<QWidget*>(CurrentStateGrid), static_cast<QWidget*>(ProgressBar),
                       static_cast<QWidget*>(cmbSelectMinima)})
        w->setFocusPolicy(Qt::NoFocus);
}

void frmZarkin::SaveModelFit() {
    if (designTools().DataFilePath != "NoneSelected") {
        WriteModelFitReport();
        return;
    }
    platform::MsgBox(QStringLiteral("Design Tools cannot save data.\n\nNo valid data file has been selected.\n"
                                    "Please open another data file."),
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), this);
}

void frmZarkin::ShowNavigateMenu() { popup(mnuNavigate, QCursor::pos()); }

void frmZarkin::popup(QMenu* menu, const QPoint& globalPos) {
    // An item chosen from a popped-up menu runs once the menu has closed.
    if (QAction* chosen = platform::PopupMenuDeferred(*menu, globalPos, inPopup_, this))
        dispatch(chosen);
}

// Actions carry their group and position as properties, and the group picks the handler. Recent
// files keep their position under a separate property, "index". An action with an unknown group is
// ignored.
void frmZarkin::dispatch(QAction* action) {
    const QString group = action->property(kGroup).toString();
    const int index = action->property(kIndex).toInt();
    if (group == QLatin1String("mnuFileItem"))
        mnuFileItem_Click(index);
    else if (group == QLatin1String("mnuNavigate"))
        mnuNavigate_Click(index);
    else if (group == QLatin1String("mnuTask"))
        mnuTask_Click(index);
    else if (group == QLatin1String("mnuHelp"))
        mnuHelpItem_Click(index);
    else if (group == QLatin1String("mnuFileExit"))
        mnuFileExit_Click();
    else if (group == QLatin1String("mnuSelectRecentFile"))
        mnuSelectRecentFile_Click(action->property("index").toInt());
}

// The lock is tested once for each key before a command is chosen. The same key names are used by
// the menu handlers, so both routes obey one set of locks.
void frmZarkin::Toolbar1_ButtonClick(const QString& key) {
    if (commandLocked(key))
        return;
    if (key == QLatin1String("Open"))
        cmdOpen_Click();
    else if (key == QLatin1String("LabelData"))
        LabelDataSet();
    else if (key == QLatin1String("SelectModel"))
        SelectModel();
    else if (key == QLatin1String("StartFitting"))
        StartStopFitting();
    else if (key == QLatin1String("Plot"))
        cmdPlot_Click();
    else if (key == QLatin1String("Export"))
        ImplementParameters();
    else if (key == QLatin1String("Save"))
        SaveModelFit();
    else if (key == QLatin1String("Navigate"))
        ShowNavigateMenu();
    else if (key == QLatin1String("Help"))
        cmdHelp_Click(0);
}

void frmZarkin::mnuFileItem_Click(int Index) {
    // The position of each key must match its case below: index 2 is "Save" and leads to
    // SaveModelFit. The range test comes before the lookup, so other indexes fall through to the
    // default case.
    static const char* const keys[] = {"Open", "LabelData", "Save", "Plot"};
    if (Index >= 0 && Index < 4 && commandLocked(QString::fromLatin1(keys[Index])))
        return;
    switch (Index) {
    case 0:
        cmdOpen_Click();
        break;
    case 1:
        LabelDataSet();
        break;
    case 2:
        SaveModelFit();
        break;
    case 3:
        cmdPlot_Click();
        break;
    default:
        break;
    }
}

void frmZarkin::mnuNavigate_Click(int Index) {
    if (Index == 6)
        unloadMe();
}

void frmZarkin::mnuSelectRecentFile_Click(int Index) {
    if (commandLocked(QStringLiteral("Open")))
        return;
    // The path is read before the recent list is updated, because the index refers to the menu as
    // it stood when the user chose.
    const QString path = recent_->path(Index);
    // Hands the path to cmdOpen_Click through the member. It is cleared afterwards so that a later
    // Open does not find an old path.
    RecentFileToOpen = path;
    RecentFileList::UpdateRecentFiles(path.toStdString(), false);
    cmdOpen_Click();
    RecentFileToOpen.clear();
    Form_Activate();
}

void frmZarkin::mnuFileExit_Click() { unloadMe(); }

void frmZarkin::mnuTask_Click(int Index) {
    // Starting or stopping a fit is passed on without a lock test here, whereas choosing a model
    // is refused while that command is locked.
    if (Index == 1)
        StartStopFitting();
    else if (Index == 3 && !commandLocked(QStringLiteral("SelectModel")))
        SelectModel();
}

void frmZarkin::mnuHelpItem_Click(int Index) {
    switch (Index) {
    case 0:
        platform::ShowHelp(0);
        break;
    case 1:
        AboutDialog::ShowAckMsgBox(this);
        break;
    case 2:
        AboutDialog::ShowMoreInfoMsgBox(this);
        break;
    default:
        break;
    }
}

// The help button with index 1 follows the tab in front: tab 2 opens topic 380, the others 360.
void frmZarkin::cmdHelp_Click(int Index) {
    if (Index == 0)
        platform::ShowHelp(150);
    else if (Index == 1)
        platform::ShowHelp(TuningTab->currentIndex() == 2 ? 380 : 360);
}

// ---------------------------------------------------------------------------------------------------------------
// Model choice.

void frmZarkin::SelectModel() {
    // The picker needs the current code before Form_Load, which sets its boxes from it. While it
    // is open it changes the equation shown here, but neither ModelOrder nor the library.
    DesignToolsState& d = designTools();
    frmSelectModel picker(*this);
    picker.Constructor(d.ModelOrder);
    picker.Form_Load();
    form::centreOverOwner(picker, this);
    platform::ShowModal(picker);
    const int code = picker.GetOrder();
    // Runs after Cancel too. GetOrder then returns the old code, and applying it puts back the
    // equation that the previews replaced.
    ApplyModelChoice(code);
    if (ModelCodes::disablesDMCTab(code)) {
        // The window leaves tab 2 before that tab is disabled, so the choice of the new front tab
        // is made here and not by the tab widget.
        TuningTab->setCurrentIndex(0);
        TuningTab->setTabEnabled(2, false);
    } else {
        TuningTab->setTabEnabled(2, true);
    }
    DisplayFitResults();
    Form_Activate();
}

void frmZarkin::ApplyModelChoice(int Index) {
    DesignToolsState& d = designTools();
    // An index that is no model code leaves ModelOrder as it was. Unless the index is graphical,
    // the library is then sent that unchanged number, so the two stay in step.
    if (ModelCodes::isCode(Index))
        d.ModelOrder = static_cast<short>(Index);
    // A graphical model is not reported to the library, which keeps the model it was last given.
    if (!ModelCodes::isGraphical(Index)) {
        double code = d.ModelOrder;
        corvTools().SETKMOD(&code);
    }
    SetPicEquation(Index);
    DisplayFitResults();
    UpdateFormAppearance();
}

void frmZarkin::SetPicEquation(int Index) {
    // A code without a picture leaves the previous equation in place. The picker calls this for
    // its previews, so it must not touch the model itself.
    if (const auto picture = ModelCodes::equationPicture(Index)) {
        imgEquation->setPicture(*picture, true);
        placeEquation();
    }
}

int frmZarkin::equationPicture() const { return imgEquation->pictureNumber(); }

void frmZarkin::cmbModel_Change() { ApplyModelChoice(cmbModel->currentIndex() + 1); }

void frmZarkin::cmbModel_Click() {
    ApplyModelChoice(cmbModel->currentIndex() + 1);
    Form_Resize();
}

void frmZarkin::cmdSymbols_Click() {
    frmNomenclature dlg(this);
    dlg.Form_Load();
    form::setOwner(dlg, this);
    platform::ShowModal(dlg);
    Form_Activate();
}

// ---------------------------------------------------------------------------------------------------------------
// Closing.

void frmZarkin::Form_QueryUnload() {
    // The main window comes back, in this window's state, only if DesignToolsActive is not set.
    // The flag is cleared in either case.
    if (!shell().DesignToolsActive)
        launcher().showMain(form::stateOf(*this));
    shell().DesignToolsActive = false;
}

void frmZarkin::Form_Unload() {
    DesignToolsState& d = designTools();
    // An unfinished fit is dropped: its model's row stays as the start left it, never fitted. Guesses still
    // running are waited for: nothing else may reach the library before they are done.
    fit_->waitForGuesses();
    // The timer is stopped only after the guesses have finished, and the fit then no longer counts
    // as running.
    Timer1->setEnabled(false);
    fitRunning_ = false;
    // Returns to the state without a data file, which SaveModelFit and UpdateFormAppearance test
    // for.
    d.DataFilePath = "NoneSelected";
    d.DataFileTitle = "NoneSelected";
    shell().DesignToolsActive = false;
    if (frmDMCTuningValues::isLoaded())
        frmDMCTuningValues::form().hide();
}

// The close box, File Exit and the last navigation item handled here all end in this method.
// Form_QueryUnload has to run first, since it reads DesignToolsActive and Form_Unload clears it.
// The launcher also receives unloaded_, which Form_Activate checks.
void frmZarkin::unloadMe() {
    launcher().unloadWindow(ModuleId::DesignTools, *this, unloaded_, [this] {
        Form_QueryUnload();
        Form_Unload();
    });
}

void frmZarkin::closeEvent(QCloseEvent* e) {
    e->accept();
    unloadMe();
}

void frmZarkin::changeEvent(QEvent* e) {
    // Only gaining activation counts; the same event also arrives when the window loses it.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QMainWindow::changeEvent(e);
}

void frmZarkin::mouseReleaseEvent(QMouseEvent* e) {
    // A right click opens the File menu at the pointer and is not passed on to the base class.
    if (e->button() == Qt::RightButton) {
        popup(mnuFile, e->globalPosition().toPoint());
        return;
    }
    QMainWindow::mouseReleaseEvent(e);
}

void frmZarkin::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

// Registers a factory, so no window is made at this point. When the launcher calls it, Form_Load
// runs before the pointer is returned, and the launcher receives a window with its default model
// already applied.
void registerDesignTools(Launcher& l) {
    l.registerWindow(ModuleId::DesignTools, [] {
        auto* w = new frmZarkin;
        w->Form_Load();
        return w;
    });
}

} // namespace corvane
