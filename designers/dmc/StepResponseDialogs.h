#pragma once
// The DMC step-response model dialogs, "DMC Step Response Input Form": DMCStepResponseProcess for one loop and
// DMCStepResMIMO for the four channels of a 2x2 process. Each states the model of its CO/PV pairs as transfer
// functions and, after a passed Done, writes it into DMCParam at the running process kind.
//
// One use, as the controller design dialogs run it (specifyStepResponseModel below):
//   W::Constructor(controllers().DMCParam, 0);   // loads the window on first use, fills it
//   W::form().SSTab1()->setCurrentIndex(0);
//   platform::ShowModal(W::form());
//   W::GetSettings(controllers().DMCParam);       // writes back only after Done
// Done hides the window and keeps it; Cancel and the close box unload it. The window-level values (the Done
// mark, the type codes, the accepted values and the integration step) live for the run in the class's state().
#include "ControllerRecords.h"
#include "StepResponsePanel.h"
#include "Twips.h"

#include <QDialog>
#include <array>
#include <vector>

class QPushButton;
class QTabWidget;

namespace corvane {

// The window-level values of one step-response dialog (the single-loop dialog uses channel 0).
struct StepResponseState {
    bool DoneClicked = false;
    std::array<double, 4> Type{};                   // GpType; Gp1Type ... Gp4Type
    std::array<std::array<double, 27>, 4> Values{}; // GpValues; Gp1Values ... Gp4Values (element q at q - 1)
    double IntegrationStep = 0;
};

class StepResponseDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr double kOuterWidth = 8595, kOuterHeight = 5655;

    QTabWidget* SSTab1() const { return SSTab1_; }
    StepResponsePanel& panel(int n) { return panels_.at(static_cast<std::size_t>(n)); }
    // Centres the window on the rectangle of the dialog that opens it.
    void centreOn(const TwRect& callerRect);

    void DoneBtn_Click();
    void CancelBtn_Click();
    void Form_QueryUnload();

  protected:
    StepResponseDialog(bool mimo, StepResponseState& s);
    // Releases the window in a slot: unloaded (the close-box steps first) or dropped by a reset.
    static void release(StepResponseDialog*& slot, bool queryUnload);
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    virtual void ComputeIntegrationStep() = 0;
    virtual void validate() = 0;
    virtual void unloadWindow() = 0;
    void keyPress(int n, int Index, int& KeyAscii);

    StepResponseState& s_;
    bool mimo_;
    QTabWidget* SSTab1_ = nullptr;
    std::vector<StepResponsePanel> panels_;
    QPushButton* DoneBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    bool unloading_ = false;
};

class DMCStepResponseProcess : public StepResponseDialog {
    Q_OBJECT
  public:
    static void Constructor(const DMCParamTable& DMCParam, int Index);
    static void GetSettings(DMCParamTable& DMCParam);
    static DMCStepResponseProcess& form();
    static bool isLoaded();
    static void unload();
    static StepResponseState& state();
    static void resetWorkingState();

    void Form_Load();
    void cmbProcessType_Click();
    void btnApply_Click(int Index);
    void txtGp_KeyPress(int Index, int& KeyAscii);
    void SetTabOrder();
    void ValidateOverdampedLinear();
    void ValidateUnderdampedLinear();

  protected:
    void ComputeIntegrationStep() override;
    void validate() override;
    void unloadWindow() override { unload(); }

  public:
    DMCStepResponseProcess(); // through form()
};

class DMCStepResMIMO : public StepResponseDialog {
    Q_OBJECT
  public:
    static void Constructor(const DMCParamTable& DMCParam, int Index);
    static void GetSettings(DMCParamTable& DMCParam);
    static DMCStepResMIMO& form();
    static bool isLoaded();
    static void unload();
    static StepResponseState& state();
    static void resetWorkingState();

    void Form_Load();
    void cmbProcessType_Click(int Index);
    void btnApply_Click(int Index);
    void SSTab1_Click();
    void SetTabOrder();
    void ValidateGp1Panel();
    void ValidateGp2Panel();
    void ValidateGp3Panel();
    void ValidateGp4Panel();

  protected:
    void ComputeIntegrationStep() override;
    void validate() override;
    void unloadWindow() override { unload(); }

  public:
    DMCStepResMIMO(); // through form()

  private:
    void validatePanel(int n);
};

// The question a 2x2 Done asks when a channel has an integrator.
QString integratorQuestionText();

// The calling protocol of the controller design dialogs' "Specify Step Response Model": the 2x2 window for a
// coupled 2x2 process, the single-loop one otherwise, centred on the caller's rectangle.
void specifyStepResponseModel(const TwRect& callerRect);

} // namespace corvane
