#pragma once
// The execution-speed dialog: five steps from Slow to Fast; OK writes ExecutionSpeed, closing by the frame
// writes nothing.
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class QFrame;

namespace corvane {

class frmSpeed : public QDialog {
    Q_OBJECT
  public:
    explicit frmSpeed(QWidget* owner = nullptr);
    void Form_Load();
    void Form_Resize();
    void Command1_Click();

    QRadioButton* option(int Index) const { return optSpeed.at(static_cast<std::size_t>(Index)); }

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    QLabel* Label1 = nullptr;
    QFrame* SSPanel1 = nullptr;
    std::array<QRadioButton*, 5> optSpeed{};
    QPushButton* Command1 = nullptr;
};

} // namespace corvane
