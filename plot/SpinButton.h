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
    // The box whose value the arrows step. While it holds the keys, a step leaves its whole text selected, as a spin
    // box does, so that the number typed next replaces the stepped value instead of running on after it.
    void setBox(QLineEdit* box) { box_ = box; }

  signals:
    void spinUp();
    void spinDown();

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    QLineEdit* box_ = nullptr;
    void selectStepped();
};

} // namespace corvane::plot
