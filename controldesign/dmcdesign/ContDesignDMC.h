#pragma once
// The DMC design dialog of the two-loop windows: manual mode or dynamic matrix control, the sample time, the
// two set points, the horizons, move suppressions and weights, and the constraints.
//
// One opening, always in this order:
//   ContDesignDMC::Constructor(array, ...);   // loads the window and fills it
//   (place it with form::setOuterRectTw(ContDesignDMC::form(), ...))
//   platform::ShowModal(ContDesignDMC::form());
//   ContDesignDMC::GetTuning(array, ...);     // hands back the values after Done, unloads the window
// The working values (ContDesignDMCModel.h) live for the whole run; the window is made afresh at each
// opening and discarded when the opening ends. The close box is Cancel.
#include "ContDesignDMCModel.h"
#include "ControllerRecords.h"
#include "DesignControls.h"

#include <QDialog>
#include <QString>
#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace corvane {

class PicturePanel;

class ContDesignDMC : public QDialog {
    Q_OBJECT
  public:
    static void Constructor(ControllerArray& MyController1Array, double MySampleTime, double MySetPoint1,
                            double MySetPoint1Min, double MySetPoint1Max, double MySetPoint2, double MySetPoint2Min,
                            double MySetPoint2Max, double MyLowAlarm, double MyHiAlarm, const QString& MyTimeUnit,
                            const QString& MyY1Unit, const QString& MyY2Unit, double MyPIDSampleTime,
                            double MyDMCSampleTime, const QString& MySetPoint1Name, const QString& MySetPoint2Name);
    static void GetTuning(ControllerArray& MyController1Array, double& MySampleTime, double& MySetPoint1,
                          double& MySetPoint2, double& MyLowAlarm, double& MyHiAlarm, double& MyPIDSampleTime,
                          double& MyDMCSampleTime);
    // The window; touching it when it is not loaded loads it (Form_Load runs).
    static ContDesignDMC& form();
    static bool isLoaded();
    static design::ContDesignDMCState& state();
    // Puts the working values back to those of a fresh program run (each test starts from there).
    static void resetWorkingState();

    // ---- Handlers ----
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void Form_Unload();
    void cmbMainType_Click();
    void cmbConstraints_Click();
    void btnConstraints_Click();
    void btnGenerateStepResponse_Click();
    void cmdHelp_Click();
    void DoneBtn_Click();
    void CancelBtn_Click();
    void txtSam_KeyPress(int& KeyAscii);
    void txtSet1_KeyPress(int& KeyAscii);
    void txtSet2_KeyPress(int& KeyAscii);
    void txtModelHor_KeyPress(int& KeyAscii);
    void txtPredictionHor_KeyPress(int& KeyAscii);
    void txtControlHor_KeyPress(int& KeyAscii);
    void txtLambda_KeyPress(int Index, int& KeyAscii);
    void txtGamma_KeyPress(int Index, int& KeyAscii);

    void FillFields();
    void ShowDMCLayout();
    void ReadDMCFields();
    void SetTabOrder();

    void reject() override; // Esc does nothing; the close box is Cancel (closeEvent)

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    ContDesignDMC();
    void buildControls();
    void connectHandlers();
    int processKind() const;
    void setListIndex(QComboBox* list, int index);
    void showSampleTime(double value);
    // The entry protocols (DesignControls.h) with this dialog's refusal mark.
    void realKeyPress(QLineEdit& box, int& KeyAscii, double& value, const design::FieldLimits& limits);
    const design::DMCBoxes& dmcBoxes() const { return dmcParameters.boxes; }
    void setDialogSizeTw(double widthTw, double heightTw);

    // ---- Controls (names as in the dialog's design) ----
    QFrame* pnlPID = nullptr;
    QLabel* lblController = nullptr;
    QComboBox* cmbMainType = nullptr;
    QToolButton* cmdHelp = nullptr;
    QLabel* lblSam = nullptr;
    QLineEdit* txtSam = nullptr;
    QLabel* SamUnit = nullptr;
    QLabel* SamMin = nullptr;
    std::array<QLabel*, 6> Label1{}; // indexes 4 and 5: the set-point captions
    QLineEdit* txtSet1 = nullptr;
    QLabel* Set1Unit = nullptr;
    QLineEdit* txtSet2 = nullptr;
    QLabel* Set2Unit = nullptr;
    QGroupBox* frmAlarm = nullptr;
    QLineEdit* txtHiAlarm = nullptr;
    QLineEdit* txtLowAlarm = nullptr;
    QLabel* LowAlarmUnit = nullptr;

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

    QWidget* picStatusBar = nullptr;
    QPushButton* DoneBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    bool unloading_ = false;
};

} // namespace corvane
