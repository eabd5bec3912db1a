// The design-tools window's tuning panel (the correlation grids and the DMC tab), the model fit report and
// the Implement command.
#include "CommonProc.h"
#include "ControllerTunings.h"
#include "DMCTuning.h"
#include "DialogControls.h"
#include "FormGeometry.h"
#include "GeneralFunctions.h"
#include "ModelFitReport.h"
#include "NumberText.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "Resources.h"
#include "Seams.h"
#include "ShownValue.h"
#include "TextFile.h"
#include "Twips.h"
#include "dlgDMCTuningMIMO.h"
#include "frmDMCTuningValues.h"
#include "frmEditor.h"
#include "frmExport.h"
#include "frmZarkin.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>

namespace corvane {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

const QString kExplanation = QStringLiteral(
    "Controller tuning values are not available for this model.\n\n"
    "The First Order Plus Dead Time (FOPDT) model should be used for controller tuning.\n\n"
    "The exception is for non-self regulating (also called integrating) processes.  These processes do not "
    "settle at a new steady state when forced by a step in a manipulated variable.  Such processes should be "
    "modeled and tuned using the FOPDT with Integrator model.");

const QString kSampleTimeNotPositive = QStringLiteral("The specified DMC sample time must be greater than zero.");
const QString kDMCFailed = QStringLiteral("DMC tuning values cannot be computed for this model.");
const QString kFileError = QStringLiteral("Error occurred while trying to close file, please retry.\n");

// The button face of a locked box.
const QColor kButtonFace(0xF0, 0xF0, 0xF0);

// The height is exactly seven rows of 240 twips, 7 * 240 = 1680, matching the seven rows sized in
// fillTuningGrids. Change the two together.
constexpr double kGridRowTw = 240, kGridHeightTw = 1680;

void warn(QWidget* owner, const QString& text) {
    platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString(), owner);
}

// The hourglass while a command works; the pointer is restored on every path.
struct Hourglass {
    // Override cursors stack, so the constructor's push must be matched by one pop. Copying is
    // deleted because a copy would pop a second time.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// A list's selection from a unit setting (whole values 0 to 2 only); false when the setting names none.
bool selectRounded(QComboBox* list, double setting) {
    // Rounding goes to the nearest whole number with halves to the even one, so 1.4 selects 1, 0.5
    // selects 0 and 1.5 selects 2. A setting that yields no integer, or one outside the list,
    // leaves the selection alone.
    const auto index = RoundHalfEven<int>(setting);
    if (!index || *index < 0 || *index >= list->count())
        return false;
    // Signals are held back so that the selection alone does not run the list's handler. A caller
    // that wants the handler calls it itself, and it then runs once whether or not the index
    // changed.
    QSignalBlocker block(list);
    list->setCurrentIndex(*index);
    return true;
}

} // namespace

void frmZarkin::connectTuningPanel() {
    connect(TuningTab, &QTabWidget::currentChanged, this, [this] { TuningTab_Click(); });
    // Return is passed on as key code 13, the one code the handler acts on. The handler's result
    // is dropped here.
    connect(txtIMC_TC, &QLineEdit::returnPressed, this, [this] { txtIMC_TC_KeyPress(13); });
    connect(cmbTimeUnits, &QComboBox::currentIndexChanged, this, [this] { cmbTimeUnits_Click(); });
    connect(cmbSamTUnits, &QComboBox::currentIndexChanged, this, [this] { cmbSamTUnits_Click(); });
    connect(cmbCompSpecSamT, &QComboBox::currentIndexChanged, this, [this] { cmbCompSpecSamT_Click(); });
    // The index is captured by value, so each button keeps its own number: 0 for the single-loop
    // tuning and 1 for MIMO.
    for (int i = 0; i < 2; ++i)
        connect(cmdGenerateDMCTuning[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdGenerateDMCTuning_Click(i); });
}

// ---------------------------------------------------------------------------------------------------------------
// Correlation tunings.

void frmZarkin::ComputeControllerTunings(double UserTC) {
    // Recomputes the tunings for the current model and rebuilds the panel around them. A UserTC of
    // 0 means the user gave no time constant. It is called after each display of a fit and after
    // each entry in the time-constant box.
    DesignToolsState& d = designTools();
    // The calculation works on a copy of the two time constants. They go back to the members only
    // if a fit exists, so without one both the values and the panel stay as they were.
    ControllerTunings::ClosedLoop tc{StandardClosedLoopTC, ConservativeClosedLoopTC};
    const ControllerTunings::Outcome outcome = ControllerTunings::compute(d, UserTC, tc);
    if (outcome == ControllerTunings::Outcome::NotFitted)
        return;
    StandardClosedLoopTC = tc.standard;
    ConservativeClosedLoopTC = tc.conservative;

    // The box shows the value of the selected tab, as its caption says.
    const int tab = TuningTab->currentIndex();
    // Only tab 1 shows the conservative value. The DMC tab falls to the standard one, which does
    // no harm as its box is hidden.
    txtIMC_TC->setText(
        qs(GeneralFunctions::FormatByMagnitude(tab == 1 ? ConservativeClosedLoopTC : StandardClosedLoopTC)));
    PanelIMC->hide();
    pnlPIDTuning->show();
    PIDTuningGrid->hide();

    const int m = d.ModelOrder;
    // A model without correlation tunings gets the explanation in place of the tabs, and the
    // method ends before any grid is filled.
    const bool tunings = ControllerTunings::hasTunings(m);
    TuningTab->setVisible(tunings);
    // The time-constant panel belongs to the PID pages; the DMC page has no use for it.
    PanelIMC->setVisible(tunings && tab != 2);
    TuningWarningLabel->setVisible(!tunings);
    lblControllerTunings->setVisible(!tunings);
    if (!tunings) {
        TuningWarningLabel->setText(kExplanation);
        cmdHelp[1]->hide();
        return;
    }
    TuningTab->setTabEnabled(2, true);
    // The MIMO button is enabled for model code 2 alone, and its caption says so for the others.
    cmdGenerateDMCTuning[1]->setEnabled(m == 2);
    cmdGenerateDMCTuning[1]->setText(m == 2 ? QStringLiteral("Generate MIMO DMC Tuning Values")
                                            : QStringLiteral("MIMO DMC Tuning Values Not Available"));
    if (tab != 2)
        cmdHelp[1]->show();

    // The DMC tab's lists show the settings; setting them runs their handlers.
    if (selectRounded(cmbTimeUnits, d.DataTimeUnit))
        cmbTimeUnits_Click();
    if (selectRounded(cmbSamTUnits, d.SampleTimeUnit))
        cmbSamTUnits_Click();
    if (selectRounded(cmbCompSpecSamT, d.SpecifySampleTime))
        cmbCompSpecSamT_Click();

    // Tested only after the lists have been set, so the DMC settings are up to date even when the
    // panel is hidden again here and the grids are left unfilled.
    if (outcome == ControllerTunings::Outcome::IntegratorGainZero) {
        pnlPIDTuning->hide();
        platform::MsgBox(QStringLiteral("Invalid model fit, Integrator Gain approaches infinity."),
                         platform::MsgButtons::OK, platform::MsgIcon::None, QString(), this);
        return;
    }
    fillTuningGrids();
}

void frmZarkin::fillTuningGrids() {
    // The first index of the table is the grid column and the second the grid row plus an offset,
    // so grid cell (r, c) comes from t(c, r + offset).
    const Record<4, 18>& t = designTools().TuningTable;
    const int rowPx = toPixelRect(TwRect{0, 0, 0, kGridRowTw}).height();
    for (QTableWidget* grid : {PIDTuningGrid, PIDTuningGridCons}) {
        // Both sets of tunings share one table: the standard grid reads from offset 0, the
        // conservative one from kConservativeOffset onwards.
        const int offset = grid == PIDTuningGrid ? 0 : ControllerTunings::kConservativeOffset;
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 4; ++c) {
                // The test for zero is made on the formatted text, not the raw number, so a tiny
                // value that the coarse format rounds to zero is left blank too. The cell items
                // are used without a null test, so they must have been created before this runs.
                const std::string text = GeneralFunctions::FormatByMagnitudeCoarse(t(c, r + offset));
                // A value that shows as zero (and every shaded cell) is left empty.
                grid->item(r, c)->setText(CommonProc::ToNumber(text) == 0.0 ? QString() : qs(text));
            }
        // Seven rows are sized, one more than are filled, because row 0 is not written here but
        // still needs its height.
        for (int r = 0; r < 7; ++r)
            grid->setRowHeight(r, rowPx);
        const TwRect at = dialogs::twOf(grid);
        // The position and width are read back and kept; only the height is set.
        placeTw(grid, TwRect{at.L, at.T, at.W, kGridHeightTw});
        grid->show();
    }
}

// Returns true when the entry was refused and the computed time constants were put back, false for
// another key or an accepted value.
bool frmZarkin::txtIMC_TC_KeyPress(int KeyAscii) {
    if (KeyAscii != 13)
        return false;
    // A text with no number at all (empty, blanks, letters) reads as 0 and gets the minimum; one that begins with a
    // number but is not one as a whole ("3x", "2,5,1") is said to be no number.
    const std::optional<double> typed = dialogs::typedNumber(txtIMC_TC->text());
    // The leading-number test tells the two failures apart. With "3x" the whole is no number but a
    // leading 3 is found, so the user is told it is not a number; with "abc" nothing is found, and
    // the code goes on with 0 to the minimum message.
    if (!typed && !numtext::leadingNumber(txtIMC_TC->text().toStdString(), " \t\n").empty()) {
        dialogs::sayNotANumber(*txtIMC_TC, QStringLiteral("Closed Loop Time Constant"));
        ComputeControllerTunings(0);
        return true;
    }
    const double value = typed.value_or(0.0);
    // Zero itself is refused, although the message names 0 as the minimum. An entry of 2.5 is used
    // as typed; -2 reads as a number, fails here and brings the computed value back.
    if (value > 0) {
        ComputeControllerTunings(value);
        return false;
    }
    platform::MsgBox(QStringLiteral("Minimum Value for Closed Loop Time Constant is 0"), platform::MsgButtons::OK,
                     platform::MsgIcon::Exclamation, QString(), this);
    ComputeControllerTunings(0);
    return true;
}

// Brings the time-constant box into line with the selected tab. It shows the values stored by the
// last ComputeControllerTunings and computes nothing itself.
void frmZarkin::TuningTab_Click() {
    // The caption is found by its object name and used without a null test, so the panel must
    // contain a label with exactly this name.
    auto* caption = PanelIMC->findChild<QLabel*>(QStringLiteral("PanelIMCCaption"));
    switch (TuningTab->currentIndex()) {
    case 0:
        txtIMC_TC->show();
        txtIMC_TC->setEnabled(true);
        caption->setText(QStringLiteral("User Specified Closed Loop Time Constant:"));
        txtIMC_TC->setText(qs(GeneralFunctions::FormatByMagnitude(StandardClosedLoopTC)));
        break;
    case 1:
        txtIMC_TC->show();
        // The recommended value can be read but not typed over; only tab 0 takes a time constant
        // from the user.
        txtIMC_TC->setEnabled(false);
        caption->setText(QStringLiteral("Recommended Closed Loop Time Constant:"));
        txtIMC_TC->setText(qs(GeneralFunctions::FormatByMagnitude(ConservativeClosedLoopTC)));
        break;
    default:
        txtIMC_TC->hide();
        caption->setText(QString());
        break;
    }
    // isHidden tells whether the tabs were explicitly hidden, as they are for a model without
    // tunings. It does not depend on the window being on screen, unlike isVisible.
    PanelIMC->setVisible(TuningTab->currentIndex() != 2 && !TuningTab->isHidden());
    cmdHelp[1]->show();
    SetTabOrder();
}

// ---------------------------------------------------------------------------------------------------------------
// DMC tuning.

void frmZarkin::cmbTimeUnits_Click() { designTools().DataTimeUnit = cmbTimeUnits->currentIndex(); }

// The list index is itself the stored setting, 0 for seconds, 1 for minutes and 2 for hours, so
// the order of the items in fillTimeUnitLists must not change.
void frmZarkin::cmbSamTUnits_Click() { designTools().SampleTimeUnit = cmbSamTUnits->currentIndex(); }

// Index 0 means the program computes the sample time; another index means the user types it, which
// also unlocks the box.
void frmZarkin::cmbCompSpecSamT_Click() {
    const bool specify = cmbCompSpecSamT->currentIndex() != 0;
    designTools().SpecifySampleTime = specify ? 1 : 0;
    styleSampleTimeBox(specify);
}

void frmZarkin::fillTimeUnitLists() {
    const DesignToolsState& d = designTools();
    const std::pair<QComboBox*, QStringList> lists[] = {
        {cmbTimeUnits, {QStringLiteral("Seconds"), QStringLiteral("Minutes"), QStringLiteral("Hours")}},
        {cmbSamTUnits, {QStringLiteral("Seconds"), QStringLiteral("Minutes"), QStringLiteral("Hours")}},
        {cmbCompSpecSamT, {QStringLiteral("Compute Sample Time"), QStringLiteral("Specify Sample Time")}},
    };
    for (const auto& [list, items] : lists) {
        // Clearing a list moves its index to -1 and adding items moves it to 0. With signals on,
        // the handlers would write those passing values over the stored settings before they are
        // read below.
        QSignalBlocker block(list);
        list->clear();
        list->addItems(items);
    }
    // The results are ignored here: a setting outside the list leaves the first item selected and
    // the setting itself unchanged.
    selectRounded(cmbTimeUnits, d.DataTimeUnit);
    selectRounded(cmbSamTUnits, d.SampleTimeUnit);
    selectRounded(cmbCompSpecSamT, d.SpecifySampleTime);
    // Because selectRounded blocks the signals, no handler has styled the box, so it is done here
    // from the final selection.
    styleSampleTimeBox(cmbCompSpecSamT->currentIndex() != 0);
}

// The box stays enabled in both modes. Locking it means read-only, no keyboard focus and the
// button-face colour, so a computed time can still be shown in it.
void frmZarkin::styleSampleTimeBox(bool specify) {
    txtSamT->setEnabled(true);
    txtSamT->setReadOnly(!specify);
    dialogs::setBase(txtSamT, specify ? QColor(Qt::white) : kButtonFace);
    txtSamT->setFocusPolicy(specify ? Qt::StrongFocus : Qt::NoFocus);
}

// Gives no value only if the user's own text is not a number, and by then the message has been
// shown, so callers simply return. Whether the number is positive is left for them to check.
std::optional<double> frmZarkin::typedSampleTime() {
    if (designTools().SpecifySampleTime == 0) // the computed time: the box's text is the program's, not the user's
        return CommonProc::ToNumber(txtSamT->text().toStdString());
    const std::optional<double> typed = dialogs::typedNumber(txtSamT->text());
    if (!typed)
        dialogs::sayNotANumber(*txtSamT, QStringLiteral("Sample Time"));
    return typed;
}

void frmZarkin::cmdGenerateDMCTuning_Click(int Index) {
    DesignToolsState& d = designTools();
    const std::optional<double> sampleTime = typedSampleTime();
    if (!sampleTime)
        return;
    const double typed = *sampleTime;
    // Written as a negated comparison so that a NaN is refused along with zero and negatives. A
    // computed sample time is not tested, since its text is not the user's entry.
    if (d.SpecifySampleTime != 0 && !(typed > 0)) {
        warn(this, kSampleTimeNotPositive);
        return;
    }
    bool tuned = false;
    if (Index == 0) {
        tuned = ControllerTunings::tuneDMC(d, typed) == ControllerTunings::DMCOutcome::Tuned;
    } else {
        // Blocks until the dialog closes; only then are its settings read into the controllers'
        // state. Cancelling, or an integrating model, ends the command without a message.
        platform::ShowModal(dlgDMCTuningMIMO::form(this));
        ControllersState& c = controllers();
        dlgDMCTuningMIMO::GetSettings(c.FOPDTArrayMIMO);
        if (c.MIMOTuningCancelled)
            return;
        // The integrating forms have no two-loop tuning.
        if (ControllerTunings::integratingDMC(d.ModelOrder))
            return;
        // A typed time has to be converted to the data's unit and stored in the table before the
        // calculation on the next line runs.
        if (d.SpecifySampleTime != 0)
            d.TuningTable(1, 13) = ControllerTunings::typedSampleTimeInDataUnit(d, typed);
        tuned = QDMCControlLaw::CalcDMCTuning(1) == QDMCControlLaw::TuningOutcome::Tuned;
    }
    if (!tuned) {
        warn(this, kDMCFailed);
        return;
    }
    frmDMCTuningValues& values = frmDMCTuningValues::form(this);
    // The window is told by the same index whether it shows single-loop or MIMO values, so this
    // must come before it is measured and shown.
    values.Constructor(static_cast<short>(Index));
    const TwRect here = form::outerRectTw(*this);
    const TwRect size = form::outerRectTw(values);
    // Sets the right edge at 90% of this window's width and the bottom edge at 95% of its height.
    // With L = 1000, W = 10000 and a values window 3000 wide, the left edge is 1000 + 9000 - 3000
    // = 7000 and the right edge 10000.
    form::setOuterRectTw(values,
                         TwRect{here.L + 0.9 * here.W - size.W, here.T + 0.95 * here.H - size.H, size.W, size.H});
    values.show();
}

// ---------------------------------------------------------------------------------------------------------------
// The model fit report.

void frmZarkin::WriteModelFitReport() {
    DesignToolsState& d = designTools();
    // The sample time is checked before the file is asked for, so a bad entry ends the command
    // without a save dialog.
    const std::optional<double> sampleTime = typedSampleTime();
    if (!sampleTime)
        return;
    // 1. The file; the overwrite question is this command's own.
    const QString path =
        platform::ChooseSaveFile(this, QStringLiteral("Save Model Fit"),
                                 QStringLiteral("Text Files (*.txt *.dat);;All Files (*)"), lastReportPath_, false);
    if (path.isEmpty())
        return;
    // Remembered before the overwrite question, so the next save dialog starts from this path even
    // if the answer is No.
    lastReportPath_ = path;
    // 2. An existing file is replaced only on Yes.
    if (QFileInfo::exists(path) &&
        platform::MsgBox(QStringLiteral("Overwrite existing file?"), platform::MsgButtons::YesNo,
                         platform::MsgIcon::Question, QStringLiteral("Corvane"), this,
                         platform::MsgResult::No) != platform::MsgResult::Yes)
        return;

    // 3.-5. The whole text first, then one atomic write.
    int error = 0;
    {
        // The inner block limits the wait cursor to building and writing. Its destructor restores
        // the pointer on the early returns too.
        Hourglass busy;
        // The model's name comes from the string resource numbered 100 plus the model code, so
        // code 2 uses 102.
        const ModelFitReport::Result r =
            ModelFitReport::build(d, platform::resString(100 + d.ModelOrder).toStdString(), *sampleTime);
        switch (r.status) {
        case ModelFitReport::Status::DivisionByZero:
            warn(this, kFileError + QStringLiteral("Division by zero"));
            return;
        case ModelFitReport::Status::SampleTimeNotPositive:
            warn(this, kSampleTimeNotPositive);
            return;
        case ModelFitReport::Status::DMCFailed:
            warn(this, kDMCFailed);
            return;
        case ModelFitReport::Status::Built:
            break;
        }
        // Runs only when the report was built in full, so a failed build leaves an existing file
        // as it was. The result is 0 on success and is reported after the block, once the wait
        // cursor is gone.
        error = textfile::writeAtomic(path.toStdString(), r.text);
    }
    if (error != 0) {
        warn(this, kFileError + qs(textfile::errorDescription(error)));
        return;
    }
    // 6. The report heads the recent-file list.
    AddToRecentFiles(path.toStdString(), false);
    // 7. Shown in the program's text editor on Yes.
    if (platform::MsgBox(QStringLiteral("Model Fitting results saved to ") + QFileInfo(path).fileName() +
                             QStringLiteral("\n\nDo you want to view the file in the Text Editor?"),
                         platform::MsgButtons::YesNo, platform::MsgIcon::Question, QString(), this,
                         platform::MsgResult::No) != platform::MsgResult::Yes)
        return;
    frmEditor editor(this);
    editor.Form_Load();
    // Zero means the file was loaded; otherwise the editor is not shown. It can live on the stack
    // because ShowModal returns only after it closes.
    if (EditorDeclaresAndConstants::LoadFileIntoEditor(editor, path.toStdString()) == 0)
        platform::ShowModal(editor);
}

// ---------------------------------------------------------------------------------------------------------------
// Implementing.

void frmZarkin::ImplementParameters() {
    // Exporting needs, in this order, a data file, a stored fit, a running simulation and a
    // readable sample time. The first one lacking ends the command.
    const DesignToolsState& d = designTools();
    if (d.DataFilePath == "NoneSelected") {
        warn(this, QStringLiteral("Design Tools cannot export the \ncontroller information.\n\n"
                                  "No valid data file has been selected.\nPlease open another data file."));
        return;
    }
    const int m = d.ModelOrder;
    // The range tests come first so that the table is not read with a model code outside it. Only
    // -1 counts as no fit; an interrupted fit, stored with 0, passes.
    if (m < 1 || m > d.FitResults.rows || d.FitResults(m, 1) == -1) {
        warn(this, QStringLiteral("Warning: A problem has been detected\n\nYou must have fit a model to the data in \n"
                                  "order to export the controller type \nand the controller tunings.\n\n"
                                  "Please correct the problem and then click Done"));
        return;
    }
    if (run().ProcessState.element(PS::ProcessKind) == PK::None) {
        warn(this, QStringLiteral("Warning: A problem has been detected\n\nYou must have a simulation running in \n"
                                  "order to export data.\n\nPlease correct the problem and then click Done"));
        return;
    }
    const std::optional<double> sampleTime = typedSampleTime();
    if (!sampleTime)
        return;
    // The sample time goes in as a number already checked, so the dialog does not have to read
    // this window's box.
    frmExport dlg(this, *sampleTime);
    dlg.Form_Load();
    form::centreOverOwner(dlg, this);
    platform::ShowModal(dlg);
    // The dialog is modal, so this runs once it has closed and brings this window's state up to
    // date again.
    Form_Activate();
}

} // namespace corvane
