#pragma once
// The PID parameter schedule dialog: for a low, a middle and a high process-variable basis value, the
// controller gain, reset time, derivative time and derivative filter constant that the PID law interpolates
// at the present PV when the loop's adaptive schedule is on. A window fills it from the loop's controller
// record (Constructor) before the controller design dialog opens, that dialog shows it from its schedule
// button any number of times (ShowOver), and the window reads it back (GetSettings) afterwards.
#include "ControllerRecords.h"
#include "Twips.h"

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace corvane {

class AdaptivePIDSchedule : public QDialog {
    Q_OBJECT
  public:
    // One level of the schedule: cells (15..19, level) of the controller record.
    struct Level {
        double basis = 0;      // PV at this level
        double gain = 0;       // controller gain, a magnitude
        double reset = 0;      // reset time
        double derivative = 0; // derivative time
        double filter = 0;     // derivative filter constant alpha
    };
    static constexpr int kLevels = 3;

    explicit AdaptivePIDSchedule(QWidget* owner = nullptr);

    // Takes the schedule of the record, the PV limits the bases must lie in and the unit texts. MySetPoint is
    // accepted and not used. The schedule is not accepted until a Done.
    void Constructor(const ControllerArray& MyController1Array, double MySetPoint, double MySetPointMin,
                     double MySetPointMax, const QString& MyTimeUnit, const QString& MyYUnit, const QString& MyUUnit);
    // After an accepted Done writes the schedule into cells (15..19, 1..3); otherwise writes nothing.
    void GetSettings(ControllerArray& MyController1Array) const;

    // What the controller design dialog's schedule button runs: the dialog loads on its first tab, centred
    // on the design dialog's outer rectangle (twips), and shows modally. Returns the modal result.
    int ShowOver(const TwRect& designForm);

    void Form_Load();
    void DoneBtn_Click();
    void CancelBtn_Click();
    void txtGain_KeyPress(int Index, int& KeyAscii);
    void txtReset_KeyPress(int Index, int& KeyAscii);
    void txtDerivative_KeyPress(int Index, int& KeyAscii);
    void txtFilter_KeyPress(int Index, int& KeyAscii);
    void CommitEntries();
    void SetTabOrder();

    const std::array<Level, kLevels>& levels() const { return levels_; }

    // True after a successful Done, false after Cancel or the close box.
    bool ScheduleAccepted = false;
    // Set -1 when an Enter refuses a value.
    short EntryRefused = 0;

    void reject() override; // Esc and the close box count as Cancel

  private:
    // Enter handling of a gain box: refuses a gain above 1e15 or below 0 with its message. True when taken.
    bool gainEnter(int Index);
    void parameterKeyPress(QLineEdit& box, int& KeyAscii, double& value, const QString& name);
    void fillBoxes();

    QLabel* lblHeading = nullptr;
    QTabWidget* SSTab1 = nullptr;
    std::array<QLineEdit*, kLevels> txtProcLevel{};
    std::array<QLineEdit*, kLevels> txtGain{};
    std::array<QLineEdit*, kLevels> txtReset{};
    std::array<QLineEdit*, kLevels> txtDerivative{};
    std::array<QLineEdit*, kLevels> txtFilter{};
    std::array<QLabel*, 3> imgSymbol{}; // reset time, derivative time, gain
    std::array<QLabel*, 5> lblRow{};    // basis, gain, reset, derivative, filter
    QLabel* lblAlpha = nullptr;
    QLabel* GainUnit = nullptr;
    QLabel* TauIUnit = nullptr;
    QLabel* TauDUnit = nullptr;
    QPushButton* DoneBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    std::array<Level, kLevels> levels_{};
    // The schedule as the Constructor gave it: Cancel and the close box discard the edits back to it.
    std::array<Level, kLevels> given_{};
    double MySetPointMin_ = 0, MySetPointMax_ = 0;
    QString MyTimeUnit_, MyYUnit_, MyUUnit_;
    TwRect designForm_{};
};

} // namespace corvane
