#pragma once
// A spin button: an up and a down arrow stacked in one narrow control. A click reports spinUp or spinDown;
// an arrow held down repeats its report.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace corvane::plot {

class SpinButton : public QWidget {
    Q_OBJECT
  public:
    explicit SpinButton(QWidget* parent = nullptr);
    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }
    // The box whose value the arrows step. A press on an arrow gives the box the keys by the mouse, as a click into
    // the box does, whichever control held them (a value half typed in another box is taken or dropped as that box
    // decides when a click leaves it); a step leaves the box's whole text selected, as a spin box does, so that the
    // number typed next replaces the stepped value instead of running on after it.
    void setBox(QLineEdit* box) { box_ = box; }
    QLineEdit* box() const { return box_; }

  signals:
    void spinUp();
    void spinDown();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    QLineEdit* box_ = nullptr;
    bool interrupted_ = false; // a modal window came up as the box took the keys
    void selectStepped();
};

} // namespace corvane::plot
