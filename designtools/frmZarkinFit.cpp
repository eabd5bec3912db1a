// The design-tools window's fit: the Start/Stop command with its checks, the timer tick over the fit sequence,
// the running-fit panel, the end of a fit, the parameter grid of the stored fit and the plot hand-off.
#include "frmZarkin.h"

#include "DataImportBoxes.h"
#include "DesignDataLoad.h"
#include "FilePreProcessorImport.h"
#include "GeneralFunctions.h"
#include "Guarded.h"
#include "ModelCodes.h"
#include "NumberPattern.h"
#include "Pictures.h"
#include "ProgramState.h"
#include "RecentFileMenu.h"
#include "Resources.h"
#include "ScientificGraph.h"
#include "Seams.h"
#include "StatisticalAnalyzers.h"
#include "Ticker.h"
#include "ZarPlot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QToolButton>
#include <exception>

namespace corvane {

// The window is a function-local static, built on the first call and shared by each later caller,
// so the state it holds carries over between the Start command, the results display and the plot
// command.
GraphicalFitWindow& graphicalFitWindow() {
    static GraphicalFitWindow w;
    return w;
}

namespace {

constexpr int kTimerMs = 10;
// The progress bar fills this many times per hundred calls and starts over.
constexpr int kProgressMax = 100;
// Row heights are in twips and go through twToPx before the table uses them; a separator row is a
// sixth of a value row.
constexpr double kRowTw = 240;
constexpr double kSeparatorTw = 40;
constexpr int kStartPicture = 4208;
constexpr int kStopPicture = 4207;

const QString kNoFileToFit = QStringLiteral("No data file selected for Fitting to Begin.");
const QString kConstantColumn = QStringLiteral(
    "Warning: A problem has been detected\n\nEither:\n - the data file being used does not contain valid data\n"
    " - a label is assigned to a column containing constant values\n\n"
    "Please correct the problem before starting a model fit");
const QString kNoFiniteFit =
    QStringLiteral("The model fit ended without a usable result: a fitted value is not a finite number.\n\n"
                   "No model is shown and no tuning is offered. Please check the data and fit again.");
const QString kWarning1 = QStringLiteral(
    "Warning:  the time constant computed from the model fit \nis greater than the maximum time stamp in your data "
    "set. \n\nThis fit may be suspect.  Please consider whether: \n\n1. Data was collected long enough to allow the "
    "\n    dynamics of the process to be properly captured.\n2. This data is for an integrating process and would "
    "\n    best be described by the FOPDT Integrating model fit.");
const QString kWarning2 = QStringLiteral(
    "Warning:  The time constant computed from the model fit \nis greater than the maximum time stamp in your data "
    "set. \n\nThis fit may be suspect.  Please consider if: \n\n1. Data was not collected long enough to allow \n"
    "   the dynamics of the process to be properly captured.\n2. This data is for an integrating process and would "
    "\n   best be described by the FOPDT Integrating model fit.");
const QString kWarning3 = QStringLiteral(
    "Warning:  The lead time computed from the model fit is \ngreater than 10 times the maximum time stamp in your "
    "data set. \n\nThis fit may be suspect.  Your judgement is required to determine \nif this model actually "
    "describes the behavior of your process.");

// What a row of the parameter grid shows.
enum class Shown { None, K, T1, T2, TL, TD, KStar, Separator, SSE, J, R2 };
// The picture is the row's label in column 0 and the value picks the number written in column 1.
// The two are independent: code 13 puts Shown::J beside picture 1039, which stands beside
// Shown::SSE in the other layouts.
struct GridRow {
    int picture;
    Shown value;
};
constexpr GridRow kSep{4065, Shown::Separator};
constexpr GridRow kSSE{1039, Shown::SSE};
constexpr GridRow kR2{1049, Shown::R2};
constexpr GridRow kGain{1040, Shown::K};
constexpr GridRow kDead{1031, Shown::TD};
constexpr GridRow kKStar{1054, Shown::KStar};
constexpr GridRow kT2{1030, Shown::T2};

// The grid of each model code 1 to 14, row by row.
struct GridLayout {
    // The count of entries in use. Entries past it are zero-filled (picture 0, Shown::None) and
    // are not reached, because DisplayFitResults stops at this count; it must therefore match the
    // entries listed.
    int rows;
    std::array<GridRow, 8> row;
};
// Indexed by model code minus 1, so the order of these lines is the model numbering. Code 2 reads
// index 1: six rows, namely gain, T1, dead time, separator, SSE and R2. A new code needs its line
// here and a larger array size, since DisplayFitResults ignores codes beyond the size.
constexpr std::array<GridLayout, 14> kGridLayouts{{
    {5, {{kGain, {1028, Shown::T1}, kSep, kSSE, kR2}}},
    {6, {{kGain, {1028, Shown::T1}, kDead, kSep, kSSE, kR2}}},
    {5, {{{1054, Shown::K}, {1055, Shown::T1}, kSep, kSSE, kR2}}},
    {6, {{{1054, Shown::K}, {1055, Shown::T1}, kDead, kSep, kSSE, kR2}}},
    {6, {{kGain, {1029, Shown::T1}, kT2, kSep, kSSE, kR2}}},
    {7, {{kGain, {1029, Shown::T1}, kT2, kDead, kSep, kSSE, kR2}}},
    {7, {{kGain, {1029, Shown::T1}, kT2, {1032, Shown::TL}, kSep, kSSE, kR2}}},
    {8, {{kGain, {1029, Shown::T1}, kT2, {1032, Shown::TL}, kDead, kSep, kSSE, kR2}}},
    {6, {{kGain, {1047, Shown::T1}, {1048, Shown::T2}, kSep, kSSE, kR2}}},
    {7, {{kGain, {1047, Shown::T1}, {1048, Shown::T2}, kDead, kSep, kSSE, kR2}}},
    {4, {{kKStar, kSep, kSSE, kR2}}},
    {5, {{kKStar, kDead, kSep, kSSE, kR2}}},
    {4, {{kKStar, kSep, {1039, Shown::J}, kR2}}},
    {5, {{kKStar, kDead, kSep, kSSE, kR2}}},
}};

// The conversion works on rectangles only, so the height travels as the fourth member of an
// otherwise zero rectangle and the pixel height is read back.
int twToPx(double tw) { return toPixelRect(TwRect{0, 0, 0, tw}).height(); }

QString text(const std::string& s) { return QString::fromStdString(s); }

void warn(const QString& message, QWidget* parent) {
    platform::MsgBox(message, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), parent);
}

} // namespace

// Builds the fit sequence and replaces any earlier one. The sequence drives the window only
// through these callbacks, most of which capture this, so it must not outlive the window.
void frmZarkin::makeFitSequence() {
    FitSequence::Steps steps;
    steps.showProgress = [this] { ShowFitProgress(); };
    steps.finishFit = [this] { FinishFit(); };
    steps.refitChoice = [] { return refitChoice(); };
    steps.stopTimer = [this] { Timer1->setEnabled(false); };
    steps.guessesDone = [this] { initialGuessesIn(true); };
    // An injected clock is copied and kept in the member, so a later rebuild uses it again. The
    // default is the steady clock, which a change of the system time does not move, so measured
    // durations stay right.
    FitSequence::Clock clock = fitClock_ ? fitClock_ : [] { return std::chrono::steady_clock::now(); };
    // The guesses run beside the window: the Start click and the tick that ends pass 1 return at once.
    fit_ = std::make_unique<FitSequence>(std::move(steps), std::move(clock), fitBudget_, backgroundGuesses_);
}

// Stores the clock, the budget and the threading choice, then rebuilds the sequence so that they
// take effect. The rebuild drops the existing FitSequence with its progress, so the call belongs
// between fits.
void frmZarkin::setFitClock(FitSequence::Clock clock, std::chrono::nanoseconds budget, bool backgroundGuesses) {
    fitClock_ = std::move(clock);
    fitBudget_ = budget;
    backgroundGuesses_ = backgroundGuesses;
    makeFitSequence();
}

// ---------------------------------------------------------------------------------------------------------------
// Start and stop.

void frmZarkin::StartStopFitting() {
    // One command both starts and stops; whether the timer is enabled decides which. The data file
    // is read again before either path is taken.
    DesignToolsState& d = designTools();
    lblInitialGuess->setText(QStringLiteral("Initial Guesses are Being Computed"));
    if (!recheckDataFile())
        return;

    // Graphical models have no timed sequence: they pass the same checks, then open their own
    // window, and the code returns before the timer is toggled.
    if (ModelCodes::isGraphical(d.ModelOrder)) {
        if (!fitChecksPass())
            return;
        GraphicalFitWindow& graphical = graphicalFitWindow();
        if (graphical.available())
            graphical.show(*this, false);
        return;
    }

    // The old state is read before the toggle, because afterwards it could no longer tell a start
    // from a stop. On a start the timer is already enabled when the checks run; a refused check
    // switches it off again, so a refused start ends where it began.
    const bool wasRunning = Timer1->isEnabled();
    Timer1->setEnabled(!wasRunning);
    if (wasRunning) {
        // Stopping is left to the sequence. The button caption and the command lock are not
        // touched here; FinishFit resets them.
        fit_->stop();
        return;
    }
    if (!fitChecksPass())
        return;

    // The panel and the wait cursor stay up until the first tick that finds the guesses in.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    InitialGuessPanel->show();
    guessPanelUp_ = true;
    // Paints at once instead of waiting for the event loop, which does not get to run if start()
    // computes the guesses in the foreground.
    InitialGuessPanel->repaint();
    try {
        fit_->start();
    } catch (...) {
        // The guesses could not be started (no thread to be had): the window goes back to how it was before the
        // click, then the failure is reported once; the next Start tries again.
        const std::exception_ptr failure = std::current_exception();
        // The timer goes off before the failure is reported: a report that opens a dialog runs its
        // own event loop, and ticks would arrive there for a fit that never began.
        Timer1->setEnabled(false);
        initialGuessesIn(false);
        platform::Guarded("StartStopFitting", [&failure] { std::rethrow_exception(failure); });
        return;
    }
    // If no guessing is under way once start() returns, there is nothing to wait for and the panel
    // comes down here. With background guesses it stays until the guessesDone step calls the same
    // method.
    if (!fit_->guessing())
        initialGuessesIn(false);
    // Reached only after a successful start, so the refused and failed paths above have no button
    // or lock to undo.
    setStartStopButton(true);
    lockFitCommands(true);
}

// Takes down the guess panel and the wait cursor, whichever caller comes first. Override cursors
// form a stack, so each push in StartStopFitting needs exactly one pop; guessPanelUp_ makes a
// second call do nothing rather than pop a cursor that belongs to someone else.
void frmZarkin::initialGuessesIn(bool showState) {
    if (!guessPanelUp_)
        return;
    guessPanelUp_ = false;
    InitialGuessPanel->hide();
    QApplication::restoreOverrideCursor();
    if (showState)
        CurrentStatePanel->show();
    else
        repaint();
}

// True means "carry on", not "the file is good". With no file selected, or with one now too small,
// it still returns true and leaves the refusal to fitChecksPass; false is kept for a check that
// could not be completed.
bool frmZarkin::recheckDataFile() {
    DesignToolsState& d = designTools();
    if (d.DataFilePath == "NoneSelected")
        return true;
    // Only the file is checked: the loaded data set, its counts and its column labels stay as they are.
    // The check reads the whole file again: out of memory, the fit does not start.
    std::optional<FilePreProcessor::DataFileCounts> counts;
    // Two kinds of failure are told apart: an exception makes Guarded return false, while a check
    // that ends without a result leaves counts empty.
    if (!platform::Guarded("StartStopFitting", [&] { counts = FilePreProcessor::CheckDataFile(d.DataFilePath, this); }))
        return false;
    if (!counts)
        return false;
    // The counts are those of the file as it is on disk now, so a file shortened since it was
    // loaded is caught here although the data in memory is still complete.
    if (counts->rows < DesignDataLoad::kMinRows || counts->cols < DesignDataLoad::kMinCols) {
        warn(text(DesignDataLoad::tooLittleDataMessage(d.DataFileTitle, counts->rows, counts->cols)), this);
        // Clearing the path is what makes the following checks refuse the fit. Plotting and
        // labelling test the same marker, so they refuse as well until a file is opened again.
        d.DataFilePath = "NoneSelected";
        d.DataFileTitle = "NoneSelected";
    }
    return true;
}

// The tests run in order and the first failure ends them, so the user gets one message per
// attempt. The path comes first, since the ranges mean nothing without a file.
bool frmZarkin::fitChecksPass() {
    const DesignToolsState& d = designTools();
    // Switches the timer off before the message, because a message box runs an event loop in which
    // ticks could arrive. It returns false so that a check can refuse in a single return
    // statement.
    auto refuse = [this](const QString& message) {
        Timer1->setEnabled(false);
        warn(message, this);
        return false;
    };
    if (d.DataFilePath == "NoneSelected")
        return refuse(kNoFileToFit);
    // A minimum equal to the maximum means the column does not move: a controller output of 50 in
    // every row gives 50 == 50 and is refused, as there is no change to fit a model to.
    if (d.DataTMin == d.DataTMax || d.DataCOMin == d.DataCOMax || d.DataPVMin == d.DataPVMax)
        return refuse(kConstantColumn);
    std::string message;
    if (!FilePreProcessor::CheckTimeOrder(message, true))
        return refuse(text(message));
    // An empty string means the values passed; otherwise the string is itself the message to show.
    if (const std::string beyond = FilePreProcessor::CheckFitValues(); !beyond.empty())
        return refuse(text(beyond));
    return true;
}

// The face shows what the next click will do, so a running fit shows Stop. Only the appearance
// changes here; the menu item takes its text from the button so that the two agree.
void frmZarkin::setStartStopButton(bool running) {
    QToolButton* b = toolbarButton(QStringLiteral("StartFitting"));
    const QString caption = running ? QStringLiteral("Stop Fitting") : QStringLiteral("Start Fitting");
    b->setIcon(platform::pictureIcon(running ? kStopPicture : kStartPicture));
    b->setText(caption);
    b->setToolTip(caption);
    mnuTask[1]->setText(b->toolTip());
}

// ---------------------------------------------------------------------------------------------------------------
// The tick and its steps.

void frmZarkin::Timer1_Timer() {
    // The state panel must be shown before the tick. The tick may end the fit and run FinishFit,
    // which hides the panel; in the opposite order the panel would reappear after the end.
    if (!fit_->guessing())
        CurrentStatePanel->show();
    fit_->tick();
}

void frmZarkin::ComputeInitialGuesses(double& Pass) { fit_->ComputeInitialGuesses(Pass); }

void frmZarkin::ShowFitProgress() {
    const DesignToolsState& d = designTools();
    const int count = fit_->IterationCount;
    // A table returns null for a cell that was never set, so the item is created on first use and
    // then belongs to the table. Later ticks reuse it.
    auto cell = [this](int row) {
        QTableWidgetItem* item = CurrentStateGrid->item(row, 1);
        if (!item) {
            item = new QTableWidgetItem;
            CurrentStateGrid->setItem(row, 1, item);
        }
        return item;
    };
    cell(0)->setText(QString::number(count));
    ProgressBar->setMaximum(kProgressMax);
    // The remainder makes the bar wrap: 250 calls show 50 and 300 calls show 0.
    ProgressBar->setValue(count % kProgressMax);
    const bool refit = refitChoice() == 1;
    // The pass number is floating point, so 1.5 separates pass 1 from pass 2 without an exact
    // comparison. A refit from the user's guess counts as first, whatever the pass.
    const bool first = refit || fit_->FitPass < 1.5;
    // Entry 4 holds the objective of the first search and entry 10 that of the second, the same
    // places from which DisplayFitResults reads J.
    cell(1)->setText(text(formatPattern(d.FitParams(1, first ? 4 : 10), "#####0.00#######")));
    CurrentStatePanel->setTitle(refit   ? QStringLiteral("User defined initial guess")
                                : first ? QStringLiteral("First initial guess")
                                        : QStringLiteral("Second initial guess"));
}

// Ends a fit in a fixed order: commands unlocked, results concluded, refit values handed to the
// plot window, grid filled, warnings given, plot opened. The refit values must be in place before
// the plot is shown, since it is modal.
void frmZarkin::FinishFit() {
    CurrentStatePanel->hide();
    setStartStopButton(false);
    lockFitCommands(false);

    const FitConclusion end = ConcludeFit();
    plot::ZarPlot& z = plot::zarPlot();
    z.RefitT1 = end.RefitT1;
    z.RefitT2 = end.RefitT2;
    z.RefitTMin = end.RefitTMin;
    z.RefitTMax = end.RefitTMax;

    DisplayFitResults();
    UpdateFormAppearance();
    // Without finite values the command stops after the one message, so neither the time-constant
    // warnings nor the plot follow.
    if (end.notFinite) {
        warn(kNoFiniteFit, this);
        return;
    }
    for (int w : end.warnings)
        warn(w == 1 ? kWarning1 : w == 2 ? kWarning2 : kWarning3, this);
    // This stays last: the plot can ask for labelling or a refit, and cmdPlot_Click then starts a
    // new fit before it returns here.
    cmdPlot_Click();
}

// ---------------------------------------------------------------------------------------------------------------
// Commands locked while a fit runs.

bool frmZarkin::commandLocked(const QString& key) const {
    // These keys and the table in lockFitCommands must name the same commands; otherwise a command
    // could look enabled and still be refused, or the reverse.
    static const QStringList locked{QStringLiteral("Open"), QStringLiteral("LabelData"), QStringLiteral("SelectModel"),
                                    QStringLiteral("Plot"), QStringLiteral("Export"),    QStringLiteral("Save")};
    return fitRunning_ && locked.contains(key);
}

void frmZarkin::lockFitCommands(bool locked) {
    fitRunning_ = locked;
    // A command that is not built yet stays disabled when the lock ends.
    struct Command {
        QAction* item;
        const char* key;
    };
    // Export has a toolbar button but no menu item in this table, hence the null pointer and the
    // test before the item is used.
    const Command commands[] = {{mnuFileItem[0], "Open"}, {mnuFileItem[1], "LabelData"}, {mnuFileItem[2], "Save"},
                                {mnuFileItem[3], "Plot"}, {mnuTask[3], "SelectModel"},   {nullptr, "Export"}};
    for (const Command& c : commands) {
        const QString key = QString::fromLatin1(c.key);
        QToolButton* b = toolbarButton(key);
        const bool available = commandAvailable(key);
        b->setEnabled(available && !locked);
        if (c.item)
            c.item->setEnabled(available && !locked);
    }
    // Starts at 1, so entry 0 of the recent-file menu keeps its state.
    for (int i = 1; i < recent_->size(); ++i)
        recent_->item(i)->setEnabled(!locked);
    // Choosing another minimum runs DisplayFitResults, which overwrites FitParams, the very record
    // a running fit reports its progress from.
    cmbSelectMinima->setEnabled(!locked);
}

// ---------------------------------------------------------------------------------------------------------------
// The stored fit on show.

void frmZarkin::DisplayFitResults() {
    DesignToolsState& d = designTools();
    const int m = d.ModelOrder;
    // The first column is the status: -1 means no fit is stored, and 0 marks an interrupted one,
    // as tested below. Returning here leaves the grid with its former content.
    if (m < 1 || m > static_cast<int>(kGridLayouts.size()) || d.FitResults(m, 1) == -1.0)
        return;
    // A stored row has three leading entries, then two blocks of six in the order J, K, T1, T2,
    // TL, TD. The first minimum fills 4 to 9 and the second 10 to 15, so for the second fit K is
    // read from 11 and TD from 15.
    const int first = d.ShownFit(m) == 2 ? 10 : 4;
    const double J = d.FitResults(m, first);
    const double K = d.FitResults(m, first + 1);
    const double T1 = d.FitResults(m, first + 2);
    const double T2 = d.FitResults(m, first + 3);
    const double TL = d.FitResults(m, first + 4);
    const double TD = d.FitResults(m, first + 5);
    if (d.FitResults(m, 1) == 0.0 && K != 0.0 && !ModelCodes::isGraphical(m))
        warn(QStringLiteral("Previous attempt to fit the current model was interrupted before fit converged.\n\n"
                            "Intermediate model fit will be displayed."),
             this);

    // The stored fit becomes the parameter vector, and its curves are recomputed.
    for (int i = 1; i <= 15; ++i)
        d.FitParams(1, i) = d.FitResults(m, i);
    if (ModelCodes::isGraphical(m)) {
        GraphicalFitWindow& graphical = graphicalFitWindow();
        // The lead-time entry of a graphical fit holds its steady controller output, taken as stored.
        if (graphical.available() && T1 != 0.0)
            graphical.CalcFOIntModel(K / T1, TL, TD);
    } else {
        // The routine gets raw pointers to both records, so the copy into FitParams has to be
        // finished before this call.
        corvTools().PLOTDATA(d.DesignData.data(), d.FitParams.data());
    }
    // Must come before the rows are filled: the SSE and R2 rows read FitSSE and FitRSquared.
    StatisticalAnalyzers::ComputeFitStatistics();

    const GridLayout& layout = kGridLayouts[static_cast<std::size_t>(m - 1)];
    ModelParamGrid->clearContents();
    // clearContents removes items but not cell widgets, so the old picture labels are taken out
    // one by one, over the old row count and before it changes.
    for (int r = 0; r < ModelParamGrid->rowCount(); ++r)
        ModelParamGrid->removeCellWidget(r, 0);
    ModelParamGrid->setRowCount(layout.rows);
    for (int r = 0; r < layout.rows; ++r) {
        const GridRow& row = layout.row[static_cast<std::size_t>(r)];
        ModelParamGrid->setRowHeight(r, twToPx(row.value == Shown::Separator ? kSeparatorTw : kRowTw));
        auto* label = new PicturePanel;
        label->setObjectName(QStringLiteral("ModelParamGrid(%1,0)").arg(r));
        label->setFrameStyle(QFrame::NoFrame);
        label->setPicture(row.picture);
        ModelParamGrid->setCellWidget(r, 0, label);
        std::string value;
        switch (row.value) {
        case Shown::K:
            value = GeneralFunctions::FormatByMagnitude(K);
            break;
        case Shown::T1:
            value = GeneralFunctions::FormatByMagnitude(T1);
            break;
        case Shown::T2:
            value = GeneralFunctions::FormatByMagnitude(T2);
            break;
        case Shown::TL:
            value = GeneralFunctions::FormatByMagnitude(TL);
            break;
        case Shown::TD:
            value = GeneralFunctions::FormatByMagnitude(TD);
            break;
        case Shown::KStar:
            // An integrator gain needs a time constant to divide by.
            value = T1 != 0.0 ? GeneralFunctions::FormatByMagnitudePrecise(K / T1) : " -- ";
            break;
        case Shown::SSE:
            value = GeneralFunctions::FormatByMagnitude(d.FitSSE);
            break;
        case Shown::J:
            value = GeneralFunctions::FormatByMagnitude(J);
            break;
        case Shown::R2:
            value = GeneralFunctions::FormatByMagnitude(d.FitRSquared);
            break;
        // These rows keep an empty string, so the cell still receives an item, without text.
        case Shown::None:
        case Shown::Separator:
            break;
        }
        ModelParamGrid->setItem(r, 1, new QTableWidgetItem(text(value)));
    }
    // Zero stands for "no time constant given by the user", so a newly shown fit begins with the
    // computed ones.
    ComputeControllerTunings(0);
}

void frmZarkin::cmbSelectMinima_Click() {
    DesignToolsState& d = designTools();
    const int m = d.ModelOrder;
    if (m < 1 || m > d.FitResults.rows)
        return;
    const short best = d.BestFit(m);
    // Column 3 holds the number of the minimum on show. List index 0 means the best one and index
    // 1 the other: with best 2, index 0 stores 2 and index 1 stores 1.
    d.FitResults(m, 3) = cmbSelectMinima->currentIndex() == 1 ? (best == 1 ? 2 : 1) : best;
    DisplayFitResults();
}

// ---------------------------------------------------------------------------------------------------------------
// The plot.

void frmZarkin::cmdPlot_Click() {
    DesignToolsState& d = designTools();
    const int m = d.ModelOrder;
    if (d.DataFilePath == "NoneSelected") {
        warn(QStringLiteral("Design Tools cannot plot data.\n\nNo valid data file has been selected.\n"
                            "Please open another data file."),
             this);
        return;
    }
    // isVisibleTo asks whether the panel would show if this window did, so the answer does not
    // depend on the window itself being visible.
    if (ModelParameterPanel->isVisibleTo(this) && ModelCodes::isGraphical(m)) {
        GraphicalFitWindow& graphical = graphicalFitWindow();
        if (graphical.available())
            graphical.show(*this, true);
        return;
    }
    plot::ZarPlot& z = plot::zarPlot();
    z.SetPlotForDesignTools();
    z.Pesgo1().redraw();
    z.place(ownedWindowRect(), form::stateOf(*this));
    // A widget that still holds the mouse grab would keep receiving the mouse events meant for the
    // modal plot.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    z.AutoRescaleYAxes();
    form::setOwner(z, this);
    // Blocks until the plot is closed. The code below then acts on what was chosen there, through
    // EditOption and RefitChoice.
    platform::ShowModal(z);
    show();

    const bool inTable = m >= 1 && m <= d.FitResults.rows;
    // Index 0 if the minimum on show is the best, otherwise 1: best 2 with 2 on show gives 0, with
    // 1 on show gives 1. A model code outside the table also gives 1, without reading the table.
    const int item = inTable && d.BestFit(m) == d.FitResults(m, 3) ? 0 : 1;
    // Choosing runs the list's handler also when the item is chosen already.
    if (cmbSelectMinima->currentIndex() == item)
        cmbSelectMinima_Click();
    else
        cmbSelectMinima->setCurrentIndex(item);
    DisplayFitResults();
    if (z.EditOption != 0) {
        // The request is cleared before it is carried out, so it is not repeated the next time the
        // plot closes.
        z.EditOption = 0;
        LabelDataSet();
    }
    if (z.RefitChoice != 0) {
        // StartStopFitting toggles, so an enabled timer would turn this refit request into a stop.
        Timer1->setEnabled(false);
        StartStopFitting();
    }
}

} // namespace corvane
