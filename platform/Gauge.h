#pragma once
// A painted vertical gauge for a tank level: a framed vessel whose liquid column shows value() within the range
// (0 to 100 unless set), with a scale of ticks at its side. Setting the value only marks the gauge for repainting
// when the shown height changes; the owner's display timer paints it.
#include <QColor>
#include <QWidget>

namespace corvane::platform {

class Gauge : public QWidget {
    Q_OBJECT
  public:
    explicit Gauge(QWidget* parent = nullptr);

    // A value that is not a number is ignored; values beyond the range are drawn at its ends.
    void setValue(float v);
    float value() const { return value_; }
    void setRange(float minimum, float maximum);
    float minimum() const { return min_; }
    float maximum() const { return max_; }
    void setLiquidColor(const QColor& c);
    // Ticks on the scale: this many divisions (0: none).
    void setDivisions(int n);

    // True when a repaint is due since the last paint.
    bool needsRepaint() const { return dirty_; }
    // Repaints now when due (called by the owner's display timer). Returns true when it repainted.
    bool refreshDisplay();

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    // The liquid height in pixels for a value, within the inner height h.
    int fillPixels(float v, int h) const;

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 100.0f;
    QColor liquid_{0, 96, 224};
    int divisions_ = 10;
    int drawnFill_ = -1;
    bool dirty_ = true;
};

} // namespace corvane::platform
