#pragma once
// The 2x2 process designer, "Multi-Loop Custom Process Input Form": the modal dialog in which the 2x2 custom
// process builds its six transfer-function models (CO1->PV1, CO2->PV1, CO1->PV2, CO2->PV2, D1->PV1, D2->PV2)
// and the zeros and spans of both loops.
//
// One edit cycle, as the 2x2 process window runs it:
//   MimoDAPDialog::Constructor(model, Index);          // creates and loads the window, fills it
//   MimoDAPDialog::form().SSTab1()->setCurrentIndex(t); // the tab of model Index
//   platform::ShowModal(MimoDAPDialog::form());
//   MimoDAPDialog::GetSettings(model);                  // writes back only after a passed Done
//   MimoDAPDialog::unload();
// The window lives for one edit cycle; the working values (parameters, form codes, the step, the saved solution
// method) live for the run in this module and are reset by resetWorkingState(). Cancel and the close box hand
// nothing back; a box the user did not edit hands back exactly the value it was given. The rules that need no
// window live in MimoDesignModel.h.
#include "ControllerRecords.h"
#include "MimoDesignModel.h"
#include "MimoDesignView.h"

#include <QDialog>
#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

namespace corvane {

class PicturePanel;
namespace platform {
class Ticker;
}

// The dialog's values that outlive its window.
struct MimoDAPState {
    std::array<std::array<double, mimodesign::kBoxCount>, mimodesign::kPanelCount> Params{}; // ParamsGp1 ... ParamsGd2
    std::array<double, mimodesign::kPanelCount> Type{};                                      // TypeGp1 ... TypeGd2
    double Delt = 0;
    bool DoneClicked = false;
    bool LoadingFlag = false;
    short SavedSolutionIndex = 0;
    double SavedSolutionFraction = 0;
};

class MimoDAPDialog : public QDialog {
    Q_OBJECT
  public:
    // Client area and the tab strip (twips).
    static constexpr double kClientWidth = 10905, kClientHeight = 6120;
    static constexpr double kTabTop = 465, kTabHeight = 4845;

    // ---- The edit cycle ----
    static void Constructor(const MimoModelRecord& MimoModel, int Index);
    static void GetSettings(MimoModelRecord& MimoModel);
    // The window; touching it when it is not loaded loads it (Form_Load runs).
    static MimoDAPDialog& form();
    static bool isLoaded();
    // Unloads the window (Form_QueryUnload, then released); nothing when it is not loaded.
    static void unload();
    static MimoDAPState& state();
    // Puts the working values back to those of a fresh program run.
    static void resetWorkingState();

    ~MimoDAPDialog() override;

    // ---- Handlers ----
    void Form_Load();
    void Form_QueryUnload();
    void DoneBtn_Click();
    void CancelBtn_Click();
    void txtGp1_KeyPress(int Index, int& KeyAscii);
    void txtGp2_KeyPress(int Index, int& KeyAscii);
    void txtGp3_KeyPress(int Index, int& KeyAscii);
    void txtGp4_KeyPress(int Index, int& KeyAscii);
    void txtGd1_KeyPress(int Index, int& KeyAscii);
    void txtGd2_KeyPress(int Index, int& KeyAscii);
    void cmbProcessType_Click(int Index);
    void cmbDistType_Click(int Index);
    void cmbProcessIntegrator_Click(int Index);
    void cmbDistIntegrator_Click(int Index);
    void SSTab1_Click();
    void SSTab2_Click();
    void Form_Activate();
    void txtGp1_Change();
    void txtGp2_Change();
    void txtGp3_Change();
    void txtGp4_Change();
    void txtGd1_Change();
    void txtGd2_Change();
    void Timer1_Timer();
    void ModelAccSlider_Scroll();

    // ---- Procedures ----
    void ValidateModelPanelGp1();
    void ValidateModelPanelGp2();
    void ValidateModelPanelGp3();
    void ValidateModelPanelGp4();
    void ValidateModelPanelGd1();
    void ValidateModelPanelGd2();
    void ComputeIntegrationStep();
    void CalcLargestDTMIMO();
    // The presentation (model texts, general-form pictures, parameter pictures, tab order, panel layouts).
    void ShowGeneralModelForm();
    void RefreshModelDisplay(int Index);
    void ShowLaplaceModel();
    void ShowTimeDomainModel();
    void LoadParameterPictures();
    void SetTabOrder();

    QTabWidget* SSTab1() const { return SSTab1_; }
    platform::Ticker& timer1() const { return *Timer1; }
    // Runs of ShowLaplaceModel and repaints of the twelve model frames so far (for tests).
    int laplaceRuns() const { return laplaceRuns_; }
    int frameRepaints() const { return frameRepaints_; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    MimoDAPDialog();

    // The controls of one model panel.
    struct PanelControls {
        std::array<QLineEdit*, mimodesign::kBoxCount> txt{};
        std::array<QLineEdit*, 3> level{};
        QComboBox* cmbType = nullptr;
        QComboBox* cmbIntegrator = nullptr;
        std::array<PicturePanel*, 9> img{};    // imgGp1(0..8) ... imgGd2(0..8); img[0] the gain picture
        PicturePanel* unitsPicture = nullptr;  // imgKpStar(k) or imgDistGainUnits(j)
        std::array<QLabel*, 3> levelCaption{}; // Label5(3t + j)
        QLabel* basisCaption = nullptr;        // Label2(s)
        std::array<QFrame*, 3> levelLine{};    // Line2 / Line3
        QFrame* eqPanel = nullptr;             // EqPanel(s)
        QTabWidget* viewTabs = nullptr;        // SSTab2(s)
        PicturePanel* laplaceForm = nullptr;   // imgProcLaplaceModel / imgDistLaplaceModel
        PicturePanel* timeForm = nullptr;      // imgProcTimeModel / imgDistTimeModel
    };
    // The model display of one tab (0..5): the Laplace fraction and the differential equation.
    struct DisplayControls {
        QGroupBox* laplaceFrame = nullptr; // Frame1(t)
        QGroupBox* timeFrame = nullptr;    // Frame1(t + 6)
        QLabel* output = nullptr;          // Label3(t) "Y(s) = "
        QLabel* input = nullptr;           // Label3(t + 7) "U(s)" / "D(s)"
        QLabel* numerator = nullptr;
        QLabel* denominator = nullptr;
        QFrame* bar = nullptr; // Line1(t)
        std::array<QWidget*, procdesign::kTimeElementCount> el{};
        QFrame* leadLine = nullptr;
        std::array<double, 3> coefficient{}; // the coefficients as last shown, read back
    };

    void buildControls();
    void buildPanel(int p, QWidget* page);
    void buildZerosPage(QWidget* page);
    void buildEquationPanel(int p, QWidget* page);
    void boxChanged();
    QWidget* chainWidget(int tab, const mimodesign::ChainItem& item) const;

    void keyPress(int p, int Index, int& KeyAscii);
    void typeClicked(int p);
    void integratorClicked(int p);
    void layoutPanel(int p, int form);
    void validatePanel(int p);
    bool integrating(int p) const;
    double rangeSpan(int range) const;
    void selectForm(int p);
    QLineEdit* rangeBox(int range, int i) const;

    std::array<PanelControls, mimodesign::kPanelCount> panel_{};
    std::array<DisplayControls, mimodesign::kPanelCount> display_{}; // by tab
    mimodesign::ModelDisplay shown_;
    QTabWidget* SSTab1_ = nullptr;
    std::array<QLineEdit*, 6> txtU{}, txtY{}, txtD{};
    std::array<QLabel*, 30> lblTimeUnits{};
    QSlider* ModelAccSlider = nullptr;
    QPushButton* DoneBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    platform::Ticker* Timer1 = nullptr;
    bool unloading_ = false;
    int laplaceRuns_ = 0;
    int frameRepaints_ = 0;
};

} // namespace corvane
