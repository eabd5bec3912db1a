#include "procDAP.h"

#include "BitmapTransparency.h"
#include "CommonProc.h"
#include "Controller.h"
#include "CustomStepRule.h"
#include "DesignProcessDialog.h"
#include "EntryFocus.h"
#include "GeneralFunctions.h"
#include "Launcher.h"
#include "NumberText.h"
#include "Pictures.h"
#include "Process.h"
#include "ProcessKinds.h"
#include "ProgramState.h"
#include "QtText.h"
#include "Resources.h"
#include "SchematicBoard.h"
#include "Seams.h"
#include "SettingsExport.h"
#include "SettingsImport.h"
#include "SisoModel.h"
#include "SisoModelLayout.h"
#include "Slider.h"
#include "StartupDefaults.h"
#include "StepLadder.h"
#include "StripChart.h"
#include "Ticker.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

namespace corvane {

using kit::el;

namespace {
// Trend pre-fill: one whole ring of records, 1000 time units apart, before time 0.
constexpr int kPrefillRecords = 15000;
constexpr double kPrefillSpacing = 1000.0;
// The drawing board's design size.
constexpr double kBoardWidth = 4815, kBoardHeight = 5760;

// The model cells whose change restarts the run at a new operating point: the two forms and the three start values.
bool operatingPointChanged(const SisoModelRecord& a, const SisoModelRecord& b) {
    for (int c : {SM::ProcessChannel, SM::DisturbanceChannel})
        if (a(SM::FormRow, c) != b(SM::FormRow, c))
            return true;
    for (int c : {SM::PVColumn, SM::COColumn, SM::DColumn})
        if (a(SM::StartRow, c) != b(SM::StartRow, c))
            return true;
    return false;
}

// The custom window's menus: the case studies' with Export and Import in the File menu (items 2 and 3), Edit, Plot
// and Navigate moved to items 4, 6 and 8, and the two model-construction tasks (6 and 7) before the controller
// task (8).
std::vector<MenuRow> customMenus(SimulationWindow& w) {
    std::vector<MenuRow> in = SimulationWindow::caseStudyMenus(w);
    std::vector<MenuRow> rows;
    const QString file = QStringLiteral("mnuFileTitle"), tasks = QStringLiteral("mnuParametersTitle");
    auto renumber = [](MenuRow& r, int index) {
        r.index = index;
        r.objectName.clear();
    };
    const QString oldNavigate = QStringLiteral("mnuFile(6)"), navigate = QStringLiteral("mnuFile(8)");
    for (MenuRow r : in) {
        // The Navigate submenu moves to item 8 (item 6 is the plot command here).
        for (QString* name : {&r.menu, &r.menuName, &r.objectName})
            if (*name == oldNavigate)
                *name = navigate;
        const bool fileItem = r.group == QLatin1String("mnuFile");
        const bool taskItem = r.group == QLatin1String("mnuParameters");
        if (fileItem && r.index >= 2 && r.index <= 5)
            renumber(r, r.index + 2);
        if (taskItem && r.index == 6) {
            auto model = [&w](int i) { return [&w, i] { static_cast<procDAP&>(w).Process_Click(i); }; };
            rows.push_back(itemRow(tasks, "mnuParameters", 6, QStringLiteral("Construct &Process Model"), model(0)));
            rows.push_back(
                itemRow(tasks, "mnuParameters", 7, QStringLiteral("Construct Disturbance &Model"), model(1)));
            renumber(r, 8);
        }
        if (r.kind == MenuRow::Kind::Separator && r.menu == tasks && r.group.isEmpty()) {
            r.group = QStringLiteral("mnuParameters");
            renumber(r, 9);
        }
        rows.push_back(r);
        if (fileItem && r.index == 1) {
            auto& dap = static_cast<procDAP&>(w);
            rows.push_back(itemRow(file, "mnuFile", 2, QStringLiteral("Export &Model Parameters to File"),
                                   [&dap] { dap.Export_Click(); }));
            rows.push_back(itemRow(file, "mnuFile", 3, QStringLiteral("&Import Model Parameters from File"),
                                   [&dap] { dap.Import_Click(); }));
        }
    }
    return rows;
}

} // namespace

SimulationWindow::Constants procDAP::windowConstants() {
    Constants k;
    k.processKind = PK::CustomSiso;
    k.element1 = 1.0;
    // The step in force before the model offers one (the model's own step replaces it at load).
    k.integrationStep = 1.0;
    k.sampleTime = 1.0;
    k.noiseSpan = 0.0;
    k.processName = QStringLiteral("Single Loop Custom Process");
    k.iconResource = 3004;
    k.helpContext = 140;
    k.prefillRecords = kPrefillRecords;
    k.prefillTime = [](int i) { return -kPrefillSpacing * i; };
    k.prefillUsesDisturbance = true;
    k.fillers = SingleLoopFillers{60.0, 62.0, 22.0};
    k.setsOperatingPoint = false;
    k.module = ModuleId::DAP;
    Loop l =
        singleLoop(&ControllersState::DAPController, &ShellState::KeepControllerDAP, Startup::SetDAPControllerDefaults);
    // The custom process counts in its own time units: the dialog shows the stored times as they are.
    l.timeUnit = QStringLiteral("time units");
    l.timeScale = 1.0;
    // An accepted import's controller wins over an implemented tuning.
    l.importedPending = &ControllersState::ImportedCtrlPending;
    k.loops = {l};
    k.keepModel = &ShellState::KeepModelDAP;
    k.clockForm = ClockForm::Plain;
    k.clockReset = ClockReset::ByClockOffset;
    k.forcingTimeUnit = QStringLiteral("sec");
    k.pvFormat = "##0.0";
    k.spFormat = "##0.0";
    k.chartWidthShare = 0.45;
    k.plotMaximized = false;
    k.historyPoints = {50, 100, 250, 750};
    k.historyCaptions = {QStringLiteral("Short Time History"), QStringLiteral("Medium Time History"),
                         QStringLiteral("Long Time History"), QStringLiteral("Ex. Long Time History")};
    k.menus = customMenus;
    k.navigateMenu = QStringLiteral("mnuFile(8)");
    k.tabOrder = {QStringLiteral("txtDist"),       QStringLiteral("Process(1)"), QStringLiteral("txtSetPoint"),
                  QStringLiteral("cmdController"), QStringLiteral("txtU"),       QStringLiteral("Process(0)"),
                  QStringLiteral("Import"),        QStringLiteral("Export")};
    // Samples per tick scale with the step (at most 10), strip-chart points every StripDecimation model steps.
    k.profile = [](SimulationWindow& w) {
        SimulationProfile p =
            singleLoopProfile(SingleLoopFillers{60.0, 62.0, 22.0}, w.hasChart() ? &w.stripChart().data() : nullptr,
                              [&w] { w.files().appendLiveDataRow(); });
        p.samplesScaleWithStep = true;
        p.maxSamplesPerTick = 10;
        p.oneSampleWhenTTiny = true;
        p.plotIntervalInSteps = true;
        return p;
    };
    return k;
}

procDAP::procDAP(QWidget* parent) : SimulationWindow(windowConstants(), parent) {
    setObjectName(QStringLiteral("procDAP"));
    SchematicBoard* b = board();
    placeTw(b, TwRect{0, 0, kBoardWidth, kBoardHeight});
    placeTw(imgYLabel1, TwRect{156, 672, 576, 2304});
    placeTw(imgYLabel2, TwRect{156, 3048, 576, 1920});

    // The signal lines of the loop (ArrangeDrawing gives them their ends).
    for (const char* name : {"Line1(0)", "Line1(3)", "Line1(4)", "Line2", "Line3", "Line4"})
        b->addLine(QString::fromLatin1(name), 0, 0, 0, 0);
    for (const char* name : {"lineWire1", "lineWire2", "Line7", "Line8"})
        b->addDottedLine(QString::fromLatin1(name), 0, 0, 0, 0);

    auto picture = [this, b](const QString& name, const TwRect& r) {
        auto* p = make<PicturePanel>(b, name, r);
        plan_.add(p, r);
        return p;
    };
    auto cap = [this, b](const char* name, const TwRect& r, const QString& text) {
        QLabel* l = kit::smallCaption(b, name, r, text);
        plan_.add(l, r);
        return l;
    };
    for (int i = 0; i <= 4; ++i)
        picture(QStringLiteral("imgArrow(%1)").arg(i), TwRect{i == 1 ? 4380.0 : 0.0, 0, 225, 225});
    picture(QStringLiteral("Arrow(1)"), TwRect{0, 0, 225, 225});
    picture(QStringLiteral("imgArrow3"), TwRect{0, 0, 225, 225});
    picture(QStringLiteral("image1"), TwRect{0, 0, 270, 285});
    picture(QStringLiteral("image2"), TwRect{3570, 0, 270, 285});
    picArrow = picture(QStringLiteral("PicArrow"), TwRect{0, 0, 450, 600});
    imgConstraint = picture(QStringLiteral("imgConstraint"), TwRect{2880, 2300, 1710, 195});
    imgFeedForward = picture(QStringLiteral("imgFeedForward"), TwRect{0, 0, 360, 570});
    imgFeedForward2 = picture(QStringLiteral("imgFeedForward2"), TwRect{0, 0, 0, 0});
    imgConstraint->hide();
    imgFeedForward->hide();
    imgFeedForward2->hide();

    for (int i = 0; i < 2; ++i) {
        auto* p = make<QToolButton>(b, QStringLiteral("Process(%1)").arg(i), TwRect{2420, 0, 900, 465});
        p->setText(i == 0 ? QStringLiteral("&Process") : QStringLiteral("&Disturb"));
        plan_.add(p, TwRect{2420, 0, 900, 465});
        connect(p, &QToolButton::clicked, this, [this, i] { Process_Click(i); });
        Process[static_cast<std::size_t>(i)] = p;
    }

    // The slider panel: CO, PV (display only) and SP bars under one caption.
    {
        const TwRect outer{2880, 170, 1725, 2130};
        auto* SSPanel1 = make<QFrame>(b, QStringLiteral("SSPanel1"), outer);
        SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
        plan_.add(SSPanel1, outer);
        auto* SSPanel2 = make<QFrame>(SSPanel1, QStringLiteral("SSPanel2"), TwRect{75, 75, 1590, 1980});
        SSPanel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        auto* caption = make<QLabel>(SSPanel2, QStringLiteral("Label2"), TwRect{15, 15, 1560, 195});
        caption->setText(QStringLiteral("CO        PV       SP"));
        caption->setAlignment(Qt::AlignCenter);
        const char* names[] = {"SliderU", "SliderY", "SliderSP"};
        for (int i = 0; i < 3; ++i) {
            auto* s =
                make<platform::Slider>(SSPanel2, QString::fromLatin1(names[i]), TwRect{15.0 + 525 * i, 210, 510, 1755});
            s->setPointerSize(0.12);
            sliders_[static_cast<std::size_t>(i)] = s;
        }
        // A user's move of the SP bar sets SP as its text reads; one of the CO bar sets CO.
        const auto userMoves = [this](platform::Slider* s, auto take) {
            for (auto signal : {&platform::Slider::dragged, &platform::Slider::released, &platform::Slider::barClicked})
                connect(s, signal, this, take);
        };
        userMoves(sliders_[2], [](double v) { el(PS::SetPoint1) = CommonProc::ToNumber(numtext::general(v)); });
        userMoves(sliders_[0], [](double v) { el(PS::ControllerOutput1) = v; });
        sliders_[1]->setEnabled(false);
    }

    // The settings-file commands under the diagram.
    auto command = [this, b](const char* name, const QString& tip, void (procDAP::*handler)()) {
        const TwRect r{0, 0, 900, 345};
        auto* p = make<QPushButton>(b, QString::fromLatin1(name), r);
        p->setText(QString::fromLatin1(name));
        p->setToolTip(tip);
        plan_.add(p, r);
        connect(p, &QPushButton::clicked, this, handler);
        return p;
    };
    Import = command("Import", QStringLiteral(" Import Model Parameters from File "), &procDAP::Import_Click);
    Export = command("Export", QStringLiteral(" Export Model Parameters to File "), &procDAP::Export_Click);

    cap("LabelDist", TwRect{1470, 2450, 1065, 195}, QStringLiteral("Disturbance, D"));
    cap("LabelU", TwRect{1425, 0, 840, 360}, QStringLiteral("Controller\nOutput, CO"));
    cap("SensorLabel", TwRect{3840, 0, 780, 360}, QStringLiteral("Process\nVariable, PV"));
    lblSetPoint = cap("lblSetpoint", TwRect{0, 0, 615, 195}, QStringLiteral("Set Point"));
    lblY = kit::valueLabel(b, "lblY", TwRect{3870, 0, 720, 285});
    plan_.add(lblY, TwRect{3870, 0, 720, 285});

    // The equation frames: heading, fraction with "PV =" at its left and the input at its right, or a notice.
    for (int i = 0; i < 2; ++i) {
        const TwRect fr{30, 185.0 + i * (885 + 50), 2835, 885};
        EquationFrame& f = HelperFrame[static_cast<std::size_t>(i)];
        f = EquationFrame::build(b, i, fr, 300);
        plan_.add(f.frame, fr);
    }

    plan_.add(txtDist, TwRect{1470, 2645, 720, 288});
    plan_.add(txtU, TwRect{1470, 0, 720, 288});
    plan_.add(txtSetPoint, TwRect{0, 0, 720, 288});
    plan_.add(cmdController, TwRect{0, 0, kit::kControllerDisc, kit::kControllerDisc});
    for (QLineEdit* e : {txtU, txtDist, txtSetPoint})
        e->setAlignment(Qt::AlignRight);
}

QWidget* procDAP::part(const QString& objectName) const { return findChild<QWidget*>(objectName); }

// ---------------------------------------------------------------------------------------------------------------
// Load

void procDAP::loadRunSettings() {
    SimulationWindow::loadRunSettings();
    ShellState& sh = shell();
    ControllersState& cs = controllers();
    // The model the user built last, or the program's default model.
    if (!sh.KeepModelDAP)
        Startup::SetDAPModelDefaults();
    SisoModelRecord m("SisoModel");
    Process::GetSisoModel(m);
    m = cs.StoredSisoModel;
    Process::SetSisoModel(m);
    files().describeProcessModel();
    limitsFromModel(m);
    setUpSliders(m, m(SM::StartRow, SM::COColumn), m(SM::StartRow, SM::PVColumn));
    ComputeIntegrationStep();
    el(PS::SampleTime) = el(PS::IntegrationStep);
    el(PS::ProcessVariable1) = m(SM::StartRow, SM::PVColumn);
    run().DUnit.clear();
    run().UUnit.clear();
    run().YUnit.clear();
}

void procDAP::loadControllers() {
    SimulationWindow::loadControllers();
    // The import buffers start from the present definitions: a file that leaves a cell out keeps its value.
    resetImportRecords();
    ControllersState& cs = controllers();
    for (int r = 1; r <= SisoModelRecord::rows; ++r)
        for (int c = 1; c <= SisoModelRecord::cols; ++c)
            cs.Imported.ImportedModel(r, c) = cs.StoredSisoModel(r, c);
}

void procDAP::limitsFromModel(const SisoModelRecord& m) {
    RunState& r = run();
    const double lo = m(SM::MinRow, SM::PVColumn);
    const double hi = m(SM::MaxRow, SM::PVColumn);
    const double span = hi - lo;
    r.HiAlarm1 = hi - 0.01 * span;
    r.LowAlarm1 = lo + 0.01 * span;
    r.SetPoint1Max = hi;
    r.SetPoint1Min = lo;
    r.Dist1Min = m(SM::MinRow, SM::DColumn);
    r.Dist1Max = m(SM::MaxRow, SM::DColumn);
}

void procDAP::setUpSliders(const SisoModelRecord& m, double co, double pv) {
    auto scale = [](platform::Slider& s, double lo, double hi) {
        s.setRange(lo, hi);
        s.setEndLabels(qs(numtext::general(s.lower())), qs(numtext::general(s.upper())));
        s.setDivisionStep((hi - lo) / s.divisionCount());
    };
    platform::Slider &u = *sliders_[0], &y = *sliders_[1], &sp = *sliders_[2];
    scale(u, m(SM::MinRow, SM::COColumn), m(SM::MaxRow, SM::COColumn));
    u.setValue(co);
    scale(y, m(SM::MinRow, SM::PVColumn), m(SM::MaxRow, SM::PVColumn));
    y.setValue(pv);
    // The SP bar shares the PV bar's scale.
    sp.setRange(y.lower(), y.upper());
    sp.setEndLabels(y.lowerLabel(), y.upperLabel());
    sp.setDivisionStep(y.divisionStep());
}

void procDAP::AnimateDrawing() {
    // The bars show the values as the boxes display them.
    sliders_[0]->setValue(CommonProc::ToNumber(txtU->text().toStdString()));
    sliders_[1]->setValue(CommonProc::ToNumber(lblY->text().toStdString()));
    sliders_[2]->setValue(CommonProc::ToNumber(txtSetPoint->text().toStdString()));
}

void procDAP::ComputeIntegrationStep() {
    SisoModelRecord M("SisoModel");
    Process::GetSisoModel(M);
    // A solution-method fraction of 0 is taken as 0.02 from now on.
    double& fraction = shell().SolutionMethodFraction;
    fraction = steprule::effectiveFraction(fraction, steprule::kWindowFactors);
    const customstep::StepAndModel r =
        customstep::integrationStepAndModel(M, shell().SolutionMethodFraction, el(PS::IntegrationStep));
    el(PS::IntegrationStep) = r.step;
    CurrentModel_ = r.current;
    // Dead times on the new grid, ordered or dropped lags: the module runs the model as the step assumes it.
    if (r.reload)
        Process::SetSisoModel(r.loaded);
}

// ---------------------------------------------------------------------------------------------------------------
// Restart, controller round trip and the model dialog

void procDAP::restartProcess() {
    // The model restarts from its own start values; the clock counts from 0 again.
    Process::StepProcess(run().ProcessState);
    run().ClockOffset = 0.0;
    files().clockReset();
}

void procDAP::afterDesignDialog(int, ControllerArray&) {
    // The sample time onto the integration grid.
    el(PS::SampleTime) = snapToStep(el(PS::SampleTime), el(PS::IntegrationStep));
}

void procDAP::Process_Click(int Index) {
    withTimerHeld([this, Index] {
        ControllersState& cs = controllers();
        // The designer edits the model in force, or the imported one while an import waits.
        SisoModelRecord W("SisoModel");
        Process::GetSisoModel(W);
        for (int r = 1; r <= SM::IntegratorRow; ++r)
            for (int c = 1; c <= 3; ++c)
                W(r, c) = cs.ImportPending ? cs.Imported.ImportedModel(r, c) : CurrentModel_(r, c);
        // The designer opens 400 twips in from the window's top-left corner.
        const bool accepted = designProcess(W, Index, form::outerRectTw(*this), dialogHost());
        const bool imported = settleImport(accepted, [&] {
            for (int r = 1; r <= SM::IntegratorRow; ++r)
                for (int c = 1; c <= 3; ++c)
                    W(r, c) = CurrentModel_(r, c);
        });

        const double pvStart = W(SM::StartRow, SM::PVColumn);
        const double coStart = W(SM::StartRow, SM::COColumn);
        auto showStarts = [&] {
            setUpStripChart();
            if (hasChart())
                blankVisibleLabels(stripChart().data(), "");
            platform::rewriteBox(*txtU, qs(GeneralFunctions::FormatByMagnitude(coStart)));
            lblY->setText(qs(GeneralFunctions::FormatByMagnitude(pvStart)));
            platform::rewriteBox(*txtDist, qs(GeneralFunctions::FormatByMagnitude(W(SM::StartRow, SM::DColumn))));
        };
        // A new operating point or model form: the run restarts at the new start values.
        if (operatingPointChanged(W, CurrentModel_)) {
            el(PS::SetPoint1) = pvStart;
            el(PS::ControllerOutput1) = coStart;
            el(PS::ProcessVariable1) = pvStart;
            showStarts();
            el(PS::SimTime) = 0.0;
            NextPlotTime() = 0.0;
            run().ClockOffset = 0.0;
            std::vector<ControllerArray> working(1, ControllerArray("MyController1Array"));
            Controller1().SaveControllerState(working[0]);
            restartControllersBumplessly(working);
            el(PS::SetPoint1) = pvStart;
            el(PS::ControllerOutput1) = coStart;
            el(PS::ProcessVariable1) = pvStart;
            prefillTrend();
        }
        if (!(W == CurrentModel_))
            Process::SetSisoModel(W);

        // The step of the new model; a changed step re-initialises the model and keeps the clock.
        const double oldStep = el(PS::IntegrationStep);
        ComputeIntegrationStep();
        const double time = el(PS::SimTime);
        if (el(PS::IntegrationStep) != oldStep) {
            el(PS::ControllerOutput1) = coStart;
            el(PS::ProcessVariable1) = pvStart;
            showStarts();
            el(PS::SampleTime) = el(PS::IntegrationStep);
            el(PS::SimTime) = 0.0;
            Process::StepProcess(run().ProcessState);
            el(PS::SimTime) = time;
            NextPlotTime() = time;
        }
        // An imported sample time is at least one integration step, as the controller dialog requires.
        if (imported && el(PS::SampleTime) < el(PS::IntegrationStep))
            el(PS::SampleTime) = el(PS::IntegrationStep);
        limitsFromModel(W);
        setUpSliders(W, el(PS::ControllerOutput1), el(PS::ProcessVariable1));
        cmdButtonHelper(0);
        cmdButtonHelper(1);
        controllers().StoredSisoModel = CurrentModel_;
        files().describeProcessModel();
        writeLiveDataHeader();
    });
}

void procDAP::Export_Click() {
    exportSettings([this](const std::string& path) {
        double dmcT = runningDMCSampleTime(0);
        return VexloDataArchive::ExportSingleLoopSettings(path, WindowPIDSampleTime, WindowSampledDataSampleTime, dmcT);
    });
}

void procDAP::Import_Click() {
    importSettings(
        [](const std::string& path, const ImportRecords& base) {
            return FileImportProcess::ImportSingleLoopSettingsFile(path, PK::CustomSiso, base);
        },
        [this] { Process_Click(0); });
}

void procDAP::unloadWindow() { shell().ModelTuningPath = "NoneSelected"; }

void procDAP::prefillTrend() {
    SimulationWindow::prefillTrend();
    // The first model step finds a time that is not positive and initialises the model at time 0.
    el(PS::SimTime) = -kPrefillSpacing * kPrefillRecords;
}

// ---------------------------------------------------------------------------------------------------------------
// Display

void procDAP::arrangeDisplay() {
    SimulationWindow::arrangeDisplay();
    for (int i = 0; i < 2; ++i) {
        cmdButtonHelper(i);
        HelperFrame[static_cast<std::size_t>(i)].frame->show();
    }
}

namespace {
// Level 1 of channel c of the model as the equation shows it.
equation::Params equationParams(const SisoModelRecord& m, int c) {
    return equation::paramsOf(
        m(SM::FormRow, c), [&](int param) { return m(SM::levelRow(SM::Low, param), c); }, m(SM::IntegratorRow, c));
}
} // namespace

QString procDAP::equationNumerator(const SisoModelRecord& m, int c) {
    return qs(equation::numerator(equationParams(m, c)));
}

QString procDAP::equationDenominator(const SisoModelRecord& m, int c) {
    return qs(equation::denominator(equationParams(m, c)));
}

void procDAP::cmdButtonHelper(int Index) {
    if (Index < 0 || Index > 1)
        return;
    HelperFrame[static_cast<std::size_t>(Index)].show(
        equationParams(CurrentModel_, Index + 1), Index == 0 ? QStringLiteral("CO") : QStringLiteral("D"),
        Index == 0 ? QStringLiteral("Process Model:") : QStringLiteral("Disturbance Model:"));
}

void procDAP::UpdateGUI() { showSingleLoopValues(lblY, nullptr, nullptr); }

void procDAP::LoadButtonPictures() {
    cmdController->setIcon(platform::pictureIcon(3530));
    cmdController->setIconSize(QSize(26, 26));
    TwRect& c = plan_.at(cmdController);
    c.W = kit::kControllerDisc;
    c.H = kit::kControllerDisc;
    using BitmapTransparency::DrawTransparentBitmap;
    auto draw = [this](int id, const QString& name) {
        auto* p = findChild<PicturePanel*>(name);
        DrawTransparentBitmap(id, *p);
        plan_.fitPicture(p);
    };
    draw(1406, QStringLiteral("image2"));
    draw(1505, QStringLiteral("imgArrow(0)"));
    draw(1505, QStringLiteral("imgArrow(1)"));
    draw(1506, QStringLiteral("imgArrow(2)"));
    draw(1505, QStringLiteral("imgArrow(3)"));
    draw(1505, QStringLiteral("imgArrow(4)"));
    draw(3531, QStringLiteral("PicArrow"));
    draw(1505, QStringLiteral("Arrow(1)"));
    draw(1514, QStringLiteral("imgConstraint"));
    draw(3587, QStringLiteral("imgFeedForward"));
    draw(1501, QStringLiteral("imgArrow3"));
    draw(1405, QStringLiteral("image1"));
    DrawTransparentBitmap(1019, *imgYLabel1);
    DrawTransparentBitmap(1018, *imgYLabel2);
    Process[0]->raise();
    plan_.apply();
}

void procDAP::ArrangeDrawing() {
    SchematicBoard* b = board();
    auto at = [this](const char* name) -> TwRect& { return plan_.at(findChild<QWidget*>(QString::fromLatin1(name))); };
    auto mid = [](const TwRect& r) { return r.T + r.H / 2; };
    auto line = [b](const char* name) -> BoardLine& { return b->line(QString::fromLatin1(name)); };
    TwRect& p0 = at("Process(0)");
    TwRect& p1 = at("Process(1)");
    TwRect& dist = plan_.at(txtDist);
    TwRect& labDist = at("LabelDist");
    TwRect& a0 = at("imgArrow(0)");
    TwRect& a1 = at("imgArrow(1)");
    TwRect& a2 = at("imgArrow(2)");
    TwRect& a3 = at("imgArrow(3)");
    TwRect& a4 = at("imgArrow(4)");
    TwRect& arrow1 = at("Arrow(1)");
    TwRect& down = at("imgArrow3");
    TwRect& sum = at("image2");
    TwRect& cmp = at("image1");
    TwRect& ctl = plan_.at(cmdController);
    TwRect& u = plan_.at(txtU);
    TwRect& labU = at("LabelU");
    TwRect& y = plan_.at(lblY);
    TwRect& sensor = at("SensorLabel");
    TwRect& spArrow = plan_.at(picArrow);
    TwRect& sp = plan_.at(txtSetPoint);
    TwRect& spCap = plan_.at(lblSetPoint);

    // 2-5: both model blocks 120 right of the disturbance line's start; the disturbance enters from the left.
    const double x3 = 3200;
    p0.W = p1.W = 900;
    p1.L = p0.L = x3 + 120 - 900;
    labDist.T = 2450;
    dist.T = labDist.T + labDist.H;
    const double yD = dist.T + dist.H + 100;
    TwRect& ff = plan_.at(imgFeedForward);
    ff.T = yD + 15;
    ff.L = dist.L + dist.W / 2 - ff.W / 2;
    a0.T = yD - 0.45 * a0.H;
    a0.L = p1.L - a0.W;
    p1.T = mid(a0) - p1.H / 2;
    // 6-7: the disturbance output down into the junction; the process block level with the junction.
    const double x4 = 3705;
    BoardLine& l3 = line("Line3");
    l3.X1 = x3;
    l3.X2 = 3710;
    l3.Y1 = l3.Y2 = mid(p1);
    BoardLine& l4 = line("Line4");
    l4.X1 = l4.X2 = x4;
    l4.Y1 = l3.Y1;
    l4.Y2 = l4.Y1 + 2.25 * p1.H;
    down.T = l4.Y2 - 10;
    down.L = x4 - down.W / 2 + 6;
    sum.T = down.T + down.H;
    p0.T = mid(sum) - p0.H / 2;
    // 8-9: PV out of the junction; the process output into it.
    const double yPV = mid(sum);
    BoardLine& l14 = line("Line1(4)");
    l14.X1 = 3825;
    l14.X2 = 4510;
    l14.Y1 = l14.Y2 = yPV;
    a1.T = yPV - 0.4667 * a0.H;
    y.T = yPV - y.H - 125;
    sensor.T = y.T - sensor.H;
    const double yP = mid(p0);
    BoardLine& l2 = line("Line2");
    l2.X1 = 2925;
    l2.X2 = 3095;
    l2.Y1 = l2.Y2 = yP;
    arrow1.T = yP - 0.4667 * arrow1.H;
    arrow1.L = sum.L - arrow1.W - 10;
    // 10-11: CO into the process block; the controller left of the CO line.
    BoardLine& l13 = line("Line1(3)");
    l13.Y1 = l13.Y2 = yP;
    a3.T = yP - 0.4667 * a0.H;
    a3.L = p0.L - a3.W;
    l13.X2 = a3.L + 10;
    l13.X1 = l13.X2 - u.W - 60;
    u.T = yP - u.H - 100;
    labU.T = u.T - labU.H;
    ctl.T = yP - ctl.H / 2;
    ctl.L = l13.X1 - ctl.W;
    a4.L = ctl.L - a4.W;
    a4.T = mid(ctl) - a4.H / 2;
    BoardLine& w1 = line("lineWire1");
    w1.X1 = 675;
    w1.X2 = 995;
    w1.Y1 = w1.Y2 = a4.T + 0.4667 * a4.H;
    // 12-13: the comparator and the feedback path from the PV line.
    cmp.L = a4.L - cmp.W;
    cmp.T = mid(a4) - cmp.H / 2;
    a2.T = cmp.T + cmp.H;
    a2.L = cmp.L + cmp.W / 2 - a2.W / 2;
    const double xW2 = a2.L + 0.4667 * a2.W;
    BoardLine& l7 = line("Line7");
    l7.X1 = l7.X2 = (l14.X1 + l14.X2) / 2;
    l7.Y1 = yPV;
    l7.Y2 = 5000;
    BoardLine& l8 = line("Line8");
    l8.X1 = xW2;
    l8.X2 = l7.X1;
    l8.Y1 = l8.Y2 = 4995;
    BoardLine& w2 = line("lineWire2");
    w2.X1 = w2.X2 = xW2;
    w2.Y1 = 5000;
    w2.Y2 = a2.T + a2.H;
    // 14: the set point enters the comparator at three quarters of its height; D into the disturbance block.
    spArrow.L = std::max(0.0, cmp.L - spArrow.W); // on the board, its tip then just inside the comparator
    spArrow.T = cmp.T + 0.75 * cmp.H - spArrow.H;
    BoardLine& l10 = line("Line1(0)");
    l10.X1 = dist.L;
    l10.X2 = a0.L;
    l10.Y1 = l10.Y2 = yD;
    // 16: the set-point box on top of its arrow's shaft, clear of the controller's button (the arrow may have been
    // moved right to stay on the board, which leaves no room beside it).
    sp.T = spArrow.T - sp.H - 15;
    sp.L = spArrow.L + 0.7 * spArrow.W;
    spCap.T = sp.T - spCap.H;
    spCap.L = sp.L + sp.W / 2 - spCap.W / 2;
    // 17: Import and Export under the feedback line, Import centred at 0.35 of the board's width.
    TwRect& imp = plan_.at(Import);
    TwRect& exp = plan_.at(Export);
    imp.T = exp.T = l8.Y1 + 100;
    imp.L = 0.35 * kBoardWidth - imp.W / 2 - 25;
    exp.L = imp.L + imp.W + 50;
    plan_.apply();
    b->update();
}

void procDAP::showControllerMode(short t) {
    const bool manual = t == CA::Manual;
    for (const char* name : {"image1", "imgArrow(4)", "imgArrow(2)"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(!manual);
    for (const char* name : {"Line7", "Line8"})
        board()->setLineVisible(QString::fromLatin1(name), !manual);
    // Wires, set-point arrow, box and caption, feed-forward and constraint pictures as every single-loop window.
    showModeParts(ModeParts{{QStringLiteral("lineWire1"), QStringLiteral("lineWire2")},
                            picArrow,
                            lblSetPoint,
                            imgFeedForward,
                            imgFeedForward2,
                            {3587, 3587},
                            imgConstraint},
                  t);
    imgFeedForward2->hide();
    // The CO bar moves CO in manual mode; the SP bar, yellow with its arrow, moves SP in automatic mode.
    sliders_[0]->setEnabled(manual);
    platform::Slider& sp = *sliders_[2];
    sp.setEnabled(!manual);
    sp.setPointerColor(manual ? QColor(128, 128, 128) : QColor(255, 255, 0));
    sp.setPointerPicture(manual ? 0 : 1509);
}

void procDAP::showConstraintPicture(short pictureId) { drawConstraintPicture(*imgConstraint, pictureId); }

void registerDAP(Launcher& l) {
    l.registerWindow(ModuleId::DAP, [] {
        auto* w = new procDAP;
        w->Form_Load();
        return w;
    });
}

} // namespace corvane
