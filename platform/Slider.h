#pragma once
// A painted vertical slider bar: a range (lower end at the bottom), the value it shows, tick marks from a
// division step, end labels beside the bar (optional), a coloured pointer with or without a picture, a pointer
// size, and whether the pointer is a handle the user drags. Values set by code raise nothing; only the user's moves
// report: dragged while the pointer moves, released when the button comes up after a drag, barClicked for a press
// on the bar away from the pointer.
#include <QColor>
#include <QString>
#include <QWidget>

namespace corvane::platform {

class Slider : public QWidget {
    Q_OBJECT
  public:
    explicit Slider(QWidget* parent = nullptr);

    // The range's lower and upper end (the scale follows them unless setScale was given).
    void setRange(double lower, double upper);
    double lower() const { return lower_; }
    double upper() const { return upper_; }
    // The ends the ticks are drawn against (the set-point sliders take their PV slider's).
    void setScale(double lower, double upper);
    // The distance between two ticks (0 or less: no ticks).
    void setDivisionStep(double step);
    double divisionStep() const { return division_; }
    // Ticks the slider draws over its range; the division step is the range over this count (never 0).
    int divisionCount() const { return kDivisions; }
    // The value the pointer shows; values outside the range are drawn at its ends, a value that is not a
    // number is ignored.
    void setValue(double v);
    double value() const { return value_; }
    // The pointer: its colour, picture (0: none) and size as a share of the bar's height.
    void setPointerColor(const QColor& c);
    QColor pointerColor() const { return color_; }
    void setPointerPicture(int picture);
    int pointerPicture() const { return picture_; }
    void setPointerSize(double share);
    double pointerSize() const { return size_; }
    // A handle (the user may drag it) or a display of the value.
    void setHandle(bool on);
    bool handle() const { return handle_; }
    // The bar's colour of the track's upper and lower share (set-point sliders: 0.8 and 0.9).
    void setTrackShares(double a, double b);
    // Texts at the bar's lower and upper end, drawn left of it (none by default: the bar is centred).
    void setEndLabels(const QString& lower, const QString& upper);
    QString lowerLabel() const { return lowerLabel_; }
    QString upperLabel() const { return upperLabel_; }

    // The value at a vertical pixel position of the widget (tests drive the events with it).
    double valueAt(int y) const;
    int pixelOf(double v) const;

  signals:
    void dragged(double value);
    void released(double value);
    void barClicked(double value);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    static constexpr int kDivisions = 10;
    QRect track() const;
    QRect pointerRect() const;

    double lower_ = 0, upper_ = 100;
    double scaleLower_ = 0, scaleUpper_ = 100;
    bool ownScale_ = true;
    double division_ = 10;
    double value_ = 0;
    QColor color_{128, 128, 128};
    int picture_ = 0;
    double size_ = 0.04;
    bool handle_ = true;
    double shareA_ = 0, shareB_ = 0;
    QString lowerLabel_, upperLabel_;
    bool dragging_ = false;
};

} // namespace corvane::platform
