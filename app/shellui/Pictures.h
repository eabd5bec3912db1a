#pragma once
// Widgets that show the program's pictures: a panel that paints one picture (at its nominal size or
// stretched over the panel) and a picture button with a normal and a pressed picture.
#include <QAbstractButton>
#include <QFrame>
#include <QPixmap>

class QPainter;

namespace corvane {

class PicturePanel : public QFrame {
    Q_OBJECT
  public:
    explicit PicturePanel(QWidget* parent = nullptr);

    // Shows picture resource number (0 shows none). Stretched pictures fill the panel's contents area;
    // others are drawn at their nominal size from its top left corner.
    void setPicture(int number, bool stretch = false);
    // Shows a picture made for a box of another shape (a caption drawn at one size in one dialog, at another
    // in the next): its drawing keeps the picture's proportions and nominal scale, the drawn part moved to
    // the panel's left edge and middle height, shrunk evenly only where it would not fit.
    void setPictureFitted(int number);
    int pictureNumber() const { return number_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    int number_ = 0;
    bool stretch_ = false;
    bool fitted_ = false;
    QPixmap cache_;
};

// A button drawn entirely by its pictures. The pressed picture shows while any mouse button is held down on
// it (and while it is pushed from the keyboard); the normal one otherwise. A disabled button shows its
// normal picture greyed. The button with keyboard focus carries a dashed ring inside its edge.
class PictureButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit PictureButton(QWidget* parent = nullptr);

    // The focus ring's outer edge lies this many pixels inside the button's; the ring is two pixels wide.
    static constexpr int kFocusInsetPx = 3;

    void setPictures(int normal, int pressed);
    // The picture number shown now.
    int currentPicture() const;

  signals:
    // The right mouse button was released over the button.
    void rightReleased();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    void drawFocusMark(QPainter& p) const;

    int normal_ = 0;
    int pressed_ = 0;
    bool otherButtonDown_ = false;
};

} // namespace corvane
