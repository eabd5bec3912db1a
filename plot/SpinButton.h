#pragma once
// A spin button: an up and a down arrow stacked in one narrow control. A click reports spinUp or spinDown;
// an arrow held down repeats its report.
#include <QWidget>

class QToolButton;

namespace corvane::plot {

class SpinButton : public QWidget {
    Q_OBJECT
  public:
    explicit SpinButton(QWidget* parent = nullptr);
    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

  signals:
    void spinUp();
    void spinDown();

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

} // namespace corvane::plot
