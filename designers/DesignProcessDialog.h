#pragma once
// The single-loop process designer, "Custom Process Input Form": the modal dialog in which the single-loop
// custom process window builds its process model (CO to PV) and disturbance model (D to PV), the zeros and
// spans and the numerical solution method.
//
// One opening (designProcess() below runs it), one dialog instance:
//   DesignProcessDialog dlg(openerRectTw);   // makes every control and loads the dialog (Form_Load)
//   dlg.Constructor(model, Index);           // fills the fields from the caller's model
//   dlg.SSTab1()->setCurrentIndex(Index);    // the caller picks the first page
//   platform::ShowModal(dlg);
//   dlg.GetSettings(model);                  // writes the design back only after a passed Done
// Cancel and the close box hand nothing back; a field the user did not edit hands back exactly the value it
// was given. The rules that need no window live in DesignProcessModel.h.
#include "ControllerRecords.h"
#include "DesignProcessModel.h"
#include "Twips.h"

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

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

class DesignProcessDialog : public QDialog {
    Q_OBJECT
  public:
    // Dialog geometry (twips): outer size, the main tab control and the buttons.
    static constexpr double kOuterWidth = 11160, kOuterHeight = 6600;
    static constexpr double kTabHeight = 4845, kButtonHeight = 495;

    // The opener's outer rectangle places the dialog.
    explicit DesignProcessDialog(const TwRect& openerRectTw, QWidget* parent = nullptr);
    ~DesignProcessDialog() override;

    // ---- The opening ----
    void Constructor(const SisoModelRecord& SisoModel, int Index);
    void GetSettings(SisoModelRecord& SisoModel) const;
    double Delt = 0; // the dialog's integration step

    // ---- Handlers ----
    void Form_Load();
    void Form_Activate();
    void DoneBtn_Click();
    void CancelBtn_Click();
    void cmbProcessType_Click();
    void cmbDistType_Click();
    void cmbProcessIntegrator_Click();
    void cmbDistIntegrator_Click();
    void SSTab1_Click(int PreviousTab);
    void SSTab2_Click(int PreviousTab);
    void SSTab3_Click(int PreviousTab);
    void Timer1_Timer();
    void ModelAccSlider_Scroll();
    void txtGp_KeyPress(int Index, int& KeyAscii);
    void txtGd_KeyPress(int Index, int& KeyAscii);

    // ---- Procedures ----
    void ComputeIntegrationStep();
    void ShowLaplaceModel();
    void ShowTimeDomainModel();
    void ShowGeneralModelForm();
    void LoadParameterPictures();
    void SetTabOrder();
    void RefreshModelDisplay(int Index);

    // State a caller or test reads.
    QTabWidget* SSTab1() const { return SSTab1_; }
    bool settingsAccepted() const { return SettingsAccepted; }
    double processType() const { return model_[0].type; }
    double distType() const { return model_[1].type; }
    platform::Ticker& timer1() const { return *Timer1; }
    // The repaints of the four display frames so far (one per tick of Timer1).
    int frameRepaints() const { return frameRepaints_; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // Tab and Shift+Tab walk the order SetTabOrder made, round from Cancel to the page tabs.
    bool focusNextPrevChild(bool next) override;

  private:
    std::vector<QWidget*> tabRing_; // the keyboard order of the shown page, Done and Cancel last
    // One model tab: the process (index 0) or the disturbance (index 1).
    struct ModelTab {
        bool disturbance = false;
        double type = 0, integrator = 0; // working codes
        std::array<double, 27> params{}; // last accepted value of each element (element e at e - 1)
        QFrame* panel = nullptr;         // SSPanel1(0) / SSPanel1(2)
        QComboBox* cmbType = nullptr;
        QComboBox* cmbIntegrator = nullptr;
        std::array<QLineEdit*, 27> txt{};
        std::array<QLineEdit*, 3> txtLevel{};
        std::array<PicturePanel*, 9> img{};
        PicturePanel* gainUnits = nullptr;
        std::array<QLabel*, 3> levelHeader{};
        std::array<QFrame*, 3> levelLine{};
        QLabel* basisLabel = nullptr;
        std::array<std::array<QLabel*, 5>, 3> units{}; // [beside level 1, middle, beside level 3][time row]
        QFrame* eqPanel = nullptr;
        QTabWidget* viewTabs = nullptr;
        PicturePanel* laplaceForm = nullptr;
        PicturePanel* timeForm = nullptr;
        QGroupBox* laplaceFrame = nullptr;
        QLabel* pvLabel = nullptr;
        QLabel* numerator = nullptr;
        QFrame* bar = nullptr;
        QLabel* denominator = nullptr;
        QLabel* inputLabel = nullptr;
        QGroupBox* timeFrame = nullptr;
        std::array<QWidget*, procdesign::kTimeElementCount> timeEl{};
        QFrame* leadLine = nullptr;
        procdesign::LaplaceTexts shownTexts; // the coefficient texts of the last linear rebuild
    };

    void buildControls();
    void buildModelTab(ModelTab& m, QWidget* page);
    void buildLaplaceDisplay(ModelTab& m, QWidget* page);
    void buildTimeDisplay(ModelTab& m, QWidget* page);
    void buildZerosPage(QWidget* page);
    void PlaceDialog(const TwRect& opener);

    void typeClicked(ModelTab& m);
    void integratorClicked(ModelTab& m);
    void layoutPanel(ModelTab& m, int form);
    void modelKeyPress(ModelTab& m, int Index, int& KeyAscii);
    void revalidate(ModelTab& m);
    void checkDeadTime(ModelTab& m, int box, double N);
    procdesign::StepModel stepModel(const ModelTab& m) const;
    void laplaceTexts(ModelTab& m);
    void placeFraction(ModelTab& m);
    void arrangeTime(ModelTab& m);
    void cancelDesign();
    static void select(QComboBox* c, int entry, const std::function<void()>& handler);
    int entryOf(const ModelTab& m) const;

    ModelTab model_[2];
    QTabWidget* SSTab1_ = nullptr;
    std::array<QLineEdit*, 3> txtU{}, txtY{}, txtD{};
    std::array<QLabel*, 30> Label4{};
    QPushButton* DoneBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QSlider* ModelAccSlider = nullptr;
    platform::Ticker* Timer1 = nullptr;
    bool SettingsAccepted = false;
    short SavedSolutionMethodIndex = 0;
    double SavedSolutionMethodFraction = 0;
    int frameRepaints_ = 0;
    TwRect opener_;
};

// One whole opening as the custom process window runs it: construct, choose the page Index (0 process,
// 1 disturbance), show modally, hand back. True when the design was accepted (the model then holds it).
bool designProcess(SisoModelRecord& SisoModel, int Index, const TwRect& openerRectTw, QWidget* parent = nullptr);

} // namespace corvane
