#pragma once
// The furnace window (process kind 10): a fired heater warming a liquid stream. The temperature controller's
// output is the air-flow demand; the window's minimum-air override keeps the air set point at least ten times the
// fuel flow, and its ratio station sets the fuel flow from the air flow and the air/fuel ratio; the air and fuel
// loops run inside the furnace model. The burner flame follows the fuel valve. Everything but its tables,
// constants, schematic and the steps below comes from SimulationWindow.
#include "FlameChoice.h"
#include "FurnaceLayout.h"
#include "Pictures.h"
#include "SchematicParts.h"
#include "SimulationWindow.h"

class QLabel;

namespace corvane {

class Launcher;

// The flame over the furnace's fire box: picks and shows the flame picture for an output (its last band and frame
// are its only state).
class FlameMask : public PicturePanel {
    Q_OBJECT
  public:
    explicit FlameMask(QWidget* parent = nullptr);
    void FlameMaker(int& ControlerOutput);
    const flame::FlameState& state() const { return state_; }

  private:
    flame::FlameState state_;
};

class procFurnace : public SimulationWindow {
    Q_OBJECT
  public:
    explicit procFurnace(QWidget* parent = nullptr);

    static Constants windowConstants();

    void UpdateGUI() override;
    void AnimateDrawing() override;
    // Colours the area under the flame and hands the output to the flame.
    void FlameMaker(int& ControlerOutput);

    // True while the override holds the air set point at the minimum.
    bool OverrideActive = false;

    QWidget* part(const QString& objectName) const;
    const TwRect* planned(const std::string& name) const;
    furnace::Schematic schematic() const;
    FlameMask* flameMask() const { return ctlFlameMask; }

  protected:
    void loadRunSettings() override;
    void initialiseProcess() override;
    void loadControllers() override;
    void setSignalDefaults() override;
    void restartProcess() override;
    std::array<double, 4> stripChartStarts(bool restart) const override;
    QString controllerCaption() const override;
    void handOverToPlotWindow() override;
    void LoadButtonPictures() override;
    void ArrangeDrawing() override;
    void showControllerMode(short t) override;
    QLabel* pvLabel() const override { return lblY1; }

  private:
    void showOverride();
    PicturePanel* picture(const char* key, const char* objectName, int number);
    QLabel* caption(const char* key, const char* objectName, const QString& text);

    SchematicParts parts_;
    FlameMask* ctlFlameMask = nullptr;
    QFrame* picFlameColor = nullptr;
    QLineEdit* txtU1 = nullptr;
    QLineEdit* txtU2 = nullptr;
    QLineEdit* txtSetPoint1 = nullptr;
    QLineEdit* txtSetPoint2 = nullptr;
    QLabel* lblY1 = nullptr;
    QLabel* lblUManip1 = nullptr;
    QLabel* lblUManip2 = nullptr;
    QLabel* lblO2Conc = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LabelRatio = nullptr;
};

void registerFurnace(Launcher& launcher);

} // namespace corvane
