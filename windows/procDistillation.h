#pragma once
// The distillation column window (process kind 6): a binary column whose top composition is controlled by the
// reflux (loop 1) and whose bottom composition by the steam (loop 2), the feed flow the disturbance; both loops
// under PID-family controllers or one 2 x 2 DMC. Its constants, tables and schematic on SimulationWindow.
#include "SimulationWindow.h"
#include "TwoLoopDisplay.h"

class QLabel;

class QToolButton;

namespace corvane {

class Launcher;

class procDistillation : public SimulationWindow {
    Q_OBJECT
  public:
    explicit procDistillation(QWidget* parent = nullptr);
    static Constants windowConstants();
    void UpdateGUI() override;

  protected:
    void LoadButtonPictures() override;
    void showControllerMode(short t) override;
    QString controllerCaption() const override;

  private:
    TwoLoopPresentation presentation_;
    QToolButton* cmdDMC = nullptr;
    PicturePanel* imgDistill = nullptr;
};

void registerDistillation(Launcher& launcher);

} // namespace corvane
