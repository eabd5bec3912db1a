#pragma once
// The gravity drained tanks window (process kind 1): two tanks in series, the inlet flow into the upper tank set by a
// control valve, the level of the lower tank controlled, a pumped flow through a hand valve into the lower tank as
// the disturbance. The template's reference window: everything but its constants, schematic and display values comes
// from SimulationWindow.
#include "SimulationWindow.h"

#include <array>

class QLabel;

namespace corvane {

class Launcher;

class procGDT : public SimulationWindow {
    Q_OBJECT
  public:
    explicit procGDT(QWidget* parent = nullptr);

    static Constants windowConstants();

    void UpdateGUI() override;
    void AnimateDrawing() override;

    // The schematic's parts (tests look at them).
    platform::Gauge* topTank() const { return TopTank; }
    platform::Gauge* bottomTank() const { return BottomTank; }
    QLabel* levelLabel() const { return lblY; }
    QWidget* part(const QString& objectName) const;

  protected:
    void LoadButtonPictures() override;
    void ArrangeDrawing() override;
    void showControllerMode(short t) override;
    QLabel* pvLabel() const override { return lblY; }
    void showConstraintPicture(short pictureId) override;

  private:
    platform::Gauge* TopTank = nullptr;
    platform::Gauge* BottomTank = nullptr;
    PicturePanel* imgArrow3 = nullptr;
    PicturePanel* imgArrow4 = nullptr;
    PicturePanel* picArrow = nullptr;
    PicturePanel* img4 = nullptr;
    PicturePanel* imgArrow2 = nullptr;
    PicturePanel* imgArrow = nullptr;
    PicturePanel* imgConstraint = nullptr;
    PicturePanel* imgFeedForward = nullptr;
    PicturePanel* imgFeedForward2 = nullptr;
    QLabel* lblY = nullptr;
    QLabel* lblAux = nullptr;
    QLabel* lblUManip = nullptr;
    QLabel* SensorLabel = nullptr;
    QLabel* LabelU = nullptr;
    QLabel* lblSetPoint = nullptr;
    QLabel* Label4_0 = nullptr; // Label4(0)
    QLabel* Label1_5 = nullptr; // Label1(5)
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
};

// Registers the window with the launcher (the main window's Case Studies menu then offers it).
void registerGDT(Launcher& launcher);

} // namespace corvane
