#pragma once
// The controller design dialog: the modal dialog in which every simulation window configures one control loop
// (controller type, PID modes and tuning, sample times, set point and alarms, the feed-forward, decoupler and
// Smith-predictor models, the sampled-data coefficients and the DMC settings).
//
// One opening, always in this order:
//   ControllerDesign::Constructor(array, ...);      // loads the window and fills it
//   (place it with form::setOuterRectTw(ControllerDesign::form(), ...))
//   platform::ShowModal(ControllerDesign::form());
//   ControllerDesign::GetTuning(array, ...);        // hands back the values after Done, unloads the window
// The working values (ControllerDesignModel.h) live for the whole run; the window is made afresh at each
// opening and discarded when the opening ends.
#include "ControllerDesignModel.h"
#include "ControllerRecords.h"
#include "DesignControls.h"
#include "Twips.h"

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace corvane {

class AdaptivePIDSchedule;
class PicturePanel;

class ControllerDesign : public QDialog {
    Q_OBJECT
  public:
    // ---- The opening ----
    static void Constructor(ControllerArray& MyController1Array, double MySampleTime, double MySetPoint,
                            double MySetPointMin, double MySetPointMax, double MyLowAlarm, double MyHiAlarm,
                            const QString& MyTimeUnit, const QString& MyYUnit, const QString& MyUUnit,
                            double MyPIDSampleTime, double MySampledDataSampleTime, double MyDMCSampleTime,
                            short MyMultipleControllers);
    static void GetTuning(ControllerArray& MyController1Array, double& MySampleTime, double& MySetPoint,
                          double& MyLowAlarm, double& MyHiAlarm, double& MyPIDSampleTime,
                          double& MySampledDataSampleTime, double& MyDMCSampleTime);
    // The window; touching it when it is not loaded loads it (Form_Load runs).
    static ControllerDesign& form();
    static bool isLoaded();
    // The working values.
    static design::ControllerDesignState& state();
    // Puts the working values back to those of a fresh program run (each test starts from there).
    static void resetWorkingState();

    // The schedule dialog "Edit Schedule" shows: the calling window fills it (AdaptivePIDSchedule::Constructor)
    // and hands it in before the show, and reads it back after GetTuning. Without one the button does nothing.
    static void setScheduleDialog(AdaptivePIDSchedule* schedule);

    // The caption above a model tab's boxes (0 process tab, 1 disturbance tab); the two-loop windows set it
    // between the Constructor and the show.
    QLabel* Label7(int index) const { return Label7_[index]; }

    // ---- Handlers ----
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload();
    void cmbMainType_Click();
    void cmbProportionalType_Click();
    void cmbIntegralType_Click();
    void cmbDerivativeType_Click();
    void cmbDerivativeOn_Click();
    void cmbFilter_Click();
    void cmbAdaptivePID_Click();
    void chkAdvanced_Click(int Index, int Value);
    void chkStaticFFProc_Click();
    void chkStaticFFDist_Click();
    void cmbConstraints_Click();
    void SSTab1_Click(int PreviousTab);
    void DoneBtn_Click();
    void CancelBtn_Click();
    void btnApply_Click(int Index);
    void btnConstraints_Click();
    void btnGenerateStepResponse_Click();
    void cmdCreatePIDSched_Click();
    void cmdHelp_Click();

    // Key handlers of the entry boxes (Latin-1 code; 0 swallows the key). Enter (13) commits the box.
    void txtSam_KeyPress(int& KeyAscii);
    void txtSet_KeyPress(int& KeyAscii);
    void txtBias_KeyPress(int& KeyAscii);
    void txtGain_KeyPress(int& KeyAscii);
    void txtReset_KeyPress(int& KeyAscii);
    void txtDerivative_KeyPress(int& KeyAscii);
    void txtFilter_KeyPress(int& KeyAscii);
    void txtE_KeyPress(int Index, int& KeyAscii);
    void txtU_KeyPress(int Index, int& KeyAscii);
    void txtModelHor_KeyPress(int& KeyAscii);
    void txtPredictionHor_KeyPress(int& KeyAscii);
    void txtControlHor_KeyPress(int& KeyAscii);
    void txtLambda_KeyPress(int Index, int& KeyAscii);
    void txtGamma_KeyPress(int Index, int& KeyAscii);
    void txtGp_KeyPress(int Index, int& KeyAscii);
    void txtGd_KeyPress(int Index, int& KeyAscii);

    // ---- Arrangements and read-back ----
    void ShowPIDLayout();
    void ShowFeedForwardLayout();
    void ShowSmithLayout();
    void ShowSampledDataLayout();
    void ShowDMCLayout();
    void LoadSymbolPictures();
    void ReadPIDFields();
    void ReadFeedForwardModels();
    void ReadSmithModels();
    void ReadSampledDataFields();
    void ReadDMCFields();
    void FillFields();
    void SetTabOrder();

    void reject() override; // Esc does nothing; the close box is Cancel (closeEvent)

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    ControllerDesign();
    void buildControls();
    void buildPIDPanel();
    void buildDigitalPanel();
    void buildDMCPanel();
    void buildModelTabs();
    void buildModelTab(int tab);
    void buildGeneralForm(QGroupBox* general, int tab);
    void connectHandlers();

    // A list's Click runs when code sets its index, also to the index it already has.
    void setListIndex(QComboBox* list, int index);
    void clickList(QComboBox* list);
    void fillList(QComboBox* list, std::initializer_list<int> resources);

    // The entry protocols (DesignControls.h) with this dialog's refusal mark.
    void realKeyPress(QLineEdit& box, int& KeyAscii, double& value, const design::FieldLimits& limits);
    const design::DMCBoxes& dmcBoxes() const { return dmcParameters.boxes; }
    // The dead-time check of Done: its limit grows with the model step; a refusal marks EntryRefused.
    void checkDeadTime(QLineEdit* box, double& deadTime, const QString& name);

    void applyTypeArrangement(); // load and activation
    void placeButtons();
    void keepOnScreen();
    void moveLeftEdge(double twips);
    void setDialogSizeTw(double widthTw, double heightTw);
    double dialogWidthTw() const;
    double dialogHeightTw() const;
    void moveModelRows(double dy);
    void setReadOnlyLook(QLineEdit* box, bool readOnly);
    void setEnabledLook(QLineEdit* box, bool enabled);
    void showSampleTime(double value);
    void applyAdvancedMode();
    void applyBasicMode();
    void showModelPreviews();
    int processKind() const;

    // ---- Controls (names as in the dialog's design) ----
    QFrame* pnlPID = nullptr;
    QLabel* lblController = nullptr;
    QComboBox* cmbMainType = nullptr;
    QToolButton* cmdHelp = nullptr;
    std::array<QCheckBox*, 2> chkAdvanced{};
    QLabel* lblSam = nullptr;
    QLineEdit* txtSam = nullptr;
    QLabel* SamUnit = nullptr;
    QLabel* SamMin = nullptr;
    QLabel* lblSet = nullptr;
    QLineEdit* txtSet = nullptr;
    QLabel* SetUnit = nullptr;
    QLabel* lblBias = nullptr;
    QLineEdit* txtBias = nullptr;
    QLabel* BiasUnit = nullptr;

    QGroupBox* frmAdaptivePID = nullptr;
    QComboBox* cmbAdaptivePID = nullptr;
    QPushButton* cmdCreatePIDSched = nullptr;
    QGroupBox* frmProportional = nullptr;
    QComboBox* cmbProportionalType = nullptr;
    PicturePanel* Image6 = nullptr;
    QLineEdit* txtGain = nullptr;
    QLabel* GainUnit = nullptr;
    QGroupBox* frmIntegral = nullptr;
    QComboBox* cmbIntegralType = nullptr;
    PicturePanel* Image8 = nullptr;
    QLineEdit* txtReset = nullptr;
    QLabel* TauIUnit = nullptr;
    QGroupBox* frmDerivative = nullptr;
    QComboBox* cmbDerivativeType = nullptr;
    PicturePanel* Image7 = nullptr;
    QLineEdit* txtDerivative = nullptr;
    QLabel* TauDUnit = nullptr;
    QComboBox* cmbDerivativeOn = nullptr;
    QLabel* lblFilter = nullptr;
    QLabel* image3 = nullptr;
    QLineEdit* txtFilter = nullptr;
    QComboBox* cmbFilter = nullptr;
    QGroupBox* frmAlarm = nullptr;
    QLineEdit* txtHiAlarm = nullptr;
    QLineEdit* txtLowAlarm = nullptr;
    QLabel* LowAlarmUnit = nullptr;

    QFrame* pnlDigital = nullptr;
    std::array<QLineEdit*, 9> txtE{};
    std::array<QLineEdit*, 8> txtU{};

    QFrame* pnlDMC = nullptr;
    // The "Specify DMC Parameters" frame (DesignControls.h); its boxes go by their design names too.
    design::DMCParameterFrame dmcParameters;
    QLineEdit*& txtModelHor = dmcParameters.boxes.txtModelHor;
    QLineEdit*& txtPredictionHor = dmcParameters.boxes.txtPredictionHor;
    QLineEdit*& txtControlHor = dmcParameters.boxes.txtControlHor;
    std::array<QLineEdit*, 2>& txtLambda = dmcParameters.boxes.txtLambda;
    std::array<QLineEdit*, 2>& txtGamma = dmcParameters.boxes.txtGamma;
    QGroupBox* frmDMCModel = nullptr;
    QPushButton* btnGenerateStepResponse = nullptr;
    QGroupBox* frmConstraints = nullptr;
    QComboBox* cmbConstraints = nullptr;
    QPushButton* btnConstraints = nullptr;

    QTabWidget* SSTab1 = nullptr;
    std::array<QFrame*, 3> SSPanel1{}; // index 0 process tab, 2 disturbance tab (1 unused)
    std::array<QFrame*, 2> SSFrame1{};
    std::array<QLabel*, 2> Label7_{};
    QCheckBox* chkStaticFFProc = nullptr;
    QCheckBox* chkStaticFFDist = nullptr;
    QCheckBox* chkProcessIntegrator = nullptr;
    QCheckBox* chkDisturbanceIntegrator = nullptr;
    QFrame* pnlSFFProc = nullptr;
    QFrame* pnlSFFDist = nullptr;
    std::array<PicturePanel*, 5> imgGp{};
    std::array<PicturePanel*, 5> imgGd{};
    std::array<QLineEdit*, 6> txtGp{};
    std::array<QLineEdit*, 6> txtGd{};
    std::array<QLabel*, 11> Label4{}; // unit labels of the model rows (index 2 unused)
    std::array<QLabel*, 2> Numerator{};
    std::array<QLabel*, 2> Denominator{};
    std::array<QFrame*, 2> Line1{};
    std::array<QPushButton*, 2> btnApply{};
    // Symbol pictures of each tab's general model form: gain, first lag, second lag, lead, dead time.
    std::array<std::array<PicturePanel*, 5>, 2> generalSymbols_{};

    QWidget* picStatusBar = nullptr;
    QPushButton* DoneBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    bool unloading_ = false;
};

} // namespace corvane
