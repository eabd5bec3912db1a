#pragma once
// The jacketed reactor window: an exothermic reaction cooled by a jacket whose coolant valve is moved by one
// controller on the reactor temperature (single loop, process kind 4) or by a secondary controller on the jacket
// temperature whose set point the primary controller on the reactor temperature sets (cascade, kind 5). The mode
// is CascadeMode when the window is made: the main window sets it and makes a fresh window for every opening.
// Everything but its tables, constants, schematic and the steps below comes from SimulationWindow.
#include "ReactorLayout.h"
#include "SchematicParts.h"
#include "SimulationWindow.h"

class QLabel;

namespace corvane {

class Launcher;

class procCSTR : public SimulationWindow {
    Q_OBJECT
  public:
    explicit procCSTR(QWidget* parent = nullptr);

    static Constants windowConstants(bool cascade);

    void UpdateGUI() override;
    void AnimateDrawing() override;

    // The cascade primary's output: the secondary set point while the primary is automatic.
    double PrimaryOutput = 0.0;
    bool cascade() const { return cascade_; }

    // The schematic (tests look at it): a control by objectName, its place in twips as arranged, a board line.
    QWidget* part(const QString& objectName) const;
    const TwRect* planned(const QString& objectName) const { return parts_.plan().find(objectName); }
    // The schematic as the window holds it now, in the layout's terms.
    reactor::Schematic schematic() const;

  protected:
    void loadRunSettings() override;
    void initialiseProcess() override;
    void setSignalDefaults() override;
    void restartProcess() override;
    std::array<double, 4> stripChartStarts(bool restart) const override;
    QString controllerCaption() const override;
    void handOverToPlotWindow() override;
    void LoadButtonPictures() override;
    void ArrangeDrawing() override;
    void showControllerMode(short t) override;
    QLabel* pvLabel() const override { return lblY; }
    void showConstraintPicture(short pictureId) override;

  private:
    PicturePanel* picture(const char* name, const TwRect& r);
    QLabel* caption(const char* name, const TwRect& r, const QString& text, bool rightAligned = false);

    bool cascade_ = false;
    SchematicParts parts_;
    QWidget* Wire2 = nullptr;
    QWidget* lblJacketInBox = nullptr;
    PicturePanel* imgCSTR = nullptr;
    PicturePanel* imgValve1 = nullptr;
    PicturePanel* imgArrow1 = nullptr;
    PicturePanel* imgArrow2 = nullptr;
    PicturePanel* picArrow = nullptr;
    PicturePanel* picArrow1 = nullptr;
    PicturePanel* picArrow2 = nullptr;
    PicturePanel* picArrow3 = nullptr;
    PicturePanel* imgConstraint = nullptr;
    PicturePanel* imgFeedForward2 = nullptr;
    PicturePanel* imgDistFeedForward = nullptr;
    PicturePanel* imgStirrer = nullptr;
    QLabel* lblJacketIn = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblAux = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lblUManip1 = nullptr;
    QLabel* LabelU = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblY = nullptr;
    QLabel* SensorLabel = nullptr;
    QLabel* lblAux2 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* lblSetPoint = nullptr;
    QLabel* lblSetPoint2 = nullptr;
    QLabel* lblCO1 = nullptr;
    QLabel* labelCOPri = nullptr;
    QLineEdit* txtSetPoint2 = nullptr;
};

// Registers the window with the launcher (the main window's Jacketed Reactor items then open it).
void registerCSTR(Launcher& launcher);

} // namespace corvane
