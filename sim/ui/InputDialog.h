#pragma once
// The forcing-signal dialog: defines one forcing signal of one input of a simulation as a step, a sine
// ("Oscillate"), a ramp or a pseudo-random binary sequence, one tab each (tab index = signal mode).
// A window fills it from one row of the forcing-signal table and the input's present value
// (SubConstructor), shows it modally, and reads it back (GetParameters), which writes only after Done.
#include "ProcessStateRecord.h"

#include <QDialog>
#include <QString>
#include <array>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace corvane {

class InputDialog : public QDialog {
    Q_OBJECT
  public:
    // Tabs, in signal-mode order.
    enum Tab { StepTab = 0, OscillateTab = 1, RampTab = 2, PRBSTab = 3 };

    explicit InputDialog(QWidget* owner = nullptr);

    // Takes one signal's definition and the input's present value and limits; fills the boxes, captions and
    // units and selects the tab of Mode (rounded halves to even; a mode outside 0 to 3 selects the Step tab).
    void SubConstructor(double Mode, double Ini, double IniMin, double IniMax, double MyAverageOscillation,
                        double MyAmp, double MyPeriod, double MyRate, double MyFinal, double MyAvePRBS,
                        double MyAmpPRBS, double MyDuration, double MySpan, const QString& MyTitle,
                        const QString& MyInputUnit, const QString& MyTimeUnit);

    // After Done writes the selected mode, the input's new value and the signal's nine parameters; after
    // Cancel or the close box writes nothing.
    void GetParameters(double& Mode, double& Ini, double& Avg, double& Amp, double& MyPeriod, double& MyRate,
                       double& MyFinal, double& MyAvePRBS, double& MyAmpPRBS, double& MyDuration, double& MySpan);

    // The windows' calling order on row r of the table: fill, show modally, read back into the row and the
    // input's value. True when the user ended with Done. (Stopping the simulation timer and handing the
    // table to the process module stay with the window.)
    static bool EditSignal(QWidget* owner, SignalTable& table, int row, double& input, double inputMin, double inputMax,
                           const QString& title, const QString& inputUnit, const QString& timeUnit);

    void DoneBtn_Click();
    void CancelBtn_Click();
    void txtInitial_KeyPress(int Index, int& KeyAscii);
    void txtAmplitude_KeyPress(int Index, int& KeyAscii);
    void txtPeriod_KeyPress(int& KeyAscii);
    void txtRate_KeyPress(int& KeyAscii);
    void txtFinalValue_KeyPress(int& KeyAscii);
    void txtPulseDuration_KeyPress(int& KeyAscii);
    void txtSpan_KeyPress(int& KeyAscii);

    // True when the last use ended with Done.
    bool endedWithDone() const { return endedByDone_; }
    // The range the final value is checked against: from the present value up for a rising ramp, down to
    // it for a falling one, the input's limits for a rate of 0.
    std::pair<double, double> finalValueRange() const;

    // The unit texts the dialog shows for a given input unit and process kind (element 0 of ProcessState).
    static QString timeUnitText(double processKind);
    static QString rateUnitText(const QString& inputUnit, double processKind);

    void reject() override; // Esc and the close box count as Cancel

  private:
    // Runs one box's Enter step during Done: typed text through HandleCheckedEntry, an unedited box's exact
    // value through the same range check. True when accepted.
    bool checkBox(QLineEdit& box, double& value, double minimum, double maximum, const QString& name);
    // The key protocol shared by the boxes (HandleNonZeroEntry).
    void keyPress(QLineEdit& box, int& KeyAscii, double& value, double minimum, double maximum, const QString& name);
    // The first entry box of the page in view takes the focus with its whole text selected.
    void focusFirstBox();
    // Takes a box's number into its value at Done; returns whether the user typed it.
    static bool take(const QLineEdit& box, double& value);

    QTabWidget* SSTab = nullptr;
    QPushButton* DoneBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    std::array<QLineEdit*, 5> txtInitial{};
    std::array<QLineEdit*, 2> txtAmplitude{};
    QLineEdit* txtPeriod = nullptr;
    QLineEdit* txtRate = nullptr;
    QLineEdit* txtFinalValue = nullptr;
    QLineEdit* txtPulseDuration = nullptr;
    QLineEdit* txtSpan = nullptr;

    // Captions that follow the input's name and unit.
    std::array<QLabel*, 4> lblTitle{}; // lblTitle[StepTab] is Label1(2)
    QLabel* lblCurrent = nullptr;
    QLabel* lblStepTo = nullptr;
    std::array<QLabel*, 8> lblUnit{}; // every value unit label
    std::array<QLabel*, 2> lblTimeUnit{};
    QLabel* lblUnitAndTime = nullptr;

    // The signal's definition as the dialog holds it.
    int mode_ = 0;
    double Ini_ = 0, IniMin_ = 0, IniMax_ = 0;
    double MyAverageOscillation_ = 0, MyAmp_ = 0, MyPeriod_ = 0, MyRate_ = 0, MyFinal_ = 0;
    double MyAvePRBS_ = 0, MyAmpPRBS_ = 0, MyDuration_ = 0, MySpan_ = 0;
    QString MyTitle_, MyInputUnit_, MyTimeUnit_;

    bool endedByDone_ = false;
    // Which values of the last Done came from text the user typed: only those are rounded to their display
    // text when they are committed; the others go back exactly as they came in.
    bool typedIni_ = false, typedAmp_ = false, typedPeriod_ = false, typedRate_ = false, typedFinal_ = false;
    bool typedAmpPRBS_ = false, typedDuration_ = false, typedSpan_ = false;
};

} // namespace corvane
