#pragma once
// A column header of the labelling grid: a 3-D box drawn from four outline shapes with a centred, wrapped
// caption, raised (a labelled column) or pressed. It draws itself and passes its mouse on; its host moves the
// labels between headers.
#include "Twips.h"

#include <QString>
#include <QWidget>
#include <array>

namespace corvane {

class CorvHeader : public QWidget {
    Q_OBJECT
  public:
    // The box's shapes, drawn in this order at first (mask moves by the look).
    enum Shape { Shape1, Mask, MainSqr, Inner, Label, Shade, kShapes };

    explicit CorvHeader(QWidget* parent = nullptr);

    // 16-bit flag: -1 raised; any other value pressed.
    void setHigh(short value);
    short High() const { return high_; }
    void setCaption(const QString& c);
    QString Caption() const { return caption_; }
    void setSideMargin(int s);
    int SideMargin() const;
    void setVertMargin(int v);
    int vertMargin() const;

    void wideNess(int lft, int wd);
    void highNess(int tp, int ht);
    void labelShift();
    void colorChange();

    // A shape's place and size in twips inside the control.
    TwRect shape(Shape s) const { return shapes_[s]; }
    // The shapes from the bottom of the drawing order to the top.
    const std::array<Shape, kShapes>& drawingOrder() const { return order_; }
    // Border colour of mainSqr and shade.
    QColor mainSqrColor() const { return mainColor_; }
    QColor shadeColor() const { return shadeColor_; }

  signals:
    // Button and shift as 16-bit states (1 left, 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt), X and Y in twips.
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void GotFocus();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

  private:
    void runResize();
    std::array<TwRect, kShapes> shapes_{};
    std::array<Shape, kShapes> order_{Shape1, Mask, MainSqr, Inner, Label, Shade};
    short high_ = 0;
    QString caption_;
    QColor mainColor_;
    QColor shadeColor_;
};

} // namespace corvane
