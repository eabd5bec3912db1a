#pragma once
// The model view of the 2x2 custom process (process kind 8): the block diagram of the six transfer functions
// (CO1 and CO2 to PV1 and PV2, D1 to PV1, D2 to PV2) with their equation panels, the entry boxes of both loops,
// six slider bars, the two loop controllers or one DMC for both. The model runs in the 2x2 library; the window
// has no chart of its own: the pair's chart data live in the run object, which the strip-chart view draws.
#include "EquationFrame.h"
#include "MimoModeDisplay.h"
#include "MimoStepRule.h"
#include "MimoViews.h"
#include "SchematicKit.h"
#include "SimulationWindow.h"

#include <QPointer>
#include <array>

class QLabel;
class QToolButton;

namespace corvane {

class Launcher;
class frmMimoStrip;

namespace platform {
class Slider;
}

class procMimo : public SimulationWindow {
    Q_OBJECT
  public:
    explicit procMimo(QWidget* parent = nullptr);

    static Constants windowConstants();
    // The window's toolbar and menu tables.
    static std::vector<ToolbarRow> toolbarRows(SimulationWindow& w);
    static std::vector<MenuRow> menuRows(SimulationWindow& w);

    void UpdateGUI() override;
    void AnimateDrawing() override;
    // Opens the 2x2 process designer on block Index (0 CO1->PV1, 1 CO2->PV1, 2 CO1->PV2, 3 CO2->PV2, 4 D1->PV1,
    // 5 D2->PV2) and applies its result; with an import pending, the designer offers the imported model and only
    // its Done takes the import over.
    void Process_Click(int Index);
    // Writes the six models, both controllers and the DMC design to a settings file the user chooses.
    void Export_Click();
    // Reads a settings file the user chooses and offers it in the designer (both loops in manual mode only).
    void Import_Click();
    // Writes the equation of channel Index + 1 into panel Index from the window's copy of the model.
    void cmdButtonHelper(int Index);

    // The model as the integration-step rule last read it (dead times on the step grid).
    const MimoModelRecord& CurrentMimoModel() const { return CurrentMimoModel_; }
    // The library exchange of the step rule (tests count its calls).
    void setModelLibrary(mimostep::ModelLibrary library) { library_ = std::move(library); }

    // The slider events of the user's moves: 17 drag, 18 release, 9 a click on the bar.
    enum class SliderEvent { Click = 9, Drag = 17, Release = 18 };
    void sliderEvent(const QString& slider, SliderEvent event);
    platform::Slider* slider(const QString& objectName) const;
    QWidget* part(const QString& objectName) const;
    const TwRect* planned(const QString& objectName) const { return plan_.find(objectName); }

    // The view a command runs from (set while the strip-chart view runs one of this view's commands), else the
    // strip-chart view while it is the active window, else this view.
    QWidget* dialogHost() override;
    const QWidget* activeView() const;
    // Runs one of this view's commands on behalf of another view: its dialogs open over that view and belong to it,
    // so it stays in front.
    void runFromView(QWidget& view, const std::function<void()>& command);

    // Applies the mode display's settings to a view of the pair (the groups it has of the named controls; the
    // output captions only in this view).
    static void applyModeSettings(QWidget& view, const mimomode::Settings& s);

    // ---- The pair ----
    // The model view that runs now (the one made last that still exists; the strip-chart view attaches to it).
    static procMimo* current();
    // The strip-chart view (null before it attaches and after it is released).
    frmMimoStrip* strip() const;
    // The strip-chart view attaches while it loads, inside this view's load.
    void attachStrip(frmMimoStrip& s);
    // The hand-over to the strip-chart view: it is refreshed, takes this view's place (unless maximised), this view
    // moves 400 twips up and left of it (unless maximised), the run state stays and it comes to the front.
    void ToggleDisplay();
    // The strip-chart view's copy of the controller display: the same modes, file status and caption in both
    // views, without the trailing blank of the Auto/Manual output captions and without rebuilding this view's
    // recent-file menu.
    void showStripControllerDisplay();
    // This view's value controls (the refresh writes them).
    const mimoviews::ValueControls& valueControls();

  protected:
    void loadRunSettings() override;
    void restartKeepingValues() override;
    void afterDesignDialog(int loop, ControllerArray& working) override;
    void handOverToPlotWindow() override;
    PlotPlacement plotWindowRect() const override;
    void initialiseProcess() override;
    void loadControllers() override;
    void setUpChart() override;
    void arrangeDisplay() override;
    void LoadButtonPictures() override;
    void ArrangeDrawing() override;
    void showLoopModes() override;
    QString controllerCaption() const override;
    TwRect chartRect(double innerW, double innerH) const override;
    void placeDesk(const TwRect& chart, double innerW, double innerH) override;
    void placeClock(const TwRect& chart) override;
    void afterTick() override;
    void afterControllerDisplay() override;

  private:
    // The model's ranges as the window's alarms (1 % inside the PV ranges) and limits.
    void limitsFromModel(const MimoModelRecord& m);
    // Ranges and scales of the six sliders from the model; the output and PV bars at the values given (CO1, PV1,
    // CO2, PV2).
    void setUpSliders(const MimoModelRecord& m, const std::array<double, 4>& values);
    // The start values of the model in the output, PV and disturbance boxes and labels of both views.
    void showStartTexts(const MimoModelRecord& m);
    // The trend ring filled with the present values, 1000 time units apart, back from the present time, which
    // ends at the last record's time: the next model step then initialises the model.
    void fillTrendBackwards();
    // The six equation panels from the window's model, shown.
    void showEquationPanels();
    void ComputeIntegrationStep();
    static void makeCurrent(procMimo* view);
    mimomode::Settings modeSettings(bool modelViewCopy = true) const;
    // The modes of both views and the end of the forcing signals of the outputs the controllers drive.
    void showPairModes(const mimomode::Settings& s);
    // The strip-chart view's file status and controller caption.
    void showStripStatus();

    // Trend pre-fill: one whole ring of records, 1000 time units apart, before time 0.
    static constexpr int kPrefillRecords = 15000;
    static constexpr double kPrefillSpacing = 1000.0;

    MimoModelRecord CurrentMimoModel_{"CurrentMimoModel"};
    mimostep::ModelLibrary library_ = mimostep::libraryModel();
    kit::TwPlan plan_;
    std::array<EquationFrame, 6> HelperFrame{};
    std::array<QToolButton*, 6> Process{};
    QLabel* lblY1 = nullptr;
    QLabel* lblY2 = nullptr;
    mimoviews::ValueControls values_;
    QPointer<QObject> strip_;
    QPointer<QWidget> commandView_;
};

// Registers the model view with the launcher (the main window offers the 2x2 process once the strip-chart view
// is registered too).
void registerMimo(Launcher& launcher);

} // namespace corvane
