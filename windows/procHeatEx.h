#pragma once
// The heat exchanger window (process kind 3): a hot liquid and a warm liquid (the disturbance) mix and are cooled
// in an exchanger by a cooling flow through a control valve; the exit temperature is controlled. Everything but
// its constants, schematic and display formats comes from SimulationWindow.
#include "SchematicKit.h"
#include "SimulationWindow.h"

class QLabel;

namespace corvane {

class Launcher;

class procHeatEx : public SimulationWindow {
    Q_OBJECT
  public:
    explicit procHeatEx(QWidget* parent = nullptr);

    static Constants windowConstants();

    void UpdateGUI() override;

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
    PicturePanel* imgArrow1 = nullptr;
    PicturePanel* imgArrow2 = nullptr;
    PicturePanel* imgValve1 = nullptr;
    PicturePanel* imgHx = nullptr;
    PicturePanel* imgArrow4 = nullptr;
    PicturePanel* imgArrow5 = nullptr;
    PicturePanel* imgValve2 = nullptr;
    PicturePanel* picArrow = nullptr;
    PicturePanel* imgConstraint = nullptr;
    PicturePanel* imgFeedForward = nullptr;
    PicturePanel* imgFeedForward2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblAux = nullptr;
    QLabel* LabelU = nullptr;
    QLabel* lblUManip = nullptr;
    QLabel* lblContOut = nullptr;
    QLabel* SensorLabel = nullptr;
    QLabel* lblY = nullptr;
    QLabel* lblSetPoint = nullptr;
};

// Registers the window with the launcher (the main window's Case Studies menu then offers it).
void registerHeatEx(Launcher& launcher);

} // namespace corvane
