/*
 * Builds and runs the window of a fired furnace whose liquid temperature is controlled through the
 * air flow, with fuel following by ratio and an override path between them. The tables at the top
 * feed windowConstants, from which the base class makes the entry boxes, menus and the single
 * control loop. The constructor adds lines, pictures and captions from the design schematic and
 * enters the movable ones in parts_ under their layout keys. Loading sets the limits, the second
 * controller and the first model values. During the run UpdateGUI copies process elements to the
 * displays, AnimateDrawing derives the flame from the displayed fuel signal, and OverrideActive
 * decides which signal path is shown.
 */
#include "procFurnace.h"

#include "BitmapTransparency.h"
#include "CommonProc.h"
#include "Controller.h"
#include "Convert.h"
#include "CorvFurnace.h"
#include "EntryFocus.h"
#include "FurnaceProfile.h"
#include "GeneralFunctions.h"
#include "HistoryHandOver.h"
#include "Launcher.h"
#include "NumericEntry.h"
#include "Process.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "QtText.h"
#include "SchematicBoard.h"
#include "SignalGenerator.h"
#include "StartupDefaults.h"
#include "StripChart.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <set>

namespace corvane {

using kit::el;

namespace {

const QString kDegC = QStringLiteral("\u00B0C");

// Fills in what the furnace's boxes share. The limits come as functions, so they are read when the
// box is used and not when the table is built; values written by loadRunSettings are thus the ones
// that count. The range name is Set Point unless the caller replaces it, as the disturbance does.
EntryRow furnaceRow(const char* name, int element, std::function<double()> lo, std::function<double()> hi, int row,
                    const char* title, std::function<QString()> unit, EntryRow::Use use, EntryRow::Cancel cancel) {
    EntryRow e = entryRow(QString::fromLatin1(name), element, std::move(lo), std::move(hi), row,
                          QString::fromLatin1(title), std::move(unit));
    e.rangeName = QStringLiteral("Set Point");
    e.use = use;
    e.cancel = cancel;
    return e;
}

std::vector<EntryRow> furnaceBoxes() {
    using U = EntryRow::Use;
    using C = EntryRow::Cancel;
    EntryRow dist = furnaceRow(
        "txtDist", PS::Disturbance1, [] { return run().Dist1Min; }, [] { return run().Dist1Max; }, SS::D1,
        "Disturbance", runUnit(&RunState::DUnit), U::Both, C::OnEnterOrCommit);
    dist.rangeName = QStringLiteral("Disturbance");
    // Usable only in automatic, while the txtU1 row below is usable only in manual, so the two
    // never accept a value in the same mode.
    EntryRow sp1 = furnaceRow(
        "txtSetPoint1", PS::SetPoint1, [] { return run().SetPoint1Min; }, [] { return run().SetPoint1Max; }, SS::SP1,
        "Set Point", runUnit(&RunState::YUnit), U::AutomaticOnly, C::OnEnter);
    // The ratio set point's dialog refuses while the second controller (loaded with type 6) is manual.
    EntryRow sp2 = furnaceRow(
        "txtSetPoint2", PS::SetPoint2, [] { return run().SetPoint2Min; }, [] { return run().SetPoint2Max; }, SS::SP2,
        "Air/Fuel Ratio", [] { return QStringLiteral("Flow/Flow"); }, U::Both, C::OnEnter);
    sp2.dialogRefuses = [] { return loopIsManual(2); };
    EntryRow u1 = furnaceRow("txtU1", PS::ControllerOutput1, elementLimit(PS::ControllerOutput2Min),
                             elementLimit(PS::ControllerOutput2Max), SS::CO1, "Set Point", runUnit(&RunState::UUnit),
                             U::ManualOnly, C::OnEnterOrCommit);
    // In automatic the box only shows a value, and UpdateGUI rewrites it whenever that value
    // changes, so typed keys would be overwritten.
    u1.keysLockedWhenAutomatic = true;
    return {dist, sp1, sp2, u1};
}

// The first two conditions are exact opposites, so in either mode just one of txtSetPoint1 and
// txtU1 is committed. Disturbance and ratio carry no condition. The limits are process-state
// elements set in loadRunSettings: for Set Point 1 they are 100 and 700, so a typed 750 is out of
// range.
std::vector<CommitRow> furnaceCommits() {
    return {
        {QStringLiteral("txtSetPoint1"), [] { return !loopIsManual(1); }, PS::SetPoint1, PS::SetPointLimit1Min,
         PS::SetPointLimit1Max, QStringLiteral("Set Point 1")},
        {QStringLiteral("txtU1"), [] { return loopIsManual(1); }, PS::ControllerOutput1, PS::ControllerOutput1Min,
         PS::ControllerOutput1Max, QStringLiteral("Controller Output 1")},
        {QStringLiteral("txtDist"),
         {},
         PS::Disturbance1,
         PS::Disturbance1Min,
         PS::Disturbance1Max,
         QStringLiteral("Disturbance")},
        {QStringLiteral("txtSetPoint2"),
         {},
         PS::SetPoint2,
         PS::SetPointLimit2Min,
         PS::SetPointLimit2Max,
         QStringLiteral("Set Point 2")},
    };
}

std::vector<MenuRow> furnaceMenus(SimulationWindow& w) {
    // Returns a task that opens the entry dialog of the named box. The inner function keeps only
    // the pointer to the name, so pass string literals, which live as long as the program, and no
    // temporary text.
    auto dbl = [&w](const char* box) { return [&w, box] { w.entryDblClick(QString::fromLatin1(box)); }; };
    // Mnemonics unique in each menu (the strip-chart history submenu takes H); Ctrl+C opens the controller dialog,
    // as in the other single-loop windows.
    const std::vector<TaskRow> table = {
        {1,
         4,
         QStringLiteral("Liquid Temp:  Change Measurement &Noise"),
         {},
         [] { GeneralFunctions::AskMeasurementNoise(el(PS::NoiseSpan1)); }},
        {2, 5, QStringLiteral("Liquid Temp:  Change Controller &Output"), {}, dbl("txtU1")},
        {3, 6, QStringLiteral("Liquid Temp:  Change &Set Point"), {}, dbl("txtSetPoint1")},
        {4,
         7,
         QStringLiteral("Liquid Temp:  Change &Controller/Tuning"),
         {},
         [&w] { w.cmdController_Click(); },
         true,
         QKeySequence(Qt::CTRL | Qt::Key_C)},
        {5, 8, {}, {}, {}},
        {6, 9, QStringLiteral("&Ratio:  Change Set Point"), {}, dbl("txtSetPoint2")},
        {7, 10, {}, {}, {}},
        {8, 11, QStringLiteral("Change Process &Disturbance"), QStringLiteral("Change Process &Disturbance "),
         dbl("txtDist")},
    };
    return SimulationWindow::caseStudyTaskMenus(w, table);
}

// The schematic's pictures: layout name, objectName, picture.
struct PictureRow {
    // Key into the design layout and parts_. It differs from the objectName for indexed elements:
    // imgHS1 here is imgHS(1) there. Use the key with parts_.widget and the objectName with
    // part().
    const char* key;
    const char* name;
    int number;
};
// Read twice: the constructor creates a panel from each row, and LoadButtonPictures draws the
// picture and fits the place. One new row is therefore enough for both steps.
constexpr PictureRow kPictureRows[] = {
    {"imgFurnace", "imgFurnace", 3950},
    {"imgTCArrow", "imgTCArrow", 3943},
    {"imgFuelValve", "imgFuelValve", 1201},
    {"imgAirValve", "imgAirValve", 1203},
    {"imgFC", "imgFC", 3960},
    {"imgFC2", "imgFC2", 3960},
    {"imgFT", "imgFT", 3956},
    {"imgFT2", "imgFT2", 3956},
    {"imgRatio", "imgRatio", 3963},
    {"imgMultiplier", "imgMultiplier", 3966},
    {"imgHS1", "imgHS(1)", 3964},
    {"imgHS2", "imgHS(2)", 3971},
    {"imgFCArrow", "imgFCArrow", 3961},
    {"imgRatioArrow", "imgRatioArrow", 3942},
    {"imgAirArrow", "imgAirArrow", 3941},
    {"imgarrowhead", "imgarrowhead", 3965},
    {"imgBreak", "imgBreak", 3969},
    {"imgBreak2", "imgBreak2", 3969},
    {"imgEastArrow0", "imgEastArrow(0)", 1505},
    {"imgEastArrow1", "imgEastArrow(1)", 1505},
    {"imgEastArrow2", "imgEastArrow(2)", 1505},
    {"imgEastArrow3", "imgEastArrow(3)", 1505},
    {"imgNorthArrow", "imgNorthArrow", 1506},
};

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The flame.

FlameMask::FlameMask(QWidget* parent) : PicturePanel(parent) {
    setFrameStyle(QFrame::NoFrame);
    // Clicks pass through the flame to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// state_ is kept between calls, so the next picture can depend on the flame shown before as well
// as on the output. The random numbers are passed as a function, which lets the choice draw as
// many as it needs.
void FlameMask::FlameMaker(int& ControlerOutput) {
    const int picture = flame::flamePicture(ControlerOutput, state_, [] { return Process::UniformRandom(); });
    setPicture(picture, true);
}

// Picks a new random colour on every call, even when the output is unchanged, and then lets the
// mask choose its picture. This is what makes a steady flame flicker.
void procFurnace::FlameMaker(int& ControlerOutput) {
    const flame::Colour c = flame::flameColour([] { return Process::UniformRandom(); });
    kit::setColours(picFlameColor, QColor(c.red, c.green, c.blue), kit::kBlack);
    ctlFlameMask->FlameMaker(ControlerOutput);
}

void procFurnace::AnimateDrawing() {
    // The flame follows the text shown in txtU2, not the process element, so it can only be as
    // current as the last display update. Halves round to the even number: 62.5 gives 62 and 63.5
    // gives 64. Where rounding yields no int, 0 is used.
    int output = RoundHalfEven<int>(CommonProc::ToNumber(txtU2->text().toStdString())).value_or(0);
    FlameMaker(output);
}

// ---------------------------------------------------------------------------------------------------------------
// Constants and construction.

SimulationWindow::Constants procFurnace::windowConstants() {
    // Runs before the window exists, since its result is an argument of the base constructor.
    // Tables that need the window or the loaded state are therefore stored as functions.
    Constants k;
    k.processKind = PK::Furnace;
    k.sampleTime = Startup::kFurnaceSampleTime;
    k.integrationStep = 10.0;
    k.noiseSpan = 0.1;
    k.LowAlarm1 = 120;
    k.HiAlarm1 = 660;
    k.SetPoint1Min = 100;
    k.SetPoint1Max = 700;
    k.Dist1Min = 0;
    k.Dist1Max = 500;
    k.DUnit = QStringLiteral("L/min");
    k.UUnit = QStringLiteral(" m3/min");
    k.YUnit = QStringLiteral("\u00B0 C");
    k.processName = QStringLiteral("Furnace Air/Fuel Ratio");
    k.iconResource = 3004;
    k.helpContext = 80;
    k.historyMinutes = {200, 350, 800, 2500};
    k.module = ModuleId::Furnace;
    k.timer1Interval = 100;
    k.clockForm = ClockForm::WholeMinutesOfSeconds;
    Loop l =
        singleLoop(&ControllersState::FurnaceController1, &ShellState::KeepValuesFurnace, Startup::SetFurnaceDefaults);
    // The constructor enters the button in parts_ under this same name, and the tab order uses it
    // too.
    l.button = QStringLiteral("cmdController1");
    // A manual controller's bias is the air valve's signal; the restart computes its output into it too.
    l.biasElement = l.loadBiasElement = PS::ControllerOutput2;
    // The loop's output is element 2. Element 3 is the fuel-valve signal that the window shows in
    // txtU2, so the number in that box's name does not match its element.
    l.outputElement = PS::ControllerOutput2;
    l.copiesActionToElement1 = true;
    l.continueAutomatic = QStringLiteral("txtSetPoint1");
    k.loops = {l};
    k.continueRows = furnaceCommits();
    k.automaticEndsOutputSignal = false;
    k.unloadSetsLoopsManual = false;
    k.restartTime = 0.1;
    k.restartControllerDt = 10.0;
    // The braces set every channel to zero first, so one that furnaceChannels does not fill has a
    // defined value.
    k.prefillChannels = [] {
        TrendChannels c{};
        furnaceChannels(run().ProcessState, c);
        return c;
    };
    k.chartLayout = PlottingFunctions::StripLayout::Furnace;
    k.chartWidthShare = 0.5;
    k.chartYieldsToBoard = true;
    k.chartGap = 0;
    k.captionPanels = 4;
    k.captionsShareLeft = true;
    // One row for each of the four caption panels, at 0.125, 0.425, 0.65 and 0.875. The count must
    // agree with captionPanels above.
    k.captionRows = {{1.0 / 8, true, 0.0}, {3.4 / 8, false, 0.0}, {5.2 / 8, false, 0.0}, {7.0 / 8, false, 0.0}};
    k.plotMaximized = false;
    // txtU2 is left out on purpose: it is a display that takes the focus by a click only.
    k.tabOrder = {QStringLiteral("txtDist"), QStringLiteral("cmdController1"), QStringLiteral("txtSetPoint1"),
                  QStringLiteral("txtU1"), QStringLiteral("txtSetPoint2")};
    k.menus = furnaceMenus;
    k.entryBoxes = furnaceBoxes;
    return k;
}

// Only makes the panel at its design place and notes the picture number as a property. The drawing
// itself, and the fit of the place to the picture, wait for LoadButtonPictures.
PicturePanel* procFurnace::picture(const char* key, const char* objectName, int number) {
    const furnace::Box r = furnace::designSchematic().at(key);
    auto* p = make<PicturePanel>(board(), QString::fromLatin1(objectName), TwRect{r.L, r.T, r.W, r.H});
    p->setProperty("picture", number);
    parts_.add(key, p);
    return p;
}

// Takes the layout key and the objectName separately because they differ for indexed captions:
// lblContOut1_0 in the layout is lblContOut1(0) as a widget.
QLabel* procFurnace::caption(const char* key, const char* objectName, const QString& text) {
    const furnace::Box r = furnace::designSchematic().at(key);
    QLabel* l = kit::smallCaption(board(), objectName, TwRect{r.L, r.T, r.W, r.H}, text);
    parts_.add(key, l, TwRect{r.L, r.T, r.W, r.H});
    return l;
}

procFurnace::procFurnace(QWidget* parent) : SimulationWindow(windowConstants(), parent) {
    setObjectName(QStringLiteral("procFurnace"));
    // The profile works with OverrideActive, which showOverride displays. Without a chart it gets
    // a null data pointer. Its row callback holds this window, so the profile must not outlive it.
    simulation().profile() = furnaceProfile(OverrideActive, hasChart() ? &stripChart().data() : nullptr,
                                            [this] { files().appendLiveDataRow(); });
    SchematicBoard* b = board();
    const furnace::Schematic d = furnace::designSchematic();
    // The board is a child of the desk, so the board's place on the next line is relative to the
    // desk and not to the window.
    placeTw(b->parentWidget(), TwRect{5210, 585, d.deskW, d.deskH});
    placeTw(b, TwRect{d.board.L, d.board.T, d.board.W, d.board.H});
    placeTw(imgYLabel1, TwRect{15, 1000, 600, 1200});
    auto box = [&d](const char* key) {
        const furnace::Box& r = d.at(key);
        return TwRect{r.L, r.T, r.W, r.H};
    };

    // Lines: pipes solid, signals dotted; the selector's highlighted paths and the set-point lines yellow and wide.
    const QColor yellow(255, 255, 0);
    for (const auto& [name, seg] : d.lines) {
        const QString n = QString::fromStdString(name);
        static const std::set<std::string> pipes{"Line2", "Line3", "Line4", "Line5", "Line6", "Line7", "Line8"};
        static const std::set<std::string> wide{"Line29", "Line30", "Line22", "Line23", "Line24", "Line25"};
        // The sets are tested in this order, and a name in neither falls through to a dotted
        // signal line. Line22 becomes yellow, wide and solid, Line30 yellow, wide and dotted,
        // Line2 a solid pipe. A new pipe therefore has to be added to the set, or it is drawn as a
        // signal.
        if (wide.count(name)) {
            // Held by reference so that the dotted flag set on the next line reaches the board's
            // own line and not a copy.
            BoardLine& l = b->addLine(n, seg.X1, seg.Y1, seg.X2, seg.Y2, false, 4, yellow);
            l.dotted = name == "Line29" || name == "Line30";
        } else if (pipes.count(name) || name == "Line1" || name == "Line9" || name == "Line16") {
            b->addLine(n, seg.X1, seg.Y1, seg.X2, seg.Y2, name == "Line1");
        } else {
            b->addDottedLine(n, seg.X1, seg.Y1, seg.X2, seg.Y2);
        }
    }
    // The lines of the automatic mode start hidden. showControllerMode brings back 17, 21 and 23,
    // and showOverride chooses among 10, 15, 29 and 30. A line added here needs a place in one of
    // them, or it stays invisible.
    for (const char* hidden : {"Line10", "Line30", "Line15", "Line29", "Line23", "Line17", "Line21"})
        b->setLineVisible(QString::fromLatin1(hidden), false);

    for (const PictureRow& p : kPictureRows)
        picture(p.key, p.name, p.number);
    // The flame's colour area over the furnace's fire box, the flame over it.
    picFlameColor = make<QFrame>(b, QStringLiteral("picFlameColor"), box("picFlameColor"));
    // Qt paints a child widget's palette background only with this set; without it the colour
    // chosen for the flame would not show.
    picFlameColor->setAutoFillBackground(true);
    picFlameColor->setAttribute(Qt::WA_TransparentForMouseEvents);
    parts_.add("picFlameColor", picFlameColor, box("picFlameColor"));
    // Sibling widgets stack in the order they are created, so the mask must be made after the
    // colour area. The other way round the colour would cover the flame.
    ctlFlameMask = make<FlameMask>(b, QStringLiteral("ctlFlameMask"), box("ctlFlameMask"));
    parts_.add("ctlFlameMask", ctlFlameMask, box("ctlFlameMask"));

    // The oxygen caption sizes itself to its text on one line, at its design place.
    QLabel* o2 = caption("labelY1", "labelY1", QStringLiteral("Excess O2 (%)"));
    // Comes before sizeHint is read, because the hint of a wrapping label is that of a broken
    // text, not of one line.
    o2->setWordWrap(false);
    // A copy of the design place: left and top are kept, while width and height are replaced by
    // the size hint converted to twips.
    const TwRect at = parts_.plan().at(o2);
    const TwRect fit = toTwRect(QRect(QPoint(0, 0), o2->sizeHint()));
    parts_.plan().at(o2) = TwRect{at.L, at.T, fit.W, fit.H};
    caption("LabelAir", "LabelAir", QStringLiteral("Air Flow  (m3/min)"));
    caption("LabelFuel", "LabelFuel", QStringLiteral("Fuel Flow  (m3/min) "));
    caption("lblRatioSP", "lblRatioSP", QStringLiteral("     Ratio       (Air / Fuel)"));
    caption("lblSetPoint1", "lblSetPoint1", QStringLiteral("Set Point (") + kDegC + QLatin1Char(')'));
    caption("lblContOut1_0", "lblContOut1(0)", QStringLiteral("Set Point (m3/min)"));
    caption("lblContOut1_1", "lblContOut1(1)", QStringLiteral("Controller Output (m3/min)"));
    caption("lblAirSetPt", "lblAirSetPt", QStringLiteral("(Set Point)"));
    caption("lblDisturbance", "lblDisturbance", QStringLiteral("(Disturbance)"));
    for (const char* v : {"lblUManip1", "lblUManip2", "lblY1"})
        parts_.add(v, kit::valueLabel(b, v, box(v)), box(v));
    // The casts hold because the loop above made these three as value labels. They must stay after
    // it, since the lookup finds nothing before the labels are entered.
    lblUManip1 = static_cast<QLabel*>(parts_.widget("lblUManip1"));
    lblUManip2 = static_cast<QLabel*>(parts_.widget("lblUManip2"));
    lblY1 = static_cast<QLabel*>(parts_.widget("lblY1"));
    // The controls no arrangement step names, at their design places.
    lblO2Conc = kit::valueLabel(b, "lblO2Conc", TwRect{2500, 250, 720, 285});
    // Visible only in automatic while the override is active; showOverride and showControllerMode
    // switch it.
    Label1 = kit::smallCaption(b, "Label1", TwRect{3300, 3790, 700, 195}, QStringLiteral("Override"));
    // Captions of the liquid's outlet temperature, the liquid flow and the fuel-valve signal, over or beside their
    // values.
    kit::smallCaption(b, "labelY2", TwRect{3450, 1030, 900, 360},
                      QStringLiteral("Liquid Temp  (") + kDegC + QLatin1Char(')'));
    kit::smallCaption(b, "lblDist", TwRect{30, 1030, 900, 360}, QStringLiteral("Liquid Flow  (L/min)"));
    kit::smallCaption(b, "lblFuelValve", TwRect{780, 2560, 720, 360}, QStringLiteral("Fuel Valve  (%)"));
    // The minimum-ratio caption over its signal into the multiplier, right of the burner supply line.
    LabelRatio =
        kit::smallCaption(b, "LabelRatio", TwRect{2460, 2730, 1000, 360}, QStringLiteral("Minimum Ratio (10 / 1)"));
    txtU2 = make<QLineEdit>(b, QStringLiteral("txtU2"), TwRect{1500, 2620, 720, 288});
    txtU2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The fuel-valve signal is a display: it takes no entry and looks like the other displays, out of the tab
    // order. A click gives it the focus (its text can be selected and copied), so the keys typed after the click
    // reach no entry box.
    txtU2->setReadOnly(true);
    txtU2->setFocusPolicy(Qt::ClickFocus);
    // The flow transmitter's stem leaves the liquid-flow line right of the disturbance caption's closing bracket.
    make<PicturePanel>(b, QStringLiteral("imgFeedForward"), TwRect{830, 1760, 330, 540})->hide();
    // Both feed-forward panels start hidden and empty. showControllerMode draws and shows them
    // when the controller type is PID with feed-forward.
    make<PicturePanel>(b, QStringLiteral("imgFeedForward2"), TwRect{3100, 2300, 240, 135})->hide();

    // These boxes were made by the base class from furnaceBoxes. Here they are only looked up, and
    // below entered in parts_ so that the arrangement can move them.
    txtU1 = entryBox(QStringLiteral("txtU1"));
    txtSetPoint1 = entryBox(QStringLiteral("txtSetPoint1"));
    txtSetPoint2 = entryBox(QStringLiteral("txtSetPoint2"));
    for (const char* name : {"txtDist", "txtSetPoint1", "txtSetPoint2", "txtU1"})
        parts_.add(name, entryBox(QString::fromLatin1(name)), box(name));
    parts_.add("cmdController1", cmdController, box("cmdController1"));
}

// Searches by objectName through all levels of children and gives null when nothing matches. The
// callers in this class use the result without a test, so their names must be spelled exactly as
// in the constructor.
QWidget* procFurnace::part(const QString& objectName) const { return findChild<QWidget*>(objectName); }

// Takes the layout key, finds the widget and then asks the plan by the widget's objectName, since
// the two names can differ. An unknown key gives null.
const TwRect* procFurnace::planned(const std::string& name) const {
    QWidget* w = parts_.widget(name);
    return w ? parts_.plan().find(w->objectName()) : nullptr;
}

furnace::Schematic procFurnace::schematic() const { return parts_.read(*board(), furnace::designSchematic()); }

// ---------------------------------------------------------------------------------------------------------------
// Load steps.

void procFurnace::loadRunSettings() {
    // The base step goes first, so the furnace's values below are the ones that remain. The ratio
    // range 10.2 to 25 is written twice: the elements serve the commit rows, the RunState fields
    // the entry dialog. The set-point and disturbance limits likewise repeat windowConstants.
    // Change such pairs together, or the box and its dialog accept different values.
    SimulationWindow::loadRunSettings();
    RunState& r = run();
    el(PS::ControllerOutput1Min) = 0;
    el(PS::ControllerOutput1Max) = 100;
    el(PS::Disturbance1Min) = 0;
    el(PS::Disturbance1Max) = 500;
    el(PS::SetPointLimit1Min) = 100;
    el(PS::SetPointLimit1Max) = 700;
    el(PS::SecondarySetPoint) = 23.0;
    el(PS::ControllerOutput2Min) = 0;
    el(PS::ControllerOutput2Max) = 100;
    el(PS::SetPointLimit2Min) = 10.2;
    el(PS::SetPointLimit2Max) = 25;
    el(PS::AuxValue9) = 2.13;
    r.HiAlarm2 = 1.0;
    r.LowAlarm2 = 0.1;
    r.SetPoint2Min = 10.2;
    r.SetPoint2Max = 25;
    // A new load must not show the override path left over from an earlier run.
    OverrideActive = false;
}

// One model step fills the process state with computed values before anything is shown.
void procFurnace::initialiseProcess() { CorvFurnace::StepProcess(run().ProcessState); }

void procFurnace::loadControllers() {
    SimulationWindow::loadControllers();
    // The second controller: loaded once per load with type 6, never computed or saved.
    ControllerArray W = controllers().FurnaceController2;
    // When the stored values are kept, the type is forced to 6 and the bias set to the present
    // output, so the second controller starts from the value in use. This has to happen before the
    // array is loaded on the line below.
    if (shell().KeepValuesFurnace) {
        cell(W, CA::ControllerType) = 6;
        cell(W, CA::Bias) = el(PS::ControllerOutput2);
    }
    Controller2().LoadControllerState(W);
    files().describeController(1);
}

void procFurnace::setSignalDefaults() {
    // The loop's output is passed as ControllerOutput2, as in windowConstants, and the fuel-valve
    // signal as ControllerOutput3. The furnace has no value for the last argument and passes 0.
    SignalGenerator::SetSignalDefaults(el(PS::ControllerOutput2), el(PS::Disturbance1), el(PS::SetPoint1),
                                       el(PS::ControllerOutput3), el(PS::SetPoint2), 0.0);
}

std::array<double, 4> procFurnace::stripChartStarts(bool restart) const {
    // Only the first start differs, 210.0 on a restart against 210.1 on a load. The 23.0 equals
    // the SecondarySetPoint start in loadRunSettings, and 10.8 lies inside the ratio range of 10.2
    // to 25; keep them in step when those values change.
    return {restart ? 210.0 : 210.1, 23.0, 2.68, 10.8};
}

void procFurnace::restartProcess() {
    // Two steps, so that the second already works from the values the first one computed. The
    // texts below have to be written after both.
    CorvFurnace::StepProcess(run().ProcessState);
    CorvFurnace::StepProcess(run().ProcessState);
    // Formats by the size of the value. These texts stand until the next UpdateGUI, which writes
    // the same three controls in fixed formats.
    auto shown = [](int e) { return qs(GeneralFunctions::FormatByMagnitude(el(e))); };
    platform::rewriteBox(*txtU1, shown(PS::SecondarySetPoint));
    platform::rewriteBox(*txtU2, shown(PS::ControllerOutput3));
    lblO2Conc->setText(shown(PS::AuxValue2));
}

QString procFurnace::controllerCaption() const {
    return QStringLiteral("Temperature: ") + qs(run().Controller1Description[0]);
}

void procFurnace::handOverToPlotWindow() {
    handOverTwoLoopPlot(PlottingFunctions::MatchHistoryWindowFurnace,
                        {QStringLiteral("Fluid Temp. (") + kDegC + QLatin1Char(')'), QStringLiteral("Air Flow"),
                         QStringLiteral("Excess Oxygen"), QStringLiteral("Ratio (Air/Fuel)"),
                         QStringLiteral("Fluid Flow Rate")});
}

// ---------------------------------------------------------------------------------------------------------------
// Display.

void procFurnace::UpdateGUI() {
    showClock();
    // Text is set only when it differs, because setText on a line edit would drop the cursor
    // position and any selection at every refresh.
    setTextIfChanged(lblO2Conc, kit::fmt(el(PS::AuxValue2), "##0.00"));
    const double y = el(PS::ProcessVariable1);
    setTextIfChanged(lblY1, kit::fmt(y, "##0.0"));
    // The element numbers run one ahead of the label numbers here: lblUManip1 shows flow 2 and
    // lblUManip2 shows flow 3.
    setTextIfChanged(lblUManip1, kit::fmt(el(PS::ManipulatedFlow2), "##0.0"));
    setTextIfChanged(lblUManip2, kit::fmt(el(PS::ManipulatedFlow3), "##0.0"));
    setTextIfChanged(txtU1, padTo8(kit::fmt(el(PS::ControllerOutput1), "##0.0")));
    setTextIfChanged(txtU2, padTo8(kit::fmt(el(PS::ControllerOutput3), "##0.0")));
    // The entry boxes get two leading blanks and are then padded to eight places: 25 becomes two
    // blanks and 25.0, six characters, before padding.
    setTextIfChanged(txtDist, padTo8(QStringLiteral("  ") + kit::fmt(el(PS::Disturbance1), "##0.0")));
    setTextIfChanged(txtSetPoint1, padTo8(QStringLiteral("  ") + kit::fmt(el(PS::SetPoint1), "##0.0")));
    setTextIfChanged(txtSetPoint2, padTo8(QStringLiteral("  ") + kit::fmt(el(PS::SetPoint2), "##0.0")));
    const RunState& r = run();
    // Both comparisons are strict, so a temperature exactly on a limit raises no alarm: with the
    // limits 120 and 660, 660.0 is still normal. The unrounded value is tested, so 660.04 alarms
    // although the label reads 660.0.
    setAlarmColours(lblY1, y > r.HiAlarm1 || y < r.LowAlarm1);
    // In manual, showControllerMode has hidden both selector pictures and their lines; calling
    // showOverride then would bring one path back at the next refresh.
    if (!loopIsManual(1))
        showOverride();
}

// Shows one of two signal paths and hides the other: imgHS(2) with Line15, Line30 and the Override
// caption, or imgHS(1) with Line29 and Line10. Call it in automatic only, because it always makes
// one of them visible.
void procFurnace::showOverride() {
    const bool on = OverrideActive;
    SchematicBoard* b = board();
    Label1->setVisible(on);
    part(QStringLiteral("imgHS(1)"))->setVisible(!on);
    part(QStringLiteral("imgHS(2)"))->setVisible(on);
    b->setLineVisible(QStringLiteral("Line29"), !on);
    b->setLineVisible(QStringLiteral("Line10"), !on);
    b->setLineVisible(QStringLiteral("Line15"), on);
    b->setLineVisible(QStringLiteral("Line30"), on);
}

void procFurnace::showControllerMode(short t) {
    const bool automatic = t != CA::Manual;
    SchematicBoard* b = board();
    using BitmapTransparency::DrawTransparentBitmap;
    auto* airArrow = static_cast<PicturePanel*>(part(QStringLiteral("imgAirArrow")));
    // LoadButtonPictures draws the manual picture, 3941, so this method has to run after it for an
    // automatic loop to get 3940.
    DrawTransparentBitmap(automatic ? 3940 : 3941, *airArrow);
    for (const char* name : {"imgTCArrow", "txtSetPoint1", "lblSetPoint1", "imgMultiplier", "imgBreak", "imgBreak2",
                             "lblAirSetPt", "lblContOut1(1)", "LabelRatio"})
        part(QString::fromLatin1(name))->setVisible(automatic);
    // The counterpart of lblContOut1(1) in the list above: the caption reads Set Point in manual
    // and Controller Output in automatic, and just one of the two is shown.
    part(QStringLiteral("lblContOut1(0)"))->setVisible(!automatic);
    for (const char* line : {"Line17", "Line21", "Line20", "Line26", "Line23"})
        b->setLineVisible(QString::fromLatin1(line), automatic);
    if (automatic) {
        showOverride();
    } else {
        // In manual neither path applies, so both pictures, the caption and all four lines go,
        // whatever OverrideActive says.
        Label1->hide();
        for (const char* name : {"imgHS(1)", "imgHS(2)"})
            part(QString::fromLatin1(name))->hide();
        for (const char* line : {"Line29", "Line10", "Line15", "Line30"})
            b->setLineVisible(QString::fromLatin1(line), false);
    }
    kit::setColours(txtU2, kit::kButtonFace, kit::kBlack);
    auto* ff = static_cast<PicturePanel*>(part(QStringLiteral("imgFeedForward")));
    auto* ff2 = static_cast<PicturePanel*>(part(QStringLiteral("imgFeedForward2")));
    // Hidden first for every type and shown again only for feed-forward, so a change from
    // feed-forward to another controller leaves no transmitter behind.
    ff->hide();
    ff2->hide();
    if (t == CA::PIDFeedForward) {
        DrawTransparentBitmap(3955, *ff);
        DrawTransparentBitmap(3585, *ff2);
        ff->show();
        ff2->show();
    }
    // update() only schedules a repaint, so the line changes made above appear together.
    b->update();
}

// ---------------------------------------------------------------------------------------------------------------
// Pictures and the schematic.

void procFurnace::LoadButtonPictures() {
    using BitmapTransparency::DrawTransparentBitmap;
    cmdController->setIcon(platform::pictureIcon(1403));
    cmdController->setIconSize(QSize(26, 26));
    kit::TwPlan& plan = parts_.plan();
    // A reference into the plan: the width and height set on the next line change the planned
    // place itself, while left and top stay.
    TwRect& c = plan.at(cmdController);
    c.W = c.H = kit::kControllerDisc;
    for (const PictureRow& p : kPictureRows) {
        auto* panel = static_cast<PicturePanel*>(parts_.widget(p.key));
        // The order matters: the picture is drawn first, then the planned place is fitted to it.
        DrawTransparentBitmap(p.number, *panel);
        plan.fitPicture(panel);
    }
    const std::pair<PicturePanel*, int> captions[] = {
        {imgYLabel1, 3954}, {imgYLabel2, 3952}, {imgYLabel3, 3951}, {imgYLabel4, 3953}};
    // The axis captions belong to the chart side and are not in the plan, so they are drawn
    // without a fit.
    for (const auto& [panel, number] : captions)
        DrawTransparentBitmap(number, *panel);
    // Moves the widgets to the places changed above; until then only the plan knows the new sizes.
    plan.apply();
}

void procFurnace::ArrangeDrawing() {
    // Starts from the design schematic combined with the present state of the parts, computes in
    // the copy s, and touches widgets and lines only in apply. Since the plan holds the fitted
    // picture sizes, LoadButtonPictures has to run earlier.
    furnace::Schematic s = schematic();
    furnace::arrange(s);
    parts_.apply(s, *board());
}

void registerFurnace(Launcher& l) {
    // Creates a window on request and loads it before handing it over. Loading is not done in the
    // constructor, because the overrides of this class are not reachable while its base is being
    // built.
    l.registerWindow(ModuleId::Furnace, [] {
        auto* w = new procFurnace;
        w->Form_Load();
        return w;
    });
}

} // namespace corvane
