#pragma once
// "Save Simulation History": how often the live-data file stores a row, and whether the window zeroes its
// clock as the recording starts. OK takes both; the close box keeps the proposed rate. Either way the next
// control sample stores the first row.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

class popSave : public QDialog {
    Q_OBJECT
  public:
    explicit popSave(QWidget* owner = nullptr);
    // Ticks the clock-reset box and proposes the storage rate of the running process kind.
    void Form_Load();
    // OK: a rate outside 1 to 32767 is refused with a range message and the dialog stays open.
    void Command1_Click();

    // The close box and Esc.
    void reject() override;

  private:
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label4 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command1 = nullptr;
};

} // namespace corvane
