#pragma once
// The single-loop custom process window (process kind 7): the user's process model (CO to PV) and disturbance
// model (D to PV), built in the process designer, run under the template's controllers. Times are abstract time
// units; the integration step comes from the model and the controller's sample time sits on its grid.
#include "EquationFrame.h"
#include "SchematicKit.h"
#include "SimulationWindow.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace corvane::platform {
class Slider;
}

namespace corvane {

class Launcher;

class procDAP : public SimulationWindow {
    Q_OBJECT
  public:
    explicit procDAP(QWidget* parent = nullptr);

    static Constants windowConstants();

    void UpdateGUI() override;
    void AnimateDrawing() override;

    // Opens the process designer on the process model (0) or the disturbance model (1) and applies its result;
    // with an import pending, the designer offers the imported model and only its Done takes the import over.
    void Process_Click(int Index);

    // Writes the model, the controller and the settings to a settings file the user chooses.
    void Export_Click();
    // Reads a settings file the user chooses and offers it in the process designer (manual mode only).
    void Import_Click();

    // Writes the equation of model Index (0 process, 1 disturbance) into its frame from the window's model.
    void cmdButtonHelper(int Index);
    // The equation texts of one channel of a model (level 1): numerator and denominator.
    static QString equationNumerator(const SisoModelRecord& m, int channel);
    static QString equationDenominator(const SisoModelRecord& m, int channel);

    // The model as last handed to the process module.
    const SisoModelRecord& CurrentModel() const { return CurrentModel_; }
    QWidget* part(const QString& objectName) const;
    const TwRect* planned(const QString& objectName) const { return plan_.find(objectName); }

    // The slider bars of CO (0), PV (1) and SP (2).
    platform::Slider* slider(int i) const { return sliders_[static_cast<std::size_t>(i)]; }

  protected:
    void loadRunSettings() override;
    void loadControllers() override;
    void restartProcess() override;
    void prefillTrend() override;
    void arrangeDisplay() override;
    void afterDesignDialog(int loop, ControllerArray& working) override;
    void unloadWindow() override;
    void LoadButtonPictures() override;
    void ArrangeDrawing() override;
    void showControllerMode(short t) override;
    QLabel* pvLabel() const override { return lblY; }
    void showConstraintPicture(short pictureId) override;

  private:
    // The slider scales from the model's ranges, CO and PV at the values given (SP follows the SP box).
    void setUpSliders(const SisoModelRecord& m, double co, double pv);
    // The model's PV and D ranges as the window's alarms (1 % inside the PV range) and limits.
    void limitsFromModel(const SisoModelRecord& m);
    // The integration step of the module's model into element 4; the window's copy follows the module.
    void ComputeIntegrationStep();

    SisoModelRecord CurrentModel_{"LoadedSisoModel"};
    kit::TwPlan plan_;
    std::array<QToolButton*, 2> Process{};
    std::array<platform::Slider*, 3> sliders_{};
    QPushButton* Import = nullptr;
    QPushButton* Export = nullptr;
    PicturePanel* imgConstraint = nullptr;
    PicturePanel* imgFeedForward = nullptr;
    PicturePanel* imgFeedForward2 = nullptr;
    PicturePanel* picArrow = nullptr;
    QLabel* lblY = nullptr;
    QLabel* lblSetPoint = nullptr;
    // The two equation frames, by model.
    std::array<EquationFrame, 2> HelperFrame{};
};

// Registers the window with the launcher (the main window's Custom Process popup then offers it).
void registerDAP(Launcher& launcher);

} // namespace corvane
