#pragma once
// The dialog "Implement Tuning and Model Parameters": the user picks the target process (and, for two-loop
// processes, the loop), one controller form with one tuning correlation, and where the fitted model goes. Done
// checks the combination, writes it into the target loop's stored controller array (and the DMC model) and
// raises both implement-pending flags; Cancel, OK and the close box write nothing.
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace corvane {

class frmExport : public QDialog {
    Q_OBJECT
  public:
    // typedSampleTime: the DMC sample time typed on the design-tools window, used when it is specified.
    frmExport(QWidget* owner, double typedSampleTime);

    void Form_Load();
    void cmbProcess_Click();
    void chkPriSec_Click(int Index, bool Value);
    void chkController_Click(int Index, bool Value);
    void chkTunings_Click(int Index, bool Value);
    void chkModel_Click(int Index, bool Value);
    void DoneBtn_Click();
    void CancelBtn_Click();

    // The list index of the chosen target process, -1 before a choice.
    int SelectedProcessIndex = -1;

  private:
    void ShowAutomaticNotice();
    void ShowChoicesForModel();
    void SetTabOrder();
    // Placement of the buttons and the dialog's height below a panel of the given height.
    void placeButtons(double panelH);
    void setDMCBoxesEnabled(bool on);
    // Refuses Done with a warning; the dialog stays open.
    void refuse(const QString& text);

    double typedSampleTime_ = 0;
    QFrame* pnlExport = nullptr;
    QComboBox* cmbProcess = nullptr;
    QGroupBox* frameProcess = nullptr;
    std::array<QCheckBox*, 2> chkPriSec{};
    QLabel* lblControllerOn = nullptr;
    QGroupBox* frameContTunings = nullptr;
    std::array<QLabel*, 2> Label1{};
    std::array<QCheckBox*, 7> chkController{};
    std::array<QCheckBox*, 3> chkTunings{};
    QLabel* lblControllerTunings = nullptr;
    QGroupBox* frameModel = nullptr;
    std::array<QCheckBox*, 3> chkModel{};
    QPushButton* DoneBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

} // namespace corvane
