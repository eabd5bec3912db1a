#pragma once
// The model picker "Select Model": six model families, the dead-time box and, for the integrating family, the
// shape of the data. Each change previews the model's equation on the design-tools window; Done hands the
// chosen code back, Cancel and the close box the code it was given.
#include <QDialog>
#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace corvane {

class frmZarkin;

class frmSelectModel : public QDialog {
    Q_OBJECT
  public:
    explicit frmSelectModel(frmZarkin& owner);

    void Constructor(int MyModelOrder) { ChosenModelOrder = MyModelOrder; }
    int GetOrder() const { return ChosenModelOrder; }

    void Form_Load();
    void ProcessModel_Click(int Index, bool Value);
    void DeadTimeCheck_Click();
    void LayoutForModelBox(int Index);
    void DoneBtn_Click();
    void CancelBtn_Click();
    void cmdHelp_Click();

    // The code of the boxes as they stand (box 5 gives 11 or 12); 0 with no family checked.
    int boxesCode() const;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void SetTabOrder();
    // The first checked family box in the order 0 to 5, -1 when none.
    int checkedFamily() const;

    frmZarkin& owner_;
    int ChosenModelOrder = 0;
    QFrame* SSPanel1 = nullptr;
    QGroupBox* SSFrame1 = nullptr;
    QGroupBox* SSFrame3 = nullptr;
    std::array<QCheckBox*, 6> ProcessModel{};
    QRadioButton* OptSteadyState = nullptr;
    QRadioButton* OptUnSteadyState = nullptr;
    QToolButton* cmdHelp = nullptr;
    QCheckBox* DeadTimeCheck = nullptr;
    QPushButton* DoneBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QFrame* AdvancedModelPanel = nullptr;
};

} // namespace corvane
