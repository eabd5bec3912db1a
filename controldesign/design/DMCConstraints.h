#pragma once
// The DMC constraints dialog ("DMC Constraints Input Form"): for each controller output the limits of its
// moves and of its value, for each process variable the limits of its value, and per loop the priorities of
// these three sets. One loop for the single-loop processes, "Process 1" and "Process 2" for the two-loop ones.
//
// One opening: Constructor(arrays); ShowModal(DMCConstraints::form(owner)); GetSettings(arrays). The arrays
// change only after a Done that passed its checks.
#include "DMCConstraintsModel.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace corvane {

class DMCConstraints : public QDialog {
    Q_OBJECT
  public:
    using Pair = design::ConstraintPair;
    using Ranks = design::ConstraintRanks;

    // Takes entries 1 and 2 of the six limit arrays and entries 1..6 of the priorities. Touches no control.
    static void Constructor(const Pair& MyDelUMax, const Pair& MyDelUMin, const Pair& MyUMax, const Pair& MyUMin,
                            const Pair& MyYMax, const Pair& MyYMin, const Ranks& MyIRank);
    // The window on its tab; touching it loads it (its boxes show what the Constructor took), centred on the
    // owner.
    static DMCConstraints& form(QWidget* owner = nullptr);
    static bool isLoaded();
    // After a passed Done copies the values back and discards the window; otherwise changes nothing.
    static void GetSettings(Pair& MyDelUMax, Pair& MyDelUMin, Pair& MyUMax, Pair& MyUMin, Pair& MyYMax, Pair& MyYMin,
                            Ranks& MyIRank);
    // One whole opening over a design dialog's DMC settings: Constructor, modal show centred on owner,
    // GetSettings.
    static void Edit(design::DMCSettings& settings, QWidget* owner);
    static design::DMCConstraintsState& state();
    static void resetWorkingState();

    void Form_Load();
    void DoneBtn_Click();
    void CancelBtn_Click();
    void Form_QueryUnload();
    void Form_Unload();
    void txtDelU_KeyPress(int Index, int& KeyAscii);
    void txtUMaxMin_KeyPress(int Index, int& KeyAscii);
    void txtYMaxMin_KeyPress(int Index, int& KeyAscii);
    void txtRank_KeyPress(int Index, int& KeyAscii);
    void SetTabOrder();

    void reject() override; // Esc does nothing; the close box is handled by closeEvent

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    explicit DMCConstraints(QWidget* owner);
    void buildFrame(int loop);
    void limitKeyPress(design::ConstraintBox b, int& KeyAscii);
    QLineEdit* boxOf(design::ConstraintBox b) const;
    // The number a box stands for at Done: its text once edited, else the value the dialog put there.
    double boxValue(design::ConstraintBox b) const;
    int processKind() const;

    QLabel* lblTitle = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<QGroupBox*, 2> frmConstraints{};
    std::array<QLineEdit*, 4> txtDelU{};
    std::array<QLineEdit*, 4> txtUMaxMin{};
    std::array<QLineEdit*, 4> txtYMaxMin{};
    std::array<QLineEdit*, 6> txtRank{};
    QPushButton* DoneBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    bool unloading_ = false;
};

} // namespace corvane
