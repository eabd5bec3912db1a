#pragma once
// The series dialog: the user accepts or changes the start value and the increment proposed for a series
// fill of grid cells. Each box checks its entry on Enter against its bounds; Done checks both.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane {

class frmSeries : public QDialog {
    Q_OBJECT
  public:
    // No bound: a little inside the range of a Double.
    static constexpr double kNoLowerBound = -1.7976931348623E+308;
    static constexpr double kNoUpperBound = 1.7976931348623E+308;

    explicit frmSeries(QWidget* owner = nullptr);

    void SetOrig(double DStart, double dIncrement, bool bVariantInc, bool bInvalid, double dStartMin, double dStartMax,
                 bool bStartNonZero, double dIncMin, double dIncMax, bool bIncNonZero);
    void ResetToOrig();
    // False after Cancel; otherwise the values, and true when there is something to do.
    bool GetValues(double& DStart, double& dIncrement) const;

    void cmdDone_Click();
    void cmdCancel_Click();
    // The entry protocol of both boxes; true when the box's value stands (see the .cpp).
    bool HandleEntryKey(QLineEdit* box, double& value, const QString& name, int& key, double min, double max,
                        bool nonZero);

    double IncMin() const { return IncMin_; }
    double CurIncrement() const { return CurIncrement_; }
    bool SeriesCancelled() const { return SeriesCancelled_; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

  private:
    void txtStart_KeyPress(int& KeyAscii);
    void txtIncrement_KeyPress(int& KeyAscii);

    double OrigStart = 0.0, OrigIncrement = 0.0;
    double CurStart = 0.0, CurIncrement_ = 0.0;
    double StartMin = kNoLowerBound, StartMax = kNoUpperBound, IncMin_ = kNoLowerBound, IncMax = kNoUpperBound;
    bool StartNonZero = false, IncNonZero = false, IncVaries = false, InvalidCells = false;
    bool SeriesCancelled_ = false;
    bool closing_ = false;

    QLabel* lblHeading = nullptr;
    QLabel* lblStart = nullptr;
    QLabel* lblIncrement = nullptr;
    QLineEdit* txtStart = nullptr;
    QLineEdit* txtIncrement = nullptr;
    QPushButton* cmdDone = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace corvane
