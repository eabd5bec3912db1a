#pragma once
// The multi-tank window (process kind 9): two pumps feed two upper tanks that drain into two lower tanks, whose
// levels are controlled (loop 1, loop 2); a draw-off under each lower tank is a disturbance. Both loops under
// PID-family controllers or one 2 x 2 DMC. Its constants, tables, schematic and tank gauges on SimulationWindow.
#include "SchematicParts.h"
#include "SimulationWindow.h"
#include "TwoLoopDisplay.h"

#include <array>

class QToolButton;

namespace corvane {

class Launcher;
namespace platform {
class Gauge;
}

class procFourTanksProc : public SimulationWindow {
    Q_OBJECT
  public:
    explicit procFourTanksProc(QWidget* parent = nullptr);
    // The schematic's places in twips as arranged (tests).
    const TwRect* planned(const QString& objectName) const { return parts_.plan().find(objectName); }
    static Constants windowConstants();
    void UpdateGUI() override;
    void AnimateDrawing() override;

  protected:
    void LoadButtonPictures() override;
    void ArrangeDrawing() override;
    void showControllerMode(short t) override;
    QString controllerCaption() const override;
    void handOverToPlotWindow() override;

  private:
    TwoLoopPresentation presentation_;
    QToolButton* cmdDMC = nullptr;
    // TopTank(0), TopTank(1), BottomTank(0), BottomTank(1).
    std::array<platform::Gauge*, 4> tanks_{};
    // Every element the arrangement places, under its objectName.
    SchematicParts parts_;
    PicturePanel* panel(const char* name) const;
};

void registerFourTanks(Launcher& launcher);

} // namespace corvane
