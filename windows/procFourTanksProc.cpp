#include "procFourTanksProc.h"

#include "BitmapTransparency.h"
#include "Gauge.h"
#include "HistoryHandOver.h"
#include "Launcher.h"
#include "MIMOProcess.h"
#include "Pictures.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "SchematicBoard.h"
#include "SchematicKit.h"
#include "StartupDefaults.h"
#include "StripChart.h"
#include "TwoLoopProfile.h"
#include "TwoLoopTables.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>

namespace corvane {

namespace {

TwoLoopNames multiTankNames() {
    TwoLoopNames n;
    n.stored1 = &ControllersState::FourTanksController1;
    n.stored2 = &ControllersState::FourTanksController2;
    n.keepValues = &ShellState::KeepValuesFourTanks;
    n.defaults = Startup::SetFourTanksDefaults;
    n.dist1Box = QStringLiteral("txtDist1");
    n.dist2Box = QStringLiteral("txtDist2");
    n.dist1Title = n.dist1CommitName = QStringLiteral("Disturbance 1");
    n.setPoint1Title = QStringLiteral("Set Point 1");
    n.setPoint2Title = QStringLiteral("Set Point 2");
    n.output1Title = QStringLiteral("Controller Output 1");
    n.output2Title = QStringLiteral("Controller Output 2");
    n.ownModelCaption = {QStringLiteral("Level 1 response to CO1"), QStringLiteral("Level 2 response to CO2")};
    n.otherModelCaption = {QStringLiteral("Level 1 response to CO2"), QStringLiteral("Level 2 response to CO1")};
    // Loop 2's dialog seeds nothing: after Done the dialog writes the cell, after Cancel the load reads 0 as 1.
    n.designValueSeed = {100.0, 0.0};
    return n;
}

// The Tasks items and their popup twins (the popup's item k + 3); one disturbance per tank.
std::vector<MenuRow> multiTankMenus(SimulationWindow& w) {
    auto dbl = [&w](const char* box) { return entryDialogTask(w, box); };
    auto tuning = [&w](int loop) { return controllerTask(w, loop); };
    const auto noise = askNoiseTask;
    const std::vector<TaskRow> tasks = {
        {1, 4, QStringLiteral("Tank 1:  Change Measurement Noise"), {}, noise(PS::NoiseSpan1)},
        {2, 5, QStringLiteral("Tank 1:  Change Controller Output"), {}, dbl("txtU1")},
        {3, 6, QStringLiteral("Tank 1:  Change Set Point"), {}, dbl("txtSetPoint1")},
        {4, 7, QStringLiteral("Tank 1:  Change Controller/Tuning"), {}, tuning(0)},
        {5, 8, QStringLiteral("Tank 1:  Change Disturbance"), QStringLiteral("Tank 1:  Change Disturbance "),
         dbl("txtDist1")},
        {6, 9, {}, {}, {}},
        {7, 10, QStringLiteral("Tank 2:  Change Measurement Noise"),
         QStringLiteral("Tank 2:  Change Measurement Noise "), noise(PS::NoiseSpan2)},
        {8, 11, QStringLiteral("Tank 2:  Change Controller Output"), {}, dbl("txtU2")},
        {9, 12, QStringLiteral("Tank 2:  Change Set Point"), {}, dbl("txtSetPoint2")},
        {10, 13, QStringLiteral("Tank 2:  Change Controller/Tuning"), {}, tuning(1)},
        {11, 14, QStringLiteral("Tank 2:  Change Disturbance"), QStringLiteral("Tank 2:  Change Disturbance "),
         dbl("txtDist2")},
    };
    return twoLoopMenus(w, tasks);
}

void stepTanks(ProcessStateRecord& ps) { MIMOProcess::StepProcess(ps); }

} // namespace

SimulationWindow::Constants procFourTanksProc::windowConstants() {
    Constants k;
    k.processKind = PK::MultiTank;
    k.sampleTime = 0.1;
    k.integrationStep = 0.1;
    k.noiseSpan = 0.02;
    k.LowAlarm1 = 0.5;
    k.HiAlarm1 = 9.5;
    k.SetPoint1Min = 0.1;
    k.SetPoint1Max = 10;
    k.Dist1Min = 0;
    k.Dist1Max = 4;
    k.DUnit = QStringLiteral("L/min");
    k.UUnit = QStringLiteral("%");
    k.YUnit = QStringLiteral("m");
    k.processName = QStringLiteral("Multi-Tank Process");
    k.helpContext = 90;
    k.module = ModuleId::FourTanks;
    k.modelStep = stepTanks;
    SecondLoopSettings s;
    s.noiseSpan2 = 0.01;
    // The model's first call replaces these start values and CO ranges with its own.
    s.SP1 = s.SP2 = 2.25;
    s.CO1Min = s.CO2Min = 1;
    s.CO1Max = s.CO2Max = 8;
    s.LowAlarm2 = 0.5;
    s.HiAlarm2 = 9.5;
    s.SetPoint2Min = 0.1;
    s.SetPoint2Max = 10;
    s.hasDisturbance2 = true;
    s.Dist2Min = 0;
    s.Dist2Max = 4;
    k.secondLoop = s;
    const TwoLoopNames names = multiTankNames();
    k.loops = twoLoopLoops(names);
    k.entryBoxes = [names] { return twoLoopEntryBoxes(names); };
    k.oneDMCForBothLoops = true;
    k.menus = multiTankMenus;
    // One strip-chart point every StripDecimation steps: the history spans scale with the step.
    k.historyMinutes = twoLoopHistoryMinutes(k.integrationStep);
    k.prefillChannels = [] { return twoLoopPrefill(true); };
    k.chartLayout = PlottingFunctions::StripLayout::MultiLoop;
    k.chartWidthShare = 0.45;
    k.chartTop = 585 + 216;
    k.captionPanels = 4;
    k.captionRows = twoLoopCaptionRows(50.0);
    k.clockForm = ClockForm::Minutes;
    k.automaticEndsOutputSignal = false;
    k.restartValues = {{PS::ProcessVariable1, 3.45},  {PS::SetPoint1, 3.45},       {PS::ControllerOutput1, 61.5},
                       {PS::Disturbance1, 1.0},       {PS::Disturbance2, 1.0},     {PS::SetPoint2, 3.25},
                       {PS::ControllerOutput2, 61.5}, {PS::ProcessVariable2, 3.25}};
    k.restartBoxes = {
        {QStringLiteral("txtU1"), PS::ControllerOutput1}, {QStringLiteral("txtU2"), PS::ControllerOutput2},
        {QStringLiteral("lblY1"), PS::ProcessVariable1},  {QStringLiteral("lblY2"), PS::ProcessVariable2},
        {QStringLiteral("txtDist1"), PS::Disturbance1},   {QStringLiteral("txtDist2"), PS::Disturbance2}};
    k.restartTime = 0.1;
    k.restartControllerDt = 1.0;
    k.valueRows = {
        {QStringLiteral("lblY1"), PS::ProcessVariable1, "##0.00", false, 0},
        {QStringLiteral("lblY2"), PS::ProcessVariable2, "##0.00", false, 1},
        {QStringLiteral("lblAux"), PS::AuxValue5, "##0.0"},
        {QStringLiteral("lblAux2"), PS::SecondarySetPoint, "##0.0"},
        {QStringLiteral("lblUManip1"), PS::ManipulatedFlow1, "##0.0"},
        {QStringLiteral("lblUManip2"), PS::ManipulatedFlow2, "##0.0"},
        {QStringLiteral("txtU1"), PS::ControllerOutput1, "##0.0", true},
        {QStringLiteral("txtU2"), PS::ControllerOutput2, "##0.0", true},
        {QStringLiteral("txtDist1"), PS::Disturbance1, "  ##0.0", true},
        {QStringLiteral("txtDist2"), PS::Disturbance2, "  ##0.0", true},
        {QStringLiteral("txtSetPoint1"), PS::SetPoint1, "  ##0.00", true},
        {QStringLiteral("txtSetpointDMC1"), PS::SetPoint1, "  ##0.00", true},
        {QStringLiteral("txtSetPoint2"), PS::SetPoint2, "  ##0.00", true},
        {QStringLiteral("txtSetpointDMC2"), PS::SetPoint2, "  ##0.00", true},
    };
    // Hidden boxes and the output box of an automatic loop drop out of the chain by themselves.
    k.tabOrder = {QStringLiteral("txtU1"),           QStringLiteral("txtSetPoint1"),   QStringLiteral("txtU2"),
                  QStringLiteral("txtSetPoint2"),    QStringLiteral("cmdController1"), QStringLiteral("cmdController2"),
                  QStringLiteral("txtDist1"),        QStringLiteral("txtDist2"),       QStringLiteral("cmdDMC"),
                  QStringLiteral("txtSetpointDMC2"), QStringLiteral("txtSetpointDMC1")};
    k.profile = [](SimulationWindow& w) {
        return twoLoopProfile(multiTankRules(), stepTanks, w.hasChart() ? &w.stripChart().data() : nullptr,
                              [&w] { w.files().appendLiveDataRow(); });
    };
    return k;
}

procFourTanksProc::procFourTanksProc(QWidget* parent) : SimulationWindow(windowConstants(), parent) {
    setObjectName(QStringLiteral("procFourTanksProc"));
    SchematicBoard* b = board();
    placeTw(b, TwRect{0, 0, 5715, 5595});
    placeTw(imgYLabel1, TwRect{0, 1000, 165, 690});
    const std::array<std::pair<const char*, TwRect>, 4> tanks{{{"TopTank(0)", {1550, 1045, 765, 975}},
                                                               {"TopTank(1)", {4130, 1045, 735, 975}},
                                                               {"BottomTank(0)", {1550, 3496.25, 765, 975}},
                                                               {"BottomTank(1)", {4130, 2765, 735, 975}}}};
    for (std::size_t i = 0; i < tanks.size(); ++i) {
        tanks_[i] = make<platform::Gauge>(b, QString::fromLatin1(tanks[i].first), tanks[i].second);
        tanks_[i]->setFocusPolicy(Qt::NoFocus);
        addGauge(tanks_[i]);
    }
    cmdDMC = make<QToolButton>(b, QStringLiteral("cmdDMC"), TwRect{820, 2262.5, 765, 765});
    cmdDMC->setText(QStringLiteral("DMC"));
    using K = BoardItem::Kind;
    placeBoardItems(b, {
                           {K::Caption, "LabelU1", {100, 150, 855, 195}, "F1 (m3/min)"},
                           {K::Value, "lblUManip1", {167.5, 345, 720, 285}},
                           {K::Caption, "LabelU2", {2680, 150, 765, 195}, "F2 (m3/min)"},
                           {K::Value, "lblUManip2", {2702.5, 345, 720, 285}},
                           {K::Caption, "lblContOut1", {250, 895, 690, 195}, "CO1 (%)"},
                           {K::Existing, "txtU1", {250, 1090, 684, 288}},
                           {K::Caption, "lblContOut2", {2837.5, 895, 690, 195}, "CO2  (%)"},
                           {K::Existing, "txtU2", {2822.5, 1090, 720, 288}},
                           {K::Existing, "cmdController1", {820, 3697.55, 572.4, 572.4}},
                           {K::Existing, "cmdController2", {3400, 2966.3, 572.4, 572.4}},
                           {K::Caption, "lblSetPoint1", {0, 3350, 795, 195}, "Set Point 1"},
                           {K::Existing, "txtSetPoint1", {37.5, 3545, 720, 288}},
                           {K::Caption, "lblSetpoint2", {3235, 2500, 1005, 195}, "Set Point 2"},
                           {K::Existing, "txtSetPoint2", {3377.5, 2695, 720, 288}},
                           {K::Caption, "SensorLabel", {607.5, 4280, 705, 195}, "Level 1 (m)"},
                           {K::Value, "lblY1", {600, 4475, 720, 285}},
                           {K::Caption, "LabelY2", {4900, 2960, 720, 195}, "Level 2 (m)"},
                           {K::Value, "lblY2", {4900, 3155, 720, 285}},
                           {K::Caption, "Label6(0)", {2400, 4300, 750, 195}, "F (m3/min)"},
                           {K::Value, "lblAux", {2415, 4495, 720, 285}},
                           {K::Caption, "Label6(1)", {4950, 3900, 750, 195}, "F (m3/min)"},
                           {K::Value, "lblAux2", {4965, 4095, 720, 285}},
                           {K::Caption, "LabelDist(0)", {811.25, 4917.25, 825, 195}, "D1 (m3/min)"},
                           {K::Existing, "txtDist1", {863.75, 5112.25, 720, 288}},
                           {K::Caption, "LabelDist(2)", {811.25, 5400.25, 825, 195}, "(Disturbance)"},
                           {K::Caption, "LabelDist(1)", {3391.25, 4251, 825, 195}, "D2 (m3/min)"},
                           {K::Existing, "txtDist2", {3443.75, 4446, 720, 288}},
                           {K::Caption, "LabelDist(3)", {3391.25, 4734, 825, 195}, "(Disturbance)"},
                           {K::Caption, "lblSetPointDMC(0)", {30, 1932.5, 735, 195}, "Set Point 1"},
                           {K::Existing, "txtSetpointDMC1", {37.5, 2127.5, 720, 288}},
                           {K::Existing, "txtSetpointDMC2", {37.5, 2700, 720, 288}},
                           {K::Caption, "lblSetPointDMC(1)", {30, 2988, 735, 195}, "Set Point 2"},
                       });
    connect(cmdDMC, &QToolButton::clicked, this, [this] { cmdDMC_Click(); });
}

void procFourTanksProc::LoadButtonPictures() {
    using BitmapTransparency::DrawTransparentBitmap;
    setControllerPictures(*this, 1404, nullptr);
    DrawTransparentBitmap(3850, *imgYLabel1);
    DrawTransparentBitmap(3851, *imgYLabel2);
    DrawTransparentBitmap(3852, *imgYLabel3);
    DrawTransparentBitmap(3853, *imgYLabel4);
}

namespace {
const TwoLoopGroups kTankGroups{
    {"imgArrow1", "txtSetPoint1", "lblSetPoint1", "lineWire1a"},
    {"imgArrow2(0)", "txtSetPoint2", "lblSetpoint2", "lineWire2b"},
    {"cmdController1", "cmdController2"},
    {"cmdDMC",         "txtSetpointDMC1", "txtSetpointDMC2", "lblSetPointDMC(0)", "lblSetPointDMC(1)",
     "PicArrowDMC(0)", "PicArrowDMC(1)",  "lineDMClevel(0)", "lineDMClevel(1)",   "lineDMC(0)",
     "lineDMC(1)",     "lineDMC(2)",      "lineDMC(3)",      "lineDMC(4)",        "lineDMC(5)",
     "lineDMC(6)",     "lineDMC(7)",      "lineDMC(8)",      "imgNorthArrow",     "imgWestArrow"},
    {"mnuParameters(2)", "mnuFloating1(5)"},
    {"mnuParameters(8)", "mnuFloating1(11)"},
};
} // namespace

void procFourTanksProc::showControllerMode(short t) {
    (void)t; // both loops' types are read
    presentation_ = showTwoLoopPresentation(*this, *board(), kTankGroups);
    // CO2's box 120 right of F2's value, its caption centred over it at CO1's caption height.
    auto* lblContOut1 = board()->findChild<QWidget*>(QStringLiteral("lblContOut1"));
    auto* lblContOut2 = board()->findChild<QWidget*>(QStringLiteral("lblContOut2"));
    auto* lblUManip2 = board()->findChild<QWidget*>(QStringLiteral("lblUManip2"));
    QWidget* txtU2 = entryBox(QStringLiteral("txtU2"));
    const TwRect u2 = kit::tw(txtU2);
    const TwRect c2 = kit::tw(lblContOut2);
    const double u2Left = kit::tw(lblUManip2).L + 120;
    placeTw(txtU2, TwRect{u2Left, u2.T, u2.W, u2.H});
    placeTw(lblContOut2, TwRect{u2Left + u2.W * 0.5 - c2.W * 0.5, kit::tw(lblContOut1).T, c2.W, c2.H});
}

void procFourTanksProc::handOverToPlotWindow() {
    handOverTwoLoopPlot(PlottingFunctions::MatchHistoryWindowMultiLoop,
                        {QStringLiteral("Level 1"), QStringLiteral("CO 1"), QStringLiteral("Level 2"),
                         QStringLiteral("CO 2"), QStringLiteral("Disturb 1"), QStringLiteral("Disturb 2")});
}

QString procFourTanksProc::controllerCaption() const { return QString::fromStdString(presentation_.controllerCaption); }

void procFourTanksProc::UpdateGUI() { showValueRows(); }

void procFourTanksProc::AnimateDrawing() {
    const int levels[] = {PS::AuxValue6, PS::AuxValue7, PS::ProcessVariable1, PS::ProcessVariable2};
    for (std::size_t i = 0; i < tanks_.size(); ++i)
        tanks_[i]->setValue(kit::gaugeValue(kit::el(levels[i])));
}

void registerFourTanks(Launcher& l) {
    l.registerWindow(ModuleId::FourTanks, [] {
        auto* w = new procFourTanksProc;
        w->Form_Load();
        return w;
    });
}

} // namespace corvane
