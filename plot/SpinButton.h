#pragma once
// A spin button: an up and a down arrow stacked in one narrow control. A click reports spinUp or spinDown;
// an arrow held down repeats its report.
#include <QWidget>
#include <functional>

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
    // A box that steps from its kept value, not from its text: a press on an arrow while the box holds the keys with
    // a text typed in it first has the text taken as the box's Enter takes it (`take`), so that the step starts from
    // the typed value. Unset: the step reads the box's text itself.
    void setTakeTyped(std::function<void()> take) { takeTyped_ = std::move(take); }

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
    std::function<void()> takeTyped_;
    bool interrupted_ = false;        // a modal window came up as the box took the keys or its typed text
    QToolButton* stepping_ = nullptr; // the arrow whose step runs
    void step(QToolButton* arrow, void (SpinButton::*report)());
};

} // namespace corvane::plot
