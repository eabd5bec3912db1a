#pragma once
// The DMC tuning display: the sample time, the three horizons and the move suppression of one or two
// controller outputs that the DMC tuning rules have just written into the design tools' TuningTable. The
// design tools fill it after each tuning and show it modeless beside their window:
//   frmDMCTuningValues& d = frmDMCTuningValues::form(owner);   // loads the window at the first touch
//   d.Constructor(Index);                                       // converts the sample time and fills the boxes
//   (place it with form::setOuterRectTw(d, ...)), d.show();
// OK (or the close box) unloads it; the next tuning loads it again.
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

class frmDMCTuningValues : public QDialog {
    Q_OBJECT
  public:
    // The window, loaded (Form_Load run) when it is not; owner is the window it stays with.
    static frmDMCTuningValues& form(QWidget* owner = nullptr);
    static bool isLoaded();

    // Index 0: one controller output, any other value: two. Converts TuningTable(1,13) in place from
    // DataTimeUnit into SampleTimeUnit and shows the six values, locked.
    void Constructor(short Index);

    void Form_Load();
    void cmdOK_Click();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    explicit frmDMCTuningValues(QWidget* owner);
    void Form_Unload();

    std::array<QLabel*, 3> Label1{}; // index 2 used
    std::array<QLabel*, 5> Label9{}; // indexes 1 to 4 used
    std::array<QLabel*, 3> lblDMC{};
    QLabel* SamUnit = nullptr;
    QLabel* imgL2 = nullptr;
    QLineEdit* txtSam = nullptr;
    QLineEdit* txtModelHor = nullptr;
    QLineEdit* txtPredictionHor = nullptr;
    QLineEdit* txtControlHor = nullptr;
    std::array<QLineEdit*, 2> txtLambda{};
    QPushButton* cmdOK = nullptr;
    bool unloading_ = false;
};

} // namespace corvane
