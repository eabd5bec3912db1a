#pragma once
// A painted vertical slider bar: a track between a lower and an upper end (the upper end at the top), a scale
// with end labels and ticks every range / divisions, and a thumb in a colour of its own, optionally with a
// picture on it. Values set by code raise no signal; a user's drag, click or key raises userChanged with the new
// value. Values beyond the range are drawn at its ends; a value that is not a number is ignored.
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace corvane::platform {

class VerticalSlider : public QWidget {
    Q_OBJECT
  public:
    explicit VerticalSlider(QWidget* parent = nullptr);

    // The ends of the track; the end labels show them unless labels are set.
    void setRange(double lower, double upper);
    double lower() const { return lower_; }
    double upper() const { return upper_; }
    void setEndLabels(const QString& lower, const QString& upper);
    QString lowerLabel() const { return lowerLabel_; }
    QString upperLabel() const { return upperLabel_; }
    // Ticks: one every (upper - lower) / divisions (0: none).
    void setDivisions(int divisions);
    int divisions() const { return divisions_; }
    double tickStep() const;

    void setValue(double v);
    double value() const { return value_; }

    // The thumb's colour and picture (a null picture: a plain thumb).
    void setThumbColor(const QColor& c);
    QColor thumbColor() const { return thumb_; }
    void setThumbPicture(const QPixmap& picture);
    bool hasThumbPicture() const { return !picture_.isNull(); }

    // The value at a vertical position in the widget (pixels from the top), within the range.
    double valueAt(int y) const;
    // The vertical position of a value's thumb centre.
    int positionOf(double v) const;

  signals:
    void userChanged(double value);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    // The track's top and bottom in pixels.
    int trackTop() const;
    int trackBottom() const;
    void userSets(double v);

    double lower_ = 0.0;
    double upper_ = 100.0;
    double value_ = 0.0;
    int divisions_ = 10;
    QString lowerLabel_ = QStringLiteral("0");
    QString upperLabel_ = QStringLiteral("100");
    QColor thumb_{192, 192, 192};
    QPixmap picture_;
};

} // namespace corvane::platform
