#pragma once
// The single-loop custom process window (process kind 7): the user's process model (CO to PV) and disturbance
// model (D to PV), built in the process designer, run under the template's controllers. Times are abstract time
// units; the integration step comes from the model and the controller's sample time sits on its grid.
#include "EquationFrame.h"
#include "SchematicKit.h"
#include "SimulationWindow.h"

class QFrame;
class QLabel;
class QToolButton;

namespace corvane {

class Launcher;

class procDAP : public SimulationWindow {
    Q_OBJECT
  public:
    explicit procDAP(QWidget* parent = nullptr);

    static Constants windowConstants();

    void UpdateGUI() override;

    // Opens the process designer on the process model (0) or the disturbance model (1) and applies its result.
    void Process_Click(int Index);

    // Writes the equation of model Index (0 process, 1 disturbance) into its frame from the window's model.
    void cmdButtonHelper(int Index);
    // The equation texts of one channel of a model (level 1): numerator and denominator.
    static QString equationNumerator(const SisoModelRecord& m, int channel);
    static QString equationDenominator(const SisoModelRecord& m, int channel);

    // The model as last handed to the process module.
    const SisoModelRecord& CurrentModel() const { return CurrentModel_; }
    QWidget* part(const QString& objectName) const;
    const TwRect* planned(const QString& objectName) const { return plan_.find(objectName); }

  protected:
    void loadRunSettings() override;
    void restartProcess() override;
    void prefillTrend() override;
    void arrangeDisplay() override;
    void afterDesignDialog(int loop, ControllerArray& working) override;
    void LoadButtonPictures() override;
    void ArrangeDrawing() override;
    void showControllerMode(short t) override;
    QLabel* pvLabel() const override { return lblY; }
    void showConstraintPicture(short pictureId) override;

  private:
    // The model's PV and D ranges as the window's alarms (1 % inside the PV range) and limits.
    void limitsFromModel(const SisoModelRecord& m);
    // The integration step of the module's model into element 4; the window's copy follows the module.
    void ComputeIntegrationStep();

    SisoModelRecord CurrentModel_{"LoadedSisoModel"};
    kit::TwPlan plan_;
    std::array<QToolButton*, 2> Process{};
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
