#pragma once
// The picture window the controller design dialog shows when a feed-forward element cannot be realized: how
// the element is built from the process and disturbance models, and why it needs at least as many lags as
// leads. The caller centres it over itself and shows it modally; "Ok" or the close box ends it.
#include <QDialog>

class QPushButton;

namespace corvane {

class PicturePanel;

class FeedForward : public QDialog {
    Q_OBJECT
  public:
    explicit FeedForward(QWidget* owner = nullptr);
    void Form_Load();

    static constexpr int kPicture = 3529;

  private:
    PicturePanel* imgFeedforwardElement = nullptr;
    QPushButton* cmdOk = nullptr;
};

} // namespace corvane
