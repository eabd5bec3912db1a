#pragma once
// The 2x2 FOPDT entry dialog: gain, time constant and dead time of the four channels of a 2x2 process, from
// which the design tools compute a two-loop DMC tuning. No Constructor: the design tools show it modally and
// then read it back:
//   platform::ShowModal(dlgDMCTuningMIMO::form(owner));   // the first show loads it with zeros
//   dlgDMCTuningMIMO::GetSettings(controllers().FOPDTArrayMIMO);
//   if (controllers().MIMOTuningCancelled) ... // no tuning
// A passed Done hides the window and keeps it loaded, so the next show presents the same values; Cancel and
// the close box unload it, so the next show starts again from zeros.
#include "ControllerRecords.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace corvane {

class PicturePanel;

class dlgDMCTuningMIMO : public QDialog {
    Q_OBJECT
  public:
    // The window, loaded when it is not (Load centres it over owner and fills every box with "0").
    static dlgDMCTuningMIMO& form(QWidget* owner = nullptr);
    static bool isLoaded();
    // Unloads the window if it is loaded (as Cancel does, without touching MIMOTuningCancelled).
    static void discard();

    // After a passed Done: FOPDTArrayMIMO(c, p) := the number of box 3 (c - 1) + p - 1. Otherwise
    // MIMOTuningCancelled := true and the array keeps what it held.
    static void GetSettings(FOPDTArrayRecord& FOPDTArrayMIMO);

    void Form_Load();
    void DoneBtn_Click();
    void CancelBtn_Click();
    void txtGp_KeyPress(int Index, int& KeyAscii);
    void SetTabOrder();

    // Set by Done at its start and cleared by a failed check, Cancel and the close box.
    bool ModelsAccepted = false;

    void reject() override; // Esc does nothing; the close box is handled by closeEvent

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    explicit dlgDMCTuningMIMO(QWidget* owner);
    void Form_Unload();

    QLabel* lblTitle = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QWidget* SSPanel1 = nullptr;
    std::array<QLabel*, 4> lblChannel{};
    std::array<PicturePanel*, 6> imgGp1{}; // indexes 0, 1 and 5 used
    std::array<QLineEdit*, 12> txtGp{};
    std::array<double, 12> kept_{}; // each box's last accepted value (0 at load)
    QPushButton* DoneBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QWidget* owner_ = nullptr;
    bool unloading_ = false;
};

} // namespace corvane
