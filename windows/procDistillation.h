#pragma once
// The distillation column window (process kind 6): a binary column whose top composition is controlled by the
// reflux (loop 1) and whose bottom composition by the steam (loop 2), the feed flow the disturbance; both loops
// under PID-family controllers or one 2 x 2 DMC. Its constants, tables and schematic on SimulationWindow.
#include "SchematicKit.h"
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
    // The schematic's places in twips as arranged (tests).
    const TwRect* planned(const QString& objectName) const { return plan_.find(objectName); }
    static Constants windowConstants();
    void UpdateGUI() override;

  protected:
    void LoadButtonPictures() override;
    void ArrangeDrawing() override;
    void afterResize() override;
    void showControllerMode(short t) override;
    QString controllerCaption() const override;
    void handOverToPlotWindow() override;

  private:
    TwoLoopPresentation presentation_;
    QToolButton* cmdDMC = nullptr;
    kit::TwPlan plan_;
    PicturePanel* imgDistill = nullptr;
    PicturePanel* imgValve = nullptr;
    PicturePanel* imgValveDMC = nullptr;
    // imgArrowTop, imgArrowBot, PicArrowDMC(0), PicArrowDMC(1), imgNorthArrow, imgSouthArrow, imgBreak, imgBreak2,
    // imgArrow1, imgArrow2, imgArrow3.
    std::vector<PicturePanel*> panels_;
};

void registerDistillation(Launcher& launcher);

} // namespace corvane
