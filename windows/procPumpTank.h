#pragma once
// The pumped tank window (process kind 2): a brine feed and a disturbance flow fill a tank that a pump drains
// through a control valve; the level is controlled (an integrating process). Everything but its constants,
// schematic, level gauge and display formats comes from SimulationWindow.
#include "SchematicKit.h"
#include "SimulationWindow.h"

class QLabel;

namespace corvane {

class Launcher;

class procPumpTank : public SimulationWindow {
    Q_OBJECT
  public:
    explicit procPumpTank(QWidget* parent = nullptr);

    static Constants windowConstants();

    void UpdateGUI() override;
    void AnimateDrawing() override;
    platform::Gauge* bottomTank() const { return BottomTank; }

    // The schematic (tests look at it): a control by objectName, and its place in twips as arranged.
    QWidget* part(const QString& objectName) const;
    const TwRect* planned(const QString& objectName) const { return plan_.find(objectName); }
    QLabel* levelLabel() const { return lblY; }

  protected:
    void LoadButtonPictures() override;
    void ArrangeDrawing() override;
    void showControllerMode(short t) override;
    QLabel* pvLabel() const override { return lblY; }
    void showConstraintPicture(short pictureId) override;

  private:
    kit::TwPlan plan_;
    platform::Gauge* BottomTank = nullptr;
    PicturePanel* imgArrow1 = nullptr;
    PicturePanel* imgArrow3 = nullptr;
    PicturePanel* imgArrow4 = nullptr;
    PicturePanel* imgValve1 = nullptr;
    PicturePanel* imgValve2 = nullptr;
    PicturePanel* imgPump = nullptr;
    PicturePanel* PicArrow = nullptr;
    PicturePanel* imgConstraint = nullptr;
    PicturePanel* imgFeedForward = nullptr;
    PicturePanel* imgFeedForward2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblAux = nullptr;
    QLabel* LabelU = nullptr;
    QLabel* lblCO0 = nullptr; // lblCO(0)
    QLabel* lblUManip = nullptr;
    QLabel* SensorLabel = nullptr;
    QLabel* lblY = nullptr;
    QLabel* lblSetPoint = nullptr;
};

// Registers the window with the launcher (the main window's Case Studies menu then offers it).
void registerPumpTank(Launcher& launcher);

} // namespace corvane
