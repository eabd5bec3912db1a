#pragma once
// The model view of the 2x2 custom process (process kind 8): the block diagram of the six transfer functions
// (CO1 and CO2 to PV1 and PV2, D1 to PV1, D2 to PV2) with their equation panels, the entry boxes of both loops,
// six slider bars, the two loop controllers or one DMC for both. The model runs in the 2x2 library; the window
// has no chart of its own: the pair's chart data live in the run object, which the strip-chart view draws.
#include "EquationFrame.h"
#include "MimoModeDisplay.h"
#include "MimoStepRule.h"
#include "SchematicKit.h"
#include "SimulationWindow.h"

#include <array>

class QLabel;
class QToolButton;

namespace corvane {

class Launcher;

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

    // The strip-chart view while it is the active window, else this view.
    QWidget* dialogHost() override;

    // Applies the mode display's settings to a view of the pair (the groups it has of the named controls).
    static void applyModeSettings(QWidget& view, const mimomode::Settings& s);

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
    void placeClock(const TwRect& chart) override;

  private:
    // The model's ranges as the window's alarms (1 % inside the PV ranges) and limits.
    void limitsFromModel(const MimoModelRecord& m);
    // Ranges, start values and scales of the six sliders from the model.
    void setUpSliders(const MimoModelRecord& m);
    void ComputeIntegrationStep();
    mimomode::Settings modeSettings() const;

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
};

// Registers the model view with the launcher (the main window offers the 2x2 process once the strip-chart view
// is registered too).
void registerMimo(Launcher& launcher);

} // namespace corvane
